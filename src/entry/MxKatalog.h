#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "ui/Form.h"

namespace sammlung {
struct Aenderung;
}
namespace ui {
class ComboBox;
class CommandButton;
class Label;
class ListBox;
class TextBox;
}  // namespace ui

// "Kataloge pflegen": rename, merge and delete ingredients, decorations, groups and setups. Each
// of the three runs under the error trap; merge and delete ask first. The lists follow every
// change of the shown catalogue, whoever made it.
class MxKatalog final : public ui::Formular<MxKatalog> {
public:
    MxKatalog();

    void InitEintraege();  // the chosen kind's entries in name order, none chosen

    ui::Label* LKatalog = nullptr;
    ui::ComboBox* CKatalog = nullptr;  // Zutaten, Dekorationen, Gruppen, Bar-Setups
    ui::ListBox* LEintrag = nullptr;
    ui::Label* ANeuerName = nullptr;
    ui::TextBox* ENeuerName = nullptr;
    ui::CommandButton* BUmbenennen = nullptr;
    ui::Label* AZiel = nullptr;
    ui::ComboBox* CZiel = nullptr;
    ui::CommandButton* BZusammenfuehren = nullptr;
    ui::CommandButton* BLoeschen = nullptr;
    ui::CommandButton* BFertig = nullptr;

protected:
    void Form_Load() override;

private:
    void LEintrag_Click();
    void BUmbenennen_Click();
    void BZusammenfuehren_Click();
    void BLoeschen_Click();
    void Geaendert(const sammlung::Aenderung& aenderung);
    qint32 Gewaehlt() const;  // the chosen entry's number, 0 for none (with a message)
    void Waehlen(qint32 nr);
    void ZielWaehlen(qint32 nr);
    void ZielBreiteAnpassen();
    // One catalogue write under the error trap; false when the user ended it (nothing stored).
    static bool Gefangen(const QString& eroeffnung, const std::function<void()>& schreiben);
    std::vector<qint32> nummern_;  // the number of each list entry, in list order
};
