#include "bar/MxZutaten.h"

#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <functional>
#include <optional>

#include "bar/MxEinkaufsliste.h"
#include "bar/MxZutatenAuswahl.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "entry/Aenderungsempfang.h"
#include "entry/MxNeu.h"
#include "recipes/Druckdialoge.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Katalogarten.h"
#include "sammlung/Mixbarkeit.h"
#include "sammlung/Namenswahl.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

using Regel = ui::Fehlerfalle::Regel;

// The new-name dialog's kind for a bar setup.

QString Text(db::Recordset& satz, int spalte) { return satz.Fields(spalte).Value().toString(); }

}  // namespace

MxZutaten::MxZutaten()
    : Formular({.caption = QStringLiteral("Mit Zutaten mixbare Cocktails"),
                .breite = 8085,
                .hoehe = 5640,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LSetup = new ui::Label(this, 120, 120, 1815, 375, QStringLiteral("Setup"));
    CSetup = new ui::ComboBox(this, 2040, 120, 3855, 360, 2);
    BNeu = new ui::CommandButton(this, 6000, 120, 855, 375, QStringLiteral("Neu"));
    LZutaten = new ui::ListBox(this, 120, 600, 3855, 3420, false);
    LCocktails = new ui::ListBox(this, 4080, 600, 3855, 3420, true);
    BHinzufuegen = new ui::CommandButton(this, 120, 4080, 1575, 375, QStringLiteral("Hinzufügen"));
    BEntfernen = new ui::CommandButton(this, 1800, 4080, 1575, 375, QStringLiteral("Entfernen"));
    BDetails = new ui::CommandButton(this, 4080, 4080, 1575, 375, QStringLiteral("Details"));
    BInfo = new ui::CommandButton(this, 120, 4560, 1575, 375, QStringLiteral("Info"));
    BIdeal = new ui::CommandButton(this, 1800, 4560, 1575, 375, QStringLiteral("Ideale Zutat"));
    AGetraenke = new ui::CheckBox(this, 120, 5160, 3855, 255, QStringLiteral("nur Getränke beachten"));
    AGetraenke->SetValue(1);  // before the handler is connected: the design value raises no search
    BAbbruch = new ui::CommandButton(this, 6360, 5160, 1575, 375, QStringLiteral("Abbruch"));

    ui::Verbinde(CSetup, &ui::ComboBox::Click, this, [this] { CSetup_Click(); });
    ui::Verbinde(BNeu, &ui::CommandButton::Click, this, [this] { BNeu_Click(); });
    ui::Verbinde(LCocktails, &ui::ListBox::DblClick, this, [this] { LCocktails_DblClick(); });
    ui::Verbinde(BHinzufuegen, &ui::CommandButton::Click, this, [this] { BHinzufuegen_Click(); });
    ui::Verbinde(BEntfernen, &ui::CommandButton::Click, this, [this] { BEntfernen_Click(); });
    ui::Verbinde(BDetails, &ui::CommandButton::Click, this, [this] { BDetails_Click(); });
    ui::Verbinde(BInfo, &ui::CommandButton::Click, this, [this] { BInfo_Click(); });
    ui::Verbinde(BIdeal, &ui::CommandButton::Click, this, [this] { BIdeal_Click(); });
    ui::Verbinde(AGetraenke, &ui::CheckBox::Click, this, [this] { AGetraenke_Click(); });
    ui::Verbinde(BAbbruch, &ui::CommandButton::Click, this, [this] { BAbbruch_Click(); });
    // In the free space right of "Ideale Zutat".
    BEinkaufsliste = new ui::CommandButton(this, 4080, 4560, 1815, 375, QStringLiteral("Einkaufsliste…"));
    BKarte = new ui::CommandButton(this, 6000, 4560, 1935, 375, QStringLiteral("Karte…"));
    ui::Verbinde(BEinkaufsliste, &ui::CommandButton::Click, this, [this] {
        if (CSetup->ListIndex() >= 0) MxEinkaufsliste::Instanz().Start(CSetup->Text());
    });
    ui::Verbinde(BKarte, &ui::CommandButton::Click, this, [this] {
        if (CSetup->ListIndex() >= 0) druckdialog::KarteAlsPdf(this, CSetup->Text());
    });
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

void MxZutaten::Form_Load() { InitSetup(); }

void MxZutaten::InitSetup() {
    CSetup->Clear();
    setupNummern_.clear();
    db::Recordset setups =
        Datenbank().OpenRecordset(QStringLiteral("SELECT name, nr FROM zutatensetup ORDER BY name"));
    if (!setups.Eof()) {
        setups.MoveFirst();
        for (; !setups.Eof(); setups.MoveNext()) {
            CSetup->AddItem(Text(setups, 0));
            setupNummern_.append(setups.Fields(1).Value().toInt());
        }
        // Raises the list's Click, which reads the stock and runs the search.
        if (CSetup->ListCount() > 0) CSetup->SetListIndex(0);
    }
    setups.Close();
}

void MxZutaten::InitZutaten() {
    LZutaten->Clear();
    vorratNummern_.clear();
    db::Recordset setup = Datenbank().OpenRecordset(
        QStringLiteral("SELECT nr, name FROM zutatensetup WHERE name = ?"), {CSetup->Text()});
    setup.MoveFirst();
    const qint32 setupNr = setup.Fields(0).Value().toInt();
    setup.Close();

    db::Recordset vorrat = Datenbank().OpenRecordset(
        QStringLiteral("SELECT b.name, b.nr FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                       "WHERE a.setup = ") +
        QString::number(setupNr) + QStringLiteral(" ORDER BY b.name "));
    if (!vorrat.Eof()) {
        vorrat.MoveFirst();
        for (; !vorrat.Eof(); vorrat.MoveNext()) {
            LZutaten->AddItem(Text(vorrat, 0));
            vorratNummern_.append(vorrat.Fields(1).Value().toInt());
        }
        if (LZutaten->ListCount() > 0) LZutaten->SetListIndex(0);
    }
    vorrat.Close();

    InitCocktails();
}

// The search in one pass, without a report of its own: the list is shown as soon as it is known,
// the scratch tables are written after it. False when anything stood in the way; then the list is
// empty and the file as the three stages leave it after their last step that was done.
bool MxZutaten::sucheInEinemZug() {
    // Another program's lock is not waited for here: the three stages wait for it as they always
    // have, and the user waits once.
    const int wartezeit = db::Workspace::Wartezeit();
    db::Workspace::SetzeWartezeit(0);
    const auto warten = qScopeGuard([wartezeit] { db::Workspace::SetzeWartezeit(wartezeit); });
    try {
        std::optional<mixbarkeit::Suchlauf> suche;
        {
            // As the writer from the start: no other program changes what is counted meanwhile.
            db::Transaktion transaktion(Datenbank());
            // A scratch table's name held by something else is for the three stages to report.
            db::Recordset imWeg = Datenbank().OpenRecordset(
                QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type <> 'table' AND lower(name) IN "
                               "('tempa', 'tempb')"));
            const bool belegt = imWeg.Fields(0).Value().toLongLong() > 0;
            imWeg.Close();
            if (belegt) return false;

            suche.emplace(Datenbank(), CSetup->Text());
            for (const QString& name : suche->Mixbar()) LCocktails->AddItem(name);
            // Shown before the tables are written, without handling other events in between.
            LCocktails->ListCount();
            LCocktails->viewport()->repaint();
            suche->Zusammenfassen();
            transaktion.Commit();
        }
        // A step that fails leaves the file as the three stages leave it at that point; begun anew
        // from there, they end as they would have.
        suche->TabellenSchreiben();
        return true;
    } catch (const Fehler&) {
        LCocktails->Clear();
        return false;
    }
}

void MxZutaten::InitCocktails() {
    // The scratch tables are rewritten either way; no window runs a search of its own for it.
    const auto melden = [this] {
        sammlung::Aenderungen::Melden({.art = sammlung::Aenderung::Art::Mixliste, .ziel = SetupNr()});
    };
    LCocktails->Clear();
    // A file that may not be written keeps its scratch tables; the list comes from reading alone.
    if (!Datenbank().Beschreibbar()) {
        for (const QString& name : mixbarkeit::MixbareCocktails(Datenbank(), CSetup->Text()))
            LCocktails->AddItem(name);
        return;
    }
    if (sucheInEinemZug()) {
        melden();
        return;
    }

    qint16 stufe = 0;
    // True while the last search's table stands after a DROP that failed.
    bool alteTabelle = false;
    // The scratch tables of the last search are still in the file: drop the one in the way and
    // make it again. A DROP that fails is reported in the step's place.
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler während des Durchsuchens der Cocktails auf! "),
                          [&stufe, &alteTabelle](const Fehler& fehler) {
                              if (fehler.Nummer() != fehlernummer::TabelleExistiert) return Regel::Melden;
                              alteTabelle = true;
                              Datenbank().Execute(stufe == 1 ? QStringLiteral("DROP TABLE tempA")
                                                             : QStringLiteral("DROP TABLE tempB"));
                              alteTabelle = false;
                              return Regel::Wiederholen;
                          });
    falle.Lauf([&] {
        stufe = 1;
        falle.SetzePos(stufe);
        const bool tempA = falle.Schritt([&] {
            Datenbank().Execute(mixbarkeit::ZaehlungImVorrat(QStringLiteral("tempA")), {CSetup->Text()});
        });
        // Ignored with the old table in place: a result read from it would list what the last
        // search found, not what the stock mixes now. The search ends with the list empty.
        if (!tempA && alteTabelle) return;

        stufe = 2;
        falle.SetzePos(stufe);
        const bool tempB =
            falle.Schritt([&] { Datenbank().Execute(mixbarkeit::ZaehlungAlle(QStringLiteral("tempB"))); });
        if (!tempB && alteTabelle) return;

        stufe = 3;
        falle.SetzePos(stufe);
        db::Recordset mixbar;
        falle.Schritt([&] {
            mixbar = Datenbank().OpenRecordset(
                mixbarkeit::Vergleich(QStringLiteral("tempA"), QStringLiteral("tempB")));
        });
        // A failed test that the user ignored counts as met: the first lets the loop begin, the
        // end test leaves it, so an ignored failure cannot keep the reports coming for ever.
        if (falle.Test([&] { return !mixbar.Eof(); })) {
            falle.Schritt([&] { mixbar.MoveFirst(); });
            while (!falle.Test([&] { return mixbar.Eof(); })) {
                falle.Schritt([&] { LCocktails->AddItem(Text(mixbar, 0)); });
                falle.Schritt([&] { mixbar.MoveNext(); });
            }
        }
        falle.Schritt([&] { mixbar.Close(); });
    });
    melden();
}

void MxZutaten::Add(QString name, qint32 gewaehlteNr) {
    // The stock's unique key refuses an ingredient it holds already: nothing to add, nothing to show.
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler während des Abspeicherns des Cocktails auf! "),
                          [](const Fehler& fehler) {
                              return fehler.Nummer() == fehlernummer::DoppelterSchluessel ? Regel::Beenden
                                                                                          : Regel::Melden;
                          });
    bool eingefuegt = false;
    qint32 geaendertesSetup = 0;
    falle.Lauf([&] {
        // A lookup as four steps: open, move to the first row, read its number, close. True when
        // the number was read.
        db::Recordset satz;
        const auto nachschlagen = [&](const std::function<db::Recordset()>& oeffnen, qint32& nr) {
            falle.Schritt([&] { satz = oeffnen(); });
            falle.Schritt([&] { satz.MoveFirst(); });
            const bool gelesen = falle.Schritt([&] { nr = satz.Fields(0).Value().toInt(); });
            falle.Schritt([&] { satz.Close(); });
            return gelesen;
        };
        qint32 setupNr = 0;
        const bool setupGelesen = nachschlagen(
            [&] {
                return Datenbank().OpenRecordset(
                    QStringLiteral("SELECT nr, name FROM zutatensetup WHERE name = ?"), {CSetup->Text()});
            },
            setupNr);
        // The entry chosen, or the one a name means; a name that several entries match in other
        // letter case, none of them spelt so, is for the user to choose.
        qint32 gemeint = gewaehlteNr;
        if (gemeint == 0) {
            namenswahl::Treffer treffer;
            falle.Schritt([&] {
                treffer =
                    namenswahl::Verzeichnis::Lesen(Datenbank(), kataloge::Katalog::Zutaten).Suchen(name);
            });
            if (treffer.art == namenswahl::Treffer::Art::Mehrdeutig) {
                ui::MsgBox(namenswahl::Mehrdeutig(QStringLiteral("Zutat"), name, treffer.kandidaten),
                           ui::vbOKOnly);
                return;
            }
            gemeint = treffer.nr;
        }
        qint32 zutatNr = 0;
        const bool zutatGelesen = nachschlagen(
            [&] {
                return Datenbank().OpenRecordset(QStringLiteral("SELECT nr FROM zutaten WHERE nr = ") +
                                                 QString::number(gemeint));
            },
            zutatNr);

        // A number the user skipped past is not known: no stock row for setup or ingredient 0.
        if (setupGelesen && zutatGelesen) {
            geaendertesSetup = setupNr;
            db::Recordset vorrat;
            falle.Schritt([&] {
                vorrat = Datenbank().OpenRecordset(
                    QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = ") +
                    QString::number(setupNr) + u' ');
            });
            falle.Schritt([&] { vorrat.AddNew(); });
            falle.Schritt([&] { vorrat.Fields(0) = db::Variant(setupNr); });
            falle.Schritt([&] { vorrat.Fields(1) = db::Variant(zutatNr); });
            eingefuegt = falle.Schritt([&] { vorrat.Update(); });
            falle.Schritt([&] { vorrat.Close(); });
        }

        falle.Schritt([&] { InitZutaten(); });
    });
    if (eingefuegt)
        sammlung::Aenderungen::Melden({.art = sammlung::Aenderung::Art::Vorrat, .ziel = geaendertesSetup});
}

void MxZutaten::CSetup_Click() { InitZutaten(); }

void MxZutaten::BNeu_Click() { MxNeu::Instanz().Start(kataloge::Katalog::Setups); }

void MxZutaten::BHinzufuegen_Click() { MxZutatenAuswahl::Instanz().Show(); }

// The line's ingredient by the number the list keeps for it, so that a rename cannot make the
// line go while its stock row stays.
void MxZutaten::BEntfernen_Click() {
    const int anzahl = LZutaten->ListCount();
    const int zeile = LZutaten->ListIndex();
    if (zeile >= 0 && anzahl > 0) {
        const qint32 zutatNr = vorratNummern_.value(zeile);
        db::Recordset satz = Datenbank().OpenRecordset(
            QStringLiteral("SELECT * FROM zutatensetup WHERE name = ?"), {CSetup->Text()});
        if (satz.Eof()) {
            ui::MsgBox(QStringLiteral("Zutatensetup nocht verfügbar!"), ui::vbOKOnly);
            satz.Close();
            return;
        }
        satz.MoveFirst();
        const qint32 setupNr = satz.Fields(QStringLiteral("Nr")).Value().toInt();
        satz.Close();
        bool geloescht = false;
        satz = Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = ") +
                                         QString::number(setupNr) + QStringLiteral(" AND zutat = ") +
                                         QString::number(zutatNr));
        if (!satz.Eof()) {
            satz.MoveFirst();
            satz.Delete();
            geloescht = true;
        }
        satz.Close();
        // The line goes also when no row was found for it; the list is not read again.
        LZutaten->RemoveItem(zeile);
        if (zeile < vorratNummern_.size()) vorratNummern_.removeAt(zeile);
        if (geloescht)
            sammlung::Aenderungen::Melden({.art = sammlung::Aenderung::Art::Vorrat, .ziel = setupNr});
    }
    InitCocktails();
}

void MxZutaten::BDetails_Click() {
    if (LCocktails->ListIndex() >= 0)
        MxRezepte::Instanz().Anzeigen(LCocktails->List(LCocktails->ListIndex()));
}

void MxZutaten::LCocktails_DblClick() {
    // Without a chosen line there is no cocktail to open.
    if (LCocktails->ListIndex() >= 0) MxRezepte::Instanz().Start(LCocktails->List(LCocktails->ListIndex()));
}

void MxZutaten::BIdeal_Click() {
    if (const auto vorschlag = mixbarkeit::IdealeZutatFuer(Datenbank(), CSetup->Text()))
        ui::MsgBox(QStringLiteral("Sie können bis zu ") + QString::number(vorschlag->anzahl) +
                       QStringLiteral(" weitere Cocktails mixen, wenn Sie ") + vorschlag->name +
                       QStringLiteral(" einkaufen!"),
                   ui::vbOKOnly);
}

// The chosen setup in three lines: its description, its stock as the list shows it, and what the
// search's rule finds mixable in it.
void MxZutaten::BInfo_Click() {
    // Without a setup, or with one that is gone, Info says what "Entfernen" says then.
    const QString fehlt = QStringLiteral("Zutatensetup nocht verfügbar!");
    if (CSetup->ListIndex() < 0) {
        ui::MsgBox(fehlt, ui::vbOKOnly);
        return;
    }
    const std::optional<QString> info = mixbarkeit::SetupInfo(Datenbank(), CSetup->Text());
    ui::MsgBox(info.value_or(fehlt), ui::vbOKOnly);
}

void MxZutaten::AGetraenke_Click() { InitCocktails(); }

qint32 MxZutaten::SetupNr() const { return setupNummern_.value(CSetup->ListIndex()); }

// Its own writes (the stock, the search's tables) it has shown already.
void MxZutaten::Geaendert(const sammlung::Aenderung& aenderung) {
    using Art = sammlung::Aenderung::Art;
    if (aenderung.art == Art::Vorrat || aenderung.art == Art::Mixliste) return;
    if (aenderung.IstCocktail()) {
        CocktailsAuffrischen(aenderung);
        return;
    }
    switch (aenderung.katalog) {
        case kataloge::Katalog::Setups:
            SetupsAuffrischen(aenderung);
            break;
        case kataloge::Katalog::Zutaten:
            VorratAuffrischen(aenderung);
            // A merge moves stock rows and lines; a rename or a deletion of an unused entry
            // changes nothing a search finds.
            if (aenderung.art == Art::EintragZusammengefuehrt) CocktailsAuffrischen(aenderung);
            break;
        case kataloge::Katalog::Gruppen:
        case kataloge::Katalog::Dekorationen:
            break;
    }
}

void MxZutaten::SetupsAuffrischen(const sammlung::Aenderung& aenderung) {
    using Art = sammlung::Aenderung::Art;
    const qint32 vorher = SetupNr();
    const QString alterName = CSetup->Text();
    qint32 gewaehlt = vorher;
    if (aenderung.art == Art::EintragZusammengefuehrt && aenderung.nr == gewaehlt) gewaehlt = aenderung.ziel;
    {
        // Read anew without a choice, so that no search runs for a setup that stays chosen.
        const QSignalBlocker still(CSetup);
        CSetup->Clear();
        setupNummern_.clear();
        db::Recordset setups =
            Datenbank().OpenRecordset(QStringLiteral("SELECT name, nr FROM zutatensetup ORDER BY name"));
        for (; !setups.Eof(); setups.MoveNext()) {
            CSetup->AddItem(Text(setups, 0));
            setupNummern_.append(setups.Fields(1).Value().toInt());
        }
        setups.Close();
    }
    const qsizetype stelle = vorher == 0 ? -1 : setupNummern_.indexOf(gewaehlt);
    if (stelle >= 0 && gewaehlt == vorher) {
        // Still there, perhaps under a new name: its stock and cocktails are as they were.
        const QSignalBlocker still(CSetup);
        CSetup->SetListIndex(static_cast<int>(stelle));
    } else if (stelle >= 0) {
        // Merged: the target's stock is its stock now, and the search finds what that mixes.
        {
            const QSignalBlocker still(CSetup);
            CSetup->SetListIndex(static_cast<int>(stelle));
        }
        VorratAuffrischen(aenderung);
        CocktailsAuffrischen(aenderung);
    } else if (vorher != 0) {
        ui::MsgBox(QStringLiteral("Das Bar-Setup „") + alterName +
                       QStringLiteral("“ gibt es nicht mehr; es wurde gelöscht."),
                   ui::vbOKOnly);
        LZutaten->Clear();
        vorratNummern_.clear();
        LCocktails->Clear();
        if (CSetup->ListCount() > 0) CSetup->SetListIndex(0);
    }
}

void MxZutaten::VorratAuffrischen(const sammlung::Aenderung& aenderung) {
    if (CSetup->ListIndex() < 0) return;
    qint32 gewaehlt = vorratNummern_.value(LZutaten->ListIndex());
    if (aenderung.art == sammlung::Aenderung::Art::EintragZusammengefuehrt &&
        aenderung.katalog == kataloge::Katalog::Zutaten && aenderung.nr == gewaehlt)
        gewaehlt = aenderung.ziel;
    const int rollen = LZutaten->verticalScrollBar()->value();
    LZutaten->Clear();
    vorratNummern_.clear();
    db::Recordset vorrat = Datenbank().OpenRecordset(
        QStringLiteral("SELECT b.name, b.nr FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                       "WHERE a.setup = ") +
        QString::number(SetupNr()) + QStringLiteral(" ORDER BY b.name "));
    for (; !vorrat.Eof(); vorrat.MoveNext()) {
        LZutaten->AddItem(Text(vorrat, 0));
        vorratNummern_.append(vorrat.Fields(1).Value().toInt());
    }
    vorrat.Close();
    const qsizetype stelle = gewaehlt == 0 ? -1 : vorratNummern_.indexOf(gewaehlt);
    if (stelle >= 0) LZutaten->SetListIndex(static_cast<int>(stelle));
    LZutaten->verticalScrollBar()->setValue(rollen);
}

void MxZutaten::CocktailsAuffrischen(const sammlung::Aenderung& aenderung) {
    if (CSetup->ListIndex() < 0) return;
    QString gewaehlt = LCocktails->Text();
    const int rollen = LCocktails->verticalScrollBar()->value();
    InitCocktails();
    const auto waehlen = [this](const QString& name) {
        for (int i = 0; i < LCocktails->ListCount(); ++i)
            if (LCocktails->List(i) == name) {
                LCocktails->SetListIndex(i);
                return true;
            }
        return false;
    };
    // Names are unique in any letter case: a chosen name gone after a change of one cocktail was
    // that cocktail's.
    if (!gewaehlt.isEmpty() && !waehlen(gewaehlt) &&
        aenderung.art == sammlung::Aenderung::Art::CocktailGeaendert) {
        db::Recordset satz = Datenbank().OpenRecordset(
            QStringLiteral("SELECT name FROM cocktails WHERE nr = ") + QString::number(aenderung.nr));
        if (!satz.Eof()) waehlen(Text(satz, 0));
    }
    LCocktails->verticalScrollBar()->setValue(rollen);
}

void MxZutaten::BAbbruch_Click() { Unload(); }
