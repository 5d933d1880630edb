// Another program holding the file's write lock: a short hold is waited out by the save, the
// stock editing and the search; a long one gives the error report, and Retry after the other
// program has let go succeeds.
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "entry/MxCocktailEingabe.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// Holds a write transaction on its own connection in a thread of its own, as another program
// would: until the time is up, or until it is told to let go.
class AnderesProgramm {
public:
    AnderesProgramm(const QString& pfad, std::chrono::milliseconds dauer) {
        std::atomic<bool> gesperrt{false};
        faden_ = std::thread([this, pfad, dauer, &gesperrt] {
            auto datenbank = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                                 ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd="));
            db::Transaktion schreiben(*datenbank);
            datenbank->Execute(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('fremd', '')"));
            gesperrt = true;
            const auto ende = std::chrono::steady_clock::now() + dauer;
            while (!loslassen_ && std::chrono::steady_clock::now() < ende)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            schreiben.Commit();
            datenbank.reset();
            losgelassen_ = true;
        });
        while (!gesperrt) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnderesProgramm() {
        loslassen_ = true;
        faden_.join();
    }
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
        db::Workspace::SetzeWartezeit(lang ? 150 : 3000);
        if (was == QLatin1String("Suche")) datenbank_->Vorrat(1, rum_);

        AnderesProgramm anderes(datenbank_->Pfad(),
                                lang ? std::chrono::seconds(60) : std::chrono::milliseconds(400));
        QStringList berichte;
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
            berichte << prompt.section(QChar(13), 1, 1);
            anderes.Loslassen();
            return ui::vbRetry;
        });
        if (was == QLatin1String("Speichern")) {
            MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
            eingabe.ECocktail->SetText(QStringLiteral("Mojito"));
            eingabe.BHinzufuegen->click();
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
        ui::SetzeMsgBox({});
        QCOMPARE(berichte.size(), lang ? 1 : 0);
        if (lang)
            QVERIFY2(berichte.first().endsWith(QStringLiteral("Nummer: 3045")), qPrintable(berichte.first()));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("deko")), 1);  // the other program's row is there too
    }
};

QTEST_MAIN(TestBelegteDatei)
#include "tst_BelegteDatei.moc"
