/*
 * Lets the user pick ingredients one after another and passes each to the setup window, which does
 * the writing. Loading fills the combo box through zutat_, and catalogue changes refresh it the
 * same way. Adding sends the box's text together with zutat_'s number to MxZutaten::Add and leaves
 * this window open until "Fertig" unloads it.
 */
#include "bar/MxZutatenAuswahl.h"

#include "bar/MxZutaten.h"
#include "data/Datenbank.h"
#include "entry/Aenderungsempfang.h"
#include "sammlung/Kataloge.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

MxZutatenAuswahl::MxZutatenAuswahl()
    : Formular({.caption = QStringLiteral("Zutaten Hinzufügen"),
                .breite = 5895,
                .hoehe = 1095,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LZutat = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Zutat"));
    CZutat = new ui::ComboBox(this, 1680, 120, 3015, 360, 2);
    BHinzufuegen = new ui::CommandButton(this, 120, 600, 1575, 375, QStringLiteral("Hinzufügen"));
    BAbbrechen = new ui::CommandButton(this, 1800, 600, 1575, 375, QStringLiteral("Fertig"));

    ui::Verbinde(CZutat, &ui::ComboBox::KeyPress, this, [this](int& keyAscii) { CZutat_KeyPress(keyAscii); });
    ui::Verbinde(BHinzufuegen, &ui::CommandButton::Click, this, [this] { BHinzufuegen_Click(); });
    ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { BAbbrechen_Click(); });
    // zutat_ starts out on a null box, so it is bound here, after CZutat exists and before
    // anything fills or refreshes the list through it.
    zutat_ = Namensfeld(CZutat);
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxZutatenAuswahl::Form_Load() { InitZutat(); }

void MxZutatenAuswahl::InitZutat() {
    zutat_.Fuellen(kataloge::Eintraege(Datenbank(), kataloge::Katalog::Zutaten));
}

void MxZutatenAuswahl::Geaendert(const sammlung::Aenderung& aenderung) {
    // Changes to setups, groups or decorations leave the ingredient names as they are, so they
    // cause no reread.
    if (aenderung.IstKatalog() && aenderung.katalog == kataloge::Katalog::Zutaten)
        zutat_.Auffrischen(kataloge::Eintraege(Datenbank(), kataloge::Katalog::Zutaten), aenderung);
}

// With number 0, Add looks the ingredient up by the text instead. One already in stock ends there
// silently.
void MxZutatenAuswahl::BHinzufuegen_Click() {
    // Only into a setup the user sees: a closed setup window is not loaded again behind his back.
    if (MxZutaten::IstGeladen()) MxZutaten::Instanz().Add(CZutat->Text(), zutat_.Nummer());
}

void MxZutatenAuswahl::CZutat_KeyPress(int& keyAscii) {
    // 13 is the carriage return: Enter adds just as the button does, with the same check for a
    // loaded setup window.
    if (keyAscii == 13) BHinzufuegen_Click();
}

void MxZutatenAuswahl::BAbbrechen_Click() { Unload(); }
