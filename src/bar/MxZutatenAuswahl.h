#pragma once

#include "entry/Namensfeld.h"
#include "ui/Form.h"

namespace sammlung {
struct Aenderung;
}
namespace ui {
class ComboBox;
class CommandButton;
class Label;
}  // namespace ui

// "Zutaten Hinzufügen": the picker that hands ingredients to the setup window's stock, each by the
// number of the entry chosen. Its list follows the ingredients' catalogue, the choice kept.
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
    void Geaendert(const sammlung::Aenderung& aenderung);

    Namensfeld zutat_{nullptr};
};
