// The setup window: opening, the mixable-cocktail search with its error trap, the ideal
// ingredient and the way to the recipes.
#include <QtTest>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "data/Fehler.h"
#include "entry/MxNeu.h"
#include "recipes/MxRezepte.h"
#include "ui/MsgBox.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

using Aufbau = std::function<void(TestDatenbank&)>;

const QString Suchfehler = QStringLiteral("Es trat ein Fehler während des Durchsuchens der Cocktails auf! ");
constexpr int ObjektUngueltig = 3420;                    // an unset or closed record set
const int Enginefehler = fehlernummer::EngineBasis + 1;  // the engine's plain SQL error

QStringList eintraege(const ui::ListBox* liste) {
    QStringList texte;
    for (int i = 0; i < liste->ListCount(); ++i) texte << liste->List(i);
    return texte;
}

QStringList eintraege(const ui::ComboBox* box) {
    QStringList texte;
    for (int i = 0; i < box->ListCount(); ++i) texte << box->List(i);
    return texte;
}

bool hatTabelle(TestDatenbank& db, const QString& name) {
    return db.Db().Tabellennamen().contains(name, Qt::CaseInsensitive);
}

// The middle line of a trap's report: "Pos: n Nummer: m".
QString stelle(int pos, int nummer) { return QStringLiteral("Pos: %1 Nummer: %2").arg(pos).arg(nummer); }

// Seven ingredients and five cocktails (mandatory lines marked P, optional O):
//   Mojito      Rum P, Limette P, Minze P, Soda O
//   Cuba Libre  Rum P, Cola P, Limette O
//   Daiquiri    Rum P, Limette P, Zucker P
//   Doppelrum   Rum P, Rum P
//   Wodka Pur   Wodka O
// "Keller" holds every ingredient, "Heimbar" (first in name order, made later) the given stock.
struct Bar {
    QMap<QString, int> zutat;
    int heimbar = 0;
    int keller = 0;
};

Bar baueBar(TestDatenbank& db, const QStringList& vorrat, bool mitSetups = true) {
    Bar bar;
    for (const char* name : {"Cola", "Limette", "Minze", "Rum", "Soda", "Wodka", "Zucker"})
        bar.zutat[QString::fromUtf8(name)] = db.Zutat(QString::fromUtf8(name));
    const auto cocktail = [&](const QString& name, const QList<QPair<QString, bool>>& zeilen) {
        const int nr = db.Cocktail(name);
        for (const auto& [zutat, pflicht] : zeilen)
            db.Zutatenzeile(nr, bar.zutat.value(zutat), QStringLiteral("2 cl"), 0, QString(), pflicht);
    };
    cocktail(QStringLiteral("Mojito"), {{"Rum", true}, {"Limette", true}, {"Minze", true}, {"Soda", false}});
    cocktail(QStringLiteral("Cuba Libre"), {{"Rum", true}, {"Cola", true}, {"Limette", false}});
    cocktail(QStringLiteral("Daiquiri"), {{"Rum", true}, {"Limette", true}, {"Zucker", true}});
    cocktail(QStringLiteral("Doppelrum"), {{"Rum", true}, {"Rum", true}});
    cocktail(QStringLiteral("Wodka Pur"), {{"Wodka", false}});
    if (mitSetups) {
        bar.keller = db.Setup(QStringLiteral("Keller"));
        for (const int nr : bar.zutat) db.Vorrat(bar.keller, nr);
        bar.heimbar = db.Setup(QStringLiteral("Heimbar"));
        for (const QString& name : vorrat) db.Vorrat(bar.heimbar, bar.zutat.value(name));
    }
    return bar;
}

// Counts the waits for another program's lock that the user is shown.
struct Wartezaehler final : db::Warteanzeige {
    Wartezaehler() { db::Workspace::SetzeWarteanzeige(this); }
    ~Wartezaehler() { db::Workspace::SetzeWarteanzeige(nullptr); }
    Wartezaehler(const Wartezaehler&) = delete;
    Wartezaehler& operator=(const Wartezaehler&) = delete;
    void Beginn() noexcept override { ++anzahl; }
    void Ende() noexcept override {}
    int anzahl = 0;
};

MxZutaten& oeffne() {
    MxZutaten& form = MxZutaten::Instanz();
    form.Show();
    return form;
}

}  // namespace

Q_DECLARE_METATYPE(Aufbau)

class TestMxZutaten : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Opening
    void oeffnenWaehltErstesSetup();
    void ohneSetupsBleibtAllesLeer();
    void setupWechsel();
    void initSetupWaehltWiederDasErste();
    void neuFragtNachSetupnamen();
    void entladenLaedtNeu();

    // The search
    void suche_data();
    void suche();
    void zweiteSucheErsetztTabellen();
    void suchfehler_data();
    void suchfehler();
    void wiederholenNachBehebung();
    void ignorierterDrop_data();
    void ignorierterDrop();
    void fremdeSperreEndetWaehrendDerSuche();
    void ueberschreibenWieZuvor_data();
    void ueberschreibenWieZuvor();

    // The ideal ingredient
    void idealeZutat_data();
    void idealeZutat();
    void idealeZutatOhneZeilen();

    // The way to the recipes, and Info
    void rezept_data();
    void rezept();
    void rezeptOhneAuswahl_data();
    void rezeptOhneAuswahl();
    void info_data();
    void info();
    void infoOhneSetup();

private:
    // The prompts so far; they count as expected, cleanup() complains about any others.
    QStringList meldungen();

    std::unique_ptr<TestDatenbank> db_;
    std::unique_ptr<MsgBoxRecorder> boxen_;
    qsizetype gesehen_ = 0;
};

void TestMxZutaten::init() {
    db_ = std::make_unique<TestDatenbank>();
    boxen_ = std::make_unique<MsgBoxRecorder>();
    gesehen_ = 0;
}

void TestMxZutaten::cleanup() {
    const QStringList unerwartet = boxen_->Prompts().mid(gesehen_);
    db_.reset();
    boxen_.reset();
    QVERIFY2(unerwartet.isEmpty(), qPrintable(unerwartet.join(u'|')));
}

QStringList TestMxZutaten::meldungen() {
    gesehen_ = boxen_->Prompts().size();
    return boxen_->Prompts();
}

// ---------------------------------------------------------------------------------------------

void TestMxZutaten::oeffnenWaehltErstesSetup() {
    baueBar(*db_, {"Zucker", "Limette", "Rum"});
    // Made last, but first in name order (the umlaut sorts beside its base letter).
    const int aequator = db_->Setup(QStringLiteral("Äquator"));
    db_->Vorrat(aequator, db_->Zutat(QStringLiteral("Minze 2")));

    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.CSetup), (QStringList{"Äquator", "Heimbar", "Keller"}));
    QCOMPARE(form.CSetup->ListIndex(), 0);
    QCOMPARE(eintraege(form.LZutaten), QStringList{"Minze 2"});
    QCOMPARE(form.LZutaten->ListIndex(), 0);
    QVERIFY(eintraege(form.LCocktails).isEmpty());

    form.CSetup->SetListIndex(1);
    QCOMPARE(eintraege(form.LZutaten), (QStringList{"Limette", "Rum", "Zucker"}));
    QCOMPARE(form.LZutaten->ListIndex(), 0);
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Daiquiri", "Doppelrum"}));
}

void TestMxZutaten::ohneSetupsBleibtAllesLeer() {
    baueBar(*db_, {}, false);
    MxZutaten& form = oeffne();
    QCOMPARE(form.CSetup->ListCount(), 0);
    QCOMPARE(form.CSetup->ListIndex(), -1);
    QCOMPARE(form.LZutaten->ListCount(), 0);
    QCOMPARE(form.LCocktails->ListCount(), 0);
    // No search ran: the scratch tables were never made.
    QVERIFY(!hatTabelle(*db_, QStringLiteral("tempA")));
    QVERIFY(!hatTabelle(*db_, QStringLiteral("tempB")));
}

void TestMxZutaten::setupWechsel() {
    baueBar(*db_, {"Rum"});
    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LCocktails), QStringList{"Doppelrum"});

    // The user picks "Keller" from the drop-down list.
    QTest::keyClick(form.CSetup, Qt::Key_Down);
    QCOMPARE(form.CSetup->Text(), QStringLiteral("Keller"));
    QCOMPARE(eintraege(form.LZutaten),
             (QStringList{"Cola", "Limette", "Minze", "Rum", "Soda", "Wodka", "Zucker"}));
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Cuba Libre", "Daiquiri", "Doppelrum", "Mojito"}));
}

void TestMxZutaten::initSetupWaehltWiederDasErste() {
    baueBar(*db_, {"Rum"});
    MxZutaten& form = oeffne();
    form.CSetup->SetListIndex(1);
    QCOMPARE(form.CSetup->Text(), QStringLiteral("Keller"));

    // What the new-name dialog does after adding a setup.
    db_->Setup(QStringLiteral("Gartenbar"));
    form.InitSetup();
    QCOMPARE(eintraege(form.CSetup), (QStringList{"Gartenbar", "Heimbar", "Keller"}));
    QCOMPARE(form.CSetup->Text(), QStringLiteral("Gartenbar"));
    QCOMPARE(form.LZutaten->ListCount(), 0);
    QCOMPARE(form.LCocktails->ListCount(), 0);
}

void TestMxZutaten::neuFragtNachSetupnamen() {
    baueBar(*db_, {});
    MxZutaten& form = oeffne();
    QVERIFY(!MxNeu::IstGeladen());
    QTest::mouseClick(form.BNeu, Qt::LeftButton);
    QVERIFY(MxNeu::IstGeladen());
}

void TestMxZutaten::entladenLaedtNeu() {
    baueBar(*db_, {"Rum"});
    MxZutaten* form = &oeffne();
    form->CSetup->SetListIndex(1);
    QTest::mouseClick(form->AGetraenke, Qt::LeftButton);
    QCOMPARE(form->AGetraenke->Value(), 0);

    QTest::mouseClick(form->BAbbruch, Qt::LeftButton);
    QVERIFY(!MxZutaten::IstGeladen());
    QVERIFY(!form->isVisible());

    form = &MxZutaten::Instanz();
    QCOMPARE(form->windowTitle(), QStringLiteral("Mit Zutaten mixbare Cocktails"));
    QCOMPARE(form->AGetraenke->Value(), 1);
    QCOMPARE(form->AGetraenke->Caption(), QStringLiteral("nur Getränke beachten"));
    QCOMPARE(form->CSetup->Text(), QStringLiteral("Heimbar"));
    QCOMPARE(eintraege(form->LZutaten), QStringList{"Rum"});
    QCOMPARE(eintraege(form->LCocktails), QStringList{"Doppelrum"});
    QVERIFY(form->LCocktails->Sorted());
    QVERIFY(!form->LZutaten->Sorted());
    QVERIFY(!form->isVisible());
}

// ---------------------------------------------------------------------------------------------

void TestMxZutaten::suche_data() {
    QTest::addColumn<QStringList>("vorrat");
    QTest::addColumn<bool>("mitSetups");
    QTest::addColumn<QStringList>("mixbar");

    QTest::newRow("leerer Vorrat") << QStringList{} << true << QStringList{};
    QTest::newRow("kein Setup") << QStringList{} << false << QStringList{};
    QTest::newRow("Pflicht da, Optionales fehlt")
        << QStringList{"Rum", "Limette", "Minze"} << true << QStringList{"Doppelrum", "Mojito"};
    QTest::newRow("eine Pflichtzeile fehlt")
        << QStringList{"Rum", "Limette", "Soda", "Cola"} << true << QStringList{"Cuba Libre", "Doppelrum"};
    QTest::newRow("nur optionale Zeilen") << QStringList{"Wodka", "Soda"} << true << QStringList{};
    QTest::newRow("gleiche Zutat auf zwei Pflichtzeilen")
        << QStringList{"Rum"} << true << QStringList{"Doppelrum"};
    QTest::newRow("alles im Vorrat") << QStringList{"Cola", "Limette", "Minze", "Rum",
                                                    "Soda", "Wodka",   "Zucker"}
                                     << true << QStringList{"Cuba Libre", "Daiquiri", "Doppelrum", "Mojito"};
}

void TestMxZutaten::suche() {
    QFETCH(QStringList, vorrat);
    QFETCH(bool, mitSetups);
    QFETCH(QStringList, mixbar);
    baueBar(*db_, vorrat, mitSetups);

    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LCocktails), mixbar);

    // The check box only searches again: the scratch tables of the first search are in the way
    // and are replaced without a word; the list is the same.
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    QCOMPARE(form.AGetraenke->Value(), 0);
    QCOMPARE(eintraege(form.LCocktails), mixbar);
    QVERIFY(hatTabelle(*db_, QStringLiteral("tempA")));
    QVERIFY(hatTabelle(*db_, QStringLiteral("tempB")));
    // Every cocktail with a mandatory line is counted in tempB, whatever the stock.
    QCOMPARE(db_->Anzahl(QStringLiteral("tempB")), 4);
}

void TestMxZutaten::zweiteSucheErsetztTabellen() {
    const Bar bar = baueBar(*db_, {"Rum"});
    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LCocktails), QStringList{"Doppelrum"});
    QCOMPARE(db_->Anzahl(QStringLiteral("tempA")), 4);  // Rum is a mandatory line of four cocktails

    // Stock written behind the window's back: the next search sees it through new scratch tables.
    db_->Vorrat(bar.heimbar, bar.zutat.value(QStringLiteral("Cola")));
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Cuba Libre", "Doppelrum"}));
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Cuba Libre", "Doppelrum"}));
}

void TestMxZutaten::suchfehler_data() {
    QTest::addColumn<Aufbau>("stoerung");
    QTest::addColumn<QList<int>>("antworten");
    QTest::addColumn<QStringList>("berichte");

    // An index of the scratch table's name: the select-into fails, but not with "table exists".
    const Aufbau indexTempA = [](TestDatenbank& db) {
        db.Db().SqlAusfuehren(QStringLiteral("DROP TABLE tempA; CREATE INDEX tempA ON zutaten (name);"));
    };
    const Aufbau indexTempB = [](TestDatenbank& db) {
        db.Db().SqlAusfuehren(QStringLiteral("DROP TABLE tempB; CREATE INDEX tempB ON zutaten (name);"));
    };
    const Aufbau ohneZutatenliste = [](TestDatenbank& db) {
        db.Db().SqlAusfuehren(QStringLiteral("DROP TABLE zutatenliste;"));
    };
    const QString a1 = stelle(1, Enginefehler);
    const QString a2 = stelle(2, Enginefehler);
    // With tempA or tempB missing, the result cannot be opened; the end tests and the move that
    // follow fail on the unopened set in turn.
    const QString ohneTabelle = stelle(3, fehlernummer::TabelleFehlt);
    const QString ungueltig = stelle(3, ObjektUngueltig);

    QTest::newRow("Stufe 1, Abbrechen") << indexTempA << QList<int>{ui::vbAbort} << QStringList{a1};
    QTest::newRow("Stufe 1, Wiederholen wiederholt den Schritt")
        << indexTempA << QList<int>{ui::vbRetry, ui::vbAbort} << QStringList{a1, a1};
    QTest::newRow("Stufe 1, Ignorieren bis zum Ende")
        << indexTempA << QList<int>(5, ui::vbIgnore)
        << QStringList{a1, ohneTabelle, ungueltig, ungueltig, ungueltig};
    QTest::newRow("Stufe 3, Abbrechen")
        << indexTempA << QList<int>{ui::vbIgnore, ui::vbAbort} << QStringList{a1, ohneTabelle};
    QTest::newRow("Stufe 2, Abbrechen") << indexTempB << QList<int>{ui::vbAbort} << QStringList{a2};
    QTest::newRow("Stufe 2, Ignorieren bis zum Ende")
        << indexTempB << QList<int>(5, ui::vbIgnore)
        << QStringList{a2, ohneTabelle, ungueltig, ungueltig, ungueltig};
    // The table in the way is dropped first; the step then fails for its own reason.
    QTest::newRow("ohne zutatenliste")
        << ohneZutatenliste << QList<int>{ui::vbIgnore, ui::vbIgnore, ui::vbAbort}
        << QStringList{stelle(1, fehlernummer::TabelleFehlt), stelle(2, fehlernummer::TabelleFehlt),
                       ohneTabelle};
}

void TestMxZutaten::suchfehler() {
    QFETCH(Aufbau, stoerung);
    QFETCH(QList<int>, antworten);
    QFETCH(QStringList, berichte);
    baueBar(*db_, {"Rum", "Limette", "Minze"});
    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Doppelrum", "Mojito"}));

    stoerung(*db_);
    ProgrammendeBeobachter ende;
    boxen_->Antworten(antworten);
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);

    QStringList gesehen;
    for (const MsgBoxRecorder::Aufruf& aufruf : boxen_->Aufrufe()) {
        const QStringList teile = aufruf.prompt.split(QChar(13));
        QCOMPARE(teile.size(), 3);
        QCOMPARE(teile.at(0), Suchfehler);
        QVERIFY(!teile.at(2).isEmpty());
        QCOMPARE(aufruf.buttons, ui::vbAbortRetryIgnore);
        QCOMPARE(aufruf.title, QStringLiteral("Fehler!"));
        gesehen << teile.at(1);
    }
    meldungen();
    QCOMPARE(gesehen, berichte);
    // Abort ends the search only: the program goes on, the window stays, nothing of the search listed.
    QCOMPARE(ende.Anzahl(), 0);
    QVERIFY(MxZutaten::IstGeladen());
    QCOMPARE(form.LCocktails->ListCount(), 0);
}

void TestMxZutaten::wiederholenNachBehebung() {
    baueBar(*db_, {"Rum", "Limette", "Minze"});
    MxZutaten& form = oeffne();
    db_->Db().SqlAusfuehren(QStringLiteral("DROP TABLE tempB; CREATE INDEX tempB ON zutaten (name);"));

    // The user clears the way while the report is open, then retries.
    QStringList prompts;
    ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
        prompts << prompt;
        db_->Db().SqlAusfuehren(QStringLiteral("DROP INDEX tempB;"));
        return ui::vbRetry;
    });
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.at(0).split(QChar(13)).value(1), stelle(2, Enginefehler));
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Doppelrum", "Mojito"}));
    QCOMPARE(db_->Anzahl(QStringLiteral("tempB")), 4);
}

// The scratch table of the last search cannot be dropped: a view of that name counts as an
// existing table but is no table to DROP, and another program holding the file makes the DROP
// wait in vain. The DROP's failure is reported at its stage; Ignore ends the search with an empty
// list instead of reading the result from what the last search left. Each way in, the stale
// table would list cocktails the stock cannot mix.
void TestMxZutaten::ignorierterDrop_data() {
    QTest::addColumn<Aufbau>("stoerung");
    QTest::addColumn<int>("stufe");
    QTest::addColumn<int>("nummer");   // 0: the engine's own, any
    QTest::addColumn<bool>("belegt");  // another program holds the file's write lock

    // Every cocktail with a mandatory line, counted as if its lines were all in stock.
    QTest::newRow("Sicht tempA") << Aufbau([](TestDatenbank& db) {
        db.Db().SqlAusfuehren(
            QStringLiteral("DROP TABLE tempA; CREATE VIEW tempA AS SELECT name, Zutaten FROM tempB;"));
    }) << 1 << 0 << false;
    QTest::newRow("Sicht tempB") << Aufbau([](TestDatenbank& db) {
        db.Db().SqlAusfuehren(
            QStringLiteral("DROP TABLE tempB; CREATE VIEW tempB AS SELECT name, Zutaten FROM tempA;"));
    }) << 2 << 0 << false;
    // Mint has gone from the stock since the last search, which found Mojito.
    QTest::newRow("Datei von anderem Programm belegt") << Aufbau([](TestDatenbank& db) {
        db.Sql(
            QStringLiteral("DELETE FROM zutatensetupvorrat WHERE zutat IN "
                           "(SELECT nr FROM zutaten WHERE name = 'Minze')"));
    }) << 1 << int(fehlernummer::DateiGesperrt) << true;
}

void TestMxZutaten::ignorierterDrop() {
    QFETCH(Aufbau, stoerung);
    QFETCH(int, stufe);
    QFETCH(int, nummer);
    QFETCH(bool, belegt);
    baueBar(*db_, {"Rum", "Limette", "Minze"});
    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Doppelrum", "Mojito"}));
    stoerung(*db_);

    // Another program's write transaction on a connection of its own.
    std::shared_ptr<db::Database> anderes;
    std::optional<db::Transaktion> sperre;
    const int wartezeit = db::Workspace::Wartezeit();
    if (belegt) {
        anderes = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                      ->OpenDatabase(db_->Pfad(), false, false, QStringLiteral(";pwd="));
        sperre.emplace(*anderes);
        anderes->Execute(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('fremd', '')"));
        db::Workspace::SetzeWartezeit(100);
    }
    ProgrammendeBeobachter ende;
    boxen_->Antworten(QList<int>(5, ui::vbIgnore));
    std::optional<Wartezaehler> warten(std::in_place);
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    // The lock is waited for once before the report, not once more by a first attempt.
    QCOMPARE(warten->anzahl, belegt ? 1 : 0);
    warten.reset();
    db::Workspace::SetzeWartezeit(wartezeit);
    sperre.reset();

    QCOMPARE(eintraege(form.LCocktails), QStringList{});
    const QStringList prompts = meldungen();
    QCOMPARE(prompts.size(), 1);
    const QString mitte = prompts.at(0).split(QChar(13)).value(1);
    QVERIFY2(mitte.startsWith(QStringLiteral("Pos: %1 ").arg(stufe)), qPrintable(prompts.at(0)));
    if (nummer != 0) QCOMPARE(mitte, stelle(stufe, nummer));
    QCOMPARE(boxen_->Aufrufe().at(0).buttons, ui::vbAbortRetryIgnore);
    QCOMPARE(ende.Anzahl(), 0);
}

// Another program writes while the search begins and is done a moment later: the search waits
// for it, as it always has, and finds the list without a report.
void TestMxZutaten::fremdeSperreEndetWaehrendDerSuche() {
    baueBar(*db_, {"Rum", "Limette", "Minze"});
    MxZutaten& form = oeffne();
    auto anderes = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                       ->OpenDatabase(db_->Pfad(), false, false, QStringLiteral(";pwd="));
    auto sperre = std::make_unique<db::Transaktion>(*anderes);
    anderes->Execute(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('fremd', '')"));
    std::thread fremd([&sperre] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sperre->Commit();
        sperre.reset();
    });
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    fremd.join();
    QCOMPARE(meldungen(), QStringList{});
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Doppelrum", "Mojito"}));
    QCOMPARE(db_->Anzahl(QStringLiteral("tempA")), 4);
    QCOMPARE(db_->Anzahl(QStringLiteral("tempB")), 4);
    QCOMPARE(db_->Anzahl(QStringLiteral("deko")), 1);
}

// The search drops its old scratch tables without wiping their pages; the setting is back as it
// was for everything after it.
void TestMxZutaten::ueberschreibenWieZuvor_data() {
    QTest::addColumn<int>("wert");
    QTest::newRow("an") << 1;
    QTest::newRow("aus") << 0;
}

void TestMxZutaten::ueberschreibenWieZuvor() {
    QFETCH(int, wert);
    baueBar(*db_, {"Rum", "Limette", "Minze"});
    db_->Db().SqlAusfuehren(QStringLiteral("PRAGMA secure_delete = %1").arg(wert));
    MxZutaten& form = oeffne();
    QTest::mouseClick(form.AGetraenke, Qt::LeftButton);
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Doppelrum", "Mojito"}));
    QCOMPARE(pruefung::Inhalt(db_->Db(), QStringLiteral("PRAGMA main.secure_delete")),
             QStringList{QString::number(wert)});
}

// ---------------------------------------------------------------------------------------------

// The suggestion names what a purchase gains: the cocktails it alone makes mixable, as the search
// finds them. The mandatory lines, and the optional ones after the bar; Crushed Ice is on more
// lines than anything else, all of them optional:
//   Mojito       Rum, Limette, Minze, Rohrzucker | Soda, Crushed Ice
//   Daiquiri     Rum, Limette, Rohrzucker        | Crushed Ice
//   Caipirinha   Cachaça, Limette, Rohrzucker    | Crushed Ice
//   Cuba Libre   Rum, Cola, Limette              | Crushed Ice
//   Doppelrum    Rum, Rum                        | Crushed Ice
//   Himbeerfizz  Rum, Himbeersirup, Soda         | Crushed Ice
//   Granatfizz   Rum, grenadine, Soda            | Crushed Ice
//   Eiswasser                                    | Crushed Ice, Soda
void TestMxZutaten::idealeZutat_data() {
    QTest::addColumn<QStringList>("vorrat");
    QTest::addColumn<bool>("mitSetup");
    QTest::addColumn<QString>("zutat");  // the one named; empty: no message
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("mehr");  // cocktails more in the list once it is bought; -1: not bought

    QTest::newRow("optionale Zeilen zählen nicht")
        << QStringList{"Rum", "Limette", "Minze", "Cola", "Himbeersirup", "grenadine", "Soda"} << true
        << QStringLiteral("Rohrzucker") << 2 << 2;
    // Rohrzucker is on three mandatory lines of cocktails not yet mixable, Soda on two.
    QTest::newRow("Gewinn statt Pflichtzeilen")
        << QStringList{"Rum", "Limette", "Cola", "Himbeersirup", "grenadine"} << true
        << QStringLiteral("Soda") << 2 << 2;
    // Himbeersirup comes first by number and by byte order, grenadine in the program's order.
    QTest::newRow("Gleichstand in deutscher Reihenfolge")
        << QStringList{"Rum", "Limette", "Minze", "Rohrzucker", "Cola", "Cachaça", "Soda"} << true
        << QStringLiteral("grenadine") << 1 << 1;
    // Doppelrum needs Rum on two lines: one cocktail.
    QTest::newRow("leerer Vorrat") << QStringList{} << true << QStringLiteral("Rum") << 1 << 1;
    QTest::newRow("kein Setup") << QStringList{} << false << QStringLiteral("Rum") << 1 << -1;
    // Every cocktail not yet mixable misses two ingredients or more: the one most of them need.
    QTest::newRow("kein Kauf allein macht mixbar")
        << QStringList{"Rum"} << true << QStringLiteral("Limette") << 4 << 0;
    QTest::newRow("nur Optionales fehlt")
        << QStringList{"Cachaça", "Cola",       "Himbeersirup", "grenadine", "Limette",
                       "Minze",   "Rohrzucker", "Rum",          "Soda"}
        << true << QString() << 0 << -1;
    QTest::newRow("alles im Vorrat") << QStringList{"Cachaça",   "Cola",    "Crushed Ice", "Himbeersirup",
                                                    "grenadine", "Limette", "Minze",       "Rohrzucker",
                                                    "Rum",       "Soda"}
                                     << true << QString() << 0 << -1;
}

void TestMxZutaten::idealeZutat() {
    QFETCH(QStringList, vorrat);
    QFETCH(bool, mitSetup);
    QFETCH(QString, zutat);
    QFETCH(int, n);
    QFETCH(int, mehr);
    QMap<QString, int> nr;
    for (const char* name : {"Cachaça", "Cola", "Crushed Ice", "Himbeersirup", "grenadine", "Limette",
                             "Minze", "Rohrzucker", "Rum", "Soda"})
        nr[QString::fromUtf8(name)] = db_->Zutat(QString::fromUtf8(name));
    const auto cocktail = [&](const char* name, const QStringList& pflicht, const QStringList& optional) {
        const int c = db_->Cocktail(QString::fromUtf8(name));
        for (const QString& z : pflicht) db_->Zutatenzeile(c, nr.value(z), QStringLiteral("2 cl"));
        for (const QString& z : optional)
            db_->Zutatenzeile(c, nr.value(z), QStringLiteral("1"), 0, QString(), false);
    };
    cocktail("Mojito", {"Rum", "Limette", "Minze", "Rohrzucker"}, {"Soda", "Crushed Ice"});
    cocktail("Daiquiri", {"Rum", "Limette", "Rohrzucker"}, {"Crushed Ice"});
    cocktail("Caipirinha", {"Cachaça", "Limette", "Rohrzucker"}, {"Crushed Ice"});
    cocktail("Cuba Libre", {"Rum", "Cola", "Limette"}, {"Crushed Ice"});
    cocktail("Doppelrum", {"Rum", "Rum"}, {"Crushed Ice"});
    cocktail("Himbeerfizz", {"Rum", "Himbeersirup", "Soda"}, {"Crushed Ice"});
    cocktail("Granatfizz", {"Rum", "grenadine", "Soda"}, {"Crushed Ice"});
    cocktail("Eiswasser", {}, {"Crushed Ice", "Soda"});
    // A line without its cocktail, as a save broken off may leave it, belongs to no cocktail.
    db_->Zutatenzeile(0, nr.value(QStringLiteral("Rohrzucker")), QStringLiteral("1"));
    if (mitSetup) {
        const int setup = db_->Setup(QStringLiteral("Heimbar"));
        for (const QString& name : vorrat) db_->Vorrat(setup, nr.value(name));
    }

    MxZutaten& form = oeffne();
    const QStringList zutaten = eintraege(form.LZutaten);
    const QStringList cocktails = eintraege(form.LCocktails);
    QTest::mouseClick(form.BIdeal, Qt::LeftButton);
    const QStringList prompts = meldungen();
    if (zutat.isEmpty()) {
        QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join(u'|')));
    } else {
        QCOMPARE(prompts, QStringList{QStringLiteral("Sie können bis zu %1 weitere Cocktails mixen, wenn Sie "
                                                     "%2 einkaufen!")
                                          .arg(n)
                                          .arg(zutat)});
        QCOMPARE(boxen_->Aufrufe().at(0).buttons, ui::vbOKOnly);
        QCOMPARE(boxen_->Aufrufe().at(0).title, QString());
    }
    QCOMPARE(eintraege(form.LZutaten), zutaten);
    QCOMPARE(eintraege(form.LCocktails), cocktails);

    // Bought, it makes as many more cocktails mixable as the suggestion said (none where no
    // single purchase does).
    if (mehr >= 0) {
        form.Add(zutat);
        QCOMPARE(form.LCocktails->ListCount(), cocktails.size() + mehr);
    }
}

void TestMxZutaten::idealeZutatOhneZeilen() {
    db_->Zutat(QStringLiteral("Rum"));
    db_->Cocktail(QStringLiteral("Leerglas"));
    db_->Setup(QStringLiteral("Heimbar"));
    MxZutaten& form = oeffne();
    QTest::mouseClick(form.BIdeal, Qt::LeftButton);
    QVERIFY(meldungen().isEmpty());
}

// ---------------------------------------------------------------------------------------------

void TestMxZutaten::rezept_data() {
    QTest::addColumn<bool>("doppelklick");
    QTest::addColumn<QString>("gewaehlt");  // the recipe window's list afterwards
    // Details prints by name and leaves the recipe window's list where it was.
    QTest::newRow("Details") << false << QStringLiteral("Cuba Libre");
    QTest::newRow("Doppelklick") << true << QStringLiteral("Doppelrum");
}

void TestMxZutaten::rezept() {
    QFETCH(bool, doppelklick);
    QFETCH(QString, gewaehlt);
    baueBar(*db_, {"Cola", "Limette", "Minze", "Rum", "Soda", "Wodka", "Zucker"});
    MxZutaten& form = oeffne();
    QCOMPARE(form.LCocktails->List(2), QStringLiteral("Doppelrum"));

    if (doppelklick) {
        // A double-click: the first press chooses the line, the second opens it.
        ui::ListBox* liste = form.LCocktails;
        const QPoint zeile = liste->visualItemRect(liste->item(2)).center();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zeile);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, zeile);
    } else {
        form.LCocktails->SetListIndex(2);
        QTest::mouseClick(form.BDetails, Qt::LeftButton);
    }
    QVERIFY(MxRezepte::IstGeladen());
    MxRezepte& rezepte = MxRezepte::Instanz();
    QVERIFY(rezepte.isVisible());
    QCOMPARE(rezepte.CCocktail->Text(), gewaehlt);
    QCOMPARE(rezepte.Ausgabe->Gedruckt().value(0).text, QStringLiteral("Doppelrum"));
}

void TestMxZutaten::rezeptOhneAuswahl_data() {
    QTest::addColumn<bool>("doppelklick");
    QTest::newRow("Details") << false;
    QTest::newRow("Doppelklick") << true;
}

void TestMxZutaten::rezeptOhneAuswahl() {
    QFETCH(bool, doppelklick);
    baueBar(*db_, {"Rum"});
    MxZutaten& form = oeffne();
    QCOMPARE(form.LCocktails->ListCount(), 1);
    QCOMPARE(form.LCocktails->ListIndex(), -1);
    if (doppelklick)
        emit form.LCocktails->DblClick();
    else
        QTest::mouseClick(form.BDetails, Qt::LeftButton);
    QVERIFY(!MxRezepte::IstGeladen());
}

void TestMxZutaten::info_data() {
    QTest::addColumn<QStringList>("vorrat");  // of "Heimbar", which the window shows first
    QTest::addColumn<QString>("beschreibung");
    QTest::addColumn<QString>("zeilen");  // the lines after the name, joined by "|"
    QTest::newRow("drei Zutaten, zwei Cocktails")
        << QStringList{"Zucker", "Limette", "Rum"} << QStringLiteral("Für zu Hause")
        << QStringLiteral("Für zu Hause|Im Vorrat: 3 Zutaten|Damit mixbar: 2 Cocktails");
    QTest::newRow("eine Zutat, ein Cocktail")
        << QStringList{"Rum"} << QString()
        << QStringLiteral("Ohne Beschreibung.|Im Vorrat: 1 Zutat|Damit mixbar: 1 Cocktail");
    QTest::newRow("leerer Vorrat")
        << QStringList{} << QStringLiteral("  ")
        << QStringLiteral("Ohne Beschreibung.|Im Vorrat: 0 Zutaten|Damit mixbar: 0 Cocktails");
    // A stock line of an ingredient that is gone is not in the list, and not counted.
    QTest::newRow("Vorrat mit verschwundener Zutat")
        << QStringList{"Rum", "Cola", "weg"} << QStringLiteral("Party")
        << QStringLiteral("Party|Im Vorrat: 2 Zutaten|Damit mixbar: 2 Cocktails");
}

// Info shows the chosen setup's description and its two figures, counted as the window's lists
// count them.
void TestMxZutaten::info() {
    QFETCH(QStringList, vorrat);
    QFETCH(QString, beschreibung);
    QFETCH(QString, zeilen);
    QStringList bekannt = vorrat;
    bekannt.removeAll(QStringLiteral("weg"));
    const Bar bar = baueBar(*db_, bekannt);
    if (vorrat.contains(QStringLiteral("weg"))) {
        const int weg = db_->Zutat(QStringLiteral("weg"));
        db_->Vorrat(bar.heimbar, weg);
        db_->Sql(QStringLiteral("DELETE FROM zutaten WHERE nr = ?"), {weg});
    }
    db_->Sql(QStringLiteral("UPDATE zutatensetup SET beschreibung = ? WHERE nr = ?"),
             {beschreibung.isNull() ? db::Variant() : db::Variant(beschreibung), bar.heimbar});
    MxZutaten& form = oeffne();
    QCOMPARE(form.CSetup->Text(), QStringLiteral("Heimbar"));

    QTest::mouseClick(form.BInfo, Qt::LeftButton);

    const QStringList teile = zeilen.split(u'|');
    QCOMPARE(meldungen(), QStringList{QStringLiteral("Bar-Setup „Heimbar“\r") + teile.join(QChar(13))});
    QCOMPARE(boxen_->Aufrufe().at(0).buttons, ui::vbOKOnly);
    QCOMPARE(boxen_->Aufrufe().at(0).title, QString());
    // The same figures as the window's own lists
    QCOMPARE(teile.at(1).section(u' ', 2, 2).toInt(), form.LZutaten->ListCount());
    QCOMPARE(teile.at(2).section(u' ', 2, 2).toInt(), form.LCocktails->ListCount());
}

// Without a setup chosen, Info says what "Entfernen" says when the setup is not there.
void TestMxZutaten::infoOhneSetup() {
    MxZutaten& form = oeffne();
    QTest::mouseClick(form.BInfo, Qt::LeftButton);
    QCOMPARE(meldungen(), QStringList{QStringLiteral("Zutatensetup nocht verfügbar!")});
}

QTEST_MAIN(TestMxZutaten)
#include "tst_MxZutaten.moc"
