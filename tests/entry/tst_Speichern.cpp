// Saving a new cocktail from the entry window: what is stored, the refused name, the unknown
// names, the error reports with their positions, Retry, Ignore and Abort, and that a save is
// stored whole or not at all (Abort, a save that cannot begin, a crash).
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "data/Fehler.h"
#include "entry/MxCocktailEingabe.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Austausch.h"
#include "start/HauptModul.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

using Zeilen = QList<QStringList>;  // grid lines, cells from column 1 on

namespace {

const QString Eroeffnung = QStringLiteral("Es trat ein Fehler während des Abspeicherns des Cocktails auf! ");
const QString Doppelt = QStringLiteral("Ein Cocktail mit diesem Namen existiert bereits!");

// A trigger's RAISE(ABORT) reaches the program as the engine's constraint failure (code 19).
const QString Abgelehnt = QString::number(fehlernummer::EngineBasis + 19);

QString Sperre(const QString& tabelle, const QString& bedingung) {
    return QStringLiteral(
               "CREATE TRIGGER nein BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'nein'); END")
        .arg(tabelle, bedingung);
}

// The child process that crashes in the middle of a save (see absturz()).
constexpr const char* AbsturzDatei = "MIXOTHEK_TEST_ABSTURZ_DATEI";
constexpr int AbsturzStatus = 86;

// Lines into a grid as the line dialogs leave them: numbered in column 0, one empty last row.
void Fuellen(ui::FlexGrid* raster, const Zeilen& zeilen) {
    raster->SetRows(static_cast<int>(zeilen.size()) + 2);
    for (int i = 0; i < zeilen.size(); ++i) {
        raster->SetTextMatrix(i + 1, 0, QString::number(i + 1));
        for (int j = 0; j < zeilen[i].size(); ++j) raster->SetTextMatrix(i + 1, j + 1, zeilen[i][j]);
    }
}

// The window as the user leaves it before "Hinzufügen".
void Eingeben(const QString& name, const QString& gruppe, const Zeilen& zutaten, const Zeilen& deko) {
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    fenster.Show();
    fenster.ECocktail->SetText(name);
    fenster.CGruppe->SetText(gruppe);
    Fuellen(fenster.TZutaten, zutaten);
    Fuellen(fenster.TDekoration, deko);
}

using pruefung::Bestand;
using pruefung::Inhalt;

// The file as another program sees it.
std::shared_ptr<db::Database> ZweiteVerbindung(const QString& pfad) {
    return db::CreateWorkspace(QStringLiteral("Prüfung"), QStringLiteral("Admin"), QString())
        ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd="));
}

// Another program could write now: nobody holds the file's write lock.
bool SchreibbarFuerAndere(const QString& pfad) {
    const int vorher = db::Workspace::Wartezeit();
    db::Workspace::SetzeWartezeit(200);
    const std::shared_ptr<db::Database> andere = ZweiteVerbindung(pfad);
    const bool frei = Fehlernummer([&] { db::Transaktion schreiben(*andere); }) == 0;
    db::Workspace::SetzeWartezeit(vorher);
    return frei;
}

// The error reports shown, as "Pos Nummer"; each one checked for its frame.
QStringList Berichte(const MsgBoxRecorder& meldungen) {
    static const QRegularExpression muster(QStringLiteral("^\\rPos: (-?\\d+) Nummer: (\\d+)\\r"));
    QStringList berichte;
    for (const MsgBoxRecorder::Aufruf& aufruf : meldungen.Aufrufe()) {
        if (aufruf.title != QStringLiteral("Fehler!")) continue;
        const QRegularExpressionMatch treffer = aufruf.prompt.startsWith(Eroeffnung)
                                                    ? muster.match(aufruf.prompt.mid(Eroeffnung.size()))
                                                    : QRegularExpressionMatch();
        berichte << (treffer.hasMatch() && aufruf.buttons == ui::vbAbortRetryIgnore
                         ? treffer.captured(1) + u' ' + treffer.captured(2)
                         : QStringLiteral("unerwartet: ") + aufruf.prompt);
    }
    return berichte;
}

int sammlungAnzahl(db::Database& datenbank) {
    return datenbank.OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails"))
        .Fields(0)
        .Value()
        .toInt();
}

QList<int> MitIgnorieren(QList<int> antworten) {
    // Enough to get through: a used-up script answers OK, which the trap takes for Retry.
    return antworten << QList<int>(40, ui::vbIgnore);
}

}  // namespace

class TestSpeichern : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // What the save wrote: the new cocktails (the fixture's own is number 1), links and lines.
    QStringList gespeichert() {
        db::Database& d = datenbank_->Db();
        return Inhalt(d, QStringLiteral("SELECT nr, name FROM cocktails WHERE nr > 1 ORDER BY nr"),
                      QStringLiteral("C ")) +
               Inhalt(d, QStringLiteral("SELECT * FROM gruppenzugehörigkeit ORDER BY rowid"),
                      QStringLiteral("G ")) +
               Inhalt(d, QStringLiteral("SELECT * FROM zutatenliste ORDER BY rowid"), QStringLiteral("Z ")) +
               Inhalt(d, QStringLiteral("SELECT * FROM dekoliste ORDER BY rowid"), QStringLiteral("D "));
    }

    static void hinzufuegen() { MxCocktailEingabe::Instanz().BHinzufuegen->click(); }

private slots:
    void init() {
        Aufbauen();
        TestDatenbank& d = *datenbank_;
        d.Cocktail(QStringLiteral("Daiquiri"));     // 1
        d.Gruppe(QStringLiteral("Klassiker"));      // 1
        d.Gruppe(QStringLiteral("Tiki"));           // 2
        d.Zutat(QStringLiteral("Rum"));             // 1
        d.Zutat(QStringLiteral("Limettensaft"));    // 2
        d.Zutat(QStringLiteral("Cachaça"));         // 3
        d.Zutat(QStringLiteral("Äpfelsaft"));       // 4
        d.Deko(QStringLiteral("Minzzweig"));        // 1
        d.Deko(QStringLiteral("Limettenscheibe"));  // 2
    }
    void cleanup() {
        db::Workspace::SetzeWartezeit(5000);
        Abbauen(false);
    }

    // Every field from its control, the chosen group, the number the store gave the cocktail.
    void alleFelder() {
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"),
                 {{"Rum", "4 cl", "Cachaça", "5 cl", "Pflicht", "weiß"}}, {{"Minzzweig", "oben"}});
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.EBeschreibung->SetText(QStringLiteral("erfrischend"));
        fenster.EZubereitung->SetText(QStringLiteral("Minze zerdrücken\r\nmit Soda auffüllen"));
        fenster.EBewertung->SetText(QStringLiteral("sehr gut"));
        fenster.EErfunden->SetText(QStringLiteral("Havanna, 16. Jh."));
        fenster.EAdresse->SetText(QStringLiteral("http://example.org/mojito"));

        hinzufuegen();

        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(
            Inhalt(datenbank_->Db(), QStringLiteral("SELECT * FROM cocktails WHERE nr > 1")),
            QStringList{"2|Mojito|erfrischend|Minze zerdrücken\nmit Soda auffüllen|sehr gut|Havanna, 16. "
                        "Jh.|http://example.org/mojito"});
        QCOMPARE(gespeichert(),
                 (QStringList{"C 2|Mojito", "G 2|2", "Z 2|1|4 cl|3|5 cl|Wahr|weiß", "D 2|1|oben"}));
    }

    // The import writes a cocktail's rows as the save does: the saved cocktail, exported and
    // imported into an empty file, has the same rows there, each field of the same value and kind.
    void wieDerImport() {
        Eingeben(
            QStringLiteral("Mojito"), QStringLiteral("Tiki"),
            {{"Rum", "4 cl", "Cachaça", "5 cl", "Pflicht", "weiß"}, {"Limettensaft", "", "", "2 cl", "", ""}},
            {{"Minzzweig", "oben"}, {"Limettenscheibe", ""}});
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.EBeschreibung->SetText(QStringLiteral("erfrischend"));
        fenster.EBewertung->SetText(QStringLiteral("5"));
        fenster.EAdresse->SetText(QStringLiteral("http://example.org/mojito"));
        hinzufuegen();
        QVERIFY(meldungen_->Aufrufe().isEmpty());

        QTemporaryDir ordner;
        const std::shared_ptr<db::Database> eingelesen =
            db::DatenbankErstellen(ordner.filePath(QStringLiteral("Import.mdb")), QString());
        austausch::Einfuegen(*eingelesen, austausch::Lesen(austausch::Exportieren(datenbank_->Db()).json));

        const auto zeilen = [](db::Database& d) {
            const auto felder = [](const QString& tabelle, const QStringList& spalten, const QString& wo) {
                QStringList liste;
                for (const QString& spalte : spalten)
                    liste << QStringLiteral("typeof(%1) || ' ' || quote(%1)").arg(spalte);
                return QStringLiteral("SELECT ") + liste.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM ") + tabelle + wo + QStringLiteral(" = 2 ORDER BY rowid");
            };
            return Inhalt(
                       d,
                       felder(QStringLiteral("cocktails"),
                              {"nr", "name", "beschreibung", "zubereitung", "bewertung", "erfinder", "url"},
                              QStringLiteral(" WHERE nr")),
                       QStringLiteral("C ")) +
                   Inhalt(d,
                          felder(QStringLiteral("gruppenzugehörigkeit"), {"gruppe", "cocktail"},
                                 QStringLiteral(" WHERE cocktail")),
                          QStringLiteral("G ")) +
                   Inhalt(d,
                          felder(QStringLiteral("zutatenliste"),
                                 {"cocktail", "zutat", "menge", "variation", "variationsmenge", "pflicht",
                                  "beschreibung"},
                                 QStringLiteral(" WHERE cocktail")),
                          QStringLiteral("Z ")) +
                   Inhalt(d,
                          felder(QStringLiteral("dekoliste"), {"cocktail", "deko", "beschreibung"},
                                 QStringLiteral(" WHERE cocktail")),
                          QStringLiteral("D "));
        };
        const QStringList gespeichert = zeilen(datenbank_->Db());
        QCOMPARE(gespeichert.size(), 6);
        QCOMPARE(zeilen(*eingelesen), gespeichert);
    }

    // The lines as the grids hold them, in grid order; names found in any letter case.
    void zeilen_data() {
        QTest::addColumn<Zeilen>("zutaten");
        QTest::addColumn<Zeilen>("deko");
        QTest::addColumn<QStringList>("zeilen");
        QTest::newRow("keine Zeilen") << Zeilen{} << Zeilen{} << QStringList{};
        QTest::newRow("ohne Variation: 0, ihre Menge bleibt")
            << Zeilen{{"Rum", "4 cl", "", "2 cl", "Pflicht", ""}} << Zeilen{}
            << QStringList{"Z 2|1|4 cl|0|2 cl|Wahr|"};
        QTest::newRow("mit und ohne Variation")
            << Zeilen{{"Rum", "4 cl", "", "", "Pflicht", ""},
                      {"Limettensaft", "2 cl", "Äpfelsaft", "3 cl", "", "frisch"}}
            << Zeilen{} << QStringList{"Z 2|1|4 cl|0||Wahr|", "Z 2|2|2 cl|4|3 cl|Falsch|frisch"};
        QTest::newRow("Namen in anderer Schreibung")
            << Zeilen{{"rUM", "", "äPFELSAFT", "", "", ""}} << Zeilen{{"MINZZWEIG", ""}}
            << QStringList{"Z 2|1||4||Falsch|", "D 2|1|"};
        QTest::newRow("Pflicht nur genau so")
            << Zeilen{{"Rum", "", "", "", "Pflicht", ""},
                      {"Rum", "", "", "", "pflicht", ""},
                      {"Rum", "", "", "", "PFLICHT", ""},
                      {"Rum", "", "", "", "Pflicht ", ""}}
            << Zeilen{}
            << QStringList{"Z 2|1||0||Wahr|", "Z 2|1||0||Falsch|", "Z 2|1||0||Falsch|", "Z 2|1||0||Falsch|"};
        QTest::newRow("dieselbe Zutat zweimal, Folge des Rasters")
            << Zeilen{{"Limettensaft", "1 cl", "", "", "", ""},
                      {"Rum", "4 cl", "", "", "", ""},
                      {"Limettensaft", "2 cl", "", "", "", ""}}
            << Zeilen{{"Limettenscheibe", "am Rand"}, {"Minzzweig", ""}, {"Limettenscheibe", "im Glas"}}
            << QStringList{"Z 2|2|1 cl|0||Falsch|",
                           "Z 2|1|4 cl|0||Falsch|",
                           "Z 2|2|2 cl|0||Falsch|",
                           "D 2|2|am Rand",
                           "D 2|1|",
                           "D 2|2|im Glas"};
    }
    void zeilen() {
        QFETCH(Zeilen, zutaten);
        QFETCH(Zeilen, deko);
        QFETCH(QStringList, zeilen);
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Klassiker"), zutaten, deko);
        hinzufuegen();
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(gespeichert(), QStringList({"C 2|Mojito", "G 1|2"}) + zeilen);
    }

    // Compared as the program upper-cases: letter case ignored, umlauts too, but "ß" is no "SS"
    // and blanks count.
    void name_data() {
        QTest::addColumn<QString>("vorhanden");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<bool>("abgelehnt");
        QTest::newRow("gleich") << "Daiquiri"
                                << "Daiquiri" << true;
        QTest::newRow("andere Schreibung") << "Daiquiri"
                                           << "dAIQUIRI" << true;
        QTest::newRow("Umlaut in anderer Schreibung") << "Ährenfeld"
                                                      << "äHRENFELD" << true;
        QTest::newRow("ß ist nicht SS") << "Straßenfeger"
                                        << "STRASSENFEGER" << false;
        QTest::newRow("Leerzeichen davor") << "Daiquiri"
                                           << " Daiquiri" << false;
        QTest::newRow("Leerzeichen danach") << "Daiquiri"
                                            << "Daiquiri " << false;
        QTest::newRow("leerer Name") << "Daiquiri"
                                     << "" << false;
    }
    void name() {
        QFETCH(QString, vorhanden);
        QFETCH(QString, eingabe);
        QFETCH(bool, abgelehnt);
        if (vorhanden != QStringLiteral("Daiquiri")) datenbank_->Cocktail(vorhanden);
        const QStringList vorher = Bestand(datenbank_->Db());
        Eingeben(eingabe, QStringLiteral("Tiki"), {{"Rum", "4 cl", "", "", "Pflicht", ""}},
                 {{"Minzzweig", ""}});
        MxCocktailEingabe::Instanz().EBeschreibung->SetText(QStringLiteral("süß"));

        hinzufuegen();

        if (abgelehnt) {
            QCOMPARE(meldungen_->Prompts(), QStringList{Doppelt});
            QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbOKOnly);
            QVERIFY(meldungen_->Aufrufe().first().title.isEmpty());
            QCOMPARE(Bestand(datenbank_->Db()), vorher);
            // The window stays with everything typed, for the user to change the name.
            QVERIFY(MxCocktailEingabe::IstGeladen());
            MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
            QCOMPARE(fenster.ECocktail->Text(), eingabe);
            QCOMPARE(fenster.EBeschreibung->Text(), QStringLiteral("süß"));
            QCOMPARE(fenster.CGruppe->Text(), QStringLiteral("Tiki"));
            QCOMPARE(fenster.TZutaten->Rows(), 3);
            QCOMPARE(fenster.TZutaten->TextMatrix(1, 1), QStringLiteral("Rum"));
            QCOMPARE(fenster.TDekoration->TextMatrix(1, 1), QStringLiteral("Minzzweig"));
        } else {
            QVERIFY(meldungen_->Aufrufe().isEmpty());
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            QCOMPARE(Inhalt(datenbank_->Db(),
                            QStringLiteral("SELECT name, beschreibung FROM cocktails ORDER BY nr"))
                         .last(),
                     eingabe + QStringLiteral("|süß"));
            QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutatenliste")), 1);
        }
    }

    // The refused name keeps the window; a second try with another name stores the cocktail.
    void nachAbgelehntemNamenNeuerVersuch() {
        Eingeben(QStringLiteral("DAIQUIRI"), QStringLiteral("Tiki"), {{"Rum", "4 cl", "", "", "Pflicht", ""}},
                 {});
        hinzufuegen();
        QVERIFY(MxCocktailEingabe::IstGeladen());
        MxCocktailEingabe::Instanz().ECocktail->SetText(QStringLiteral("Daiquiri No. 2"));
        hinzufuegen();
        QCOMPARE(meldungen_->Prompts(), QStringList{Doppelt});
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(gespeichert(), (QStringList{"C 2|Daiquiri No. 2", "G 2|2", "Z 2|1|4 cl|0||Wahr|"}));
    }

    void berichtText() {
        datenbank_->Db().SqlAusfuehren(Sperre("cocktails", "1"));
        meldungen_->Antworten({ui::vbIgnore});
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"), {}, {});
        hinzufuegen();
        QCOMPARE(meldungen_->Aufrufe().size(), 1);
        QCOMPARE(meldungen_->Aufrufe().first().prompt, Eroeffnung + QStringLiteral("\rPos: 2 Nummer: ") +
                                                           Abgelehnt +
                                                           QStringLiteral("\rDatenbankfehler: nein"));
        QCOMPARE(meldungen_->Aufrufe().first().title, QStringLiteral("Fehler!"));
        QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbAbortRetryIgnore);
    }

    // A name that the save would not find (compared as its lookups compare: letter case ignored,
    // blanks counted, in the table of its kind) is named with its line before anything is
    // written: nothing is stored, no error report, the window keeps all its input, and the file
    // is free for other programs while the message is open. The first unknown name in the order
    // of the save is the one named.
    void unbekannterName_data() {
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<Zeilen>("zutaten");
        QTest::addColumn<Zeilen>("deko");
        QTest::addColumn<QString>("meldung");
        const QStringList rum = {"Rum", "4 cl", "", "", "Pflicht", ""};
        const QString neu = QStringLiteral(" Legen Sie sie mit „Neu“ an.");
        QTest::newRow("Zutat in Zeile 1")
            << "Tiki" << Zeilen{{"Ginn", "4 cl", "", "", "Pflicht", ""}} << Zeilen{}
            << QStringLiteral("Die Zutat „Ginn“ in Zeile 1 gibt es nicht.") + neu;
        QTest::newRow("Zutat in Zeile 2")
            << "Tiki" << Zeilen{rum, {"Gin", "2 cl", "", "", "Pflicht", ""}} << Zeilen{{"Minzzweig", ""}}
            << QStringLiteral("Die Zutat „Gin“ in Zeile 2 gibt es nicht.") + neu;
        QTest::newRow("Zutat mit Leerzeichen danach")
            << "Tiki" << Zeilen{{"Rum ", "4 cl", "", "", "Pflicht", ""}} << Zeilen{}
            << QStringLiteral("Die Zutat „Rum “ in Zeile 1 gibt es nicht.") + neu;
        QTest::newRow("Zutat leer") << "Tiki" << Zeilen{rum, {"", "", "", "", "", ""}} << Zeilen{}
                                    << QStringLiteral("Es ist keine Zutat in Zeile 2 angegeben.");
        QTest::newRow("Variation nach bekannter")
            << "Tiki"
            << Zeilen{{"Rum", "4 cl", "Cachaça", "4 cl", "Pflicht", ""},
                      {"Limettensaft", "2 cl", "Gin", "2 cl", "", ""}}
            << Zeilen{} << QStringLiteral("Die Variation „Gin“ in Zeile 2 gibt es nicht als Zutat.") + neu;
        QTest::newRow("Deko nach Zutaten")
            << "Tiki" << Zeilen{rum} << Zeilen{{"Minzzweig", ""}, {"Schirmchen", "bunt"}}
            << QStringLiteral("Die Dekoration „Schirmchen“ in Zeile 2 gibt es nicht.") + neu;
        QTest::newRow("Zutat ist keine Deko")
            << "Tiki" << Zeilen{rum} << Zeilen{{"Rum", ""}}
            << QStringLiteral("Die Dekoration „Rum“ in Zeile 1 gibt es nicht.") + neu;
        QTest::newRow("Gruppe") << "Unbekannt" << Zeilen{rum} << Zeilen{{"Minzzweig", ""}}
                                << QStringLiteral("Die Gruppe „Unbekannt“ gibt es nicht.") + neu;
        QTest::newRow("Gruppe mit Leerzeichen danach")
            << "Tiki " << Zeilen{rum} << Zeilen{}
            << QStringLiteral("Die Gruppe „Tiki “ gibt es nicht.") + neu;
        QTest::newRow("Gruppe leer") << "" << Zeilen{rum} << Zeilen{}
                                     << QStringLiteral("Es ist keine Gruppe angegeben.");
        QTest::newRow("andere Schreibung ist bekannt")
            << "TIKI"
            << Zeilen{{"rum", "4 cl", "CACHAÇA", "4 cl", "Pflicht", ""},
                      {"äPFELSAFT", "2 cl", "", "", "", ""},
                      {"Ginn", "2 cl", "", "", "", ""}}
            << Zeilen{} << QStringLiteral("Die Zutat „Ginn“ in Zeile 3 gibt es nicht.") + neu;
        QTest::newRow("Deko in anderer Schreibung ist bekannt")
            << "tiki" << Zeilen{rum} << Zeilen{{"MINZZWEIG", ""}, {"Schirmchen", ""}}
            << QStringLiteral("Die Dekoration „Schirmchen“ in Zeile 2 gibt es nicht.") + neu;
        QTest::newRow("die erste zählt")
            << "Tiki" << Zeilen{rum, {"Wodka", "", "Gin", "", "", ""}} << Zeilen{{"Schirmchen", ""}}
            << QStringLiteral("Die Zutat „Wodka“ in Zeile 2 gibt es nicht.") + neu;
    }
    void unbekannterName() {
        QFETCH(QString, gruppe);
        QFETCH(Zeilen, zutaten);
        QFETCH(Zeilen, deko);
        QFETCH(QString, meldung);
        const QString pfad = datenbank_->Pfad();
        const QStringList vorher = Bestand(datenbank_->Db());
        QStringList meldungen;
        bool frei = false;
        ui::SetzeMsgBox([&](const QString& prompt, int buttons, const QString& titel) {
            meldungen << prompt + QStringLiteral(" / ") + QString::number(buttons) + u'/' + titel;
            frei = SchreibbarFuerAndere(pfad);
            return meldungen.size() < 40 ? ui::vbIgnore : ui::vbAbort;
        });
        Eingeben(QStringLiteral("Mojito"), gruppe, zutaten, deko);

        hinzufuegen();

        QCOMPARE(meldungen, QStringList{meldung + QStringLiteral(" / 0/")});
        QVERIFY(frei);
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
        QVERIFY(MxCocktailEingabe::IstGeladen());
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        QCOMPARE(fenster.ECocktail->Text(), QStringLiteral("Mojito"));
        QCOMPARE(fenster.CGruppe->Text(), gruppe);
        QCOMPARE(fenster.TZutaten->Rows(), zutaten.size() + 2);
        QCOMPARE(fenster.TZutaten->TextMatrix(1, 1), zutaten.first().first());
        QCOMPARE(fenster.TDekoration->Rows(), deko.size() + 2);
    }

    // Once the name is put right, the same window stores the cocktail whole.
    void nachUnbekanntemNamenNeuerVersuch() {
        meldungen_->Antworten(MitIgnorieren({}));
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"), {{"Ginn", "4 cl", "", "", "Pflicht", ""}},
                 {});
        hinzufuegen();
        QVERIFY(MxCocktailEingabe::IstGeladen());
        datenbank_->Zutat(QStringLiteral("Gin"));  // 5
        MxCocktailEingabe::Instanz().TZutaten->SetTextMatrix(1, 1, QStringLiteral("gin"));
        hinzufuegen();
        QCOMPARE(meldungen_->Prompts(),
                 QStringList{QStringLiteral(
                     "Die Zutat „Ginn“ in Zeile 1 gibt es nicht. Legen Sie sie mit „Neu“ an.")});
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(gespeichert(), (QStringList{"C 2|Mojito", "G 2|2", "Z 2|5|4 cl|0||Wahr|"}));
    }

    // A check of the names that cannot run (here the decorations' table is away) cannot be
    // skipped: Ignore ends the save with nothing stored and the window open, Retry begins it again.
    void pruefungScheitert_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ignorieren") << int(ui::vbIgnore);
        QTest::newRow("Wiederholen nach Behebung") << int(ui::vbRetry);
    }
    void pruefungScheitert() {
        QFETCH(int, antwort);
        datenbank_->Db().SqlAusfuehren(QStringLiteral("ALTER TABLE deko RENAME TO weg"));
        const QStringList vorher = Bestand(datenbank_->Db());
        const QString pfad = datenbank_->Pfad();
        QStringList berichte;
        bool frei = false;
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
            berichte << prompt.section(QChar(13), 1, 1);
            frei = SchreibbarFuerAndere(pfad);
            if (antwort == ui::vbRetry)
                datenbank_->Db().SqlAusfuehren(QStringLiteral("ALTER TABLE weg RENAME TO deko"));
            return berichte.size() < 10 ? antwort : ui::vbIgnore;
        });
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"), {{"Rum", "4 cl", "", "", "Pflicht", ""}},
                 {{"Minzzweig", ""}});

        hinzufuegen();

        QCOMPARE(berichte, QStringList{QStringLiteral("Pos: 1 Nummer: ") +
                                       QString::number(fehlernummer::TabelleFehlt)});
        QVERIFY(frei);
        if (antwort == ui::vbRetry) {
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            QCOMPARE(gespeichert(), (QStringList{"C 2|Mojito", "G 2|2", "Z 2|1|4 cl|0||Wahr|", "D 2|1|"}));
        } else {
            QVERIFY(MxCocktailEingabe::IstGeladen());
            QCOMPARE(MxCocktailEingabe::Instanz().TDekoration->TextMatrix(1, 1), QStringLiteral("Minzzweig"));
            QCOMPARE(Bestand(datenbank_->Db()), vorher);
        }
    }

    // A group written in another letter case is the stored group.
    void gruppeInAndererSchreibung() {
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("tIKI"), {{"Rum", "4 cl", "", "", "Pflicht", ""}},
                 {{"Minzzweig", ""}});
        hinzufuegen();
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QCOMPARE(gespeichert(), (QStringList{"C 2|Mojito", "G 2|2", "Z 2|1|4 cl|0||Wahr|", "D 2|1|"}));
        QVERIFY(!MxCocktailEingabe::IstGeladen());
    }

    // Failures on the way, each answered with Ignore: where they are reported, and what is
    // stored. A refused record is not written, the rest is.
    void fehler_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorbereitung");
        QTest::addColumn<Zeilen>("zutaten");
        QTest::addColumn<Zeilen>("deko");
        QTest::addColumn<QStringList>("berichte");
        QTest::addColumn<QStringList>("zeilen");
        const QStringList rum = {"Rum", "4 cl", "", "", "Pflicht", ""};
        QTest::newRow("abgelehnte Zutatenzeile")
            << "Mojito" << Sperre("zutatenliste", "NEW.menge = 'nein'")
            << Zeilen{rum, {"Limettensaft", "nein", "", "", "", ""}, {"Cachaça", "1 cl", "", "", "", ""}}
            << Zeilen{} << QStringList{"122 " + Abgelehnt}
            << QStringList{"C 2|Mojito", "G 1|2", "Z 2|1|4 cl|0||Wahr|", "Z 2|3|1 cl|0||Falsch|"};
        QTest::newRow("abgelehnte Dekozeile")
            << "Mojito" << Sperre("dekoliste", "NEW.beschreibung = 'nein'") << Zeilen{rum}
            << Zeilen{{"Minzzweig", "nein"}, {"Limettenscheibe", "ja"}} << QStringList{"611 " + Abgelehnt}
            << QStringList{"C 2|Mojito", "G 1|2", "Z 2|1|4 cl|0||Wahr|", "D 2|2|ja"};
        QTest::newRow("abgelehnte Gruppenzuordnung")
            << "Mojito" << Sperre("gruppenzugehörigkeit", "1") << Zeilen{rum} << Zeilen{{"Minzzweig", ""}}
            << QStringList{"4 " + Abgelehnt} << QStringList{"C 2|Mojito", "Z 2|1|4 cl|0||Wahr|", "D 2|1|"};
        // A refused cocktail row: its lines would point at nothing, so nothing is stored and the
        // window keeps the input.
        QTest::newRow("leerer Name, vom Speicher abgelehnt")
            << "" << Sperre("cocktails", "NEW.name = ''") << Zeilen{rum} << Zeilen{}
            << QStringList{"2 " + Abgelehnt} << QStringList{};
    }
    void fehler() {
        QFETCH(QString, name);
        QFETCH(QString, vorbereitung);
        QFETCH(Zeilen, zutaten);
        QFETCH(Zeilen, deko);
        QFETCH(QStringList, berichte);
        QFETCH(QStringList, zeilen);
        if (!vorbereitung.isEmpty()) datenbank_->Db().SqlAusfuehren(vorbereitung);
        meldungen_->Antworten(MitIgnorieren({}));
        Eingeben(name, QStringLiteral("Klassiker"), zutaten, deko);
        hinzufuegen();
        QCOMPARE(Berichte(*meldungen_), berichte);
        QCOMPARE(gespeichert(), zeilen);
        QCOMPARE(MxCocktailEingabe::IstGeladen(), zeilen.isEmpty());
    }

    // Without the cocktails table the first query fails at 0; Ignore takes its empty answer for
    // "no such name" (1); the cocktail row cannot be begun (2), and Ignore there ends the save
    // with nothing stored, the input kept.
    void ersteAbfrageScheitert() {
        datenbank_->Db().SqlAusfuehren(QStringLiteral("ALTER TABLE cocktails RENAME TO alt"));
        meldungen_->Antworten(MitIgnorieren({}));
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"), {}, {});
        hinzufuegen();
        const QString ungueltig = QStringLiteral("2 ") + QString::number(fehlernummer::ObjektUngueltig);
        QCOMPARE(
            Berichte(*meldungen_),
            QStringList({QStringLiteral("0 ") + QString::number(fehlernummer::TabelleFehlt),
                         QStringLiteral("1 ") + QString::number(fehlernummer::ObjektUngueltig), ungueltig}));
        QCOMPARE(Inhalt(datenbank_->Db(), QStringLiteral("SELECT * FROM gruppenzugehörigkeit")),
                 QStringList{});
        QVERIFY(MxCocktailEingabe::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().ECocktail->Text(), QStringLiteral("Mojito"));
    }

    // Retry runs the failed step again: once the cause is gone, the save goes on inside the
    // same transaction as if nothing had happened.
    void wiederholenNachBehebung_data() {
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<bool>("fremdeSchreibsperre");
        QTest::addColumn<QString>("bericht");
        QTest::newRow("Sperre der Dekozeile aufgehoben")
            << Sperre("dekoliste", "NEW.beschreibung = 'nein'") << false << "611 " + Abgelehnt;
        // Another program writing: the save cannot begin until it is done.
        QTest::newRow("anderes Programm fertig")
            << "" << true << "0 " + QString::number(fehlernummer::DateiGesperrt);
    }
    void wiederholenNachBehebung() {
        QFETCH(QString, sperre);
        QFETCH(bool, fremdeSchreibsperre);
        QFETCH(QString, bericht);
        if (!sperre.isEmpty()) datenbank_->Db().SqlAusfuehren(sperre);
        db::Workspace::SetzeWartezeit(200);
        const std::shared_ptr<db::Database> andere = ZweiteVerbindung(datenbank_->Pfad());
        std::optional<db::Transaktion> fremd;
        if (fremdeSchreibsperre) fremd.emplace(*andere);
        QStringList berichte;
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
            berichte << prompt.section(QChar(13), 1, 1);
            if (berichte.size() > 1) return ui::vbIgnore;
            if (fremd) fremd.reset();
            if (!sperre.isEmpty()) datenbank_->Db().SqlAusfuehren(QStringLiteral("DROP TRIGGER nein"));
            return ui::vbRetry;
        });
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Klassiker"),
                 {{"Rum", "4 cl", "", "", "Pflicht", ""}}, {{"Minzzweig", "nein"}});

        hinzufuegen();

        const QStringList teile = bericht.split(u' ');
        QCOMPARE(berichte, QStringList{QStringLiteral("Pos: %1 Nummer: %2").arg(teile[0], teile[1])});
        QCOMPARE(gespeichert(), (QStringList{"C 2|Mojito", "G 1|2", "Z 2|1|4 cl|0||Wahr|", "D 2|1|nein"}));
        QVERIFY(!MxCocktailEingabe::IstGeladen());
    }

    // A commit that fails (another program reads the file the whole time) and is ignored stores
    // nothing: the window stays open with its input, and once the other program is done the same
    // input is stored with one more click.
    void ignorierterCommitBehaeltDieEingabe() {
        db::Workspace::SetzeWartezeit(200);
        const std::shared_ptr<db::Database> andere = ZweiteVerbindung(datenbank_->Pfad());
        andere->SqlAusfuehren(QStringLiteral("BEGIN"));
        QCOMPARE(sammlungAnzahl(*andere), 1);  // holds its read lock from here on
        meldungen_->Antworten({ui::vbIgnore});
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Klassiker"),
                 {{"Rum", "4 cl", "", "", "Pflicht", ""}}, {});

        hinzufuegen();

        QCOMPARE(Berichte(*meldungen_), QStringList{"600 " + QString::number(fehlernummer::DateiGesperrt)});
        QVERIFY(MxCocktailEingabe::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().ECocktail->Text(), QStringLiteral("Mojito"));
        QCOMPARE(MxCocktailEingabe::Instanz().TZutaten->TextMatrix(1, 1), QStringLiteral("Rum"));
        andere->SqlAusfuehren(QStringLiteral("COMMIT"));
        QCOMPARE(gespeichert(), QStringList{});

        hinzufuegen();

        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(gespeichert(), (QStringList{"C 2|Mojito", "G 1|2", "Z 2|1|4 cl|0||Wahr|"}));
    }

    // A save that cannot begin (another program holds the write lock, as `BEGIN IMMEDIATE` in the
    // sqlite3 shell does) cannot go on without its transaction: Ignore ends it with nothing
    // stored, also when the lock is gone by then, and keeps the window with its input; Retry
    // begins it again. Once the other program is done, one more click stores it whole.
    void beginnScheitert_data() {
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<int>("freiNachBericht");  // the other program lets go during that report
        QTest::addColumn<bool>("ganz");
        QTest::newRow("Ignorieren, Sperre bleibt") << QList<int>{ui::vbIgnore} << 0 << false;
        QTest::newRow("Ignorieren, Sperre danach weg") << QList<int>{ui::vbIgnore} << 1 << false;
        QTest::newRow("Wiederholen, dann Ignorieren") << QList<int>{ui::vbRetry, ui::vbIgnore} << 2 << false;
        QTest::newRow("Wiederholen nach dem zweiten Bericht")
            << QList<int>{ui::vbRetry, ui::vbRetry} << 2 << true;
    }
    void beginnScheitert() {
        QFETCH(QList<int>, antworten);
        QFETCH(int, freiNachBericht);
        QFETCH(bool, ganz);
        db::Workspace::SetzeWartezeit(200);
        const std::shared_ptr<db::Database> andere = ZweiteVerbindung(datenbank_->Pfad());
        std::optional<db::Transaktion> fremd;
        fremd.emplace(*andere);
        const QStringList vorher = Bestand(*andere);
        QStringList berichte;
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
            berichte << prompt.section(QChar(13), 1, 1);
            if (berichte.size() == freiNachBericht) fremd.reset();
            // Past the script: give up on every further report.
            return berichte.size() <= antworten.size() ? antworten.at(berichte.size() - 1) : ui::vbIgnore;
        });
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Klassiker"),
                 {{"Rum", "4 cl", "", "", "Pflicht", ""}}, {{"Minzzweig", ""}});

        hinzufuegen();

        QCOMPARE(berichte, QStringList(antworten.size(), QStringLiteral("Pos: 0 Nummer: ") +
                                                             QString::number(fehlernummer::DateiGesperrt)));
        const QStringList cocktail{"C 2|Mojito", "G 1|2", "Z 2|1|4 cl|0||Wahr|", "D 2|1|"};
        if (ganz) {
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            QCOMPARE(gespeichert(), cocktail);
            return;
        }
        fremd.reset();
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
        QVERIFY(MxCocktailEingabe::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().ECocktail->Text(), QStringLiteral("Mojito"));
        QCOMPARE(MxCocktailEingabe::Instanz().TZutaten->TextMatrix(1, 1), QStringLiteral("Rum"));

        hinzufuegen();

        QCOMPARE(berichte.size(), antworten.size());
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(gespeichert(), cocktail);
    }

    // Abort at any stage ends the save only: what it had written is rolled back at once (the file
    // is as before, also for another program, which may write again), the program goes on, and
    // the window stays with its input. Once the cause is gone, one more click stores it whole.
    void abbrechen_data() {
        QTest::addColumn<QString>("sperre");
        QTest::addColumn<Zeilen>("zutaten");
        QTest::addColumn<Zeilen>("deko");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QStringList>("berichte");
        const QStringList rum = {"Rum", "4 cl", "", "", "Pflicht", ""};
        const QStringList cachaca = {"Cachaça", "2 cl", "", "", "Pflicht", ""};
        QTest::newRow("beim Cocktail") << Sperre("cocktails", "1") << Zeilen{rum} << Zeilen{}
                                       << QList<int>{ui::vbAbort} << QStringList{"2 " + Abgelehnt};
        QTest::newRow("bei der Gruppenzuordnung")
            << Sperre("gruppenzugehörigkeit", "1") << Zeilen{rum} << Zeilen{} << QList<int>{ui::vbAbort}
            << QStringList{"4 " + Abgelehnt};
        QTest::newRow("bei der zweiten Zutatenzeile")
            << Sperre("zutatenliste", "NEW.zutat = 3") << Zeilen{rum, cachaca} << Zeilen{{"Minzzweig", ""}}
            << QList<int>{ui::vbAbort} << QStringList{"122 " + Abgelehnt};
        QTest::newRow("nach Ignorieren in der ersten Zeile")
            << Sperre("zutatenliste", "NEW.zutat = 3") << Zeilen{cachaca, cachaca} << Zeilen{}
            << QList<int>{ui::vbIgnore, ui::vbAbort} << QStringList{"111 " + Abgelehnt, "122 " + Abgelehnt};
        QTest::newRow("bei der Deko, nach Wiederholen")
            << Sperre("dekoliste", "1") << Zeilen{rum, rum} << Zeilen{{"Minzzweig", ""}}
            << QList<int>{ui::vbRetry, ui::vbAbort} << QStringList{"611 " + Abgelehnt, "611 " + Abgelehnt};
    }
    void abbrechen() {
        QFETCH(QString, sperre);
        QFETCH(Zeilen, zutaten);
        QFETCH(Zeilen, deko);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, berichte);
        datenbank_->Db().SqlAusfuehren(sperre);
        const QString pfad = datenbank_->Pfad();
        const QStringList vorher = Bestand(*ZweiteVerbindung(pfad));
        meldungen_->Antworten(antworten);
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"), zutaten, deko);
        MxCocktailEingabe::Instanz().EZubereitung->SetText(QStringLiteral("schütteln"));

        hinzufuegen();

        QCOMPARE(Berichte(*meldungen_), berichte);
        QVERIFY(!ende_->Ausgeloest());
        QVERIFY(HauptModul::Datenbank);
        QVERIFY(SchreibbarFuerAndere(pfad));
        QCOMPARE(Bestand(*ZweiteVerbindung(pfad)), vorher);
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
        QVERIFY(MxCocktailEingabe::IstGeladen());
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        QVERIFY(fenster.isVisible());
        QCOMPARE(fenster.ECocktail->Text(), QStringLiteral("Mojito"));
        QCOMPARE(fenster.EZubereitung->Text(), QStringLiteral("schütteln"));
        QCOMPARE(fenster.TZutaten->Rows(), zutaten.size() + 2);
        QCOMPARE(fenster.TDekoration->Rows(), deko.size() + 2);

        datenbank_->Db().SqlAusfuehren(QStringLiteral("DROP TRIGGER nein"));
        hinzufuegen();

        QCOMPARE(Berichte(*meldungen_), berichte);
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(gespeichert().first(), QStringLiteral("C 2|Mojito"));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("gruppenzugehörigkeit")), 1);
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutatenliste")), zutaten.size());
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("dekoliste")), deko.size());
    }

    // A process that dies in the middle of a save (here at the report for the refused second
    // line, after the cocktail, its link and the first line went to the file) leaves no part
    // of the cocktail behind.
    void absturz() {
        datenbank_->Db().SqlAusfuehren(Sperre("zutatenliste", "NEW.zutat = 2"));
        const QStringList vorher = Bestand(datenbank_->Db());
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromUtf8(AbsturzDatei), datenbank_->Pfad());
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForFinished(60000));
        QCOMPARE(kind.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kind.exitCode(), AbsturzStatus);
        QCOMPARE(QString::fromUtf8(kind.readAllStandardOutput()),
                 QStringLiteral("Pos: 122 Nummer: ") + Abgelehnt);
        QCOMPARE(Bestand(*ZweiteVerbindung(datenbank_->Pfad())), vorher);
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
    }

    // The new cocktail is there for the other windows as soon as the entry window has closed.
    void inDenAnderenFenstern() {
        const int hausbar = datenbank_->Setup(QStringLiteral("Hausbar"));
        datenbank_->Vorrat(hausbar, 1);  // Rum
        Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"),
                 {{"Rum", "4 cl", "", "", "Pflicht", ""}, {"Limettensaft", "2 cl", "", "", "", ""}}, {});
        hinzufuegen();
        QVERIFY(!MxCocktailEingabe::IstGeladen());

        ui::ComboBox* cocktails = MxRezepte::Instanz().CCocktail;
        QStringList rezepte;
        for (int i = 0; i < cocktails->ListCount(); ++i) rezepte << cocktails->List(i);
        QCOMPARE(rezepte, (QStringList{"Daiquiri", "Mojito"}));

        // Only its mandatory ingredient counts for the search, and that one is in stock.
        ui::ListBox* mixbar = MxZutaten::Instanz().LCocktails;
        QStringList gefunden;
        for (int i = 0; i < mixbar->ListCount(); ++i) gefunden << mixbar->List(i);
        QCOMPARE(gefunden, QStringList{"Mojito"});
        QVERIFY(meldungen_->Aufrufe().isEmpty());
    }
};

namespace {

// The crashing child of absturz(): the save of a cocktail whose second line the file refuses;
// at its report the process ends on the spot, as in a crash (no handler, no
// destructor runs).
int Absturzlauf(const QString& pfad) {
    HauptModul::Datenbank = ZweiteVerbindung(pfad);
    ui::SetzeMsgBox([](const QString& prompt, int, const QString&) -> int {
        std::fputs(prompt.section(QChar(13), 1, 1).toUtf8().constData(), stdout);
        std::fflush(stdout);
        std::_Exit(AbsturzStatus);
    });
    Eingeben(QStringLiteral("Mojito"), QStringLiteral("Tiki"),
             {{"Rum", "4 cl", "", "", "Pflicht", ""}, {"Limettensaft", "2 cl", "", "", "Pflicht", ""}}, {});
    MxCocktailEingabe::Instanz().BHinzufuegen->click();
    return 0;  // the save came through without a report: the parent sees the wrong status
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    if (qEnvironmentVariableIsSet(AbsturzDatei)) return Absturzlauf(qEnvironmentVariable(AbsturzDatei));
    TestSpeichern test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Speichern.moc"
