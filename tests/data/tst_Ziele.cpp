// The homepage is written without a sync per page and made durable once before it takes the old
// one's place: a program killed between writing the pages and that swap leaves the earlier
// homepage exactly as it was.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "Prozesslauf.h"
#include "Testumgebung.h"
#include "data/Datenbank.h"
#include "sammlung/Web.h"

namespace {

// Every file and folder below `ordner` with its content.
QMap<QString, QByteArray> Abbild(const QString& ordner) {
    QMap<QString, QByteArray> alles;
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        alles.insert(QDir(ordner).relativeFilePath(pfad),
                     QFileInfo(pfad).isDir() || !datei.open(QIODevice::ReadOnly) ? QByteArray("<Ordner>")
                                                                                 : datei.readAll());
    }
    return alles;
}

constexpr const char* KindDatei = "MIXOTHEK_TEST_HOMEPAGE_DATEI";
constexpr const char* KindZiel = "MIXOTHEK_TEST_HOMEPAGE_ZIEL";

}  // namespace

class TestZiele : public QObject {
    Q_OBJECT

private slots:
    // The child: writes the homepage and is killed once its last page is written, before the
    // style sheet, the sync and the swap.
    void homepageKind() {
        const QString datei = qEnvironmentVariable(KindDatei);
        if (datei.isEmpty()) QSKIP("only as the child of killZwischenSchreibenUndTausch");
        auto datenbank = db::CreateWorkspace(QStringLiteral("Kind"), QStringLiteral("Admin"), QString())
                             ->OpenDatabase(datei, false, true, QStringLiteral(";pwd="));
        web::HomepageSchreiben(*datenbank, qEnvironmentVariable(KindZiel), {},
                               [](qsizetype geschrieben, qsizetype gesamt) {
                                   if (geschrieben == gesamt) ::raise(SIGKILL);
                                   return true;
                               });
        QFAIL("not killed");
    }

    void killZwischenSchreibenUndTausch() {
        TestDatenbank sammlung;
        for (int i = 0; i < 40; ++i) sammlung.Cocktail(QStringLiteral("Cocktail %1").arg(i));
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("seite"));
        {
            TestDatenbank frueher;
            frueher.Cocktail(QStringLiteral("Früher"));
            web::HomepageSchreiben(frueher.Db(), ziel);
        }
        const QMap<QString, QByteArray> davor = Abbild(ziel);
        QVERIFY(davor.size() > 1);

        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(KindDatei), sammlung.Pfad());
        umgebung.insert(QString::fromLatin1(KindZiel), ziel);
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("homepageKind")});
        const Lauf lauf = Abwarten(kind);
        QVERIFY2(kind.exitStatus() == QProcess::CrashExit, qPrintable(lauf.alles()));
        QCOMPARE(Abbild(ziel), davor);
        // The new pages it wrote are beside it, under the building name the next run removes.
        const QStringList bau =
            QDir(ordner.path()).entryList({QStringLiteral(".seite.entsteht-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(bau.size(), 1);
        QVERIFY(QDir(ordner.filePath(bau.first())).entryList(QDir::Files).size() > 40);

        // The next run puts the whole new homepage in place.
        web::BaustelleAufraeumen(ordner.filePath(bau.first()));
        const web::HomepageBilanz bilanz = web::HomepageSchreiben(sammlung.Db(), ziel);
        QCOMPARE(bilanz.cocktails, 40);
        QVERIFY(Abbild(ziel) != davor);
    }
};

QTEST_MAIN(TestZiele)
#include "tst_Ziele.moc"
