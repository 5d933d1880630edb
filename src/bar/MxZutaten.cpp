#include "bar/MxZutaten.h"

#include <QScopeGuard>
#include <functional>
#include <optional>

#include "bar/MxZutatenAuswahl.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "entry/MxNeu.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Mixbarkeit.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

using Regel = ui::Fehlerfalle::Regel;

// The new-name dialog's kind for a bar setup.
constexpr qint32 SetupName = 4;

QString Text(db::Recordset& satz, int spalte) { return satz.Fields(spalte).Value().toString(); }

struct Vorschlag {
    QString zutat;
    qint64 anzahl = 0;
};

// From rows of an ingredient's name and its count: the highest count above 0, on a tie the name
// that comes first in the program's order. Closes the record set.
std::optional<Vorschlag> besterVorschlag(db::Recordset satz) {
    std::optional<Vorschlag> bester;
    for (; !satz.Eof(); satz.MoveNext()) {
        Vorschlag kandidat{Text(satz, 0), satz.Fields(1).Value().toLongLong()};
        if (kandidat.anzahl <= 0) continue;
        if (!bester || kandidat.anzahl > bester->anzahl ||
            (kandidat.anzahl == bester->anzahl && db::Textvergleich(kandidat.zutat, bester->zutat) < 0))
            bester = std::move(kandidat);
    }
    satz.Close();
    return bester;
}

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
}

void MxZutaten::Form_Load() { InitSetup(); }

void MxZutaten::InitSetup() {
    CSetup->Clear();
    db::Recordset setups =
        Datenbank().OpenRecordset(QStringLiteral("SELECT name FROM zutatensetup ORDER BY name"));
    if (!setups.Eof()) {
        setups.MoveFirst();
        for (; !setups.Eof(); setups.MoveNext()) CSetup->AddItem(Text(setups, 0));
        // Raises the list's Click, which reads the stock and runs the search.
        if (CSetup->ListCount() > 0) CSetup->SetListIndex(0);
    }
    setups.Close();
}

void MxZutaten::InitZutaten() {
    LZutaten->Clear();
    db::Recordset setup = Datenbank().OpenRecordset(
        QStringLiteral("SELECT nr, name FROM zutatensetup WHERE name = ?"), {CSetup->Text()});
    setup.MoveFirst();
    const qint32 setupNr = setup.Fields(0).Value().toInt();
    setup.Close();

    db::Recordset vorrat = Datenbank().OpenRecordset(
        QStringLiteral("SELECT b.name FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                       "WHERE a.setup = ") +
        QString::number(setupNr) + QStringLiteral(" ORDER BY b.name "));
    if (!vorrat.Eof()) {
        vorrat.MoveFirst();
        for (; !vorrat.Eof(); vorrat.MoveNext()) LZutaten->AddItem(Text(vorrat, 0));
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
    LCocktails->Clear();
    // A file that may not be written keeps its scratch tables; the list comes from reading alone.
    if (!Datenbank().Beschreibbar()) {
        for (const QString& name : mixbarkeit::MixbareCocktails(Datenbank(), CSetup->Text()))
            LCocktails->AddItem(name);
        return;
    }
    if (sucheInEinemZug()) return;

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
}

void MxZutaten::Add(QString name) {
    // The stock's unique key refuses an ingredient it holds already: nothing to add, nothing to show.
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler während des Abspeicherns des Cocktails auf! "),
                          [](const Fehler& fehler) {
                              return fehler.Nummer() == fehlernummer::DoppelterSchluessel ? Regel::Beenden
                                                                                          : Regel::Melden;
                          });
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
        qint32 zutatNr = 0;
        const bool zutatGelesen = nachschlagen(
            [&] {
                return Datenbank().OpenRecordset(
                    QStringLiteral("SELECT nr FROM zutaten WHERE ucase(name) = ucase(?)"), {name});
            },
            zutatNr);

        // A number the user skipped past is not known: no stock row for setup or ingredient 0.
        if (setupGelesen && zutatGelesen) {
            db::Recordset vorrat;
            falle.Schritt([&] {
                vorrat = Datenbank().OpenRecordset(
                    QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = ") +
                    QString::number(setupNr) + u' ');
            });
            falle.Schritt([&] { vorrat.AddNew(); });
            falle.Schritt([&] { vorrat.Fields(0) = db::Variant(setupNr); });
            falle.Schritt([&] { vorrat.Fields(1) = db::Variant(zutatNr); });
            falle.Schritt([&] { vorrat.Update(); });
            falle.Schritt([&] { vorrat.Close(); });
        }

        falle.Schritt([&] { InitZutaten(); });
    });
}

void MxZutaten::CSetup_Click() { InitZutaten(); }

void MxZutaten::BNeu_Click() { MxNeu::Instanz().Start(SetupName); }

void MxZutaten::BHinzufuegen_Click() { MxZutatenAuswahl::Instanz().Show(); }

void MxZutaten::BEntfernen_Click() {
    const int anzahl = LZutaten->ListCount();
    if (LZutaten->ListIndex() >= 0 && anzahl > 0) {
        db::Recordset satz =
            Datenbank().OpenRecordset(QStringLiteral("SELECT nr FROM zutaten WHERE ucase(name) = ucase(?)"),
                                      {LZutaten->List(LZutaten->ListIndex())});
        if (!satz.Eof()) {
            satz.MoveFirst();
            const qint32 zutatNr = satz.Fields(0).Value().toInt();
            satz.Close();
            satz = Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM zutatensetup WHERE name = ?"),
                                             {CSetup->Text()});
            if (satz.Eof()) {
                ui::MsgBox(QStringLiteral("Zutatensetup nocht verfügbar!"), ui::vbOKOnly);
                satz.Close();
                return;
            }
            satz.MoveFirst();
            const qint32 setupNr = satz.Fields(QStringLiteral("Nr")).Value().toInt();
            satz.Close();
            satz = Datenbank().OpenRecordset(
                QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = ") + QString::number(setupNr) +
                QStringLiteral(" AND zutat = ") + QString::number(zutatNr));
            if (!satz.Eof()) {
                satz.MoveFirst();
                satz.Delete();
            }
        }
        satz.Close();
        // The line goes also when no row was found for it; the list is not read again.
        LZutaten->RemoveItem(LZutaten->ListIndex());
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
    // The mandatory lines whose ingredient is not in the chosen setup's stock: what keeps a cocktail
    // from being mixable, as the search counts it.
    const QString fehlend = QStringLiteral(
        "FROM cocktails a INNER JOIN zutatenliste b ON a.nr = b.cocktail WHERE b.pflicht = TRUE AND b.zutat "
        "NOT IN (SELECT d.zutat FROM zutatensetup c INNER JOIN zutatensetupvorrat d ON c.nr = d.setup WHERE "
        "c.name = ? AND d.zutat IS NOT NULL) ");
    // A cocktail that misses one ingredient alone becomes mixable when that one is bought. Each
    // statement counts per ingredient number first and reads the names of those counted only.
    std::optional<Vorschlag> vorschlag = besterVorschlag(Datenbank().OpenRecordset(
        QStringLiteral("SELECT z.name, g.anzahl FROM (SELECT m.zutat, count(*) AS anzahl FROM (SELECT "
                       "min(b.zutat) AS zutat ") +
            fehlend +
            QStringLiteral("GROUP BY b.cocktail HAVING min(b.zutat) = max(b.zutat)) m GROUP BY m.zutat) g "
                           "INNER JOIN zutaten z ON g.zutat = z.nr"),
        {CSetup->Text()}));
    // No single purchase makes any cocktail mixable: the one that most of them need, which may
    // bring that many together with further purchases.
    if (!vorschlag)
        vorschlag = besterVorschlag(Datenbank().OpenRecordset(
            QStringLiteral(
                "SELECT z.name, g.anzahl FROM (SELECT b.zutat, count(DISTINCT b.cocktail) AS anzahl ") +
                fehlend + QStringLiteral("GROUP BY b.zutat) g INNER JOIN zutaten z ON g.zutat = z.nr"),
            {CSetup->Text()}));
    if (vorschlag)
        ui::MsgBox(QStringLiteral("Sie können bis zu ") + QString::number(vorschlag->anzahl) +
                       QStringLiteral(" weitere Cocktails mixen, wenn Sie ") + vorschlag->zutat +
                       QStringLiteral(" einkaufen!"),
                   ui::vbOKOnly);
}

// The chosen setup in three lines: its description, its stock as the list shows it, and what the
// search's rule finds mixable in it.
void MxZutaten::BInfo_Click() {
    if (CSetup->ListIndex() < 0) return;
    const QString name = CSetup->Text();
    db::Recordset setup = Datenbank().OpenRecordset(
        QStringLiteral("SELECT nr, beschreibung FROM zutatensetup WHERE name = ?"), {name});
    if (setup.Eof()) return;
    setup.MoveFirst();
    const qint32 setupNr = setup.Fields(0).Value().toInt();
    const QString beschreibung = Text(setup, 1).trimmed();
    setup.Close();
    db::Recordset vorrat = Datenbank().OpenRecordset(
        QStringLiteral("SELECT count(*) FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                       "WHERE a.setup = ") +
        QString::number(setupNr));
    const qint64 zutaten = vorrat.Fields(0).Value().toLongLong();
    vorrat.Close();
    const qsizetype cocktails = mixbarkeit::MixbareCocktails(Datenbank(), name).size();
    const auto anzahl = [](qint64 n, const char* eins, const char* mehrere) {
        return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? eins : mehrere);
    };
    ui::MsgBox(QStringLiteral("Bar-Setup „") + name + QStringLiteral("“") + QChar(13) +
                   (beschreibung.isEmpty() ? QStringLiteral("Ohne Beschreibung.") : beschreibung) +
                   QChar(13) + QStringLiteral("Im Vorrat: ") + anzahl(zutaten, "Zutat", "Zutaten") +
                   QChar(13) + QStringLiteral("Damit mixbar: ") + anzahl(cocktails, "Cocktail", "Cocktails"),
               ui::vbOKOnly);
}

void MxZutaten::AGetraenke_Click() { InitCocktails(); }

void MxZutaten::BAbbruch_Click() { Unload(); }
