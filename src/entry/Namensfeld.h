#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "sammlung/Kataloge.h"

namespace sammlung {
struct Aenderung;
}
namespace ui {
class ComboBox;
}

// A drop-down of catalogue names that keeps each entry's number beside its name, so that what
// the user sees is what is stored. The field's text has a number when it is the entry chosen in
// the list, when it came with one (a grid cell read back), or when it names one entry as the
// program looks names up (letter case ignored, the exact spelling first); a text that names none
// or several has none, and the save looks it up again and asks.
class Namensfeld {
public:
    explicit Namensfeld(ui::ComboBox* feld) : feld_(feld) {}

    // The list anew, nothing chosen, the field empty.
    void Fuellen(std::vector<kataloge::Eintrag> eintraege);
    // The list anew from the file after a change, the field keeping what it shows: the entry it
    // named under its new name after a rename, the target after a merge; a text whose entry was
    // deleted stays as a text without number.
    void Auffrischen(std::vector<kataloge::Eintrag> eintraege, const sammlung::Aenderung& aenderung);
    // A text with the number it stands for (0: a text as typed).
    void Setzen(const QString& text, qint32 nr);
    qint32 Nummer() const;
    // The number of list entry `index`, 0 outside the list.
    qint32 ListenNr(int index) const;
    const std::vector<kataloge::Eintrag>& Eintraege() const { return eintraege_; }

private:
    ui::ComboBox* feld_;
    std::vector<kataloge::Eintrag> eintraege_;  // in list order
    QString gesetzt_;                           // the text Setzen gave, with its number
    qint32 gesetztNr_ = 0;
};
