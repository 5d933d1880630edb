// Putting ingredients into a setup's stock through the picker and taking them out again.
#include <QtTest>
#include <functional>
#include <memory>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "bar/MxZutatenAuswahl.h"
#include "data/Fehler.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

using Aufbau = std::function<void(TestDatenbank&)>;

// First of the three parts that nichtsGewaehlt() gets by splitting a prompt at its carriage
// returns. It is compared whole, so the blank at its end counts.
const QString Speicherfehler =
    QStringLiteral("Es trat ein Fehler während des Abspeicherns des Cocktails auf! ");

// Reads the lines from top to bottom, so a comparison checks their order as well as their text.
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

// Letter case is ignored, as SQLite does with table names.
bool hatTabelle(TestDatenbank& db, const QString& name) {
    return db.Db().Tabellennamen().contains(name, Qt::CaseInsensitive);
}

// Five ingredients; Cuba Libre needs Rum and Cola, Mojito Rum, Limette and Minze.
// "Heimbar" holds Limette and Rum, "Keller" Cola and Rum.
struct Bar {
    // Ingredient number by name. The tests hold their Bar as const, where operator[] inserts
    // nothing and gives 0 for an unknown name.
    QMap<QString, int> zutat;
    int heimbar = 0;
    int keller = 0;
};

// Has to run before oeffne(), as the open window does not follow rows written later. The
// ingredients go in against the alphabet, so a sorted list on screen cannot be mere insertion
// order.
Bar baueBar(TestDatenbank& db) {
    Bar bar;
    for (const char* name : {"Zucker", "Rum", "Minze", "Limette", "Cola"})
        bar.zutat[QString::fromUtf8(name)] = db.Zutat(QString::fromUtf8(name));
    const int cuba = db.Cocktail(QStringLiteral("Cuba Libre"));
    db.Zutatenzeile(cuba, bar.zutat[QStringLiteral("Rum")], QStringLiteral("4 cl"));
    db.Zutatenzeile(cuba, bar.zutat[QStringLiteral("Cola")], QStringLiteral("10 cl"));
    const int mojito = db.Cocktail(QStringLiteral("Mojito"));
    for (const char* name : {"Rum", "Limette", "Minze"})
        db.Zutatenzeile(mojito, bar.zutat[QString::fromUtf8(name)], QStringLiteral("1"));
    // The window opens with this setup. It is one ingredient short of both cocktails: Minze
    // completes Mojito, Cola completes Cuba Libre. Zucker is in neither, so adding it changes the
    // stock but not what can be mixed.
    bar.heimbar = db.Setup(QStringLiteral("Heimbar"));
    db.Vorrat(bar.heimbar, bar.zutat[QStringLiteral("Limette")]);
    db.Vorrat(bar.heimbar, bar.zutat[QStringLiteral("Rum")]);
    // Enough for Cuba Libre. Rum lies in both setups, so a delete that ignored the setup would
    // show here.
    bar.keller = db.Setup(QStringLiteral("Keller"));
    db.Vorrat(bar.keller, bar.zutat[QStringLiteral("Cola")]);
    db.Vorrat(bar.keller, bar.zutat[QStringLiteral("Rum")]);
    return bar;
}

// A setup's stock as the file holds it, by ingredient name.
QStringList vorrat(TestDatenbank& db, int setup) {
    // Goes by the setup's number without touching zutatensetup, so the stock can still be read
    // once the setup's own row is deleted. A duplicate row would give its name twice; a row
    // without a matching ingredient drops out of the join.
    db::Recordset satz = db.Db().OpenRecordset(
        QStringLiteral("SELECT b.name FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                       "WHERE a.setup = ? ORDER BY b.name"),
        {setup});
    QStringList namen;
    for (; !satz.Eof(); satz.MoveNext()) namen << satz.Fields(0).Value().toString();
    return namen;
}

MxZutaten& oeffne() {
    MxZutaten& form = MxZutaten::Instanz();
    form.Show();
    return form;
}

MxZutatenAuswahl& oeffneAuswahl(MxZutaten& form) {
    QTest::mouseClick(form.BHinzufuegen, Qt::LeftButton);
    return MxZutatenAuswahl::Instanz();
}

}  // namespace

// Lets the std::function travel through the QVariant columns of the data table. It stands at
// global scope because the macro specializes a Qt template.
Q_DECLARE_METATYPE(Aufbau)

class TestVorrat : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hinzufuegen();
    void doppeltBleibtStill();
    void enterFuegtHinzu();
    void nichtsGewaehlt_data();
    void nichtsGewaehlt();
    void setupVerschwundenBeimHinzufuegen();
    void auswahlOhneSetupfenster();
    void fertigSchliesstAuswahl();
    void zwillinge();

    void entfernen_data();
    void entfernen();

private:
    QStringList meldungen();  // the prompts so far; cleanup() complains about any others

    std::unique_ptr<TestDatenbank> db_;
    std::unique_ptr<MsgBoxRecorder> boxen_;
    qsizetype gesehen_ = 0;
};

void TestVorrat::init() {
    db_ = std::make_unique<TestDatenbank>();
    boxen_ = std::make_unique<MsgBoxRecorder>();
    // The new recorder starts without prompts, so the mark goes back with it; a leftover 3 would
    // make cleanup() skip the next test's first three prompts.
    gesehen_ = 0;
}

void TestVorrat::cleanup() {
    // With three prompts recorded and two seen, mid(2) leaves the third; a test that never calls
    // meldungen() has all of its prompts reported.
    const QStringList unerwartet = boxen_->Prompts().mid(gesehen_);
    db_.reset();
    boxen_.reset();
    // Comes last because QVERIFY2 returns from the function when it fails, which would skip the
    // two resets.
    QVERIFY2(unerwartet.isEmpty(), qPrintable(unerwartet.join(u'|')));
}

QStringList TestVorrat::meldungen() {
    // Moves the mark to the present end, so a prompt that comes later still counts as unexpected.
    // The result is the whole list since init(), not just the new ones.
    gesehen_ = boxen_->Prompts().size();
    return boxen_->Prompts();
}

// ---------------------------------------------------------------------------------------------

void TestVorrat::hinzufuegen() {
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LCocktails), QStringList{});

    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);
    QVERIFY(auswahl.isVisible());
    QCOMPARE(eintraege(auswahl.CZutat), (QStringList{"Cola", "Limette", "Minze", "Rum", "Zucker"}));
    QCOMPARE(auswahl.CZutat->ListIndex(), -1);

    auswahl.CZutat->SetText(QStringLiteral("Minze"));
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Limette", "Minze", "Rum"}));
    QCOMPARE(eintraege(form.LZutaten), (QStringList{"Limette", "Minze", "Rum"}));
    QCOMPARE(form.LZutaten->ListIndex(), 0);
    QCOMPARE(eintraege(form.LCocktails), QStringList{"Mojito"});
    // The picker stays open with its choice, for the next one.
    QVERIFY(auswahl.isVisible());
    QCOMPARE(auswahl.CZutat->Text(), QStringLiteral("Minze"));

    // The name is found whatever its letter case.
    form.Add(QStringLiteral("cOLA"));
    QCOMPARE(eintraege(form.LZutaten), (QStringList{"Cola", "Limette", "Minze", "Rum"}));
    QCOMPARE(eintraege(form.LCocktails), (QStringList{"Cuba Libre", "Mojito"}));

    // Each add goes into the setup chosen at that moment.
    form.CSetup->SetListIndex(1);
    auswahl.CZutat->SetText(QStringLiteral("Zucker"));
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);
    QCOMPARE(vorrat(*db_, bar.keller), (QStringList{"Cola", "Rum", "Zucker"}));
    QCOMPARE(eintraege(form.LZutaten), (QStringList{"Cola", "Rum", "Zucker"}));
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Cola", "Limette", "Minze", "Rum"}));
}

void TestVorrat::doppeltBleibtStill() {
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    // Written behind the window's back: a refresh of the window would show it.
    db_->Vorrat(bar.heimbar, bar.zutat[QStringLiteral("Zucker")]);
    form.LZutaten->SetListIndex(1);

    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);
    auswahl.CZutat->SetText(QStringLiteral("Rum"));
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);
    QVERIFY(meldungen().isEmpty());
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Limette", "Rum", "Zucker"}));
    QCOMPARE(eintraege(form.LZutaten), (QStringList{"Limette", "Rum"}));
    QCOMPARE(form.LZutaten->ListIndex(), 1);
}

void TestVorrat::enterFuegtHinzu() {
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);

    // A letter only moves the list to the ingredient of that initial.
    QTest::keyClick(auswahl.CZutat, Qt::Key_M);
    QCOMPARE(auswahl.CZutat->Text(), QStringLiteral("Minze"));
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Limette", "Rum"}));

    // Only Return writes the row, and it then refreshes the window and searches just as the button
    // does.
    QTest::keyClick(auswahl.CZutat, Qt::Key_Return);
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Limette", "Minze", "Rum"}));
    QCOMPARE(eintraege(form.LCocktails), QStringList{"Mojito"});
}

void TestVorrat::nichtsGewaehlt_data() {
    // The answers are used up in order, one per prompt, so a row has as many as berichte says: 2,
    // 3 and 1.
    QTest::addColumn<QList<int>>("antworten");
    QTest::addColumn<int>("berichte");
    QTest::addColumn<bool>("aufgefrischt");
    // Ignore past the failed lookup: no row is written for it, and the window is refreshed.
    QTest::newRow("Ignorieren") << QList<int>{ui::vbIgnore, ui::vbIgnore} << 2 << true;
    // The lookup's record set was read when it opened: moving in it again fails again.
    QTest::newRow("Wiederholen, dann Ignorieren")
        << QList<int>{ui::vbRetry, ui::vbIgnore, ui::vbIgnore} << 3 << true;
    // Abort ends the adding only: nothing is written, the window is not refreshed, and the program
    // goes on with both windows.
    QTest::newRow("Abbrechen") << QList<int>{ui::vbAbort} << 1 << false;
}

void TestVorrat::nichtsGewaehlt() {
    QFETCH(QList<int>, antworten);
    QFETCH(int, berichte);
    QFETCH(bool, aufgefrischt);
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    db_->Vorrat(bar.heimbar, bar.zutat[QStringLiteral("Zucker")]);
    const int zeilen = db_->Anzahl(QStringLiteral("zutatensetupvorrat"));

    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);
    QCOMPARE(auswahl.CZutat->ListIndex(), -1);
    ProgrammendeBeobachter ende;
    boxen_->Antworten(antworten);
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);

    const QStringList prompts = meldungen();
    QCOMPARE(prompts.size(), berichte);
    for (qsizetype i = 0; i < prompts.size(); ++i) {
        const QStringList teile = prompts.at(i).split(QChar(13));
        QCOMPARE(teile.size(), 3);
        QCOMPARE(teile.at(0), Speicherfehler);
        QCOMPARE(teile.at(1), QStringLiteral("Nummer: %1").arg(fehlernummer::KeinAktuellerDatensatz));
        QCOMPARE(boxen_->Aufrufe().at(i).buttons, ui::vbAbortRetryIgnore);
        QCOMPARE(boxen_->Aufrufe().at(i).title, QStringLiteral("Fehler!"));
    }
    QCOMPARE(ende.Anzahl(), 0);
    QVERIFY(MxZutaten::IstGeladen());
    QVERIFY(MxZutatenAuswahl::IstGeladen());
    QCOMPARE(db_->Anzahl(QStringLiteral("zutatensetupvorrat")), zeilen);
    QCOMPARE(eintraege(form.LZutaten),
             aufgefrischt ? (QStringList{"Limette", "Rum", "Zucker"}) : (QStringList{"Limette", "Rum"}));
}

void TestVorrat::setupVerschwundenBeimHinzufuegen() {
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    db_->Db().SqlAusfuehren(QStringLiteral("DELETE FROM zutatensetup WHERE name = 'Heimbar';"));
    const int zeilen = db_->Anzahl(QStringLiteral("zutatensetupvorrat"));

    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);
    auswahl.CZutat->SetText(QStringLiteral("Minze"));
    boxen_->Antworten({ui::vbIgnore, ui::vbIgnore, ui::vbIgnore});
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);

    // The setup's move and field read fail and are skipped; the ingredient is found, but with
    // no setup number nothing is written. The refresh fails on the missing setup in turn.
    QCOMPARE(meldungen().size(), 3);
    QCOMPARE(db_->Anzahl(QStringLiteral("zutatensetupvorrat")), zeilen);
    QCOMPARE(vorrat(*db_, 0), QStringList{});
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Limette", "Rum"}));
}

void TestVorrat::auswahlOhneSetupfenster() {
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);
    QTest::mouseClick(form.BAbbruch, Qt::LeftButton);
    QVERIFY(!MxZutaten::IstGeladen());
    QVERIFY(auswahl.isVisible());

    auswahl.CZutat->SetText(QStringLiteral("Minze"));
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);
    QTest::keyClick(auswahl.CZutat, Qt::Key_Return);
    QVERIFY(!MxZutaten::IstGeladen());
    QCOMPARE(vorrat(*db_, bar.heimbar), (QStringList{"Limette", "Rum"}));
    QCOMPARE(vorrat(*db_, bar.keller), (QStringList{"Cola", "Rum"}));
}

void TestVorrat::fertigSchliesstAuswahl() {
    baueBar(*db_);
    MxZutaten& form = oeffne();
    // A pointer, because the picker is fetched again after closing and a reference could not be
    // moved to the new one.
    MxZutatenAuswahl* auswahl = &oeffneAuswahl(form);
    auswahl->CZutat->SetText(QStringLiteral("Rum"));
    // The open picker keeps its five entries although the file now holds six. The chosen Rum and
    // the new Grenadine show later whether it was filled afresh.
    db_->Zutat(QStringLiteral("Grenadine"));
    QCOMPARE(auswahl->CZutat->ListCount(), 5);

    QTest::mouseClick(auswahl->BAbbrechen, Qt::LeftButton);
    QVERIFY(!MxZutatenAuswahl::IstGeladen());
    QVERIFY(MxZutaten::IstGeladen());

    // Opened again, it reads the ingredients anew and has none chosen.
    auswahl = &oeffneAuswahl(form);
    QCOMPARE(eintraege(auswahl->CZutat),
             (QStringList{"Cola", "Grenadine", "Limette", "Minze", "Rum", "Zucker"}));
    QCOMPARE(auswahl->CZutat->ListIndex(), -1);
}

// ---------------------------------------------------------------------------------------------

void TestVorrat::entfernen_data() {
    QTest::addColumn<Aufbau>("stoerung");
    QTest::addColumn<int>("zeile");                 // the stock line chosen, -1 none
    QTest::addColumn<QStringList>("vorratDanach");  // Heimbar's stock in the file
    QTest::addColumn<QStringList>("listeDanach");
    QTest::addColumn<QString>("meldung");  // empty: none
    QTest::addColumn<bool>("gesucht");
    QTest::addColumn<QStringList>("mixbar");

    const Aufbau nichts = [](TestDatenbank&) {};
    QTest::newRow("gewählte Zeile") << nichts << 1 << QStringList{"Limette"} << QStringList{"Limette"}
                                    << QString() << true << QStringList{};
    QTest::newRow("keine Zeile gewählt")
        << nichts << -1 << QStringList{"Limette", "Rum"} << QStringList{"Limette", "Rum"} << QString() << true
        << QStringList{"Cuba Libre"};
    QTest::newRow("Setup verschwunden")
        << Aufbau([](TestDatenbank& db) {
               db.Db().SqlAusfuehren(QStringLiteral("DELETE FROM zutatensetup WHERE name = 'Heimbar';"));
           })
        << 1 << QStringList{"Limette", "Rum"} << QStringList{"Limette", "Rum"}
        << QStringLiteral("Zutatensetup nocht verfügbar!") << false << QStringList{};
    // The line keeps its ingredient's number: renamed behind the window's back, the line still
    // takes its stock row with it.
    QTest::newRow("Zutat umbenannt") << Aufbau([](TestDatenbank& db) {
        db.Db().SqlAusfuehren(QStringLiteral("UPDATE zutaten SET name = 'Brauner Rum' WHERE name = 'Rum';"));
    }) << 1 << QStringList{"Limette"} << QStringList{"Limette"}
                                     << QString() << true << QStringList{};
    // The name is compared without regard to case.
    QTest::newRow("Zutat anders geschrieben") << Aufbau([](TestDatenbank& db) {
        db.Db().SqlAusfuehren(QStringLiteral("UPDATE zutaten SET name = 'LIMETTE' WHERE name = 'Limette';"));
    }) << 0 << QStringList{"Rum"} << QStringList{"Rum"}
                                              << QString() << true << QStringList{"Cuba Libre"};
}

void TestVorrat::entfernen() {
    QFETCH(Aufbau, stoerung);
    QFETCH(int, zeile);
    QFETCH(QStringList, vorratDanach);
    QFETCH(QStringList, listeDanach);
    QFETCH(QString, meldung);
    QFETCH(bool, gesucht);
    QFETCH(QStringList, mixbar);
    const Bar bar = baueBar(*db_);
    MxZutaten& form = oeffne();
    QCOMPARE(eintraege(form.LZutaten), (QStringList{"Limette", "Rum"}));
    // Whether the search ran shows in the scratch tables being there again.
    db_->Db().SqlAusfuehren(QStringLiteral("DROP TABLE tempA; DROP TABLE tempB;"));
    // Cola in stock behind the window's back: a search sees it.
    db_->Vorrat(bar.heimbar, bar.zutat[QStringLiteral("Cola")]);
    vorratDanach << QStringLiteral("Cola");
    vorratDanach.sort();
    stoerung(*db_);
    const QStringList keller = vorrat(*db_, bar.keller);

    form.LZutaten->SetListIndex(zeile);
    QTest::mouseClick(form.BEntfernen, Qt::LeftButton);

    const QStringList prompts = meldungen();
    QCOMPARE(prompts, meldung.isEmpty() ? QStringList{} : QStringList{meldung});
    if (!meldung.isEmpty()) {
        QCOMPARE(boxen_->Aufrufe().at(0).buttons, ui::vbOKOnly);
        QCOMPARE(boxen_->Aufrufe().at(0).title, QString());
    }
    QCOMPARE(vorrat(*db_, bar.heimbar), vorratDanach);
    QCOMPARE(vorrat(*db_, bar.keller), keller);  // only the chosen setup's row goes
    QCOMPARE(eintraege(form.LZutaten), listeDanach);
    QCOMPARE(hatTabelle(*db_, QStringLiteral("tempA")), gesucht);
    QCOMPARE(hatTabelle(*db_, QStringLiteral("tempB")), gesucht);
    QCOMPARE(eintraege(form.LCocktails), mixbar);
}

// Ingredients that differ only in case: the picker stores the one chosen, a name the exact entry
// of that spelling; a name that several match and none exactly is asked about, nothing stored.
void TestVorrat::zwillinge() {
    const Bar bar = baueBar(*db_);
    const int klein = db_->Zutat(QStringLiteral("Angostura Bitter"));
    const int gross = db_->Zutat(QStringLiteral("ANGOSTURA BITTER"));
    const auto bestand = [this, &bar] {
        QStringList nummern;
        db::Recordset satz = db_->Db().OpenRecordset(
            QStringLiteral("SELECT zutat FROM zutatensetupvorrat WHERE setup = ? ORDER BY zutat"),
            {bar.heimbar});
        for (; !satz.Eof(); satz.MoveNext()) nummern << satz.Fields(0).Value().toString();
        return nummern;
    };
    const QStringList vorher = bestand();
    MxZutaten& form = oeffne();
    MxZutatenAuswahl& auswahl = oeffneAuswahl(form);
    auswahl.CZutat->SetListIndex(
        static_cast<int>(eintraege(auswahl.CZutat).indexOf(QStringLiteral("ANGOSTURA BITTER"))));
    QTest::mouseClick(auswahl.BHinzufuegen, Qt::LeftButton);
    QCOMPARE(bestand(), vorher + QStringList{QString::number(gross)});

    form.Add(QStringLiteral("angostura bitter"));
    QCOMPARE(meldungen(), QStringList{QStringLiteral(
                              "Die Zutat „angostura bitter“ ist nicht eindeutig: Es gibt „Angostura "
                              "Bitter“ und „ANGOSTURA BITTER“. Wählen Sie eine davon aus der Liste.")});
    QCOMPARE(bestand(), vorher + QStringList{QString::number(gross)});

    form.Add(QStringLiteral("Angostura Bitter"));
    QCOMPARE(bestand(), vorher + (QStringList{QString::number(klein), QString::number(gross)}));
}

QTEST_MAIN(TestVorrat)
#include "tst_Vorrat.moc"
