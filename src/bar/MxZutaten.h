#pragma once

#include <QString>

#include "ui/Form.h"

namespace ui {
class CheckBox;
class ComboBox;
class CommandButton;
class Label;
class ListBox;
}  // namespace ui

// "Mit Zutaten mixbare Cocktails": the bar setups, the chosen setup's stock and the cocktails
// that can be mixed from it.
// No Q_OBJECT: moc cannot read the umlauts in the control names, and the window needs no signals.
class MxZutaten final : public ui::Formular<MxZutaten> {
public:
    MxZutaten();

    void InitSetup();        // fills CSetup and chooses the first setup
    void InitZutaten();      // the chosen setup's stock, then the search
    void InitCocktails();    // the mixable cocktails of the chosen setup
    void Add(QString name);  // puts the ingredient of that name into the chosen setup's stock

    ui::Label* LSetup = nullptr;
    ui::ComboBox* CSetup = nullptr;
    ui::CommandButton* BNeu = nullptr;
    ui::ListBox* LZutaten = nullptr;
    ui::ListBox* LCocktails = nullptr;
    ui::CommandButton* BHinzufuegen = nullptr;
    ui::CommandButton* BEntfernen = nullptr;
    ui::CommandButton* BDetails = nullptr;
    ui::CommandButton* BInfo = nullptr;
    ui::CommandButton* BIdeal = nullptr;
    ui::CheckBox* AGetraenke = nullptr;
    ui::CommandButton* BAbbruch = nullptr;
    ui::CommandButton* BEinkaufsliste = nullptr;  // "Einkaufsliste…"
    ui::CommandButton* BKarte = nullptr;          // "Karte…": the drinks card as PDF

protected:
    void Form_Load() override;

private:
    bool sucheInEinemZug();
    void CSetup_Click();
    void BNeu_Click();
    void BHinzufuegen_Click();
    void BEntfernen_Click();
    void BDetails_Click();
    void LCocktails_DblClick();
    void BIdeal_Click();
    void BInfo_Click();
    void AGetraenke_Click();
    void BAbbruch_Click();
};
