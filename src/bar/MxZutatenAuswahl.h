#pragma once

#include "ui/Form.h"

namespace ui {
class ComboBox;
class CommandButton;
class Label;
}  // namespace ui

// "Zutaten Hinzufügen": the picker that hands ingredients to the setup window's stock.
// No Q_OBJECT: moc cannot read the umlauts in the control names.
class MxZutatenAuswahl final : public ui::Formular<MxZutatenAuswahl> {
public:
    MxZutatenAuswahl();

    void InitZutat();  // every ingredient, in name order, none chosen

    ui::Label* LZutat = nullptr;
    ui::ComboBox* CZutat = nullptr;
    ui::CommandButton* BHinzufuegen = nullptr;
    ui::CommandButton* BAbbrechen = nullptr;

protected:
    void Form_Load() override;

private:
    void BHinzufuegen_Click();
    void CZutat_KeyPress(int& keyAscii);
    void BAbbrechen_Click();
};
