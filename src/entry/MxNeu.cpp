#include "entry/MxNeu.h"

#include "data/Datenbank.h"
#include "sammlung/Kataloge.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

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
    EName->SetMaxLength(kataloge::NamenLaenge);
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
    if (const kataloge::Katalogart* katalogart = kataloge::ArtDesDialogs(art)) {
        AName->SetCaption(QString::fromUtf8(katalogart->neuWort));
        const bool zutat = katalogart->katalog == kataloge::Katalog::Zutaten;
        AAlkohol->setVisible(zutat);
        AGetraenk->setVisible(zutat);
    }
    Art = art;
    Show();
}

void MxNeu::Start(kataloge::Katalog katalog) { Start(kataloge::Art(katalog).neuArt); }

// The entry is added by the catalogue functions, which also announce it, so that the window of
// its kind (and any other that lists the catalogue) refills; after a refused name as well, as
// another program may have added it. A lock or a full disk is reported with Wiederholen;
// Abbrechen keeps the dialog and its input with nothing stored.
void MxNeu::BHinzufuegen_Click() {
    const kataloge::Katalogart* katalogart = kataloge::ArtDesDialogs(Art);
    if (!katalogart) return Unload();
    const kataloge::Katalog katalog = katalogart->katalog;
    const bool zutat = katalog == kataloge::Katalog::Zutaten;
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler während des Hinzufügens auf! "),
                          [](const Fehler&) { return ui::Fehlerfalle::Regel::Neubeginn; });
    kataloge::Neuanlage neu;
    bool gelaufen = false;
    falle.Lauf([&] {
        gelaufen = falle.Schritt([&] {
            neu = kataloge::Anlegen(Datenbank(), katalog, EName->Text(), EBeschreibung->Text(),
                                    zutat ? AAlkohol->Value() : 0, zutat ? AGetraenk->Value() : 1);
        });
    });
    if (!gelaufen) return;
    const QString meldung = kataloge::Namensmeldung(neu.ergebnis, katalogart->neuArtikel, AName->Caption());
    if (!meldung.isEmpty()) ui::MsgBox(meldung, ui::vbOKOnly);
    // An empty name keeps the dialog open for one: such an entry could be neither chosen nor
    // told apart. A taken one closes it, as the list of its kind now shows that entry.
    if (neu.ergebnis == kataloge::Ergebnis::LeererName || neu.ergebnis == kataloge::Ergebnis::NameZuLang)
        return;
    Unload();
}

void MxNeu::BAbbrechen_Click() { Unload(); }
