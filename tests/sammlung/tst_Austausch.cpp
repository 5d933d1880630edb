// The collection outside the program: backup, export and import as a user runs them, and the
// recipe cards and the homepage as commands of the tool.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <limits>
#include <memory>

#include "FeindlicheSammlung.h"
#include "Prozesslauf.h"
#include "Testumgebung.h"
#include "Wertaufbau.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Transaktion.h"
#include "sammlung/Austausch.h"
#include "sammlung/AustauschJson.h"

namespace {

// Both macros must be string literals set by the build: the program that the tests start as a
// process, and the schema file that the Python check opens.
const QString werkzeug = QStringLiteral(MIXOTHEK_DB);
const QString schema = QStringLiteral(AUSTAUSCH_SCHEMA);

// The environment for one run of the tool. A password variable set in the tester's shell is taken
// out first, and with an empty `passwort` it stays out altogether instead of being set to nothing.
// `weitere` goes in last, so an entry there replaces one of the same name.
QProcessEnvironment umgebung(const QString& passwort, const QHash<QString, QString>& weitere = {}) {
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    u.remove(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"));
    if (!passwort.isEmpty()) u.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), passwort);
    for (auto it = weitere.begin(); it != weitere.end(); ++it) u.insert(it.key(), it.value());
    return u;
}

// Runs one command of the tool with the given password and hands back its exit code and both
// outputs. The password travels in the environment, not among the arguments. The call returns
// after the process is done, so a test that has to act while the tool works starts its own
// QProcess, as sichernWartetAufSperre does.
Lauf werkzeugLauf(const QStringList& argumente, const QString& passwort = QString(),
                  const QHash<QString, QString>& weitere = {}) {
    QProcess p;
    p.setProcessEnvironment(umgebung(passwort, weitere));
    p.start(werkzeug, argumente);
    return Abwarten(p);
}

QString bericht(const Lauf& lauf) {
    // The two outputs go in with one arg() call, which fills both places at once: a "%3" inside
    // the tool's own output is not taken for a place to fill.
    return QStringLiteral("code %1\n%2\n%3").arg(lauf.code).arg(lauf.aus, lauf.fehler);
}

// ---- the collection as a list of lines, every link by name, independent of the numbers ----

QString wert(const db::Variant& v) {
    // The notation keeps the types apart, so that a changed type shows up in a comparison: Null
    // becomes ∅, an empty text "", the text 1 becomes "1" in quotes and the number 1 becomes #1.
    // Whole and decimal numbers share the # and differ by their digits alone.
    switch (v.typ()) {
        case db::Variant::Typ::Null:
            return QStringLiteral("∅");
        case db::Variant::Typ::Boolesch:
            return v.toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
        case db::Variant::Typ::Text:
            return QLatin1Char('"') + v.toString() + QLatin1Char('"');
        case db::Variant::Typ::Ganzzahl:
        case db::Variant::Typ::Kommazahl:
            break;
    }
    return QStringLiteral("#") + v.toString();
}

using Zeile = QList<db::Variant>;

// Reads a whole result into memory, the fields in the order of the query's columns. The recordset
// is gone when the function returns, so callers can loop over one result while they use another.
QList<Zeile> lesen(db::Database& datenbank, const QString& sql) {
    db::Recordset satz = datenbank.OpenRecordset(sql);
    QList<Zeile> zeilen;
    for (; !satz.Eof(); satz.MoveNext()) {
        Zeile z;
        for (int i = 0; i < satz.FieldCount(); ++i) z << satz.Fields(i).Value();
        zeilen << z;
    }
    return zeilen;
}

// nr -> name of one catalogue; a link to no row shows its number.
struct Katalog {
    QHash<qint64, QString> namen;
    // A link counts as a hit when it is stored as a whole number and a row has that number. The
    // type is asked first because toLongLong() on 2.5 would give a whole number and could make it
    // look like a link to a neighbouring row; instead it reads "→ins Leere #2.5". A hit on a row
    // with an empty name leaves the arrow alone.
    QString verweis(const db::Variant& nr) const {
        if (nr.typ() == db::Variant::Typ::Ganzzahl && namen.contains(nr.toLongLong()))
            return QStringLiteral("→") + namen.value(nr.toLongLong());
        return QStringLiteral("→ins Leere ") + wert(nr);
    }
};

// Rows of other tools beyond the hostile collection: names that differ only in case (as published
// cocktail lists hold "Angostura Bitters" and "Angostura bitters"), texts that begin with U+FEFF,
// and a link stored as 2.5 where a row 2 exists.
struct Randfaelle {
    static QString Bom() { return QString(QChar(0xFEFF)); }
    // Two marks in a row: a reader that swallows just one at the start of a text still gives a
    // different result.
    static QString Zubereitung() { return Bom() + Bom() + QStringLiteral("Schütteln."); }

    // Adds its rows to whatever the database holds already. Its own three ingredients are enough
    // for a row 2 to exist, so the link 2.5 has a row beside it in an otherwise empty database
    // too.
    explicit Randfaelle(TestDatenbank& t) {
        const int gross = t.Zutat(QStringLiteral("Angostura Bitters"), true, false);
        const int klein = t.Zutat(QStringLiteral("Angostura bitters"), true, false);
        const int eis = t.Zutat(Bom() + QStringLiteral("Eis"));
        const int fizz = t.Cocktail(QStringLiteral("Gin Fizz"), Bom(), Zubereitung());
        // The line names one spelling as the ingredient and the other as its replacement, so an
        // exchange that mixes up the two rows changes the list that abbild() gives.
        t.Zutatenzeile(fizz, klein, QStringLiteral("1 dash"), gross, QStringLiteral("2 dash"));
        t.Zutatenzeile(fizz, eis, Bom() + QStringLiteral("4 Würfel"));
        const int fizzGross = t.Cocktail(QStringLiteral("GIN FIZZ"));
        t.Zutatenzeile(fizzGross, gross, QStringLiteral("1 dash"));
        t.Zutatenzeile(fizzGross, 2, QStringLiteral("2 cl"));
        // Picks the line by its amount: the "1 dash" line of the same cocktail keeps its whole
        // number and stays a working link.
        t.Sql(QStringLiteral("UPDATE zutatenliste SET zutat = 2.5 WHERE cocktail = ? AND menge = '2 cl'"),
              {fizzGross});
    }
};

// Writes the collection as lines of text that two databases can be compared by. Own row numbers
// are left out, so a copy that numbers its rows anew gives the same list, provided the order is
// the same. Links are written as the name they lead to, and a link into nothing shows its number,
// so that number has to survive as well. The catalogues come first because their names are needed
// for the lines of the cocktails and setups.
QStringList abbild(db::Database& d) {
    QStringList a;
    Katalog gruppen, zutaten, deko;
    for (const Zeile& z :
         lesen(d, QStringLiteral("SELECT nr, name, beschreibung FROM cocktailgruppen ORDER BY nr"))) {
        gruppen.namen.insert(z[0].toLongLong(), z[1].toString());
        a << QStringLiteral("Gruppe %1 %2").arg(wert(z[1]), wert(z[2]));
    }
    // The values are taken by position: nr first, then the name, then the three remaining columns
    // in the order of the table.
    for (const Zeile& z : lesen(d, QStringLiteral("SELECT * FROM zutaten ORDER BY nr"))) {
        zutaten.namen.insert(z[0].toLongLong(), z[1].toString());
        a << QStringLiteral("Zutat %1 %2 %3 %4").arg(wert(z[1]), wert(z[2]), wert(z[3]), wert(z[4]));
    }
    for (const Zeile& z : lesen(d, QStringLiteral("SELECT nr, name, beschreibung FROM deko ORDER BY nr"))) {
        deko.namen.insert(z[0].toLongLong(), z[1].toString());
        a << QStringLiteral("Deko %1 %2").arg(wert(z[1]), wert(z[2]));
    }
    // The lines are read once and then filtered for each cocktail, in the order of their rowid,
    // which is the order they were stored in. A line whose cocktail has no row is picked up by no
    // pass of the loop below and so does not appear in the list.
    const QList<Zeile> mitglieder =
        lesen(d, QStringLiteral("SELECT cocktail, gruppe FROM gruppenzugehörigkeit ORDER BY rowid"));
    const QList<Zeile> linien = lesen(d, QStringLiteral("SELECT * FROM zutatenliste ORDER BY rowid"));
    const QList<Zeile> dekolinien = lesen(d, QStringLiteral("SELECT * FROM dekoliste ORDER BY rowid"));
    for (const Zeile& c : lesen(d, QStringLiteral("SELECT * FROM cocktails ORDER BY nr"))) {
        a << QStringLiteral("Cocktail %1 %2 %3 %4 %5 %6")
                 .arg(wert(c[1]), wert(c[2]), wert(c[3]), wert(c[4]), wert(c[5]), wert(c[6]));
        const qint64 nr = c[0].toLongLong();
        for (const Zeile& m : mitglieder)
            if (m[0].toLongLong() == nr) a << QStringLiteral("  in Gruppe ") + gruppen.verweis(m[1]);
        for (const Zeile& z : linien) {
            if (z[0].toLongLong() != nr) continue;
            // 0 as replacement means "none" and reads "statt keiner". Null is kept apart from it
            // and reads "→ins Leere ∅", so an exchange that turns one into the other is noticed.
            const bool keine = !z[3].IsNull() && z[3].toLongLong() == 0;
            a << QStringLiteral("  Zutat %1 %2 statt %3 %4 Pflicht %5 %6")
                     .arg(zutaten.verweis(z[1]), wert(z[2]),
                          keine ? QStringLiteral("keiner") : zutaten.verweis(z[3]), wert(z[4]), wert(z[5]),
                          wert(z[6]));
        }
        for (const Zeile& z : dekolinien)
            if (z[0].toLongLong() == nr)
                a << QStringLiteral("  Deko %1 %2").arg(deko.verweis(z[1]), wert(z[2]));
    }
    // Handled like the lines of the cocktails: read once, then sorted to each setup by its number.
    // Stock of a setup without a row does not appear.
    const QList<Zeile> vorrat =
        lesen(d, QStringLiteral("SELECT setup, zutat FROM zutatensetupvorrat ORDER BY rowid"));
    for (const Zeile& s :
         lesen(d, QStringLiteral("SELECT nr, name, beschreibung FROM zutatensetup ORDER BY nr"))) {
        a << QStringLiteral("Setup %1 %2").arg(wert(s[1]), wert(s[2]));
        for (const Zeile& v : vorrat)
            if (v[0].toLongLong() == s[0].toLongLong())
                a << QStringLiteral("  Vorrat ") + zutaten.verweis(v[1]);
    }
    return a;
}

// Opens a file through the data layer, as a connection of its own beside any that a test already
// holds. The password is appended as it is, without escaping, and rundreise sends one with a
// semicolon, an equals sign and quotes through here. The connection lasts as long as the returned
// pointer.
std::shared_ptr<db::Database> oeffnen(const QString& pfad, const QString& passwort) {
    auto ws = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
    return ws->OpenDatabase(pfad, false, false, QStringLiteral(";pwd=") + passwort);
}

// Hidden files are listed as well, because a file under construction may have a name that begins
// with a dot. The order by name makes the list comparable.
QStringList dateienIn(const QString& ordner) {
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives the same empty array for a file that cannot be opened and for one without content, so
// tests that need the difference ask QFileInfo::exists().
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when the function returns, so the content is on its way to the tool before a
// test starts it. A failing QVERIFY leaves just this helper: the calling test carries on, with the
// failure recorded.
void schreiben(const QString& pfad, const QByteArray& text) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A small valid document; the broken ones below each change one thing in it.
QByteArray dokument(const QString& cocktails,
                    const QString& zutaten = QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                    const QString& kopf = QStringLiteral(R"("format": "mixothek-sammlung", "version": 1)"),
                    const QString& setups = QStringLiteral("[]")) {
    // The four parts are filled in by a single arg() call, so a percent sign in one of them cannot
    // be taken for another's place. There is no entry for groups or decorations: a document may
    // leave these out, and the tests that read one successfully rely on it.
    return QStringLiteral(R"({%1, "zutaten": %2, "cocktails": %3, "setups": %4})")
        .arg(kopf, zutaten, cocktails, setups)
        .toUtf8();
}

}  // namespace

// Runs the commands of the tool as separate processes where the exit code, the messages and the
// files left behind matter, and calls the functions of `austausch` directly where a single value
// or exception does. ordner_ is one folder for the whole run of the class, while files of the same
// name come up again with the next data row. Tests therefore remove their target first, since
// export, import and sichern refuse one that exists. Tests that check a whole folder listing for
// leftovers use a folder of their own or filter by name.
class TestAustausch : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    QString pfad(const QString& name) const { return ordner_.filePath(name); }

private slots:
    // Qt Test calls this before every data row; if the folder could not be created, the row fails
    // here and not with a puzzling message from the tool.
    void init() { QVERIFY(ordner_.isValid()); }

    // Export, then import into a new file, gives the same collection: texts, Null, flags, lines
    // in their order, links into nothing, stock. A second export is the same document.
    void rundreise_data() {
        QTest::addColumn<bool>("feindlich");
        QTest::addColumn<QString>("passwort");
        QTest::newRow("Beispielsammlung") << false << QString();
        // The password is chosen for its characters: the single quote ends a text in SQL, while
        // the semicolon and equals sign separate entries in a connection string such as ";pwd=".
        QTest::newRow("Beispielsammlung verschlüsselt") << false << QStringLiteral("Ge'heim;=\"ß");
        QTest::newRow("feindlich") << true << QString();
        QTest::newRow("feindlich verschlüsselt") << true << QStringLiteral("Zq7'Kennwort");
    }
    // Takes one source through export and import, compares the two databases as lists of lines,
    // then exports the new one and compares the two documents byte by byte. The first comparison
    // finds what got lost or changed, the second also finds a document that depends on the row
    // numbers or on the way the rows came in.
    void rundreise() {
        QFETCH(bool, feindlich);
        QFETCH(QString, passwort);
        // Declared outside the branch so that the database lives on while the commands read its
        // file.
        std::unique_ptr<TestDatenbank> test;
        QString quelle;
        if (feindlich) {
            test = std::make_unique<TestDatenbank>(passwort);
            // The hostile collection goes in first and takes the first numbers. Row 2 of the
            // ingredients is then "Strasse-Gin", and the link 2.5 that Randfaelle adds must not be
            // rounded onto it.
            FeindlicheSammlung sammlung(*test);
            Randfaelle randfaelle(*test);
            quelle = test->Pfad();
        } else {
            quelle = pfad(QStringLiteral("Beispiele.mdb"));
            QFile::remove(quelle);
            const Lauf lauf =
                werkzeugLauf({QStringLiteral("anlegen"), quelle, QStringLiteral("--beispiele")}, passwort);
            QVERIFY2(lauf.code == 0, qPrintable(bericht(lauf)));
        }
        const QString json = pfad(QStringLiteral("sammlung.json")), neu = pfad(QStringLiteral("neu.mdb")),
                      json2 = pfad(QStringLiteral("wieder.json"));
        // All three are targets of a command, and each command stops when its target exists
        // already, here from the data row before.
        for (const QString& p : {json, neu, json2}) QFile::remove(p);

        const Lauf aus = werkzeugLauf({QStringLiteral("export"), quelle, json}, passwort);
        QVERIFY2(aus.code == 0, qPrintable(bericht(aus)));
        QVERIFY2(aus.aus.contains(QStringLiteral("Export ") + json + QStringLiteral(" geschrieben: ")),
                 qPrintable(aus.aus));
        // The backreference asks for the same number twice: "Export: 6 von 6 Cocktails" matches,
        // "Export: 3 von 6 Cocktails" does not. The progress is thus checked to reach its end
        // without the test knowing how many cocktails there are. It comes on the error output, the
        // summary on the standard output.
        QVERIFY2(aus.fehler.contains(QRegularExpression(QStringLiteral("Export: (\\d+) von \\1 Cocktails"))),
                 qPrintable(aus.fehler));
        const QByteArray text = inhalt(json);
        // The document is plain text even when the source is encrypted, so the password has no
        // place in it.
        if (!passwort.isEmpty()) QVERIFY(!text.contains(passwort.toUtf8()));

        const Lauf ein = werkzeugLauf({QStringLiteral("import"), json, neu}, passwort);
        QVERIFY2(ein.code == 0, qPrintable(bericht(ein)));
        QVERIFY2(ein.aus.contains(QStringLiteral("angelegt")), qPrintable(ein.aus));

        // The connection is a temporary that ends with this statement; the list is a copy and does
        // not need it any longer.
        const QStringList vorher = abbild(*oeffnen(quelle, passwort));
        // Two empty lists would compare as equal too, so the source has to yield something first.
        QVERIFY(vorher.size() > 10);
        QCOMPARE(abbild(*oeffnen(neu, passwort)), vorher);
        if (feindlich) {
            // The data layer reads a leading U+FEFF as stored, and the document carries it.
            QVERIFY(text.contains(
                QStringLiteral("\"zubereitung\": \"%1\"").arg(Randfaelle::Zubereitung()).toUtf8()));
            // A link into nothing is written as an object with its number instead of a name.
            // Rounded to 2, this one would have come out as the name of an existing ingredient.
            QVERIFY(text.contains(R"("nr": 2.5)"));
            // Asks the column directly, past the notation of abbild(): both marks at the start
            // have to be in the new file.
            QCOMPARE(lesen(*oeffnen(neu, passwort),
                           QStringLiteral("SELECT zubereitung FROM cocktails WHERE name = 'Gin Fizz'"))[0][0]
                         .toString(),
                     Randfaelle::Zubereitung());
        }

        const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), neu}, passwort);
        QVERIFY2(pruefung.code == 0, qPrintable(bericht(pruefung)));
        const Lauf nochmal = werkzeugLauf({QStringLiteral("export"), neu, json2}, passwort);
        QVERIFY2(nochmal.code == 0, qPrintable(bericht(nochmal)));
        // Equal bytes need equal order, equal formatting and equal numbers for the links into
        // nothing. 998, for example, must still be 998 after the import, or the second document
        // would differ here.
        QCOMPARE(inhalt(json2), text);
    }

    // The document that export writes is one that the schema in the repository describes.
    void exportFolgtDemSchema() {
        // The hostile rows and the edge cases together bring Null, links into nothing, a decimal
        // link number and an empty name into one document, so the schema has to allow each of
        // these forms.
        TestDatenbank test;
        FeindlicheSammlung sammlung(test);
        Randfaelle randfaelle(test);
        test.Zutat(QString());  // an empty name, as other tools leave one, is one the schema allows
        const QString json = pfad(QStringLiteral("schema.json"));
        QFile::remove(json);
        const Lauf aus = werkzeugLauf({QStringLiteral("export"), test.Pfad(), json});
        QVERIFY2(aus.code == 0, qPrintable(bericht(aus)));

        // The first argument is the schema, the others are documents. check_schema() raises when
        // the schema itself is malformed, which ends the script with an exit code other than 0.
        // For each document it prints a line with the path and the number of errors, followed by
        // up to five of them with their place.
        const QString pruefer = QStringLiteral(
            "import json, sys, jsonschema\n"
            "s = json.load(open(sys.argv[1], encoding='utf-8'))\n"
            "jsonschema.Draft202012Validator.check_schema(s)\n"
            "v = jsonschema.Draft202012Validator(s)\n"
            "for p in sys.argv[2:]:\n"
            "    d = json.load(open(p, encoding='utf-8'))\n"
            "    fehler = sorted(v.iter_errors(d), key=str)\n"
            "    print(p, len(fehler))\n"
            "    for f in fehler[:5]: print(f.json_path, f.message)\n");
        // A document the import refuses for its types is refused by the schema as well.
        const QString falsch = pfad(QStringLiteral("falsch.json"));
        // The counterpart to the exported document: without it, a schema that allows everything
        // would pass this test as well.
        schreiben(
            falsch,
            dokument(QStringLiteral(R"([{"name": "X", "zutaten": [{"zutat": "Gin", "pflicht": "ja"}]}])")));
        QProcess p;
        // Debian's own interpreter, with python3-jsonschema from the package list.
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), pruefer, schema, json, falsch});
        const Lauf lauf = Abwarten(p);
        QVERIFY2(lauf.code == 0, qPrintable(bericht(lauf)));
        // The exported document is the first one passed, so its result is the first line, and " 0"
        // says that no error was found. Were there errors, bericht() would not show them here, as
        // the script still ends with 0.
        QCOMPARE(lauf.aus.split(QLatin1Char('\n')).first(), json + QStringLiteral(" 0"));
        QVERIFY2(lauf.aus.contains(falsch + QStringLiteral(" 1")), qPrintable(lauf.aus));
        // The place in jsonschema's notation is the same text that the import names for this
        // mistake in kaputtesDokument.
        QVERIFY2(lauf.aus.contains(QStringLiteral("$.cocktails[0].zutaten[0].pflicht")),
                 qPrintable(lauf.aus));
    }

    // Each broken document gives its German message naming the place, and no file appears.
    void kaputtesDokument_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("meldung");
        // Uses both ingredients of the default list, so a row that breaks the head, the catalogue
        // or the setups has nothing else wrong with it as long as Gin and Tonic stay in place.
        const QString gut =
            QStringLiteral(R"([{"name": "Gin Tonic", "zutaten": [{"zutat": "Gin"}, {"zutat": "Tonic"}]}])");
        // Each row pairs a document with the pieces its message must contain: usually the place,
        // what is expected there and what was found. The order of the pieces does not matter to
        // the check.
        QTest::newRow("falsche Version")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                        QStringLiteral(R"("format": "mixothek-sammlung", "version": 2)"))
            << QStringList{QStringLiteral("„$.version“"), QStringLiteral("Formatversion 1"),
                           QStringLiteral("die Zahl 2")};
        QTest::newRow("fremdes Format")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                        QStringLiteral(R"("version": 1)"))
            << QStringList{QStringLiteral("„$.format“"), QStringLiteral("„mixothek-sammlung“"),
                           QStringLiteral("nichts (der Eintrag fehlt)")};
        // The first cocktail is right and the second is not, so the index in the message has to be
        // 1: it counts from 0.
        QTest::newRow("Name fehlt") << dokument(QStringLiteral(
                                           R"([{"name": "A"}, {"beschreibung": "ohne Namen"}])"))
                                    << QStringList{QStringLiteral("„$.cocktails[1].name“"),
                                                   QStringLiteral("ein Text als Name"),
                                                   QStringLiteral("nichts (der Eintrag fehlt)")};
        // Null is told apart from a missing entry, although neither is a name: the row above
        // expects "nichts (der Eintrag fehlt)", this one "null".
        QTest::newRow("Name null") << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": null}])"))
                                   << QStringList{QStringLiteral("„$.zutaten[1].name“"),
                                                  QStringLiteral("ein Text als Name, hier steht aber null")};
        // An empty name is allowed, as leereNamenReisenMit shows, but just once for each
        // catalogue. The entry at index 3 repeats the one at index 1, and the message names both
        // places.
        QTest::newRow("leerer Name zweimal")
            << dokument(gut,
                        QStringLiteral(R"([{"name": "Gin"}, {"name": ""}, {"name": "Tonic"}, {"name": ""}])"))
            << QStringList{QStringLiteral("„$.zutaten[3].name“"), QStringLiteral("Zutat „“ steht schon bei "
                                                                                 "„$.zutaten[1].name“")};
        // Gin is known and Limette is not, so the message has to lead to the second line, index 1,
        // and to the list where the name is missing.
        QTest::newRow("unbekannte Zutat")
            << dokument(
                   QStringLiteral(R"([{"name": "A", "zutaten": [{"zutat": "Gin"}, {"zutat": "Limette"}]}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].zutaten[1].zutat“"),
                           QStringLiteral("Zutat „Limette“"), QStringLiteral("„$.zutaten“")};
        // "gIN" matches neither entry exactly and both when case is ignored, so there is no
        // telling which is meant. The ingredient "Gin" in the same line is no problem, as it has
        // an exact match.
        QTest::newRow("Verweis mehrdeutig in anderer Schreibung")
            << dokument(
                   QStringLiteral(R"([{"name": "A", "zutaten": [{"zutat": "Gin", "variation": "gIN"}]}])"),
                   QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}, {"name": "GIN"}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].zutaten[0].variation“"), QStringLiteral("„gIN“"),
                           QStringLiteral("„Gin“ bei „$.zutaten[0].name“"),
                           QStringLiteral("„GIN“ bei „$.zutaten[2].name“")};
        QTest::newRow("unbekannte Zutat im Vorrat")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                        QStringLiteral(R"("format": "mixothek-sammlung", "version": 1)"),
                        QStringLiteral(R"([{"name": "Bar", "vorrat": ["Gin", "Rum"]}])"))
            << QStringList{QStringLiteral("„$.setups[0].vorrat[1]“"), QStringLiteral("„Rum“")};
        // The repeat at index 2 is reported together with the first occurrence at index 0, so that
        // the user can decide which one to delete.
        QTest::newRow("Zutat doppelt im Vorrat")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                        QStringLiteral(R"("format": "mixothek-sammlung", "version": 1)"),
                        QStringLiteral(R"([{"name": "Bar", "vorrat": ["Gin", "Tonic", "Gin"]}])"))
            << QStringList{QStringLiteral("„$.setups[0].vorrat[2]“"),
                           QStringLiteral("„$.setups[0].vorrat[0]“")};
        // The two spellings differ, but both lead to the one entry "Tonic". The repeat is judged
        // by the row that a reference leads to, not by its text.
        QTest::newRow("Zutat doppelt im Vorrat in anderer Schreibung")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                        QStringLiteral(R"("format": "mixothek-sammlung", "version": 1)"),
                        QStringLiteral(R"([{"name": "Bar", "vorrat": ["Tonic", "TONIC"]}])"))
            << QStringList{QStringLiteral("„$.setups[0].vorrat[1]“"),
                           QStringLiteral("„$.setups[0].vorrat[0]“")};
        QTest::newRow("Zutat zweimal")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}, {"name": "Gin"}])"))
            << QStringList{QStringLiteral("„$.zutaten[2].name“"), QStringLiteral("„Gin“"),
                           QStringLiteral("„$.zutaten[0].name“"), QStringLiteral("mehrdeutig")};
        // The second name differs from the first by case and "SS" and is accepted. It is the
        // third, an exact repeat, that is refused, so the message points to index 2 and index 0
        // and not to index 1.
        QTest::newRow("Cocktail zweimal")
            << dokument(QStringLiteral(
                   R"([{"name": "Weiße Dame"}, {"name": "WEISSE DAME"}, {"name": "Weiße Dame"}])"))
            << QStringList{QStringLiteral("„$.cocktails[2].name“"), QStringLiteral("„$.cocktails[0].name“")};
        QTest::newRow("Pflicht als Text")
            << dokument(QStringLiteral(R"([{"name": "A", "zutaten": [{"zutat": "Gin", "pflicht": "ja"}]}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].zutaten[0].pflicht“"),
                           QStringLiteral("true, false oder null"), QStringLiteral("der Text „ja“")};
        // A number is not turned into a text without asking: 42 as an address is refused, and the
        // message repeats the value as it was read.
        QTest::newRow("Zahl statt Text")
            << dokument(QStringLiteral(R"([{"name": "A", "url": 42}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].url“"), QStringLiteral("ein Text oder null"),
                           QStringLiteral("die Zahl 42")};
        QTest::newRow("Zeilen kein Liste")
            << dokument(QStringLiteral(R"([{"name": "A", "zutaten": {"zutat": "Gin"}}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].zutaten“"), QStringLiteral("eine Liste"),
                           QStringLiteral("ein Objekt")};
        // The place goes on into the object of the link, down to its "nr". A text made of digits
        // is still a text and does not count as a number.
        QTest::newRow("Nummer als Text")
            << dokument(QStringLiteral(R"([{"name": "A", "zutaten": [{"zutat": {"nr": "15"}}]}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].zutaten[0].zutat.nr“"),
                           QStringLiteral("eine Zahl oder null"), QStringLiteral("der Text „15“")};
        // An unknown entry is refused instead of skipped; otherwise a slip of the pen like this
        // one would drop the user's value without a word.
        QTest::newRow("verschriebener Eintrag")
            << dokument(
                   QStringLiteral(R"([{"name": "A", "zutaten": [{"zutat": "Gin", "pflichtig": false}]}])"))
            << QStringList{QStringLiteral("„$.cocktails[0].zutaten[0].pflichtig“"),
                           QStringLiteral("unbekannter Eintrag")};
        // The document as a whole has the place "$", without any name or index behind it.
        QTest::newRow("Liste statt Objekt")
            << QByteArray("[1, 2]") << QStringList{QStringLiteral("„$“"), QStringLiteral("ein Objekt")};
        // In the second line the entry "version" begins in column 3, its value 1 stands in column
        // 14, the first comma in column 15 and the surplus one in column 16. Lines and columns
        // both count from 1.
        QTest::newRow("kein JSON") << QByteArray("{\"format\": \"mixothek-sammlung\",\n  \"version\": 1,,\n}")
                                   << QStringList{QStringLiteral("Kein gültiges JSON"),
                                                  QStringLiteral("Zeile 2, Spalte 16")};
        // Qt's parser lets the last of two keys win: the first would be checked, the second imported.
        QTest::newRow("Format zweimal")
            << dokument(gut, QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}])"),
                        QStringLiteral(R"("format": "anders", "format": "mixothek-sammlung", "version": 1)"))
            << QStringList{QStringLiteral("Kein gültiges JSON bei „$.format“ (Zeile 1, Spalte 22)"),
                           QStringLiteral("zweimal (zuerst in Zeile 1, Spalte 2)")};
        // In the raw string the backslash is a character of its own, so the document contains the
        // four characters \x41 and not the letter A.
        QTest::newRow("Escape \\x41") << dokument(QStringLiteral(R"([{"name": "\x41"}])"))
                                      << QStringList{QStringLiteral("„$.cocktails[0].name“"),
                                                     QStringLiteral("„\\x“ gibt es in JSON nicht")};
    }
    // Imports the broken document through the tool and expects exit code 1, every piece of the
    // message, and a folder that looks as it did before.
    void kaputtesDokument() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, meldung);
        // A folder for this row alone: the listing at the end can then be compared as a whole and
        // finds leftovers under whatever name.
        QTemporaryDir hier;
        const QString quelle = hier.filePath(QStringLiteral("quelle.json")),
                      ziel = hier.filePath(QStringLiteral("neu.mdb"));
        schreiben(quelle, json);
        const Lauf lauf = werkzeugLauf({QStringLiteral("import"), quelle, ziel});
        QCOMPARE(lauf.code, 1);
        for (const QString& teil : meldung) QVERIFY2(lauf.fehler.contains(teil), qPrintable(lauf.fehler));
        QVERIFY2(lauf.fehler.contains(QStringLiteral("es wurde nichts angelegt")), qPrintable(lauf.fehler));
        // Neither the target nor a file under construction may remain; dateienIn() lists hidden
        // files too.
        QCOMPARE(dateienIn(hier.path()), QStringList{QStringLiteral("quelle.json")});
        QVERIFY(lauf.aus.isEmpty());
    }

    // What RFC 8259 does not allow, or allows only ambiguously, is refused with the JSON path of the
    // value where it stands, and the line and column.
    void strengesJson_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<QString>("befund");
        // Leaves the object open and ends in a comma, so each row that uses it adds an entry and
        // the closing brace itself.
        const QByteArray kopf = QByteArray("{") + R"("format": "mixothek-sammlung", "version": 1, )";
        // With a parser that keeps the last of two equal keys, the empty list would replace the
        // cocktail and the import would succeed without it.
        QTest::newRow("zweite Liste am Ende leert den Import")
            << kopf + R"("cocktails": [{"name": "A"}], "cocktails": [])" + "}"
            << QStringLiteral("$.cocktails") << QStringLiteral("zweimal");
        QTest::newRow("Schlüssel zweimal, einmal als Escape-Folge")
            << kopf + R"("cocktails": [{"name": "A", "\u006eame": "B"}])" + "}"
            << QStringLiteral("$.cocktails[0].name") << QStringLiteral("zweimal");
        // Writes k0 to k39 and then k7 once more: 32 other keys lie between the two occurrences,
        // so it is not enough to compare neighbours or the first few.
        QByteArray viele = "{";
        for (int i = 0; i < 40; ++i) viele += "\"k" + QByteArray::number(i) + "\": 0, ";
        QTest::newRow("Schlüssel zweimal in einem großen Objekt")
            << viele + R"("k7": 1)" + "}" << QStringLiteral("$.k7") << QStringLiteral("zweimal");
        // A key that does not fit the dot notation is written in brackets and quotes, $['a b'],
        // where the row above has $.k7.
        QTest::newRow("Schlüssel mit Leerzeichen zweimal")
            << QByteArray(R"({"a b": 1, "a b": 2})") << QStringLiteral("$['a b']")
            << QStringLiteral("zweimal");
        // QByteArrayLiteral takes its length from the literal and keeps the \0 in the middle. From
        // a plain character pointer the array would end in front of it, and the row would test an
        // unfinished text instead.
        QTest::newRow("NUL roh im Text") << kopf + QByteArrayLiteral("\"cocktails\": [{\"name\": \"A\0B\"}]}")
                                         << QStringLiteral("$.cocktails[0].name") << QStringLiteral("U+0000");
        // Here C++ resolves the \n, so a real line feed stands between the quotes. JSON allows it
        // there as an escape sequence but not raw.
        QTest::newRow("Zeilenumbruch roh im Text")
            << kopf + "\"cocktails\": [{\"name\": \"A\nB\"}]}" << QStringLiteral("$.cocktails[0].name")
            << QStringLiteral("Steuerzeichen U+000A");
        // The fault lies inside the key, which is therefore not complete yet: the place is the
        // object around it, "$", and not an entry.
        QTest::newRow("Tabulator roh im Namen eines Eintrags")
            << QByteArray("{\"a\tb\": 1}") << QStringLiteral("$") << QStringLiteral("U+0009");
        // Just three hexadecimal digits follow before the closing quote.
        QTest::newRow("Escape \\u zu kurz") << QByteArray(R"(["\u004"])") << QStringLiteral("$[0]")
                                            << QStringLiteral("vier Hexadezimalziffern");
        // The two bytes are the letter ä. The message names the first byte, since what may follow
        // a backslash is decided byte by byte.
        QTest::newRow("Escape mit Umlaut") << QByteArray("[\"\\\xc3\xa4\"]") << QStringLiteral("$[0]")
                                           << QStringLiteral("nach einem „\\“ steht das Byte 0xC3");
        QTest::newRow("erste Hälfte eines Ersatzzeichenpaars allein")
            << QByteArray(R"(["\ud83c!"])") << QStringLiteral("$[0]") << QStringLiteral("zweite Hälfte");
        QTest::newRow("zweite Hälfte allein")
            << QByteArray(R"(["\udf78"])") << QStringLiteral("$[0]") << QStringLiteral("ohne die erste");
        QTest::newRow("kein UTF-8")
            << QByteArray("[\"\xff\"]") << QStringLiteral("$[0]")
            << QStringLiteral(
                   "kein gültiges UTF-8 (eine unvollständige oder unzulässige Bytefolge ab dem Byte 0xFF)");
        // C0 80 would spell U+0000 in two bytes. UTF-8 demands the shortest form, so this one is
        // invalid although its bits give a character.
        QTest::newRow("überlange Form") << QByteArray("[\"\xc0\x80\"]") << QStringLiteral("$[0]")
                                        << QStringLiteral("kein gültiges UTF-8");
        // ED A0 80 would be U+D800, half of a surrogate pair. Such halves have no encoding of
        // their own in UTF-8.
        QTest::newRow("Surrogat in UTF-8") << QByteArray("[\"\xed\xa0\x80\"]") << QStringLiteral("$[0]")
                                           << QStringLiteral("kein gültiges UTF-8");
        // E2 82 are the first two of the three bytes of the euro sign, and then the document ends.
        // The broken sequence is reported ahead of the quote that is missing as well.
        QTest::newRow("abgeschnittenes UTF-8")
            << QByteArray("[\"\xe2\x82") << QStringLiteral("$[0]") << QStringLiteral("kein gültiges UTF-8");
        QTest::newRow("Punkt am Ende einer Zahl")
            << QByteArray("[1.]") << QStringLiteral("$[0]") << QStringLiteral("Dezimalpunkt");
        QTest::newRow("führende Null")
            << QByteArray("[01]") << QStringLiteral("$[0]") << QStringLiteral("nicht mit einer 0");
        QTest::newRow("Pluszeichen") << QByteArray("[+1]") << QStringLiteral("$[0]") << QStringLiteral("„+“");
        // The largest double is about 1.8e308, so 1e400 would turn into infinity, which JSON has
        // no way to write.
        QTest::newRow("Zahl zu groß")
            << QByteArray("[1e400]") << QStringLiteral("$[0]") << QStringLiteral("die Zahl 1e400");
        QTest::newRow("NaN") << QByteArray("[NaN]") << QStringLiteral("$[0]") << QStringLiteral("„N“");
        QTest::newRow("True groß") << QByteArray("[True]") << QStringLiteral("$[0]") << QStringLiteral("„T“");
        QTest::newRow("tru abgeschnitten")
            << QByteArray("[tru]") << QStringLiteral("$[0]") << QStringLiteral("erwartet wird „true“");
        // The comma has already moved the reader on to the next element, so the place is index 1,
        // although no element stands there.
        QTest::newRow("Komma am Ende einer Liste")
            << QByteArray("[1,]") << QStringLiteral("$[1]") << QStringLiteral("„]“");
        // After the comma a key is expected and none has been read, so unlike in a list there is
        // no place to name but the object itself.
        QTest::newRow("Komma am Ende eines Objekts")
            << QByteArray(R"({"a": 1,})") << QStringLiteral("$") << QStringLiteral("„}“");
        QTest::newRow("einfache Anführungszeichen")
            << QByteArray("{'a': 1}") << QStringLiteral("$") << QStringLiteral("„'“");
        QTest::newRow("Kommentar danach") << QByteArray("{} // fertig") << QStringLiteral("$")
                                          << QStringLiteral("nach dem Ende des Dokuments folgt noch „/“");
        QTest::newRow("zwei Dokumente")
            << QByteArray("{}{}") << QStringLiteral("$") << QStringLiteral("nach dem Ende");
        // The outermost list is level 1 and has the place "$"; each further level adds one "[0]".
        // Level 513 is the first one too many, and its place carries 512 of them.
        // strengesJsonNimmt reads a document of exactly 512 levels.
        QTest::newRow("zu tief verschachtelt") << QByteArray(600, '[') + QByteArray(600, ']')
                                               << QStringLiteral("$") + QStringLiteral("[0]").repeated(512)
                                               << QStringLiteral("tiefer als 512 Ebenen");
        // White space alone is not a document, since RFC 8259 asks for exactly one value.
        QTest::newRow("leer") << QByteArray(" \n") << QStringLiteral("$") << QStringLiteral("leer");
        QTest::newRow("Text nicht abgeschlossen")
            << QByteArray("{\"a\": \"bc") << QStringLiteral("$.a") << QStringLiteral("nicht abgeschlossen");
        // The parser takes a NUL between values for the end of the text.
        QTest::newRow("NUL nach dem Dokument")
            << QByteArray("{}\0{\"a\": 1}", 11) << QStringLiteral("$")
            << QStringLiteral("nach dem Ende des Dokuments folgt noch U+0000");
        // The length is passed along because the array would otherwise end in front of the \0:
        // three visible characters and the NUL make 4.
        QTest::newRow("NUL als letztes Byte")
            << QByteArray("[1]\0", 4) << QStringLiteral("$") << QStringLiteral("folgt noch U+0000");
        // Six bytes with the NUL as the fifth. It stands where the second element should begin, so
        // the place is index 1.
        QTest::newRow("NUL statt eines Werts")
            << QByteArray("[1, \0]", 6) << QStringLiteral("$[1]") << QStringLiteral("es steht aber U+0000");
        // The smallest double above zero is about 4.9e-324. 1e-400 would become 0 unnoticed, and a
        // value that changes on reading is refused.
        QTest::newRow("Zahl zu klein für eine Kommazahl")
            << QByteArray("[1e-400]") << QStringLiteral("$[0]") << QStringLiteral("die Zahl 1e-400");
        QTest::newRow("führende Null im Objekt")
            << QByteArray(R"({"a": -01})") << QStringLiteral("$.a") << QStringLiteral("nicht mit einer 0");
        QTest::newRow("falsche zweite Hälfte") << QByteArray(R"(["\ud83c\u0041"])") << QStringLiteral("$[0]")
                                               << QStringLiteral("es folgt aber „\\u0041“");
        // No comma has been read after the 1, so the place is still index 0, unlike in the row
        // with the comma at the end of a list.
        QTest::newRow("Wort nach einem Wert der Liste")
            << QByteArray("[1 tru]") << QStringLiteral("$[0]")
            << QStringLiteral("nach einem Wert der Liste muss ein Komma oder „]“ stehen, es steht aber „t“");
        QTest::newRow("Escape am Ende") << QByteArray("[\"a\\") << QStringLiteral("$[0]")
                                        << QStringLiteral("mitten in einer Escape-Folge");
        // The key is complete when the colon turns out to be missing, so the place already names
        // the entry.
        QTest::newRow("Doppelpunkt fehlt")
            << QByteArray(R"({"a" 1})") << QStringLiteral("$.a") << QStringLiteral("Doppelpunkt");
    }
    // Calls the reader directly, without a process for each row. Many of the rows are no
    // collection at all but a bare list or an object with foreign keys; the message must still be
    // about the JSON, so the syntax has to be judged ahead of the content.
    void strengesJson() {
        QFETCH(QByteArray, json);
        QFETCH(QString, stelle);
        QFETCH(QString, befund);
        try {
            austausch::Lesen(json);
            // Reached when the text was read without an exception, which is the failure this test
            // looks for.
            QFAIL("eingelesen");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), fehlernummer::UngueltigesDateiformat);
            QVERIFY2(f.Beschreibung().startsWith(
                         QStringLiteral("Kein gültiges JSON bei „%1“ (Zeile ").arg(stelle)),
                     qPrintable(f.Beschreibung()));
            QVERIFY2(f.Beschreibung().contains(befund), qPrintable(f.Beschreibung()));
        }
    }

    // What RFC 8259 allows is read exactly, also what QJsonDocument reads otherwise: a U+FEFF at
    // the start of a text.
    void strengesJsonNimmt_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QJsonValue>("wert");
        const QString bom(QChar(0xFEFF));
        // The literal is split behind \xbf because the letter a is a hexadecimal digit too and C++
        // would count it as part of the escape. The first text has the mark as raw bytes, the
        // second as an escape, and both must keep it.
        QTest::newRow("U+FEFF am Anfang eines Textes") << QByteArray(
                                                              "[\"\xef\xbb\xbf"
                                                              "a\", \"\\ufeffb\"]")
                                                       << QJsonValue(QJsonArray{bom + u'a', bom + u'b'});
        // The same for a key: if the mark got lost here, the entry would be found under "a".
        QTest::newRow("U+FEFF am Anfang eines Schlüssels") << QByteArray(
                                                                  "{\"\xef\xbb\xbf"
                                                                  "a\": 1}")
                                                           << QJsonValue(QJsonObject{{bom + u'a', 1}});
        // In front of the document the same three bytes are a mark of the encoding and are
        // skipped. Inside a text, as in the rows above, they belong to the content.
        QTest::newRow("Byte-Order-Mark vor dem Dokument")
            << QByteArray("\xef\xbb\xbf{\"a\": 1}") << QJsonValue(QJsonObject{{QStringLiteral("a"), 1}});
        QTest::newRow("Escape-Folgen")
            << QByteArray("[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0000\\u00e4\\ud83c\\udf78\"]")
            << QJsonValue(
                   QJsonArray{QStringLiteral("\"\\/\b\f\n\r\t") + QChar(0) + QStringLiteral("ä\U0001F378")});
        // Characters of two, three and four bytes, and DEL: RFC 8259 forbids raw control
        // characters up to U+001F, and 0x7F is not among them.
        QTest::newRow("UTF-8 roh, DEL roh") << QByteArray("[\"\xc3\xa4\xe2\x82\xac\xf0\x9f\x8d\xb8\x7f\"]")
                                            << QJsonValue(QJsonArray{QStringLiteral("ä€\U0001F378\x7f")});
        // 9007199254740993 is 2 to the power of 53 plus 1, which no double can hold; it would
        // become 9007199254740992. The last entry therefore passes only if whole numbers stay
        // whole.
        QTest::newRow("Zahlen") << QByteArray("[0, -0, 12, -3.25, 1E+2, 2e-1, 9007199254740993]")
                                << QJsonValue(
                                       QJsonArray{0, -0.0, 12, -3.25, 100.0, 0.2, qint64(9007199254740993)});
        QTest::newRow("Werte ohne Objekt") << QByteArray(" \t\r\n true ") << QJsonValue(true);
        QTest::newRow("leere Schlüssel und Behälter")
            << QByteArray(R"({"": [], "b": {}, "c": null, "d": false})")
            << QJsonValue(QJsonObject{{QString(), QJsonArray()},
                                      {QStringLiteral("b"), QJsonObject()},
                                      {QStringLiteral("c"), QJsonValue::Null},
                                      {QStringLiteral("d"), false}});
        // One hundred different keys from k99 down to k0, so the order of arrival is not the
        // sorted one. None may be mistaken for a repeat of another, such as k1 for k10.
        QByteArray viele = "{";
        QJsonObject erwartet;
        for (int i = 99; i >= 0; --i) {
            viele += "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + (i ? ", " : "}");
            erwartet.insert(QStringLiteral("k%1").arg(i), i);
        }
        QTest::newRow("viele Schlüssel") << viele << QJsonValue(erwartet);
        // 511 lists around one object are exactly 512 levels, the most that is allowed. Undefined
        // as the expected value means that reading without an exception is enough.
        QTest::newRow("512 Ebenen") << QByteArray(511, '[') + "{}" + QByteArray(511, ']')
                                    << QJsonValue(QJsonValue::Undefined);
    }
    // Lets the reader send its events to a Wertaufbau and compares the value built from them with
    // the expected one. A refusal is reported with the reader's own message, which names the
    // place.
    void strengesJsonNimmt() {
        QFETCH(QByteArray, json);
        QFETCH(QJsonValue, wert);
        Wertaufbau gelesen;
        try {
            austausch::JsonLesen(json, gelesen);
        } catch (const Fehler& f) {
            QFAIL(qPrintable(f.Beschreibung()));
        }
        if (!wert.isUndefined()) QCOMPARE(gelesen.wert, wert);
    }

    // A link into nothing stays one: its number is kept when free, moved above all numbers when a
    // new row took it, the same number everywhere, and a later row of the program does not land on it.
    // A number no row can have (not whole, not above 0) stays as it is.
    void verweisInsLeereBleibtLeer() {
        // In the new file Gin, Tonic and Eis get the numbers 1, 2 and 3. The old link to 2 led
        // nowhere but would now hit Tonic, so it needs another number. 500 is free and can stay.
        // The stock refers to the same old 2 and has to follow the first line's new number.
        const austausch::Sammlung sammlung = austausch::Lesen(dokument(
            QStringLiteral(R"([{"name": "A", "zutaten": [{"zutat": {"nr": 2}, "variation": {"nr": 500}},
                                                         {"zutat": "Gin", "variation": null},
                                                         {"zutat": "Tonic", "variation": {"nr": null}},
                                                         {"zutat": {"nr": 2.5}, "variation": {"nr": -7}}]}])"),
            QStringLiteral(R"([{"name": "Gin"}, {"name": "Tonic"}, {"name": "Eis"}])"),
            QStringLiteral(R"("format": "mixothek-sammlung", "version": 1)"),
            QStringLiteral(R"([{"name": "Bar", "vorrat": ["Eis", {"nr": 2}]}])")));
        TestDatenbank test;
        austausch::Einfuegen(test.Db(), sammlung);
        const QList<Zeile> z =
            lesen(test.Db(), QStringLiteral("SELECT zutat, variation FROM zutatenliste ORDER BY rowid"));
        QCOMPARE(z.size(), 4);
        // The fourth line holds the two numbers that no row can have. They cannot collide with
        // anything, so they arrive unchanged, 2.5 even with its fraction.
        QCOMPARE(z[3][0], db::Variant(2.5));
        QCOMPARE(z[3][1], db::Variant(-7));
        const qint64 leer = z[0][0].toLongLong();
        // 3 is the highest number given to an ingredient, so whatever is above it belongs to no
        // row of the document.
        QVERIFY2(leer > 3, qPrintable(QString::number(leer)));
        QCOMPARE(z[0][1].toLongLong(), 500);
        // A replacement of null in the document means "none" and is stored as 0. The object {"nr":
        // null} in the next line is the form for a Null in the column.
        QCOMPARE(z[1][1].toLongLong(), 0);
        QVERIFY(z[2][1].IsNull());
        QCOMPARE(lesen(test.Db(), QStringLiteral("SELECT zutat FROM zutatensetupvorrat ORDER BY rowid"))[1][0]
                     .toLongLong(),
                 leer);
        // Counts the rows with one of the two numbers: the import must not create ingredients just
        // to make the links work.
        QCOMPARE(lesen(test.Db(), QStringLiteral("SELECT count(*) FROM zutaten WHERE nr = 500 OR nr = ") +
                                      QString::number(leer))[0][0]
                     .toInt(),
                 0);
        // Three ingredients alone would give the next row a number near 4, and counting on from
        // there would one day reach 500 and bring the dead link to life. The next number therefore
        // has to lie above it at once.
        const int spaeter = test.Zutat(QStringLiteral("Limette"));
        QVERIFY2(spaeter > 500, qPrintable(QString::number(spaeter)));
    }

    // Links into nothing at the top of the 32-bit range or beyond it (a hand-made document, another
    // tool): each gets a number that no row has and that fits, the same one for the same old number,
    // and the program can still add rows after the import.
    void verweisInsLeereImBereich_data() {
        QTest::addColumn<QString>("gruppen");
        // 2147483647 is the largest signed 32-bit number. Kept as it is, it would leave no higher
        // number for the next group.
        QTest::newRow("größte 32-Bit-Zahl") << QStringLiteral(R"([{"nr": 2147483647}])");
        // The group G of the document takes number 1, so the second link collides with a row while
        // the first stands at the top of the range.
        QTest::newRow("größte und eine vergebene") << QStringLiteral(R"([{"nr": 2147483647}, {"nr": 1}])");
        // The first and third number are the same and must stay the same; 1e12 must become a
        // different one. Cutting the numbers down to 32 bits would not guarantee that.
        QTest::newRow("jenseits von 32 Bit")
            << QStringLiteral(R"([{"nr": 2147483648}, {"nr": 1e12}, {"nr": 2147483648}])");
        // 1073741824 is 2 to the power of 30, followed by its neighbour and a small free number.
        // Whichever of them are kept or moved, the three must not fall together.
        QTest::newRow("an der Grenze des Behaltens")
            << QStringLiteral(R"([{"nr": 1073741824}, {"nr": 1073741825}, {"nr": 2}])");
    }
    void verweisInsLeereImBereich() {
        QFETCH(QString, gruppen);
        const QByteArray json =
            QStringLiteral(
                R"({"format": "mixothek-sammlung", "version": 1, "gruppen": [{"name": "G"}],
                                        "cocktails": [{"name": "A", "gruppen": %1}]})")
                .arg(gruppen)
                .toUtf8();
        TestDatenbank test;
        QList<double> alt;
        // Fetches the old numbers from the same text with Qt's parser. As doubles they are still
        // exact at this size, so they can be compared for equality below.
        for (const QJsonValue v : QJsonDocument::fromJson(json)
                                      .object()[QStringLiteral("cocktails")][0][QStringLiteral("gruppen")]
                                      .toArray())
            alt << v[QStringLiteral("nr")].toDouble();
        try {
            austausch::Einfuegen(test.Db(), austausch::Lesen(json));
        } catch (const Fehler& f) {
            QFAIL(qPrintable(f.Beschreibung()));
        }
        const QList<Zeile> neu =
            lesen(test.Db(), QStringLiteral("SELECT gruppe FROM gruppenzugehörigkeit ORDER BY rowid"));
        QCOMPARE(neu.size(), alt.size());
        for (qsizetype i = 0; i < neu.size(); ++i) {
            QCOMPARE(neu[i][0].typ(), db::Variant::Typ::Ganzzahl);
            const qint64 nr = neu[i][0].toLongLong();
            // Above 1, because G has that number and the link would otherwise lead to it, and
            // within 32 bits.
            QVERIFY2(nr > 1 && nr <= std::numeric_limits<qint32>::max(), qPrintable(QString::number(nr)));
            // Compares each pair: the new numbers are equal exactly where the old ones were. For
            // 2147483648, 1e12, 2147483648 the first and third must agree and the second differ
            // from both.
            for (qsizetype j = 0; j < i; ++j) QCOMPARE(nr == neu[j][0].toLongLong(), alt[i] == alt[j]);
        }
        int spaeter = 0;
        try {
            // The import has to leave room at the top of the range, or the program could not store
            // a new group any more.
            spaeter = test.Gruppe(QStringLiteral("Später"));
        } catch (const Fehler& f) {
            QFAIL(qPrintable(QStringLiteral("%1 %2").arg(f.Nummer()).arg(f.Beschreibung())));
        }
        // The new group lies above every dead link, so neither it nor one counted on from it lands
        // on such a number.
        for (const Zeile& z : neu) QVERIFY(z[0].toLongLong() < spaeter);
    }

    // Names that differ only in case, as files of other tools hold them, are read as two; a
    // reference names one exactly, or in another spelling when only one name matches.
    void namenInAndererSchreibung() {
        // "Angostura bitters" matches two entries when case is ignored, but one of them exactly,
        // and that one wins. "tonic" and "TONIC" have no exact match and a single one in another
        // spelling, so both lead to "Tonic". The cocktails "A" and "a" and the setups "Bar" and
        // "BAR" are no repeats of each other.
        const QByteArray json = QByteArrayLiteral(
            R"({"format": "mixothek-sammlung", "version": 1,
                "zutaten": [{"name": "Angostura Bitters"}, {"name": "Angostura bitters"}, {"name": "Tonic"}],
                "cocktails": [{"name": "A", "zutaten": [{"zutat": "Angostura bitters"}, {"zutat": "Angostura Bitters"},
                                                        {"zutat": "tonic", "variation": "TONIC"}]},
                              {"name": "a"}],
                "setups": [{"name": "Bar", "vorrat": ["TONIC", "Angostura bitters"]}, {"name": "BAR"}]})");
        TestDatenbank test;
        try {
            austausch::Einfuegen(test.Db(), austausch::Lesen(json));
        } catch (const Fehler& f) {
            QFAIL(qPrintable(f.Beschreibung()));
        }
        // Collects the first column of a query as texts, in the order the query asks for.
        const auto namen = [&](const QString& sql) {
            QStringList n;
            for (const Zeile& z : lesen(test.Db(), sql)) n << z[0].toString();
            return n;
        };
        // The join goes by number, so the names show which row each line was really tied to. The
        // order of the document puts the lower-case spelling first.
        QCOMPARE(
            namen(QStringLiteral("SELECT z.name FROM zutatenliste l INNER JOIN zutaten z ON z.nr = l.zutat "
                                 "ORDER BY l.rowid")),
            QStringList({QStringLiteral("Angostura bitters"), QStringLiteral("Angostura Bitters"),
                         QStringLiteral("Tonic")}));
        // One name comes back for three lines: the other two have no replacement, and the inner
        // join drops them.
        QCOMPARE(namen(QStringLiteral("SELECT z.name FROM zutatenliste l INNER JOIN zutaten z ON z.nr = "
                                      "l.variation")),
                 QStringList{QStringLiteral("Tonic")});
        QCOMPARE(
            namen(QStringLiteral("SELECT z.name FROM zutatensetupvorrat v INNER JOIN zutaten z ON z.nr = "
                                 "v.zutat ORDER BY v.rowid")),
            QStringList({QStringLiteral("Tonic"), QStringLiteral("Angostura bitters")}));
        QCOMPARE(namen(QStringLiteral("SELECT name FROM cocktails ORDER BY nr")),
                 QStringList({QStringLiteral("A"), QStringLiteral("a")}));
        QCOMPARE(namen(QStringLiteral("SELECT name FROM zutatensetup ORDER BY nr")),
                 QStringList({QStringLiteral("Bar"), QStringLiteral("BAR")}));
    }

    // A value the document cannot carry, in a link or a yes/no column, is refused at export with
    // its table, row and column; no file appears.
    // Entries with the empty text as their name, as other tools write them, go out and come back
    // as they were, links to them included; the export says how many there are.
    void leereNamenReisenMit() {
        // One row with an empty name in each of the five tables with names: group, ingredient,
        // decoration, setup and cocktail. This makes the 5 in the export's note; Gin and "Gin pur"
        // do not count.
        TestDatenbank test;
        const int gruppe = test.Gruppe(QString());
        const int zutat = test.Zutat(QString(), true, false);
        const int gin = test.Zutat(QStringLiteral("Gin"));
        const int deko = test.Deko(QString());
        const int setup = test.Setup(QString());
        const int cocktail = test.Cocktail(QString());
        test.Zutatenzeile(cocktail, zutat, QStringLiteral("2 cl"), gin);
        // The nameless ingredient is used here as a replacement and in the line above as the
        // ingredient, so both kinds of link have to survive an empty name.
        test.Zutatenzeile(test.Cocktail(QStringLiteral("Gin pur")), gin, QStringLiteral("4 cl"), zutat);
        test.Dekozeile(cocktail, deko);
        test.Mitglied(gruppe, cocktail);
        test.Vorrat(setup, zutat);
        const QString json = pfad(QStringLiteral("leer.json")), neu = pfad(QStringLiteral("leer.mdb"));
        for (const QString& p : {json, neu}) QFile::remove(p);

        const Lauf aus = werkzeugLauf({QStringLiteral("export"), test.Pfad(), json});
        QVERIFY2(aus.code == 0, qPrintable(bericht(aus)));
        QVERIFY2(aus.fehler.contains(QStringLiteral(
                     "Hinweis: 5 Einträge haben einen leeren Namen; sie stehen so im Export.")),
                 qPrintable(aus.fehler));
        const Lauf ein = werkzeugLauf({QStringLiteral("import"), json, neu});
        QVERIFY2(ein.code == 0, qPrintable(bericht(ein)));
        // For a link that works, abbild() writes the arrow and the name, here nothing more than
        // the arrow. A link that got lost would read "→ins Leere" with its number.
        const QStringList vorher = abbild(test.Db());
        // Links to the entries without a name point at them, not into nothing.
        for (const char* zeile : {"  Zutat → \"2 cl\" statt →Gin \"\" Pflicht ja \"\"", "  Deko → \"\"",
                                  "  in Gruppe →", "  Vorrat →"})
            QVERIFY2(vorher.contains(QString::fromUtf8(zeile)), zeile);
        QCOMPARE(abbild(*oeffnen(neu, QString())), vorher);
    }

    // An export never writes what its import would refuse for its size: the document is
    // measured against the same limit before anything is in place, and the message names the
    // longest text; a document of just the limit goes through.
    void exportHaeltDieGrenzeDesImports() {
        TestDatenbank test;
        FeindlicheSammlung sammlung(test);
        const int lang = test.Cocktail(QStringLiteral("Lang"), QString(), QString(3000, QLatin1Char('x')));
        // Measures the document first without a limit of its own, so that the test can set one
        // that is exactly a byte too small.
        const qint64 groesse = austausch::Exportieren(test.Db()).json.size();
        try {
            austausch::Exportieren(test.Db(), {}, groesse - 1);
            QFAIL("exportiert");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), fehlernummer::Ueberlauf);
            // At this size the megabytes are rounded to 0 on both sides; the bytes in brackets
            // show that the two numbers differ by one.
            QVERIFY2(
                f.Beschreibung().startsWith(
                    QStringLiteral("Das Dokument der Sammlung wäre 0 MB (%1 Bytes) groß; ein Import liest "
                                   "höchstens 0 MB (%2 Bytes).")
                        .arg(groesse)
                        .arg(groesse - 1)),
                qPrintable(f.Beschreibung()));
            // The 3000 letters of the cocktail "Lang" are the longest text of the collection. The
            // message quotes the first 40 of them and names table, row and column, so that the
            // user can find the entry.
            QVERIFY2(f.Beschreibung().endsWith(
                         QStringLiteral(
                             "Der längste Text steht in der Tabelle „cocktails“, Zeile mit nr %1, Spalte "
                             "„zubereitung“: 3000 Zeichen, beginnend mit „%2…“.")
                             .arg(lang)
                             .arg(QString(40, QLatin1Char('x')))),
                     qPrintable(f.Beschreibung()));
        }
        // The limit itself is still allowed: a document of exactly that many bytes goes through.
        QCOMPARE(austausch::Exportieren(test.Db(), {}, groesse).json.size(), groesse);
        QCOMPARE(austausch::GroessteQuelle, qint64(512) << 20);
    }

    void exportNenntFalscheTypen_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("stelle");
        // SQLite keeps a text that is no number as it is, even in a column meant for numbers, so a
        // file can really hold such values. The place is given by the rowid, since the line tables
        // have no number of their own.
        QTest::newRow("Pflicht als Text")
            << QStringLiteral("UPDATE zutatenliste SET pflicht = 'ja'")
            << QStringList{QStringLiteral("„zutatenliste“, Zeile mit rowid 1, "
                                          "Spalte „pflicht“"),
                           QStringLiteral("ja oder nein"), QStringLiteral("„ja“")};
        QTest::newRow("Pflicht als Binärwert")
            << QStringLiteral("UPDATE zutatenliste SET pflicht = x'00'")
            << QStringList{QStringLiteral("Spalte „pflicht“"), QStringLiteral("„\\u0000“")};
        QTest::newRow("Zutat als Text")
            << QStringLiteral("UPDATE zutatenliste SET zutat = 'Gin'")
            << QStringList{QStringLiteral("„zutatenliste“, Zeile mit rowid 1, Spalte "
                                          "„zutat“"),
                           QStringLiteral("die Nummer einer Zeile"), QStringLiteral("„Gin“")};
        QTest::newRow("Variation als Text") << QStringLiteral("UPDATE zutatenliste SET variation = 'keine'")
                                            << QStringList{QStringLiteral("Spalte „variation“")};
        // This link points from the line to its cocktail and does not appear in the document
        // itself, yet a wrong type in it is refused all the same.
        QTest::newRow("Cocktail einer Dekozeile als Text")
            << QStringLiteral("UPDATE dekoliste SET cocktail = 'A'")
            << QStringList{QStringLiteral("„dekoliste“, Zeile mit rowid 1, Spalte „cocktail“")};
        QTest::newRow("Gruppe als Text") << QStringLiteral("UPDATE gruppenzugehörigkeit SET gruppe = 'G'")
                                         << QStringList{QStringLiteral("„gruppenzugehörigkeit“")};
        QTest::newRow("Vorrat als Text") << QStringLiteral("UPDATE zutatensetupvorrat SET zutat = 'Gin'")
                                         << QStringList{QStringLiteral("„zutatensetupvorrat“")};
        // A row of a catalogue is named by its nr, the number that the program knows it by.
        QTest::newRow("alkoholisch als Text")
            << QStringLiteral("UPDATE zutaten SET alkoholisch = 'vielleicht'")
            << QStringList{QStringLiteral("„zutaten“, Zeile mit nr 1, Spalte „alkoholisch“")};
    }
    // Every table gets exactly one row, so the UPDATE without a condition changes a single known
    // place, and the message has to name row 1.
    void exportNenntFalscheTypen() {
        QFETCH(QString, sql);
        QFETCH(QStringList, stelle);
        TestDatenbank test;
        const int gin = test.Zutat(QStringLiteral("Gin"));
        const int a = test.Cocktail(QStringLiteral("A"));
        test.Zutatenzeile(a, gin, QStringLiteral("4 cl"));
        test.Dekozeile(a, test.Deko(QStringLiteral("Zeste")));
        test.Mitglied(test.Gruppe(QStringLiteral("G")), a);
        test.Vorrat(test.Setup(QStringLiteral("Bar")), gin);
        test.Sql(sql);
        const QString ziel = pfad(QStringLiteral("typen.json"));
        QFile::remove(ziel);
        const Lauf lauf = werkzeugLauf({QStringLiteral("export"), test.Pfad(), ziel});
        QCOMPARE(lauf.code, 1);
        // 13 is the number of the type mismatch error, and the name of the table follows behind
        // this text.
        QVERIFY2(lauf.fehler.contains(QStringLiteral("Nummer: 13\nTypen unverträglich in der Tabelle")),
                 qPrintable(lauf.fehler));
        for (const QString& teil : stelle) QVERIFY2(lauf.fehler.contains(teil), qPrintable(lauf.fehler));
        QVERIFY(!QFileInfo::exists(ziel));
    }

    // An import reads only a regular file of at most 512 MB: anything else gets a German message
    // that names it, at once, and nothing is created.
    void importQuelleKeineDatei_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("fehlt") << QStringLiteral("fehlt") << QStringLiteral("wurde nicht gefunden");
        // The link itself exists but the file behind it does not, so it is reported like a missing
        // file.
        QTest::newRow("Verweis ins Leere")
            << QStringLiteral("Verweis") << QStringLiteral("wurde nicht gefunden");
        QTest::newRow("Ordner") << QStringLiteral("Ordner") << QStringLiteral("ist ein Ordner, keine Datei");
        QTest::newRow("/dev/zero") << QStringLiteral("Geraet")
                                   << QStringLiteral(
                                          "ist keine Datei, sondern ein Ordner, eine Pipe oder ein Gerät");
        QTest::newRow("Pipe") << QStringLiteral("Pipe")
                              << QStringLiteral(
                                     "ist keine Datei, sondern ein Ordner, eine Pipe oder ein Gerät");
        // 512 MB are 536870912 bytes, and the file is one byte larger, the smallest size that has
        // to be refused.
        QTest::newRow("zu groß")
            << QStringLiteral("gross")
            << QStringLiteral("ist 536870913 Bytes groß; das Dokument einer Sammlung darf höchstens 512 MB");
    }
    void importQuelleKeineDatei() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QTemporaryDir hier;
        QString quelle = hier.filePath(QStringLiteral("quelle.json"));
        if (art == QLatin1String("Verweis")) {
            // Creates `quelle` as a link to a name that was never created.
            QVERIFY(QFile::link(hier.filePath(QStringLiteral("weg.json")), quelle));
        } else if (art == QLatin1String("Ordner")) {
            QVERIFY(QDir(hier.path()).mkdir(QStringLiteral("quelle.json")));
        } else if (art == QLatin1String("Geraet")) {
            // /dev/zero has no end: reading it whole would fill the memory before any message
            // came.
            quelle = QStringLiteral("/dev/zero");
        } else if (art == QLatin1String("Pipe")) {
            // Nobody writes into this pipe. Opening it for reading in the usual way would block,
            // so the kind of file has to be found out beforehand.
            QCOMPARE(::mkfifo(QFile::encodeName(quelle).constData(), 0600), 0);
        } else if (art == QLatin1String("gross")) {
            // Sparse: takes no room on disk, and is refused before it is read.
            QFile datei(quelle);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            QVERIFY(datei.resize(austausch::GroessteQuelle + 1));
        }
        const QString ziel = hier.filePath(QStringLiteral("neu.mdb"));
        const Lauf lauf = werkzeugLauf({QStringLiteral("import"), quelle, ziel});
        QVERIFY2(lauf.code == 1, qPrintable(bericht(lauf)));
        // The path may stand in German or in single quotes; the wording behind it is the same in
        // either case.
        QVERIFY2(lauf.fehler.contains(QStringLiteral("„%1“ ").arg(quelle) + meldung) ||
                     lauf.fehler.contains(QStringLiteral("'%1' ").arg(quelle) + meldung),
                 qPrintable(lauf.fehler));
        QVERIFY2(lauf.fehler.contains(QStringLiteral("es wurde nichts angelegt")), qPrintable(lauf.fehler));
        // Words from the system's or the library's English messages; one of them in the output
        // means that an error was passed on untranslated.
        for (const char* englisch : {"No such", "directory", "bad_alloc", "Permission"})
            QVERIFY2(!lauf.fehler.contains(QLatin1String(englisch)), qPrintable(lauf.fehler));
        QVERIFY(!QFileInfo::exists(ziel));
    }

    // A row no name can refer to (another tool left it without one) is refused at export with its
    // place in the document, and no file appears; rows of no cocktail are named as left out.
    void exportVerweigertUnlesbares() {
        TestDatenbank test;
        test.Cocktail(QStringLiteral("A"));
        // Null is different from the empty name, which may be exported: the import refuses a name
        // of null, so the export must not write one.
        test.Sql(QStringLiteral("INSERT INTO cocktails (name) VALUES (NULL)"));
        const QString ziel = pfad(QStringLiteral("ohne-namen.json"));
        QFile::remove(ziel);
        const Lauf lauf = werkzeugLauf({QStringLiteral("export"), test.Pfad(), ziel});
        QCOMPARE(lauf.code, 1);
        // The nameless row is the second cocktail, index 1, and the place is given as it would
        // stand in the document.
        QVERIFY2(lauf.fehler.contains(QStringLiteral("„$.cocktails[1].name“")), qPrintable(lauf.fehler));
        QVERIFY(!QFileInfo::exists(ziel));

        TestDatenbank verwaist;
        const int gin = verwaist.Zutat(QStringLiteral("Gin"));
        // No cocktail has the number 77, so the line belongs to nothing that the document could
        // hang it on. Other than the missing name, this does not stop the export; it gives a note.
        verwaist.Zutatenzeile(77, gin, QStringLiteral("4 cl"));
        // Uses the same target as the refused export above, which is possible because that one
        // left no file.
        const Lauf hinweis = werkzeugLauf({QStringLiteral("export"), verwaist.Pfad(), ziel});
        QVERIFY2(hinweis.code == 0, qPrintable(bericht(hinweis)));
        QVERIFY2(hinweis.fehler.contains(QStringLiteral("Hinweis: 1 Zeilen")), qPrintable(hinweis.fehler));
    }

    // While another connection holds an open write transaction, the copy holds every committed
    // row and none of the open one; rows committed into a write-ahead log that no checkpoint has
    // put into the file yet are in the copy too (a copy of the file alone would miss them).
    void sichernWaehrendGeschriebenWird_data() {
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("wal");
        QTest::newRow("unverschlüsselt") << QString() << false;
        QTest::newRow("verschlüsselt") << QStringLiteral("geh'eim") << false;
        QTest::newRow("verschlüsselt, Write-Ahead-Log") << QStringLiteral("geh'eim") << true;
    }
    void sichernWaehrendGeschriebenWird() {
        QFETCH(QString, passwort);
        QFETCH(bool, wal);
        TestDatenbank test(passwort);
        // Has to come before the collection is stored: with the automatic checkpoint off, the rows
        // that follow stay in the log beside the database file.
        if (wal)
            test.Db().SqlAusfuehren(
                QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0"));
        FeindlicheSammlung sammlung(test);
        test.Cocktail(QStringLiteral("Zuletzt gespeichert"));
        auto andere = oeffnen(test.Pfad(), passwort);
        // Not committed anywhere in this method, so the transaction is open while the backup runs
        // and while the results are compared.
        db::Transaktion offen(*andere);
        andere->Execute(QStringLiteral("INSERT INTO cocktails (name) VALUES ('Nicht gespeichert')"));

        const QString ziel = pfad(QStringLiteral("sicherung.mdb"));
        QFile::remove(ziel);
        const Lauf lauf = werkzeugLauf({QStringLiteral("sichern"), test.Pfad(), ziel}, passwort);
        QVERIFY2(lauf.code == 0, qPrintable(bericht(lauf)));
        QVERIFY2(lauf.aus.contains(QStringLiteral("geschrieben und geprüft")), qPrintable(lauf.aus));

        const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), ziel}, passwort);
        QVERIFY2(pruefung.code == 0, qPrintable(bericht(pruefung)));
        if (!passwort.isEmpty()) {
            // An unencrypted SQLite database begins with this text. If the copy did, it would have
            // lost its encryption.
            QVERIFY(!inhalt(ziel).startsWith("SQLite format 3"));
            // Without the password the copy must not open, which the missing header alone would
            // not prove.
            QCOMPARE(werkzeugLauf({QStringLiteral("pruefen"), ziel}).code, 1);
        }
        // Read over the connection that stored the collection: it sees its own committed rows but
        // not the open insert of the other connection, which is just what the copy should hold.
        QStringList erwartet = abbild(test.Db());
        QVERIFY(
            erwartet.contains(QStringLiteral("Cocktail \"Zuletzt gespeichert\" \"\" \"\" \"\" \"\" \"\"")));
        QCOMPARE(abbild(*oeffnen(ziel, passwort)), erwartet);
        // Looks for the name part that files under construction carry; the folder holds files of
        // other tests as well, so it cannot be expected to be empty.
        QCOMPARE(dateienIn(ordner_.path()).filter(QStringLiteral("entsteht")), QStringList());
    }

    // A lock that another program holds a short while is waited out; one held past the waiting
    // time ends the backup with a message, and no file appears.
    void sichernWartetAufSperre_data() {
        QTest::addColumn<int>("freigabeNachMs");
        QTest::addColumn<int>("code");
        QTest::newRow("kurz gesperrt") << 700 << 0;
        // -1 means that the lock is not released while the tool is running.
        QTest::newRow("zu lange gesperrt") << -1 << 1;
    }
    void sichernWartetAufSperre() {
        QFETCH(int, freigabeNachMs);
        QFETCH(int, code);
        TestDatenbank test;
        const int gin = test.Zutat(QStringLiteral("Gin"));
        auto sperrer = oeffnen(test.Pfad(), QString());
        // The exclusive transaction shuts out other connections, readers included, and the locking
        // mode keeps the lock beyond the COMMIT until it is set back.
        sperrer->SqlAusfuehren(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE"));

        const QString ziel = pfad(QStringLiteral("gesperrt.mdb"));
        QFile::remove(ziel);
        QProcess p;
        // Sets the waiting time to 3 seconds: 700 ms of lock lie well within it, and the row with
        // the lasting lock does not hold up the run for long.
        p.setProcessEnvironment(
            umgebung(QString(), {{QStringLiteral("MIXOTHEK_SICHERN_WARTEN_MS"), QStringLiteral("3000")}}));
        // Started by hand, because the lock has to be released while the tool is waiting;
        // werkzeugLauf() would return after its end.
        p.start(werkzeug, {QStringLiteral("sichern"), test.Pfad(), ziel});
        QVERIFY(p.waitForStarted());
        if (freigabeNachMs >= 0) {
            // The pause counts from the start of the process, so the tool has time to run into the
            // lock before it is lifted.
            QThread::msleep(freigabeNachMs);
            sperrer->SqlAusfuehren(QStringLiteral("COMMIT; PRAGMA locking_mode = NORMAL"));
            // The exclusive lock goes with the next read after leaving the mode.
            sperrer->OpenRecordset(QStringLiteral("SELECT count(*) FROM zutaten")).Close();
        }
        const Lauf lauf = Abwarten(p);
        QVERIFY2(lauf.code == code, qPrintable(bericht(lauf)));
        if (code == 0) {
            QCOMPARE(abbild(*oeffnen(ziel, QString())), abbild(test.Db()));
            QVERIFY(gin > 0);
        } else {
            // The message must give the lock as the reason, not just any failure of the backup.
            QVERIFY2(lauf.fehler.contains(QStringLiteral("gesperrt")), qPrintable(lauf.fehler));
            QVERIFY(!QFileInfo::exists(ziel));
            QCOMPARE(dateienIn(ordner_.path()).filter(QStringLiteral("entsteht")), QStringList());
        }
    }

    // An existing target is never written over, by any of the three commands, and stays as it was.
    void vorhandenesZielBleibt_data() {
        QTest::addColumn<QString>("befehl");
        QTest::newRow("sichern") << QStringLiteral("sichern");
        QTest::newRow("export") << QStringLiteral("export");
        QTest::newRow("import") << QStringLiteral("import");
    }
    void vorhandenesZielBleibt() {
        QFETCH(QString, befehl);
        TestDatenbank test;
        test.Cocktail(QStringLiteral("A"));
        const QString json = pfad(QStringLiteral("quelle.json"));
        QFile::remove(json);
        // The import needs a source that is right; otherwise it could fail because of the
        // document, and the existing target would not be what is tested.
        QCOMPARE(werkzeugLauf({QStringLiteral("export"), test.Pfad(), json}).code, 0);
        const QString ziel = pfad(QStringLiteral("vorhanden"));
        // The content is neither a database nor a document, so even a target the tool could not
        // read has to be respected.
        schreiben(ziel, "meins");
        const QString quelle = befehl == QLatin1String("import") ? json : test.Pfad();
        const Lauf lauf = werkzeugLauf({befehl, quelle, ziel});
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("gibt es schon; sie wird nicht überschrieben")),
                 qPrintable(lauf.fehler));
        // A refusal alone is not enough, as the file could have been emptied before the message
        // came.
        QCOMPARE(inhalt(ziel), QByteArray("meins"));
    }

    // The wrong password, a missing file: a German message, exit 1, nothing written.
    void quelleNichtZuOeffnen_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("passwort");
        QTest::addColumn<bool>("fehlt");
        QTest::addColumn<QString>("meldung");
        // The four commands that read a database. Import is not among them, since its source is a
        // document.
        for (const char* befehl : {"sichern", "export", "rezepte", "homepage"}) {
            QTest::addRow("%s, falsches Kennwort", befehl)
                << QString::fromLatin1(befehl) << QStringLiteral("falsch") << false
                << QStringLiteral("Nummer: 3031");
            // 3024 stands for the missing file and 3031 in the row above for the wrong password,
            // so the two causes must not be mixed up.
            QTest::addRow("%s, keine Datei", befehl)
                << QString::fromLatin1(befehl) << QString() << true << QStringLiteral("Nummer: 3024");
        }
    }
    void quelleNichtZuOeffnen() {
        QFETCH(QString, befehl);
        QFETCH(QString, passwort);
        QFETCH(bool, fehlt);
        QFETCH(QString, meldung);
        TestDatenbank test(QStringLiteral("richtig"));
        const QString quelle = fehlt ? pfad(QStringLiteral("gibtsnicht.mdb")) : test.Pfad();
        // A fresh folder for the target alone, so that anything found in it afterwards comes from
        // the failed command.
        QTemporaryDir ziele;
        const QString ziel = ziele.filePath(QStringLiteral("ziel"));
        const Lauf lauf = werkzeugLauf({befehl, quelle, ziel}, passwort);
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("lässt sich nicht öffnen")), qPrintable(lauf.fehler));
        QVERIFY2(lauf.fehler.contains(meldung), qPrintable(lauf.fehler));
        // Lists folders as well as files, because the homepage would create a folder and not a
        // single file.
        QCOMPARE(QDir(ziele.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The recipe cards and the homepage as commands: progress and a summary, and a failure of the
    // writer reported with its number.
    void rezepteUndHomepage() {
        TestDatenbank test(QStringLiteral("k"));
        FeindlicheSammlung sammlung(test);
        const QString karten = pfad(QStringLiteral("karten.jsonld"));
        QFile::remove(karten);
        const Lauf rezepte =
            werkzeugLauf({QStringLiteral("rezepte"), test.Pfad(), karten}, QStringLiteral("k"));
        QVERIFY2(rezepte.code == 0, qPrintable(bericht(rezepte)));
        // The hostile collection has six cocktails, among them one without any line and two whose
        // names differ by "ß" and "SS"; each of them counts.
        QVERIFY2(rezepte.aus.contains(QStringLiteral("geschrieben: 6 Cocktails")), qPrintable(rezepte.aus));
        QVERIFY2(rezepte.fehler.contains(QStringLiteral("Rezeptkarten: 6 von 6 Cocktails")),
                 qPrintable(rezepte.fehler));
        // Markup, quotes and control characters in the texts must not break the JSON of the cards.
        QVERIFY(!QJsonDocument::fromJson(inhalt(karten)).isNull());

        // The folder exists already but is empty, and the homepage accepts that, while export,
        // import and sichern refuse a target that exists.
        QTemporaryDir seiten;
        const Lauf homepage =
            werkzeugLauf({QStringLiteral("homepage"), test.Pfad(), seiten.path()}, QStringLiteral("k"));
        QVERIFY2(homepage.code == 0, qPrintable(bericht(homepage)));
        QVERIFY2(homepage.aus.contains(QStringLiteral("(6 Cocktails, 3 Gruppen, 3 Bar-Setups)")),
                 qPrintable(homepage.aus));
        QVERIFY2(homepage.fehler.contains(QStringLiteral("Homepage: 6 von 6 Cocktails")),
                 qPrintable(homepage.fehler));

        // A folder with a file that the homepage did not write is refused as a whole, and the
        // check at the end shows that this file keeps its content.
        QTemporaryDir belegt;
        schreiben(belegt.filePath(QStringLiteral("fremd.txt")), "nicht von uns");
        const Lauf abgelehnt =
            werkzeugLauf({QStringLiteral("homepage"), test.Pfad(), belegt.path()}, QStringLiteral("k"));
        QCOMPARE(abgelehnt.code, 1);
        QVERIFY2(abgelehnt.fehler.contains(QStringLiteral("ließ sich nicht schreiben")),
                 qPrintable(abgelehnt.fehler));
        QVERIFY2(abgelehnt.fehler.contains(QStringLiteral("Nummer: ")), qPrintable(abgelehnt.fehler));
        QCOMPARE(inhalt(belegt.filePath(QStringLiteral("fremd.txt"))), QByteArray("nicht von uns"));
    }
};

// The class is defined in this .cpp, so the code that moc generates for Q_OBJECT has to be
// included below it; without that the test would not link.
QTEST_MAIN(TestAustausch)
#include "tst_Austausch.moc"
