// Catalogue upkeep without a window: rename, merge and delete on a small collection, each case
// read back from the file through a connection of its own, every table compared, so that a
// reference left dangling or a row changed by mistake shows.
#include <QtTest>
#include <map>

#include "Testumgebung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Kataloge.h"

using kataloge::Katalog;
using Abbild = std::map<QString, QStringList>;
// faelle_data stores values of both types in test data columns and faelle reads them back with
// QFETCH, which goes through Qt's meta type system. These declarations make the types known to it.
Q_DECLARE_METATYPE(Katalog)
Q_DECLARE_METATYPE(Abbild)

namespace {

// Every table of the file with numbers replaced by names ("?7" for a number nothing has),
// rows sorted, so that a case states what it expects without knowing numbers.
Abbild Lesen(const QString& pfad) {
    // A second connection to the same path sees only what has reached the file, so a change still
    // pending in the connection under test would be read here as not made.
    std::shared_ptr<db::Database> datei =
        db::CreateWorkspace(QStringLiteral("Probe"), QStringLiteral("Admin"), QString())
            ->OpenDatabase(pfad, false, true, QStringLiteral(";pwd="));
    // Table, then number, then name. The first loop fills it completely before any row of a
    // linking table is read, because the lookups below depend on it.
    std::map<QString, std::map<qint32, QString>> namen;
    Abbild abbild;
    // An entry in abbild appears with the first row read, so one of these five tables without rows
    // has no entry at all. A case that emptied one could not state that as an empty list.
    for (const char* tabelle : {"cocktails", "zutaten", "deko", "cocktailgruppen", "zutatensetup"}) {
        db::Recordset satz = datei->OpenRecordset(QStringLiteral("SELECT nr, name FROM %1").arg(tabelle));
        for (; !satz.Eof(); satz.MoveNext()) {
            namen[tabelle][satz.Fields(0).Value().toInt()] = satz.Fields(1).Value().toString();
            abbild[tabelle] << satz.Fields(1).Value().toString();
        }
    }
    // Turns a reference into the name it leads to. If a merge removed ingredient 7 but left it in
    // a recipe line, that line would read "?7" and match no expected text.
    const auto name = [&](const char* tabelle, const db::Variant& nr) {
        const auto& n = namen[tabelle];
        const auto gefunden = n.find(nr.toInt());
        return gefunden == n.end() ? QStringLiteral("?") + nr.toString() : gefunden->second;
    };
    // Runs a query and turns each row into one text with the given function. The list is assigned
    // even when no row was found, so the linking tables have an entry even when they are empty.
    const auto zeilen = [&](const char* tabelle, const QString& sql, auto zeile) {
        db::Recordset satz = datei->OpenRecordset(sql);
        QStringList liste;
        for (; !satz.Eof(); satz.MoveNext()) liste << zeile(satz);
        abbild[tabelle] = liste;
    };
    // The order of the columns is the order of the parts in the text, for example
    // "Manhattan|Angostura Bitters|2 dash|Orangenbitter|1 dash".
    zeilen("zutatenliste",
           QStringLiteral("SELECT cocktail, zutat, menge, variation, variationsmenge FROM zutatenliste"),
           [&](db::Recordset& s) {
               // A variation of 0 means that the line has no replacement and is written as "-".
               // The rum line therefore reads "Daiquiri|Rum|6 cl|-|", its last part being the
               // empty replacement amount.
               const qint32 variation = s.Fields(3).Value().toInt();
               return QStringList{name("cocktails", s.Fields(0).Value()),
                                  name("zutaten", s.Fields(1).Value()), s.Fields(2).Value().toString(),
                                  variation == 0 ? QStringLiteral("-") : name("zutaten", variation),
                                  s.Fields(4).Value().toString()}
                   .join(u'|');
           });
    // A decoration without a description still gets its last separator, as in "Pink
    // Gin|Zitronenzeste|".
    zeilen("dekoliste", QStringLiteral("SELECT cocktail, deko, beschreibung FROM dekoliste"),
           [&](db::Recordset& s) {
               return QStringList{name("cocktails", s.Fields(0).Value()), name("deko", s.Fields(1).Value()),
                                  s.Fields(2).Value().toString()}
                   .join(u'|');
           });
    // The lists keep duplicates, so a cocktail that ended up twice in one group would give two
    // equal lines and fail the comparison.
    zeilen("gruppenzugehörigkeit", QStringLiteral("SELECT gruppe, cocktail FROM gruppenzugehörigkeit"),
           [&](db::Recordset& s) {
               return name("cocktailgruppen", s.Fields(0).Value()) + u'|' +
                      name("cocktails", s.Fields(1).Value());
           });
    zeilen("zutatensetupvorrat", QStringLiteral("SELECT setup, zutat FROM zutatensetupvorrat"),
           [&](db::Recordset& s) {
               return name("zutatensetup", s.Fields(0).Value()) + u'|' + name("zutaten", s.Fields(1).Value());
           });
    // Rows come back in no promised order. The expected lists in faelle are sorted with the same
    // call, so only the content of the rows counts.
    for (auto& [tabelle, liste] : abbild) liste.sort();
    return abbild;
}

// Finds the number of an entry by its exact name, case included, because the collection holds two
// ingredients that differ only in case. Returns -1 when there is no such entry, which callers rule
// out by asking for a number above 0.
qint32 Nummer(db::Database& datenbank, Katalog katalog, const QString& name) {
    for (const kataloge::Eintrag& e : kataloge::Eintraege(datenbank, katalog))
        if (e.name == name) return e.nr;
    return -1;
}

}  // namespace

// Every test function makes a database of its own, so no case depends on what another one changed.
class TestKataloge : public QObject {
    Q_OBJECT

private:
    // Two spellings of one bitters, one of them also a replacement and in two stocks; a
    // replacement that is nowhere else; a group, a decoration and a setup that share cocktails
    // and stock with another one; and one unused entry of each kind.
    void sammlungAnlegen(TestDatenbank& s) {
        const int gin = s.Zutat(QStringLiteral("Gin"));
        // The two spellings differ only in the case of one letter. They are separate entries with
        // separate numbers, which is what the merge cases need.
        const int bitters = s.Zutat(QStringLiteral("Angostura Bitters"));
        const int bitters2 = s.Zutat(QStringLiteral("Angostura bitters"));
        const int rum = s.Zutat(QStringLiteral("Rum"));
        const int limette = s.Zutat(QStringLiteral("Limette"));
        // Appears below only as a replacement, so a count of uses that looked at the main
        // ingredient alone would take it for unused.
        const int orange = s.Zutat(QStringLiteral("Orangenbitter"));
        s.Zutat(QStringLiteral("Wasser"));
        const int zeste = s.Deko(QStringLiteral("Zitronenzeste"));
        const int zeste2 = s.Deko(QStringLiteral("Zitronen-Zeste"));
        s.Deko(QStringLiteral("Kirsche"));
        const int klassiker = s.Gruppe(QStringLiteral("Klassiker"));
        const int sour = s.Gruppe(QStringLiteral("Sour"));
        s.Gruppe(QStringLiteral("Tiki"));
        const int zuhause = s.Setup(QStringLiteral("Zuhause"));
        const int bar = s.Setup(QStringLiteral("Bar"));
        s.Setup(QStringLiteral("Leer"));
        const int manhattan = s.Cocktail(QStringLiteral("Manhattan"));
        const int pinkGin = s.Cocktail(QStringLiteral("Pink Gin"));
        const int daiquiri = s.Cocktail(QStringLiteral("Daiquiri"));
        // The arguments are cocktail, ingredient, amount, replacement and amount of the
        // replacement. The last two are left out where a line has no replacement.
        s.Zutatenzeile(manhattan, bitters, QStringLiteral("2 dash"), orange, QStringLiteral("1 dash"));
        s.Zutatenzeile(pinkGin, gin, QStringLiteral("5 cl"), bitters2, QStringLiteral("1 dash"));
        // Ingredient and replacement of this line are the two spellings. Once they are merged the
        // line would offer an ingredient as its own replacement, which is why the merge case
        // expects the replacement gone.
        s.Zutatenzeile(pinkGin, bitters2, QStringLiteral("3 dash"), bitters, QStringLiteral("2 dash"));
        s.Zutatenzeile(daiquiri, rum, QStringLiteral("6 cl"));
        s.Zutatenzeile(daiquiri, limette, QStringLiteral("3 cl"));
        s.Dekozeile(manhattan, zeste, QStringLiteral("gedreht"));
        s.Dekozeile(pinkGin, zeste2, QString());
        s.Mitglied(klassiker, manhattan);
        // Pink Gin is in both groups, so merging Sour into Klassiker meets a membership that
        // already exists.
        s.Mitglied(klassiker, pinkGin);
        s.Mitglied(sour, pinkGin);
        s.Mitglied(sour, daiquiri);
        // This stock holds both spellings while the other setup holds only the second. One merge
        // thus has to drop a row in one setup and redirect a row in the other.
        s.Vorrat(zuhause, bitters);
        s.Vorrat(zuhause, bitters2);
        s.Vorrat(zuhause, gin);
        s.Vorrat(bar, bitters2);
        s.Vorrat(bar, rum);
    }

private slots:
    // Each row names an action, the entry it works on, and only those tables that should look
    // different afterwards. Tables not named must stay as they were, so an empty Abbild claims
    // that nothing changed.
    void faelle_data() {
        QTest::addColumn<Katalog>("katalog");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("wert");  // the new name, or the entry merged into
        QTest::addColumn<bool>("ausgefuehrt");
        QTest::addColumn<QString>("meldung");     // why a delete is refused
        QTest::addColumn<Abbild>("aenderungen");  // the tables that differ from the collection as made

        // All seven ingredients of the collection. The cases build their lists from a copy of it,
        // because replaceInStrings changes the list it is called on.
        const QStringList zutaten{
            "Angostura Bitters", "Angostura bitters", "Gin", "Limette", "Orangenbitter", "Rum", "Wasser"};
        // The recipe lines refer to the ingredient by number, so the lime line of the Daiquiri
        // shows the new name although only the ingredient table is expected to be written.
        QTest::newRow("Zutat umbenennen, freier Name")
            << Katalog::Zutaten << "umbenennen"
            << "Limette"
            << "Limettensaft" << true << ""
            << Abbild{{"zutaten", QStringList(zutaten).replaceInStrings("Limette", "Limettensaft")},
                      {"zutatenliste",
                       {"Daiquiri|Limettensaft|3 cl|-|", "Daiquiri|Rum|6 cl|-|",
                        "Manhattan|Angostura Bitters|2 dash|Orangenbitter|1 dash",
                        "Pink Gin|Angostura bitters|3 dash|Angostura Bitters|2 dash",
                        "Pink Gin|Gin|5 cl|Angostura bitters|1 dash"}}};
        // The check for a name already taken must leave out the entry itself, or a mere correction
        // of case would be refused.
        QTest::newRow("Zutat umbenennen, eigener Name in anderer Schreibung")
            << Katalog::Zutaten << "umbenennen"
            << "Wasser"
            << "WASSER" << true << ""
            << Abbild{{"zutaten", QStringList(zutaten).replaceInStrings("Wasser", "WASSER")}};
        // Ignoring case, the wanted name equals that of the other bitters entry. Renaming has to
        // answer false and leave both entries alone.
        QTest::newRow("Zutat umbenennen, vergebener Name in anderer Schreibung")
            << Katalog::Zutaten << "umbenennen"
            << "Angostura bitters"
            << "ANGOSTURA BITTERS" << false << "" << Abbild{};
        QTest::newRow("Gruppe umbenennen, vergebener Name in anderer Schreibung")
            << Katalog::Gruppen << "umbenennen"
            << "Sour"
            << "tiki" << false << "" << Abbild{};
        // The new name shows in the two stock rows of the setup, which proves that they still
        // point to the same number.
        QTest::newRow("Setup umbenennen, Stock bleibt")
            << Katalog::Setups << "umbenennen"
            << "Bar"
            << "Hausbar" << true << ""
            << Abbild{{"zutatensetup", {"Hausbar", "Leer", "Zuhause"}},
                      {"zutatensetupvorrat",
                       {"Hausbar|Angostura bitters", "Hausbar|Rum", "Zuhause|Angostura Bitters",
                        "Zuhause|Angostura bitters", "Zuhause|Gin"}}};

        // One merge touches the second spelling in each role: as ingredient, as replacement and in
        // stock. "3 dash" loses its replacement, because that would now be the ingredient itself,
        // and the stock of Zuhause shrinks from three rows to two. The pattern keeps all names
        // except exactly the merged one.
        QTest::newRow("Zutaten zusammenführen: Zeilen, Variationen, Vorrat auf beiden Seiten")
            << Katalog::Zutaten << "zusammenführen"
            << "Angostura bitters"
            << "Angostura Bitters" << true << ""
            << Abbild{
                   {"zutaten", QStringList(zutaten).filter(QRegularExpression("^(?!Angostura bitters$)"))},
                   {"zutatenliste",
                    {"Daiquiri|Limette|3 cl|-|", "Daiquiri|Rum|6 cl|-|",
                     "Manhattan|Angostura Bitters|2 dash|Orangenbitter|1 dash",
                     "Pink Gin|Angostura Bitters|3 dash|-|", "Pink Gin|Gin|5 cl|Angostura Bitters|1 dash"}},
                   {"zutatensetupvorrat",
                    {"Bar|Angostura Bitters", "Bar|Rum", "Zuhause|Angostura Bitters", "Zuhause|Gin"}}};
        // The description belongs to the line and not to the decoration, so "gedreht" stays with
        // the Manhattan and the Pink Gin keeps its empty one.
        QTest::newRow("Dekorationen zusammenführen")
            << Katalog::Dekorationen << "zusammenführen"
            << "Zitronen-Zeste"
            << "Zitronenzeste" << true << ""
            << Abbild{{"deko", {"Kirsche", "Zitronenzeste"}},
                      {"dekoliste", {"Manhattan|Zitronenzeste|gedreht", "Pink Gin|Zitronenzeste|"}}};
        // Sour brings Pink Gin and Daiquiri. Pink Gin is already in Klassiker and must appear
        // once, Daiquiri moves over, which makes three rows out of four.
        QTest::newRow("Gruppen zusammenführen: eine Zugehörigkeit gibt es schon")
            << Katalog::Gruppen << "zusammenführen"
            << "Sour"
            << "Klassiker" << true << ""
            << Abbild{{"cocktailgruppen", {"Klassiker", "Tiki"}},
                      {"gruppenzugehörigkeit",
                       {"Klassiker|Daiquiri", "Klassiker|Manhattan", "Klassiker|Pink Gin"}}};
        // Bar holds the second spelling and rum. The first is already in Zuhause, so only rum is
        // added and the stock grows from three to four.
        QTest::newRow("Setups zusammenführen: ein Vorrat auf beiden Seiten")
            << Katalog::Setups << "zusammenführen"
            << "Bar"
            << "Zuhause" << true << ""
            << Abbild{{"zutatensetup", {"Leer", "Zuhause"}},
                      {"zutatensetupvorrat",
                       {"Zuhause|Angostura Bitters", "Zuhause|Angostura bitters", "Zuhause|Gin",
                        "Zuhause|Rum"}}};
        // A merge ends with the removal of its source. With source and target the same, that would
        // delete the entry itself, so this pair has to change nothing.
        QTest::newRow("Zutat in sich selbst zusammenführen") << Katalog::Zutaten << "zusammenführen"
                                                             << "Gin"
                                                             << "Gin" << true << "" << Abbild{};

        QTest::newRow("Zutat löschen, unbenutzt")
            << Katalog::Zutaten << "löschen"
            << "Wasser"
            << "" << true << ""
            << Abbild{{"zutaten", QStringList(zutaten).filter(QRegularExpression("^(?!Wasser$)"))}};
        // The two cocktails are the Manhattan, which has it as ingredient, and the Pink Gin, which
        // has it only as replacement. Of the setups only Zuhause stocks this spelling.
        QTest::newRow("Zutat löschen, in Cocktails und Setups")
            << Katalog::Zutaten << "löschen"
            << "Angostura Bitters"
            << "" << false
            << "„Angostura Bitters“ wird von 2 Cocktails und 1 Bar-Setup verwendet und kann nicht gelöscht "
               "werden."
            << Abbild{};
        QTest::newRow("Zutat löschen, nur als Variation")
            << Katalog::Zutaten << "löschen"
            << "Orangenbitter"
            << "" << false << "„Orangenbitter“ wird von 1 Cocktail verwendet und kann nicht gelöscht werden."
            << Abbild{};
        // Together with the case before last this covers singular and plural of the cocktail count
        // in the same sentence.
        QTest::newRow("Zutat löschen, in einem Cocktail und einem Setup")
            << Katalog::Zutaten << "löschen"
            << "Rum"
            << "" << false
            << "„Rum“ wird von 1 Cocktail und 1 Bar-Setup verwendet und kann nicht gelöscht werden."
            << Abbild{};
        QTest::newRow("Deko löschen, benutzt")
            << Katalog::Dekorationen << "löschen"
            << "Zitronenzeste"
            << "" << false << "„Zitronenzeste“ wird von 1 Cocktail verwendet und kann nicht gelöscht werden."
            << Abbild{};
        QTest::newRow("Deko löschen, unbenutzt")
            << Katalog::Dekorationen << "löschen"
            << "Kirsche"
            << "" << true << "" << Abbild{{"deko", {"Zitronen-Zeste", "Zitronenzeste"}}};
        QTest::newRow("Gruppe löschen, benutzt")
            << Katalog::Gruppen << "löschen"
            << "Sour"
            << "" << false << "„Sour“ wird von 2 Cocktails verwendet und kann nicht gelöscht werden."
            << Abbild{};
        QTest::newRow("Gruppe löschen, unbenutzt")
            << Katalog::Gruppen << "löschen"
            << "Tiki"
            << "" << true << "" << Abbild{{"cocktailgruppen", {"Klassiker", "Sour"}}};
        // A setup is not used by cocktails but holds stock, so the refusal has a wording of its
        // own, with the three rows of Zuhause.
        QTest::newRow("Setup löschen, mit Vorrat")
            << Katalog::Setups << "löschen"
            << "Zuhause"
            << "" << false << "„Zuhause“ hat 3 Zutaten im Vorrat und kann nicht gelöscht werden." << Abbild{};
        QTest::newRow("Setup löschen, leer")
            << Katalog::Setups << "löschen"
            << "Leer"
            << "" << true << "" << Abbild{{"zutatensetup", {"Bar", "Zuhause"}}};
    }
    // Takes the collection as made, replaces the tables named by the case, performs the action,
    // and compares the whole file with the result.
    void faelle() {
        QFETCH(Katalog, katalog);
        QFETCH(QString, aktion);
        QFETCH(QString, eintrag);
        QFETCH(QString, wert);
        QFETCH(bool, ausgefuehrt);
        QFETCH(QString, meldung);
        QFETCH(Abbild, aenderungen);

        TestDatenbank sammlung;
        sammlungAnlegen(sammlung);
        Abbild erwartet = Lesen(sammlung.Pfad());
        for (const auto& [tabelle, zeilen] : aenderungen) {
            // A misspelt table name in a case would otherwise add a new entry to the expectation
            // instead of replacing one.
            QVERIFY2(erwartet.count(tabelle), qPrintable(tabelle));
            erwartet[tabelle] = QStringList(zeilen);
            erwartet[tabelle].sort();
        }

        db::Database& datenbank = sammlung.Db();
        // The number is looked up before the action, since afterwards the entry may have another
        // name or be gone.
        const qint32 nr = Nummer(datenbank, katalog, eintrag);
        QVERIFY(nr > 0);
        // The merge branch leaves this value alone, as its call is used without a result. Its rows
        // therefore all expect true.
        bool ergebnis = true;
        if (aktion == u"umbenennen") {
            ergebnis = kataloge::Umbenennen(datenbank, katalog, nr, wert);
        } else if (aktion == u"zusammenführen") {
            const qint32 ziel = Nummer(datenbank, katalog, wert);
            QVERIFY(ziel > 0);
            kataloge::Zusammenfuehren(datenbank, katalog, nr, ziel);
        } else {
            // The uses are asked for before the delete, while the entry still exists. Frei() has
            // to agree with what the delete then does.
            const kataloge::Verwendung verwendung = kataloge::Verwendungen(datenbank, katalog, nr);
            QCOMPARE(verwendung.Frei(), ausgefuehrt);
            if (!ausgefuehrt) QCOMPARE(kataloge::VerwendungsText(eintrag, verwendung), meldung);
            // Called even when the entry is in use, so that the refusal is shown to come from the
            // delete itself and not from a caller that asked first.
            ergebnis = kataloge::Loeschen(datenbank, katalog, nr);
        }
        QCOMPARE(ergebnis, ausgefuehrt);

        const Abbild gelesen = Lesen(sammlung.Pfad());
        // Comparing table by table names the first list that differs. The sizes afterwards catch a
        // table that was read but not expected.
        for (const auto& [tabelle, zeilen] : erwartet) QCOMPARE(gelesen.at(tabelle), zeilen);
        QCOMPARE(gelesen.size(), erwartet.size());
    }

    // The list is in the program's German order: case ignored, umlauts beside their base letter.
    void eintraegeInDeutscherOrdnung() {
        TestDatenbank sammlung;
        // Plain code point order would give Apfelsaft, Bitter, Zucker, apfel, Äpfel, so the result
        // below cannot come about by comparing characters.
        for (const char* name : {"Zucker", "apfel", "Äpfel", "Apfelsaft", "Bitter"})
            sammlung.Zutat(QString::fromUtf8(name));
        QStringList namen;
        for (const kataloge::Eintrag& e : kataloge::Eintraege(sammlung.Db(), Katalog::Zutaten))
            namen << e.name;
        QCOMPARE(namen, QStringList({"apfel", "Äpfel", "Apfelsaft", "Bitter", "Zucker"}));
    }

    // A failure in the middle of a merge leaves the collection as it was.
    void zusammenfuehrenGanzOderGarNicht() {
        TestDatenbank sammlung;
        sammlungAnlegen(sammlung);
        // Taken before the trigger is added. The trigger itself is not part of what Lesen returns,
        // so both readings stay comparable.
        const Abbild vorher = Lesen(sammlung.Pfad());
        // The last step, the removal of the source, is refused by the engine.
        sammlung.Sql(
            QStringLiteral("CREATE TRIGGER halt BEFORE DELETE ON zutaten BEGIN "
                           "SELECT RAISE(ABORT, 'halt'); END"));
        db::Database& datenbank = sammlung.Db();
        QVERIFY_THROWS_EXCEPTION(
            Fehler, kataloge::Zusammenfuehren(
                        datenbank, Katalog::Zutaten,
                        Nummer(datenbank, Katalog::Zutaten, QStringLiteral("Angostura bitters")),
                        Nummer(datenbank, Katalog::Zutaten, QStringLiteral("Angostura Bitters"))));
        const Abbild nachher = Lesen(sammlung.Pfad());
        // By the time the removal fails, recipe lines and stock may already point to the target.
        // Equality of all tables shows that those steps were undone too.
        QVERIFY(nachher == vorher);
    }

    // Names with quotes and the like are data, never statement text.
    void namenSindDaten() {
        TestDatenbank sammlung;
        const int nr = sammlung.Zutat(QStringLiteral("Gin"));
        // The single quote would end a text literal, the rest would run as a statement of its own,
        // and the double quote tries the other kind of quoting.
        const QString name = QStringLiteral("x' ; DROP TABLE zutaten; --\"");
        QVERIFY(kataloge::Umbenennen(sammlung.Db(), Katalog::Zutaten, nr, name));
        QCOMPARE(Lesen(sammlung.Pfad()).at("zutaten"), QStringList{name});
    }
};

QTEST_MAIN(TestKataloge)
#include "tst_Kataloge.moc"
