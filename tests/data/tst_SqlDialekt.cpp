// The translation of the windows' dialect into the engine's SQL.
#include <QtTest>

#include "data/SqlDialekt.h"

class TestSqlDialekt : public QObject {
    Q_OBJECT

private slots:
    void uebersetzung_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("sql");
        QTest::newRow("unverändert") << "SELECT name FROM cocktailgruppen WHERE nr = 3"
                                     << "SELECT name FROM cocktailgruppen WHERE nr = 3";
        QTest::newRow("TRUE und FALSE")
            << "SELECT * FROM zutatenliste WHERE pflicht = TRUE OR pflicht = false"
            << "SELECT * FROM zutatenliste WHERE pflicht = 1 OR pflicht = 0";
        QTest::newRow("TRUE in Text bleibt") << "SELECT 'TRUE', \"true\" FROM t WHERE x = 'a''TRUE'"
                                             << "SELECT 'TRUE', \"true\" FROM t WHERE x = 'a''TRUE'";
        // The engine may read a quoted name as a text; neither is altered.
        QTest::newRow("Umlaut in Anführungszeichen bleibt")
            << "SELECT \"Grüße ÄÖÜ\", [Ä] FROM \"IX_Schlüssel\""
            << "SELECT \"Grüße ÄÖÜ\", \"ä\" FROM \"IX_Schlüssel\"";
        QTest::newRow("Spalte namens true bleibt") << "SELECT a.true FROM t a"
                                                   << "SELECT a.true AS \"true\" FROM t a";
        QTest::newRow("Klammern werden Anführungszeichen")
            << "SELECT count(b.zutat) as [Zutaten] FROM [Meine \"Liste\"] b"
            << "SELECT count(b.zutat) as \"Zutaten\" FROM \"Meine \"\"Liste\"\"\" b";
        QTest::newRow("qualifizierte Spalte bekommt ihren Namen")
            << "SELECT a.name, b.menge, c FROM x"
            << "SELECT a.name AS \"name\", b.menge AS \"menge\", c FROM x";
        QTest::newRow("Alias bleibt") << "SELECT a.name AS n, b.x y FROM t"
                                      << "SELECT a.name AS n, b.x y FROM t";
        QTest::newRow("Ausdruck bekommt keinen Alias") << "SELECT count(b.name), b.name FROM t"
                                                       << "SELECT count(b.name), b.name AS \"name\" FROM t";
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
        QTest::newRow("ORDER BY mit desc")
            << "SELECT count(b.name), b.name FROM a ORDER BY count(b.name) desc "
            << "SELECT count(b.name), b.name AS \"name\" FROM a ORDER BY count(b.name) COLLATE MXDEUTSCH "
               "desc ";
        QTest::newRow("ORDER BY mehrere Begriffe")
            << "SELECT name FROM t ORDER BY name ASC, nr, f(a, b) DESC LIMIT 3"
            << "SELECT name FROM t ORDER BY name COLLATE MXDEUTSCH ASC, nr COLLATE MXDEUTSCH, f(a, b) "
               "COLLATE "
               "MXDEUTSCH DESC LIMIT 3";
        QTest::newRow("ORDER BY in Unterabfrage")
            << "SELECT * FROM (SELECT name FROM t ORDER BY name) x"
            << "SELECT * FROM (SELECT name FROM t ORDER BY name COLLATE MXDEUTSCH) x";
        QTest::newRow("eigene Kollation bleibt") << "SELECT n FROM t ORDER BY n COLLATE BINARY"
                                                 << "SELECT n FROM t ORDER BY n COLLATE BINARY";
        QTest::newRow("Umlaut-Bezeichner klein") << "SELECT Getränk FROM Gruppenzugehörigkeit WHERE x = 'Ä'"
                                                 << "SELECT getränk FROM gruppenzugehörigkeit WHERE x = 'Ä'";
        QTest::newRow("Umlaut in Klammern klein") << "SELECT [GETRÄNK] FROM zutaten"
                                                  << "SELECT \"getränk\" FROM zutaten";
        QTest::newRow("Parameter, Kommentar und Text unberührt")
            << "SELECT * FROM t WHERE a = ? -- TRUE [x]\nAND b = '[y]; TRUE --'"
            << "SELECT * FROM t WHERE a = ? -- TRUE [x]\nAND b = '[y]; TRUE --'";
        QTest::newRow("DROP TABLE") << "DROP TABLE tempA"
                                    << "DROP TABLE tempA";
    }
    void uebersetzung() {
        QFETCH(QString, dialekt);
        QFETCH(QString, sql);
        QCOMPARE(db::UebersetzeSql(dialekt).sql, sql);
    }

    void tabellen_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<QString>("einzel");
        QTest::newRow("eine Tabelle") << "SELECT * FROM zutatensetupvorrat WHERE setup = 1 "
                                      << ""
                                      << "zutatensetupvorrat";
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
        QTest::newRow("Komma in der Bedingung") << "SELECT * FROM zutaten WHERE nr IN (1, 2)"
                                                << ""
                                                << "zutaten";
        QTest::newRow("Verbund") << "SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat"
                                 << ""
                                 << "";
        QTest::newRow("Kommaliste") << "SELECT * FROM zutaten a, zutatenliste b"
                                    << ""
                                    << "";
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
        QCOMPARE(u.sqlMitZeile.isEmpty(), einzel.isEmpty());
    }

    // A bare ORDER BY over a whole table is left to the layer; anything the engine might read
    // through an index, or sort by more than one plain column, stays with the engine.
    void sortierungImLayer_data() {
        QTest::addColumn<QString>("dialekt");
        QTest::addColumn<QString>("spalte");
        QTest::addColumn<bool>("absteigend");
        QTest::addColumn<QString>("unsortiert");
        QTest::newRow("Namensliste") << "SELECT name FROM cocktails ORDER BY name"
                                     << "name" << false << "SELECT name , rowid AS mx_zeile FROM cocktails";
        QTest::newRow("absteigend") << "SELECT * FROM zutaten ORDER BY [name] DESC;"
                                    << "name" << true << "SELECT * , rowid AS mx_zeile FROM zutaten;";
        QTest::newRow("ASC") << "select name from deko order by NAME asc"
                             << "NAME" << false << "select name , rowid AS mx_zeile from deko";
        QTest::newRow("mit WHERE") << "SELECT name FROM zutaten WHERE nr > 3 ORDER BY name"
                                   << "" << false << "";
        QTest::newRow("zwei Spalten") << "SELECT name FROM zutaten ORDER BY name, nr"
                                      << "" << false << "";
        QTest::newRow("Kollation angegeben") << "SELECT name FROM zutaten ORDER BY name COLLATE MXDEUTSCH"
                                             << "" << false << "";
        QTest::newRow("Ausdruck") << "SELECT name FROM zutaten ORDER BY ucase(name)"
                                  << "" << false << "";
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

    void zeilennummerStehtVorFrom() {
        const db::UebersetztesSql u =
            db::UebersetzeSql(QStringLiteral("SELECT * FROM zutaten WHERE name = 'FROM'"));
        QCOMPARE(u.sqlMitZeile,
                 QStringLiteral("SELECT * , rowid AS mx_zeile FROM zutaten WHERE name = 'FROM'"));
    }
};

QTEST_GUILESS_MAIN(TestSqlDialekt)
#include "tst_SqlDialekt.moc"
