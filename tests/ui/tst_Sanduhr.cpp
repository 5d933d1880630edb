// The wait cursor while the database waits for another program's lock or works long on a
// statement, and the normal cursor again once the statement is through.
#include <QCursor>
#include <QGuiApplication>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "Testumgebung.h"
#include "data/Fehler.h"
#include "ui/Sanduhr.h"

namespace {

using namespace std::chrono_literals;

// The cursor that the program has put over its windows, or -1 for none.
int Mauszeiger() {
    const QCursor* zeiger = QGuiApplication::overrideCursor();
    return zeiger ? int(zeiger->shape()) : -1;
}

// Another program, on a thread and a connection of its own: it may hold the file's write lock,
// and it looks at the cursor a while after the program's statement has begun, while the program
// is inside it. Then it lets go of the lock, or holds it until the statement is through.
class Nebenlaeufer {
public:
    Nebenlaeufer(const QString& pfad, bool sperren, std::chrono::milliseconds nach, bool loslassen)
        : faden_([=, this] {
              std::shared_ptr<db::Database> datenbank;
              std::optional<db::Transaktion> sperre;
              if (sperren) {
                  datenbank = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                                  ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd="));
                  sperre.emplace(*datenbank);
                  datenbank->Execute(
                      QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('fremd', '')"));
              }
              bereit_ = true;
              while (!los_) std::this_thread::sleep_for(1ms);
              std::this_thread::sleep_for(nach);
              // The program is inside its statement now and touches no cursor until it returns.
              if (!fertig_) gesehen_ = Mauszeiger();
              if (!loslassen)
                  while (!fertig_) std::this_thread::sleep_for(1ms);
              if (sperre) sperre->Commit();
          }) {
        while (!bereit_) std::this_thread::sleep_for(1ms);
    }
    ~Nebenlaeufer() {
        los_ = true;
        fertig_ = true;
        if (faden_.joinable()) faden_.join();
    }
    void Los() { los_ = true; }
    // After the statement: what was seen during it (-2: the statement was through before).
    int Fertig() {
        fertig_ = true;
        faden_.join();
        return gesehen_;
    }

private:
    std::atomic<bool> bereit_{false}, los_{false}, fertig_{false};
    std::atomic<int> gesehen_{-2};
    std::thread faden_;
};

}  // namespace

class TestSanduhr : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::SanduhrEinrichten(); }
    void cleanup() {
        db::Workspace::SetzeWartezeit(5000);
        QCOMPARE(Mauszeiger(), -1);
    }

    void warten_data() {
        QTest::addColumn<bool>("sperren");
        QTest::addColumn<int>("wartezeit");
        QTest::addColumn<bool>("loslassen");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("fehler");  // 0: the statement succeeds

        const QString schreiben = QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('hier', '')");
        QTest::newRow("Sperre, bis das andere Programm loslässt") << true << 5000 << true << schreiben << 0;
        QTest::newRow("Sperre bis zum Ende der Wartezeit")
            << true << 800 << false << schreiben << int(fehlernummer::DateiGesperrt);
        // Far longer than the moment at which the other thread looks.
        QTest::newRow("lange Anweisung")
            << false << 5000 << true
            << QStringLiteral(
                   "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 15000000) "
                   "SELECT count(*) FROM r")
            << 0;
    }
    void warten() {
        QFETCH(bool, sperren);
        QFETCH(int, wartezeit);
        QFETCH(bool, loslassen);
        QFETCH(QString, sql);
        QFETCH(int, fehler);
        TestDatenbank datenbank;
        db::Workspace::SetzeWartezeit(wartezeit);
        Nebenlaeufer anderes(datenbank.Pfad(), sperren, sperren ? 300ms : 800ms, loslassen);

        int gemeldet = 0;
        anderes.Los();
        try {
            datenbank.Db().SqlAusfuehren(sql);
        } catch (const Fehler& f) {
            // Where the caller's report would open.
            gemeldet = f.Nummer();
        }
        const int zeigerDanach = Mauszeiger();
        const int gesehen = anderes.Fertig();
        QCOMPARE(gemeldet, fehler);
        QVERIFY2(gesehen != -2, "The statement was through before the other thread looked.");
        QCOMPARE(gesehen, int(Qt::WaitCursor));
        QCOMPARE(zeigerDanach, -1);
        if (fehler == 0 && sperren) QCOMPARE(datenbank.Anzahl(QStringLiteral("deko")), 2);
    }
};

QTEST_MAIN(TestSanduhr)
#include "tst_Sanduhr.moc"
