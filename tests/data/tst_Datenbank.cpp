// The record-set engine over a real file: opening, the statements the windows run, record
// sets and their inserts and deletes, and waiting for another program's lock.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "Absturz.h"
#include "Rechte.h"
#include "Sammlung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"

using db::Variant;
using sammlung::Anzahl;
using sammlung::Zeilen;
// Lets a Variant travel through QTest::addColumn and QFETCH, which keep their values in a
// QVariant. The macro specialises a Qt template, so it has to stand at global scope, before the
// anonymous namespace opens.
Q_DECLARE_METATYPE(db::Variant)

namespace {

// Makes a new workspace for each call, so two calls on one path give two separate connections; the
// lock tests depend on that. The false handed to OpenDatabase is the exclusive flag, which
// exklusivGeoeffnetSperrtAndere sets to true. The caller gets just the database and closes the
// file by dropping it.
std::shared_ptr<db::Database> Oeffnen(const QString& pfad, const QString& connect, bool nurLesen = false) {
    return db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString())
        ->OpenDatabase(pfad, false, nurLesen, connect);
}

// Counts, for each cocktail, the mandatory ingredients that the setup named by the parameter has
// in stock. Optional lines are left out by pflicht = TRUE. A cocktail with no mandatory ingredient
// in stock gets no row here, not a row with 0.
const QString tempA = QStringLiteral(
    "SELECT a.name, count(b.zutat) as [Zutaten] INTO tempA FROM cocktails a INNER JOIN (zutatenliste b INNER "
    "JOIN (zutatensetup c INNER JOIN zutatensetupvorrat d ON c.nr = d.setup) ON b.zutat = d.zutat) ON a.nr = "
    "b.cocktail WHERE b.pflicht = TRUE AND c.name = ? GROUP BY a.name");
// The counterpart of tempA: how many mandatory ingredients a cocktail has in total, whatever is in
// stock. It takes no parameter, which is why Suche has to tell the two statements apart.
const QString tempB = QStringLiteral(
    "SELECT a.name, count(b.zutat) as [Zutaten] INTO tempB FROM cocktails a INNER JOIN zutatenliste b ON "
    "a.nr = "
    "b.cocktail WHERE b.pflicht = TRUE GROUP BY name");
// A cocktail can be mixed when both counts agree. Gin Tonic has Gin and Tonic as mandatory and
// Limette as optional; "Hausbar" stocks the first two, so 2 = 2 and it is found. A cocktail
// without mandatory lines, such as "Leerglas", is in neither table, so the inner join cannot
// return it.
const QString mixbarAbfrage = QStringLiteral(
    "SELECT a.name FROM tempA a INNER JOIN tempB b ON a.name = b.name WHERE a.Zutaten = b.Zutaten");

// The search as the setup window runs it: a table left from the last search is dropped first.
QStringList Suche(db::Database& d, const QString& setup) {
    // Both tables must be rebuilt before the final query, or it would compare the counts of this
    // search with those of an earlier one. Only tempA holds a "?", so the setup name is bound for
    // that statement and left out for tempB.
    for (const auto& [sql, tabelle] : {std::pair{tempA, "tempA"}, std::pair{tempB, "tempB"}}) {
        try {
            if (sql == tempA)
                d.Execute(sql, {setup});
            else
                d.Execute(sql);
        } catch (const Fehler& f) {
            // Just the "table exists" error is answered by dropping and running the statement
            // again; other errors go on to the caller. The second run stands outside the try
            // block, so if it fails too, that error also reaches the caller instead of starting a
            // loop.
            if (f.Nummer() != fehlernummer::TabelleExistiert) throw;
            d.Execute(QStringLiteral("DROP TABLE ") + tabelle);
            if (sql == tempA)
                d.Execute(sql, {setup});
            else
                d.Execute(sql);
        }
    }
    // The query has no ORDER BY, so its row order is not fixed. Sorting here lets the tests
    // compare against plain lists, which must themselves be written in QString order.
    QStringList namen = Zeilen(d, mixbarAbfrage);
    namen.sort();
    return namen;
}

// Another program holding the file: opens its own connection, locks, waits, lets go.
class Sperrer {
public:
    // Returns only once the lock is held. The thread fulfils the promise right after its BEGIN,
    // and the constructor waits for that, so a test can start its clock or its own access on the
    // next line without racing the thread.
    Sperrer(const QString& pfad, const QString& art, int millisekunden) {
        std::promise<void> gesperrt;
        auto bereit = gesperrt.get_future();
        // The promise can be moved but not copied, hence the move into the capture; set_value()
        // changes it, hence mutable. Path, kind and time are captured by value because the thread
        // outlives the constructor's arguments.
        faden_ = std::thread([pfad, art, millisekunden, g = std::move(gesperrt)]() mutable {
            auto fremd = Oeffnen(pfad, QStringLiteral(";pwd="));
            // In SQLite, BEGIN IMMEDIATE takes the write lock and still lets others read, while
            // BEGIN EXCLUSIVE keeps readers of a file with a rollback journal out as well. The
            // tests pick the one they need through art.
            fremd->SqlAusfuehren(QStringLiteral("BEGIN ") + art);
            g.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(millisekunden));
            fremd->SqlAusfuehren(QStringLiteral("COMMIT"));
        });
        bereit.wait();
    }
    // Waits until the other connection has committed, so after the scope of a Sperrer the file is
    // free again. Without the join, destroying a running std::thread would end the program.
    ~Sperrer() { faden_.join(); }

private:
    std::thread faden_;
};

// Overwrites a table's first page with zeros.
void SeiteNullen(const QString& pfad, const QString& kennwort, const QString& tabelle) {
    // Works in two steps: ask the engine where the table's root page lies, then write over it as
    // plain bytes. For an encrypted file the first step needs the password, the second does not.
    qint64 seite = 0;
    qint64 groesse = 0;
    {
        // The inner block closes this connection before the file is written to directly, so no
        // open connection with cached pages is in the way.
        auto d = Oeffnen(pfad, QStringLiteral(";pwd=") + kennwort);
        seite =
            Zeilen(*d, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(tabelle))
                .value(0)
                .toLongLong();
        groesse = Zeilen(*d, QStringLiteral("PRAGMA page_size")).value(0).toLongLong();
    }
    QFile datei(pfad);
    // Page 1 holds the file header and the schema; zeroing it would make the file unreadable as a
    // whole and not just one table. A result of 0 means that the table was not found.
    QVERIFY(seite > 1 && groesse > 0);
    QVERIFY(datei.open(QIODevice::ReadWrite));
    // SQLite numbers its pages from 1, hence the minus one: page 5 with a page size of 4096 begins
    // at byte 16384.
    QVERIFY(datei.seek((seite - 1) * groesse));
    QCOMPARE(datei.write(QByteArray(groesse, '\0')), groesse);
}

// Words of the engine's own English messages ("attempt to write a readonly database",
// "database or disk is full", "SQL logic error or missing database", "disk I/O error").
bool Englisch(const QString& text) {
    // Built once and kept for later calls. The \b marks ask for whole words and the match heeds
    // letter case, so a German word such as "Diskette" does not count as the English "disk".
    static const QRegularExpression woerter(
        QStringLiteral("\\b(attempt|readonly|database|disk|logic|missing|malformed|unable|error)\\b"));
    return woerter.match(text).hasMatch();
}

using Fehlerfall = std::function<void(const QString& ordner)>;

}  // namespace

// Needed for the column of functions in engineFehlerAufDeutsch_data; like the one for Variant it
// must stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Fehlerfall)

class TestDatenbank : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row. The waiting time is a static setting that
    // outlives a single test, so the 200 ms some lock tests choose would otherwise still hold in
    // the tests that follow.
    void cleanup() { db::Workspace::SetzeWartezeit(5000); }

    // ---- opening ----

    void oeffnen_data() {
        // The first column is the password the file is made with, the second the connect string it
        // is opened with, the third the expected error number, where 0 stands for success.
        QTest::addColumn<QString>("dateipasswort");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<int>("fehler");
        QTest::newRow("unverschlüsselt, leeres Kennwort") << ""
                                                          << ";pwd=" << 0;
        QTest::newRow("unverschlüsselt, ohne pwd") << ""
                                                   << "" << 0;
        QTest::newRow("verschlüsselt, richtiges Kennwort") << "geheim-123"
                                                           << ";pwd=geheim-123" << 0;
        QTest::newRow("PWD groß geschrieben") << "geheim-123"
                                              << ";PWD=geheim-123" << 0;
        // The password holds the very characters that could end a value: quotes, a semicolon and
        // an equals sign. Everything after "pwd=" up to the end of the string has to be taken as
        // the password.
        QTest::newRow("Kennwort mit ' \" ; = --") << "a'b\";c=d --"
                                                  << ";pwd=a'b\";c=d --" << 0;
        QTest::newRow("Kennwort mit Umlaut") << "Grüne-Fee!"
                                             << ";pwd=Grüne-Fee!" << 0;
        QTest::newRow("falsches Kennwort") << "geheim-123"
                                           << ";pwd=geheim-124" << fehlernummer::FalschesKennwort;
        // This is the previous password cut off before its semicolon. If the connect string were
        // split at semicolons, the full password would be shortened to the same text, so the short
        // form has to be refused.
        QTest::newRow("Kennwort nur am Anfang richtig") << "a'b\";c=d --"
                                                        << ";pwd=a'b\"" << fehlernummer::FalschesKennwort;
        QTest::newRow("kein Kennwort für verschlüsselte Datei") << "geheim-123"
                                                                << ";pwd=" << fehlernummer::FalschesKennwort;
        // A password given for a plain file is an error too, with the same number as a wrong one;
        // it is not silently ignored.
        QTest::newRow("Kennwort für unverschlüsselte Datei")
            << ""
            << ";pwd=geheim-123" << fehlernummer::FalschesKennwort;
    }
    void oeffnen() {
        QFETCH(QString, dateipasswort);
        QFETCH(QString, connect);
        QFETCH(int, fehler);
        sammlung::Bar bar(dateipasswort);
        // The collection's own connection is closed first, so that the checksum is taken of a file
        // nobody is working on.
        bar.Schliessen();
        const QByteArray vorher = Pruefsumme(bar.Pfad());
        std::shared_ptr<db::Database> d;
        QCOMPARE(Fehlernummer([&] { d = Oeffnen(bar.Pfad(), connect); }), fehler);
        // The pointer is still empty when opening threw. Where it is set, reading the five
        // cocktails shows that the content can really be decoded, not just that a handle came
        // back.
        if (d) {
            QCOMPARE(d->Name(), bar.Pfad());
            QCOMPARE(Anzahl(*d, QStringLiteral("cocktails")), 5);
            // Closes the connection before the second checksum, so that a write made on closing
            // would show as well.
            d.reset();
        }
        // Opening never writes, whether it fails or not.
        QCOMPARE(Pruefsumme(bar.Pfad()), vorher);
    }

    void verschluesselteDateiIstUnlesbarOhneKennwort() {
        sammlung::Bar bar(QStringLiteral("geheim-123"));
        bar.Schliessen();
        QFile datei(bar.Pfad());
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray inhalt = datei.readAll();
        // A plain SQLite file begins with this text and keeps its strings readable in its pages.
        // If neither the header nor a cocktail name can be found in the raw bytes, both header and
        // content are encrypted.
        QVERIFY(!inhalt.startsWith("SQLite format 3"));
        QVERIFY(!inhalt.contains("Mojito"));
    }

    void fehlendeDateiWirdNichtAngelegt() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        try {
            Oeffnen(pfad, QStringLiteral(";pwd="));
            QFAIL("eine fehlende Datei darf sich nicht öffnen lassen");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), fehlernummer::DateiNichtGefunden);
            QVERIFY(f.Beschreibung().contains(pfad));
        }
        // Looks at the whole folder, not only at the path asked for: the failed opening must leave
        // no empty database and no side file behind.
        QVERIFY(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    void fremdeOderBeschaedigteDatei_data() {
        QTest::addColumn<QByteArray>("ersatz");
        // With -1 the new bytes replace the whole file; otherwise they are written over the file
        // from that offset on. SQLite's file header is 100 bytes long, so offset 100 is the first
        // byte after it.
        QTest::addColumn<int>("stelle");
        QTest::addColumn<int>("fehler");
        // A file that is no database at all gives the same number as an encrypted one opened
        // without its password.
        QTest::newRow("Textdatei") << QByteArray("Einkaufsliste: Gin, Tonic, Limetten\n") << -1
                                   << fehlernummer::FalschesKennwort;
        // Page 1 keeps its file header but its table tree is overwritten.
        QTest::newRow("zerstörte erste Seite")
            << QByteArray(64, '\x7f') << 100 << fehlernummer::DateiBeschaedigt;
    }
    void fremdeOderBeschaedigteDatei() {
        QFETCH(QByteArray, ersatz);
        QFETCH(int, stelle);
        QFETCH(int, fehler);
        sammlung::Bar bar;
        bar.Schliessen();
        {
            QFile datei(bar.Pfad());
            // Truncate throws the old content away for the text file, while ReadWrite keeps the
            // bytes around the overwritten spot; the damaged-page row needs them, since its header
            // has to stay intact.
            QVERIFY(
                datei.open(stelle < 0 ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadWrite));
            if (stelle >= 0) datei.seek(stelle);
            datei.write(ersatz);
        }
        const QByteArray vorher = Pruefsumme(bar.Pfad());
        QCOMPARE(Fehlernummer([&] { Oeffnen(bar.Pfad(), QStringLiteral(";pwd=")); }), fehler);
        QCOMPARE(Pruefsumme(bar.Pfad()), vorher);
    }

    // What the engine reports in English reaches the user in German, under its classic number
    // where there is one; a damaged page is a damaged file also when the file is encrypted.
    void engineFehlerAufDeutsch_data() {
        // Each case is a function that gets an empty temporary folder and is expected to end in a
        // Fehler with the number beside it. The function runs inside engineFehlerAufDeutsch, not
        // while the table is built.
        QTest::addColumn<Fehlerfall>("fall");
        QTest::addColumn<int>("nummer");
        QTest::newRow("Journal eines Absturzes, nur lesend geöffnet")
            << Fehlerfall([](const QString& ordner) {
                   // Rolling back what a crash left means writing to the file, which a read-only
                   // connection cannot do, so the opening has to report the journal. The same kind
                   // of copy opened for writing is the subject of
                   // journalEinesAbsturzesWirdZurueckgenommen.
                   sammlung::Bar bar;
                   const QString kopie = AbgestuerzteKopie(bar.Db(), ordner);
                   QVERIFY(!kopie.isEmpty());
                   Oeffnen(kopie, QStringLiteral(";pwd="), true);
               })
            << fehlernummer::OffenesJournal;
        for (const QString& kennwort : {QString(), QStringLiteral("Geheim-4711")})
            QTest::addRow("genullte Seite, %s", kennwort.isEmpty() ? "unverschlüsselt" : "verschlüsselt")
                << Fehlerfall([kennwort](const QString&) {
                       // The collection is closed before its file is damaged, and the table is
                       // then read over a new connection, so no page cached earlier can hide the
                       // zeros.
                       sammlung::Bar bar(kennwort);
                       bar.Schliessen();
                       SeiteNullen(bar.Pfad(), kennwort, QStringLiteral("zutaten"));
                       Zeilen(*Oeffnen(bar.Pfad(), QStringLiteral(";pwd=") + kennwort),
                              QStringLiteral("SELECT * FROM zutaten"));
                   })
                << fehlernummer::DateiBeschaedigt;
        QTest::newRow("Datenträger voll") << Fehlerfall([](const QString&) {
            sammlung::Bar bar;
            // Allows the file to grow by a single page. The loop offers 100 rows of 2000
            // characters, about 200,000 bytes, while an SQLite page holds at most 65,536, so the
            // limit is met long before the loop ends.
            const qint64 seiten = Zeilen(bar.Db(), QStringLiteral("PRAGMA page_count")).value(0).toLongLong();
            bar.Db().SqlAusfuehren(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten + 1));
            for (int i = 0; i < 100; ++i)
                bar.Sql(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES (?, ?)"),
                        {QStringLiteral("Deko %1").arg(i), QString(2000, QLatin1Char('x'))});
        }) << fehlernummer::DatentraegerVoll;
        QTest::newRow("schreibgeschützte Datei") << Fehlerfall([](const QString&) {
            sammlung::Bar bar;
            bar.Schliessen();
            QVERIFY(QFile::setPermissions(bar.Pfad(), QFile::ReadOwner));
            // Makes sure the protection takes hold before the test goes on. For a process that may
            // pass over file permissions, such as root, the changed mode bits alone would prove
            // nothing.
            QVERIFY(OhneUmgehungDerDateirechte::SchutzWirkt(bar.Pfad()));
            // Reading it is fine; opening it to write is refused at once.
            QCOMPARE(Anzahl(*Oeffnen(bar.Pfad(), QStringLiteral(";pwd="), true), QStringLiteral("zutaten")),
                     7);
            Oeffnen(bar.Pfad(), QStringLiteral(";pwd="));
        }) << fehlernummer::NichtBeschreibbar;
        QTest::newRow("schreibgeschützter Ordner") << Fehlerfall([](const QString&) {
            sammlung::Bar bar;
            bar.Schliessen();
            // The old permissions are kept for the guard two lines below. It is declared after bar
            // and so runs before bar is destroyed, also when the opening throws, which is what
            // this case expects.
            const QFile::Permissions vorher = QFile::permissions(bar.Ordner());
            QVERIFY(QFile::setPermissions(bar.Ordner(), QFile::ReadOwner | QFile::ExeOwner));
            const auto zurueck = qScopeGuard([&] { QFile::setPermissions(bar.Ordner(), vorher); });
            // The file itself may still be written to. What is missing is the right to create the
            // journal beside it, so the error names the folder and not the file.
            Oeffnen(bar.Pfad(), QStringLiteral(";pwd="));
        }) << fehlernummer::OrdnerNichtBeschreibbar;
        QTest::newRow("Ordner wird schreibgeschützt, während die Datei offen ist")
            << Fehlerfall([](const QString&) {
                   // Here the connection is opened while the folder is still writable, so the lack
                   // shows only when the INSERT needs its journal. It has to come out under the
                   // same number as in the row above.
                   sammlung::Bar bar;
                   const QFile::Permissions vorher = QFile::permissions(bar.Ordner());
                   QVERIFY(QFile::setPermissions(bar.Ordner(), QFile::ReadOwner | QFile::ExeOwner));
                   const auto zurueck = qScopeGuard([&] { QFile::setPermissions(bar.Ordner(), vorher); });
                   bar.Sql(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES ('Olive', '')"));
               })
            << fehlernummer::OrdnerNichtBeschreibbar;
    }
    void engineFehlerAufDeutsch() {
        QFETCH(Fehlerfall, fall);
        QFETCH(int, nummer);
        // Declared before anything else, so it stays in force until the case, its files and the
        // temporary folder are done with.
        const OhneUmgehungDerDateirechte wieEinBenutzer;
        QTemporaryDir ordner;
        try {
            fall(ordner.path());
            // A QVERIFY that fails inside the case only leaves the case's own function, and
            // control comes back here as if all were well. Without this check a second, misleading
            // "no error" would be reported on top.
            if (QTest::currentTestFailed()) return;
            QFAIL("no error");
        } catch (const Fehler& f) {
            QVERIFY2(f.Nummer() == nummer, qPrintable(QString::fromUtf8(f.what())));
            QVERIFY2(!Englisch(f.Beschreibung()), qPrintable(f.Beschreibung()));
            // The engine's own code travels along with the translated number. The two permission
            // errors are excepted: for them the code may be 0.
            QVERIFY(f.EngineCode() != 0 || nummer == fehlernummer::NichtBeschreibbar ||
                    nummer == fehlernummer::OrdnerNichtBeschreibbar);
        }
    }

    // What a crash left is taken back by the next connection that may write, as at start-up.
    void journalEinesAbsturzesWirdZurueckgenommen() {
        sammlung::Bar bar;
        QTemporaryDir ordner;
        const QString kopie = AbgestuerzteKopie(bar.Db(), ordner.path());
        QVERIFY(!kopie.isEmpty());
        // Opened for writing, unlike the read-only case in engineFehlerAufDeutsch_data, so the
        // interrupted transaction can be undone on the spot.
        auto d = Oeffnen(kopie, QStringLiteral(";pwd="));
        // The three counts are those of an untouched collection: 7 ingredients, 11 recipe lines
        // and 2 garnishes. Any row of the interrupted transaction left in, or any row lost with
        // it, would change one of them.
        QCOMPARE(Anzahl(*d, QStringLiteral("zutaten")), 7);
        QCOMPARE(Anzahl(*d, QStringLiteral("zutatenliste")), 11);
        QCOMPARE(Anzahl(*d, QStringLiteral("deko")), 2);
        QCOMPARE(d->Integritaetspruefung(), QStringLiteral("ok"));
        // SQLite names its journal after the database with "-journal" added. It must be gone after
        // the rollback, or a later connection would take the file for interrupted again.
        QVERIFY(!QFile::exists(kopie + QStringLiteral("-journal")));
    }

    void nurLesenLiestAberSchreibtNicht() {
        sammlung::Bar bar;
        bar.Schliessen();
        auto d = Oeffnen(bar.Pfad(), QStringLiteral(";pwd="), true);
        QCOMPARE(Anzahl(*d, QStringLiteral("zutaten")), 7);
        // A write through a read-only connection gives the same number as a write-protected file.
        // The count afterwards shows that reading still works after the refusal and that no row
        // went.
        const int nummer = Fehlernummer([&] { d->Execute(QStringLiteral("DELETE FROM zutaten")); });
        QCOMPARE(nummer, fehlernummer::NichtBeschreibbar);
        QCOMPARE(Anzahl(*d, QStringLiteral("zutaten")), 7);
    }

    void neueDateiWirdNichtUeberschrieben() {
        sammlung::Bar bar;
        bar.Schliessen();
        const QByteArray vorher = Pruefsumme(bar.Pfad());
        // Creating is refused as soon as the file exists. The checksum shows that it was not
        // emptied or touched before the refusal.
        QCOMPARE(Fehlernummer([&] { db::DatenbankErstellen(bar.Pfad(), QString()); }),
                 fehlernummer::DatenbankExistiert);
        QCOMPARE(Pruefsumme(bar.Pfad()), vorher);
    }

    void tabellennamenUndPruefung() {
        sammlung::Bar bar;
        // The search leaves tempA and tempB in the file, so the 11 names below are the nine tables
        // of the collection and these two. SQLite's internal sqlite_sequence is not listed.
        Suche(bar.Db(), QStringLiteral("Hausbar"));
        const QStringList namen = bar.Db().Tabellennamen();
        QCOMPARE(namen.size(), 11);
        QVERIFY(namen.contains(QStringLiteral("gruppenzugehörigkeit")));
        QVERIFY(namen.contains(QStringLiteral("tempA")));
        QVERIFY(!namen.contains(QStringLiteral("sqlite_sequence")));
        QCOMPARE(bar.Db().Integritaetspruefung(), QStringLiteral("ok"));
    }

    // ---- the statements of the windows ----

    void abfragen_data() {
        // A Null in the second column means that the statement has no parameter. The third column
        // says whether the order of the rows is part of what is tested or left open by the
        // statement.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<Variant>("parameter");
        QTest::addColumn<bool>("geordnet");
        QTest::addColumn<QStringList>("zeilen");
        const Variant ohne;
        QTest::newRow("Gruppenliste nach nr") << "SELECT name FROM cocktailgruppen ORDER BY nr" << ohne
                                              << true << QStringList{"Klassiker", "Longdrinks"};
        QTest::newRow("Dekoliste") << "SELECT name FROM deko ORDER BY name" << ohne << true
                                   << QStringList{"Limettenscheibe", "Minzzweig"};
        QTest::newRow("Zutatenliste")
            << "SELECT name FROM zutaten ORDER BY name" << ohne << true
            << QStringList{"Absinth", "Gin", "Limette", "Minze", "Rum", "Tonic", "Zucker"};
        QTest::newRow("Cocktailliste")
            << "SELECT name FROM cocktails ORDER BY name" << ohne << true
            << QStringList{"Daiquiri", "Gin Tonic", "Grüne Fee", "Leerglas", "Mojito"};
        QTest::newRow("Setupliste") << "SELECT name FROM zutatensetup ORDER BY name" << ohne << true
                                    << QStringList{"Hausbar", "Leer"};
        QTest::newRow("Vorratsliste") << "SELECT b.name FROM zutatensetupvorrat a INNER JOIN zutaten b ON "
                                         "a.zutat = b.nr WHERE a.setup = 1 "
                                         "ORDER BY b.name "
                                      << ohne << true << QStringList{"Absinth", "Gin", "Tonic", "Zucker"};
        // Putting both sides through ucase() makes the search ignore letter case, umlauts
        // included, as the next row shows. The rows come back with their cells joined by "|",
        // where Null and an empty text both appear as nothing between two bars.
        QTest::newRow("Cocktail nach Name, andere Schreibung")
            << "SELECT * FROM cocktails WHERE ucase(name) = ucase(?)" << Variant("MOJITO") << false
            << QStringList{"2|Mojito|||||"};
        QTest::newRow("Cocktail mit Umlaut")
            << "SELECT * FROM cocktails WHERE ucase(name) = ucase(?)" << Variant("GRÜNE FEE") << false
            << QStringList{"3|Grüne Fee|||||"};
        // ucase() does not trim, and the comparison counts the blank at the end, so "Mojito "
        // finds nothing.
        QTest::newRow("Leerzeichen zählt") << "SELECT * FROM cocktails WHERE ucase(name) = ucase(?)"
                                           << Variant("Mojito ") << false << QStringList{};
        QTest::newRow("Gruppe nr nach Name") << "SELECT nr FROM cocktailgruppen WHERE ucase(name) = ucase(?)"
                                             << Variant("longdrinks") << false << QStringList{"2"};
        QTest::newRow("Zutat nr nach Name") << "SELECT nr FROM zutaten WHERE ucase(name) = ucase(?)"
                                            << Variant("tonic") << false << QStringList{"2"};
        QTest::newRow("Zutat alle Spalten") << "SELECT * FROM zutaten WHERE ucase(name) = ucase(?)"
                                            << Variant("gin") << false << QStringList{"1|Gin||Wahr|Wahr"};
        QTest::newRow("Deko nach Name") << "SELECT * FROM deko WHERE ucase(name) = ucase(?)"
                                        << Variant("MINZZWEIG") << false << QStringList{"2|Minzzweig|"};
        QTest::newRow("Setup genau") << "SELECT nr, name FROM zutatensetup WHERE name = ?"
                                     << Variant("Hausbar") << false << QStringList{"1|Hausbar"};
        // Setups are looked up with a bare "=", which heeds case: "hausbar" does not find
        // "Hausbar". The lookups of cocktails, groups, ingredients and garnishes above ignore case
        // through ucase().
        QTest::newRow("Setup nur genau") << "SELECT nr, name FROM zutatensetup WHERE name = ?"
                                         << Variant("hausbar") << false << QStringList{};
        QTest::newRow("Setup alle Spalten") << "SELECT * FROM zutatensetup WHERE name = ?" << Variant("Leer")
                                            << false << QStringList{"2|Leer|"};
        QTest::newRow("Gruppenzugehörigkeit")
            << "SELECT * FROM gruppenzugehörigkeit WHERE gruppe = 2 AND cocktail = 1" << ohne << false
            << QStringList{"2|1"};
        // The sixth cell is the yes/no column pflicht and reads as Wahr or Falsch, while the 0 in
        // the fourth cell, variation, stays a number although it is stored as an integer too.
        QTest::newRow("Zutatenzeile") << "SELECT * FROM zutatenliste WHERE cocktail = 1 AND zutat = 3" << ohne
                                      << false << QStringList{"1|3|2 cl|0||Falsch|"};
        QTest::newRow("Dekozeile") << "SELECT * FROM dekoliste WHERE cocktail = 2 AND deko = 2" << ohne
                                   << false << QStringList{"2|2|oben"};
        QTest::newRow("Vorrat eines Setups") << "SELECT * FROM zutatensetupvorrat WHERE setup = 1 " << ohne
                                             << false << QStringList{"1|1", "1|2", "1|6", "1|7"};
        QTest::newRow("Vorratszeile") << "SELECT * FROM zutatensetupvorrat WHERE setup = 1 AND zutat = 7"
                                      << ohne << false << QStringList{"1|7"};
        // A join with "*" gives the five columns of zutaten followed by the seven of zutatenliste.
        // The recipe is read by position from this layout, as feldpositionenUeberVerbund checks in
        // detail.
        QTest::newRow("Rezept Zutaten")
            << "SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat WHERE b.cocktail = 1"
            << ohne << false
            << QStringList{"1|Gin||Wahr|Wahr|1|1|2 cl|0||Wahr|", "2|Tonic||Falsch|Wahr|1|2|2 cl|0||Wahr|",
                           "3|Limette||Falsch|Wahr|1|3|2 cl|0||Falsch|"};
        QTest::newRow("Rezept Deko")
            << "SELECT * FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko WHERE b.cocktail = 2" << ohne
            << false << QStringList{"2|Minzzweig||2|2|oben"};
        QTest::newRow("Name einer Variation")
            << "SELECT * FROM zutaten WHERE nr = 7" << ohne << false << QStringList{"7|Absinth||Wahr|Wahr"};
        // The order is left open here because several ingredients share a count and the statement
        // does not say which of them comes first. That the counts fall is checked by
        // idealeZutatKommtZuerst.
        QTest::newRow("ideale Zutat")
            << "SELECT count(b.name), b.name FROM zutatenliste a INNER JOIN zutaten b ON a.zutat = b.nr "
               "GROUP BY "
               "b.name ORDER BY count(b.name) desc "
            << ohne << false
            << QStringList{"3|Limette", "2|Rum", "2|Zucker", "1|Gin", "1|Tonic", "1|Minze", "1|Absinth"};
    }
    void abfragen() {
        QFETCH(QString, sql);
        QFETCH(Variant, parameter);
        QFETCH(bool, geordnet);
        QFETCH(QStringList, zeilen);
        sammlung::Bar bar;
        QStringList gelesen = parameter.IsNull() ? Zeilen(bar.Db(), sql) : Zeilen(bar.Db(), sql, {parameter});
        // Without a full ORDER BY the engine may return the rows in another sequence, so both
        // lists are sorted and compared by content alone.
        if (!geordnet) {
            gelesen.sort();
            zeilen.sort();
        }
        QCOMPARE(gelesen, zeilen);
    }

    void idealeZutatKommtZuerst() {
        sammlung::Bar bar;
        db::Recordset rs =
            bar.Db().OpenRecordset(QStringLiteral("SELECT count(b.name), b.name FROM zutatenliste a INNER "
                                                  "JOIN zutaten b ON a.zutat = b.nr GROUP BY b.name "
                                                  "ORDER BY count(b.name) desc "));
        // Limette is in three recipes and nothing else in more than two, so the first row is the
        // same however the engine orders equal counts.
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("Limette"));
        int letzte = rs.Fields(0).Value().toInt();
        // Equal counts may follow one another, so the loop asks for "not larger than the one
        // before" and not for a strict fall. It ends behind the last row, which the step back
        // below starts from.
        for (rs.MoveNext(); !rs.Eof(); rs.MoveNext()) {
            QVERIFY(rs.Fields(0).Value().toInt() <= letzte);
            letzte = rs.Fields(0).Value().toInt();
        }
        // The suggestion steps back from the end onto the last candidate.
        rs.MovePrevious();
        // From behind the end, one step back lands on the last row, whose count is 1. Which
        // ingredient that is stays open, as four of them share that count.
        QCOMPARE(rs.Fields(0).Value().toInt(), 1);
    }

    void suche_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("mixbar");
        QTest::newRow("Hausbar") << "Hausbar" << QStringList{"Gin Tonic", "Grüne Fee"};
        // "Leer" exists but stocks nothing, so tempA is created without rows and the join finds
        // nothing, although tempB is filled. The two rows after it reach the same result through a
        // name that matches no setup.
        QTest::newRow("leerer Vorrat") << "Leer" << QStringList{};
        QTest::newRow("kein Setup") << "" << QStringList{};
        QTest::newRow("nur genauer Name") << "hausbar" << QStringList{};
    }
    void suche() {
        QFETCH(QString, setup);
        QFETCH(QStringList, mixbar);
        sammlung::Bar bar;
        QCOMPARE(Suche(bar.Db(), setup), mixbar);
        // The second search finds both tables and replaces them.
        QCOMPARE(Suche(bar.Db(), setup), mixbar);
    }

    void hilfstabellenHeissenWieImDialekt() {
        sammlung::Bar bar;
        Suche(bar.Db(), QStringLiteral("Hausbar"));
        for (const char* tabelle : {"tempA", "tempB"}) {
            QStringList spalten;
            db::Recordset info = bar.Db().OpenRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(tabelle));
            for (; !info.Eof(); info.MoveNext()) spalten << info.Fields(1).Value().toString();
            // The first column has to be called plain "name", not "a.name", and the second
            // "Zutaten" without its brackets, because the query that joins the two tables uses
            // these names.
            QCOMPARE(spalten, (QStringList{"name", "Zutaten"}));
        }
        // Four rows for five cocktails: "Leerglas" has no mandatory ingredient and so no group to
        // count.
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT name, Zutaten FROM tempB ORDER BY name")),
                 (QStringList{"Daiquiri|2", "Gin Tonic|2", "Grüne Fee|2", "Mojito|4"}));
    }

    void zweitesSelectIntoMeldet3010() {
        sammlung::Bar bar;
        bar.Db().Execute(tempB);
        try {
            bar.Db().Execute(tempB);
            QFAIL("die Tabelle existiert schon");
        } catch (const Fehler& f) {
            // Suche relies on exactly this number to recognise a table left over from the last
            // search; under another number it would pass the error on instead of dropping the
            // table.
            QCOMPARE(f.Nummer(), fehlernummer::TabelleExistiert);
            QVERIFY(f.Beschreibung().contains(QStringLiteral("tempB")));
        }
        bar.Db().Execute(QStringLiteral("DROP TABLE tempB"));
        // Dropping a table that is not there and reading from one give the same number, so a
        // caller need not know which statement met the missing table.
        QCOMPARE(Fehlernummer([&] { bar.Db().Execute(QStringLiteral("DROP TABLE tempB")); }),
                 fehlernummer::TabelleFehlt);
        QCOMPARE(Fehlernummer([&] { bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM gibtsnicht")); }),
                 fehlernummer::TabelleFehlt);
        const int syntax = Fehlernummer([&] { bar.Db().Execute(QStringLiteral("SELEKT x")); });
        // A plain syntax error has no number of its own here. It comes as EngineBasis plus
        // SQLite's result code, and SQLITE_ERROR is 1.
        QCOMPARE(syntax, fehlernummer::EngineBasis + 1);
    }

    void namenOhneRuecksichtAufGrossschreibung() {
        sammlung::Bar bar;
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT Nr, Name FROM ZutatenSetup WHERE Name = 'Leer'")),
                 QStringList{"2|Leer"});
        // SQLite by itself folds only the letters A to Z in names. The capital "Ö" here and the
        // "Ä" in the next statement therefore have to be matched to the real names by the layer
        // above it.
        QCOMPARE(
            Zeilen(bar.Db(),
                   QStringLiteral("SELECT GRUPPE FROM GRUPPENZUGEHÖRIGKEIT WHERE cocktail = 1 ORDER BY 1")),
            (QStringList{"1", "2"}));
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT count(*) FROM zutaten WHERE GETRÄNK = TRUE")),
                 QStringList{"7"});
    }

    // ---- fields ----

    void feldpositionenUeberVerbund() {
        sammlung::Bar bar;
        // The text 'frisch' marks this row, so the query below picks it alone, whatever other
        // lines cocktail 4 has.
        bar.Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (4, 3, '3 cl', 6, '1 TL', 1, 'frisch')"));
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral(
            "SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat WHERE b.cocktail = 4 AND "
            "b.beschreibung = 'frisch'"));
        // Five columns of zutaten take positions 0 to 4 and seven of zutatenliste positions 5 to
        // 11. So menge, the third column of its own table, is field 5 + 2 = 7, and pflicht is
        // field 10.
        QCOMPARE(rs.FieldCount(), 12);
        QCOMPARE(rs.Fields(1).Value().toString(), QStringLiteral("Limette"));
        QCOMPARE(rs.Fields(7).Value().toString(), QStringLiteral("3 cl"));
        QCOMPARE(rs.Fields(8).Value().toInt(), 6);
        QCOMPARE(rs.Fields(9).Value().toString(), QStringLiteral("1 TL"));
        // The row was inserted with a plain 1. That it reads back as a truth value comes from the
        // column and also holds across a join.
        QCOMPARE(rs.Fields(10).Value().typ(), Variant::Typ::Boolesch);
        QCOMPARE(rs.Fields(11).Value().toString(), QStringLiteral("frisch"));
        // By name, the first column of that name: the ingredient's own description.
        QCOMPARE(rs.Fields(QStringLiteral("BESCHREIBUNG")).Value().toString(), QString());
        // Both tables have a column of this name, and neither carries a table prefix. The second
        // one can therefore be reached by position only, since a lookup by name stops at the
        // first.
        QCOMPARE(rs.Fields(11).Name(), QStringLiteral("beschreibung"));

        db::Recordset deko = bar.Db().OpenRecordset(QStringLiteral(
            "SELECT * FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko WHERE b.cocktail = 1"));
        QCOMPARE(deko.FieldCount(), 6);
        QCOMPARE(deko.Fields(1).Value().toString(), QStringLiteral("Limettenscheibe"));
        QCOMPARE(deko.Fields(5).Value().toString(), QStringLiteral("am Rand"));
    }

    void unbekanntesFeld_data() {
        // An empty name means that the row tests the index instead. The table has three columns,
        // so 3 is the first index past the end.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::newRow("Name") << "menge" << 0;
        QTest::newRow("Index zu groß") << "" << 3;
        QTest::newRow("Index negativ") << "" << -1;
    }
    void unbekanntesFeld() {
        QFETCH(QString, name);
        QFETCH(int, index);
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM zutatensetup"));
        // Two valid lookups in other spellings come first, so that the error below is due to the
        // missing field and not to letter case.
        QCOMPARE(rs.Fields(QStringLiteral("Nr")).Value().toInt(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("NAME")).Value().toString(), QStringLiteral("Hausbar"));
        const int nummer =
            name.isEmpty() ? Fehlernummer([&] { rs.Fields(index); }) : Fehlernummer([&] { rs.Fields(name); });
        QCOMPARE(nummer, fehlernummer::FeldFehlt);
    }

    void nullUndZahlenWerden() {
        sammlung::Bar bar;
        // The row leaves zubereitung out, so it holds Null and not an empty text. Both give an
        // empty string from toString(); only typ() tells them apart. ucase() keeps Null as Null as
        // well.
        bar.Sql(QStringLiteral("INSERT INTO cocktails (name) VALUES ('Ohne Text')"));
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral(
            "SELECT nr, name, zubereitung, 1.5, ucase(NULL) FROM cocktails WHERE name = 'Ohne Text'"));
        QCOMPARE(rs.Fields(0).Value().typ(), Variant::Typ::Ganzzahl);
        QCOMPARE(rs.Fields(1).Value().typ(), Variant::Typ::Text);
        QCOMPARE(rs.Fields(2).Value().typ(), Variant::Typ::Null);
        QCOMPARE(rs.Fields(2).Value().toString(), QString());
        QCOMPARE(rs.Fields(3).Value().toDouble(), 1.5);
        QCOMPARE(rs.Fields(4).Value().typ(), Variant::Typ::Null);
    }

    // ---- navigation ----

    void leereMenge() {
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM cocktails WHERE nr = 99"));
        // An empty set is at its end and before its beginning at once. A loop that tests Eof()
        // first skips it, but each move and each read of a value below reports the missing record,
        // even MoveFirst().
        QVERIFY(rs.Eof());
        QVERIFY(rs.Bof());
        QCOMPARE(rs.RecordCount(), 0);
        // The columns are known from the statement, so their number is right although there is no
        // row to read them from.
        QCOMPARE(rs.FieldCount(), 7);
        QCOMPARE(Fehlernummer([&] { rs.MoveFirst(); }), fehlernummer::KeinAktuellerDatensatz);
        QCOMPARE(Fehlernummer([&] { rs.Fields(1).Value(); }), fehlernummer::KeinAktuellerDatensatz);
        QCOMPARE(Fehlernummer([&] { rs.MoveNext(); }), fehlernummer::KeinAktuellerDatensatz);
    }

    void inBeideRichtungen() {
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT name FROM zutaten ORDER BY name"));
        const auto name = [&] { return rs.Fields(0).Value().toString(); };
        QVERIFY(!rs.Eof() && !rs.Bof());
        QCOMPARE(name(), QStringLiteral("Absinth"));
        rs.MoveLast();
        QCOMPARE(name(), QStringLiteral("Zucker"));
        // The position just behind the last row is a valid place: Eof() is true there and
        // MovePrevious() returns to "Zucker". Reading a value or moving further on from it is an
        // error.
        rs.MoveNext();
        QVERIFY(rs.Eof());
        QCOMPARE(Fehlernummer([&] { name(); }), fehlernummer::KeinAktuellerDatensatz);
        QCOMPARE(Fehlernummer([&] { rs.MoveNext(); }), fehlernummer::KeinAktuellerDatensatz);
        rs.MovePrevious();
        QCOMPARE(name(), QStringLiteral("Zucker"));
        rs.MoveFirst();
        // The same holds at the front. Before the first row Bof() is true and Eof() is not, and
        // one MoveNext() leads back to "Absinth".
        rs.MovePrevious();
        QVERIFY(rs.Bof());
        QVERIFY(!rs.Eof());
        QCOMPARE(Fehlernummer([&] { name(); }), fehlernummer::KeinAktuellerDatensatz);
        rs.MoveNext();
        QCOMPARE(name(), QStringLiteral("Absinth"));
        int anzahl = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ++anzahl;
        QCOMPARE(anzahl, 7);
        QCOMPARE(rs.RecordCount(), 7);
    }

    void geschlossenIstUnbrauchbar() {
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT name FROM zutaten"));
        rs.Close();
        QVERIFY(!rs.IsOpen());
        rs.Close();  // twice is harmless
        // Once closed, even the question for Eof() raises an error, so a loop over a closed set
        // fails loudly instead of looking like one over an empty set.
        QVERIFY(Fehlernummer([&] { rs.Eof(); }) != 0);
        QVERIFY(Fehlernummer([&] { rs.Fields(0); }) != 0);
    }

    void deutscheSortierung() {
        sammlung::Datei datei;
        for (const char* name : {"Zombie", "apfel", "Birne", "Äpfel", "Orange", "Öl"})
            datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {name});
        const QStringList namen =
            Zeilen(datei.Db(), QStringLiteral("SELECT name FROM zutaten ORDER BY name"));
        // Sorting ignores case and treats an umlaut as its base vowel. "Öl" comes before "Orange"
        // because it is compared as "ol" and "l" comes before "r"; by code point both umlauts
        // would come after "Zombie".
        QCOMPARE(namen, (QStringList{"apfel", "Äpfel", "Birne", "Öl", "Orange", "Zombie"}));
        const QStringList rueckwaerts =
            Zeilen(datei.Db(), QStringLiteral("SELECT name FROM zutaten ORDER BY name DESC"));
        QCOMPARE(rueckwaerts.first(), QStringLiteral("Zombie"));
        QCOMPARE(rueckwaerts.last(), QStringLiteral("apfel"));
        // Equality stays exact.
        QCOMPARE(Zeilen(datei.Db(), QStringLiteral("SELECT name FROM zutaten WHERE name = 'Apfel'")),
                 QStringList{});
    }

    // A bare ORDER BY over a whole table is sorted in the layer; with the collation written
    // out the engine sorts. Both give the same rows in the same order, also among texts that
    // sort alike (they go by row id, not by the order of the name index), Null, the empty text
    // and a blob that another tool wrote into the name column (a number would become text).
    void sortierungWieDieEngine_data() {
        // The direction is appended as it stands to both statements under test, hence its leading
        // blank. The empty one leaves SQL's default, ascending.
        QTest::addColumn<QString>("richtung");
        QTest::addColumn<bool>("mitBlob");
        QTest::newRow("aufsteigend") << "" << false;
        QTest::newRow("ASC") << " ASC" << false;
        QTest::newRow("absteigend") << " DESC" << false;
        QTest::newRow("Blob als Name") << "" << true;
        QTest::newRow("Blob als Name, absteigend") << " DESC" << true;
    }
    void sortierungWieDieEngine() {
        QFETCH(QString, richtung);
        QFETCH(bool, mitBlob);
        sammlung::Datei datei;
        // Row ids run against the byte order of the alike texts, so that an order taken from
        // the name index would show.
        for (const char* name : {"Zombie", "apfel", "Öl", "APFEL", "", "Birne", "Apfel", "Äpfel", "straße",
                                 "Strasse", "oel", "äpfel", "apfel", "STRASSE", "Orange", "Äpfel"})
            datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {name});
        datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {Variant()});
        datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES ('Gin')"));
        // This row lies between the two Nulls, so the last Null gets number 20 instead of 19, and
        // the sets have 20 rows instead of 19: 16 names, two Nulls, "Gin" and perhaps the blob.
        if (mitBlob) datei.Db().SqlAusfuehren(QStringLiteral("INSERT INTO zutaten (name) VALUES (x'4A')"));
        datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {Variant()});

        const auto zeilen = [&](const QString& sql) {
            QStringList liste;
            db::Recordset rs = datei.Db().OpenRecordset(sql);
            for (; !rs.Eof(); rs.MoveNext()) {
                const Variant name = rs.Fields(QStringLiteral("name")).Value();
                // Null and the empty text would look the same as strings. The marker keeps them
                // apart, so that a swap of the two in one of the orders is noticed.
                liste << rs.Fields(0).Value().toString() + u'|' +
                             (name.IsNull() ? QStringLiteral("<Null>") : name.toString());
            }
            return liste;
        };
        const QStringList imLayer =
            zeilen(QStringLiteral("SELECT nr, name FROM zutaten ORDER BY name") + richtung);
        const QStringList vonDerEngine =
            zeilen(QStringLiteral("SELECT nr, name FROM zutaten ORDER BY name COLLATE %1")
                       .arg(db::SortierKollation) +
                   richtung);
        QCOMPARE(imLayer, vonDerEngine);
        QCOMPARE(imLayer.size(), mitBlob ? 20 : 19);
        // The three alike spellings of "apfel" come by row id: 2, 4, 7 and 13.
        QStringList apfel = imLayer.filter(
            QRegularExpression(QStringLiteral("\\|apfel$"), QRegularExpression::CaseInsensitiveOption));
        // By bytes these would come as APFEL, Apfel, apfel, apfel, that is rows 4, 7, 2, 13.
        // "Äpfel" is not among them, because the pattern takes "Ä" and "a" for different letters.
        // The descending order is checked against the engine's alone.
        if (!richtung.contains(QLatin1String("DESC")))
            QCOMPARE(apfel, (QStringList{"2|apfel", "4|APFEL", "7|Apfel", "13|apfel"}));
    }

    // Enough rows for the layer's merge sort to merge long runs, many of them alike in another
    // spelling, written in a shuffled order: row for row the engine's order, both ways round.
    void sortierungWieDieEngineBeiVielenZeilen() {
        sammlung::Datei datei;
        const QStringList staemme{"apfel",   "Äpfel",   "straße", "STRASSE", "öl", "Oel",
                                  "Zitrone", "zitrone", "Gin",    "gin ",    "",   "Ümlaut",
                                  "umlaut",  "Birne",   "birne",  "BIRNE"};
        // A fixed start value gives the same 3000 rows on each run, so a failure can be repeated.
        quint32 zufall = 12345;
        const auto naechste = [&zufall](quint32 bis) {
            // The product overflows 32 bits on purpose; unsigned arithmetic wraps, which is the
            // generator's modulus. The lowest bits of such a generator repeat after a few steps,
            // so the result is taken from the higher ones.
            zufall = zufall * 1103515245u + 12345u;
            return (zufall >> 8) % bis;
        };
        // One transaction around the loop makes a single commit out of 3000. It has to be
        // committed before the sets are read, so that they see finished data.
        db::Transaktion t(datei.Db());
        for (int i = 0; i < 3000; ++i) {
            QString name = staemme[static_cast<int>(naechste(staemme.size()))];
            // About a third of the names get a number from 0 to 39 added, the others stay bare.
            // With 16 stems that leaves many rows that are equal or differ only in spelling, where
            // the row id has to decide.
            if (naechste(3) == 0) name += QString::number(naechste(40));
            if (naechste(50) == 0)
                datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {Variant()});
            else
                datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {name});
        }
        t.Commit();
        for (const QString& richtung : {QString(), QStringLiteral(" DESC")}) {
            const auto zeilen = [&](const QString& sql) {
                QStringList liste;
                db::Recordset rs = datei.Db().OpenRecordset(sql);
                // Only the row numbers are compared. Two rows with equal names in swapped order
                // would look the same by name, but not by number.
                for (; !rs.Eof(); rs.MoveNext()) liste << rs.Fields(0).Value().toString();
                return liste;
            };
            const QStringList imLayer =
                zeilen(QStringLiteral("SELECT nr, name FROM zutaten ORDER BY name") + richtung);
            QCOMPARE(imLayer.size(), 3000);
            QCOMPARE(imLayer, zeilen(QStringLiteral("SELECT nr, name FROM zutaten ORDER BY name COLLATE %1")
                                         .arg(db::SortierKollation) +
                                     richtung));
        }
    }

    // The layer's sort keeps every row with its row id: Delete removes the row shown.
    void loeschenNachSortierungImLayer() {
        sammlung::Datei datei;
        for (const char* name : {"Zombie", "apfel", "Birne", "Äpfel"})
            datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {name});
        db::Recordset rs = datei.Db().OpenRecordset(QStringLiteral("SELECT * FROM zutaten ORDER BY name"));
        // The sorted set runs apfel, Äpfel, Birne, Zombie, so two steps from the first row lead to
        // "Birne". Deleting has to go by the row id kept with that line and leave the other three
        // alone.
        rs.MoveNext();
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("name")).Value().toString(), QStringLiteral("Birne"));
        rs.Delete();
        rs.Close();
        QCOMPARE(Zeilen(datei.Db(), QStringLiteral("SELECT name FROM zutaten ORDER BY name")),
                 (QStringList{"apfel", "Äpfel", "Zombie"}));
    }

    // A set of the name column alone keeps its values as texts: it reads row for row as the same
    // column beside another one (held as cells), with Null, the empty text, a number and a blob
    // another tool wrote, and texts that sort alike by row id; its texts in one go are the same.
    void einzelneTextspalteWieNebenAnderen_data() {
        // The text is appended to both queries, the one with name alone and the one with nr beside
        // it. The second column makes the set hold cells instead of texts, so the two ways of
        // storage are compared under the same order.
        QTest::addColumn<QString>("ende");
        QTest::addColumn<bool>("fremdeWerte");
        QTest::newRow("im Layer sortiert") << " ORDER BY name" << false;
        QTest::newRow("im Layer absteigend") << " ORDER BY name DESC" << false;
        QTest::newRow("von der Engine sortiert")
            << QStringLiteral(" ORDER BY name COLLATE %1").arg(QLatin1String(db::SortierKollation)) << false;
        QTest::newRow("unsortiert") << "" << false;
        QTest::newRow("Zahl und Blob, sortiert") << " ORDER BY name" << true;
        QTest::newRow("Zahl und Blob, unsortiert") << "" << true;
    }
    void einzelneTextspalteWieNebenAnderen() {
        QFETCH(QString, ende);
        QFETCH(bool, fremdeWerte);
        sammlung::Datei datei;
        for (const char* name : {"Zombie", "apfel", "Öl", "APFEL", "", "Straße", "strasse", "Apfel", "äpfel",
                                 "Süß", "STRASSE", "oel", "Äpfel"})
            datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {name});
        datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {Variant()});
        if (fremdeWerte) {
            datei.Db().SqlAusfuehren(QStringLiteral("INSERT INTO zutaten (name) VALUES (x'4A')"));
            // The column's type makes the number a text; a view keeps it a number.
            datei.Db().SqlAusfuehren(
                QStringLiteral("CREATE VIEW zahlen AS SELECT 42 AS name UNION ALL "
                               "SELECT 'Gin' UNION ALL SELECT NULL"));
        }
        const auto lesen = [&](const QString& sql, QStringList& texte) {
            QStringList zeilen;
            db::Recordset rs = datei.Db().OpenRecordset(sql);
            // The texts are taken in one go while the set still stands on its first row. The loop
            // after it starts from there, so it also shows that taking them does not move the
            // position.
            texte = rs.Spaltentexte(0);
            for (; !rs.Eof(); rs.MoveNext()) {
                const Variant wert = rs.Fields(0).Value();
                // The kind is written as a number in front of the value. The expected lists below
                // show 0 for Null, 1 for an integer and 3 for a text, so they depend on the order
                // of the values in Variant::Typ.
                zeilen << QString::number(static_cast<int>(wert.typ())) + u'|' + wert.toString();
            }
            return zeilen;
        };
        QStringList texteAllein, texteZuZweit;
        const QStringList allein = lesen(QStringLiteral("SELECT name FROM zutaten") + ende, texteAllein);
        const QStringList zuZweit =
            lesen(QStringLiteral("SELECT name, nr FROM zutaten") + ende, texteZuZweit);
        QCOMPARE(allein, zuZweit);
        // Thirteen names and one Null make 14 rows; the blob adds the fifteenth. The rows of the
        // view are not counted here, as it is read separately below.
        QCOMPARE(allein.size(), fremdeWerte ? 15 : 14);
        QCOMPARE(texteAllein, texteZuZweit);
        QCOMPARE(texteAllein.size(), allein.size());
        for (qsizetype i = 0; i < allein.size(); ++i) QVERIFY(allein[i].endsWith(u'|' + texteAllein[i]));
        QVERIFY(allein.contains(QStringLiteral("3|")));  // the empty text stays a text
        QVERIFY(allein.contains(QStringLiteral("0|")));  // and Null stays Null
        // Row 0 is the Null, which sorts before all texts, so the four rows from index 1 are the
        // empty text and the three spellings of "apfel". Those sort alike and come in the order
        // they were inserted.
        if (ende == QLatin1String(" ORDER BY name"))
            QCOMPARE(allein.mid(1, 4), (QStringList{"3|", "3|apfel", "3|APFEL", "3|Apfel"}));
        if (fremdeWerte) {
            QStringList texte;
            // One set with an integer, a text and a Null in the same column: each value keeps its
            // kind when read as a field, while the list of texts gives "42" for the number and an
            // empty text for Null.
            QCOMPARE(lesen(QStringLiteral("SELECT name FROM zahlen"), texte),
                     (QStringList{"1|42", "3|Gin", "0|"}));
            QCOMPARE(texte, (QStringList{"42", "Gin", ""}));
        }
    }

    // Added and deleted rows of a one-column set read back with their kinds, also once a number
    // has turned it into cells; a list of its texts taken before stays as it was.
    void einzelneTextspalteAendern() {
        sammlung::Datei datei;
        for (const char* name : {"Zombie", "apfel", "Birne"})
            datei.Sql(QStringLiteral("INSERT INTO zutaten (name) VALUES (?)"), {name});
        db::Recordset rs = datei.Db().OpenRecordset(QStringLiteral("SELECT name FROM zutaten ORDER BY name"));
        const QStringList vorher = rs.Spaltentexte(0);
        // Goes through the usual three steps: begin a row, set its field, store it. The new row
        // joins the open set at its end and is not sorted in, as the expected lists show.
        const auto zufuegen = [&](const Variant& wert) {
            rs.AddNew();
            rs.Fields(0) = wert;
            rs.Update();
        };
        zufuegen(QString());
        zufuegen(Variant());
        // The set is still in its first order, apfel, Birne, Zombie, with the two new rows behind
        // it, so one step from the start reaches "Birne".
        rs.MoveFirst();
        rs.MoveNext();
        rs.Delete();  // Birne
        QCOMPARE(rs.Spaltentexte(0), (QStringList{"apfel", "Zombie", "", ""}));
        // The open set keeps the value as the integer it was given, so it reads back as "1|7". In
        // the file the column's type makes it the text "7".
        zufuegen(7);
        const auto zeilen = [&] {
            QStringList liste;
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                const Variant wert = rs.Fields(0).Value();
                liste << QString::number(static_cast<int>(wert.typ())) + u'|' + wert.toString();
            }
            return liste;
        };
        QCOMPARE(zeilen(), (QStringList{"3|apfel", "3|Zombie", "3|", "0|", "1|7"}));
        QCOMPARE(rs.Spaltentexte(0), (QStringList{"apfel", "Zombie", "", "", "7"}));
        // The list was taken before the changes. It still has three entries with "Birne" among
        // them, so it does not share its content with the set.
        QCOMPARE(vorher, (QStringList{"apfel", "Birne", "Zombie"}));
        QCOMPARE(Fehlernummer([&] { rs.Spaltentexte(1); }), fehlernummer::FeldFehlt);
        QCOMPARE(Fehlernummer([&] { rs.Spaltentexte(-1); }), fehlernummer::FeldFehlt);
        rs.Close();
        QCOMPARE(vorher.size(), 3);
        QVERIFY(Fehlernummer([&] { rs.Spaltentexte(0); }) != 0);
        // Read anew, the rows come sorted: Null and the empty text first, both shown as "", then
        // "7" and the names. The order of insertion, which the open set showed, is gone.
        QCOMPARE(Zeilen(datei.Db(), QStringLiteral("SELECT name FROM zutaten ORDER BY name")),
                 (QStringList{"", "", "7", "apfel", "Zombie"}));
    }

    void ucaseMitUmlauten() {
        sammlung::Bar bar;
        // SQLite's own upper() changes only the letters a to z, so the umlauts show that ucase()
        // is the program's function. The last column checks that a Null goes in and comes out as
        // Null.
        QCOMPARE(
            Zeilen(bar.Db(), QStringLiteral("SELECT ucase('äöü'), ucase('Grüne Fee'), ucase(NULL) IS NULL")),
            QStringList{"ÄÖÜ|GRÜNE FEE|1"});
    }

    // ucase() in SQL is the program's own upper-casing: "ß" stays, so "Strasse" and "Straße"
    // remain two names.
    void ucaseHaeltSsUndScharfesSAuseinander_data() {
        QTest::addColumn<QString>("gesucht");
        QTest::addColumn<QString>("gefunden");
        QTest::newRow("Straßenfeger") << "Straßenfeger"
                                      << "Straßenfeger";
        QTest::newRow("STRAßENFEGER") << "STRAßENFEGER"
                                      << "Straßenfeger";
        QTest::newRow("Strassenfeger") << "Strassenfeger"
                                       << "Strassenfeger";
        QTest::newRow("STRASSENFEGER") << "STRASSENFEGER"
                                       << "Strassenfeger";
    }
    void ucaseHaeltSsUndScharfesSAuseinander() {
        QFETCH(QString, gesucht);
        QFETCH(QString, gefunden);
        sammlung::Datei datei;
        for (const char* name : {"Straßenfeger", "Strassenfeger"})
            datei.Sql(QStringLiteral("INSERT INTO cocktails (name) VALUES (?)"), {name});
        // Common Unicode upper-casing, such as QString::toUpper(), turns "ß" into "SS". Both
        // cocktails would then become STRASSENFEGER and a search would return two rows; a list
        // with one entry rules that out.
        QCOMPARE(Zeilen(datei.Db(), QStringLiteral("SELECT name FROM cocktails WHERE ucase(name) = ucase(?)"),
                        {gesucht}),
                 QStringList{gefunden});
        QCOMPARE(Zeilen(datei.Db(), QStringLiteral("SELECT ucase(?)"), {gesucht}),
                 QStringList{db::Grossschreibung(gesucht)});
    }

    // ucase() in SQL maps exactly as the program's upper-casing, for every code point (the BMP
    // whole, the planes above sampled) and for bytes that are no well-formed UTF-8.
    void ucaseWieGrossschreibung() {
        sammlung::Datei datei;
        datei.Db().SqlAusfuehren(QStringLiteral("CREATE TABLE t (x TEXT)"));
        {
            db::Transaktion schreiben(datei.Db());
            // Steps by 1 up to 0xFFFF and by 97 above it. That makes 63,487 code points below
            // 0x10000, without the surrogates, and 10,811 above, 74,298 rows in all.
            for (char32_t z = 1; z <= 0x10FFFF; z += (z < 0x10000 ? 1 : 97)) {
                if (z >= 0xD800 && z <= 0xDFFF) continue;
                // The letter in front must become "A" and the "ß" behind must stay. So a code
                // point whose length is misjudged shows in its neighbours too, not only in itself.
                const QString text = QStringLiteral("a") + QString::fromUcs4(&z, 1) + QStringLiteral("ß");
                datei.Sql(QStringLiteral("INSERT INTO t VALUES (?)"), {text});
            }
            schreiben.Commit();
        }
        db::Recordset satz = datei.Db().OpenRecordset(QStringLiteral("SELECT x, ucase(x) FROM t"));
        int geprueft = 0;
        for (; !satz.Eof(); satz.MoveNext(), ++geprueft) {
            const QString text = satz.Fields(0).Value().toString();
            QCOMPARE(satz.Fields(1).Value().toString(), db::Grossschreibung(text));
        }
        // Guards against a loop that compared nothing because the set was empty or cut short; the
        // code points below 0x10000 alone are more than this.
        QVERIFY(geprueft > 60000);
        // A lone lead byte, a surrogate, an overlong form, a byte past the last code point.
        for (const char* hex : {"C3", "61EDA080", "C0AF", "F4908080", "E282", "FF41"}) {
            const QByteArray bytes = QByteArray::fromHex(hex);
            // The bytes reach ucase() unchanged through the CAST. The expected text is made by
            // decoding the same bytes with QString::fromUtf8(), which puts replacement characters
            // for malformed parts, and upper-casing the result.
            QCOMPARE(
                Zeilen(datei.Db(),
                       QStringLiteral("SELECT ucase(CAST(X'%1' AS TEXT))").arg(QString::fromLatin1(hex))),
                QStringList{db::Grossschreibung(QString::fromUtf8(bytes))});
        }
    }

    // ---- inserts ----

    void neuerCocktailWieBeimSpeichern() {
        sammlung::Bar bar;
        db::Recordset rs =
            bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM cocktails WHERE ucase(name) = ucase(?)"),
                                   {QStringLiteral("Negroni")});
        // The lookup finds nothing, which is how saving learns that the cocktail is new. The same
        // empty set then takes the new row, so no second query is needed.
        QVERIFY(rs.Eof());
        rs.AddNew();
        rs.Fields(QStringLiteral("name")) = QStringLiteral("Negroni");
        rs.Fields(QStringLiteral("beschreibung")) = QStringLiteral("bitter");
        rs.Fields(QStringLiteral("zubereitung")) = QStringLiteral("Zeile 1\r\nZeile 2");
        rs.Fields(QStringLiteral("bewertung")) = QStringLiteral("5");
        rs.Fields(QStringLiteral("erfinder")) = QStringLiteral("1919");
        rs.Fields(QStringLiteral("url")) = QString();
        // The number is there before Update(), because AddNew() reserves it. Five cocktails exist,
        // so it is 6; the link and the recipe line below need it as their key.
        const int nr = rs.Fields(QStringLiteral("nr")).Value().toInt();
        QCOMPARE(nr, 6);
        rs.Update();
        // The set was opened empty and now counts the row it has just stored, without being read
        // again.
        QCOMPARE(rs.RecordCount(), 1);
        rs.Close();

        // The query is expected to be empty and serves as a way into the table. An open set is
        // what AddNew() works on.
        db::Recordset link = bar.Db().OpenRecordset(
            QStringLiteral("SELECT * FROM gruppenzugehörigkeit WHERE gruppe = 1 AND cocktail = %1").arg(nr));
        link.AddNew();
        link.Fields(QStringLiteral("gruppe")) = 1;
        link.Fields(QStringLiteral("cocktail")) = nr;
        link.Update();
        link.Close();

        db::Recordset zeile = bar.Db().OpenRecordset(
            QStringLiteral("SELECT * FROM zutatenliste WHERE cocktail = %1 AND zutat = 1").arg(nr));
        zeile.AddNew();
        zeile.Fields(QStringLiteral("cocktail")) = nr;
        zeile.Fields(QStringLiteral("zutat")) = 1;
        zeile.Fields(QStringLiteral("menge")) = QStringLiteral("3 cl");
        zeile.Fields(QStringLiteral("variation")) = 0;
        zeile.Fields(QStringLiteral("variationsmenge")) = QString();
        zeile.Fields(QStringLiteral("pflicht")) = true;
        zeile.Fields(QStringLiteral("beschreibung")) = QString();
        zeile.Update();
        zeile.Close();

        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT * FROM cocktails WHERE nr = 6")),
                 QStringList{"6|Negroni|bitter|Zeile 1\r\nZeile 2|5|1919|"});
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT * FROM gruppenzugehörigkeit WHERE cocktail = 6")),
                 QStringList{"1|6"});
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT * FROM zutatenliste WHERE cocktail = 6")),
                 QStringList{"6|1|3 cl|0||Wahr|"});
    }

    void neueZutatNachPosition() {
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(
            QStringLiteral("SELECT * FROM zutaten WHERE ucase(name) = ucase(?)"), {QStringLiteral("Wermut")});
        rs.AddNew();
        // Field 0, the number, is left alone; it was filled when the row was begun and comes out
        // as 8, after the seven ingredients present.
        rs.Fields(1) = QStringLiteral("Wermut");
        rs.Fields(2) = QStringLiteral("rot");
        rs.Fields(3) = static_cast<qint16>(1);
        rs.Fields(4) = static_cast<qint16>(0);
        rs.Update();
        // Multiplying by 1 makes the column an expression, which no longer carries the yes/no
        // type. The test so sees the stored 1 and 0 and not Wahr and Falsch.
        QCOMPARE(Zeilen(bar.Db(),
                        QStringLiteral("SELECT nr, name, beschreibung, alkoholisch * 1, getränk * 1 FROM "
                                       "zutaten WHERE name = 'Wermut'")),
                 QStringList{"8|Wermut|rot|1|0"});
    }

    void wahrheitswerteWerdenEinsOderNull_data() {
        QTest::addColumn<Variant>("wert");
        QTest::addColumn<QString>("gespeichert");
        // Any value other than 0 has to be stored as exactly 1. The search asks for pflicht =
        // TRUE, and TRUE is 1 in SQLite, so a stored 5 or -1 would count as not mandatory.
        QTest::newRow("Kontrollkästchen 1") << Variant(1) << "1";
        QTest::newRow("Wert 5 ist wahr") << Variant(5) << "1";
        QTest::newRow("-1 ist wahr") << Variant(-1) << "1";
        QTest::newRow("True") << Variant(true) << "1";
        QTest::newRow("0") << Variant(0) << "0";
        QTest::newRow("False") << Variant(false) << "0";
    }
    void wahrheitswerteWerdenEinsOderNull() {
        QFETCH(Variant, wert);
        QFETCH(QString, gespeichert);
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(
            QStringLiteral("SELECT * FROM zutatenliste WHERE cocktail = 5 AND zutat = 1"));
        // Cocktail 5 has no recipe lines of its own, so the queries below see just the one added
        // here.
        rs.AddNew();
        rs.Fields(0) = 5;
        rs.Fields(1) = 1;
        rs.Fields(5) = wert;
        rs.Update();
        rs.Close();
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT pflicht * 1 FROM zutatenliste WHERE cocktail = 5")),
                 QStringList{gespeichert});
        // The expected number of hits is the same digit as the stored value: a 1 is found once by
        // the comparison with TRUE, a 0 not at all.
        QCOMPARE(
            Zeilen(bar.Db(),
                   QStringLiteral("SELECT count(*) FROM zutatenliste WHERE cocktail = 5 AND pflicht = TRUE")),
            QStringList{gespeichert});
        db::Recordset gelesen =
            bar.Db().OpenRecordset(QStringLiteral("SELECT pflicht FROM zutatenliste WHERE cocktail = 5"));
        QCOMPARE(gelesen.Fields(0).Value(), Variant(gespeichert == QLatin1String("1")));
        QCOMPARE(gelesen.Fields(0).Value().typ(), Variant::Typ::Boolesch);
    }

    void nummernSteigenUndWiederholenSichNie() {
        sammlung::Bar bar;
        const QString lookup = QStringLiteral("SELECT nr, name FROM zutatensetup WHERE name = ?");
        // Begins a row and returns the number reserved for it. The row is not stored, so the
        // caller decides between Update() and letting it go.
        const auto neu = [&](db::Recordset& rs) {
            rs.AddNew();
            return rs.Fields(0).Value().toInt();
        };
        int erste = 0;
        {
            db::Recordset rs = bar.Db().OpenRecordset(lookup, {QStringLiteral("x")});
            erste = neu(rs);
            // Two setups exist, so the first number is 3. The set is closed without Update(), and
            // the number is spent all the same: the next one is 4.
            QCOMPARE(erste, 3);
            // dropped by Close
        }
        db::Recordset rs = bar.Db().OpenRecordset(lookup, {QStringLiteral("x")});
        const int zweite = neu(rs);
        QCOMPARE(zweite, erste + 1);
        rs.Close();
        // Both begun rows were dropped, so the file still holds two setups although two numbers
        // are gone.
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("zutatensetup")), 2);

        // Another program inserts while a row is begun: neither takes the other's number.
        db::Recordset offen = bar.Db().OpenRecordset(lookup, {QStringLiteral("x")});
        // This row gets 5. The plain INSERT below comes in before it is stored and has to get 6,
        // so the reservation must be visible in the file and not just in this set.
        const int dritte = neu(offen);
        offen.Fields(1) = QStringLiteral("Begonnen");
        bar.Sql(QStringLiteral("INSERT INTO zutatensetup (name) VALUES ('Fremd')"));
        offen.Update();
        const QStringList zeilen =
            Zeilen(bar.Db(), QStringLiteral("SELECT nr, name FROM zutatensetup WHERE nr > 2 ORDER BY nr"));
        QCOMPARE(zeilen, (QStringList{QStringLiteral("%1|Begonnen").arg(dritte),
                                      QStringLiteral("%1|Fremd").arg(dritte + 1)}));

        // Rows inserted by plain SQL, and the highest row deleted: the next number is still new.
        bar.Sql(QStringLiteral("INSERT INTO zutatensetup (nr, name) VALUES (40, 'Von Hand')"));
        bar.Sql(QStringLiteral("DELETE FROM zutatensetup WHERE nr = 40"));
        db::Recordset danach = bar.Db().OpenRecordset(lookup, {QStringLiteral("x")});
        // Number 40 was used and deleted again, and the highest row left is 6. A number taken from
        // the highest existing row would be 7; the right one is 41.
        QCOMPARE(neu(danach), 41);
        danach.Fields(1) = QStringLiteral("Nach Hand");
        danach.Update();
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT nr FROM zutatensetup WHERE name = 'Nach Hand'")),
                 QStringList{"41"});
    }

    // Two connections begin rows at the same time, one of them inside a transaction of its own:
    // the reservation nests in that transaction without ending it, and the numbers never meet.
    void zweiVerbindungenReservierenVerschiedeneNummern() {
        sammlung::Bar bar;
        // A second workspace with its own connection to the same file, as another running program
        // would have.
        auto andere = db::CreateWorkspace(QStringLiteral("Zweiter"), QStringLiteral("Admin"), QString())
                          ->OpenDatabase(bar.Pfad(), false, false, QStringLiteral(";pwd="));
        const QString alle = QStringLiteral("SELECT * FROM zutatensetup");
        db::Recordset hier = bar.Db().OpenRecordset(alle);
        hier.AddNew();
        // SQLite does not allow a BEGIN inside a BEGIN, so the reservation made by the next
        // AddNew() cannot simply open a transaction of its own. If it ended this one instead, the
        // COMMIT below would fail.
        andere->SqlAusfuehren(QStringLiteral("BEGIN"));
        db::Recordset dort = andere->OpenRecordset(alle);
        dort.AddNew();
        QVERIFY(dort.Fields(0).Value().toInt() != hier.Fields(0).Value().toInt());
        dort.Fields(1) = QStringLiteral("Dort");
        dort.Update();
        andere->SqlAusfuehren(QStringLiteral("COMMIT"));
        // Stored only after the other connection has committed. Until then that one holds the
        // write lock, and this Update() would wait for it in the same thread.
        hier.Fields(1) = QStringLiteral("Hier");
        hier.Update();
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("zutatensetup WHERE name IN ('Hier', 'Dort')")), 2);
        // As many different numbers as rows means that no number was given twice. Anzahl() puts
        // its text behind FROM, which is why a subquery or a WHERE can be passed to it.
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("(SELECT DISTINCT nr FROM zutatensetup)")),
                 Anzahl(bar.Db(), QStringLiteral("zutatensetup")));
    }

    void wiederholtesVorratspaarMeldet3022() {
        sammlung::Bar bar;
        db::Recordset rs =
            bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = 1 "));
        rs.AddNew();
        // Setup 1 already stocks ingredient 2, so the pair exists. The refusal comes at Update(),
        // when the row is written; filling in the fields is still allowed.
        rs.Fields(0) = 1;
        rs.Fields(1) = 2;
        try {
            rs.Update();
            QFAIL("das Paar gibt es schon");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), fehlernummer::DoppelterSchluessel);
            // The extended code holds the basic one in its low byte: 2067 = 8 * 256 + 19, and 19
            // is SQLITE_CONSTRAINT.
            QCOMPARE(f.EngineCode(), 2067);  // SQLITE_CONSTRAINT_UNIQUE, beside our number
        }
        rs.Close();
        // The refused row has left nothing behind: still four lines. The pair 1 and 3 is new and
        // makes five, so the check concerns the pair and not the setup or the ingredient alone.
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("zutatensetupvorrat")), 4);
        db::Recordset neu =
            bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = 1 "));
        neu.AddNew();
        neu.Fields(0) = 1;
        neu.Fields(1) = 3;
        neu.Update();
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("zutatensetupvorrat")), 5);
    }

    void fehlbedienungen() {
        sammlung::Bar bar;
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM deko"));
        // Storing a row and setting a field both need an AddNew() first. Without it each gives
        // 3020 and nothing is written, although the set does stand on an existing row.
        QCOMPARE(Fehlernummer([&] { rs.Update(); }), 3020);
        QCOMPARE(Fehlernummer([&] { rs.Fields(1) = QStringLiteral("x"); }), 3020);
        db::Recordset verbund = bar.Db().OpenRecordset(
            QStringLiteral("SELECT * FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko"));
        // A joined row comes from two tables, so there is no single row to insert or delete. The
        // refusal comes at AddNew() already, not only at Update().
        QCOMPARE(Fehlernummer([&] { verbund.AddNew(); }), fehlernummer::SatzNichtAktualisierbar);
        QCOMPARE(Fehlernummer([&] { verbund.Delete(); }), fehlernummer::SatzNichtAktualisierbar);
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("deko")), 2);
    }

    // A view has no row id: its set reads like any other and refuses to be written.
    void sichtIstNurLesbar() {
        sammlung::Bar bar;
        bar.Db().SqlAusfuehren(
            QStringLiteral("CREATE VIEW alkoholisch AS SELECT nr, name FROM zutaten WHERE alkoholisch = 1"));
        db::Recordset rs = bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM alkoholisch ORDER BY name"));
        QCOMPARE(Zeilen(bar.Db(), QStringLiteral("SELECT name FROM alkoholisch ORDER BY name")),
                 (QStringList{"Absinth", "Gin", "Rum"}));
        // Counting works as for a table, and the two refusals below come under the same number as
        // for a join.
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(Fehlernummer([&] { rs.AddNew(); }), fehlernummer::SatzNichtAktualisierbar);
        QCOMPARE(Fehlernummer([&] { rs.Delete(); }), fehlernummer::SatzNichtAktualisierbar);
    }

    // ---- delete ----

    void loeschenTrifftNurDieAktuelleZeile() {
        sammlung::Bar bar;
        // Two equal lines: only the row id tells them apart.
        bar.Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (5, 1, '', 0, '', 1, '')"));
        bar.Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (5, 1, '', 0, '', 1, '')"));
        db::Recordset rs =
            bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM zutatenliste WHERE cocktail = 5"));
        QCOMPARE(rs.RecordCount(), 2);
        rs.MoveFirst();
        rs.Delete();
        // After Delete() there is no current row until the set is moved. A second Delete()
        // therefore fails instead of removing the equal line that follows.
        QCOMPARE(Fehlernummer([&] { rs.Fields(0).Value(); }), fehlernummer::KeinAktuellerDatensatz);
        QCOMPARE(Fehlernummer([&] { rs.Delete(); }), fehlernummer::KeinAktuellerDatensatz);
        rs.Close();
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("zutatenliste WHERE cocktail = 5")), 1);
        // Eleven lines of the collection, two added, one deleted.
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("zutatenliste")), 12);
    }

    void loeschenImVorrat() {
        sammlung::Bar bar;
        db::Recordset rs =
            bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM zutatensetupvorrat WHERE setup = 1 "));
        QStringList uebrig;
        // Deletes while walking through the set. After Delete() the usual MoveNext() goes to the
        // row that followed, so none is skipped or seen twice: of 1, 2, 6 and 7 the list keeps 1,
        // 6 and 7.
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields(1).Value().toInt() == 2)
                rs.Delete();
            else
                uebrig << rs.Fields(1).Value().toString();
        }
        QCOMPARE(uebrig.size(), 3);
        QCOMPARE(rs.RecordCount(), 3);
        rs.Close();
        // Reads the whole table without a setup condition. That works because the other setup,
        // "Leer", has no stock.
        QStringList gespeichert = Zeilen(bar.Db(), QStringLiteral("SELECT zutat FROM zutatensetupvorrat"));
        gespeichert.sort();
        uebrig.sort();
        QCOMPARE(gespeichert, uebrig);
    }

    // ---- outside text ----

    void feindlicheNamen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Apostroph") << "O'Brien's Gin";
        QTest::newRow("Anweisung") << "x'); DROP TABLE zutaten; --";
        QTest::newRow("Prozent und Anführung") << "100% \"Saft\"";
        // The statements use square brackets around names and "?" for a parameter. In a bound
        // value both are ordinary characters and must not be translated, and the same goes for the
        // word TRUE in the next row.
        QTest::newRow("Klammern") << "[Zutaten] ?";
        QTest::newRow("TRUE") << "TRUE";
        QTest::newRow("Umlaute") << "Grüne Fee – Öl & Süß";
        QTest::newRow("leer") << "";
    }
    void feindlicheNamen() {
        QFETCH(QString, name);
        sammlung::Bar bar;
        QList<int> vorher;
        // Counts the rows of each table in the schema, so that damage outside the table written to
        // is noticed as well.
        for (const db::Tabelle& t : db::Schema()) vorher << Anzahl(bar.Db(), QString::fromUtf8(t.name));
        {
            db::Recordset rs = bar.Db().OpenRecordset(
                QStringLiteral("SELECT * FROM zutaten WHERE ucase(name) = ucase(?)"), {name});
            QVERIFY(rs.Eof());
            rs.AddNew();
            rs.Fields(1) = name;
            rs.Fields(2) = name;
            rs.Update();
        }
        QCOMPARE(Zeilen(bar.Db(),
                        QStringLiteral("SELECT name, beschreibung FROM zutaten WHERE ucase(name) = ucase(?)"),
                        {name}),
                 QStringList{name + QLatin1Char('|') + name});
        bar.Sql(QStringLiteral("INSERT INTO zutatensetup (name) VALUES (?)"), {name});
        // The setup of this name exists but has no stock, so the search runs through with the name
        // as its parameter and finds nothing.
        QCOMPARE(Suche(bar.Db(), name), QStringList{});
        QList<int> nachher;
        for (const db::Tabelle& t : db::Schema()) nachher << Anzahl(bar.Db(), QString::fromUtf8(t.name));
        // The positions 3 and 7 follow the order of db::Schema(); they have to be changed along
        // with it. One ingredient and one setup were added, and the other counts must be as
        // before.
        vorher[3] += 1;  // zutaten
        vorher[7] += 1;  // zutatensetup
        QCOMPARE(nachher, vorher);
    }

    // ---- another program holds the file ----

    void kurzeSperreWirdAbgewartet() {
        sammlung::Bar bar;
        QElapsedTimer uhr;
        {
            // IMMEDIATE leaves reading open, so the query can run at once and the writing has to
            // wait. The 300 ms are far below the 5000 ms that cleanup() sets.
            Sperrer sperrer(bar.Pfad(), QStringLiteral("IMMEDIATE"), 300);
            uhr.start();
            db::Recordset rs =
                bar.Db().OpenRecordset(QStringLiteral("SELECT * FROM deko WHERE name = ?"), {"Olive"});
            rs.AddNew();
            rs.Fields(1) = QStringLiteral("Olive");
            rs.Update();
        }
        QVERIFY2(uhr.elapsed() >= 200, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("deko")), 3);
    }

    void langeSperreGibtKlarenFehler() {
        sammlung::Bar bar;
        // Set after the collection was opened and still expected to apply to its connection, so
        // the waiting time is not fixed at opening.
        db::Workspace::SetzeWartezeit(200);
        QElapsedTimer uhr;
        int nummer = 0;
        qint64 dauer = 0;
        {
            Sperrer sperrer(bar.Pfad(), QStringLiteral("EXCLUSIVE"), 1500);
            uhr.start();
            nummer =
                Fehlernummer([&] { bar.Sql(QStringLiteral("INSERT INTO deko (name) VALUES ('Olive')")); });
            // Taken inside the block, because the Sperrer's destructor waits for the rest of its
            // 1500 ms and would be counted too.
            dauer = uhr.elapsed();
        }
        QCOMPARE(nummer, fehlernummer::DateiGesperrt);
        // The limit lies between the waiting time of 200 ms and the 1500 ms of the lock, so the
        // error came because the patience ran out and not after the lock was gone.
        QVERIFY2(dauer < 1200, qPrintable(QString::number(dauer)));
        QCOMPARE(Anzahl(bar.Db(), QStringLiteral("deko")), 2);
    }

    void exklusivGeoeffnetSperrtAndere() {
        sammlung::Bar bar;
        bar.Schliessen();
        db::Workspace::SetzeWartezeit(200);
        auto exklusiv = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString())
                            ->OpenDatabase(bar.Pfad(), true, false, QStringLiteral(";pwd="));
        exklusiv->Execute(QStringLiteral("INSERT INTO deko (name) VALUES ('Olive')"));
        // The exclusive connection has finished its INSERT and has no transaction open, yet
        // another one is turned away at opening. The lock belongs to the connection and goes with
        // the reset() below.
        QCOMPARE(Fehlernummer([&] { Oeffnen(bar.Pfad(), QStringLiteral(";pwd=")); }),
                 fehlernummer::DateiGesperrt);
        exklusiv.reset();
        // Once the exclusive connection is dropped, the file opens as usual and shows the row it
        // wrote: two garnishes and "Olive".
        QCOMPARE(Anzahl(*Oeffnen(bar.Pfad(), QStringLiteral(";pwd=")), QStringLiteral("deko")), 3);
    }

    void gesperrteDateiLaesstSichNichtOeffnen() {
        sammlung::Bar bar;
        db::Workspace::SetzeWartezeit(200);
        // Holds the file for 1000 ms against a waiting time of 200, so the opening gives up while
        // the lock is still there. Declared after bar, it is joined first, before bar is taken
        // down.
        Sperrer sperrer(bar.Pfad(), QStringLiteral("EXCLUSIVE"), 1000);
        bar.Sql(QStringLiteral("SELECT 1"));  // our own open connection is not the point here
        QCOMPARE(Fehlernummer([&] { Oeffnen(bar.Pfad(), QStringLiteral(";pwd=")); }),
                 fehlernummer::DateiGesperrt);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in this
// source file, which is why the moc output has to be included at its end.
QTEST_GUILESS_MAIN(TestDatenbank)
#include "tst_Datenbank.moc"
