// Changing and deleting a stored cocktail: the choosing window, the entry window filled with the
// stored cocktail, its save under the same number, the refused name, a failed save, the deletion.
#include <QApplication>
#include <QProcess>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

#include "Testumgebung.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailWahl.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxKatalog.h"
#include "start/HauptModul.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

const QString Doppelt = QStringLiteral("Ein Cocktail mit diesem Namen existiert bereits!");

// The child process that dies in the middle of a change or a deletion (see absturz()).
constexpr const char* AbsturzDatei = "MIXOTHEK_TEST_ABSTURZ_DATEI";
constexpr const char* AbsturzArt = "MIXOTHEK_TEST_ABSTURZ_ART";
constexpr int AbsturzStatus = 86;

using pruefung::Bestand;
using pruefung::Inhalt;

// What hangs on one cocktail: its row, group links, ingredient and decoration lines in stored order.
QStringList Cocktail(db::Database& datenbank, int nr) {
    const QString n = QString::number(nr);
    QStringList zeilen;
    for (const char* tabelle : {"gruppenzugehörigkeit", "zutatenliste", "dekoliste"})
        for (const QString& zeile : Inhalt(
                 datenbank, QStringLiteral("SELECT * FROM ") + QString::fromUtf8(tabelle) +
                                QStringLiteral(" WHERE cocktail = ") + n + QStringLiteral(" ORDER BY rowid")))
            zeilen << QString::fromUtf8(tabelle).left(1).toUpper() + u' ' + zeile;
    return Inhalt(datenbank, QStringLiteral("SELECT * FROM cocktails WHERE nr = ") + n) + zeilen;
}

QStringList Zellen(ui::FlexGrid* raster) {
    QStringList zeilen;
    for (int zeile = 0; zeile < raster->Rows(); ++zeile) {
        QStringList zellen;
        for (int spalte = 0; spalte < raster->Cols(); ++spalte) zellen << raster->TextMatrix(zeile, spalte);
        zeilen << zellen.join(u'|');
    }
    zeilen.removeFirst();  // the header
    return zeilen;
}

}  // namespace

class TestAendern : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // Opens the cocktail the typed text finds, as the user does in the choosing window.
    static MxCocktailEingabe& oeffnen(const QString& getippt) {
        MxCocktailWahl& wahl = MxCocktailWahl::Instanz();
        wahl.Show();
        wahl.CCocktail->SetText(getippt);
        wahl.BAendern->click();
        return MxCocktailEingabe::Instanz();
    }

private slots:
    void init() {
        Aufbauen();
        TestDatenbank& d = *datenbank_;
        d.Gruppe(QStringLiteral("Klassiker"));      // 1
        d.Gruppe(QStringLiteral("Tiki"));           // 2
        d.Zutat(QStringLiteral("Rum"));             // 1
        d.Zutat(QStringLiteral("Limettensaft"));    // 2
        d.Zutat(QStringLiteral("Cachaça"));         // 3
        d.Zutat(QStringLiteral("Soda"));            // 4
        d.Deko(QStringLiteral("Minzzweig"));        // 1
        d.Deko(QStringLiteral("Limettenscheibe"));  // 2
        d.Deko(QStringLiteral("Zitronenzeste"));    // 3
        d.Setup(QStringLiteral("Hausbar"));         // 1
        d.Vorrat(1, 1);
        // 1: a cocktail in two groups, with lines stored in the order neither of their names nor
        // of their numbers.
        d.Cocktail(QStringLiteral("Daiquiri"), QStringLiteral("sauer"), QStringLiteral("schütteln\nabseihen"),
                   QStringLiteral("gut"), QStringLiteral("Kuba, 1900"),
                   QStringLiteral("http://example.org/d"));
        d.Mitglied(2, 1);
        d.Mitglied(1, 1);
        d.Zutatenzeile(1, 4, QStringLiteral("zum Auffüllen"));
        d.Zutatenzeile(1, 2, QStringLiteral("2-3 dash (Spritzer)"), 0, QString(), false,
                       QStringLiteral("frisch"));
        d.Zutatenzeile(1, 1, QStringLiteral("1,5 cl"), 3, QStringLiteral("1/2 cl"), true,
                       QStringLiteral("weiß"));
        d.Dekozeile(1, 3);
        d.Dekozeile(1, 2, QStringLiteral("am Rand"));
        d.Dekozeile(1, 1);
        // 2: another cocktail, which nothing here may touch.
        d.Cocktail(QStringLiteral("Mojito"));
        d.Mitglied(2, 2);
        d.Zutatenzeile(2, 1, QStringLiteral("4 cl"));
        d.Dekozeile(2, 1);
        // 3: a cocktail without group and lines.
        d.Cocktail(QStringLiteral("Äppelwoi"));
    }
    void cleanup() { Abbauen(false); }

    // Every cocktail in the program's text order; typing its beginning in any letter case finds it.
    void auswahl() {
        MxCocktailWahl& wahl = MxCocktailWahl::Instanz();
        wahl.Show();
        QCOMPARE(wahl.windowTitle(), QStringLiteral("Cocktail zum Ändern wählen"));
        QStringList namen;
        for (int i = 0; i < wahl.CCocktail->ListCount(); ++i) namen << wahl.CCocktail->List(i);
        QCOMPARE(namen, (QStringList{"Äppelwoi", "Daiquiri", "Mojito"}));
        // The catalogues are reached from here.
        wahl.BKataloge->click();
        QVERIFY(MxKatalog::IstGeladen() && MxKatalog::Instanz().isVisible());
        MxKatalog::Instanz().Unload();

        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("moj"));
        QCOMPARE(fenster.ECocktail->Text(), QStringLiteral("Mojito"));
        QCOMPARE(fenster.AenderungNr(), 2);
        // Enter in the box opens as the button does, and the entry window gives way to the next one.
        wahl.CCocktail->SetText(QStringLiteral("äPP"));
        QTest::keyClick(wahl.CCocktail, Qt::Key_Return);
        QCOMPARE(MxCocktailEingabe::Instanz().AenderungNr(), 3);
        QVERIFY(meldungen_->Aufrufe().isEmpty());

        // A text that finds nothing opens nothing.
        MxCocktailEingabe::Instanz().Unload();
        wahl.CCocktail->SetText(QStringLiteral("Zombie"));
        wahl.BAendern->click();
        QVERIFY(!MxCocktailEingabe::IstGeladen());
    }

    // The window shows every stored field and line; saved unchanged, the file is as before, to
    // the order of its rows, the group link the window does not show included.
    void unveraendert() {
        const QStringList vorher = Bestand(datenbank_->Db());
        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("Daiquiri"));

        QCOMPARE(fenster.windowTitle(), QStringLiteral("Cocktail ändern"));
        QCOMPARE(fenster.BHinzufuegen->Caption(), QStringLiteral("Speichern"));
        QVERIFY(fenster.BLoeschen->isVisible());
        QCOMPARE(fenster.ECocktail->Text(), QStringLiteral("Daiquiri"));
        QCOMPARE(fenster.EBeschreibung->Text(), QStringLiteral("sauer"));
        QCOMPARE(fenster.EZubereitung->Text(), QStringLiteral("schütteln\nabseihen"));
        QCOMPARE(fenster.EBewertung->Text(), QStringLiteral("gut"));
        QCOMPARE(fenster.EErfunden->Text(), QStringLiteral("Kuba, 1900"));
        QCOMPARE(fenster.EAdresse->Text(), QStringLiteral("http://example.org/d"));
        QCOMPARE(fenster.CGruppe->Text(), QStringLiteral("Klassiker"));  // the lower group number
        QCOMPARE(
            Zellen(fenster.TZutaten),
            (QStringList{"1|Soda|zum Auffüllen|||Pflicht|", "2|Limettensaft|2-3 dash (Spritzer)||||frisch",
                         "3|Rum|1,5 cl|Cachaça|1/2 cl|Pflicht|weiß", "||||||"}));
        QCOMPARE(Zellen(fenster.TDekoration),
                 (QStringList{"1|Zitronenzeste|", "2|Limettenscheibe|am Rand", "3|Minzzweig|", "||"}));

        fenster.BHinzufuegen->click();

        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
    }

    // The line dialog reads the amounts back as amount and unit; every field changed, a line
    // removed and one changed, the cocktail keeps its number and nothing else changes.
    void geaendert() {
        db::Database& d = datenbank_->Db();
        const QStringList mojito = Cocktail(d, 2);
        const QStringList andere = Inhalt(d, QStringLiteral("SELECT * FROM zutaten")) +
                                   Inhalt(d, QStringLiteral("SELECT * FROM deko")) +
                                   Inhalt(d, QStringLiteral("SELECT * FROM cocktailgruppen")) +
                                   Inhalt(d, QStringLiteral("SELECT * FROM zutatensetupvorrat"));
        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("Daiquiri"));

        fenster.TZutaten->SetRow(2);
        fenster.BZutatenEdit->click();
        MxCocktailZutaten& zeile = MxCocktailZutaten::Instanz();
        QCOMPARE(zeile.EZutatMenge->Text(), QStringLiteral("2-3"));
        QCOMPARE(zeile.CZutatEinheit->Text(), QStringLiteral("dash (Spritzer)"));
        QCOMPARE(zeile.APflicht->Value(), 0);
        zeile.BAbbrechen->click();
        fenster.TZutaten->SetRow(3);
        fenster.BZutatenEdit->click();
        QCOMPARE(MxCocktailZutaten::Instanz().EZutatMenge->Text(), QStringLiteral("1,5"));
        QCOMPARE(MxCocktailZutaten::Instanz().CZutatEinheit->Text(), QStringLiteral("cl"));
        QCOMPARE(MxCocktailZutaten::Instanz().CVariation->Text(), QStringLiteral("Cachaça"));
        QCOMPARE(MxCocktailZutaten::Instanz().EVariationMenge->Text(), QStringLiteral("1/2"));
        QCOMPARE(MxCocktailZutaten::Instanz().EVariationEinheit->Text(), QStringLiteral("cl"));
        QCOMPARE(MxCocktailZutaten::Instanz().APflicht->Value(), 1);
        MxCocktailZutaten::Instanz().EZutatMenge->SetText(QStringLiteral("5"));
        MxCocktailZutaten::Instanz().BHinzufuegen->click();  // "Ändern", unchanged otherwise
        fenster.TZutaten->SetRow(1);
        fenster.BZutatenDel->click();
        fenster.TDekoration->SetRow(2);
        fenster.BDekorationDel->click();

        fenster.ECocktail->SetText(QStringLiteral("Daiquiri Nr. 1"));
        fenster.EBeschreibung->SetText(QStringLiteral("herb"));
        fenster.EZubereitung->SetText(QStringLiteral("rühren"));
        fenster.EBewertung->SetText(QStringLiteral("sehr gut"));
        fenster.EErfunden->SetText(QStringLiteral("Havanna"));
        fenster.EAdresse->SetText(QStringLiteral("http://example.org/d1"));
        fenster.CGruppe->SetText(QStringLiteral("Tiki"));
        fenster.BHinzufuegen->click();

        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(Cocktail(d, 1),
                 (QStringList{"1|Daiquiri Nr. 1|herb|rühren|sehr gut|Havanna|http://example.org/d1", "G 2|1",
                              "Z 1|2|2-3 dash (Spritzer)|0||Falsch|frisch", "Z 1|1|5 cl|3|1/2 cl|Wahr|weiß",
                              "D 1|3|", "D 1|1|"}));
        QCOMPARE(Cocktail(d, 2), mojito);
        QCOMPARE(Inhalt(d, QStringLiteral("SELECT count(*) FROM cocktails")), QStringList{"3"});
        QCOMPARE(Inhalt(d, QStringLiteral("SELECT * FROM zutaten")) +
                     Inhalt(d, QStringLiteral("SELECT * FROM deko")) +
                     Inhalt(d, QStringLiteral("SELECT * FROM cocktailgruppen")) +
                     Inhalt(d, QStringLiteral("SELECT * FROM zutatensetupvorrat")),
                 andere);
    }

    // A cocktail without group shows none and stays without one; one without lines stays so.
    void ohneGruppe() {
        const QStringList vorher = Cocktail(datenbank_->Db(), 3);
        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("Äppelwoi"));
        QCOMPARE(fenster.CGruppe->Text(), QString());
        QCOMPARE(fenster.TZutaten->Rows(), 2);
        QCOMPARE(fenster.TDekoration->Rows(), 2);
        fenster.BHinzufuegen->click();
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QCOMPARE(Cocktail(datenbank_->Db(), 3), vorher);
    }

    // The name check passes over the cocktail itself, in any letter case, and refuses the name of
    // another: then nothing changes and the window stays with its input.
    void name_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("erlaubt");
        QTest::newRow("der eigene") << QStringLiteral("Daiquiri") << true;
        QTest::newRow("der eigene, groß") << QStringLiteral("DAIQUIRI") << true;
        QTest::newRow("ein anderer") << QStringLiteral("Mojito") << false;
        QTest::newRow("ein anderer, klein") << QStringLiteral("mojito") << false;
    }
    void name() {
        QFETCH(QString, name);
        QFETCH(bool, erlaubt);
        const QStringList vorher = Bestand(datenbank_->Db());
        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("Daiquiri"));
        fenster.ECocktail->SetText(name);
        fenster.BHinzufuegen->click();

        if (erlaubt) {
            QVERIFY(meldungen_->Aufrufe().isEmpty());
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            QCOMPARE(Inhalt(datenbank_->Db(), QStringLiteral("SELECT name FROM cocktails WHERE nr = 1")),
                     QStringList{name});
            return;
        }
        QCOMPARE(meldungen_->Prompts(), QStringList{Doppelt});
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
        QVERIFY(MxCocktailEingabe::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().ECocktail->Text(), name);
        QCOMPARE(MxCocktailEingabe::Instanz().AenderungNr(), 1);
    }

    // A save that fails on the way and is aborted leaves the old cocktail whole and the window open.
    void fehlgeschlagen() {
        datenbank_->Sql(QStringLiteral(
            "CREATE TRIGGER nein BEFORE INSERT ON dekoliste BEGIN SELECT RAISE(ABORT, 'nein'); END"));
        const QStringList vorher = Bestand(datenbank_->Db());
        meldungen_->Antworten({ui::vbAbort});
        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("Daiquiri"));
        fenster.EBeschreibung->SetText(QStringLiteral("verdorben"));
        fenster.TDekoration->SetRow(1);  // the decoration lines are written anew
        fenster.BDekorationDel->click();
        fenster.BHinzufuegen->click();

        QCOMPARE(meldungen_->Aufrufe().size(), 1);
        QCOMPARE(meldungen_->Aufrufe().first().title, QStringLiteral("Fehler!"));
        QVERIFY(meldungen_->Aufrufe().first().prompt.contains(QStringLiteral("\rPos: 611 ")));
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
        QVERIFY(MxCocktailEingabe::IstGeladen());
    }

    // "Löschen" asks first, "Nein" the default; "Ja" removes the cocktail with everything that
    // hangs on it, and nothing else.
    void loeschen_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << ui::vbYes;
        QTest::newRow("Nein") << ui::vbNo;
    }
    // A process that dies at the report of a change or a deletion the file refuses on the way
    // (after the old lines were removed) leaves the file as it was.
    void absturz_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("sperre");
        QTest::newRow("Ändern") << QStringLiteral("Ändern") << QStringLiteral("BEFORE INSERT ON dekoliste");
        QTest::newRow("Löschen") << QStringLiteral("Löschen") << QStringLiteral("BEFORE DELETE ON cocktails");
    }
    void absturz() {
        QFETCH(QString, art);
        QFETCH(QString, sperre);
        datenbank_->Sql(QStringLiteral("CREATE TRIGGER nein ") + sperre +
                        QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'nein'); END"));
        const QStringList vorher = Bestand(datenbank_->Db());
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromUtf8(AbsturzDatei), datenbank_->Pfad());
        umgebung.insert(QString::fromUtf8(AbsturzArt), art);
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(kind.waitForFinished(60000));
        QCOMPARE(kind.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kind.exitCode(), AbsturzStatus);
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
    }

    void loeschen() {
        QFETCH(int, antwort);
        db::Database& d = datenbank_->Db();
        const QStringList vorher = Bestand(d);
        meldungen_->Antworten({antwort});
        MxCocktailEingabe& fenster = oeffnen(QStringLiteral("Daiquiri"));
        fenster.ECocktail->SetText(QStringLiteral("getippt, nicht gespeichert"));
        fenster.BLoeschen->click();

        QCOMPARE(meldungen_->Aufrufe().size(), 1);
        QCOMPARE(meldungen_->Aufrufe().first().prompt,
                 QStringLiteral("Cocktail „Daiquiri“ wirklich löschen?"));
        QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbYesNo + ui::vbDefaultButton2);
        if (antwort == ui::vbNo) {
            QCOMPARE(Bestand(d), vorher);
            QVERIFY(MxCocktailEingabe::IstGeladen());
            return;
        }
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(Cocktail(d, 1), QStringList{});
        // Every row of cocktail 1 goes, the number counters stay.
        static const QRegularExpression vonEins(
            QStringLiteral(
                "^(cocktails 1\\|.*|zutatenliste 1\\|.*|dekoliste 1\\|.*|gruppenzugehörigkeit \\d+\\|1)$"),
            QRegularExpression::DotMatchesEverythingOption);
        QStringList erwartet = vorher;
        erwartet.removeIf([](const QString& zeile) { return vonEins.match(zeile).hasMatch(); });
        QCOMPARE(erwartet.size(), vorher.size() - 9);
        QCOMPARE(Bestand(d), erwartet);
        QStringList namen;
        for (int i = 0; i < MxCocktailWahl::Instanz().CCocktail->ListCount(); ++i)
            namen << MxCocktailWahl::Instanz().CCocktail->List(i);
        QCOMPARE(namen, (QStringList{"Äppelwoi", "Mojito"}));
    }
};

namespace {

// The dying child of absturz(): at the error report the process ends on the spot, as in a
// crash (no handler, no destructor runs).
int Absturzlauf(const QString& pfad, const QString& art) {
    HauptModul::Datenbank = db::CreateWorkspace(QStringLiteral("Kind"), QStringLiteral("Admin"), QString())
                                ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd="));
    ui::SetzeMsgBox([](const QString&, int buttons, const QString&) -> int {
        if (buttons == ui::vbYesNo + ui::vbDefaultButton2) return ui::vbYes;
        std::_Exit(AbsturzStatus);
    });
    MxCocktailWahl::Instanz().CCocktail->SetText(QStringLiteral("Daiquiri"));
    MxCocktailWahl::Instanz().BAendern->click();
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    fenster.EBeschreibung->SetText(QStringLiteral("halb geändert"));
    fenster.TDekoration->SetRow(1);  // the decoration lines are written anew
    fenster.BDekorationDel->click();
    (art == QStringLiteral("Löschen") ? fenster.BLoeschen : fenster.BHinzufuegen)->click();
    return 0;  // came through without a report: the parent sees the wrong status
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication anwendung(argc, argv);
    if (qEnvironmentVariableIsSet(AbsturzDatei))
        return Absturzlauf(qEnvironmentVariable(AbsturzDatei), qEnvironmentVariable(AbsturzArt));
    TestAendern test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Aendern.moc"
