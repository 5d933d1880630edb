// The new-name dialog: the four kinds, the duplicate check that ignores letter case, blanks
// around a name and its composition, empty names refused, what is stored, and the notice that
// makes the windows of its kind refill.
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxNeu.h"
#include "sammlung/Aenderung.h"
#include "ui/Steuerelemente.h"

namespace {

// Drives the real dialog against a fresh test database and judges it by three results: the rows in
// the tables, the message boxes recorded, and the change notices sent. A test opens the dialog for
// a kind with Start, fills its fields, clicks a button, and then looks at the database and at
// whether the dialog is still loaded. The number of the kind ties everything together, since it
// picks the caption, the table and the catalogue announced. Stored rows are read back as text, one
// string per row with its fields joined by a bar.
QStringList Zeilen(db::Database& datenbank, const QString& sql) {
    db::Recordset satz = datenbank.OpenRecordset(sql);
    QStringList zeilen;
    for (; !satz.Eof(); satz.MoveNext()) {
        QStringList felder;
        // Starts at 1 to leave out the row number in column 0. A query therefore has to put a
        // column in front to be dropped: "SELECT nr, name" gives just the names, while "SELECT
        // name" alone would give empty strings.
        for (int i = 1; i < satz.FieldCount(); ++i) felder << satz.Fields(i).Value().toString();
        zeilen << felder.join(u'|');
    }
    return zeilen;
}

// Indexed by kind, so the blank first entry keeps kinds 1 to 4 in step with their tables. Index it
// with 1 to 4 only: 0 gives no table name and 5 reads past the end. The rows for unknown kinds in
// start_data() stay clear of it.
const char* const Tabellen[] = {"", "cocktailgruppen", "zutaten", "deko", "zutatensetup"};

}  // namespace

// Qt Test runs each private slot as a test, once per row of the slot of the same name ending in
// _data. QObject has to stay the first base class, as moc requires. The database and the message
// recorder used below are inherited.
class TestMxNeu : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // Takes the user's path up to the click and leaves the two check boxes as the dialog opened
    // them. A successful click unloads the dialog, so callers ask IstGeladen() afterwards instead
    // of holding on to a reference.
    void hinzufuegen(qint32 art, const QString& name, const QString& beschreibung = QString()) {
        MxNeu& neu = MxNeu::Instanz();
        neu.Start(art);
        neu.EName->SetText(name);
        neu.EBeschreibung->SetText(beschreibung);
        neu.BHinzufuegen->click();
    }

private slots:
    // Runs before every data row, not just once per test, so each row can count on empty tables
    // and on numbers that begin at 1.
    void init() { Aufbauen(); }
    void cleanup() { Abbauen(false); }

    // Reads the dialog before any Start, so these are the values it has with no kind applied. The
    // caption "Name" is also what the unknown kinds show in start().
    void entwurf() {
        MxNeu& neu = MxNeu::Instanz();
        QCOMPARE(neu.windowTitle(), QStringLiteral("Hinzufügen"));
        QCOMPARE(neu.size(), QSize(321, 156));
        QCOMPARE(neu.EName->geometry(), QRect(112, 8, 201, 24));
        QCOMPARE(neu.EBeschreibung->geometry(), QRect(112, 40, 201, 24));
        QCOMPARE(neu.AGetraenk->geometry(), QRect(8, 96, 297, 17));
        QCOMPARE(neu.BHinzufuegen->geometry(), QRect(8, 128, 105, 25));
        QCOMPARE(neu.BAbbrechen->geometry(), QRect(120, 128, 105, 25));
        QCOMPARE(neu.AName->Caption(), QStringLiteral("Name"));
        QCOMPARE(neu.EName->Text(), QString());
        QCOMPARE(neu.AAlkohol->Value(), 0);
        QCOMPARE(neu.AGetraenk->Value(), 1);
        QCOMPARE(neu.AAlkohol->Caption(), QStringLiteral("Alkoholisch"));
        QCOMPARE(neu.AGetraenk->Caption(), QStringLiteral("ist ein Getränk"));
    }

    void start_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("kaesten");
        QTest::newRow("1 Gruppe") << 1 << "Gruppe" << false;
        QTest::newRow("2 Zutat") << 2 << "Zutat" << true;
        QTest::newRow("3 Deko") << 3 << "Deko" << false;
        QTest::newRow("4 Setup") << 4 << "Setup-Name" << false;
        // 0 and 5 lie just outside the valid range on either side. Such a kind leaves the design
        // caption in place and both check boxes visible.
        QTest::newRow("0 unbekannt") << 0 << "Name" << true;
        QTest::newRow("5 unbekannt") << 5 << "Name" << true;
    }
    void start() {
        QFETCH(int, art);
        QFETCH(QString, caption);
        QFETCH(bool, kaesten);
        MxNeu& neu = MxNeu::Instanz();
        neu.Start(art);
        // A child widget counts as visible only once its window is shown, so the check boxes can't
        // be judged before this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&neu));
        QCOMPARE(neu.AName->Caption(), caption);
        QCOMPARE(neu.AAlkohol->isVisible(), kaesten);
        QCOMPARE(neu.AGetraenk->isVisible(), kaesten);
    }

    // Each kind writes name and description into its table; only the ingredient its two flags.
    void speichern_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("alkohol");
        QTest::addColumn<int>("getraenk");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("Gruppe") << 1 << 1 << 0 << "Tiki|exotisch";
        // -1 means the test leaves the box alone. The row then stores the opening values, 0 and 1,
        // which read back as "Falsch|Wahr".
        QTest::newRow("Zutat wie geöffnet") << 2 << -1 << -1 << "Tiki|exotisch|Falsch|Wahr";
        QTest::newRow("Zutat alkoholisch, kein Getränk") << 2 << 1 << 0 << "Tiki|exotisch|Wahr|Falsch";
        QTest::newRow("Deko") << 3 << 1 << 0 << "Tiki|exotisch";
        QTest::newRow("Setup") << 4 << 1 << 0 << "Tiki|exotisch";
    }
    void speichern() {
        QFETCH(int, art);
        QFETCH(int, alkohol);
        QFETCH(int, getraenk);
        QFETCH(QString, zeile);
        MxNeu& neu = MxNeu::Instanz();
        neu.Start(art);
        neu.EName->SetText(QStringLiteral("Tiki"));
        neu.EBeschreibung->SetText(QStringLiteral("exotisch"));
        if (alkohol >= 0) neu.AAlkohol->SetValue(alkohol);  // hidden for kinds 1, 3, 4: not read
        if (getraenk >= 0) neu.AGetraenk->SetValue(getraenk);
        neu.BHinzufuegen->click();

        const QString tabelle = QString::fromUtf8(Tabellen[art]);
        // No ORDER BY is needed, because comparing with a list of one string also proves that the
        // table holds exactly one row.
        QCOMPARE(Zeilen(datenbank_->Db(), QStringLiteral("SELECT * FROM ") + tabelle), QStringList{zeile});
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QVERIFY(!MxNeu::IstGeladen());
    }

    // A name taken in any letter case is refused with the kind's word; nothing is stored, and the
    // dialog closes all the same.
    void doppelt_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("vorhanden");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Gruppe") << 1 << "Klassiker"
                                << "KLASSIKER"
                                << "Eine Gruppe unter diesem Namen ist bereits vorhanden!";
        QTest::newRow("Zutat") << 2 << "Rum"
                               << "rum"
                               << "Eine Zutat unter diesem Namen ist bereits vorhanden!";
        QTest::newRow("Zutat mit Umlaut") << 2 << "Äpfelsaft"
                                          << "äPFELSAFT"
                                          << "Eine Zutat unter diesem Namen ist bereits vorhanden!";
        QTest::newRow("Deko") << 3 << "Minzzweig"
                              << "minzZweig"
                              << "Eine Deko unter diesem Namen ist bereits vorhanden!";
        QTest::newRow("Setup") << 4 << "Hausbar"
                               << "hausbar"
                               << "Ein Setup-Name unter diesem Namen ist bereits vorhanden!";
        QTest::newRow("Leerzeichen am Ende") << 2 << "Tequila"
                                             << "Tequila "
                                             << "Eine Zutat unter diesem Namen ist bereits vorhanden!";
        // Decomposed, ä and ö each become a letter plus a combining mark, so the 12 characters
        // grow to 14. Without composing first, the two spellings would compare as different.
        QTest::newRow("zerlegt neben zusammengesetzt")
            << 2 << "Kräuterlikör" << QStringLiteral("Kräuterlikör").normalized(QString::NormalizationForm_D)
            << "Eine Zutat unter diesem Namen ist bereits vorhanden!";
        // The capital ẞ has ß as its lower case, so these two are the same name in different
        // letter case.
        QTest::newRow("großes ẞ neben ß") << 2 << "Weißer Rum"
                                          << "WEIẞER RUM"
                                          << "Eine Zutat unter diesem Namen ist bereits vorhanden!";
        // The name holds both kinds of quotation mark, so it would break an SQL literal pieced
        // together from the text, whichever mark enclosed it.
        QTest::newRow("Anführungszeichen") << 2 << "Jim \"Beam\" O'Neil"
                                           << "JIM \"BEAM\" O'NEIL"
                                           << "Eine Zutat unter diesem Namen ist bereits vorhanden!";
    }
    void doppelt() {
        QFETCH(int, art);
        QFETCH(QString, vorhanden);
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        const QString tabelle = QString::fromUtf8(Tabellen[art]);
        // A placeholder can stand for a value but not for a table name, hence the mix of arg() and
        // "?". Binding the value lets the row with quotation marks go in unchanged.
        datenbank_->Sql(QStringLiteral("INSERT INTO %1 (name, beschreibung) VALUES (?, '')").arg(tabelle),
                        {vorhanden});

        hinzufuegen(art, eingabe, QStringLiteral("neu"));

        QCOMPARE(meldungen_->Prompts(), QStringList{meldung});
        QCOMPARE(meldungen_->Aufrufe().first().buttons, 0);
        QVERIFY(meldungen_->Aufrufe().first().title.isEmpty());
        QCOMPARE(datenbank_->Anzahl(tabelle), 1);
        QVERIFY(!MxNeu::IstGeladen());
    }

    // Names that only look alike to a careless comparison are different names.
    void keinDuplikat_data() {
        QTest::addColumn<QString>("vorhanden");
        QTest::addColumn<QString>("eingabe");
        // Full Unicode upper-casing turns ß into SS, and full case folding turns it into ss.
        // Either would make these two names equal, so the comparison must not expand one character
        // into two.
        QTest::newRow("ß ist nicht ss") << "Straßenfeger"
                                        << "Strassenfeger";
        QTest::newRow("großes ẞ ist nicht SS") << "WEIẞER RUM"
                                               << "WEISSER RUM";
    }
    void keinDuplikat() {
        QFETCH(QString, vorhanden);
        QFETCH(QString, eingabe);
        datenbank_->Zutat(vorhanden);
        hinzufuegen(2, eingabe);
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        // Sorting by number puts the existing name first and the new one second. The parentheses
        // around the expected list keep the macro from splitting it at its comma.
        QCOMPARE(Zeilen(datenbank_->Db(), QStringLiteral("SELECT nr, name FROM zutaten ORDER BY nr")),
                 (QStringList{vorhanden, eingabe}));
    }

    // Sends real key events, because the limit is tested for typing. Of 60 characters 50 remain in
    // the name, and of 140 the description keeps 128.
    void tippenEndetAnDerGrenze() {
        MxNeu& neu = MxNeu::Instanz();
        neu.Start(2);
        QVERIFY(QTest::qWaitForWindowExposed(&neu));
        QTest::keyClicks(neu.EName->Eingabefeld(), QString(60, u'a'));
        QTest::keyClicks(neu.EBeschreibung->Eingabefeld(), QString(140, u'b'));
        QCOMPARE(neu.EName->Text().size(), 50);
        QCOMPARE(neu.EBeschreibung->Text().size(), 128);
    }

    // Abbrechen and the close box store nothing; the next Start begins with the design values.
    void abbrechen_data() {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void abbrechen() {
        QFETCH(bool, schliessfeld);
        MxNeu& neu = MxNeu::Instanz();
        neu.Start(2);
        neu.EName->SetText(QStringLiteral("Rum"));
        // Both inputs now differ from the opening values, empty and 1, so anything left over would
        // show in the checks after the next Start.
        neu.AGetraenk->SetValue(0);
        if (schliessfeld)
            neu.close();
        else
            neu.BAbbrechen->click();
        // Has to come before the next Instanz(), which loads a new dialog and would make this
        // check meaningless.
        QVERIFY(!MxNeu::IstGeladen());
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutaten")), 0);
        MxNeu::Instanz().Start(2);
        QCOMPARE(MxNeu::Instanz().EName->Text(), QString());
        QCOMPARE(MxNeu::Instanz().AGetraenk->Value(), 1);
    }

    // A second Start while the dialog is open applies the new kind and keeps what was typed.
    void zweiterStartBehaeltDieEingabe() {
        MxNeu& neu = MxNeu::Instanz();
        neu.Start(2);
        neu.EName->SetText(QStringLiteral("Tiki"));
        neu.AAlkohol->SetValue(1);
        MxNeu::Instanz().Start(3);
        // Equal addresses show that the second Start reused the open dialog, which is why the
        // reference taken earlier may still be used below.
        QCOMPARE(&MxNeu::Instanz(), &neu);
        QCOMPARE(neu.AName->Caption(), QStringLiteral("Deko"));
        QCOMPARE(neu.EName->Text(), QStringLiteral("Tiki"));
        QVERIFY(!neu.AAlkohol->isVisible());
        neu.BHinzufuegen->click();
        // The kind of the last Start decides the table. The alcohol flag set for kind 2 is hidden
        // by now and plays no part.
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("deko")), 1);
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutaten")), 0);
    }

    // An empty or blank name is refused for every kind: nothing stored, nothing announced, and
    // the dialog stays open with what was typed, for a name.
    void leererName_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("name");
        for (int art = 1; art <= 4; ++art) {
            QTest::addRow("%d leer", art) << art << "";
            QTest::addRow("%d Leerzeichen", art) << art << "   ";
        }
    }
    void leererName() {
        QFETCH(int, art);
        QFETCH(QString, name);
        QStringList gemeldet;
        // Serves as the context of the connection, which ends when this object is destroyed. It is
        // declared after the list the lambda writes to, so it goes first and no later notice can
        // reach a dead list.
        QObject empfaenger;
        QObject::connect(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert, &empfaenger,
                         [&](const sammlung::Aenderung& a) { gemeldet << QString::number(a.nr); });
        hinzufuegen(art, name, QStringLiteral("Beschreibung"));
        QCOMPARE(meldungen_->Prompts(), QStringList{"Der Name darf nicht leer sein!"});
        QCOMPARE(datenbank_->Anzahl(QString::fromUtf8(Tabellen[art])), 0);
        QVERIFY(gemeldet.isEmpty());
        QVERIFY(MxNeu::IstGeladen());
        QCOMPARE(MxNeu::Instanz().EBeschreibung->Text(), QStringLiteral("Beschreibung"));
    }

    // The name is stored without the blanks around it and composed.
    void gespeichertGetrimmtUndZusammengesetzt() {
        // The input has 17 characters: two blanks, the 14 of the decomposed name and one blank.
        // The 12 of the composed name are expected back.
        hinzufuegen(2, QStringLiteral("  ") +
                           QStringLiteral("Kräuterlikör").normalized(QString::NormalizationForm_D) +
                           QStringLiteral(" "));
        QCOMPARE(Zeilen(datenbank_->Db(), QStringLiteral("SELECT nr, name FROM zutaten")),
                 QStringList{QStringLiteral("Kräuterlikör")});
    }

    // The dialog names no window: it announces the entry of its kind, and every window that lists
    // that catalogue refills itself. A taken name is announced with the entry that has it, which
    // a list may not show yet (another program added it).
    void meldetDenEintrag_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("katalog");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("nr");
        // Each table starts with "Hausbar" as number 1. A new name therefore gets 2, while a taken
        // one is announced as 1.
        QTest::newRow("Gruppe neu") << 1 << int(kataloge::Katalog::Gruppen) << "Alt" << 2;
        QTest::newRow("Gruppe vorhanden") << 1 << int(kataloge::Katalog::Gruppen) << "HAUSBAR" << 1;
        QTest::newRow("Zutat neu") << 2 << int(kataloge::Katalog::Zutaten) << "Alt" << 2;
        QTest::newRow("Deko neu") << 3 << int(kataloge::Katalog::Dekorationen) << "Alt" << 2;
        QTest::newRow("Setup neu") << 4 << int(kataloge::Katalog::Setups) << "Auswärts" << 2;
        QTest::newRow("Setup vorhanden") << 4 << int(kataloge::Katalog::Setups) << "hausbar" << 1;
    }
    void meldetDenEintrag() {
        QFETCH(int, art);
        QFETCH(int, katalog);
        QFETCH(QString, eingabe);
        QFETCH(int, nr);
        datenbank_->Sql(QStringLiteral("INSERT INTO %1 (name, beschreibung) VALUES ('Hausbar', '')")
                            .arg(QString::fromUtf8(Tabellen[art])));
        QList<sammlung::Aenderung> gemeldet;
        QObject empfaenger;
        // Here nr doubles as the expected row count: 2 after a new name, 1 after a taken one. That
        // holds only while the numbers run from 1 without gaps.
        QObject::connect(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert, &empfaenger,
                         [&](const sammlung::Aenderung& a) {
                             // Sent once the row is in the file and the file let go.
                             QCOMPARE(datenbank_->Anzahl(QString::fromUtf8(Tabellen[art])), nr);
                             // A failed QCOMPARE leaves only the lambda, before this line. The
                             // list then stays empty and the size check after the click fails too.
                             gemeldet << a;
                         });
        hinzufuegen(art, eingabe);
        QCOMPARE(gemeldet.size(), 1);
        QCOMPARE(int(gemeldet.first().art), int(sammlung::Aenderung::Art::EintragNeu));
        QCOMPARE(int(gemeldet.first().katalog), katalog);
        QCOMPARE(gemeldet.first().nr, nr);
        QVERIFY(!MxNeu::IstGeladen());
    }

    // A window of the kind that is not open stays closed: nothing loads it unseen.
    void geschlosseneFensterBleibenZu() {
        // The same name works four times because each kind is checked against its own table.
        for (int art = 1; art <= 4; ++art) hinzufuegen(art, QStringLiteral("Neu"));
        for (const char* tabelle : {"cocktailgruppen", "zutaten", "deko", "zutatensetup"})
            QCOMPARE(datenbank_->Anzahl(QString::fromUtf8(tabelle)), 1);
        // IstGeladen() only asks. Calling Instanz() here would load the very window that is meant
        // to stay closed.
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QVERIFY(!MxCocktailZutaten::IstGeladen());
        QVERIFY(!MxCocktailDeko::IstGeladen());
        QVERIFY(!MxZutaten::IstGeladen());
    }

    // The setup window's own "Neu" opens the dialog for a setup name.
    void setupFensterOeffnetDenDialog() {
        MxZutaten::Instanz().Show();
        // The button must pass kind 4, the one whose caption is "Setup-Name".
        MxZutaten::Instanz().BNeu->click();
        QVERIFY(MxNeu::IstGeladen());
        QCOMPARE(MxNeu::Instanz().AName->Caption(), QStringLiteral("Setup-Name"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMxNeu)
#include "tst_MxNeu.moc"
