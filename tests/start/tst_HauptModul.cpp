// Start-up and shutdown: the program folder, the password setting, the failures that must
// stop the start without touching the file, and the observable end of the program.
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

#include "Absturz.h"
#include "Rechte.h"
#include "Testumgebung.h"
#include "data/Fehler.h"
#include "start/HauptModul.h"
#include "start/Passwortdialog.h"
#include "ui/Ereignis.h"
#include "ui/MsgBox.h"

namespace {

// The exact wording is checked twice: as the text of the start-up message box and as the
// description of the error on a refused write. A rewording in the program has to be repeated here.
const QString Hinweis = QStringLiteral(
    "Die Sammlung ist schreibgeschützt. Sie können Rezepte ansehen; Änderungen sind nicht möglich.");

// Cocktails.mdb with one cocktail in the folder; its path.
QString SammlungMitEinemCocktail(const QTemporaryDir& ordner) {
    // The TestDatenbank lives only inside this function, so the file is copied into the caller's
    // folder, which keeps it. The result of the copy is not passed on; a failed copy shows as a
    // missing file, which callers can test with QFile::exists.
    const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
    TestDatenbank datei;
    datei.Cocktail(QStringLiteral("Gimlet"));
    QFile::copy(datei.Pfad(), pfad);
    return pfad;
}

}  // namespace

// The tests work on the static state of HauptModul: the password hook, the open database and the
// workspace. init and cleanup put that state back around every test function and data row, so no
// test may rely on what an earlier one opened. Most start tests share a pattern: prepare a folder
// with a Cocktails.mdb, take its checksum, start, then compare the error number, the count of
// menus shown and the checksum.
class TestHauptModul : public QObject {
    Q_OBJECT

private:
    // Counts the calls of the menu callback handed to Starten: 1 after a successful start, 0 after
    // a refused one.
    int menueGezeigt_ = 0;
    QString gefragtePasswoerter_;

    // Runs Starten, counting the main menus shown, and returns the error number (0: started).
    int StartfehlerNummer(const QString& ordner) {
        // Turns the Fehler thrown by Starten into a number. Tests that need the error text or
        // expect ProgrammBeendet call Starten themselves instead.
        return Fehlernummer([&] { HauptModul::Starten(ordner, [this] { ++menueGezeigt_; }); });
    }

private slots:
    // Qt Test runs this before each test function and again before each data row.
    void init() {
        menueGezeigt_ = 0;
        // By default the password hook answers with an empty string, so a start never stops at a
        // password dialog. Tests with an encrypted file install their own hook afterwards.
        HauptModul::Datenbankpasswort = [](const QString&) { return QString(); };
        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
    }
    void cleanup() {
        // The database is released before the workspace, in the same order as in init.
        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
        // Undoes the 200 set by startMitGesperrterDatei. Here it also runs after a failed check,
        // which leaves the test function early.
        db::Workspace::SetzeWartezeit(5000);
    }

    void pfadMitTrenner_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QChar>("trenner");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Ordner gewinnt einen Backslash")
            << "C:\\Programme\\Mixothek" << QChar('\\') << "C:\\Programme\\Mixothek\\";
        QTest::newRow("Laufwerkswurzel bleibt") << "C:\\" << QChar('\\') << "C:\\";
        QTest::newRow("leer gibt Backslash") << "" << QChar('\\') << "\\";
        QTest::newRow("Ordner gewinnt einen Schrägstrich")
            << "/opt/mixothek" << QChar('/') << "/opt/mixothek/";
        QTest::newRow("Wurzel bleibt") << "/" << QChar('/') << "/";
        QTest::newRow("leer gibt Schrägstrich") << "" << QChar('/') << "/";
        // Only the separator passed in counts as one. The path ends in a backslash, but the
        // separator is a slash, so a slash is still added: "/opt/x\" becomes "/opt/x\/".
        QTest::newRow("nur ein Zeichen wird geprüft") << "/opt/x\\" << QChar('/') << "/opt/x\\/";
    }
    void pfadMitTrenner() {
        QFETCH(QString, pfad);
        QFETCH(QChar, trenner);
        QFETCH(QString, erwartet);
        QCOMPARE(HauptModul::PfadMitTrenner(pfad, trenner), erwartet);
    }

    // Without a second argument the separator of the platform is used. A path that consists of
    // just that separator stays as it is and is not doubled.
    void pfadMitTrennerNimmtDenTrennerDesSystems() {
        const QChar trenner = QDir::separator();
        QCOMPARE(HauptModul::PfadMitTrenner(QStringLiteral("ordner")), QStringLiteral("ordner") + trenner);
        QCOMPARE(HauptModul::PfadMitTrenner(QString(trenner)), QString(trenner));
    }

    void startOeffnetDieDateiImProgrammordner() {
        TestDatenbank datei;
        // The working directory plays no part: it holds no database here.
        QTemporaryDir anderswo;
        // The old working directory is put back before the first check, because a failing QCOMPARE
        // returns at once and would leave the following tests in a temporary folder.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(anderswo.path());
        const int nummer = StartfehlerNummer(datei.Ordner());
        QDir::setCurrent(vorher);
        QCOMPARE(nummer, 0);
        QVERIFY(HauptModul::Datenbank);
        QVERIFY(HauptModul::Arbeitsbereich);
        QCOMPARE(HauptModul::Arbeitsbereich->Name(), QStringLiteral("Cocktail"));
        QCOMPARE(HauptModul::Arbeitsbereich->Benutzer(), QStringLiteral("Admin"));
        QCOMPARE(HauptModul::Datenbankname, QStringLiteral("Cocktails.mdb"));
        // Programmpfad carries its closing separator, so a file name can be appended directly;
        // Ordner() comes without one.
        QCOMPARE(HauptModul::Programmpfad, datei.Ordner() + QDir::separator());
        QCOMPARE(menueGezeigt_, 1);
        // The collection is fresh and has no cocktails, so the recordset is at its end at once.
        // That the query runs at all shows the opened file has the table.
        QCOMPARE(Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM cocktails")).Eof(), true);
    }

    void startOhneDateiImProgrammordner() {
        QTemporaryDir programmordner;
        QTemporaryDir arbeitsordner;
        // A database in the working directory must not be taken instead.
        TestDatenbank fremde;
        // Building a TestDatenbank also sets HauptModul::Datenbank. It is cleared here so that the
        // last check of this test sees what the start left behind and not the test's own
        // connection.
        HauptModul::Datenbank.reset();
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(fremde.Ordner());
        const int nummer = StartfehlerNummer(programmordner.path());
        QDir::setCurrent(vorher);
        QCOMPARE(nummer, fehlernummer::DateiNichtGefunden);
        // A start without a file must not create one: an empty Cocktails.mdb would be found by the
        // next start and hide the real cause. The folder listing also catches side files.
        QVERIFY(!QFile::exists(programmordner.path() + QStringLiteral("/Cocktails.mdb")));
        QVERIFY(QDir(programmordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QCOMPARE(menueGezeigt_, 0);
        QVERIFY(!HauptModul::Datenbank);
    }

    // dateipasswort encrypts the file, where an empty one leaves it plain; eingestellt is what the
    // hook answers. Both directions of a mismatch give the same number, also a password for a file
    // that has none.
    void startScheitertOhneDieDateiZuAendern_data() {
        QTest::addColumn<QString>("dateipasswort");
        QTest::addColumn<QString>("eingestellt");
        QTest::addColumn<int>("nummer");
        QTest::newRow("falsches Kennwort") << "richtig-10"
                                           << "falsch-010" << fehlernummer::FalschesKennwort;
        QTest::newRow("kein Kennwort für verschlüsselte Datei") << "richtig-10"
                                                                << "" << fehlernummer::FalschesKennwort;
        QTest::newRow("Kennwort für unverschlüsselte Datei")
            << ""
            << "irgendeins" << fehlernummer::FalschesKennwort;
        QTest::newRow("richtiges Kennwort") << "richtig-10"
                                            << "richtig-10" << 0;
        // The password contains a semicolon and an equals sign, which separate parts of a
        // connection string such as ";pwd=", and both kinds of quote. It must reach the engine
        // unchanged for the file to open.
        QTest::newRow("Kennwort mit Anführungszeichen") << "a'b\";c=d"
                                                        << "a'b\";c=d" << 0;
    }
    void startScheitertOhneDieDateiZuAendern() {
        QFETCH(QString, dateipasswort);
        QFETCH(QString, eingestellt);
        QFETCH(int, nummer);
        QString ordner;
        QString pfad;
        QTemporaryDir behalten;
        {
            // The scope ends the source TestDatenbank before the start, so only the copy in
            // behalten is left to be opened.
            TestDatenbank datei(dateipasswort);
            QVERIFY(QFile::copy(datei.Pfad(), behalten.filePath(QStringLiteral("Cocktails.mdb"))));
        }
        ordner = behalten.path();
        pfad = behalten.filePath(QStringLiteral("Cocktails.mdb"));
        const QByteArray vorher = Pruefsumme(pfad);
        // eingestellt is captured by value because the hook is a static that outlives this
        // function.
        HauptModul::Datenbankpasswort = [eingestellt](const QString&) { return eingestellt; };
        QCOMPARE(StartfehlerNummer(ordner), nummer);
        QCOMPARE(menueGezeigt_, nummer == 0 ? 1 : 0);
        // The file is closed before the second checksum, so anything written while closing would
        // show up as well.
        HauptModul::Datenbank.reset();
        QCOMPARE(Pruefsumme(pfad), vorher);
    }

    void startMitDateiDieKeineDatenbankIst() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        {
            // The scope closes the file, so the text is on disk before the checksum is taken.
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("Das ist keine Datenbank, sondern eine Einkaufsliste.\n");
        }
        const QByteArray vorher = Pruefsumme(pfad);
        const int nummer = StartfehlerNummer(ordner.path());
        // The text has no valid database header. That may be reported as a wrong password or as a
        // damaged file, so both numbers pass; what matters is that no menu appears and the bytes
        // stay the same.
        QVERIFY2(nummer == fehlernummer::FalschesKennwort || nummer == fehlernummer::DateiBeschaedigt,
                 qPrintable(QString::number(nummer)));
        QCOMPARE(menueGezeigt_, 0);
        QCOMPARE(Pruefsumme(pfad), vorher);
    }

    // Files that open but are not the program's: refused at start-up with the file unchanged,
    // instead of a main menu that fails at the first window.
    void startMitDateiOhneDieTabellen_data() {
        QTest::addColumn<QString>("entfernen");  // SQL run on a fresh file; "leer": a 0-byte file
        QTest::newRow("0-Byte-Datei") << "leer";
        QTest::newRow("fremde Datenbank")
            << "DROP TABLE cocktails; DROP TABLE cocktailgruppen; "
               "DROP TABLE gruppenzugehörigkeit; DROP TABLE zutaten; "
               "DROP TABLE zutatenliste; DROP TABLE deko; DROP TABLE dekoliste; "
               "DROP TABLE zutatensetup; DROP TABLE zutatensetupvorrat; "
               "CREATE TABLE einkauf (was TEXT)";
        // One missing table is enough for a refusal, even though all the others are there.
        QTest::newRow("eine Tabelle fehlt") << "DROP TABLE deko";
    }
    void startMitDateiOhneDieTabellen() {
        QFETCH(QString, entfernen);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        // "leer" is a marker and not SQL. Opening for writing creates the file, and closing it
        // unwritten leaves it at 0 bytes.
        if (entfernen == QLatin1String("leer")) {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
        } else {
            TestDatenbank datei;
            // The SQL changes the TestDatenbank before it is copied, so the start sees the
            // finished foreign file and the checksum covers that state.
            datei.Db().SqlAusfuehren(entfernen);
            QVERIFY(QFile::copy(datei.Pfad(), pfad));
        }
        const QByteArray vorher = Pruefsumme(pfad);
        QCOMPARE(StartfehlerNummer(ordner.path()), fehlernummer::KeineProgrammdatei);
        QCOMPARE(menueGezeigt_, 0);
        QVERIFY(!HauptModul::Datenbank);
        QCOMPARE(Pruefsumme(pfad), vorher);
    }

    // Bytes 18 and 19 of the header are the format versions the engine must write and read. With
    // another write version the engine opens the file read-only, and every save would report a
    // write-protected file that is writable: refused at start-up as damaged, with the advice to
    // restore a backup. Version 2 on both (write-ahead log) is the engine's own.
    void startMitFremderFormatversion_data() {
        QTest::addColumn<int>("schreibversion");
        QTest::addColumn<int>("leseversion");
        QTest::addColumn<int>("nummer");
        // In the first three rows only one of the two bytes is unusual and the other stays at 1,
        // so each byte is shown to be checked on its own.
        QTest::newRow("Schreibversion 9") << 9 << 1 << fehlernummer::DateiBeschaedigt;
        QTest::newRow("Leseversion 9") << 1 << 9 << fehlernummer::DateiBeschaedigt;
        QTest::newRow("Schreibversion 0") << 0 << 1 << fehlernummer::DateiBeschaedigt;
        QTest::newRow("Write-Ahead-Log") << 2 << 2 << 0;
    }
    void startMitFremderFormatversion() {
        QFETCH(int, schreibversion);
        QFETCH(int, leseversion);
        QFETCH(int, nummer);
        QTemporaryDir ordner;
        const QString pfad = SammlungMitEinemCocktail(ordner);
        QVERIFY(QFile::exists(pfad));
        {
            QFile datei(pfad);
            // ReadWrite keeps the existing content; WriteOnly alone would cut the file to nothing.
            // After the seek, the two chars land on bytes 18 (write version) and 19 (read
            // version).
            QVERIFY(datei.open(QIODevice::ReadWrite));
            QVERIFY(datei.seek(18));
            const char versionen[] = {char(schreibversion), char(leseversion)};
            QCOMPARE(datei.write(versionen, 2), 2);
        }
        const QByteArray vorher = Pruefsumme(pfad);
        QString bericht;
        try {
            // Starten is called directly because the report needs the description of the error as
            // well as its number. If an expected error does not come, the catch block is skipped,
            // but the menu has then been counted and the check of menueGezeigt_ fails.
            HauptModul::Starten(ordner.path(), [this] { ++menueGezeigt_; });
        } catch (const Fehler& f) {
            bericht = HauptModul::StartfehlerText(pfad, f.Nummer(), f.Beschreibung());
            QCOMPARE(f.Nummer(), nummer);
        }
        QCOMPARE(menueGezeigt_, nummer == 0 ? 1 : 0);
        if (nummer != 0) {
            QVERIFY2(bericht.contains(QStringLiteral("beschädigt")) &&
                         bericht.contains(QStringLiteral("Dateikopf")) &&
                         bericht.contains(QStringLiteral("Sicherungskopie")),
                     qPrintable(bericht));
            // Only a refused file is compared byte for byte. The one that opens is checked by
            // reading its cocktail.
            QCOMPARE(Pruefsumme(pfad), vorher);
        } else {
            QCOMPARE(Datenbank()
                         .OpenRecordset(QStringLiteral("SELECT name FROM cocktails"))
                         .Fields(0)
                         .Value()
                         .toString(),
                     QStringLiteral("Gimlet"));
        }
    }

    // A file the program may not write (its rights, its folder's) opens for reading after the
    // German notice; every write is refused with it before the engine is asked (the engine's own
    // refusal would name the rights), and the file stays byte-identical.
    void startOhneSchreibrecht_data() {
        QTest::addColumn<bool>("ordnerSchuetzen");
        QTest::newRow("schreibgeschützte Datei") << false;
        QTest::newRow("schreibgeschützter Ordner") << true;
    }
    void startOhneSchreibrecht() {
        QFETCH(bool, ordnerSchuetzen);
        QTemporaryDir ordner;
        const QString pfad = SammlungMitEinemCocktail(ordner);
        QVERIFY(QFile::exists(pfad));
        const QByteArray vorher = Pruefsumme(pfad);
        const QFile::Permissions ordnerVorher = QFile::permissions(ordner.path());
        // The folder gets its rights back on every way out, including a failed check. The guard is
        // declared after ordner and so runs before it is destroyed; without write permission the
        // temporary folder could not delete its content.
        const auto zurueck = qScopeGuard([&] { QFile::setPermissions(ordner.path(), ordnerVorher); });
        // In the folder case the file itself stays writable, but no journal can be created beside
        // it. The execute right remains because the file could not be reached through the folder
        // without it.
        if (ordnerSchuetzen)
            QVERIFY(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
        else
            QVERIFY(QFile::setPermissions(pfad, QFile::ReadOwner));
        const OhneUmgehungDerDateirechte wieEinBenutzer;
        // Checks first that the protection really holds for this process, since a privileged user
        // could write regardless and the rest would prove nothing. For the folder it is tried with
        // the name of a file that does not exist yet.
        QVERIFY(OhneUmgehungDerDateirechte::SchutzWirkt(
            ordnerSchuetzen ? ordner.filePath(QStringLiteral("neu")) : pfad));
        MsgBoxRecorder meldungen;
        QCOMPARE(StartfehlerNummer(ordner.path()), 0);
        QCOMPARE(menueGezeigt_, 1);
        QCOMPARE(meldungen.Prompts(), QStringList{Hinweis});
        QVERIFY(Datenbank().NurLesbar());
        QVERIFY(!Datenbank().Beschreibbar());
        QCOMPARE(Datenbank()
                     .OpenRecordset(QStringLiteral("SELECT name FROM cocktails"))
                     .Fields(0)
                     .Value()
                     .toString(),
                 QStringLiteral("Gimlet"));
        // One attempt for each way of writing: a transaction, a statement, a SELECT INTO, a new
        // record and a deletion. For the records it does not matter which call in the sequence
        // refuses, as long as number and text are right.
        const QList<std::function<void()>> schreiben{
            [] { db::Transaktion t(Datenbank()); },
            [] { Datenbank().Execute(QStringLiteral("DROP TABLE cocktails")); },
            [] { Datenbank().Execute(QStringLiteral("SELECT name INTO tempA FROM cocktails")); },
            [] {
                db::Recordset satz = Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM deko"));
                satz.AddNew();
                satz.Fields(QStringLiteral("name")).SetValue(QStringLiteral("Olive"));
                satz.Update();
            },
            [] {
                db::Recordset satz = Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM cocktails"));
                satz.Delete();
            },
        };
        for (const auto& schreibversuch : schreiben) {
            try {
                schreibversuch();
                // Reached only if the attempt went through; QFAIL then ends the test.
                QFAIL("a write on a collection opened for reading");
            } catch (const Fehler& f) {
                QCOMPARE(f.Nummer(), fehlernummer::NichtBeschreibbar);
                QCOMPARE(f.Beschreibung(), Hinweis);
            }
        }
        // The check beside the work finds nothing, and the file stays read-only.
        QTRY_VERIFY_WITH_TIMEOUT(!Datenbank().PruefungLaeuft(), 10000);
        QVERIFY(Datenbank().NurLesbar());
        // Still only the notice from the start: neither the refused writes nor the background
        // check opened another message.
        QCOMPARE(meldungen.Prompts().size(), 1);
        HauptModul::Datenbank.reset();
        QCOMPARE(Pruefsumme(pfad), vorher);
        QVERIFY(!QFile::exists(pfad + QStringLiteral("-journal")));
    }

    // A medium mounted read-only (here in a mount namespace of a child of this test): the program
    // opens for reading, and where a write reaches the engine after all (a tool opening for
    // writing) 3051 names the medium, not the rights.
    void schreibgeschuetzterDatentraeger() {
        QTemporaryDir ordner;
        const QString pfad = SammlungMitEinemCocktail(ordner);
        const QByteArray vorher = Pruefsumme(pfad);
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("MIXOTHEK_TEST_NURLESEN"), ordner.path());
        kind.setProcessEnvironment(umgebung);
        const QString d = ordner.path();
        // unshare gives the child its own mount namespace and maps the user to root there, so the
        // mount vanishes with the child. The folder is bound onto itself and then remounted
        // read-only. In the script $1 is the folder and $2 this test program, which is run again
        // with nurLesenKind as the only function.
        kind.start(
            QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
             QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$2\" "
                            "nurLesenKind"),
             QStringLiteral("sh"), d, QCoreApplication::applicationFilePath()});
        if (!kind.waitForStarted()) QSKIP("unshare is not available");
        QVERIFY(kind.waitForFinished(60000));
        const QString aus = QString::fromUtf8(kind.readAllStandardOutput());
        const QString fehler = QString::fromUtf8(kind.readAllStandardError());
        // The steps in the script are joined by &&, so a refused mount means the test program
        // never runs and never prints "gestartet". That is a limit of the machine, so the test is
        // skipped.
        if (!aus.contains(QStringLiteral("gestartet")))
            QSKIP(qPrintable(QStringLiteral("no read-only mount without privileges here: ") + fehler));
        QVERIFY2(aus.contains(QStringLiteral("gestartet 0 nurlesbar 1")), qPrintable(aus + fehler));
        QVERIFY2(aus.contains(QStringLiteral("schreiben 3051 ") + Hinweis), qPrintable(aus + fehler));
        QVERIFY2(aus.contains(QStringLiteral("werkzeug 3051")) &&
                     aus.contains(QStringLiteral("schreibgeschützten Datenträger")) &&
                     !aus.contains(QStringLiteral("Schreibrecht auf die Datei")),
                 qPrintable(aus + fehler));
        QCOMPARE(Pruefsumme(pfad), vorher);
    }
    // The child's half of the test above. It is a slot like the others, so a normal run calls it
    // too; without the environment variable it skips. Its lines on standard output are what the
    // parent searches, so their wording must match on both sides.
    void nurLesenKind() {
        const QString ordner = qEnvironmentVariable("MIXOTHEK_TEST_NURLESEN");
        if (ordner.isEmpty()) QSKIP("only as the child of schreibgeschuetzterDatentraeger");
        QTextStream aus(stdout);
        MsgBoxRecorder meldungen;
        const int nummer = StartfehlerNummer(ordner);
        // Datenbank() is asked only after a successful start; otherwise the second value is 0. The
        // parent expects "gestartet 0 nurlesbar 1".
        aus << "gestartet " << nummer << " nurlesbar " << (nummer == 0 && Datenbank().NurLesbar())
            << Qt::endl;
        if (nummer == 0) {
            try {
                db::Transaktion t(Datenbank());
            } catch (const Fehler& f) {
                aus << "schreiben " << f.Nummer() << ' ' << f.Beschreibung() << Qt::endl;
            }
        }
        HauptModul::Datenbank.reset();
        try {
            // Goes past Starten and opens the file through a workspace of its own, so the
            // program's refusal does not come first and the engine's answer is seen.
            db::CreateWorkspace(QStringLiteral("Werkzeug"), QStringLiteral("Admin"), QString())
                ->OpenDatabase(ordner + QStringLiteral("/Cocktails.mdb"), false, false,
                               QStringLiteral(";pwd="));
        } catch (const Fehler& f) {
            aus << "werkzeug " << f.Nummer() << ' ' << f.Beschreibung() << Qt::endl;
        }
    }

    // A save cut off by a crash: the next start takes the half change back and works on the
    // file as it was before.
    void startNachAbsturzMitJournal() {
        TestDatenbank datei;
        datei.Zutat(QStringLiteral("Gin"));
        datei.Deko(QStringLiteral("Olive"));
        QTemporaryDir ordner;
        // Leaves a copy in the folder as a crash in mid-save would, and returns its path, or an
        // empty string if that did not work.
        const QString kopie = AbgestuerzteKopie(datei.Db(), ordner.path());
        QVERIFY(!kopie.isEmpty());
        QCOMPARE(StartfehlerNummer(ordner.path()), 0);
        QCOMPARE(menueGezeigt_, 1);
        QCOMPARE(Datenbank()
                     .OpenRecordset(QStringLiteral("SELECT name FROM zutaten"))
                     .Fields(0)
                     .Value()
                     .toString(),
                 QStringLiteral("Gin"));
        // Gin and exactly one decoration are the state before the interrupted save. The missing
        // journal further down shows that the recovery was completed.
        QCOMPARE(
            Datenbank().OpenRecordset(QStringLiteral("SELECT count(*) FROM deko")).Fields(0).Value().toInt(),
            1);
        QCOMPARE(Datenbank().Integritaetspruefung(), QStringLiteral("ok"));
        QVERIFY(!QFile::exists(kopie + QStringLiteral("-journal")));
    }

    // Another program holds the file locked for longer than a statement waits: the start reports
    // it as every write does; Retry opens the file once the lock is gone, Abbrechen ends the
    // program.
    void startMitGesperrterDatei_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Wiederholen") << int(ui::vbRetry);
        QTest::newRow("Abbrechen") << int(ui::vbAbort);
    }
    void startMitGesperrterDatei() {
        QFETCH(int, antwort);
        QTemporaryDir ordner;
        const QString pfad = SammlungMitEinemCocktail(ordner);
        auto sperrer = db::CreateWorkspace(QStringLiteral("Sperre"), QStringLiteral("Admin"), QString())
                           ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd="));
        // The second connection holds the exclusive lock until its COMMIT, which comes from the
        // message handler or from the end of the test.
        sperrer->SqlAusfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
        // Shortens the wait for a lock, since the start has to run into it before each report.
        db::Workspace::SetzeWartezeit(200);
        ProgrammendeBeobachter ende;
        QStringList berichte;
        QList<int> knoepfe;
        QStringList titel;
        // Traced for Retry: the first report comes with the lock held, and the next attempt fails
        // too; the second report releases the lock, and the attempt after it opens the file. That
        // makes two reports. With Abort it ends after the first.
        ui::SetzeMsgBox([&](const QString& prompt, int k, const QString& t) -> int {
            berichte << prompt;
            knoepfe << k;
            titel << t;
            // The first Retry meets the lock still held; then the other program lets go.
            if (berichte.size() == 2) sperrer->SqlAusfuehren(QStringLiteral("COMMIT"));
            return antwort == ui::vbRetry ? ui::vbRetry : ui::vbAbort;
        });
        // The handler refers to local variables, so it must be removed before they go, also when a
        // check fails.
        const auto zurueck = qScopeGuard([] { ui::SetzeMsgBox({}); });
        bool beendet = false;
        try {
            HauptModul::Starten(ordner.path(), [this] { ++menueGezeigt_; });
        } catch (const ui::ProgrammBeendet&) {
            beendet = true;
        }
        QVERIFY(!berichte.isEmpty());
        QVERIFY2(berichte.first().contains(QStringLiteral("Nummer: 3045")), qPrintable(berichte.first()));
        QCOMPARE(knoepfe.first(), ui::vbAbortRetryIgnore);
        QCOMPARE(titel.first(), QStringLiteral("Fehler!"));
        if (antwort == ui::vbRetry) {
            QCOMPARE(berichte.size(), 2);
            QVERIFY(!beendet);
            QCOMPARE(menueGezeigt_, 1);
            QCOMPARE(Datenbank()
                         .OpenRecordset(QStringLiteral("SELECT name FROM cocktails"))
                         .Fields(0)
                         .Value()
                         .toString(),
                     QStringLiteral("Gimlet"));
        } else {
            QCOMPARE(berichte.size(), 1);
            QVERIFY(beendet);
            QCOMPARE(ende.Anzahl(), 1);
            QVERIFY(ende.Status() != 0);
            QCOMPARE(menueGezeigt_, 0);
            QVERIFY(!HauptModul::Datenbank);
            // In this branch the handler never reached its second call, so the lock is still held
            // and is released here.
            sperrer->SqlAusfuehren(QStringLiteral("COMMIT"));
        }
    }

    // If the path were inserted first and the other values by further arg() calls, its "%2" would
    // be taken for a placeholder and replaced by one of them.
    void startfehlerTextNenntDateiNummerUndBeschreibung() {
        // A folder name with a placeholder in it must come through as it is.
        const QString text = HauptModul::StartfehlerText(QStringLiteral("/opt/100%2 Mix/Cocktails.mdb"), 3024,
                                                         QStringLiteral("Datei nicht gefunden."));
        QVERIFY2(text.contains(QStringLiteral("/opt/100%2 Mix/Cocktails.mdb")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("3024")));
        QVERIFY(text.contains(QStringLiteral("Datei nicht gefunden.")));
    }

    void passwortAusDerUmgebung() {
        TestDatenbank verschluesselt(QStringLiteral("geheim-123"));
        // The variable is set for an encrypted file and must be returned without a dialog. Its
        // removal also matters for the last check, where the plain file has to give an empty
        // password.
        qputenv("MIXOTHEK_DATENBANKPASSWORT", "geheim-123");
        QCOMPARE(HauptModul::PasswortAusEinstellung(verschluesselt.Pfad()), QStringLiteral("geheim-123"));
        // Read once, it is gone from the environment (and from what a child would inherit).
        QVERIFY(!qEnvironmentVariableIsSet("MIXOTHEK_DATENBANKPASSWORT"));
        TestDatenbank klar;
        QVERIFY(!HauptModul::DateiIstVerschluesselt(klar.Pfad()));
        QVERIFY(HauptModul::DateiIstVerschluesselt(verschluesselt.Pfad()));
        // A plain file needs no prompt: this would block if it asked.
        QCOMPARE(HauptModul::PasswortAusEinstellung(klar.Pfad()), QString());
    }

    void passwortWirdVerdecktErfragt() {
        TestDatenbank verschluesselt(QStringLiteral("geheim-123"));
        qunsetenv("MIXOTHEK_DATENBANKPASSWORT");
        bool verdeckt = false;
        // The password call blocks in the dialog's own event loop, so the timer is set beforehand
        // and fires once the dialog is open. The echo mode is read before accept() closes it.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            verdeckt = dialog->textEchoMode() == QLineEdit::Password;
            dialog->setTextValue(QStringLiteral("geheim-123"));
            dialog->accept();
        });
        QCOMPARE(HauptModul::PasswortAusEinstellung(verschluesselt.Pfad()), QStringLiteral("geheim-123"));
        QVERIFY(verdeckt);

        QTimer::singleShot(0, this, [] {
            if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        try {
            // Cancelling does not return an empty password but throws, with the same number as a
            // wrong one, so the start ends there.
            HauptModul::PasswortAusEinstellung(verschluesselt.Pfad());
            QFAIL("Abbrechen muss den Start beenden");
        } catch (const Fehler& fehler) {
            QCOMPARE(fehler.Nummer(), fehlernummer::FalschesKennwort);
        }
    }

    void programmendeGibtDieDatenbankFrei() {
        TestDatenbank datei;
        // TestDatenbank supplies the open database; the workspace is set here so that both exist
        // and their release can be seen.
        HauptModul::Arbeitsbereich =
            db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        ProgrammendeBeobachter beobachter;
        QVERIFY(HauptModul::Datenbank);
        try {
            // Under the observer the end of the program arrives as an exception. It is swallowed
            // because only the state afterwards is of interest.
            HauptModul::Programmende();
        } catch (const ui::ProgrammBeendet&) {
        }
        QCOMPARE(beobachter.Anzahl(), 1);
        QVERIFY(!HauptModul::Datenbank);
        QVERIFY(!HauptModul::Arbeitsbereich);
    }

    // Closing the program ends with status 0; the end after an error report with another one,
    // as a failed start does.
    void endeNachFehlerberichtIstNichtNull() {
        TestDatenbank datei;
        MsgBoxRecorder meldungen;
        ProgrammendeBeobachter beobachter;
        // The error is reported in one message and then ends the program once; the end does not
        // leave EreignisBehandeln as an exception, unlike the direct call of Programmende below.
        ui::EreignisBehandeln([] { throw Fehler(3021, QStringLiteral("Kein aktueller Datensatz.")); });
        QCOMPARE(meldungen.Aufrufe().size(), 1);
        QCOMPARE(beobachter.Anzahl(), 1);
        QVERIFY(beobachter.Status() != 0);
        QVERIFY_THROWS_EXCEPTION(ui::ProgrammBeendet, HauptModul::Programmende());
        QCOMPARE(beobachter.Status(), 0);
    }

    // The real program: without its database it reports the file on standard error and shows
    // no main menu.
    void programmOhneDatenbankMeldetDenFehler() {
        QTemporaryDir ordner;
        const QString exe = ordner.filePath(QStringLiteral("mixothek"));
        // The program looks for its database in its own folder, so a copy in an empty folder is
        // enough to make it miss the file. The offscreen platform lets it run without a display.
        QVERIFY(QFile::copy(QStringLiteral(MIXOTHEK_EXE), exe));
        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        programm.setProcessEnvironment(umgebung);
        programm.setWorkingDirectory(QDir::rootPath());
        programm.start(exe, {});
        QVERIFY(programm.waitForStarted());
        QByteArray fehlerausgabe;
        // The expression is evaluated again on each try, so += collects output that arrives in
        // pieces, for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT((fehlerausgabe += programm.readAllStandardError()).contains("3024"), 10000);
        QVERIFY(fehlerausgabe.contains(QDir::toNativeSeparators(ordner.filePath("Cocktails.mdb")).toUtf8()));
        // The program is ended whatever it is showing, and waited for before its folder is checked
        // and removed.
        programm.kill();
        programm.waitForFinished();
        QVERIFY(!QFile::exists(ordner.filePath(QStringLiteral("Cocktails.mdb"))));
    }
};

// Creates the QApplication that the dialogs need and reads the command line, which is how the
// child process can run nurLesenKind alone.
QTEST_MAIN(TestHauptModul)
#include "tst_HauptModul.moc"
