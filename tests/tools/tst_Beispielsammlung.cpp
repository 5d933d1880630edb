// The sample collection as mixothek-db writes it (a file the windows must be able to work
// with), the bundled document as an import reads it, and the loader's refusal of a faulty one.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/Textvergleich.h"
#include "sammlung/Beispiele.h"
#include "sammlung/Mengenangabe.h"

namespace {

using Zeilen = QList<QStringList>;

// Reads the whole result into memory as text, one list per row and one entry per column, in the
// order the query delivers. The cases compare these lists directly, so a Boolean has to be
// expected in the form toString() gives it, "Wahr" or "Falsch", and a number as its digits.
Zeilen lesen(db::Database& datenbank, const QString& sql) {
    db::Recordset satz = datenbank.OpenRecordset(sql);
    Zeilen zeilen;
    // A query without hits skips the loop and gives an empty list. The cases that look for
    // offending rows read that as success.
    for (; !satz.Eof(); satz.MoveNext()) {
        QStringList zeile;
        for (int i = 0; i < satz.FieldCount(); ++i) {
            const db::Variant wert = satz.Fields(i).Value();
            // Null gets a marker of its own, because toString() alone could not tell it from an
            // empty text. mengenWieImZutatendialog searches the rows for this marker.
            zeile << (wert.IsNull() ? QStringLiteral("<Null>") : wert.toString());
        }
        zeilen << zeile;
    }
    return zeilen;
}

// Gives the first offending row as the text of a failure. For an empty list it returns an empty
// text, so it can be handed to a check that expects an empty list without calling first() on
// nothing.
QString erste(const Zeilen& zeilen) {
    return zeilen.isEmpty() ? QString() : zeilen.first().join(QLatin1String(" | "));
}

// A small, valid exchange document; the error cases each spoil one spot of it.
const QByteArray basis =
    "{\n"
    "  \"format\": \"mixothek-sammlung\", \"version\": 1,\n"
    "  \"gruppen\": [ { \"name\": \"Sours\", \"beschreibung\": \"sauer\" } ],\n"
    "  \"zutaten\": [\n"
    "    { \"name\": \"Weißer Rum\", \"alkoholisch\": true, \"getränk\": true },\n"
    "    { \"name\": \"Limettensaft\", \"getränk\": true },\n"
    "    { \"name\": \"Zuckersirup\" },\n"
    "    { \"name\": \"Rohrzucker\" }\n"
    "  ],\n"
    "  \"deko\": [ { \"name\": \"Limettenscheibe\" } ],\n"
    "  \"cocktails\": [\n"
    "    {\n"
    "      \"name\": \"Daiquiri\",\n"
    "      \"gruppen\": [ \"Sours\" ],\n"
    "      \"zubereitung\": \"Schütteln.\\nAbseihen.\",\n"
    "      \"url\": \"https://example.org/daiquiri\",\n"
    "      \"zutaten\": [\n"
    "        { \"zutat\": \"Weißer Rum\", \"menge\": \"6 cl\", \"pflicht\": true },\n"
    "        { \"zutat\": \"Limettensaft\", \"menge\": \"3 cl\", \"pflicht\": true, \"beschreibung\": "
    "\"frisch gepresst\" },\n"
    "        { \"zutat\": \"Zuckersirup\", \"menge\": \"2 cl\", \"variation\": \"Rohrzucker\", "
    "\"variationsmenge\": \"2 Barlöffel\", \"pflicht\": false }\n"
    "      ],\n"
    "      \"deko\": [ { \"deko\": \"Limettenscheibe\", \"beschreibung\": \"am Rand\" } ]\n"
    "    }\n"
    "  ],\n"
    "  \"setups\": [ { \"name\": \"Hausbar\", \"vorrat\": [ \"Weißer Rum\", \"Limettensaft\" ] } ]\n"
    "}\n";

}  // namespace

// initTestCase runs the tool once to create Beispiele.mdb and opens it read-only; Qt Test runs no
// other case if that fails, so s() never meets a null pointer. The cases about the collection
// itself only query this one connection and leave it unchanged. The loader's cases instead call
// beispiele::EinfuegenAus in this process, each on a new file from leereDatenbank in the same
// temporary folder.
class TestBeispielsammlung : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    // Declared after ordner_ and therefore destroyed before it: the connection is released before
    // the temporary folder is deleted.
    std::shared_ptr<db::Database> sammlung_;  // the tool's file, opened read-only
    db::Database& s() { return *sammlung_; }

    // A fresh file with the schema for the loader's own cases.
    std::shared_ptr<db::Database> leereDatenbank(const QString& name) {
        // The databases of the loader's cases share ordner_ with Beispiele.mdb, so each caller has
        // to pass a name not yet used in this run (basis.mdb, fehler1.mdb, fehler2.mdb and so on).
        return db::DatenbankErstellen(ordner_.filePath(name), QString());
    }

    // The tool on a plain file; its error output when it fails.
    static QString werkzeug(const QStringList& argumente) {
        QProcess p;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // A password set in the developer's own environment would otherwise reach the tool, and
        // the file could not be opened with the empty password that lesend passes.
        umgebung.remove(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"));
        p.setProcessEnvironment(umgebung);
        p.start(QStringLiteral(MIXOTHEK_DB), argumente);
        // Two minutes are the upper bound for one run. When the function returns here, the
        // destructor of QProcess kills a child that is still running.
        if (!p.waitForFinished(120000)) return QStringLiteral("läuft noch");
        // The exit code means something only after a normal end, so a crash is tested for
        // separately and counts as a failure whatever the code says.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QStringLiteral("Rückgabewert %1: %2")
                .arg(p.exitCode())
                .arg(QString::fromUtf8(p.readAllStandardError()));
        // Empty means success. Callers therefore test isEmpty() and use the same text as their
        // failure message.
        return QString();
    }

    // Opens a file with an empty password, the third argument asking for read-only access. The
    // workspace is local to this function; callers hold only the database.
    static std::shared_ptr<db::Database> lesend(const QString& datei) {
        auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        return ws->OpenDatabase(datei, false, true, QStringLiteral(";pwd="));
    }

private slots:
    void initTestCase() {
        QVERIFY(ordner_.isValid());
        const QString datei = ordner_.filePath(QStringLiteral("Beispiele.mdb"));
        const QString fehler = werkzeug({QStringLiteral("anlegen"), datei, QStringLiteral("--beispiele")});
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        sammlung_ = lesend(datei);
    }

    // The bundled sample is an exchange document: imported, it gives the file that anlegen
    // writes, row for row and number for number.
    void beispieleLassenSichImportieren() {
        const QString quelle = QStringLiteral(BEISPIELE_JSON);
        const QString datei = ordner_.filePath(QStringLiteral("Import.mdb"));
        // Import goes through the tool as a separate process, as anlegen did in initTestCase, so
        // two files made by the same program are compared.
        const QString fehler = werkzeug({QStringLiteral("import"), quelle, datei});
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        auto importiert = lesend(datei);
        for (const db::Tabelle& t : db::Schema()) {
            // SQL promises no row order without ORDER BY. Ordering by rowid makes the comparison
            // strict: the same rows stored in another sequence count as a difference.
            const QString sql =
                QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromUtf8(t.name));
            const Zeilen erwartet = lesen(s(), sql);
            // Two empty tables would compare equal and prove nothing. This also demands that the
            // sample collection puts at least one row into each table of the schema.
            QVERIFY2(!erwartet.isEmpty(), t.name);
            QCOMPARE(lesen(*importiert, sql), erwartet);
        }
    }

    // The bundled document is what export writes for the collection, byte for byte; after a change
    // of the format it is made anew: anlegen --beispiele, then export.
    void beispieleWieDerExportSieSchreibt() {
        const QString ziel = ordner_.filePath(QStringLiteral("Export.json"));
        const QString fehler =
            werkzeug({QStringLiteral("export"), ordner_.filePath(QStringLiteral("Beispiele.mdb")), ziel});
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QFile geschrieben(ziel), mitgeliefert(QStringLiteral(BEISPIELE_JSON));
        QVERIFY(geschrieben.open(QIODevice::ReadOnly));
        QVERIFY(mitgeliefert.open(QIODevice::ReadOnly));
        // Raw bytes are compared, not parsed JSON, so a different indentation, key order or line
        // end already fails.
        QCOMPARE(mitgeliefert.readAll(), geschrieben.readAll());
    }

    void umfang() {
        const int cocktails =
            lesen(s(), QStringLiteral("SELECT count(*) FROM cocktails")).first().first().toInt();
        // A lower bound, so more cocktails can be added without touching this line. The test of
        // the tool, in contrast, expects exactly 50 in some of its cases.
        QVERIFY2(cocktails >= 40, qPrintable(QString::number(cocktails)));

        // The count is a subquery per cocktail, because a join would drop a cocktail without a
        // single ingredient line. Here it counts 0 and is reported.
        const Zeilen zuWenigZutaten =
            lesen(s(), QStringLiteral("SELECT c.name FROM cocktails c WHERE (SELECT count(*) FROM "
                                      "zutatenliste z WHERE z.cocktail = c.nr) < 2"));
        QVERIFY2(zuWenigZutaten.isEmpty(), qPrintable(erste(zuWenigZutaten)));

        // The condition <> 1 catches both a cocktail in no group and one in several. The count is
        // selected as well, so the failure message shows which of the two it is.
        const Zeilen nichtInEinerGruppe = lesen(
            s(),
            QStringLiteral(
                "SELECT c.name, (SELECT count(*) FROM gruppenzugehörigkeit g WHERE g.cocktail = c.nr) AS n "
                "FROM cocktails c WHERE (SELECT count(*) FROM gruppenzugehörigkeit g WHERE g.cocktail = "
                "c.nr) <> 1"));
        QVERIFY2(nichtInEinerGruppe.isEmpty(), qPrintable(erste(nichtInEinerGruppe)));
        // Since each cocktail has exactly one membership by now, a larger total can only come from
        // rows whose cocktail does not exist. With 50 cocktails and one such row the count would
        // be 51.
        QCOMPARE(
            lesen(s(), QStringLiteral("SELECT count(*) FROM gruppenzugehörigkeit")).first().first().toInt(),
            cocktails);

        // The recipe view has to break lines: some preparation has several lines, and some line
        // is wider than its 9255-twip surface at any font size it uses.
        int mehrzeilig = 0, langeZeilen = 0;
        for (const QStringList& z : lesen(s(), QStringLiteral("SELECT zubereitung FROM cocktails"))) {
            // A text without a line break gives a list of one entry, so only a size above 1 counts
            // as several lines.
            const QStringList zeilen = z.first().split(QLatin1Char('\n'));
            if (zeilen.size() > 1) ++mehrzeilig;
            for (const QString& zeile : zeilen)
                if (zeile.size() > 150) ++langeZeilen;
        }
        QVERIFY(mehrzeilig > 0);
        QVERIFY(langeZeilen > 0);
    }

    void verweiseFuehrenZuZeilen_data() {
        QTest::addColumn<QString>("sql");
        // Each query selects the rows that break a reference, so an empty result is the expected
        // one. NOT IN yields null, not true, for a null value, so a null reference would not show
        // up here; for the variation of an ingredient line, mengenWieImZutatendialog looks for
        // nulls.
        QTest::newRow("Zutat einer Zutatenzeile")
            << "SELECT cocktail, zutat FROM zutatenliste WHERE zutat NOT IN (SELECT nr FROM zutaten)";
        // 0 stands for "no variation" and refers to no ingredient, so it has to be left out before
        // the lookup.
        QTest::newRow("Variation einer Zutatenzeile")
            << "SELECT cocktail, variation FROM zutatenliste WHERE variation <> 0 AND variation NOT IN "
               "(SELECT nr FROM zutaten)";
        QTest::newRow("Cocktail einer Zutatenzeile")
            << "SELECT cocktail FROM zutatenliste WHERE cocktail NOT IN (SELECT nr FROM cocktails)";
        QTest::newRow("Deko einer Dekozeile")
            << "SELECT cocktail, deko FROM dekoliste WHERE deko NOT IN (SELECT nr FROM deko)";
        QTest::newRow("Cocktail einer Dekozeile")
            << "SELECT cocktail FROM dekoliste WHERE cocktail NOT IN (SELECT nr FROM cocktails)";
        QTest::newRow("Gruppe einer Zugehörigkeit")
            << "SELECT gruppe FROM gruppenzugehörigkeit WHERE gruppe NOT IN (SELECT nr FROM cocktailgruppen)";
        QTest::newRow("Cocktail einer Zugehörigkeit")
            << "SELECT cocktail FROM gruppenzugehörigkeit WHERE cocktail NOT IN (SELECT nr FROM cocktails)";
        QTest::newRow("Setup eines Vorrats")
            << "SELECT setup FROM zutatensetupvorrat WHERE setup NOT IN (SELECT nr FROM zutatensetup)";
        QTest::newRow("Zutat eines Vorrats")
            << "SELECT setup, zutat FROM zutatensetupvorrat WHERE zutat NOT IN (SELECT nr FROM zutaten)";
    }
    void verweiseFuehrenZuZeilen() {
        QFETCH(QString, sql);
        const Zeilen verwaist = lesen(s(), sql);
        QVERIFY2(verwaist.isEmpty(), qPrintable(erste(verwaist)));
    }

    // The windows refuse a second name that differs only in case, and their fields take 50
    // (names) and 128 (descriptions) characters; the collection must be enterable the same way.
    void namenWieImEingabefenster_data() {
        QTest::addColumn<QString>("tabelle");
        QTest::addColumn<int>("beschreibungHoechstens");
        // -1 switches the length check for descriptions off; for cocktails only the names are
        // checked.
        QTest::newRow("cocktails") << "cocktails" << -1;
        QTest::newRow("cocktailgruppen") << "cocktailgruppen" << 128;
        QTest::newRow("zutaten") << "zutaten" << 128;
        QTest::newRow("deko") << "deko" << 128;
        QTest::newRow("zutatensetup") << "zutatensetup" << 128;
    }
    void namenWieImEingabefenster() {
        QFETCH(QString, tabelle);
        QFETCH(int, beschreibungHoechstens);
        const Zeilen zeilen = lesen(s(), QStringLiteral("SELECT name, beschreibung FROM ") + tabelle);
        // Without this an empty table would pass, because the loop below would have nothing to
        // check.
        QVERIFY(!zeilen.isEmpty());
        QSet<QString> gross;
        for (const QStringList& z : zeilen) {
            const QString& name = z[0];
            QVERIFY2(!name.isEmpty() && name.size() <= 50, qPrintable(name));
            // Names are compared in the form db::Grossschreibung gives them. The lookup comes
            // before the insertion, otherwise each name would collide with itself.
            QVERIFY2(!gross.contains(db::Grossschreibung(name)), qPrintable(name));
            gross.insert(db::Grossschreibung(name));
            if (beschreibungHoechstens > 0) QVERIFY2(z[1].size() <= beschreibungHoechstens, qPrintable(name));
        }
    }

    // Amounts as the ingredient dialog writes them (amount, one blank, unit; or only the unit),
    // which its split gives back unchanged; and a variation amount only with a variation. The
    // collection also holds the amounts that a naive split misreads.
    void mengenWieImZutatendialog() {
        // The amount is optional but has to start with a digit, and exactly one blank separates it
        // from the unit. "1,5 cl" matches and captures "1,5"; "zum Auffüllen" matches with an
        // empty capture; "6  cl" with two blanks and ".5 cl" do not match.
        static const QRegularExpression menge(
            QStringLiteral("^(?:([0-9][0-9.,]*) )?(cl|dash \\(Spritzer\\)|Barlöffel|zum Auffüllen)$"));
        const Zeilen zeilen = lesen(
            s(), QStringLiteral("SELECT c.name, z.menge, z.variation, z.variationsmenge, z.beschreibung "
                                "FROM zutatenliste z INNER JOIN cocktails c ON c.nr = z.cocktail"));
        QVERIFY(!zeilen.isEmpty());
        QLocale::setDefault(QLocale::c());  // the stored decimal point comes back as it is
        int variationen = 0;
        QSet<QString> mengen;
        for (const QStringList& z : zeilen) {
            const QString wo = z.join(QLatin1String(" | "));
            QVERIFY2(!z.contains(QStringLiteral("<Null>")), qPrintable(wo));
            QStringList zellen{z[1]};
            // With a variation the second amount is checked like the first. Without one (variation
            // 0) that amount has to be empty, since it would belong to nothing.
            if (z[2] != QLatin1String("0")) {
                ++variationen;
                zellen << z[3];
            } else {
                QVERIFY2(z[3].isEmpty(), qPrintable(wo));
            }
            for (const QString& m : zellen) {
                QVERIFY2(menge.match(m).hasMatch(), qPrintable(wo));
                // The split is judged by its round trip: joining the parts again must give exactly
                // the stored text. A split that loses or reformats a digit would fail here.
                const Mengenangabe zerlegt = Zerlegt(m);
                QVERIFY2(MengeUndEinheit(zerlegt.menge, zerlegt.einheit) == m, qPrintable(wo));
                mengen.insert(menge.match(m).captured(1));
            }
        }
        // The default locale is shared by the whole process, so the cases that follow get the
        // system's again.
        QLocale::setDefault(QLocale::system());
        // The set holds whole captured amounts, so "19" is satisfied only by an amount of 19, not
        // by 1.9, and "1.5" and "1,5" both have to occur.
        for (const char* heikel : {"1.5", "1,5", "0,5", "19"})
            QVERIFY2(mengen.contains(QString::fromUtf8(heikel)), heikel);
        QVERIFY(variationen > 0);
        QVERIFY(!lesen(s(), QStringLiteral("SELECT cocktail FROM zutatenliste WHERE pflicht = 0")).isEmpty());
    }

    // What the setup window's search will list: cocktails whose mandatory lines are all in stock.
    void jedesSetupMixtEinigesAberNichtAlles() {
        const int alle = lesen(s(), QStringLiteral("SELECT count(*) FROM cocktails")).first().first().toInt();
        // A cocktail counts for a setup when no mandatory line names an ingredient missing from
        // that setup's stock. In the document above, "Hausbar" holds rum and lime juice but no
        // syrup; the Daiquiri still counts, because its syrup line is optional. A cocktail without
        // mandatory lines would count for each setup.
        const Zeilen setups =
            lesen(s(), QStringLiteral("SELECT s.name, (SELECT count(*) FROM cocktails c WHERE NOT EXISTS ("
                                      "  SELECT 1 FROM zutatenliste l WHERE l.cocktail = c.nr AND l.pflicht "
                                      "<> 0 AND l.zutat NOT IN ("
                                      "    SELECT v.zutat FROM zutatensetupvorrat v WHERE v.setup = s.nr))) "
                                      "FROM zutatensetup s"));
        QVERIFY(setups.size() >= 3);
        for (const QStringList& z : setups) {
            const int mixbar = z[1].toInt();
            // The upper bound is strict: a setup that could mix the whole collection would not
            // show that the search leaves anything out.
            QVERIFY2(mixbar >= 2 && mixbar < alle, qPrintable(z.join(QLatin1String(": "))));
        }
    }

    void ladenSchreibtZeilenWieBeschrieben() {
        auto datenbank = leereDatenbank(QStringLiteral("basis.mdb"));
        QCOMPARE(beispiele::EinfuegenAus(*datenbank, basis), 1);
        db::Database& d = *datenbank;

        // Numbers follow the order in the document, starting at 1. A description that is left out
        // is stored as empty text, not as null, and a missing "alkoholisch" or "getränk" as false:
        // Zuckersirup names neither and gets "Falsch" twice.
        QCOMPARE(
            lesen(d, QStringLiteral(
                         "SELECT nr, name, beschreibung, alkoholisch, getränk FROM zutaten ORDER BY nr")),
            (Zeilen{{"1", "Weißer Rum", "", "Wahr", "Wahr"},
                    {"2", "Limettensaft", "", "Falsch", "Wahr"},
                    {"3", "Zuckersirup", "", "Falsch", "Falsch"},
                    {"4", "Rohrzucker", "", "Falsch", "Falsch"}}));
        QCOMPARE(
            lesen(d, QStringLiteral("SELECT * FROM cocktails")),
            (Zeilen{{"1", "Daiquiri", "", "Schütteln.\nAbseihen.", "", "", "https://example.org/daiquiri"}}));
        // Names have become numbers: the third line reads cocktail 1, ingredient 3 (Zuckersirup),
        // variation 4 (Rohrzucker). The lines without a variation hold 0 and an empty variation
        // amount.
        QCOMPARE(lesen(d, QStringLiteral("SELECT * FROM zutatenliste")),
                 (Zeilen{{"1", "1", "6 cl", "0", "", "Wahr", ""},
                         {"1", "2", "3 cl", "0", "", "Wahr", "frisch gepresst"},
                         {"1", "3", "2 cl", "4", "2 Barlöffel", "Falsch", ""}}));
        QCOMPARE(lesen(d, QStringLiteral("SELECT gruppe, cocktail FROM gruppenzugehörigkeit")),
                 (Zeilen{{"1", "1"}}));
        QCOMPARE(lesen(d, QStringLiteral("SELECT * FROM dekoliste")), (Zeilen{{"1", "1", "am Rand"}}));
        QCOMPARE(lesen(d, QStringLiteral("SELECT * FROM zutatensetup")), (Zeilen{{"1", "Hausbar", ""}}));
        QCOMPARE(lesen(d, QStringLiteral("SELECT * FROM zutatensetupvorrat")),
                 (Zeilen{{"1", "1"}, {"1", "2"}}));
    }

    void fehlerhafteBeschreibungSchreibtNichts_data() {
        // Each case replaces the text "alt" in the valid document by "neu" and expects "meldung"
        // as part of the error. The replacement hits each occurrence, so "alt" has to be long
        // enough to occur only once.
        QTest::addColumn<QByteArray>("alt");
        QTest::addColumn<QByteArray>("neu");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("kein JSON") << QByteArray("\"setups\": [") << QByteArray("\"setups\": [[")
                                   << QStringLiteral("Kein gültiges JSON");
        QTest::newRow("fremdes Format")
            << QByteArray("\"format\": \"mixothek-sammlung\", ") << QByteArray()
            << QStringLiteral("„$.format“: erwartet wird der Text „mixothek-sammlung“");
        // The key is part of the pattern: with "zutat" in front only the reference in the recipe
        // changes, while the definition, which uses "name", stays.
        QTest::newRow("unbekannte Zutat")
            << QByteArray("\"zutat\": \"Limettensaft\"") << QByteArray("\"zutat\": \"Limettensaf\"")
            << QStringLiteral("Zutat „Limettensaf“ gibt es in „$.zutaten“ nicht");
        QTest::newRow("unbekannte Variation")
            << QByteArray("\"variation\": \"Rohrzucker\"") << QByteArray("\"variation\": \"Honig\"")
            << QStringLiteral("Zutat „Honig“ gibt es in „$.zutaten“ nicht");
        QTest::newRow("unbekannte Deko")
            << QByteArray("\"deko\": \"Limettenscheibe\"") << QByteArray("\"deko\": \"Schirmchen\"")
            << QStringLiteral("Deko „Schirmchen“ gibt es in „$.deko“ nicht");
        QTest::newRow("unbekannte Gruppe")
            << QByteArray("\"gruppen\": [ \"Sours\" ]") << QByteArray("\"gruppen\": [ \"Süß\" ]")
            << QStringLiteral("Gruppe „Süß“ gibt es in „$.gruppen“ nicht");
        QTest::newRow("Vorrat mit unbekannter Zutat")
            << QByteArray("\"vorrat\": [ \"Weißer Rum\"") << QByteArray("\"vorrat\": [ \"Brauner Rum\"")
            << QStringLiteral("Zutat „Brauner Rum“ gibt es in „$.zutaten“ nicht");
        // Rohrzucker is the fourth ingredient, index 3 counted from 0. The message points to this
        // first occurrence, not to the repeated one.
        QTest::newRow("Zutat zweimal")
            << QByteArray("{ \"name\": \"Rohrzucker\" }")
            << QByteArray("{ \"name\": \"Rohrzucker\" }, { \"name\": \"Rohrzucker\" }")
            << QStringLiteral("Zutat „Rohrzucker“ steht schon bei „$.zutaten[3].name“");
        // Only the third ingredient line of the recipe has "pflicht" false, so exactly that one is
        // misspelt and the path ends in zutaten[2].
        QTest::newRow("Tippfehler im Schlüssel")
            << QByteArray("\"pflicht\": false") << QByteArray("\"pflict\": false")
            << QStringLiteral("„$.cocktails[0].zutaten[2].pflict“: unbekannter Eintrag");
        QTest::newRow("Ja/Nein als Text")
            << QByteArray("\"pflicht\": false") << QByteArray("\"pflicht\": \"nein\"")
            << QStringLiteral("erwartet wird true, false oder null, hier steht aber der Text „nein“");
    }
    void fehlerhafteBeschreibungSchreibtNichts() {
        QFETCH(QByteArray, alt);
        QFETCH(QByteArray, neu);
        QFETCH(QString, meldung);
        // A pattern that no longer occurs would leave the document valid, and the case would then
        // fail with the misleading "ohne Fehler geladen".
        QVERIFY2(basis.contains(alt), alt.constData());
        QByteArray json = basis;
        json.replace(alt, neu);

        // The method runs once per data row; the static counter survives from row to row and gives
        // each its own file name.
        static int fall = 0;
        auto datenbank = leereDatenbank(QStringLiteral("fehler%1.mdb").arg(++fall));
        try {
            beispiele::EinfuegenAus(*datenbank, json);
            // Reached only when the loader accepts the document. QFAIL records the failure and
            // returns, so the table check below is skipped.
            QFAIL("ohne Fehler geladen");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), beispiele::UngueltigeBeispiele);
            QVERIFY2(f.Beschreibung().contains(meldung), qPrintable(f.Beschreibung()));
        }
        // A reference fails only after earlier parts of the document may have been written, so
        // each table of the schema must be empty again. The table name is appended to both sides
        // to make a failure readable, as in "0 zutaten".
        for (const db::Tabelle& t : db::Schema()) {
            const QString name = QString::fromUtf8(t.name);
            QCOMPARE(lesen(*datenbank, QStringLiteral("SELECT count(*) FROM ") + name).first().first() + ' ' +
                         name,
                     QStringLiteral("0 ") + name);
        }
    }
};

QTEST_GUILESS_MAIN(TestBeispielsammlung)
#include "tst_Beispielsammlung.moc"
