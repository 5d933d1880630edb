/*
 * Edits one ingredient line of a cocktail in a dialog: it loads the grid's current row into the
 * controls and writes them back in the same column layout. Both name fields draw on the one
 * ingredient catalogue, so a variation is itself an ingredient. Each name travels with its
 * catalogue number between cell and field. Reports of catalogue changes reload or refresh both
 * lists while the dialog is loaded.
 */
#include "entry/MxCocktailZutaten.h"

#include "data/Datenbank.h"
#include "entry/Aenderungsempfang.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxNeu.h"
#include "sammlung/Kataloge.h"
#include "sammlung/Mengenangabe.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

namespace {

// The entries are plain char literals, so the umlauts have to be decoded as UTF-8.
void Einheiten(ui::ComboBox* einheit) {
    for (const char* eintrag : {"cl", "dash (Spritzer)", "Barlöffel", "zum Auffüllen"})
        einheit->AddItem(QString::fromUtf8(eintrag));
}

}  // namespace

MxCocktailZutaten::MxCocktailZutaten()
    : Zeilendialog({.caption = QStringLiteral("Zutaten"),
                    .breite = 5895,
                    .hoehe = 3495,
                    .backColor = ui::HellGelb,
                    .schriftart = QStringLiteral("MS Sans Serif"),
                    .schriftgroesse = 9.75,
                    .fett = true}) {
    LZutat = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Zutat"));
    CZutat = new ui::ComboBox(this, 1680, 120, 3015, 360, 0);
    LZutatMenge = new ui::Label(this, 120, 600, 1575, 255, QStringLiteral("Menge"));
    EZutatMenge = new ui::TextBox(this, 1680, 600, 855, 360);
    CZutatEinheit = new ui::ComboBox(this, 2640, 600, 2055, 360, 0);
    Einheiten(CZutatEinheit);
    // Only the ingredient starts with a unit; a line may lack a variation, so its unit gets no
    // preset here.
    CZutatEinheit->SetText(QStringLiteral("cl"));
    BZutatNeu = new ui::CommandButton(this, 4800, 600, 975, 375, QStringLiteral("Neu"));
    LVariation = new ui::Label(this, 120, 1080, 1575, 255, QStringLiteral("Variation"));
    CVariation = new ui::ComboBox(this, 1680, 1080, 3015, 360, 0);
    LVariationMenge = new ui::Label(this, 120, 1560, 1575, 255, QStringLiteral("Menge"));
    EVariationMenge = new ui::TextBox(this, 1680, 1560, 855, 360);
    EVariationEinheit = new ui::ComboBox(this, 2640, 1560, 2055, 360, 0);
    Einheiten(EVariationEinheit);
    LBeschreibung = new ui::Label(this, 120, 2040, 1575, 255, QStringLiteral("Beschreibung"));
    EBeschreibung = new ui::TextBox(this, 1680, 2040, 3015, 360);
    APflicht = new ui::CheckBox(this, 120, 2520, 4575, 255, QStringLiteral("Pflichtzutat"));
    // A line entered without touching the box is written as "Pflicht".
    APflicht->SetValue(1);
    BHinzufuegen = new ui::CommandButton(this, 120, 3000, 1575, 375, Beschriftung(Modus::Hinzufuegen));
    BAbbrechen = new ui::CommandButton(this, 1800, 3000, 1575, 375, QStringLiteral("Abbrechen"));

    Verbinden({CZutat, CZutatEinheit, CVariation, EVariationEinheit},
              {EZutatMenge, EVariationMenge, EBeschreibung});
    ui::Verbinde(BZutatNeu, &ui::CommandButton::Click, this, [this] { BZutatNeu_Click(); });
    // The name fields work on the combo boxes, so these must exist first; Geaendert uses both
    // fields, so they are set before it is registered.
    zutat_ = Namensfeld(CZutat);
    variation_ = Namensfeld(CVariation);
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxCocktailZutaten::Form_Load() { InitZutat(); }

void MxCocktailZutaten::InitZutat() {
    std::vector<kataloge::Eintrag> zutaten = kataloge::Eintraege(Datenbank(), kataloge::Katalog::Zutaten);
    zutat_.Fuellen(zutaten);
    // The list may be moved only at its second and last use; moving it in the call before would
    // leave this field without its entries.
    variation_.Fuellen(std::move(zutaten));
}

void MxCocktailZutaten::Geaendert(const sammlung::Aenderung& aenderung) {
    // The kind of change is tested first, so the catalogue is compared only for a catalogue
    // change.
    if (!aenderung.IstKatalog() || aenderung.katalog != kataloge::Katalog::Zutaten) return;
    // New ingredients come from this dialog's "Neu": both fields emptied and filled as on
    // opening, and the user picks the new name.
    if (aenderung.art == sammlung::Aenderung::Art::EintragNeu) {
        // This touches the two name fields only, not the amounts, units, check box or description.
        InitZutat();
        return;
    }
    std::vector<kataloge::Eintrag> zutaten = kataloge::Eintraege(Datenbank(), kataloge::Katalog::Zutaten);
    zutat_.Auffrischen(zutaten, aenderung);
    variation_.Auffrischen(std::move(zutaten), aenderung);
}

ui::FlexGrid& MxCocktailZutaten::Raster(MxCocktailEingabe& eingabe) const { return *eingabe.TZutaten; }

// Reads whichever row is current, so the caller selects it beforehand. Text() follows the column
// set last, which is why each SetCol precedes its read; the grid is left on column 6.
void MxCocktailZutaten::ZeileLesen(ui::FlexGrid& raster) {
    raster.SetCol(1);
    zutat_.Setzen(raster.Text(), raster.ZellenNr(raster.Row(), 1));
    raster.SetCol(2);
    const Mengenangabe zutat = Zerlegt(raster.Text());
    EZutatMenge->SetText(zutat.menge);
    CZutatEinheit->SetText(zutat.einheit);
    raster.SetCol(3);
    variation_.Setzen(raster.Text(), raster.ZellenNr(raster.Row(), 3));
    raster.SetCol(4);
    const Mengenangabe variation = Zerlegt(raster.Text());
    EVariationMenge->SetText(variation.menge);
    EVariationEinheit->SetText(variation.einheit);
    raster.SetCol(5);
    // The displayed word is the stored state: "Pflicht" gives 1, while an empty cell or any other
    // text gives 0. The word must match the one ZeileSchreiben writes.
    APflicht->SetValue(raster.Text() == QStringLiteral("Pflicht") ? 1 : 0);
    raster.SetCol(6);
    EBeschreibung->SetText(raster.Text());
}

// Overwrites columns 1 to 6 of the current row and leaves the line number in column 0 alone. A
// column moved here must move in ZeileLesen too.
void MxCocktailZutaten::ZeileSchreiben(ui::FlexGrid& raster) {
    raster.SetCol(1);
    raster.SetText(CZutat->Text());
    raster.SetzeZellenNr(raster.Row(), 1, zutat_.Nummer());
    raster.SetCol(2);
    raster.SetText(MengeUndEinheit(EZutatMenge->Text(), CZutatEinheit->Text()));
    raster.SetCol(3);
    raster.SetText(CVariation->Text());
    // An emptied variation is stored with number 0, whatever number the field still keeps;
    // otherwise a blank cell could go on referring to an ingredient.
    raster.SetzeZellenNr(raster.Row(), 3, CVariation->Text().isEmpty() ? 0 : variation_.Nummer());
    raster.SetCol(4);
    raster.SetText(MengeUndEinheit(EVariationMenge->Text(), EVariationEinheit->Text()));
    raster.SetCol(5);
    raster.SetText(APflicht->Value() == 1 ? QStringLiteral("Pflicht") : QString());
    raster.SetCol(6);
    raster.SetText(EBeschreibung->Text());
}

// The lists are not reloaded here; that happens in Geaendert once the new entry is reported.
void MxCocktailZutaten::BZutatNeu_Click() { MxNeu::Instanz().Start(kataloge::Katalog::Zutaten); }
