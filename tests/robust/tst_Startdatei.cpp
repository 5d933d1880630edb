// What stands in the place of Cocktails.mdb at start-up: a pipe or a folder is reported at once as
// not being a file, by the real program, with no main menu and without waiting for ever. And what
// lies beside it under the names of the engine's own files: only the engine's files are taken.
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include "Absturz.h"
#include "Testumgebung.h"
#include "start/HauptModul.h"

class TestStartdatei : public QObject {
    Q_OBJECT

private slots:
    void keineDatei_data() {
        QTest::addColumn<QString>("art");
        QTest::newRow("Pipe") << "pipe";
        QTest::newRow("Ordner") << "ordner";
    }
    void keineDatei() {
        QFETCH(QString, art);
        QTemporaryDir ordner;
        const QString exe = ordner.filePath(QStringLiteral("mixothek"));
        QVERIFY(QFile::copy(QStringLiteral(MIXOTHEK_EXE), exe));
        const QString datei = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        if (art == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(datei).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(datei));

        QProcess programm;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.remove(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"));  // the password prompt's path
        programm.setProcessEnvironment(umgebung);
        programm.start(exe, {});
        QVERIFY(programm.waitForStarted());
        QByteArray fehlerausgabe;
        // The report shows a message box and waits there; its text is on standard error already.
        QTRY_VERIFY_WITH_TIMEOUT(
            (fehlerausgabe += programm.readAllStandardError()).contains("ist keine Datei"), 10000);
        QVERIFY(fehlerausgabe.contains("41003"));
        QVERIFY(!fehlerausgabe.contains("nicht gefunden"));
        programm.kill();
        programm.waitForFinished();
    }

    // A backup, an export or a homepage saved under the name of the journal, the log or its
    // shared memory, a link there, also beside the file a linked Cocktails.mdb leads to: the
    // start is refused with the file named, and both files stay as they are (the engine would
    // have deleted the backup, or not started at all). The engine's own files are taken.
    void fremdeNebendatei_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<int>("nummer");
        const int fremd = fehlernummer::FremdeNebendatei;
        QTest::newRow("Sicherung als Journal") << "sicherung"
                                               << "-journal" << fremd;
        QTest::newRow("Sicherung als Log") << "sicherung"
                                           << "-wal" << fremd;
        QTest::newRow("Export als gemeinsamer Speicher") << "export"
                                                         << "-shm" << fremd;
        QTest::newRow("Homepage als Journal") << "ordner"
                                              << "-journal" << fremd;
        QTest::newRow("Verknüpfung als Log") << "verweis"
                                             << "-wal" << fremd;
        QTest::newRow("Sicherung neben der verknüpften Datei") << "verknuepft"
                                                               << "-journal" << fremd;
        QTest::newRow("leeres Journal") << "leer"
                                        << "-journal" << 0;
        QTest::newRow("Journal eines Absturzes") << "absturz"
                                                 << "-journal" << 0;
    }
    void fremdeNebendatei() {
        QFETCH(QString, fall);
        QFETCH(QString, endung);
        QFETCH(int, nummer);
        TestDatenbank sammlung;
        sammlung.Zutat(QStringLiteral("Gin"));
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        QString echt = datei;
        if (fall == QLatin1String("absturz")) {
            QCOMPARE(AbgestuerzteKopie(sammlung.Db(), ordner.path()), datei);
        } else if (fall == QLatin1String("verknuepft")) {
            QVERIFY(QDir().mkpath(ordner.filePath(QStringLiteral("echt"))));
            echt = ordner.filePath(QStringLiteral("echt/sammlung.mdb"));
            QVERIFY(QFile::copy(sammlung.Pfad(), echt));
            QVERIFY(QFile::link(echt, datei));
        } else {
            QVERIFY(QFile::copy(sammlung.Pfad(), datei));
        }
        const QString neben = echt + endung;
        if (fall == QLatin1String("sicherung") || fall == QLatin1String("verknuepft")) {
            QVERIFY(QFile::copy(sammlung.Pfad(), neben));
        } else if (fall == QLatin1String("export")) {
            QFile f(neben);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"format\": \"mixothek-sammlung\"}\n");
        } else if (fall == QLatin1String("ordner")) {
            QVERIFY(QDir().mkpath(neben + QStringLiteral("/seite")));
        } else if (fall == QLatin1String("verweis")) {
            QVERIFY(QFile::link(sammlung.Pfad(), neben));
        } else if (fall == QLatin1String("leer")) {
            QFile f(neben);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QByteArray dateiVorher = Pruefsumme(echt), nebenVorher = Pruefsumme(neben);
        int menue = 0;
        HauptModul::Datenbankpasswort = [](const QString&) { return QString(); };
        const auto aufraeumen = qScopeGuard([] {
            HauptModul::Datenbank.reset();
            HauptModul::Arbeitsbereich.reset();
        });

        QString meldung;
        const int ergebnis = Fehlernummer([&] {
            try {
                HauptModul::Starten(ordner.path(), [&] { ++menue; });
            } catch (const Fehler& f) {
                meldung = f.Beschreibung();
                throw;
            }
        });
        QCOMPARE(ergebnis, nummer);
        QCOMPARE(menue, nummer == 0 ? 1 : 0);
        if (nummer == 0) return;
        QVERIFY2(meldung.contains(QDir::toNativeSeparators(neben)), qPrintable(meldung));
        QCOMPARE(Pruefsumme(echt), dateiVorher);
        QCOMPARE(Pruefsumme(neben), nebenVorher);
        QVERIFY(QFileInfo::exists(neben) || QFileInfo(neben).isSymLink());
    }
};

QTEST_MAIN(TestStartdatei)
#include "tst_Startdatei.moc"
