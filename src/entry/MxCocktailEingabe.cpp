#include "entry/MxCocktailEingabe.h"

#include "app/HauptModul.h"
#include "data/Datenbank.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxNeu.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

MxCocktailEingabe::MxCocktailEingabe()
    : Formular({.caption = QStringLiteral("Cocktail"),
                .breite = 9945,
                .hoehe = 8025,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true,
                .minimieren = true}) {
    ACocktail = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Cocktail"));
    ECocktail = new ui::TextBox(this, 1680, 120, 3015, 360);
    AGruppe = new ui::Label(this, 120, 600, 1575, 255, QStringLiteral("Gruppe"));
    CGruppe = new ui::ComboBox(this, 1680, 600, 3015, 360, 0);
    BGruppeNeu = new ui::CommandButton(this, 4800, 600, 975, 375, QStringLiteral("Neu"));
    LBeschreibung = new ui::Label(this, 120, 1080, 1575, 255, QStringLiteral("Beschreibung"));
    EBeschreibung = new ui::TextBox(this, 1680, 1080, 5775, 360);
    LZutaten = new ui::Label(this, 120, 1560, 1575, 255, QStringLiteral("Zutaten"));
    TZutaten = new ui::FlexGrid(this, 120, 1800, 7335, 1575, 2, 7);
    BZutatenNeu = new ui::CommandButton(this, 7560, 1800, 975, 375, QStringLiteral("Neu"));
    BZutatenEdit = new ui::CommandButton(this, 7560, 2280, 975, 375, QStringLiteral("Edit"));
    BZutatenDel = new ui::CommandButton(this, 7560, 2760, 975, 375, QStringLiteral("Del"));
    LDekoration = new ui::Label(this, 120, 3480, 1575, 255, QStringLiteral("Dekoration"));
    TDekoration = new ui::FlexGrid(this, 120, 3720, 7335, 1575, 2, 3);
    BDekorationNeu = new ui::CommandButton(this, 7560, 3720, 975, 375, QStringLiteral("Neu"));
    BDekorationEdit = new ui::CommandButton(this, 7560, 4200, 975, 375, QStringLiteral("Edit"));
    BDekorationDel = new ui::CommandButton(this, 7560, 4680, 975, 375, QStringLiteral("Del"));
    LZubereitung = new ui::Label(this, 120, 5400, 1575, 255, QStringLiteral("Zubereitung"));
    EZubereitung = new ui::TextBox(this, 120, 5640, 4815, 1800, true);
    LBewertung = new ui::Label(this, 5040, 5400, 1575, 255, QStringLiteral("Bewertung"));
    EBewertung = new ui::TextBox(this, 5040, 5640, 4815, 360);
    LErfunden = new ui::Label(this, 5040, 6120, 2055, 255, QStringLiteral("Erfunden wann/von"));
    EErfunden = new ui::TextBox(this, 5040, 6360, 4815, 360);
    LAdresse = new ui::Label(this, 5040, 6840, 1575, 255, QStringLiteral("Url:"));
    EAdresse = new ui::TextBox(this, 5040, 7080, 4815, 360);
    BHinzufügen = new ui::CommandButton(this, 120, 7560, 1575, 375, QStringLiteral("Hinzufügen"));
    BAbbrechen = new ui::CommandButton(this, 1800, 7560, 1575, 375, QStringLiteral("Abbrechen"));
    // Bound to nothing: the preparation is typed on this form itself.
    BZubereitungÜbernehmen = new ui::CommandButton(this, 3480, 7560, 1575, 375, QStringLiteral("Z. Übern."));

    ui::Verbinde(BGruppeNeu, &ui::CommandButton::Click, this, [this] { BGruppeNeu_Click(); });
    ui::Verbinde(BZutatenNeu, &ui::CommandButton::Click, this, [this] { BZutatenNeu_Click(); });
    ui::Verbinde(BZutatenEdit, &ui::CommandButton::Click, this, [this] { BZutatenEdit_Click(); });
    ui::Verbinde(BZutatenDel, &ui::CommandButton::Click, this, [this] { BZutatenDel_Click(); });
    ui::Verbinde(BDekorationNeu, &ui::CommandButton::Click, this, [this] { BDekorationNeu_Click(); });
    ui::Verbinde(BDekorationEdit, &ui::CommandButton::Click, this, [this] { BDekorationEdit_Click(); });
    ui::Verbinde(BDekorationDel, &ui::CommandButton::Click, this, [this] { BDekorationDel_Click(); });
    ui::Verbinde(BHinzufügen, &ui::CommandButton::Click, this, [this] { BHinzufügen_Click(); });
    ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { BAbbrechen_Click(); });
}

void MxCocktailEingabe::Form_Load() { InitGruppe(); }

void MxCocktailEingabe::InitGruppe() {
    CGruppe->Clear();
    db::Recordset gruppen =
        Datenbank().OpenRecordset(QStringLiteral("SELECT name FROM cocktailgruppen ORDER BY nr"));
    if (!gruppen.Eof()) {
        gruppen.MoveFirst();
        for (; !gruppen.Eof(); gruppen.MoveNext()) CGruppe->AddItem(gruppen.Fields(0).Value().toString());
        if (CGruppe->ListCount() > 0) CGruppe->SetListIndex(0);
    }
    gruppen.Close();
}

void MxCocktailEingabe::BGruppeNeu_Click() { MxNeu::Instanz().Start(1); }

void MxCocktailEingabe::BZutatenNeu_Click() { MxCocktailZutaten::Instanz().Show(); }

// The empty last row holds no line: a line typed there would go into a row that saving never
// reads, so Edit leaves it alone, as Del does.
void MxCocktailEingabe::BZutatenEdit_Click() {
    if (TZutaten->Row() < TZutaten->Rows() - 1) MxCocktailZutaten::Instanz().Start(TZutaten->Row());
}

void MxCocktailEingabe::BZutatenDel_Click() {
    if (TZutaten->Row() < TZutaten->Rows() - 1) TZutaten->RemoveItem(TZutaten->Row());
}

void MxCocktailEingabe::BDekorationNeu_Click() { MxCocktailDeko::Instanz().Show(); }

void MxCocktailEingabe::BDekorationEdit_Click() {
    if (TDekoration->Row() < TDekoration->Rows() - 1) MxCocktailDeko::Instanz().Start(TDekoration->Row());
}

void MxCocktailEingabe::BDekorationDel_Click() {
    if (TDekoration->Row() < TDekoration->Rows() - 1) TDekoration->RemoveItem(TDekoration->Row());
}

// A name that is taken already keeps the window with all its input, so the user can change the
// name instead of typing the recipe again.
void MxCocktailEingabe::BHinzufügen_Click() {
    if (Speichern()) Unload();
}

void MxCocktailEingabe::BAbbrechen_Click() { Unload(); }

bool MxCocktailEingabe::Speichern() { return false; }
