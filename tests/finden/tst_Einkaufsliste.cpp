// The shopping list: each row's count by buying that ingredient and running the setup window's
// search, the first row against "Ideale Zutat", the cocktails that lack one or two against an
// independent count.
#include <QtTest>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "data/Textvergleich.h"
#include "sammlung/Einkaufsliste.h"
#include "sammlung/Mixbarkeit.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

// QtTest calls init() before each data row, so liste() starts with a newly built environment and
// can write the same fixture again. The purchases are made straight in the database, and the
// windows and messages are read back afterwards.
class tst_Einkaufsliste : public QObject, private Fensterprobe {
    Q_OBJECT

    QMap<QString, int> zutat_;
    // Number of the setup "Bar", set by Fixture(); liste() needs it to add and remove stock rows.
    int bar_ = 0;

    // Cocktails that lack nothing, one, two or three ingredients; one ingredient twice in a
    // cocktail; optional lines; a line without ingredient; a cocktail with only optional lines.
    void Fixture(TestDatenbank& db, const QStringList& vorrat) {
        // Later lines look the numbers up by name. A name missing here would yield 0 from
        // QMap::value without an error, so an ingredient must be added here before a cocktail uses
        // it.
        for (const char* z : {"Gin", "Rum", "Limette", "Minze", "Zucker", "Soda", "Cola", "Tonic", "Wodka"})
            zutat_[QString::fromUtf8(z)] = db.Zutat(QString::fromUtf8(z));
        const auto cocktail = [&](const char* name, const QStringList& pflicht,
                                  const QStringList& optional = {}) {
            const int nr = db.Cocktail(QString::fromUtf8(name));
            for (const QString& z : pflicht) db.Zutatenzeile(nr, zutat_.value(z), QStringLiteral("1"));
            for (const QString& z : optional)
                db.Zutatenzeile(nr, zutat_.value(z), QStringLiteral("1"), 0, QString(), false);
            return nr;
        };
        cocktail("Mojito", {"Rum", "Limette", "Minze", "Zucker"}, {"Soda"});
        cocktail("Cuba Libre", {"Rum", "Cola"}, {"Limette"});
        cocktail("Daiquiri", {"Rum", "Limette", "Zucker"});
        cocktail("Gin Tonic", {"Gin", "Tonic"}, {"Limette"});
        cocktail("Gin Fizz", {"Gin", "Limette", "Zucker", "Soda"});
        // Two mandatory lines with the same ingredient. Without Rum this cocktail lacks one
        // ingredient, not two, which is why the count below uses DISTINCT.
        cocktail("Doppelrum", {"Rum", "Rum"});
        cocktail("Wodka Cola", {"Wodka", "Cola"});
        cocktail("Caipiroska", {"Wodka", "Limette", "Zucker"});
        cocktail("Nur optional", {}, {"Tonic"});
        // Its second mandatory line has no ingredient. The inner join in the count below drops
        // that line, so without Minze the cocktail lacks exactly one.
        const int leer = cocktail("Mit Leerzeile", {"Minze"});
        db.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES (?, NULL, 1)"),
               {leer});
        bar_ = db.Setup(QStringLiteral("Bar"));
        for (const QString& z : vorrat) db.Vorrat(bar_, zutat_.value(z));
    }

    QStringList Mixbar() {
        MxZutaten& f = MxZutaten::Instanz();
        // The stock is changed in the database behind the window's back, so the list is worked out
        // again before it is read.
        f.InitCocktails();
        QStringList namen;
        for (int i = 0; i < f.LCocktails->ListCount(); ++i) namen << f.LCocktails->List(i);
        return namen;
    }

private slots:
    void init() { Aufbauen(); }
    void cleanup() { Abbauen(false); }

    void liste_data() {
        QTest::addColumn<QStringList>("vorrat");
        // With nothing in stock, "Doppelrum" and "Mit Leerzeile" lack one; "Cuba Libre", "Gin
        // Tonic" and "Wodka Cola" lack two; the others with mandatory lines lack three or four and
        // belong in neither list.
        QTest::newRow("leerer Vorrat") << QStringList{};
        QTest::newRow("Rum und Limette") << QStringList{"Rum", "Limette"};
        // Here no cocktail lacks two, so the second list has to be empty.
        QTest::newRow("fast alles") << QStringList{"Rum", "Limette", "Zucker", "Gin", "Soda", "Cola"};
        // No single purchase makes a cocktail mixable: the most needed comes first.
        QTest::newRow("kein Einkauf reicht allein") << QStringList{"Soda"};
    }

    void liste() {
        QFETCH(QStringList, vorrat);
        TestDatenbank& db = *datenbank_;
        Fixture(db, vorrat);
        const einkauf::Liste liste = einkauf::Einkaufsliste(db.Db(), QStringLiteral("Bar"));
        // front() below needs at least one row; a failed QVERIFY leaves the function before it is
        // reached.
        QVERIFY(!liste.posten.empty());

        // The first row is the ideal ingredient, as the function and the button say it.
        const auto ideal = mixbarkeit::IdealeZutatFuer(db.Db(), QStringLiteral("Bar"));
        QVERIFY(ideal);
        const einkauf::Posten& erster = liste.posten.front();
        QCOMPARE(erster.name, ideal->name);
        // The announced number has two meanings: how many cocktails the purchase completes or, if
        // it completes none, the row's gebraucht. The cast gives both branches one type.
        QCOMPARE(erster.cocktails.isEmpty() ? erster.gebraucht : qint64(erster.cocktails.size()),
                 ideal->anzahl);
        MxZutaten& fenster = MxZutaten::Instanz();
        fenster.Show();
        fenster.BIdeal->click();
        QCOMPARE(
            meldungen_->Prompts(),
            QStringList{QStringLiteral("Sie können bis zu %1 weitere Cocktails mixen, wenn Sie %2 einkaufen!")
                            .arg(ideal->anzahl)
                            .arg(ideal->name)});

        // Every row: bought alone, the setup window lists exactly its cocktails more.
        const QStringList vorher = Mixbar();
        for (const einkauf::Posten& p : liste.posten) {
            db.Vorrat(bar_, p.zutat);
            QStringList nachher = Mixbar();
            // Taking out what was mixable before leaves the new ones in the window's order, so the
            // comparison covers the order of p.cocktails too.
            for (const QString& n : vorher) nachher.removeOne(n);
            QCOMPARE(nachher, p.cocktails);
            // Undoes the purchase, so that the next row is again measured against the original
            // stock.
            db.Sql(QStringLiteral("DELETE FROM zutatensetupvorrat WHERE setup = ? AND zutat = ?"),
                   {bar_, p.zutat});
        }
        QCOMPARE(Mixbar(), vorher);

        // What each cocktail lacks, counted here from its mandatory lines.
        QMap<QString, QStringList> fehlt;
        for (const QString& zeile : pruefung::Inhalt(
                 db.Db(),
                 QStringLiteral(
                     "SELECT DISTINCT a.name, z.name FROM cocktails a INNER JOIN zutatenliste b ON "
                     "b.cocktail = a.nr INNER JOIN zutaten z ON z.nr = b.zutat WHERE b.pflicht = 1"))) {
            // Inhalt() hands back a row as text with "|" between the columns: cocktail, then
            // ingredient.
            const QStringList teile = zeile.split(u'|');
            if (!vorrat.contains(teile[1])) fehlt[teile[0]] << teile[1];
        }
        QStringList eine, zwei;
        for (auto it = fehlt.cbegin(); it != fehlt.cend(); ++it) {
            QStringList z = it.value();
            // The lists are compared as joined text, so the order counts: "Cuba Libre" without
            // stock must read "Cuba Libre:Cola,Rum".
            std::sort(z.begin(), z.end(),
                      [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });
            if (z.size() == 1) eine << it.key() + u':' + z.join(u',');
            if (z.size() == 2) zwei << it.key() + u':' + z.join(u',');
        }
        const auto texte = [](const std::vector<einkauf::FastMixbar>& l) {
            QStringList t;
            for (const einkauf::FastMixbar& f : l) t << f.cocktail + u':' + f.fehlend.join(u',');
            return t;
        };
        const auto sortiert = [](QStringList l) {
            std::sort(l.begin(), l.end(),
                      [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });
            return l;
        };
        QCOMPARE(texte(liste.eineFehlt), sortiert(eine));
        QCOMPARE(texte(liste.zweiFehlen), sortiert(zwei));
        meldungen_->Antworten({});
    }
};

QTEST_MAIN(tst_Einkaufsliste)
#include "tst_Einkaufsliste.moc"
