#pragma once

#include <QtGlobal>

#include "ui/Form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class TextBox;
}  // namespace ui

// "Zutaten": writes one ingredient line into the entry window's grid TZutaten, as a new line
// (the OK button reads "Hinzufügen") or over the line given to Start ("Ändern").
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxCocktailZutaten final : public ui::Formular<MxCocktailZutaten> {
public:
    MxCocktailZutaten();

    void InitZutat();          // both ingredient lists, in name order, nothing chosen
    void Start(qint32 zeile);  // change mode on that grid row (the grid's current row)
    // The entry window removed that grid row: a dialog changing a line stays on its line, and
    // when its own line went, what it holds is added as a new line instead.
    void ZeileEntfernt(qint32 zeile);

    ui::Label* LZutat = nullptr;
    ui::ComboBox* CZutat = nullptr;
    ui::Label* LZutatMenge = nullptr;
    ui::TextBox* EZutatMenge = nullptr;
    ui::ComboBox* CZutatEinheit = nullptr;
    ui::CommandButton* BZutatNeu = nullptr;
    ui::Label* LVariation = nullptr;
    ui::ComboBox* CVariation = nullptr;
    ui::Label* LVariationMenge = nullptr;
    ui::TextBox* EVariationMenge = nullptr;
    ui::ComboBox* EVariationEinheit = nullptr;
    ui::Label* LBeschreibung = nullptr;
    ui::TextBox* EBeschreibung = nullptr;
    ui::CheckBox* APflicht = nullptr;
    ui::CommandButton* BHinzufügen = nullptr;
    ui::CommandButton* BAbbrechen = nullptr;

protected:
    void Form_Load() override;

private:
    void BHinzufügen_Click();
    void BAbbrechen_Click();
    void BZutatNeu_Click();
    void Eingabe_KeyPress(int& keyAscii);  // the seven input controls alike

    qint32 Zeile = 0;
};
