// Another program holding the file's write lock: a short hold is waited out by the save, the
// stock editing and the search; a long one gives the error report, and Retry after the other
// program has let go succeeds. The catalogue's writes (new entry, rename, merge, delete) report
// the same way: Retry completes them, Abort leaves the file as it was and the program goes on.
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxKatalog.h"
#include "entry/MxNeu.h"
#include "sammlung/Kataloge.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// Holds a write transaction on its own connection in a thread of its own, as another program
// would: until the time is up, or until it is told to let go.
class AnderesProgramm {
public:
    // Returns only once the other connection holds its lock, so a test can act on the busy file
    // straight away. That wait is also what lets the thread use the local gesperrt by reference:
    // the thread sets it once and does not touch it again.
    AnderesProgramm(const QString& pfad, std::chrono::milliseconds dauer) {
        std::atomic<bool> gesperrt{false};
        faden_ = std::thread([this, pfad, dauer, &gesperrt] {
            // Workspace and connection are made, used and closed inside the thread; the test's own
            // connection is never shared with it.
            auto datenbank = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                                 ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd="));
            db::Transaktion schreiben(*datenbank);
            // The insert has to write, so when the flag goes up on the next line the write lock is
            // really held. Its row also remains as evidence, which the tests count at the end.
            datenbank->Execute(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('fremd', '')"));
            gesperrt = true;
            const auto ende = std::chrono::steady_clock::now() + dauer;
            while (!loslassen_ && std::chrono::steady_clock::now() < ende)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            schreiben.Commit();
            // Commit first, then close, then announce it: whoever waits for losgelassen_ finds the
            // row stored and this connection gone.
            datenbank.reset();
            losgelassen_ = true;
        });
        while (!gesperrt) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ends even a 60 second hold within one 5 ms polling step. The join is needed on each way out,
    // also when a failed check leaves the test early, because destroying a joinable std::thread
    // terminates the process.
    ~AnderesProgramm() {
        loslassen_ = true;
        faden_.join();
    }
    // Blocks until the lock is gone, not just until the request is made. A second call returns at
    // once, since both flags stay set.
    void Loslassen() {
        loslassen_ = true;
        while (!losgelassen_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::atomic<bool> loslassen_{false};
    std::atomic<bool> losgelassen_{false};
    std::thread faden_;
};

}  // namespace

class TestBelegteDatei : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestDatenbank> datenbank_;
    std::unique_ptr<ProgrammendeBeobachter> ende_;
    int rum_ = 0;

private slots:
    // QtTest runs this before each data row, so every case starts with a fresh file: one cocktail,
    // Daiquiri, which needs only Rum, and an empty stock. A search therefore finds nothing until
    // Rum is in stock, and then exactly one drink.
    void init() {
        datenbank_ = std::make_unique<TestDatenbank>();
        ende_ = std::make_unique<ProgrammendeBeobachter>();
        TestDatenbank& d = *datenbank_;
        d.Gruppe(QStringLiteral("Klassiker"));
        rum_ = d.Zutat(QStringLiteral("Rum"));
        const int daiquiri = d.Cocktail(QStringLiteral("Daiquiri"));
        d.Zutatenzeile(daiquiri, rum_, QStringLiteral("6 cl"));
        d.Setup(QStringLiteral("Hausbar"));
    }
    void cleanup() {
        // The waiting time is set for the whole Workspace class and would carry over into the next
        // case. It is put back before the QVERIFY, which leaves the function when it fails.
        db::Workspace::SetzeWartezeit(5000);
        QVERIFY(!ende_->Ausgeloest());
        ende_.reset();
        datenbank_.reset();
    }

    void warten_data() {
        QTest::addColumn<QString>("was");
        QTest::addColumn<bool>("lang");
        for (const char* was : {"Speichern", "Vorrat", "Suche"})
            QTest::addRow("%s, kurz gesperrt", was) << QString::fromUtf8(was) << false;
        for (const char* was : {"Speichern", "Vorrat", "Suche"})
            QTest::addRow("%s, lange gesperrt", was) << QString::fromUtf8(was) << true;
    }
    void warten() {
        QFETCH(QString, was);
        QFETCH(bool, lang);
        MxZutaten& bar = MxZutaten::Instanz();  // the first search runs while the file is free
        QVERIFY(bar.LCocktails->ListCount() == 0);
        // The long case waits 150 ms against a hold of 60 s and must run out; the short case waits
        // up to 3000 ms against a hold of 400 ms and must get through.
        db::Workspace::SetzeWartezeit(lang ? 150 : 3000);
        // Stocked before the lock is taken but after the window's first search, so the list stays
        // empty until the search under test runs.
        if (was == QLatin1String("Suche")) datenbank_->Vorrat(1, rum_);

        AnderesProgramm anderes(datenbank_->Pfad(),
                                lang ? std::chrono::seconds(60) : std::chrono::milliseconds(400));
        QStringList berichte;
        // Keeps the second line of the report, the parts being separated by character 13. The
        // other program lets go before Retry is returned, so the second attempt meets a free file
        // and one report is all there may be.
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
            berichte << prompt.section(QChar(13), 1, 1);
            anderes.Loslassen();
            return ui::vbRetry;
        });
        if (was == QLatin1String("Speichern")) {
            MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
            eingabe.ECocktail->SetText(QStringLiteral("Mojito"));
            eingabe.BHinzufuegen->click();
            // The window unloads itself only after a successful save; Mojito then stands beside
            // Daiquiri, which makes two.
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            QCOMPARE(datenbank_->Anzahl(QStringLiteral("cocktails")), 2);
        } else if (was == QLatin1String("Vorrat")) {
            bar.Add(QStringLiteral("Rum"));
            QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutatensetupvorrat")), 1);
            QCOMPARE(bar.LCocktails->ListCount(), 1);
        } else {
            bar.AGetraenke->click();
            QCOMPARE(bar.LCocktails->ListCount(), 1);
        }
        // The handler refers to locals of this function and must not outlive them.
        ui::SetzeMsgBox({});
        QCOMPARE(berichte.size(), lang ? 1 : 0);
        if (lang)
            QVERIFY2(berichte.first().endsWith(QStringLiteral("Nummer: 3045")), qPrintable(berichte.first()));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("deko")), 1);  // the other program's row is there too
    }

    // ---- the catalogue ----

    void katalog_data() {
        QTest::addColumn<QString>("was");
        QTest::addColumn<int>("antwort");
        for (const char* was : {"Neu", "Umbenennen", "Zusammenführen", "Löschen"}) {
            QTest::addRow("%s, Wiederholen", was) << QString::fromUtf8(was) << ui::vbRetry;
            QTest::addRow("%s, Abbrechen", was) << QString::fromUtf8(was) << ui::vbAbort;
        }
    }
    void katalog() {
        QFETCH(QString, was);
        QFETCH(int, antwort);
        TestDatenbank& d = *datenbank_;
        // The numbers follow the order of creation: Rum is 1, rum is 2, Wasser is 3. The expected
        // lists below rely on this.
        const int rum2 = d.Zutat(QStringLiteral("rum"));  // a case twin on a line of its own
        d.Zutatenzeile(d.Cocktail(QStringLiteral("Mojito")), rum2, QStringLiteral("5 cl"));
        d.Zutat(QStringLiteral("Wasser"));
        // Flattens both tables into one list, ingredients first and then the cocktail lines. At
        // the start it gives 1|Rum, 2|rum, 3|Wasser, 1|1, 2|2.
        const auto bestand = [&] {
            QStringList zeilen;
            for (const char* sql : {"SELECT nr, name FROM zutaten ORDER BY nr",
                                    "SELECT cocktail, zutat FROM zutatenliste ORDER BY cocktail, zutat"})
                for (db::Recordset satz = d.Db().OpenRecordset(QString::fromUtf8(sql)); !satz.Eof();
                     satz.MoveNext())
                    zeilen << satz.Fields(0).Value().toString() + u'|' + satz.Fields(1).Value().toString();
            return zeilen;
        };
        const QStringList vorher = bestand();
        MxKatalog& katalog = MxKatalog::Instanz();
        // The comparison is case-sensitive, which is what tells Rum from its twin rum.
        const auto waehlen = [&](const QString& name) {
            for (int i = 0; i < katalog.LEintrag->ListCount(); ++i)
                if (katalog.LEintrag->List(i) == name) katalog.LEintrag->SetListIndex(i);
        };
        db::Workspace::SetzeWartezeit(150);

        AnderesProgramm anderes(d.Pfad(), std::chrono::seconds(60));
        QStringList berichte;
        ui::SetzeMsgBox([&](const QString& prompt, int knoepfe, const QString& titel) {
            // The yes/no question is answered without being recorded, so berichte holds error
            // reports only.
            if (knoepfe == ui::vbYesNo + ui::vbDefaultButton2) return ui::vbYes;  // the question first
            berichte << titel + u'/' + prompt.section(QChar(13), 1, 1);
            if (antwort == ui::vbRetry) anderes.Loslassen();
            return antwort;
        });
        // Each branch edits this copy into what the file should hold after Retry; after Abort the
        // comparison uses vorher instead.
        QStringList nachher = vorher;
        if (was == QLatin1String("Neu")) {
            MxNeu::Instanz().Start(kataloge::Katalog::Zutaten);
            MxNeu::Instanz().EName->SetText(QStringLiteral("Limette"));
            MxNeu::Instanz().BHinzufuegen->click();
            // Index 3 is the place behind the three ingredients and before the cocktail lines.
            nachher.insert(3, QStringLiteral("4|Limette"));
            // Abort keeps the dialog and what was typed.
            QCOMPARE(MxNeu::IstGeladen(), antwort == ui::vbAbort);
            if (antwort == ui::vbAbort) QCOMPARE(MxNeu::Instanz().EName->Text(), QStringLiteral("Limette"));
        } else if (was == QLatin1String("Umbenennen")) {
            waehlen(QStringLiteral("Rum"));
            katalog.ENeuerName->SetText(QStringLiteral("Brauner Rum"));
            katalog.BUmbenennen->click();
            nachher.replace(nachher.indexOf(QStringLiteral("1|Rum")), QStringLiteral("1|Brauner Rum"));
        } else if (was == QStringLiteral("Zusammenführen")) {
            waehlen(QStringLiteral("rum"));
            katalog.CZiel->SetText(QStringLiteral("Rum"));
            katalog.BZusammenfuehren->click();
            // Entry 2 disappears and Mojito's line changes from 2|2 to 2|1, now pointing to Rum.
            nachher = QStringList{QStringLiteral("1|Rum"), QStringLiteral("3|Wasser"), QStringLiteral("1|1"),
                                  QStringLiteral("2|1")};
        } else {
            // No cocktail line uses Wasser, so deleting it takes away a single entry.
            waehlen(QStringLiteral("Wasser"));
            katalog.BLoeschen->click();
            nachher.removeOne(QStringLiteral("3|Wasser"));
        }
        ui::SetzeMsgBox({});
        QCOMPARE(berichte.size(), 1);
        QVERIFY2(berichte.first().startsWith(QStringLiteral("Fehler!/")) &&
                     berichte.first().endsWith(QStringLiteral("Nummer: 3045")),
                 qPrintable(berichte.first()));
        // After Abort the lock is still held; letting go here commits the other program's row
        // before it is counted below. After Retry this returns at once.
        anderes.Loslassen();
        QCOMPARE(bestand(), antwort == ui::vbRetry ? nachher : vorher);
        // The program goes on: the window is there and shows the file.
        QVERIFY(MxKatalog::IstGeladen());
        // Compares the names in the window with a fresh reading of the file, order included, so a
        // list left stale after either answer would show up.
        QStringList gezeigt, erwartet;
        for (int i = 0; i < katalog.LEintrag->ListCount(); ++i) gezeigt << katalog.LEintrag->List(i);
        for (const kataloge::Eintrag& e : kataloge::Eintraege(d.Db(), kataloge::Katalog::Zutaten))
            erwartet << e.name;
        QCOMPARE(gezeigt, erwartet);
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("deko")), 1);  // the other program's row
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here, after
// the class.
QTEST_MAIN(TestBelegteDatei)
#include "tst_BelegteDatei.moc"
