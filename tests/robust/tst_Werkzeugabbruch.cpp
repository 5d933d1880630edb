// mixothek-db ended in the middle of its work, each command at random moments of a measured
// run: SIGINT and SIGTERM let it take away what it was building before it ends; after SIGKILL,
// which it cannot catch, the next run of any command takes it away, as it does for every run
// that no longer exists. What is there afterwards is complete or the state before, never half.
// The cleaning never touches what a living run builds, nor what the tool did not write.
//
// MIXOTHEK_ABBRUCH_ANZAHL sets the kills per command and signal (default 4);
// MIXOTHEK_ABBRUCH_SAAT repeats a run with the seed it printed.
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <csignal>

#include "Prozesslauf.h"
#include "data/Datenbank.h"
#include "data/Transaktion.h"

namespace {

const QString werkzeug = QStringLiteral(MIXOTHEK_DB);

Lauf werkzeugLauf(const QStringList& argumente) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"));
    p.setProcessEnvironment(umgebung);
    p.start(werkzeug, argumente);
    return Abwarten(p);
}

QStringList reste(const QString& ordner) {
    return QDir(ordner).entryList({QStringLiteral("*.entsteht-*")},
                                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QStringList dateien(const QString& ordner) {
    QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden);
    namen.sort();
    return namen;
}

// The number of a process that has just ended: none has it now.
qint64 totePid() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}

}  // namespace

class TestWerkzeugabbruch : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    QString quelle_;
    QString json_;
    QStringList kleineHomepage_, grosseHomepage_;
    int abbrueche_ = 0, mittendrin_ = 0, kills_ = 0, killReste_ = 0;
    QString pfad(const QString& name) const { return ordner_.filePath(name); }

    // Whatever the command left under its target is whole, or the state before.
    void ganzOderFrueher(const QString& befehl, const QString& ziel) {
        if (befehl == QLatin1String("homepage")) {
            const QStringList da = dateien(ziel);
            QVERIFY2(da == kleineHomepage_ || da == grosseHomepage_, qPrintable(da.join(u' ')));
            return;
        }
        if (!QFileInfo::exists(ziel)) return;
        if (befehl == QLatin1String("export") || befehl == QLatin1String("rezepte")) {
            QFile datei(ziel);
            QVERIFY(datei.open(QIODevice::ReadOnly));
            QVERIFY2(!QJsonDocument::fromJson(datei.readAll()).isNull(), qPrintable(ziel));
            return;
        }
        const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), ziel});
        QVERIFY2(pruefung.code == 0, qPrintable(pruefung.alles()));
    }

private slots:
    void initTestCase() {
        QVERIFY(ordner_.isValid());
        quelle_ = pfad(QStringLiteral("Cocktails.mdb"));
        QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), quelle_, QStringLiteral("--beispiele")}).code, 0);
        {
            // Large enough that every command takes a while.
            auto datenbank = db::CreateWorkspace(QStringLiteral("Test"), QStringLiteral("Admin"), QString())
                                 ->OpenDatabase(quelle_, false, false, QStringLiteral(";pwd="));
            db::Transaktion t(*datenbank);
            for (int i = 0; i < 500; ++i) {
                datenbank->Execute(QStringLiteral("INSERT INTO cocktails (name, zubereitung) VALUES (?, ?)"),
                                   {QStringLiteral("Abbruch %1").arg(i), QString(400, u'z')});
                datenbank->Execute(
                    QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, menge, pflicht) "
                                   "VALUES (last_insert_rowid(), 1 + ? % 60, '4 cl', 1)"),
                    {i});
            }
            t.Commit();
        }
        json_ = pfad(QStringLiteral("sammlung.json"));
        QCOMPARE(werkzeugLauf({QStringLiteral("export"), quelle_, json_}).code, 0);
        const QString klein = pfad(QStringLiteral("klein.mdb"));
        QCOMPARE(werkzeugLauf({QStringLiteral("anlegen"), klein}).code, 0);
        QCOMPARE(werkzeugLauf({QStringLiteral("homepage"), klein, pfad(QStringLiteral("vorher"))}).code, 0);
        kleineHomepage_ = dateien(pfad(QStringLiteral("vorher")));
        const Lauf gross =
            werkzeugLauf({QStringLiteral("homepage"), quelle_, pfad(QStringLiteral("nachher"))});
        QVERIFY2(gross.code == 0, qPrintable(gross.alles()));
        grosseHomepage_ = dateien(pfad(QStringLiteral("nachher")));
    }

    void cleanupTestCase() {
        qInfo(
            "%d Abbrüche mit SIGINT oder SIGTERM (%d davon mitten im Lauf): keine Reste; %d mit SIGKILL, "
            "%d-mal blieb ein Rest, jeder vom nächsten Lauf entfernt",
            abbrueche_, mittendrin_, kills_, killReste_);
    }

    void abbrechen_data() {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<int>("signal");
        for (const char* befehl : {"anlegen", "sichern", "import", "export", "rezepte", "homepage"})
            for (const auto& [name, signal] :
                 {std::pair{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGKILL", SIGKILL}})
                QTest::addRow("%s, %s", befehl, name) << QString::fromLatin1(befehl) << signal;
    }
    void abbrechen() {
        QFETCH(QString, befehl);
        QFETCH(int, signal);
        bool ok = false;
        const quint32 saatVorgabe = quint32(qEnvironmentVariableIntValue("MIXOTHEK_ABBRUCH_SAAT", &ok));
        const quint32 saat = ok ? saatVorgabe : QRandomGenerator::global()->generate();
        qInfo("Saat %u", saat);
        QRandomGenerator zufall(saat);
        const int anzahl = qEnvironmentVariableIntValue("MIXOTHEK_ABBRUCH_ANZAHL", &ok);
        const QString ziel = pfad(befehl == QLatin1String("homepage") ? QStringLiteral("seite")
                                                                      : QStringLiteral("ziel.") + befehl);
        QStringList argumente{befehl};
        if (befehl == QLatin1String("import"))
            argumente << json_;
        else if (befehl != QLatin1String("anlegen"))
            argumente << quelle_;
        argumente << ziel;
        if (befehl == QLatin1String("anlegen")) argumente << QStringLiteral("--beispiele");
        const auto zuruecksetzen = [&] {
            QFile::remove(ziel);
            QDir(ziel).removeRecursively();
            if (befehl == QLatin1String("homepage"))
                QCOMPARE(
                    werkzeugLauf({QStringLiteral("homepage"), pfad(QStringLiteral("klein.mdb")), ziel}).code,
                    0);
        };

        // The moments reach a little beyond one whole run.
        zuruecksetzen();
        QElapsedTimer uhr;
        uhr.start();
        QCOMPARE(werkzeugLauf(argumente).code, 0);
        const quint32 spanne = quint32(uhr.nsecsElapsed() / 1000 * 11 / 10) + 1;
        for (int versuch = 0; versuch < (ok && anzahl > 0 ? anzahl : 4); ++versuch) {
            zuruecksetzen();
            QProcess p;
            p.start(werkzeug, argumente);
            QVERIFY(p.waitForStarted());
            QThread::usleep(zufall.bounded(spanne));
            ::kill(pid_t(p.processId()), signal);
            QVERIFY(p.waitForFinished(60000));
            const bool unterbrochen = p.exitStatus() == QProcess::CrashExit;
            const QStringList danach = reste(ordner_.path());
            if (signal == SIGKILL) {
                ++kills_;
                if (!danach.isEmpty()) ++killReste_;
                ganzOderFrueher(befehl, ziel);
                // Any command: the check of the collection beside.
                const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), quelle_});
                QVERIFY2(pruefung.code == 0, qPrintable(pruefung.alles()));
                QCOMPARE(reste(ordner_.path()), QStringList());
            } else {
                ++abbrueche_;
                if (unterbrochen) ++mittendrin_;
                QVERIFY2(danach.isEmpty(),
                         qPrintable(QStringLiteral("Versuch %1: %2").arg(versuch).arg(danach.join(u' '))));
                ganzOderFrueher(befehl, ziel);
            }
        }
    }

    // The next run takes away only what it can tell is a dead run's: a living run's file stays,
    // and of a folder under such a name only the homepage's own files go.
    void fremdesBleibt() {
        const QString lebend =
            pfad(QStringLiteral(".x.mdb.entsteht-%1").arg(QCoreApplication::applicationPid()));
        const qint64 tot = totePid();
        const QString totOrdner = pfad(QStringLiteral(".urlaub.entsteht-%1").arg(tot));
        const QString totVerweis = pfad(QStringLiteral(".y.entsteht-%1").arg(tot));
        const QString totDatei = pfad(QStringLiteral(".z.mdb.entsteht-%1-journal").arg(tot));
        for (const QString& datei : {lebend, totDatei}) {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkpath(totOrdner));
        QFile foto(totOrdner + QStringLiteral("/foto.jpg"));
        QVERIFY(foto.open(QIODevice::WriteOnly));
        foto.close();
        QVERIFY(QFile::copy(pfad(QStringLiteral("vorher/index.html")),
                            totOrdner + QStringLiteral("/index.html")));
        QVERIFY(QFile::link(quelle_, totVerweis));

        const Lauf pruefung = werkzeugLauf({QStringLiteral("pruefen"), quelle_});
        QVERIFY2(pruefung.code == 0, qPrintable(pruefung.alles()));
        QVERIFY(QFileInfo::exists(lebend));
        QVERIFY(!QFileInfo::exists(totDatei));
        QCOMPARE(QDir(totOrdner).entryList(QDir::Files), QStringList{QStringLiteral("foto.jpg")});
        QVERIFY(QFileInfo(totVerweis).isSymLink());
        QVERIFY(QFileInfo::exists(quelle_));
        QFile::remove(lebend);
        QFile::remove(totVerweis);
        QDir(totOrdner).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestWerkzeugabbruch)
#include "tst_Werkzeugabbruch.moc"
