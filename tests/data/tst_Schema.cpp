// The nine tables as the file stores them, the check against the schema, and the file as the
// plain engine shell sees it.
#include <QProcess>
#include <QtTest>

#include "Sammlung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"

using sammlung::Zeilen;

namespace {

// Checks that a database file carries the layout db::Schema() describes, from three sides: the
// engine's table information, db::SchemaAbweichungen, and a separate shell program. The tests each
// build a fresh collection; some change it with plain SQL, then ask for the findings or the
// engine's query plan. A function ending in _data fills rows that QtTest hands one by one to the
// function of the same name without the suffix. No test leaves state for another, so their order
// is free. The last one needs the shell at this path and is skipped without it.
const QString shell = QStringLiteral("/usr/bin/sqlcipher");

// Runs the shell on a file with the given input; returns its standard output.
QString Shell(const QString& pfad, const QString& eingabe) {
    QProcess p;
    p.start(shell, {QStringLiteral("-batch"), pfad});
    if (!p.waitForStarted()) return QStringLiteral("<kein Start>");
    p.write(eingabe.toUtf8());
    // Closing the channel gives the shell its end of input; without that it would go on waiting
    // for statements until the 20 seconds below are over.
    p.closeWriteChannel();
    p.waitForFinished(20000);
    // Error text is put behind the normal output, not mixed into it, so a caller can test how the
    // output begins and still find the message of a failed statement.
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT

private slots:
    void dateiHatDieSpaltenInDieserReihenfolge() {
        sammlung::Datei datei;
        // One line of text per table, such as "name: column TYPE, column TYPE". Order, names and
        // types are thereby compared together, and a failure shows the table it belongs to.
        QStringList erwartet, gelesen;
        for (const db::Tabelle& t : db::Schema()) {
            QStringList spalten;
            for (const db::Spalte& s : t.spalten) spalten << QString::fromUtf8(s.name) + ' ' + s.typ;
            erwartet << QString::fromUtf8(t.name) + ": " + spalten.join(", ");
            db::Recordset info = datei.Db().OpenRecordset(
                QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString::fromUtf8(t.name)));
            // In the rows of table_info, field 1 is the column's name and field 2 its declared
            // type; the rows come in the order of the columns.
            QStringList imFile;
            for (; !info.Eof(); info.MoveNext())
                imFile << info.Fields(1).Value().toString() + ' ' + info.Fields(2).Value().toString();
            gelesen << QString::fromUtf8(t.name) + ": " + imFile.join(", ");
        }
        QCOMPARE(gelesen, erwartet);
        QCOMPARE(db::Schema().size(), size_t(9));
        QCOMPARE(db::Schema()[3].spalten.size(), size_t(5));  // zutaten: exactly five
        // The comparison above shows only that the file and db::Schema() agree. These literal
        // texts would also catch a change made to both at once. The positions 2 to 4 rely on the
        // order of the tables in db::Schema().
        QCOMPARE(gelesen[2], QStringLiteral("gruppenzugehörigkeit: gruppe INTEGER, cocktail INTEGER"));
        QCOMPARE(gelesen[4],
                 QStringLiteral("zutatenliste: cocktail INTEGER, zutat INTEGER, menge TEXT, variation "
                                "INTEGER, variationsmenge TEXT, pflicht BOOLEAN, beschreibung TEXT"));
        QCOMPARE(db::SchemaAbweichungen(datei.Db()), QStringList{});
    }

    // Each row holds SQL that damages a fresh file in one way, and the exact wording expected as
    // the first finding. Tables are dropped and made anew so that only the named detail differs
    // from the schema.
    void abweichungenWerdenBenannt_data() {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("befund");
        QTest::newRow("Tabelle fehlt") << "DROP TABLE dekoliste"
                                       << "Die Tabelle „dekoliste“ fehlt.";
        QTest::newRow("Spalte fehlt")
            << "DROP TABLE deko; CREATE TABLE deko (nr INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)"
            << "In der Tabelle „deko“ fehlt die Spalte „beschreibung“.";
        // Positions count from 0: „deko“ now stands first, where „cocktail“ belongs.
        QTest::newRow("Spalten vertauscht")
            << "DROP TABLE dekoliste; CREATE TABLE dekoliste (deko INTEGER, cocktail INTEGER, beschreibung "
               "TEXT)"
            << "In der Tabelle „dekoliste“ steht an Stelle 0 die Spalte „deko“ statt „cocktail“.";
        // The UNIQUE key is kept here, so the wrong type is the sole difference; the next row does
        // the reverse and drops the key alone.
        QTest::newRow("falscher Typ")
            << "DROP TABLE zutatensetupvorrat; CREATE TABLE zutatensetupvorrat (setup INTEGER, zutat TEXT, "
               "UNIQUE (setup, zutat))"
            << "Die Spalte „zutatensetupvorrat.zutat“ hat den Typ „TEXT“ statt „INTEGER“.";
        QTest::newRow("Schlüssel fehlt")
            << "DROP TABLE zutatensetupvorrat; CREATE TABLE zutatensetupvorrat (setup INTEGER, zutat INTEGER)"
            << "Der Tabelle „zutatensetupvorrat“ fehlt der eindeutige Schlüssel (setup, zutat).";
        QTest::newRow("keine Nummerierung")
            << "DROP TABLE deko; CREATE TABLE deko (nr INTEGER, name TEXT, beschreibung TEXT)"
            << "Die Spalte „deko.nr“ wird nicht automatisch nummeriert.";
        // INTEGER PRIMARY KEY alone does number new rows, but the engine may give the number of a
        // deleted last row again. AUTOINCREMENT prevents that, so its absence is reported in the
        // same words as a column with no key at all.
        QTest::newRow("Schlüssel ohne Zähler")
            << "DROP TABLE deko; CREATE TABLE deko (nr INTEGER PRIMARY KEY, name TEXT, beschreibung TEXT)"
            << "Die Spalte „deko.nr“ wird nicht automatisch nummeriert.";
        QTest::newRow("überzählige Spalte") << "ALTER TABLE zutaten ADD COLUMN farbe TEXT"
                                            << "Die Tabelle „zutaten“ hat die überzählige Spalte „farbe“.";
    }
    void abweichungenWerdenBenannt() {
        QFETCH(QString, aenderung);
        QFETCH(QString, befund);
        sammlung::Datei datei;
        datei.Db().SqlAusfuehren(aenderung);
        // The first finding is the one that counts; a swap also shows at the next column.
        const QStringList befunde = db::SchemaAbweichungen(datei.Db());
        // value(0) yields an empty text when there are no findings, so a missed deviation fails
        // the comparison instead of reading past the end of the list.
        QCOMPARE(befunde.value(0), befund);
        // Cuts the table's name out of the message: „deko.nr“ gives "deko.nr" between the first
        // pair of quotation marks, then "deko" before the dot. Every finding must mention it, so
        // the damage to one table may not be blamed on another.
        const QString tabelle =
            befund.section(QStringLiteral("„"), 1).section(QStringLiteral("“"), 0, 0).section('.', 0, 0);
        for (const QString& b : befunde) QVERIFY2(b.contains(tabelle), qPrintable(b));
    }

    // Files made by other tools may name the stock's key and its table in their own way: a unique
    // index whose name has umlauts is still found.
    void schluesselMitUmlautImNamen() {
        sammlung::Datei datei;
        // The key comes from an index created on its own instead of a UNIQUE clause in the table;
        // the check has to accept both forms.
        datei.Db().SqlAusfuehren(QStringLiteral(
            "DROP TABLE zutatensetupvorrat; CREATE TABLE zutatensetupvorrat (setup INTEGER, zutat INTEGER); "
            "CREATE UNIQUE INDEX \"Vorratsschlüssel_ÄÖÜ\" ON zutatensetupvorrat (setup, zutat)"));
        QCOMPARE(db::SchemaAbweichungen(datei.Db()), QStringList{});
    }

    // One transaction: a schema that fails half-way leaves the file as it was.
    void schemaGanzOderGarNicht() {
        sammlung::Datei datei;
        // All tables but the last go, so that the next attempt fails only at its end.
        QString weg;
        for (const db::Tabelle& t : db::Schema())
            if (qstrcmp(t.name, db::tabelle::zutatensetupvorrat) != 0)
                weg += QStringLiteral("DROP TABLE %1;\n").arg(db::Zitiert(QString::fromUtf8(t.name)));
        datei.Db().SqlAusfuehren(weg);
        // The attempt creates the eight missing tables and then meets the one that is still there,
        // which raises the error. If the eight were not rolled back, they would show up in the
        // list of names below.
        QCOMPARE(Fehlernummer([&] { db::SchemaAnlegen(datei.Db()); }), fehlernummer::TabelleExistiert);
        QCOMPARE(datei.Db().Tabellennamen(), QStringList{"zutatensetupvorrat"});
    }

    // The search builds tempA and tempB from the lines' indexes alone, and for tempB in
    // cocktail order; a recipe reads its lines through the index by cocktail only, which keeps
    // them in the order they were stored.
    void abfragenNutzenIhreIndizes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("erwartet");
        // The expected text stops after the common prefix, so more than one index on the lines
        // will do, provided it covers the query and the table itself is not read.
        QTest::newRow("tempA") << "SELECT a.name, count(b.zutat) as [Zutaten] FROM cocktails a INNER JOIN "
                                  "zutatenliste b ON a.nr = b.cocktail INNER JOIN (zutatensetup c INNER JOIN "
                                  "zutatensetupvorrat d ON c.nr = d.setup) ON b.zutat = d.zutat WHERE "
                                  "b.pflicht = TRUE AND c.name = 'Hausbar' GROUP BY a.name"
                               << "COVERING INDEX ix_zutatenliste_";
        QTest::newRow("tempB") << "SELECT a.name, count(b.zutat) as [Zutaten] FROM cocktails a INNER JOIN "
                                  "zutatenliste b ON a.nr = b.cocktail WHERE b.pflicht = TRUE GROUP BY name"
                               << "COVERING INDEX ix_zutatenliste_pflicht";
        // The closing bracket is part of the expectation: the index may be searched by cocktail
        // and by no further column, since a second one would change the order of the lines.
        QTest::newRow("Rezept") << "SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat "
                                   "WHERE b.cocktail = 1"
                                << "INDEX ix_zutatenliste_cocktail (cocktail=?)";
    }
    void abfragenNutzenIhreIndizes() {
        QFETCH(QString, sql);
        QFETCH(QString, erwartet);
        sammlung::Bar bar;
        QStringList zeilen;
        for (const QString& z : Zeilen(bar.Db(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
            if (z.contains(QLatin1String("zutatenliste"))) zeilen << z;
        // Exactly one step may touch the lines; a second would mean that they are visited twice.
        QCOMPARE(zeilen.size(), 1);
        QVERIFY2(zeilen.first().contains(erwartet), qPrintable(zeilen.first()));
    }

    // A save opens its new cocktail's group link by both numbers; a file made before the index
    // existed is still a file of the program.
    void gruppenverweisUeberIndex() {
        sammlung::Bar bar;
        const QStringList plan =
            Zeilen(bar.Db(), QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM gruppenzugehörigkeit WHERE "
                                            "gruppe = 1 AND cocktail = 2"));
        QCOMPARE(plan.size(), 1);
        // The link table has just these two columns and both are in the index, so even SELECT * is
        // answered without reading the table.
        QVERIFY2(plan.first().contains(QLatin1String("COVERING INDEX ix_gruppenzugehoerigkeit_cocktail")),
                 qPrintable(plan.first()));
        bar.Db().SqlAusfuehren(QStringLiteral("DROP INDEX ix_gruppenzugehoerigkeit_cocktail"));
        QCOMPARE(db::SchemaAbweichungen(bar.Db()), QStringList());
    }

    void shellLiestUndSchreibtDieDatei_data() {
        QTest::addColumn<QString>("passwort");
        QTest::newRow("unverschlüsselt") << "";
        QTest::newRow("verschlüsselt") << "geheim-123";
    }
    void shellLiestUndSchreibtDieDatei() {
        QFETCH(QString, passwort);
        if (!QFile::exists(shell)) QSKIP("sqlcipher-Shell nicht installiert");
        sammlung::Bar bar(passwort);
        // The program's own connection is closed first, so that the shell works on the file alone.
        bar.Schliessen();
        // The key has to be the first statement, before anything reads the file. A plain file gets
        // no key statement at all.
        const QString schluessel =
            passwort.isEmpty() ? QString() : QStringLiteral("PRAGMA key='%1';\n").arg(passwort);
        // The second INSERT is meant to fail, because the pair (1, 1) is already in stock. The
        // shell carries on after the error, so the integrity check still runs and its "ok" can be
        // looked for.
        const QString ausgabe =
            Shell(bar.Pfad(), schluessel +
                                  "SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                  "NOT LIKE 'sqlite%' ORDER BY name;\n"
                                  "INSERT INTO zutaten (name, alkoholisch) VALUES ('Aus der Shell', 1);\n"
                                  "INSERT INTO zutatensetupvorrat VALUES (1, 1);\n"
                                  "PRAGMA integrity_check;\n");
        QStringList namen;
        for (const db::Tabelle& t : db::Schema()) namen << QString::fromUtf8(t.name);
        // Sorted to match ORDER BY name in the shell's query; db::Schema() has an order of its
        // own.
        namen.sort();
        QStringList erwartet = namen;
        QVERIFY2(ausgabe.startsWith(erwartet.join('\n') + '\n'), qPrintable(ausgabe));
        QVERIFY2(ausgabe.contains(QStringLiteral("UNIQUE constraint failed")), qPrintable(ausgabe));
        QVERIFY2(ausgabe.contains(QStringLiteral("\nok\n")), qPrintable(ausgabe));

        // Opens the file again through the program's layer to show that it can read what the shell
        // wrote. The 1 stored there must count as TRUE, and the highest number so far was 7, so
        // the new row is 8 and comes first in descending order.
        auto d = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString())
                     ->OpenDatabase(bar.Pfad(), false, false, QStringLiteral(";pwd=") + passwort);
        QCOMPARE(Zeilen(*d, QStringLiteral(
                                "SELECT nr, name FROM zutaten WHERE alkoholisch = TRUE ORDER BY nr DESC"))
                     .first(),
                 QStringLiteral("8|Aus der Shell"));
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_Schema.moc"
