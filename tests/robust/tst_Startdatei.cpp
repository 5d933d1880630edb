// What stands in the place of Cocktails.mdb at start-up: a pipe or a folder is reported at once as
// not being a file, by the real program, with no main menu and without waiting for ever.
#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
};

QTEST_MAIN(TestStartdatei)
#include "tst_Startdatei.moc"
