// Catalogue upkeep without a window: add, rename, merge and delete on a small collection, each
// case read back from the file through a connection of its own, every table compared, so that a
// reference left dangling or a row changed by mistake shows; what each announces; new names as
// they are stored and compared; entries another program removed meanwhile.
#include <QtTest>
#include <map>

#include "Testumgebung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Kataloge.h"

using kataloge::Ergebnis;
using kataloge::Katalog;
using sammlung::Aenderung;
using Abbild = std::map<QString, QStringList>;
// QTest keeps the column values in QVariant, so each type used with addColumn and QFETCH below has
// to be declared a metatype. The alias Abbild is needed here: the comma in std::map<QString,
// QStringList> would split the macro's argument in two.
Q_DECLARE_METATYPE(Katalog)
Q_DECLARE_METATYPE(Ergebnis)
Q_DECLARE_METATYPE(Abbild)

namespace {

// Every table of the file with numbers replaced by names ("?7" for a number nothing has),
// rows sorted, so that a case states what it expects without knowing numbers.
Abbild Lesen(const QString& pfad) {
    // A fresh connection for each call, so what comes back is what was committed to the file and
    // not the pending state of the connection under test.
    std::shared_ptr<db::Database> datei =
        db::CreateWorkspace(QStringLiteral("Probe"), QStringLiteral("Admin"), QString())
            ->OpenDatabase(pfad, false, true, QStringLiteral(";pwd="));
    // Table, then number, then name. The first loop has to fill this before a link table is read,
    // as the link rows are turned into names from it.
    std::map<QString, std::map<qint32, QString>> namen;
    Abbild abbild;
    // The key of one of these five tables appears in the result only with its first row, so an
    // empty table is absent from it. The link tables below get their key even when they have no
    // rows.
    for (const char* tabelle : {"cocktails", "zutaten", "deko", "cocktailgruppen", "zutatensetup"}) {
        db::Recordset satz = datei->OpenRecordset(QStringLiteral("SELECT nr, name FROM %1").arg(tabelle));
        for (; !satz.Eof(); satz.MoveNext()) {
            namen[tabelle][satz.Fields(0).Value().toInt()] = satz.Fields(1).Value().toString();
            abbild[tabelle] << satz.Fields(1).Value().toString();
        }
    }
    // Looks a number up among the names of one table. A number without an entry comes out as "?"
    // and the number, so a link to a deleted ingredient 7 reads "?7" and fails the comparison
    // instead of vanishing, as it would in an SQL join.
    const auto name = [&](const char* tabelle, const db::Variant& nr) {
        const auto& n = namen[tabelle];
        const auto gefunden = n.find(nr.toInt());
        return gefunden == n.end() ? QStringLiteral("?") + nr.toString() : gefunden->second;
    };
    // Reads one link table, turning each record into a line of text through zeile. Rows go into a
    // list and not a set, so a membership or stock entry stored twice shows as two equal lines.
    const auto zeilen = [&](const char* tabelle, const QString& sql, auto zeile) {
        db::Recordset satz = datei->OpenRecordset(sql);
        QStringList liste;
        for (; !satz.Eof(); satz.MoveNext()) liste << zeile(satz);
        abbild[tabelle] = liste;
    };
    // A line reads cocktail, ingredient, amount, replacement, replacement's amount:
    // "Manhattan|Angostura Bitters|2 dash|Orangenbitter|1 dash". Without a replacement it ends in
    // "-" and an empty field, as in "Daiquiri|Rum|6 cl|-|".
    zeilen("zutatenliste",
           QStringLiteral("SELECT cocktail, zutat, menge, variation, variationsmenge FROM zutatenliste"),
           [&](db::Recordset& s) {
               // 0 means that the line has no replacement. It is shown as "-" and not looked up,
               // otherwise it would read "?0" and look like a dangling reference to the search for
               // "?" in inzwischenGeloescht.
               const qint32 variation = s.Fields(3).Value().toInt();
               return QStringList{name("cocktails", s.Fields(0).Value()),
                                  name("zutaten", s.Fields(1).Value()), s.Fields(2).Value().toString(),
                                  variation == 0 ? QStringLiteral("-") : name("zutaten", variation),
                                  s.Fields(4).Value().toString()}
                   .join(u'|');
           });
    // An empty description leaves the separator at the end, as in "Pink Gin|Zitronen-Zeste|".
    zeilen("dekoliste", QStringLiteral("SELECT cocktail, deko, beschreibung FROM dekoliste"),
           [&](db::Recordset& s) {
               return QStringList{name("cocktails", s.Fields(0).Value()), name("deko", s.Fields(1).Value()),
                                  s.Fields(2).Value().toString()}
                   .join(u'|');
           });
    // Group first, then cocktail, the order in which faelle_data writes its expected rows.
    zeilen("gruppenzugehörigkeit", QStringLiteral("SELECT gruppe, cocktail FROM gruppenzugehörigkeit"),
           [&](db::Recordset& s) {
               return name("cocktailgruppen", s.Fields(0).Value()) + u'|' +
                      name("cocktails", s.Fields(1).Value());
           });
    zeilen("zutatensetupvorrat", QStringLiteral("SELECT setup, zutat FROM zutatensetupvorrat"),
           [&](db::Recordset& s) {
               return name("zutatensetup", s.Fields(0).Value()) + u'|' + name("zutaten", s.Fields(1).Value());
           });
    // Rows come from the engine in no promised order. This sort goes by character code, so
    // "Angostura Bitters" stands before "Angostura bitters"; faelle sorts its expected rows the
    // same way.
    for (auto& [tabelle, liste] : abbild) liste.sort();
    return abbild;
}

// Finds an entry by its exact spelling, capitals included, which is what tells "Angostura Bitters"
// from "Angostura bitters". Yields -1 when there is none, so callers check for a number above 0
// before they use it.
qint32 Nummer(db::Database& datenbank, Katalog katalog, const QString& name) {
    for (const kataloge::Eintrag& e : kataloge::Eintraege(datenbank, katalog))
        if (e.name == name) return e.nr;
    return -1;
}

// Every notice sent while it lives, as "art katalog nr ziel".
class Mitschrift {
public:
    Mitschrift() {
        // The lambda has no receiver object, so it runs directly while the signal is being sent,
        // and Qt does not end the connection when this object dies. The destructor has to do that
        // through the stored handle.
        verbindung_ = QObject::connect(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert,
                                       [this](const Aenderung& a) {
                                           // QVERIFY returns from the lambda only: a notice that
                                           // is not about a catalogue marks the test as failed and
                                           // is left out of the list, but the calling case runs
                                           // on.
                                           QVERIFY(a.IstKatalog());
                                           // Must keep the same format and order of fields as
                                           // Erwartet, since the cases compare the two texts.
                                           liste_ << QStringLiteral("%1 %2 %3 %4")
                                                         .arg(int(a.art))
                                                         .arg(int(a.katalog))
                                                         .arg(a.nr)
                                                         .arg(a.ziel);
                                       });
    }
    // The sender is one instance shared by the whole program. Without this, a notice in a later
    // case would call the lambda with a pointer to a destroyed object.
    ~Mitschrift() { QObject::disconnect(verbindung_); }
    const QStringList& Liste() const { return liste_; }
    // Builds the text a notice should leave in the list. ziel stays 0 for what concerns a single
    // entry; only a merge names a second one.
    static QString Erwartet(Aenderung::Art art, Katalog katalog, qint32 nr, qint32 ziel = 0) {
        return QStringLiteral("%1 %2 %3 %4").arg(int(art)).arg(int(katalog)).arg(nr).arg(ziel);
    }

private:
    QMetaObject::Connection verbindung_;
    // In order of arrival and with repeats, so a change announced twice fails the comparison as
    // surely as one not announced.
    QStringList liste_;
};

}  // namespace

// QTest runs the private slots as cases, and calls a slot ending in _data first to fill the rows
// for its namesake. sammlungAnlegen stands outside the slots section so that it is not taken for a
// case. Each case makes its own TestDatenbank, so none depends on what another left behind.
class TestKataloge : public QObject {
    Q_OBJECT

private:
    // Two spellings of one bitters, one of them also a replacement and in two stocks; a
    // replacement that is nowhere else; a group, a decoration and a setup that share cocktails
    // and stock with another one; and one unused entry of each kind.
    void sammlungAnlegen(TestDatenbank& s) {
        // Names here are repeated letter for letter in faelle_data, in rows and messages. A change
        // to one name, line or stock entry below changes expected tables and the counts in the
        // refusals.
        const int gin = s.Zutat(QStringLiteral("Gin"));
        const int bitters = s.Zutat(QStringLiteral("Angostura Bitters"));
        const int bitters2 = s.Zutat(QStringLiteral("Angostura bitters"));
        const int rum = s.Zutat(QStringLiteral("Rum"));
        const int limette = s.Zutat(QStringLiteral("Limette"));
        const int orange = s.Zutat(QStringLiteral("Orangenbitter"));
        // Left without any use, like Kirsche, Tiki and Leer further down: these are the entries
        // whose deletion must succeed.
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
        // Orangenbitter occurs only here and only as a replacement, so a usage count that looked
        // at the ingredient column alone would call it free.
        s.Zutatenzeile(manhattan, bitters, QStringLiteral("2 dash"), orange, QStringLiteral("1 dash"));
        // The spelling to be merged away stands here as a replacement, so a merge has to change
        // that column too.
        s.Zutatenzeile(pinkGin, gin, QStringLiteral("5 cl"), bitters2, QStringLiteral("1 dash"));
        // Both spellings in one line: once they are merged, ingredient and replacement would be
        // the same, and the merge is expected to drop the replacement together with its amount.
        s.Zutatenzeile(pinkGin, bitters2, QStringLiteral("3 dash"), bitters, QStringLiteral("2 dash"));
        s.Zutatenzeile(daiquiri, rum, QStringLiteral("6 cl"));
        s.Zutatenzeile(daiquiri, limette, QStringLiteral("3 cl"));
        s.Dekozeile(manhattan, zeste, QStringLiteral("gedreht"));
        s.Dekozeile(pinkGin, zeste2, QString());
        // Pink Gin is in both groups, so moving the members of Sour to Klassiker meets one
        // membership that exists already.
        s.Mitglied(klassiker, manhattan);
        s.Mitglied(klassiker, pinkGin);
        s.Mitglied(sour, pinkGin);
        s.Mitglied(sour, daiquiri);
        // Zuhause stocks both spellings and Bar only the second. A merge of the two must therefore
        // drop one row in Zuhause and redirect one in Bar.
        s.Vorrat(zuhause, bitters);
        s.Vorrat(zuhause, bitters2);
        s.Vorrat(zuhause, gin);
        s.Vorrat(bar, bitters2);
        s.Vorrat(bar, rum);
    }

private slots:
    void faelle_data() {
        // QFETCH finds a column by its name and type, so both must agree with the top of faelle.
        QTest::addColumn<Katalog>("katalog");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("wert");  // the new name, or the entry merged into
        QTest::addColumn<bool>("ausgefuehrt");
        QTest::addColumn<QString>("meldung");     // why a delete is refused
        QTest::addColumn<Abbild>("aenderungen");  // the tables that differ from the collection as made

        // The ingredients as Lesen returns them from the untouched collection. The rows below work
        // on copies of this list, so each states only its own difference.
        const QStringList zutaten{
            "Angostura Bitters", "Angostura bitters", "Gin", "Limette", "Orangenbitter", "Rum", "Wasser"};
        // The lines of zutatenliste hold numbers and are not rewritten by a rename. The table is
        // listed as changed because Lesen shows names, and the Daiquiri line now has to read
        // "Limettensaft".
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
        // An entry's own name must not count as taken, or nobody could correct its capitals.
        // Wasser is used nowhere, so one table differs.
        QTest::newRow("Zutat umbenennen, eigener Name in anderer Schreibung")
            << Katalog::Zutaten << "umbenennen"
            << "Wasser"
            << "WASSER" << true << ""
            << Abbild{{"zutaten", QStringList(zutaten).replaceInStrings("Wasser", "WASSER")}};
        // The new name equals the entry's own but for case, and that of the other spelling as
        // well. The second match decides, so the rename is refused.
        QTest::newRow("Zutat umbenennen, vergebener Name in anderer Schreibung")
            << Katalog::Zutaten << "umbenennen"
            << "Angostura bitters"
            << "ANGOSTURA BITTERS" << false << "" << Abbild{};
        QTest::newRow("Gruppe umbenennen, vergebener Name in anderer Schreibung")
            << Katalog::Gruppen << "umbenennen"
            << "Sour"
            << "tiki" << false << "" << Abbild{};
        // The stock is tied to the setup's number, so Bar's two rows must appear under the new
        // name.
        QTest::newRow("Setup umbenennen, Stock bleibt")
            << Katalog::Setups << "umbenennen"
            << "Bar"
            << "Hausbar" << true << ""
            << Abbild{{"zutatensetup", {"Hausbar", "Leer", "Zuhause"}},
                      {"zutatensetupvorrat",
                       {"Hausbar|Angostura bitters", "Hausbar|Rum", "Zuhause|Angostura Bitters",
                        "Zuhause|Angostura bitters", "Zuhause|Gin"}}};

        // The pattern keeps each name that is not exactly "Angostura bitters". Zuhause goes from
        // three stock rows to two because it held both spellings. The Pink Gin line with 3 dash
        // loses its replacement, which would now be the ingredient itself, and the replacement of
        // the gin line is redirected.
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
        // The description belongs to the line and not to the decoration, so "gedreht" and the
        // empty one of Pink Gin stay as they were.
        QTest::newRow("Dekorationen zusammenführen")
            << Katalog::Dekorationen << "zusammenführen"
            << "Zitronen-Zeste"
            << "Zitronenzeste" << true << ""
            << Abbild{{"deko", {"Kirsche", "Zitronenzeste"}},
                      {"dekoliste", {"Manhattan|Zitronenzeste|gedreht", "Pink Gin|Zitronenzeste|"}}};
        // Four memberships become three: Daiquiri moves over, Manhattan stays, and Pink Gin, in
        // both groups before, must be listed once.
        QTest::newRow("Gruppen zusammenführen: eine Zugehörigkeit gibt es schon")
            << Katalog::Gruppen << "zusammenführen"
            << "Sour"
            << "Klassiker" << true << ""
            << Abbild{{"cocktailgruppen", {"Klassiker", "Tiki"}},
                      {"gruppenzugehörigkeit",
                       {"Klassiker|Daiquiri", "Klassiker|Manhattan", "Klassiker|Pink Gin"}}};
        // Bar holds "Angostura bitters" and Rum. Zuhause has the first already, so only Rum is
        // added and its three rows become four.
        QTest::newRow("Setups zusammenführen: ein Vorrat auf beiden Seiten")
            << Katalog::Setups << "zusammenführen"
            << "Bar"
            << "Zuhause" << true << ""
            << Abbild{{"zutatensetup", {"Leer", "Zuhause"}},
                      {"zutatensetupvorrat",
                       {"Zuhause|Angostura Bitters", "Zuhause|Angostura bitters", "Zuhause|Gin",
                        "Zuhause|Rum"}}};
        // Source and target are the same entry. This counts as done, but must not delete the entry
        // as a merged source would be; faelle also expects no notice for it.
        QTest::newRow("Zutat in sich selbst zusammenführen") << Katalog::Zutaten << "zusammenführen"
                                                             << "Gin"
                                                             << "Gin" << true << "" << Abbild{};

        QTest::newRow("Zutat löschen, unbenutzt")
            << Katalog::Zutaten << "löschen"
            << "Wasser"
            << "" << true << ""
            << Abbild{{"zutaten", QStringList(zutaten).filter(QRegularExpression("^(?!Wasser$)"))}};
        // Two cocktails, because a replacement counts as use: Manhattan has it as an ingredient,
        // Pink Gin as a replacement. The one setup is Zuhause.
        QTest::newRow("Zutat löschen, in Cocktails und Setups")
            << Katalog::Zutaten << "löschen"
            << "Angostura Bitters"
            << "" << false
            << "„Angostura Bitters“ wird von 2 Cocktails und 1 Bar-Setup verwendet und kann nicht gelöscht "
               "werden."
            << Abbild{};
        // The only use is as the replacement in Manhattan, and that alone must block the delete.
        QTest::newRow("Zutat löschen, nur als Variation")
            << Katalog::Zutaten << "löschen"
            << "Orangenbitter"
            << "" << false << "„Orangenbitter“ wird von 1 Cocktail verwendet und kann nicht gelöscht werden."
            << Abbild{};
        // One of each, to check the singular of both nouns; the verb agrees with the entry named
        // and stays "wird".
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
        // The two are Pink Gin and Daiquiri. Klassiker also holds Pink Gin, which must not affect
        // the count for Sour.
        QTest::newRow("Gruppe löschen, benutzt")
            << Katalog::Gruppen << "löschen"
            << "Sour"
            << "" << false << "„Sour“ wird von 2 Cocktails verwendet und kann nicht gelöscht werden."
            << Abbild{};
        QTest::newRow("Gruppe löschen, unbenutzt")
            << Katalog::Gruppen << "löschen"
            << "Tiki"
            << "" << true << "" << Abbild{{"cocktailgruppen", {"Klassiker", "Sour"}}};
        // A setup is not used by cocktails; what blocks its delete is its own stock, and the
        // message has a wording of its own for that.
        QTest::newRow("Setup löschen, mit Vorrat")
            << Katalog::Setups << "löschen"
            << "Zuhause"
            << "" << false << "„Zuhause“ hat 3 Zutaten im Vorrat und kann nicht gelöscht werden." << Abbild{};
        QTest::newRow("Setup löschen, leer")
            << Katalog::Setups << "löschen"
            << "Leer"
            << "" << true << "" << Abbild{{"zutatensetup", {"Bar", "Zuhause"}}};
    }
    // Expects the collection as made, with only the tables named in the row replaced. Every other
    // table must come back unchanged, so a side effect in a table the row does not mention fails
    // the case as well.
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
            // Stops on a misspelt table name in a row. Without this the operator[] below would
            // quietly add a new table to the expectation.
            QVERIFY2(erwartet.count(tabelle), qPrintable(tabelle));
            // Replaces the whole table and sorts it, so a row may list its expected lines in any
            // order.
            erwartet[tabelle] = QStringList(zeilen);
            erwartet[tabelle].sort();
        }

        db::Database& datenbank = sammlung.Db();
        // Looked up before the action, since after a rename or a merge the old name is no longer
        // there to be found.
        const qint32 nr = Nummer(datenbank, katalog, eintrag);
        QVERIFY(nr > 0);
        // Starts only now, so that nothing sent while the collection was being made gets into the
        // list.
        Mitschrift mitschrift;
        Ergebnis ergebnis = Ergebnis::Erledigt;
        QString gemeldet;  // what a change announces
        if (aktion == u"umbenennen") {
            ergebnis = kataloge::Umbenennen(datenbank, katalog, nr, wert);
            // The rename rows that are refused all offer a name another entry has. Empty and
            // overlong names are left to neueNamen.
            QCOMPARE(ergebnis, ausgefuehrt ? Ergebnis::Erledigt : Ergebnis::NameVergeben);
            gemeldet = Mitschrift::Erwartet(Aenderung::Art::EintragUmbenannt, katalog, nr);
        } else if (aktion == u"zusammenführen") {
            const qint32 ziel = Nummer(datenbank, katalog, wert);
            QVERIFY(ziel > 0);
            ergebnis = kataloge::Zusammenfuehren(datenbank, katalog, nr, ziel);
            // For a merge into itself gemeldet stays empty, which the check of the list below
            // reads as no notice expected.
            if (ziel != nr)
                gemeldet = Mitschrift::Erwartet(Aenderung::Art::EintragZusammengefuehrt, katalog, nr, ziel);
        } else {
            // Asked before the delete, as a window would do to decide whether to offer it. The
            // answer and the outcome of Loeschen must agree.
            const kataloge::Verwendung verwendung = kataloge::Verwendungen(datenbank, katalog, nr);
            QCOMPARE(verwendung.Frei(), ausgefuehrt);
            if (!ausgefuehrt) QCOMPARE(kataloge::VerwendungsText(eintrag, verwendung), meldung);
            // Called even when Verwendungen has just reported uses: the refusal has to come from
            // Loeschen itself and not depend on the caller having asked.
            ergebnis = kataloge::Loeschen(datenbank, katalog, nr);
            QCOMPARE(ergebnis, ausgefuehrt ? Ergebnis::Erledigt : Ergebnis::Verwendet);
            gemeldet = Mitschrift::Erwartet(Aenderung::Art::EintragGeloescht, katalog, nr);
        }
        // For a merge this is the only check of the result; the other two branches have already
        // compared the exact value.
        QCOMPARE(ergebnis == Ergebnis::Erledigt, ausgefuehrt);
        // A change is announced once; a refusal changed nothing and says nothing.
        QCOMPARE(mitschrift.Liste(),
                 ausgefuehrt && !gemeldet.isEmpty() ? QStringList{gemeldet} : QStringList{});

        const Abbild gelesen = Lesen(sammlung.Pfad());
        // Table by table, so that a failure shows the first differing row instead of only that two
        // maps are unequal.
        for (const auto& [tabelle, zeilen] : erwartet) QCOMPARE(gelesen.at(tabelle), zeilen);
        // The loop shows that each expected table is there and equal; with equal sizes there can
        // be no further one.
        QCOMPARE(gelesen.size(), erwartet.size());
    }

    // The list is in the program's German order: case ignored, umlauts beside their base letter.
    void eintraegeInDeutscherOrdnung() {
        TestDatenbank sammlung;
        // Added out of order, so that neither the order of entry nor that of the numbers can pass
        // for sorting. By character code the result would be Apfelsaft, Bitter, Zucker, apfel,
        // Äpfel.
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
        // Taken before the trigger is set up. The trigger itself does not show in an Abbild, which
        // holds table rows only.
        const Abbild vorher = Lesen(sammlung.Pfad());
        // The last step, the removal of the source, is refused by the engine.
        sammlung.Sql(
            QStringLiteral("CREATE TRIGGER halt BEFORE DELETE ON zutaten BEGIN "
                           "SELECT RAISE(ABORT, 'halt'); END"));
        // ABORT in SQLite takes back only the statement that failed, not earlier ones of the same
        // transaction. The lines and stock already redirected to the target return to their old
        // state only if the merge rolls back as a whole.
        db::Database& datenbank = sammlung.Db();
        QVERIFY_THROWS_EXCEPTION(
            Fehler, kataloge::Zusammenfuehren(
                        datenbank, Katalog::Zutaten,
                        Nummer(datenbank, Katalog::Zutaten, QStringLiteral("Angostura bitters")),
                        Nummer(datenbank, Katalog::Zutaten, QStringLiteral("Angostura Bitters"))));
        // Read through a separate connection, so it shows what the file holds after the failure.
        const Abbild nachher = Lesen(sammlung.Pfad());
        QVERIFY(nachher == vorher);
    }

    // A new name, through the new-name dialog's Anlegen and through Umbenennen alike: refused when
    // empty or too long, stored trimmed and composed, and a duplicate of any stored name that
    // reads the same (case, blanks around it, composed or not, capital or small sharp s).
    // Stored names stay as they are.
    void neueNamen_data() {
        QTest::addColumn<QString>("vorhanden");  // stored before, as another tool may have written it
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<Ergebnis>("ergebnis");
        QTest::addColumn<QString>("gespeichert");  // the new name as stored

        // The composed form has 12 characters. In the decomposed form ä and ö are each a letter
        // followed by a combining mark, which makes 14, though both look the same on screen.
        const QString nfc = QStringLiteral("Kräuterlikör");
        const QString nfd = nfc.normalized(QString::NormalizationForm_D);
        // If an editor saved the literal above in decomposed form, both strings would be equal and
        // the rows about composition would pass without testing anything.
        QVERIFY(nfd != nfc);
        // Exactly the greatest length allowed; the rows below go one character past it and come
        // back to it by trimming and composing.
        const QString fuenfzig(50, u'x');
        QTest::newRow("leer") << "Rum"
                              << "" << Ergebnis::LeererName << "";
        QTest::newRow("nur Leerzeichen") << "Rum"
                                         << "   " << Ergebnis::LeererName << "";
        // Blank means more than the space character: a tab and a no-break space also leave an
        // empty name.
        QTest::newRow("Tab und geschütztes Leerzeichen")
            << "Rum" << QStringLiteral("\t\u00a0") << Ergebnis::LeererName << "";
        QTest::newRow("50 Zeichen") << "Rum" << fuenfzig << Ergebnis::Erledigt << fuenfzig;
        // 53 characters as typed and 50 once trimmed, so the length has to be measured after
        // trimming.
        QTest::newRow("50 Zeichen und Leerzeichen drumherum")
            << "Rum"
            << "  " + fuenfzig + " " << Ergebnis::Erledigt << fuenfzig;
        QTest::newRow("51 Zeichen") << "Rum" << fuenfzig + "y" << Ergebnis::NameZuLang << "";
        // 49 letters, an a and a combining mark make 51 as typed. Composed they are 50, so the
        // length has to be measured after composing as well.
        QTest::newRow("50 Zeichen, zerlegt länger")
            << "Rum" << QString(49, u'x') + QStringLiteral("ä").normalized(QString::NormalizationForm_D)
            << Ergebnis::Erledigt << QString(49, u'x') + QStringLiteral("ä");
        QTest::newRow("gespeichert getrimmt") << "Rum"
                                              << "  Tequila " << Ergebnis::Erledigt << "Tequila";
        QTest::newRow("gespeichert zusammengesetzt") << "Rum" << nfd << Ergebnis::Erledigt << nfc;
        QTest::newRow("Leerzeichen am Ende neben gespeichertem")
            << "Tequila"
            << "Tequila " << Ergebnis::NameVergeben << "";
        // The stored name is the one with blanks here, so the comparison must trim both sides.
        // neueNamen also checks that the stored name keeps its blanks.
        QTest::newRow("ohne Leerzeichen neben gespeichertem mit")
            << " Tequila "
            << "tequila" << Ergebnis::NameVergeben << "";
        QTest::newRow("zerlegt neben zusammengesetzt") << nfc << nfd << Ergebnis::NameVergeben << "";
        // Differs from the stored name in case and in composition at once, so both have to be
        // evened out in one comparison.
        QTest::newRow("zusammengesetzt neben zerlegt")
            << nfd << nfc.toUpper() << Ergebnis::NameVergeben << "";
        // Simple uppercasing leaves ß and ẞ apart or turns ß into SS, so this pair and its reverse
        // below need the comparison to treat the two letters as one.
        QTest::newRow("großes ẞ neben ß")
            << "Weißer Rum" << QStringLiteral("WEIẞER RUM") << Ergebnis::NameVergeben << "";
        QTest::newRow("ß neben großem ẞ")
            << QStringLiteral("WEIẞER RUM") << "weißer rum" << Ergebnis::NameVergeben << "";
        // The limit of the rule above: ß and ss remain different letters, so both names may stand
        // side by side.
        QTest::newRow("ß bleibt nicht ss") << "Straßenfeger"
                                           << "STRASSENFEGER" << Ergebnis::Erledigt << "STRASSENFEGER";
        QTest::newRow("Umlaut in anderer Schreibung") << "Äpfelsaft"
                                                      << "äPFELSAFT" << Ergebnis::NameVergeben << "";
    }
    void neueNamen() {
        QFETCH(QString, vorhanden);
        QFETCH(QString, eingabe);
        QFETCH(Ergebnis, ergebnis);
        QFETCH(QString, gespeichert);
        // Each row runs twice, first through Anlegen and then through Umbenennen, on a new
        // database each time, so the second pass does not find the name the first one stored.
        for (const bool umbenennen : {false, true}) {
            TestDatenbank sammlung;
            const int alt = sammlung.Zutat(vorhanden);
            // The entry that gets renamed in the second pass. In the first it is a bystander that
            // must stay as it is.
            const int anderer = sammlung.Zutat(QStringLiteral("Wasser"));
            Mitschrift mitschrift;
            Ergebnis ist = Ergebnis::Erledigt;
            // For a rename the number is known beforehand; Anlegen replaces it below with the
            // number of the new entry, which the expected notice then carries.
            qint32 nr = anderer;
            if (umbenennen) {
                ist = kataloge::Umbenennen(sammlung.Db(), Katalog::Zutaten, anderer, eingabe);
            } else {
                const kataloge::Neuanlage neu =
                    kataloge::Anlegen(sammlung.Db(), Katalog::Zutaten, eingabe, QStringLiteral("neu"));
                ist = neu.ergebnis;
                nr = neu.nr;
                // For a taken name Anlegen hands back the number of the entry that has it, so that
                // the caller can go on with that one.
                if (ist == Ergebnis::NameVergeben) QCOMPARE(nr, alt);
            }
            const char* wie = umbenennen ? "umbenannt" : "angelegt";
            QVERIFY2(ist == ergebnis, wie);
            // Expected names in order of their numbers: a rename changes the second in place, a
            // new entry comes last. The first is vorhanden exactly as stored, so a tidied old name
            // would fail.
            QStringList namen{vorhanden, QStringLiteral("Wasser")};
            if (ergebnis == Ergebnis::Erledigt) {
                if (umbenennen)
                    namen[1] = gespeichert;
                else
                    namen << gespeichert;
            }
            QStringList gelesen;
            // Read in order of number and without Lesen, whose sorting would hide which entry got
            // the name.
            for (db::Recordset satz =
                     sammlung.Db().OpenRecordset(QStringLiteral("SELECT name FROM zutaten ORDER BY nr"));
                 !satz.Eof(); satz.MoveNext())
                gelesen << satz.Fields(0).Value().toString();
            QVERIFY2(gelesen == namen, qPrintable(QStringLiteral("%1: %2").arg(wie, gelesen.join(u'|'))));
            // Refused for the name: nothing changed, nothing announced; a taken name is announced
            // by the dialog's Anlegen, as a list may not show it yet.
            QStringList gemeldet;
            if (ergebnis == Ergebnis::Erledigt)
                gemeldet << Mitschrift::Erwartet(
                    umbenennen ? Aenderung::Art::EintragUmbenannt : Aenderung::Art::EintragNeu,
                    Katalog::Zutaten, nr);
            else if (ergebnis == Ergebnis::NameVergeben && !umbenennen)
                gemeldet << Mitschrift::Erwartet(Aenderung::Art::EintragNeu, Katalog::Zutaten, alt);
            // The text names the pass and what was really announced, since one data row covers
            // both ways.
            QVERIFY2(mitschrift.Liste() == gemeldet,
                     qPrintable(QStringLiteral("%1: %2").arg(wie, mitschrift.Liste().join(u','))));
        }
    }

    // The new-name dialog's rows: the ingredient's two flags, the others' name and description.
    void anlegenSpalten() {
        TestDatenbank sammlung;
        // Goes through the program's own table of catalogues, so a kind added there is tested here
        // without a change to the loop.
        for (const kataloge::Katalogart& art : kataloge::Katalogarten()) {
            // The last two arguments are the ingredient's flags, one set and one not, so that
            // swapped columns would show. They are passed for the other kinds too, whose rows must
            // come out without them.
            const kataloge::Neuanlage neu = kataloge::Anlegen(
                sammlung.Db(), art.katalog, QStringLiteral("Neu"), QStringLiteral("Text"), 1, 0);
            QCOMPARE(neu.ergebnis, Ergebnis::Erledigt);
            // A table name cannot be a bound parameter, so it is put into the text; it comes from
            // the catalogue list and not from input. The number is bound.
            db::Recordset satz = sammlung.Db().OpenRecordset(
                QStringLiteral("SELECT * FROM %1 WHERE nr = ?").arg(QString::fromUtf8(art.tabelle)),
                {neu.nr});
            QStringList felder;
            // Starts at 1 to leave out the number, the first column. The rest is compared in full,
            // so a column added to a table will show up here.
            for (int i = 1; i < satz.FieldCount(); ++i) felder << satz.Fields(i).Value().toString();
            QCOMPARE(felder.join(u'|'), art.katalog == Katalog::Zutaten
                                            ? QStringLiteral("Neu|Text|Wahr|Falsch")
                                            : QStringLiteral("Neu|Text"));
        }
    }

    // Another program removed an entry while a window still showed it: each operation on it says
    // so and changes nothing, and announces the entry as gone, so that the lists drop it. Merging
    // "Champagner" into a "Kirschwasser" deleted meanwhile leaves every line on Champagner.
    void inzwischenGeloescht_data() {
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("weg");  // deleted by the other program
        QTest::addColumn<Ergebnis>("ergebnis");
        // The merge tells its two missing sides apart: ZielFehlt for the entry merged into, Fehlt
        // for the one being merged.
        QTest::newRow("Ziel einer Zusammenführung") << "zusammenführen"
                                                    << "Kirschwasser" << Ergebnis::ZielFehlt;
        QTest::newRow("Quelle einer Zusammenführung") << "zusammenführen"
                                                      << "Champagner" << Ergebnis::Fehlt;
        QTest::newRow("umbenannt") << "umbenennen"
                                   << "Champagner" << Ergebnis::Fehlt;
        QTest::newRow("gelöscht") << "löschen"
                                  << "Champagner" << Ergebnis::Fehlt;
    }
    void inzwischenGeloescht() {
        QFETCH(QString, aktion);
        QFETCH(QString, weg);
        QFETCH(Ergebnis, ergebnis);
        TestDatenbank sammlung;
        const int champagner = sammlung.Zutat(QStringLiteral("Champagner"));
        const int kirschwasser = sammlung.Zutat(QStringLiteral("Kirschwasser"));
        const int cassis = sammlung.Zutat(QStringLiteral("Crème de Cassis"));
        const int kir = sammlung.Cocktail(QStringLiteral("Kir Royal"));
        const int french = sammlung.Cocktail(QStringLiteral("French 75"));
        sammlung.Zutatenzeile(kir, champagner, QStringLiteral("10 cl"));
        sammlung.Zutatenzeile(kir, cassis, QStringLiteral("1 cl"));
        sammlung.Zutatenzeile(french, champagner, QStringLiteral("6 cl"));
        sammlung.Setup(QStringLiteral("Bar"));
        // Setup 1 is the Bar just made, the first in a new file.
        sammlung.Vorrat(1, champagner);
        // For the delete case no use is left beforehand, so the expected answer is that the entry
        // is missing and not that it is in use.
        if (aktion == u"löschen")
            sammlung.Sql(QStringLiteral("DELETE FROM zutatenliste; DELETE FROM zutatensetupvorrat"));
        const int wegNr = weg == u"Champagner" ? champagner : kirschwasser;
        // The other program: its own connection, its own transaction, the entry and what it used.
        {
            auto anderes = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                               ->OpenDatabase(sammlung.Pfad(), false, false, QStringLiteral(";pwd="));
            // The uses go before the entry and all three deletes are committed together, so the
            // file has no dangling link when the case begins. The replacement column needs no
            // delete, as no line here has one.
            db::Transaktion t(*anderes);
            anderes->Execute(QStringLiteral("DELETE FROM zutatenliste WHERE zutat = ?"), {wegNr});
            anderes->Execute(QStringLiteral("DELETE FROM zutatensetupvorrat WHERE zutat = ?"), {wegNr});
            anderes->Execute(QStringLiteral("DELETE FROM zutaten WHERE nr = ?"), {wegNr});
            t.Commit();
        }
        // Taken after the other program's deletes, so it already lacks the entry; the operation
        // must add no change of its own.
        const Abbild vorher = Lesen(sammlung.Pfad());

        Mitschrift mitschrift;
        db::Database& d = sammlung.Db();
        Ergebnis ist = Ergebnis::Erledigt;
        // The numbers were fetched before the other program's delete, just as a window that is
        // still open would hold them.
        if (aktion == u"zusammenführen")
            ist = kataloge::Zusammenfuehren(d, Katalog::Zutaten, champagner, kirschwasser);
        else if (aktion == u"umbenennen")
            ist = kataloge::Umbenennen(d, Katalog::Zutaten, champagner, QStringLiteral("Sekt"));
        else
            ist = kataloge::Loeschen(d, Katalog::Zutaten, champagner);
        QCOMPARE(ist, ergebnis);

        const Abbild nachher = Lesen(sammlung.Pfad());
        QVERIFY(nachher == vorher);
        // Nothing points at an entry that is not there.
        for (const auto& [tabelle, zeilen] : nachher)
            for (const QString& zeile : zeilen)
                QVERIFY2(!zeile.contains(u'?'), qPrintable(tabelle + u' ' + zeile));
        // The notice carries the number of the entry that is gone. When the target is missing that
        // is Kirschwasser, not the Champagner the merge was called for, which still exists.
        QCOMPARE(mitschrift.Liste(), QStringList{Mitschrift::Erwartet(Aenderung::Art::EintragGeloescht,
                                                                      Katalog::Zutaten, wegNr)});
        // Spelt out for this case because a merge that redirected the lines without looking for
        // the target would leave both cocktails pointing at nothing.
        if (weg == u"Kirschwasser")
            QCOMPARE(nachher.at("zutatenliste"),
                     QStringList({"French 75|Champagner|6 cl|-|", "Kir Royal|Champagner|10 cl|-|",
                                  "Kir Royal|Crème de Cassis|1 cl|-|"}));
    }

    // An entry another program took into use after the question is not deleted.
    void inzwischenVerwendet() {
        TestDatenbank sammlung;
        const int wasser = sammlung.Zutat(QStringLiteral("Wasser"));
        // The question a window asks before it offers the delete. At this moment the answer is
        // right.
        QVERIFY(kataloge::Verwendungen(sammlung.Db(), Katalog::Zutaten, wasser).Frei());
        // The use begins between question and delete, so Loeschen has to count again and not rely
        // on the earlier answer.
        sammlung.Zutatenzeile(sammlung.Cocktail(QStringLiteral("Grog")), wasser, QStringLiteral("10 cl"));
        Mitschrift mitschrift;
        QCOMPARE(kataloge::Loeschen(sammlung.Db(), Katalog::Zutaten, wasser), Ergebnis::Verwendet);
        QCOMPARE(sammlung.Anzahl(QStringLiteral("zutaten")), 1);
        QVERIFY(mitschrift.Liste().isEmpty());
    }

    // The questions before a merge and a delete say what will happen, in German of the right number.
    void fragen_data() {
        QTest::addColumn<int>("cocktails");
        QTest::addColumn<int>("setups");
        QTest::addColumn<int>("vorrat");
        QTest::addColumn<QString>("frage");
        // Closes every question. In the rows + binds tighter than <<, so it is joined to the text
        // before the value goes into the column.
        const QString ende = QStringLiteral(" Das lässt sich nicht rückgängig machen.");
        // Two kinds of use together take the plural verb, even though there is just one setup.
        QTest::newRow("Zutat in Cocktails und einem Setup")
            << 3 << 1 << 0
            << "„1 dash Angostura bitters“ in „Angostura Bitters“ zusammenführen? 3 Cocktails und 1 "
               "Bar-Setup "
               "werden umgestellt." +
                   ende;
        // A single use takes "wird"; the row with one setup checks the same for the other noun.
        QTest::newRow("ein Cocktail")
            << 1 << 0 << 0
            << "„1 dash Angostura bitters“ in „Angostura Bitters“ zusammenführen? 1 "
               "Cocktail wird umgestellt." +
                   ende;
        QTest::newRow("ein Setup") << 0 << 1 << 0
                                   << "„1 dash Angostura bitters“ in „Angostura Bitters“ zusammenführen? 1 "
                                      "Bar-Setup wird umgestellt." +
                                          ende;
        // With no uses the question is still asked, as the source entry disappears all the same.
        QTest::newRow("unbenutzt")
            << 0 << 0 << 0
            << "„1 dash Angostura bitters“ in „Angostura Bitters“ zusammenführen? Es wird "
               "nichts umgestellt." +
                   ende;
        // The stock of a setup is taken over, not redirected, hence another verb; this row and the
        // next check its plural and singular.
        QTest::newRow("Setup mit Vorrat")
            << 0 << 0 << 2
            << "„1 dash Angostura bitters“ in „Angostura Bitters“ zusammenführen? 2 "
               "Zutaten im Vorrat werden übernommen." +
                   ende;
        QTest::newRow("Setup mit einer Zutat") << 0 << 0 << 1
                                               << "„1 dash Angostura bitters“ in „Angostura Bitters“ "
                                                  "zusammenführen? 1 Zutat im Vorrat wird übernommen." +
                                                      ende;
    }
    void fragen() {
        QFETCH(int, cocktails);
        QFETCH(int, setups);
        QFETCH(int, vorrat);
        QFETCH(QString, frage);
        // The braces fill a Verwendung by position: cocktails, setups, stock. A change to the
        // order of its members would mix up the counts here without a compile error. No database
        // is involved.
        QCOMPARE(
            kataloge::ZusammenfuehrenFrage(QStringLiteral("1 dash Angostura bitters"),
                                           QStringLiteral("Angostura Bitters"), {cocktails, setups, vorrat}),
            frage);
    }

    // Names with quotes and the like are data, never statement text.
    void namenSindDaten() {
        TestDatenbank sammlung;
        const int nr = sammlung.Zutat(QStringLiteral("Gin"));
        // The single quote would end a text literal if the name were pasted into a statement, and
        // the rest would run as SQL. At 28 characters without blanks at the ends, the name is
        // neither refused nor trimmed.
        const QString name = QStringLiteral("x' ; DROP TABLE zutaten; --\"");
        QCOMPARE(kataloge::Umbenennen(sammlung.Db(), Katalog::Zutaten, nr, name), Ergebnis::Erledigt);
        // One row with exactly this name shows that the table still exists and that no character
        // was changed or doubled on the way.
        QCOMPARE(Lesen(sammlung.Pfad()).at("zutaten"), QStringList{name});
    }
};

// Generates main, which creates the application object and runs the slots of the class. The
// include after it is needed because a class with Q_OBJECT in a .cpp file has its moc code
// compiled as part of that same file.
QTEST_MAIN(TestKataloge)
#include "tst_Kataloge.moc"
