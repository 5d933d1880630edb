// The cocktail search: the rule against an independent statement on a fixture of odd rows, and the
// window and "mixothek-db suchen" listing the same.
#include <QtTest>

#include "Prozesslauf.h"
#include "Testumgebung.h"
#include "data/Textvergleich.h"
#include "recipes/MxSuche.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Suche.h"
#include "ui/Steuerelemente.h"

namespace {

// One question to the search; an empty field sets no condition. The default initialisers let a
// data row name just the leading fields it needs.
struct Fall {
    QString name = {};
    QStringList zutaten = {};
    QString gruppe = {};
    QString setup = {};
};

}  // namespace
// QtTest keeps column values in a QVariant, which needs the type declared. The macro specialises a
// Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Fall)

class tst_Suche : public QObject, private Fensterprobe {
    Q_OBJECT

    QMap<QString, int> zutat_, gruppe_;

    // Names with case, umlauts, ß and blanks; a variation; a cocktail without lines, one with
    // only optional lines; a line of no cocktail and one without ingredient.
    void Fixture(TestDatenbank& db) {
        for (const char* z : {"Whiskey", "Zitrone", "Zucker", "Pisco", "Rum", "Gin", "Soda"})
            zutat_[QString::fromUtf8(z)] = db.Zutat(QString::fromUtf8(z));
        // A line is ingredient, variation and whether it is mandatory; nullptr as variation
        // becomes the number 0.
        const auto cocktail = [&](const char* name,
                                  QList<std::tuple<const char*, const char*, bool>> zeilen) {
            const int nr = db.Cocktail(QString::fromUtf8(name));
            for (const auto& [z, variation, pflicht] : zeilen)
                db.Zutatenzeile(nr, zutat_.value(QString::fromUtf8(z)), QStringLiteral("2 cl"),
                                variation ? zutat_.value(QString::fromUtf8(variation)) : 0, QString(),
                                pflicht);
            return nr;
        };
        // Zucker is optional and not in the stock of "Bar", so this cocktail still counts as
        // mixable there.
        const int whiskeySour =
            cocktail("Whiskey Sour",
                     {{"Whiskey", nullptr, true}, {"Zitrone", nullptr, true}, {"Zucker", nullptr, false}});
        // Whiskey appears only as a variation of Pisco. A search for Whiskey finds the cocktail,
        // but "Bar" has no Pisco, so the setup does not, although Whiskey is in stock.
        const int piscoSour =
            cocktail("Pisco Sour", {{"Pisco", "Whiskey", true}, {"Zitrone", nullptr, true}});
        cocktail("Ärger im Paradies", {{"Rum", nullptr, true}, {"Zitrone", nullptr, false}});
        cocktail("ärgerlich", {{"Gin", nullptr, true}});
        const int strasse = cocktail("Straße", {{"Gin", nullptr, true}, {"Zitrone", nullptr, true}});
        // Gin is in stock, but the line is optional. Without a mandatory line the cocktail stays
        // out of the setup's result.
        cocktail("Strasse", {{"Gin", nullptr, false}});
        // Two blanks in the name, which the cases with "n  f" and "n f" tell apart.
        const int fizz = cocktail(
            "Gin  Fizz", {{"Gin", nullptr, true}, {"Zitrone", nullptr, true}, {"Soda", nullptr, false}});
        cocktail("Leerer Cocktail", {});
        db.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES (999, ?, 1)"),
               {zutat_.value(QStringLiteral("Rum"))});
        // A mandatory line without ingredient must not keep "Gin  Fizz" from being mixable; the
        // case "Setup" expects it in the list.
        db.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES (?, NULL, 1)"),
               {fizz});
        gruppe_[QStringLiteral("Sours")] = db.Gruppe(QStringLiteral("Sours"));
        gruppe_[QStringLiteral("Klassiker")] = db.Gruppe(QStringLiteral("Klassiker"));
        for (const int c : {whiskeySour, piscoSour, strasse})
            db.Mitglied(gruppe_.value(QStringLiteral("Sours")), c);
        for (const int c : {whiskeySour, fizz}) db.Mitglied(gruppe_.value(QStringLiteral("Klassiker")), c);
        const int bar = db.Setup(QStringLiteral("Bar"));
        for (const char* z : {"Whiskey", "Zitrone", "Gin", "Soda"})
            db.Vorrat(bar, zutat_.value(QString::fromUtf8(z)));
    }

    // The same question put another way: joins and counts instead of the rule's subqueries, the
    // name compared with LIKE on both sides upper-cased, mixable as "no mandatory line lacks its
    // ingredient, and there is one"; sorted here.
    QStringList Unabhaengig(TestDatenbank& db, const Fall& f) {
        // The condition that is true for every row lets each of the following parts be appended
        // with AND, whichever come first.
        QString sql = QStringLiteral("SELECT DISTINCT a.name FROM cocktails a WHERE 1 = 1");
        if (!f.name.trimmed().isEmpty())
            sql += QStringLiteral(" AND ucase(a.name) LIKE '%' || ucase('%1') || '%'").arg(f.name.trimmed());
        // Ingredients and variations of a cocktail are put in one set, and as many of the wanted
        // numbers must be in it as were asked for. For Gin and Zitrone "Gin  Fizz" reaches 2 of 2,
        // "ärgerlich" only 1. The wanted ingredients must differ from one another: the same one
        // twice would ask for 2 where the distinct count can give only 1.
        if (!f.zutaten.isEmpty()) {
            QStringList nummern;
            for (const QString& z : f.zutaten) nummern << QString::number(zutat_.value(z));
            sql += QStringLiteral(
                       " AND (SELECT count(DISTINCT n.z) FROM (SELECT l.zutat AS z FROM zutatenliste l "
                       "WHERE l.cocktail = a.nr UNION SELECT l.variation FROM zutatenliste l WHERE "
                       "l.cocktail = a.nr) n WHERE n.z IN (%1)) = %2")
                       .arg(nummern.join(u','))
                       .arg(nummern.size());
        }
        if (!f.gruppe.isEmpty())
            sql += QStringLiteral(
                       " AND EXISTS (SELECT 1 FROM gruppenzugehörigkeit g WHERE g.cocktail = a.nr AND "
                       "g.gruppe = %1)")
                       .arg(gruppe_.value(f.gruppe));
        // The first EXISTS keeps out "Leerer Cocktail" and "Strasse", which have no mandatory
        // line. A NULL ingredient makes NOT IN unknown rather than true, so the empty line of "Gin
        // Fizz" does not count as lacking.
        if (!f.setup.isEmpty())
            sql +=
                QStringLiteral(
                    " AND EXISTS (SELECT 1 FROM zutatenliste l WHERE l.cocktail = a.nr AND l.pflicht = 1 AND "
                    "l.zutat IS NOT NULL) AND NOT EXISTS (SELECT 1 FROM zutatenliste l WHERE l.cocktail = "
                    "a.nr "
                    "AND l.pflicht = 1 AND l.zutat NOT IN (SELECT v.zutat FROM zutatensetupvorrat v INNER "
                    "JOIN "
                    "zutatensetup s ON s.nr = v.setup WHERE s.name = '%1'))")
                    .arg(f.setup);
        QStringList namen;
        for (const QString& zeile : pruefung::Inhalt(db.Db(), sql)) namen << zeile;
        // The order is made here with the program's text comparison rather than by the statement,
        // since the results are compared as ordered lists.
        std::sort(namen.begin(), namen.end(),
                  [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });
        return namen;
    }

    // Ingredients and group go in by number, the setup by name. The name is handed over with its
    // blanks, so that dropping them at the ends is left to the rule under test.
    suche::Kriterien Kriterien(const Fall& f) {
        suche::Kriterien k;
        k.name = f.name;
        for (const QString& z : f.zutaten) k.zutaten << zutat_.value(z);
        if (!f.gruppe.isEmpty()) k.gruppe = gruppe_.value(f.gruppe);
        if (!f.setup.isEmpty()) k.setup = f.setup;
        return k;
    }

private slots:
    // Runs before each data row and each test function, so a cocktail added by one test is not
    // seen by the next.
    void init() {
        Aufbauen();
        Fixture(*datenbank_);
    }
    void cleanup() { Abbauen(true); }

    void liste_data() {
        QTest::addColumn<Fall>("fall");
        QTest::addColumn<QStringList>("erwartet");
        // The empty list is no expectation here; liste() leaves out the comparison with it when no
        // name is given either.
        QTest::newRow("nichts gewählt: alle") << Fall{} << QStringList{};
        QTest::newRow("klein findet groß")
            << Fall{QStringLiteral("sour")} << QStringList{"Pisco Sour", "Whiskey Sour"};
        QTest::newRow("ä findet Ä") << Fall{QStringLiteral("ä")}
                                    << QStringList{"Ärger im Paradies", "ärgerlich"};
        // The capital letters around it match, while ß stays a letter of its own. Together with
        // the next case this shows that ß and ss do not find each other in either direction.
        QTest::newRow("ß bleibt ß") << Fall{QStringLiteral("STRAßE")} << QStringList{"Straße"};
        QTest::newRow("ss findet nicht ß") << Fall{QStringLiteral("strasse")} << QStringList{"Strasse"};
        QTest::newRow("Leerzeichen an den Enden zählen nicht")
            << Fall{QStringLiteral("  sour ")} << QStringList{"Pisco Sour", "Whiskey Sour"};
        QTest::newRow("Leerzeichen innen zählen") << Fall{QStringLiteral("n  f")} << QStringList{"Gin  Fizz"};
        // Expects no hit at all. Because a name is given, liste() does compare with this empty
        // list.
        QTest::newRow("ein Leerzeichen ist nicht zwei") << Fall{QStringLiteral("n f")} << QStringList{};
        // "Ärger im Paradies" has Zitrone only as an optional line and is found all the same. It
        // comes first because the text comparison sorts Ä with A.
        QTest::newRow("Zutat als Zutat, Pflicht und optional")
            << Fall{{}, {QStringLiteral("Zitrone")}}
            << QStringList{"Ärger im Paradies", "Gin  Fizz", "Pisco Sour", "Straße", "Whiskey Sour"};
        QTest::newRow("Zutat als Variation")
            << Fall{{}, {QStringLiteral("Whiskey")}} << QStringList{"Pisco Sour", "Whiskey Sour"};
        QTest::newRow("zwei Zutaten zusammen") << Fall{{}, {QStringLiteral("Gin"), QStringLiteral("Zitrone")}}
                                               << QStringList{"Gin  Fizz", "Straße"};
        QTest::newRow("Gruppe") << Fall{{}, {}, QStringLiteral("Sours")}
                                << QStringList{"Pisco Sour", "Straße", "Whiskey Sour"};
        // Left out are "Ärger im Paradies" for want of Rum, "Pisco Sour" for want of Pisco, and
        // the two cocktails without a mandatory line.
        QTest::newRow("Setup") << Fall{{}, {}, {}, QStringLiteral("Bar")}
                               << QStringList{"ärgerlich", "Gin  Fizz", "Straße", "Whiskey Sour"};
        // "Pisco Sour" meets the name, ingredient and group conditions and drops out only through
        // the setup, so the conditions must really be joined by AND.
        QTest::newRow("alles zusammen") << Fall{QStringLiteral("S"),
                                                {QStringLiteral("Zitrone")},
                                                QStringLiteral("Sours"),
                                                QStringLiteral("Bar")}
                                        << QStringList{"Straße", "Whiskey Sour"};
    }

    void liste() {
        QFETCH(Fall, fall);
        QFETCH(QStringList, erwartet);
        TestDatenbank& db = *datenbank_;
        const QStringList unabhaengig = Unabhaengig(db, fall);
        // The independent statement is checked first against the list written by hand; only then
        // does it serve as the measure for rule, window and tool.
        if (!erwartet.isEmpty() || !fall.name.isEmpty())
            QCOMPARE(unabhaengig, erwartet);  // the fixture is what it says
        suche::Suche regel(db.Db());
        QCOMPARE(regel.Namen(Kriterien(fall)), unabhaengig);

        // The window, driven as a user would: typing, the ingredients chosen by name, group, setup.
        MxSuche& fenster = MxSuche::Instanz();
        fenster.Show();
        for (const QString& z : fall.zutaten) {
            // The window gets the ingredient in lower case and the tool below gets it in upper
            // case, while the fixture holds it in mixed case.
            fenster.CZutat->setEditText(z.toLower());  // found whatever the case typed
            fenster.BZutat->click();
        }
        if (!fall.gruppe.isEmpty()) fenster.CGruppe->SetText(fall.gruppe);
        if (!fall.setup.isEmpty()) {
            fenster.CSetup->SetText(fall.setup);
            fenster.ASetup->SetValue(1);
        }
        fenster.EName->SetText(fall.name);
        // Repeats the comparison while events are processed, because the hits need not be there
        // the moment the last field is set.
        QTRY_COMPARE(fenster.Treffer(), unabhaengig);
        // The singular stands for exactly one hit; none reads "0 Cocktails".
        QCOMPARE(fenster.LAnzahl->Caption(), unabhaengig.size() == 1
                                                 ? QStringLiteral("1 Cocktail")
                                                 : QStringLiteral("%1 Cocktails").arg(unabhaengig.size()));

        // The tool, on the same file.
        QStringList argumente{QStringLiteral("suchen"), db.Pfad()};
        // An option is passed only for a criterion that is set, as with the window's fields above.
        // Both work on the same database file.
        if (!fall.name.isEmpty()) argumente << QStringLiteral("--name") << fall.name;
        for (const QString& z : fall.zutaten) argumente << QStringLiteral("--zutat") << z.toUpper();
        if (!fall.gruppe.isEmpty()) argumente << QStringLiteral("--gruppe") << fall.gruppe;
        if (!fall.setup.isEmpty()) argumente << QStringLiteral("--setup") << fall.setup;
        QProcess p;
        p.start(QStringLiteral(MIXOTHEK_DB), argumente);
        const Lauf lauf = Abwarten(p);
        QCOMPARE(lauf.code, 0);
        // Splits by line only, so the two blanks in "Gin  Fizz" survive. Skipping empty parts
        // removes the piece after the last line break and turns empty output into an empty list.
        QCOMPARE(lauf.aus.split(u'\n', Qt::SkipEmptyParts), unabhaengig);
    }

    // An ingredient the database does not hold is an error and not an empty result: exit code 1,
    // the name in the error output, and nothing in the normal output that a caller could take for
    // hits.
    void werkzeugNenntUnbekanntes() {
        QProcess p;
        p.start(QStringLiteral(MIXOTHEK_DB), {QStringLiteral("suchen"), datenbank_->Pfad(),
                                              QStringLiteral("--zutat"), QStringLiteral("Absinth")});
        const Lauf lauf = Abwarten(p);
        QCOMPARE(lauf.code, 1);
        QVERIFY2(lauf.fehler.contains(QStringLiteral("Die Zutat „Absinth“ gibt es nicht.")),
                 qPrintable(lauf.fehler));
        QVERIFY(lauf.aus.isEmpty());
    }

    // A cocktail written while the window is open is listed once the writer's notice arrives.
    void neuerCocktailNachMeldung() {
        MxSuche& fenster = MxSuche::Instanz();
        fenster.Show();
        fenster.EName->SetText(QStringLiteral("sour"));
        // The first list must be complete before the new cocktail is written; otherwise the search
        // still under way could find it without any notice.
        QTRY_COMPARE(fenster.Treffer(), (QStringList{"Pisco Sour", "Whiskey Sour"}));
        const int nr = datenbank_->Cocktail(QStringLiteral("Amaretto Sour"));
        // Writing the row through the test database tells the window nothing; this call does. The
        // list is compared directly afterwards without waiting, so it must be up to date when the
        // call returns.
        sammlung::Aenderungen::Melden({sammlung::Aenderung::Art::CocktailNeu, {}, nr, 0});
        QCOMPARE(fenster.Treffer(), (QStringList{"Amaretto Sour", "Pisco Sour", "Whiskey Sour"}));
    }
};

QTEST_MAIN(tst_Suche)
#include "tst_Suche.moc"
