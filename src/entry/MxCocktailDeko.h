#pragma once

#include <QtGlobal>

#include "ui/Form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

// "Dekoration": writes one decoration line into the entry window's grid TDekoration, as a new
// line (the OK button reads "Hinzufügen") or over the line given to Start ("Ändern").
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxCocktailDeko final : public ui::Formular<MxCocktailDeko> {
public:
    MxCocktailDeko();

    void InitDeko();           // every decoration, in name order, nothing chosen
    void Start(qint32 zeile);  // change mode on that grid row (the grid's current row)
    // The entry window removed that grid row: a dialog changing a line stays on its line, and
    // when its own line went, what it holds is added as a new line instead.
    void ZeileEntfernt(qint32 zeile);

    ui::Label* LDeko = nullptr;
    ui::ComboBox* CDeko = nullptr;
    ui::CommandButton* BDekoNeu = nullptr;
    ui::Label* LBeschreibung = nullptr;
    ui::TextBox* EBeschreibung = nullptr;
    ui::CommandButton* BHinzufügen = nullptr;
    ui::CommandButton* BAbbrechen = nullptr;

protected:
    void Form_Load() override;

private:
    void BHinzufügen_Click();
    void BAbbrechen_Click();
    void BDekoNeu_Click();
    void Eingabe_KeyPress(int& keyAscii);  // CDeko and EBeschreibung alike

    qint16 Zeile = 0;
};
