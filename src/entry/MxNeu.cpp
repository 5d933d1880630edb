#include "entry/MxNeu.h"

#include "bar/MxZutaten.h"
#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailZutaten.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// The table of each kind; empty for a kind the dialog does not know.
QString Tabelle(qint32 art) {
    switch (art) {
        case 1:
            return QStringLiteral("cocktailgruppen");
        case 2:
            return QStringLiteral("zutaten");
        case 3:
            return QStringLiteral("deko");
        case 4:
            return QStringLiteral("zutatensetup");
        default:
            return {};
    }
}

}  // namespace

MxNeu::MxNeu()
    : Formular({.caption = QStringLiteral("Hinzufügen"),
                .breite = 4815,
                .hoehe = 2340,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    AName = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Name"));
    EName = new ui::TextBox(this, 1680, 120, 3015, 360);
    EName->SetMaxLength(50);
    ABeschreibung = new ui::Label(this, 120, 600, 1575, 255, QStringLiteral("Beschreibung"));
    EBeschreibung = new ui::TextBox(this, 1680, 600, 3015, 360);
    EBeschreibung->SetMaxLength(128);
    AAlkohol = new ui::CheckBox(this, 120, 1080, 4455, 255, QStringLiteral("Alkoholisch"));
    AAlkohol->SetValue(0);
    AGetraenk = new ui::CheckBox(this, 120, 1440, 4455, 255, QStringLiteral("ist ein Getränk"));
    AGetraenk->SetValue(1);
    BHinzufuegen = new ui::CommandButton(this, 120, 1920, 1575, 375, QStringLiteral("Hinzufügen"));
    BAbbrechen = new ui::CommandButton(this, 1800, 1920, 1575, 375, QStringLiteral("Abbrechen"));
    ui::Verbinde(BHinzufuegen, &ui::CommandButton::Click, this, [this] { BHinzufuegen_Click(); });
    ui::Verbinde(BAbbrechen, &ui::CommandButton::Click, this, [this] { BAbbrechen_Click(); });
}

void MxNeu::Form_Load() {}

void MxNeu::Start(qint32 art) {
    static const char* const woerter[] = {"Gruppe", "Zutat", "Deko", "Setup-Name"};
    if (art >= 1 && art <= 4) {
        AName->SetCaption(QString::fromUtf8(woerter[art - 1]));
        AAlkohol->setVisible(art == 2);
        AGetraenk->setVisible(art == 2);
    }
    Art = art;
    Show();
}

void MxNeu::BHinzufuegen_Click() {
    const QString tabelle = Tabelle(Art);
    if (!tabelle.isEmpty()) {
        bool hinzugefuegt = false;
        db::Recordset satz =
            Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE ucase(name) = ?").arg(tabelle),
                                      {db::Grossschreibung(EName->Text())});
        if (satz.Eof()) {
            satz.AddNew();
            satz.Fields(1) = EName->Text();
            satz.Fields(2) = EBeschreibung->Text();
            if (Art == 2) {
                satz.Fields(3) = AAlkohol->Value();
                satz.Fields(4) = AGetraenk->Value();
            }
            satz.Update();
            hinzugefuegt = true;
        } else {
            ui::MsgBox(QStringLiteral("Eine ") + AName->Caption() +
                           QStringLiteral(" unter diesem Namen ist bereits vorhanden!"),
                       ui::vbOKOnly);
        }
        satz.Close();

        // Only a window that is open is refilled: loading one here would do so unseen.
        switch (Art) {
            case 1:
                // The group just made is the one the user wants the cocktail in; the reload alone
                // would choose the oldest group and store the cocktail there unnoticed.
                if (MxCocktailEingabe::IstGeladen()) {
                    MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
                    eingabe.InitGruppe();
                    if (hinzugefuegt) eingabe.GruppeWaehlen(EName->Text());
                }
                break;
            case 2:
                if (MxCocktailZutaten::IstGeladen()) MxCocktailZutaten::Instanz().InitZutat();
                break;
            case 3:
                if (MxCocktailDeko::IstGeladen()) MxCocktailDeko::Instanz().InitDeko();
                break;
            case 4:
                if (MxZutaten::IstGeladen()) MxZutaten::Instanz().InitSetup();
                break;
            default:
                break;
        }
    }
    Unload();
}

void MxNeu::BAbbrechen_Click() { Unload(); }
