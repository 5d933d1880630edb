/*
 * Lets the user pick or type a decoration with a description and carries both between the dialog's
 * fields and one row of the entry window's decoration grid. Column 1 holds the name together with
 * its catalogue number, column 2 the description. The list is filled on loading and afterwards
 * follows the change notices for the decorations' catalogue.
 */
#include "entry/MxCocktailDeko.h"

#include "data/Datenbank.h"
#include "entry/Aenderungsempfang.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxNeu.h"
#include "sammlung/Kataloge.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

MxCocktailDeko::MxCocktailDeko()
    : Zeilendialog({.caption = QStringLiteral("Dekoration"),
                    .breite = 5880,
                    .hoehe = 1665,
                    .backColor = ui::HellGelb,
                    .schriftart = QStringLiteral("MS Sans Serif"),
                    .schriftgroesse = 9.75,
                    .fett = true}) {
    LDeko = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Dekoration"));
    CDeko = new ui::ComboBox(this, 1680, 120, 3015, 360, 0);
    BDekoNeu = new ui::CommandButton(this, 4800, 120, 975, 375, QStringLiteral("Neu"));
    LBeschreibung = new ui::Label(this, 120, 600, 1575, 255, QStringLiteral("Beschreibung"));
    EBeschreibung = new ui::TextBox(this, 1680, 600, 3015, 360);
    BHinzufuegen = new ui::CommandButton(this, 120, 1200, 1575, 375, Beschriftung(Modus::Hinzufuegen));
    // Closes without writing, as the cancel buttons of the other line and name dialogs do.
    BAbbrechen = new ui::CommandButton(this, 1800, 1200, 1575, 375, QStringLiteral("Abbrechen"));

    Verbinden({CDeko}, {EBeschreibung});
    ui::Verbinde(BDekoNeu, &ui::CommandButton::Click, this, [this] { BDekoNeu_Click(); });
    // Until here deko_ holds a null combo box, so this must come before anything fills or reads
    // the list.
    deko_ = Namensfeld(CDeko);
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxCocktailDeko::Form_Load() { InitDeko(); }

void MxCocktailDeko::InitDeko() {
    deko_.Fuellen(kataloge::Eintraege(Datenbank(), kataloge::Katalog::Dekorationen));
}

void MxCocktailDeko::Geaendert(const sammlung::Aenderung& aenderung) {
    // The catalogue is compared only after IstKatalog(): a notice about a cocktail carries just
    // its kind and number.
    if (!aenderung.IstKatalog() || aenderung.katalog != kataloge::Katalog::Dekorationen) return;
    // New decorations come from this dialog's "Neu": the list is filled as on opening, and the
    // user picks the new name from it.
    if (aenderung.art == sammlung::Aenderung::Art::EintragNeu)
        InitDeko();
    else
        deko_.Auffrischen(kataloge::Eintraege(Datenbank(), kataloge::Katalog::Dekorationen), aenderung);
}

ui::FlexGrid& MxCocktailDeko::Raster(MxCocktailEingabe& eingabe) const { return *eingabe.TDekoration; }

// Works on the grid's current row; SetCol moves the current cell that Text() then reads.
void MxCocktailDeko::ZeileLesen(ui::FlexGrid& raster) {
    raster.SetCol(1);
    deko_.Setzen(raster.Text(), raster.ZellenNr(raster.Row(), 1));
    raster.SetCol(2);
    EBeschreibung->SetText(raster.Text());
}

// The number goes in beside the name because the save trusts it first: with 7 in the cell, entry 7
// is taken while the catalogue has it, whereas 0, from a text that names none or several, makes
// the save search by the text.
void MxCocktailDeko::ZeileSchreiben(ui::FlexGrid& raster) {
    raster.SetCol(1);
    raster.SetText(CDeko->Text());
    raster.SetzeZellenNr(raster.Row(), 1, deko_.Nummer());
    raster.SetCol(2);
    raster.SetText(EBeschreibung->Text());
}

// The new entry comes back through Geaendert, not from this call.
void MxCocktailDeko::BDekoNeu_Click() { MxNeu::Instanz().Start(kataloge::Katalog::Dekorationen); }
