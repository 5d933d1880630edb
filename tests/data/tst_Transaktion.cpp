// Transactions and savepoints over a real file: what a commit keeps, what a destructor takes
// back, how savepoints nest, and that after the engine has given up on a transaction by itself
// the caller still sees the first error.
#include <QtTest>
#include <optional>
#include <stdexcept>

#include "Sammlung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Transaktion.h"

using sammlung::Zeilen;

namespace {

// Opens the file through a workspace of its own, so the result is a second connection beside the
// one under test. It cannot see that one's uncommitted rows, which makes it the witness for what a
// commit really stored.
std::shared_ptr<db::Database> Zweite(const QString& pfad) {
    return db::CreateWorkspace(QStringLiteral("Zweiter"), QStringLiteral("Admin"), QString())
        ->OpenDatabase(pfad, false, true, QStringLiteral(";pwd="));
}

// Sorted by number, so the expected lists can be written in the order of insertion.
QStringList Namen(db::Database& d) { return Zeilen(d, QStringLiteral("SELECT name FROM deko ORDER BY nr")); }

void Neu(db::Database& d, const QString& name) {
    d.Execute(QStringLiteral("INSERT INTO deko (name) VALUES (?)"), {name});
}

}  // namespace

class TestTransaktion : public QObject {
    Q_OBJECT

private slots:
    void commitBehaeltDieZeilen() {
        sammlung::Datei datei;
        // Opened before the transaction begins, so one and the same connection looks at the file
        // before and after the commit.
        auto zweite = Zweite(datei.Pfad());
        db::Transaktion transaktion(datei.Db());
        Neu(datei.Db(), QStringLiteral("Olive"));
        Neu(datei.Db(), QStringLiteral("Kirsche"));
        QCOMPARE(Namen(*zweite), QStringList{});  // not before the commit
        transaktion.Commit();
        QCOMPARE(Namen(*zweite), (QStringList{"Olive", "Kirsche"}));
        // A guard can be committed once. The second call raises an error, and the destructor then
        // has nothing left to take back.
        QCOMPARE(Fehlernummer([&] { transaktion.Commit(); }), fehlernummer::ObjektUngueltig);
    }

    void ohneCommitWirdZurueckgerollt() {
        sammlung::Datei datei;
        Neu(datei.Db(), QStringLiteral("Olive"));
        auto zweite = Zweite(datei.Pfad());
        {
            db::Transaktion transaktion(datei.Db());
            Neu(datei.Db(), QStringLiteral("Kirsche"));
            // The writing connection sees its own pending row, so the shorter list after the block
            // comes from the rollback and not from a failed insert.
            QCOMPARE(Namen(datei.Db()), (QStringList{"Olive", "Kirsche"}));
        }
        QCOMPARE(Namen(datei.Db()), QStringList{"Olive"});
        QCOMPARE(Namen(*zweite), QStringList{"Olive"});
        // The connection is free again for the next one.
        db::Transaktion naechste(datei.Db());
        naechste.Commit();
    }

    // A record set's AddNew reserves its number under a savepoint of its own, which nests in
    // the transaction: rolling back takes the number back with the row.
    void datensatzInTransaktion() {
        sammlung::Datei datei;
        const auto einfuegen = [&](const QString& name) {
            db::Recordset rs = datei.Db().OpenRecordset(QStringLiteral("SELECT * FROM deko"));
            rs.AddNew();
            rs.Fields(1) = name;
            // The number is read between AddNew and Update, so it is already reserved before the
            // row is stored.
            const int nr = rs.Fields(0).Value().toInt();
            rs.Update();
            return nr;
        };
        int verworfen = 0;
        {
            db::Transaktion transaktion(datei.Db());
            verworfen = einfuegen(QStringLiteral("Verworfen"));
        }
        int behalten = 0;
        {
            db::Transaktion transaktion(datei.Db());
            behalten = einfuegen(QStringLiteral("Behalten"));
            transaktion.Commit();
        }
        // If the discarded row had been given 1, the kept one must get 1 again and not 2. A
        // counter that survived the rollback would show up here.
        QCOMPARE(behalten, verworfen);
        QCOMPARE(Zeilen(datei.Db(), QStringLiteral("SELECT nr, name FROM deko")),
                 QStringList{QStringLiteral("%1|Behalten").arg(behalten)});
    }

    void savepointNimmtNurSeinenTeilZurueck() {
        sammlung::Datei datei;
        db::Transaktion transaktion(datei.Db());
        Neu(datei.Db(), QStringLiteral("vorher"));
        {
            db::Savepoint teil(datei.Db());
            Neu(datei.Db(), QStringLiteral("im Teil"));
        }
        // Inserted after the savepoint has gone, this row shows that the surrounding transaction
        // is still open and can be written to.
        Neu(datei.Db(), QStringLiteral("nachher"));
        transaktion.Commit();
        QCOMPARE(Namen(*Zweite(datei.Pfad())), (QStringList{"vorher", "nachher"}));
    }

    void verschachtelteSavepoints_data() {
        QTest::addColumn<bool>("innenCommit");
        QTest::addColumn<bool>("aussenCommit");
        QTest::addColumn<QStringList>("gespeichert");
        QTest::newRow("beide") << true << true << QStringList{"außen", "innen", "nach innen"};
        QTest::newRow("nur außen") << false << true << QStringList{"außen", "nach innen"};
        // Releasing the inner savepoint only hands its rows to the outer one. When the outer one
        // is then rolled back, "innen" goes too, although it was committed.
        QTest::newRow("nur innen: außen nimmt alles zurück") << true << false << QStringList{};
        QTest::newRow("keiner") << false << false << QStringList{};
    }
    void verschachtelteSavepoints() {
        QFETCH(bool, innenCommit);
        QFETCH(bool, aussenCommit);
        QFETCH(QStringList, gespeichert);
        sammlung::Datei datei;
        {
            db::Savepoint aussen(datei.Db());
            Neu(datei.Db(), QStringLiteral("außen"));
            {
                db::Savepoint innen(datei.Db());
                // SQLite finds a savepoint by name and takes the most recent match, so distinct
                // names keep each guard's release or rollback on its own level.
                QVERIFY(innen.Name() != aussen.Name());
                Neu(datei.Db(), QStringLiteral("innen"));
                if (innenCommit) innen.Commit();
            }
            Neu(datei.Db(), QStringLiteral("nach innen"));
            if (aussenCommit) aussen.Commit();
        }
        // Alone, the outer savepoint is the transaction: its release is the commit.
        QCOMPARE(Namen(*Zweite(datei.Pfad())), gespeichert);
    }

    void ausnahmeLaesstDieDateiWieVorher() {
        sammlung::Bar bar;
        const QByteArray vorher = Pruefsumme(bar.Pfad());
        // The exception destroys the locals in reverse order: first the savepoint, then the record
        // set, last the transaction. The rollback therefore has to work in this nesting, with a
        // record set opened inside the transaction.
        const auto abgebrochen = [&] {
            db::Transaktion transaktion(bar.Db());
            Neu(bar.Db(), QStringLiteral("Olive"));
            db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM cocktails"));
            rs.AddNew();
            rs.Fields(1) = QStringLiteral("Negroni");
            rs.Update();
            db::Savepoint teil(bar.Db());
            bar.Sql(QStringLiteral("DELETE FROM zutatenliste"));
            throw std::runtime_error("mitten im Speichern");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, abgebrochen());
        QCOMPARE(Pruefsumme(bar.Pfad()), vorher);
        // The checksum covers the file on disk. This count asks the connection that ran the
        // DELETE, which must also see the lines again.
        QCOMPARE(sammlung::Anzahl(bar.Db(), QStringLiteral("zutatenliste")), 11);
    }

    // A full disk makes the engine roll back the whole transaction by itself. Neither guard may
    // then replace that error by a failed rollback of its own, nor throw from its destructor.
    void vollePlatteMeldetDenErstenFehler_data() {
        QTest::addColumn<bool>("imSavepoint");
        QTest::addColumn<bool>("fehlerImBereichGefangen");
        QTest::newRow("Transaktion") << false << false;
        QTest::newRow("Savepoint in der Transaktion") << true << false;
        QTest::newRow("gefangen, Bereich endet regulär") << true << true;
    }
    void vollePlatteMeldetDenErstenFehler() {
        QFETCH(bool, imSavepoint);
        QFETCH(bool, fehlerImBereichGefangen);
        sammlung::Datei datei;
        Neu(datei.Db(), QStringLiteral("Olive"));
        const int seiten =
            datei.Db().OpenRecordset(QStringLiteral("PRAGMA page_count")).Fields(0).Value().toInt();
        // Leaves room for a single further page. The text of 200000 characters in fuellen needs at
        // least three even at SQLite's largest page size of 65536 bytes, so that insert fails,
        // while short rows still fit.
        datei.Db().SqlAusfuehren(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten + 1));

        const auto fuellen = [&] {
            // Goes in before the failing insert, so there is a row that the engine's own rollback
            // must remove.
            Neu(datei.Db(), QStringLiteral("Kirsche"));
            datei.Sql(QStringLiteral("INSERT INTO cocktails (name, zubereitung) VALUES ('Lang', ?)"),
                      {QString(200000, QLatin1Char('x'))});
        };
        int nummer = 0;
        try {
            db::Transaktion transaktion(datei.Db());
            // Declared after the transaction and therefore destroyed before it. The optional lets
            // one test body run with and without a savepoint.
            std::optional<db::Savepoint> teil;
            if (imSavepoint) teil.emplace(datei.Db());
            if (fehlerImBereichGefangen) {
                // Fehlernummer turns the exception into its number, so both guards are destroyed
                // at a normal end of scope instead of during unwinding.
                nummer = Fehlernummer(fuellen);
                // The engine has indeed ended the transaction: there is nothing left to commit.
                QVERIFY(Fehlernummer([&] { datei.Db().SqlAusfuehren(QStringLiteral("COMMIT")); }) != 0);
            } else {
                fuellen();
            }
        } catch (const Fehler& f) {
            // Reached while no guard is left: both destructors have already run. An exception from
            // one of them during unwinding would have ended the process.
            nummer = f.Nummer();
        }
        QCOMPARE(nummer, fehlernummer::DatentraegerVoll);
        QCOMPARE(Namen(datei.Db()), QStringList{"Olive"});
        // Beginning anew works only if the guards left no transaction open on this connection. The
        // page limit still applies, and the short row fits under it.
        db::Transaktion danach(datei.Db());
        Neu(datei.Db(), QStringLiteral("Zitrone"));
        danach.Commit();
        QCOMPARE(Namen(datei.Db()), (QStringList{"Olive", "Zitrone"}));
    }

    void transaktionenSchachtelnSichNicht() {
        sammlung::Datei datei;
        db::Transaktion aussen(datei.Db());
        // The constructor itself throws, so no inner guard exists whose destructor could roll back
        // the outer transaction. The insert and commit that follow prove the outer one intact.
        QVERIFY(Fehlernummer([&] { db::Transaktion innen(datei.Db()); }) > fehlernummer::EngineBasis);
        Neu(datei.Db(), QStringLiteral("Olive"));
        aussen.Commit();
        QCOMPARE(Namen(datei.Db()), QStringList{"Olive"});
    }
};

QTEST_GUILESS_MAIN(TestTransaktion)
#include "tst_Transaktion.moc"
