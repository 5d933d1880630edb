// The shared fixture: every helper writes the row it promises, and the database is installed
// and released as the windows' tests expect.
#include <QFile>
#include <QPointer>
#include <QtTest>

#include "Testumgebung.h"
#include "data/Fehler.h"
#include "start/HauptModul.h"
#include "ui/Form.h"

namespace {

// The row's columns in stored order, as texts ("" for Null).
QStringList Zeile(db::Database& datenbank, const QString& sql) {
    // Only the first row is read, so a query that can match several rows needs a WHERE clause that
    // picks one.
    db::Recordset satz = datenbank.OpenRecordset(sql);
    QStringList werte;
    // No row gives an empty list, which differs from a row of Nulls: that gives one "" per column.
    if (satz.Eof()) return werte;
    for (int i = 0; i < satz.FieldCount(); ++i) werte.append(satz.Fields(i).Value().toString());
    satz.Close();
    return werte;
}

// The smallest form that can be instantiated, built from an empty design. It passes itself as the
// template argument, so Instanz() and IstGeladen() can be called on this very class.
class Leerform : public ui::Formular<Leerform> {
public:
    Leerform() : Formular(ui::Formentwurf{}) {}
};

}  // namespace

// Each test builds its own TestDatenbank, so numbers and row counts start afresh and no test
// depends on the order of the slots.
class TestTestumgebung : public QObject {
    Q_OBJECT

private slots:
    void stammdatenMitAufsteigenderNr() {
        TestDatenbank tdb;
        QVERIFY(QFile::exists(tdb.Pfad()));
        QCOMPARE(QFileInfo(tdb.Pfad()).fileName(), QStringLiteral("Cocktails.mdb"));
        // The two flags land in the last two columns as "Wahr"; Tonic omits them and must get
        // "Falsch" for both.
        const int gin = tdb.Zutat(QStringLiteral("Gin"), true, true);
        const int tonic = tdb.Zutat(QStringLiteral("Tonic"));
        QVERIFY(gin > 0);
        QVERIFY(tonic > gin);
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM zutaten WHERE nr = %1").arg(gin)),
                 QStringList({QString::number(gin), "Gin", "", "Wahr", "Wahr"}));
        // mid(3) drops the number, the name and the third column, leaving just the two flags.
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM zutaten WHERE nr = %1").arg(tonic)).mid(3),
                 QStringList({"Falsch", "Falsch"}));
        const int gruppe = tdb.Gruppe(QStringLiteral("Longdrinks"));
        const int deko = tdb.Deko(QStringLiteral("Zitronenscheibe"));
        const int setup = tdb.Setup(QStringLiteral("Standard"));
        QCOMPARE(
            Zeile(tdb.Db(), QStringLiteral("SELECT name FROM cocktailgruppen WHERE nr = %1").arg(gruppe)),
            QStringList{"Longdrinks"});
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT name FROM deko WHERE nr = %1").arg(deko)),
                 QStringList{"Zitronenscheibe"});
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT name FROM zutatensetup WHERE nr = %1").arg(setup)),
                 QStringList{"Standard"});
        QCOMPARE(tdb.Anzahl(QStringLiteral("zutaten")), 2);
        QCOMPARE(tdb.Anzahl(QStringLiteral("cocktails")), 0);
    }

    void cocktailUndZeilen() {
        TestDatenbank tdb;
        // The default-constructed Variant is the Null for bewertung, the fifth column of the row.
        const int nr = tdb.Cocktail(QStringLiteral("Gin Tonic"), QStringLiteral("erfrischend"),
                                    QStringLiteral("Eis\r\nrühren"), db::Variant(), QStringLiteral("?"),
                                    QStringLiteral("http://x"));
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM cocktails")),
                 QStringList({QString::number(nr), "Gin Tonic", "erfrischend", "Eis\r\nrühren", "", "?",
                              "http://x"}));
        // Null stays Null: only Null is skipped where the recipe is printed.
        db::Recordset satz = tdb.Db().OpenRecordset(QStringLiteral("SELECT bewertung FROM cocktails"));
        // Zeile() shows Null and empty text alike as "", so the field itself has to be asked.
        QVERIFY(satz.Fields(0).Value().IsNull());
        satz.Close();

        const int gin = tdb.Zutat(QStringLiteral("Gin"));
        const int wodka = tdb.Zutat(QStringLiteral("Wodka"));
        tdb.Zutatenzeile(nr, gin, QStringLiteral("4 cl"), wodka, QStringLiteral("2 cl"), false,
                         QStringLiteral("kalt"));
        // The short call pins the defaults: alternative ingredient 0, empty amount, "Wahr" for the
        // flag and an empty remark.
        tdb.Zutatenzeile(nr, wodka, QStringLiteral("1 cl"));
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM zutatenliste WHERE zutat = %1").arg(gin)),
                 QStringList({QString::number(nr), QString::number(gin), "4 cl", QString::number(wodka),
                              "2 cl", "Falsch", "kalt"}));
        // Wodka is also the alternative in the Gin row, but there it sits in the fourth column, so
        // the filter on zutat finds only the second row.
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM zutatenliste WHERE zutat = %1").arg(wodka)),
                 QStringList({QString::number(nr), QString::number(wodka), "1 cl", "0", "", "Wahr", ""}));

        const int deko = tdb.Deko(QStringLiteral("Minze"));
        tdb.Dekozeile(nr, deko, QStringLiteral("ein Zweig"));
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM dekoliste")),
                 QStringList({QString::number(nr), QString::number(deko), "ein Zweig"}));
        const int gruppe = tdb.Gruppe(QStringLiteral("Klassiker"));
        tdb.Mitglied(gruppe, nr);
        // Naming the columns fixes their order and keeps the comparison to these two.
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT gruppe, cocktail FROM gruppenzugehörigkeit")),
                 QStringList({QString::number(gruppe), QString::number(nr)}));
        const int setup = tdb.Setup(QStringLiteral("Bar"));
        tdb.Vorrat(setup, gin);
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT * FROM zutatensetupvorrat")),
                 QStringList({QString::number(setup), QString::number(gin)}));
    }

    void sqlMitParameternUndTabellennamen() {
        TestDatenbank tdb;
        // The text holds a quote, semicolons and a comment mark; bound to a placeholder, it must
        // come back unchanged as data.
        tdb.Sql(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES (?, ?)"),
                {QStringLiteral("O'Brien\"; DROP TABLE deko; --"), QString()});
        QCOMPARE(Zeile(tdb.Db(), QStringLiteral("SELECT name FROM deko")),
                 QStringList{QStringLiteral("O'Brien\"; DROP TABLE deko; --")});
        // 0 stands for "nothing thrown", so a call that returns normally fails the comparison with
        // 5.
        int nummer = 0;
        try {
            tdb.Anzahl(QStringLiteral("deko; DROP TABLE deko"));
        } catch (const Fehler& fehler) {
            nummer = fehler.Nummer();
        }
        QCOMPARE(nummer, 5);
        // The count of 1 shows that the table and its row survived both attempts.
        QCOMPARE(tdb.Anzahl(QStringLiteral("deko")), 1);
        // A table name with an umlaut must still be accepted.
        QCOMPARE(tdb.Anzahl(QStringLiteral("gruppenzugehörigkeit")), 0);
    }

    void installiertUndGibtFrei() {
        // Declared outside the block to outlive the fixture; a QPointer turns null by itself once
        // its object is destroyed.
        QPointer<Leerform> form;
        QString pfad;
        {
            // The inner block makes the destructor run at its closing brace, so the checks after
            // it see the released state.
            TestDatenbank tdb;
            pfad = tdb.Pfad();
            QCOMPARE(HauptModul::Datenbank.get(), &tdb.Db());
            QVERIFY(HauptModul::Arbeitsbereich);
            // The two parts are joined without a separator, so Programmpfad has to end with one.
            QCOMPARE(HauptModul::Programmpfad + HauptModul::Datenbankname, pfad);
            // The form is created while the fixture lives and is not deleted here; the fixture's
            // teardown has to do that.
            form = &Leerform::Instanz();
        }
        QVERIFY(!HauptModul::Datenbank);
        QVERIFY(!HauptModul::Arbeitsbereich);
        QVERIFY(form.isNull());
        QVERIFY(!Leerform::IstGeladen());
        QVERIFY(!QFile::exists(pfad));  // the temporary folder went with it
    }

    void verschluesselteDatei() {
        TestDatenbank tdb(QStringLiteral("geheim"));
        tdb.Zutat(QStringLiteral("Gin"));
        QFile datei(tdb.Pfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        // A plain SQLite file starts with a 16-byte header, this text plus a zero byte, so its
        // absence shows that the file is not stored in the clear.
        QVERIFY(!datei.read(16).startsWith("SQLite format 3"));
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestTestumgebung)
#include "tst_Testumgebung.moc"
