#include "entry/MxCocktailDeko.h"

#include "data/Datenbank.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxNeu.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

namespace {
const QString Hinzufügen = QStringLiteral("Hinzufügen");
}  // namespace

MxCocktailDeko::MxCocktailDeko()
    : Formular({.caption = QStringLiteral("Dekoration"),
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
    BHinzufügen = new ui::CommandButton(this, 120, 1200, 1575, 375, Hinzufügen);
    BAbbrechen = new ui::CommandButton(this, 1800, 1200, 1575, 375, QStringLiteral("Abbrechen"));

    ui::Verbinde(BHinzufügen, &ui::CommandButton::Click, this, [this] { BHinzufügen_Click(); });
    // Closes without writing, as the cancel buttons of the other line and name dialogs do.
    ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { BAbbrechen_Click(); });
    ui::Verbinde(BDekoNeu, &ui::CommandButton::Click, this, [this] { BDekoNeu_Click(); });
    ui::Verbinde(CDeko, &ui::ComboBox::KeyPress, this, [this](int& keyAscii) { Eingabe_KeyPress(keyAscii); });
    ui::Verbinde(EBeschreibung, &ui::TextBox::KeyPress, this,
                 [this](int& keyAscii) { Eingabe_KeyPress(keyAscii); });
}

void MxCocktailDeko::Form_Load() { InitDeko(); }

void MxCocktailDeko::InitDeko() {
    CDeko->Clear();
    db::Recordset deko = Datenbank().OpenRecordset(QStringLiteral("SELECT name FROM deko ORDER BY name"));
    if (!deko.Eof()) {
        deko.MoveFirst();
        for (; !deko.Eof(); deko.MoveNext()) CDeko->AddItem(deko.Fields(0).Value().toString());
    }
    deko.Close();
}

// The caller has made the row current already; only the column is moved here.
void MxCocktailDeko::Start(qint32 zeile) {
    Zeile = static_cast<qint16>(zeile);
    Show();
    BHinzufügen->SetCaption(QStringLiteral("Ändern"));
    // Reading a closed entry window would load it unseen.
    if (!MxCocktailEingabe::IstGeladen()) return;
    ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TDekoration;
    raster->SetCol(1);
    CDeko->SetText(raster->Text());
    raster->SetCol(2);
    EBeschreibung->SetText(raster->Text());
}

void MxCocktailDeko::ZeileEntfernt(qint32 zeile) {
    if (BHinzufügen->Caption() == Hinzufügen) return;
    if (Zeile == zeile)
        BHinzufügen->SetCaption(Hinzufügen);
    else if (Zeile > zeile)
        --Zeile;
}

void MxCocktailDeko::BHinzufügen_Click() {
    // A closed entry window has no line to write to; loading it would do so unseen.
    if (MxCocktailEingabe::IstGeladen()) {
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TDekoration;
        if (BHinzufügen->Caption() == Hinzufügen) {
            raster->SetRows(raster->Rows() + 1);
            Zeile = static_cast<qint16>(raster->Rows() - 2);
        }
        raster->SetRow(Zeile);
        raster->SetCol(0);
        raster->SetText(QString::number(Zeile));
        raster->SetCol(1);
        raster->SetText(CDeko->Text());
        raster->SetCol(2);
        raster->SetText(EBeschreibung->Text());
    }
    Unload();
}

void MxCocktailDeko::BAbbrechen_Click() { Unload(); }

void MxCocktailDeko::BDekoNeu_Click() { MxNeu::Instanz().Start(3); }

void MxCocktailDeko::Eingabe_KeyPress(int& keyAscii) {
    if (keyAscii == 13) BHinzufügen_Click();
}
