// Rows that other tools put into the file: Null where the program always writes a text, links
// to rows that are gone. Every window shows them as it should, and nothing fails.
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "bar/MxZutatenAuswahl.h"
#include "entry/MxCocktailZutaten.h"
#include "recipes/MxRezepte.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

QStringList Gedruckt(const MxRezepte& rezepte) {
    QStringList texte;
    for (const ui::Druckaufruf& druck : rezepte.Ausgabe->Gedruckt()) texte << druck.text;
    return texte;
}

template <class Liste>
QStringList Eintraege(const Liste* liste) {
    QStringList texte;
    for (int i = 0; i < liste->ListCount(); ++i) texte << liste->List(i);
    return texte;
}

}  // namespace

class TestFremdeDaten : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
private slots:
    void init() {
        Aufbauen();
        TestDatenbank& d = *datenbank_;
        // 1 Rum, 2 Minze, 3 (deleted below), 4 a name that is Null.
        d.Zutat(QStringLiteral("Rum"));
        d.Zutat(QStringLiteral("Minze"));
        d.Zutat(QStringLiteral("Verschwunden"));
        d.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (NULL)"));
        d.Sql(QStringLiteral("INSERT INTO cocktails (name) VALUES ('Nullinger')"));  // 1: all else Null
        d.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat) VALUES (1, 1)"));
        // 2: variation of a missing ingredient, a line of a deleted one, Null texts on the lines
        d.Sql(QStringLiteral("INSERT INTO cocktails (name, zubereitung) VALUES ('Lücke', 'rühren')"));
        d.Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (2, 1, '4 cl', 99, '2 cl', 1, NULL)"));
        d.Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (2, 3, NULL, 0, NULL, 1, NULL)"));
        d.Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (2, 2, NULL, NULL, NULL, NULL, NULL)"));
        d.Sql(QStringLiteral("INSERT INTO dekoliste VALUES (2, 77, 'fehlt')"));
        d.Sql(QStringLiteral("DELETE FROM zutaten WHERE nr = 3"));
        // A setup whose stock holds Rum and the deleted ingredient.
        d.Sql(QStringLiteral("INSERT INTO zutatensetup (name) VALUES ('Fremd')"));
        d.Sql(QStringLiteral("INSERT INTO zutatensetupvorrat VALUES (1, 1)"));
        d.Sql(QStringLiteral("INSERT INTO zutatensetupvorrat VALUES (1, 3)"));
    }
    void cleanup() { Abbauen(false); }

    // Null details are left out, Null texts read as empty; a missing variation prints the
    // placeholder, a line of a deleted ingredient and a decoration that is gone are not printed.
    void rezept() {
        MxRezepte& rezepte = MxRezepte::Instanz();
        rezepte.Anzeigen(QStringLiteral("Nullinger"));
        QCOMPARE(Gedruckt(rezepte).value(0), QStringLiteral("Nullinger"));
        QVERIFY(Gedruckt(rezepte).contains(QStringLiteral(" Rum")));

        rezepte.Anzeigen(QStringLiteral("Lücke"));
        const QStringList seite = Gedruckt(rezepte);
        QVERIFY2(seite.contains(QStringLiteral(" oder #Fehler# 2 cl")), qPrintable(seite.join(u'|')));
        QVERIFY(seite.contains(QStringLiteral(" Minze")));
        QVERIFY(!seite.join(u'|').contains(QStringLiteral("Verschwunden")));
        QVERIFY(!seite.contains(QStringLiteral("fehlt")));
        QVERIFY(seite.contains(QStringLiteral("rühren")));
        QVERIFY(meldungen_->Aufrufe().isEmpty());
    }

    // The stock list shows only ingredients that exist; the deleted one in stock still counts for
    // the line that names its number, and a Null mandatory mark counts as not mandatory (so the
    // cocktail whose only line has one is never listed, and Minze, on such a line only, is no
    // ingredient worth buying).
    void setupFenster() {
        MxZutaten& bar = MxZutaten::Instanz();
        QCOMPARE(bar.CSetup->Text(), QStringLiteral("Fremd"));
        QCOMPARE(Eintraege(bar.LZutaten), QStringList{QStringLiteral("Rum")});
        QCOMPARE(Eintraege(bar.LCocktails), QStringList{QStringLiteral("Lücke")});
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        bar.BIdeal->click();
        QVERIFY(meldungen_->Aufrufe().isEmpty());
    }

    // An ingredient whose name is Null is offered as an empty entry, in name order first.
    void zutatenlisten() {
        MxZutatenAuswahl& auswahl = MxZutatenAuswahl::Instanz();
        QCOMPARE(Eintraege(auswahl.CZutat),
                 (QStringList{QString(), QStringLiteral("Minze"), QStringLiteral("Rum")}));
        MxCocktailZutaten& zeile = MxCocktailZutaten::Instanz();
        QCOMPARE(Eintraege(zeile.CVariation), Eintraege(auswahl.CZutat));
        QVERIFY(meldungen_->Aufrufe().isEmpty());
    }
};

QTEST_MAIN(TestFremdeDaten)
#include "tst_FremdeDaten.moc"
