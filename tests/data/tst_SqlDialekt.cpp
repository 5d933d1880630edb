// The translation of the windows' dialect into the engine's SQL.
#include <QtTest>

#include "data/Datenbank.h"
#include "data/SqlDialekt.h"
#include "data/Textvergleich.h"

namespace {

// Checks how db::UebersetzeSql turns the windows' dialect into the engine's SQL, and what else it
// reports about a statement: its target or single table, a sort the layer can do itself, and a
// search by upper-cased name. Most tests compare texts and need no database. The name search also
// runs against a file that initTestCase fills once and the tests then only read. There, recordsets
// are reduced to the list of their first column, so that two ways of searching can be compared row
// by row and in order.
QStringList Nummern(db::Recordset satz) {
    QStringList nummern;
    for (; !satz.Eof(); satz.MoveNext()) nummern << satz.Fields(0).Value().toString();
    return nummern;
}

// Names that upper-case alike in many ways: letters with one, two or three lower forms (ı, ſ,
// ς), a title-case form (ǅ), the Kelvin sign that upper-cases to itself, ß, characters beyond
// the first plane and at its very end, an inner NUL, the empty name. Stored so that the row
// order differs from the order of the index on the name.
const char16_t* const Gespeichert[] = {
    u"apfel",
    u"Äpfel",
    u"APFEL",
    u"Apfel",
    u"äpfel",
    u"Straße",
    u"STRASSE",
    u"Strasse",
    u"ı",
    u"i",
    u"I",
    u"ſ",
    u"s",
    u"S",
    u"\u212A",
    u"k",
    u"K",
    u"",
    u"\U0001F600x",
    u"\U0001F600X",
    u"\U0010FFFF",
    u"ǆ",
    u"ǅ",
    u"Ǆ",
    u"σ",
    u"ς",
    u"Σ",
    u"ÿ",
    u"Ÿ",
    u"Messcocktail Nr. 1 süß",
    u"MESSCOCKTAIL NR. 1 SÜSS",
    u"messcocktail nr. 1 süß",
    u"Messcocktail Nr. 2 süß",
    u"Mes",
    u"Met",
    u"%_'",
};

}  // namespace

// As in the schema tests, the _data functions supply the rows for their namesakes. The German row
// names say which rule of the translation a row pins down.
class TestSqlDialekt : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    // Declared after the directory and therefore destroyed before it, so this reference to the
    // database is gone when the directory is removed.
    std::shared_ptr<db::Database> namen_;

private slots:
    void initTestCase() {
        // QtTest calls this once before the first test. The names need a real file because the
        // search is judged by the rows the engine returns and by its query plan.
        namen_ = db::DatenbankErstellen(ordner_.filePath(QStringLiteral("namen.mdb")), QString());
        db::Database* d = namen_.get();
        {
            // The inner block ends the recordset before the plain INSERT below writes to the same
            // table.
            db::Recordset satz = d->OpenRecordset(QStringLiteral("SELECT * FROM cocktails"));
            QStringList namen;
            for (const char16_t* name : Gespeichert) namen << QString::fromUtf16(name);
            // The names in the array end at their first NUL, so the two with a NUL inside cannot
            // stand there and are put together here.
            namen << QStringLiteral("a%1b").arg(QChar(0)) << QStringLiteral("A%1B").arg(QChar(0));
            for (const QString& name : namen) {
                satz.AddNew();
                satz.Fields(QStringLiteral("name")).SetValue(name);
                satz.Update();
            }
        }
        // Other tools may store bytes that are no UTF-8, a blob, or no name at all.
        d->SqlAusfuehren(QStringLiteral(
            "INSERT INTO cocktails (name) VALUES (CAST(x'41ff' AS TEXT)), (x'424c4f42'), (NULL), "
            "(x'626c6f62')"));
    }

    void uebersetzung_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("sql");
        QTest::newRow("unverändert") << "SELECT name FROM cocktailgruppen WHERE nr = 3"
                                     << "SELECT name FROM cocktailgruppen WHERE nr = 3";
        // TRUE and FALSE become 1 and 0 in whatever case they are written, as long as they stand
        // as bare words.
        QTest::newRow("TRUE und FALSE")
            << "SELECT * FROM zutatenliste WHERE pflicht = TRUE OR pflicht = false"
            << "SELECT * FROM zutatenliste WHERE pflicht = 1 OR pflicht = 0";
        // The doubled quote in 'a''TRUE' does not end the text, so the TRUE behind it is still
        // text and stays.
        QTest::newRow("TRUE in Text bleibt") << "SELECT 'TRUE', \"true\" FROM t WHERE x = 'a''TRUE'"
                                             << "SELECT 'TRUE', \"true\" FROM t WHERE x = 'a''TRUE'";
        // The engine may read a quoted name as a text; neither is altered.
        QTest::newRow("Umlaut in Anführungszeichen bleibt")
            << "SELECT \"Grüße ÄÖÜ\", [Ä] FROM \"IX_Schlüssel\""
            << "SELECT \"Grüße ÄÖÜ\", \"ä\" FROM \"IX_Schlüssel\"";
        // Behind a dot the word is a column's name and not a truth value. The alias is quoted, so
        // there too it cannot be read as one.
        QTest::newRow("Spalte namens true bleibt") << "SELECT a.true FROM t a"
                                                   << "SELECT a.true AS \"true\" FROM t a";
        // A quotation mark inside the brackets is doubled, since it would otherwise end the quoted
        // name early.
        QTest::newRow("Klammern werden Anführungszeichen")
            << "SELECT count(b.zutat) as [Zutaten] FROM [Meine \"Liste\"] b"
            << "SELECT count(b.zutat) as \"Zutaten\" FROM \"Meine \"\"Liste\"\"\" b";
        // Without an alias the engine does not promise what a result column is called, and callers
        // look fields up by name. The unqualified c needs none.
        QTest::newRow("qualifizierte Spalte bekommt ihren Namen")
            << "SELECT a.name, b.menge, c FROM x"
            << "SELECT a.name AS \"name\", b.menge AS \"menge\", c FROM x";
        // An alias counts with or without AS: b.x y already has the name y, and a second one would
        // be a syntax error.
        QTest::newRow("Alias bleibt") << "SELECT a.name AS n, b.x y FROM t"
                                      << "SELECT a.name AS n, b.x y FROM t";
        // The b.name inside count() is an argument, not a result column, so only the second one
        // gets an alias.
        QTest::newRow("Ausdruck bekommt keinen Alias") << "SELECT count(b.name), b.name FROM t"
                                                       << "SELECT count(b.name), b.name AS \"name\" FROM t";
        // INTO and its table leave the middle of the statement and become CREATE TABLE ... AS in
        // front. The aliases matter here because they become the column names of the new table.
        QTest::newRow("SELECT INTO")
            << "SELECT a.name, count(b.zutat) as [Zutaten] INTO tempB FROM cocktails a INNER JOIN "
               "zutatenliste b "
               "ON a.nr = b.cocktail WHERE b.pflicht = TRUE GROUP BY name"
            << "CREATE TABLE tempB AS SELECT a.name AS \"name\", count(b.zutat) as \"Zutaten\" FROM "
               "cocktails a "
               "INNER JOIN zutatenliste b ON a.nr = b.cocktail WHERE b.pflicht = 1 GROUP BY name";
        QTest::newRow("INTO in Unterabfrage ist kein Ziel")
            << "SELECT x FROM (SELECT 'INTO' AS x) ORDER BY x"
            << "SELECT x FROM (SELECT 'INTO' AS x) ORDER BY x COLLATE MXDEUTSCH";
        // The collation belongs to the term and has to stand before desc. The blank at the end of
        // the statement is kept.
        QTest::newRow("ORDER BY mit desc")
            << "SELECT count(b.name), b.name FROM a ORDER BY count(b.name) desc "
            << "SELECT count(b.name), b.name AS \"name\" FROM a ORDER BY count(b.name) COLLATE MXDEUTSCH "
               "desc ";
        // The comma within f(a, b) does not start a new term, and LIMIT ends the list: three
        // terms, three collations.
        QTest::newRow("ORDER BY mehrere Begriffe")
            << "SELECT name FROM t ORDER BY name ASC, nr, f(a, b) DESC LIMIT 3"
            << "SELECT name FROM t ORDER BY name COLLATE MXDEUTSCH ASC, nr COLLATE MXDEUTSCH, f(a, b) "
               "COLLATE "
               "MXDEUTSCH DESC LIMIT 3";
        // Here the closing bracket of the subquery ends the ORDER BY, so the collation goes inside
        // it.
        QTest::newRow("ORDER BY in Unterabfrage")
            << "SELECT * FROM (SELECT name FROM t ORDER BY name) x"
            << "SELECT * FROM (SELECT name FROM t ORDER BY name COLLATE MXDEUTSCH) x";
        QTest::newRow("eigene Kollation bleibt") << "SELECT n FROM t ORDER BY n COLLATE BINARY"
                                                 << "SELECT n FROM t ORDER BY n COLLATE BINARY";
        // The engine ignores case in names for ASCII letters only, so names with umlauts are put
        // in lower case to match the schema. The 'Ä' is a text and keeps its case.
        QTest::newRow("Umlaut-Bezeichner klein") << "SELECT Getränk FROM Gruppenzugehörigkeit WHERE x = 'Ä'"
                                                 << "SELECT getränk FROM gruppenzugehörigkeit WHERE x = 'Ä'";
        QTest::newRow("Umlaut in Klammern klein") << "SELECT [GETRÄNK] FROM zutaten"
                                                  << "SELECT \"getränk\" FROM zutaten";
        // The comment ends at the line break and what follows is SQL again, while the -- inside
        // the text opens no comment. A translator that mixed these up would alter the brackets or
        // the TRUE.
        QTest::newRow("Parameter, Kommentar und Text unberührt")
            << "SELECT * FROM t WHERE a = ? -- TRUE [x]\nAND b = '[y]; TRUE --'"
            << "SELECT * FROM t WHERE a = ? -- TRUE [x]\nAND b = '[y]; TRUE --'";
        QTest::newRow("DROP TABLE") << "DROP TABLE tempA"
                                    << "DROP TABLE tempA";
    }
    void uebersetzung() {
        QFETCH(QString, dialekt);
        QFETCH(QString, sql);
        // Only the text is compared here; the other fields of the result have their own tests
        // below.
        QCOMPARE(db::UebersetzeSql(dialekt).sql, sql);
    }

    // "ziel" is the table a SELECT INTO creates. "einzel" is the one table whose rows the result
    // shows, and stays empty when a result row cannot be traced to one stored row.
    void tabellen_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("einzel");
        QTest::newRow("eine Tabelle") << "SELECT * FROM zutatensetupvorrat WHERE setup = 1 "
                                      << ""
                                      << "zutatensetupvorrat";
        // The table is named as written, not by its alias. ZutatenSetup keeps its capitals because
        // only names with letters beyond ASCII are put in lower case, as the next row shows.
        QTest::newRow("mit Alias und Ordnung")
            << "SELECT nr, name FROM ZutatenSetup z WHERE name = ? ORDER BY name"
            << ""
            << "ZutatenSetup";
        QTest::newRow("Umlaut-Tabelle") << "SELECT * FROM Gruppenzugehörigkeit WHERE gruppe = 1"
                                        << ""
                                        << "gruppenzugehörigkeit";
        QTest::newRow("Ordnung nach zwei Spalten") << "SELECT * FROM zutaten ORDER BY name, nr"
                                                   << ""
                                                   << "zutaten";
        // This comma separates values; only one in the FROM list, as in "Kommaliste", adds a
        // table.
        QTest::newRow("Komma in der Bedingung") << "SELECT * FROM zutaten WHERE nr IN (1, 2)"
                                                << ""
                                                << "zutaten";
        QTest::newRow("Verbund") << "SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat"
                                 << ""
                                 << "";
        QTest::newRow("Kommaliste") << "SELECT * FROM zutaten a, zutatenliste b"
                                    << ""
                                    << "";
        // A group may stand for several rows, and the count in the next row stands for all of
        // them, so neither has a row number to offer.
        QTest::newRow("gruppiert") << "SELECT name FROM zutaten GROUP BY name"
                                   << ""
                                   << "";
        QTest::newRow("Zählung") << "SELECT count(*) FROM zutaten"
                                 << ""
                                 << "";
        QTest::newRow("Unterabfrage") << "SELECT * FROM (SELECT * FROM zutaten)"
                                      << ""
                                      << "";
        QTest::newRow("SELECT INTO") << "SELECT a.name INTO [tempA] FROM cocktails a"
                                     << "tempA"
                                     << "";
        QTest::newRow("DROP") << "DROP TABLE tempA"
                              << ""
                              << "";
    }
    void tabellen() {
        QFETCH(QString, dialekt);
        QFETCH(QString, ziel);
        QFETCH(QString, einzel);
        const db::UebersetztesSql u = db::UebersetzeSql(dialekt);
        QCOMPARE(u.zielTabelle, ziel);
        QCOMPARE(u.einzelTabelle, einzel);
        // The variant with the row number exists exactly when there is a single table to take that
        // number from.
        QCOMPARE(u.sqlMitZeile.isEmpty(), einzel.isEmpty());
    }

    // A bare ORDER BY over a whole table is left to the layer; anything the engine might read
    // through an index, or sort by more than one plain column, stays with the engine.
    void sortierungImLayer_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<bool>("absteigend");
        QTest::addColumn<QString>("unsortiert");
        // ORDER BY is cut off and the row number added as a last column, which leaves the layer an
        // unsorted statement to sort itself. The blank before the comma is part of the expected
        // text.
        QTest::newRow("Namensliste") << "SELECT name FROM cocktails ORDER BY name"
                                     << "name" << false << "SELECT name , rowid AS mx_zeile FROM cocktails";
        // The column is reported without its brackets, and the semicolon moves up to the table's
        // name.
        QTest::newRow("absteigend") << "SELECT * FROM zutaten ORDER BY [name] DESC;"
                                    << "name" << true << "SELECT * , rowid AS mx_zeile FROM zutaten;";
        // The column comes back as written in ORDER BY, here NAME although the list says name, so
        // a comparison with field names has to ignore case.
        QTest::newRow("ASC") << "select name from deko order by NAME asc"
                             << "NAME" << false << "select name , rowid AS mx_zeile from deko";
        QTest::newRow("mit WHERE") << "SELECT name FROM zutaten WHERE nr > 3 ORDER BY name"
                                   << "" << false << "";
        QTest::newRow("zwei Spalten") << "SELECT name FROM zutaten ORDER BY name, nr"
                                      << "" << false << "";
        // Even the collation that the translation would add by itself, once written out, leaves
        // the sort to the engine.
        QTest::newRow("Kollation angegeben") << "SELECT name FROM zutaten ORDER BY name COLLATE MXDEUTSCH"
                                             << "" << false << "";
        QTest::newRow("Ausdruck") << "SELECT name FROM zutaten ORDER BY ucase(name)"
                                  << "" << false << "";
        // LIMIT has to cut the sorted rows; cutting first and sorting in the layer would give
        // other rows.
        QTest::newRow("LIMIT") << "SELECT name FROM zutaten ORDER BY name LIMIT 3"
                               << "" << false << "";
        QTest::newRow("Verbund")
            << "SELECT a.name FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat "
               "ORDER BY name"
            << "" << false << "";
        QTest::newRow("gruppiert") << "SELECT name FROM zutaten GROUP BY name ORDER BY name"
                                   << "" << false << "";
    }
    void sortierungImLayer() {
        QFETCH(QString, dialekt);
        QFETCH(QString, spalte);
        QFETCH(bool, absteigend);
        QFETCH(QString, unsortiert);
        const db::UebersetztesSql u = db::UebersetzeSql(dialekt);
        QCOMPARE(u.sortierSpalte, spalte);
        QCOMPARE(u.absteigend, absteigend);
        QCOMPARE(u.sqlMitZeileUnsortiert, unsortiert);
        // The engine's own statement is unchanged by it.
        QVERIFY(u.sql.contains(QLatin1String("ORDER BY"), Qt::CaseInsensitive));
    }

    // A statement counts as a name search only in the form ucase(column) = ? or ucase(column) =
    // ucase(?) as its whole condition on a single table. "gross" tells that the parameter stands
    // in ucase() too, so the value may arrive in any case.
    void namenssucheErkannt_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<bool>("gross");
        QTest::newRow("Namensprüfung") << "SELECT * FROM cocktails WHERE ucase(name) = ?"
                                       << "name" << false;
        QTest::newRow("beide Seiten") << "SELECT nr FROM zutaten WHERE UCASE(Name) = ucase(?);"
                                      << "Name" << true;
        QTest::newRow("mit Alias") << "SELECT nr FROM deko d WHERE ucase(name) = ?"
                                   << "name" << false;
        QTest::newRow("weitere Bedingung") << "SELECT nr FROM deko WHERE ucase(name) = ? AND nr > 1"
                                           << "" << false;
        QTest::newRow("qualifiziert") << "SELECT nr FROM deko d WHERE ucase(d.name) = ?"
                                      << "" << false;
        QTest::newRow("benannter Parameter") << "SELECT nr FROM deko WHERE ucase(name) = :n"
                                             << "" << false;
        // The reversed form means the same but is not recognised. The comparison of the rows
        // further down relies on this to get a search without the index ranges.
        QTest::newRow("umgekehrt") << "SELECT nr FROM deko WHERE ? = ucase(name)"
                                   << "" << false;
        QTest::newRow("Verbund")
            << "SELECT a.nr FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko WHERE ucase(name) = ?"
            << "" << false;
        QTest::newRow("sortiert") << "SELECT nr FROM deko WHERE ucase(name) = ? ORDER BY nr"
                                  << "" << false;
    }
    void namenssucheErkannt() {
        QFETCH(QString, dialekt);
        QFETCH(QString, spalte);
        QFETCH(bool, gross);
        const db::UebersetztesSql u = db::UebersetzeSql(dialekt);
        QCOMPARE(u.namensSpalte, spalte);
        QCOMPARE(u.namensParameterGross, gross);
        // The plain value "x" has nothing that could stand in the way of index ranges, so whether
        // a search is built depends on the recognised column alone.
        QCOMPARE(db::NamenssucheBauen(u, QStringLiteral("x")).has_value(), !spalte.isEmpty());
    }

    // The index ranges give exactly the rows that upper-casing every row gives, in the order of
    // the rows.
    void namenssucheFindetDieselbenZeilen_data() {
        // Each stored name is searched for in turn, so every spelling in a group that upper-cases
        // alike must lead to the same rows. "ueberIndex" says whether index ranges are expected
        // for the value.
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<bool>("ueberIndex");
        for (const char16_t* name : Gespeichert) {
            const QString text = QString::fromUtf16(name);
            QTest::newRow(qPrintable(QStringLiteral("„%1“").arg(text))) << text << true;
        }
        QTest::newRow("NUL im Namen") << QStringLiteral("a%1b").arg(QChar(0)) << true;
        QTest::newRow("Blob") << "Blob" << true;
        QTest::newRow("fehlt") << "Zombie" << true;
        // This spelling is not stored, yet it upper-cases to APFEL like three rows that are.
        QTest::newRow("kein Urbild") << "apfeL" << true;
        // The twelve letters of the first word and N, R, S and Ü each have at least two forms, so
        // a list of all spellings would have more than 65,000 entries. The index must be used all
        // the same.
        QTest::newRow("lang, viele Buchstaben") << "MESSCOCKTAIL NR. 1 SÜß" << true;
        // Bytes that are no UTF-8 are read as U+FFFD, so the row stored with such a byte matches
        // this name once it is read. The index is ordered by the stored bytes, where no range for
        // U+FFFD would find it, hence the search of the whole table.
        QTest::newRow("Ersatzzeichen: ganze Tabelle") << QStringLiteral("A\uFFFD") << false;
    }
    void namenssucheFindetDieselbenZeilen() {
        QFETCH(QString, gesucht);
        QFETCH(bool, ueberIndex);
        db::Database* d = namen_.get();
        // The whole table upper-cased, in the order of its rows: a column beside the name keeps
        // the engine from reading the index on the name instead.
        const QString gross = db::Grossschreibung(gesucht);
        // The reversed comparison keeps the translation from recognising a name search, so this
        // list comes from upper-casing row by row and can serve as the measure for the two
        // searches below.
        const QStringList erwartet = Nummern(d->OpenRecordset(
            QStringLiteral("SELECT nr, zubereitung FROM cocktails WHERE ? = ucase(name)"), {gross}));
        QCOMPARE(Nummern(d->OpenRecordset(QStringLiteral("SELECT nr FROM cocktails WHERE ucase(name) = ?"),
                                          {gross})),
                 erwartet);
        // The same search with the name as typed, leaving the upper-casing to the statement. With
        // SELECT * the number is still the first field, which is the one Nummern reads.
        QCOMPARE(Nummern(d->OpenRecordset(
                     QStringLiteral("SELECT * FROM cocktails WHERE ucase(name) = ucase(?)"), {gesucht})),
                 erwartet);
        // The fixture is as meant.
        if (gesucht == QLatin1String("Apfel")) QCOMPARE(erwartet.size(), 3);
        // The two are the rows stored as blobs, so bytes without the text type have to be found by
        // name as well.
        if (gesucht == QLatin1String("Blob")) QCOMPARE(erwartet.size(), 2);
        if (!ueberIndex) QCOMPARE(erwartet.size(), 1);

        const std::optional<db::Namenssuche> suche = db::NamenssucheBauen(
            db::UebersetzeSql(QStringLiteral("SELECT * FROM cocktails WHERE ucase(name) = ?")), gross);
        QCOMPARE(suche.has_value(), ueberIndex);
        // Without index ranges there is no plan to look at; the rows themselves have already been
        // compared.
        if (!suche) return;
        db::Recordset plan = d->OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN ") + suche->sql);
        QStringList schritte;
        // Field 3 of the plan holds the readable description of a step.
        for (; !plan.Eof(); plan.MoveNext()) schritte << plan.Fields(3).Value().toString();
        QVERIFY2(!schritte.filter(QStringLiteral("COVERING INDEX ix_cocktails_name")).isEmpty(),
                 qPrintable(schritte.join('\n')));
        QVERIFY2(schritte.filter(QStringLiteral("SCAN TABLE")).isEmpty(), qPrintable(schritte.join('\n')));
    }

    // The row number has to go before the real FROM. The 'FROM' in the condition is a text, and a
    // search for the last such word would put the column in the wrong place.
    void zeilennummerStehtVorFrom() {
        const db::UebersetztesSql u =
            db::UebersetzeSql(QStringLiteral("SELECT * FROM zutaten WHERE name = 'FROM'"));
        QCOMPARE(u.sqlMitZeile,
                 QStringLiteral("SELECT * , rowid AS mx_zeile FROM zutaten WHERE name = 'FROM'"));
    }
};

QTEST_GUILESS_MAIN(TestSqlDialekt)
#include "tst_SqlDialekt.moc"
