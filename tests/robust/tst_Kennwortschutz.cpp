// The password from MIXOTHEK_DATENBANKPASSWORT in no core dump and in no memory that outlives its
// use: the program and the tool turn core dumps off at their start and take the password out of
// their environment; once the program has opened its file, no copy of the password is left in
// its memory.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Prozesslauf.h"
#include "Testumgebung.h"
#include "data/Prozessschutz.h"
#include "start/HauptModul.h"

namespace {

constexpr char KindOrdner[] = "MIXOTHEK_TEST_SCHUTZ_ORDNER";
constexpr char KindMaske[] = "MIXOTHEK_TEST_SCHUTZ_MASKE";  // the password's UTF-8, each byte ^ Maske
constexpr char Maske = 0x5a;

QByteArray Maskiert(const QByteArray& bytes) {
    QByteArray m = bytes;
    for (char& c : m) c = char(c ^ Maske);
    return m;
}

// A sanitizer's runtime reads the environment block into a buffer of its own before main() runs;
// that copy is the sanitizer's, not the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MitSanitizer = true;
#elif defined(__has_feature)
constexpr bool MitSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool MitSanitizer = false;
#endif

// How often the masked bytes, unmasked, stand in this process's readable memory. Each byte is
// compared in its masked form, so that the search itself makes no copy of what it looks for.
int Vorkommen(const QByteArray& maskiert) {
    static const QByteArray eintrag("MIXOTHEK_DATENBANKPASSWORT=");
    QFile karte(QStringLiteral("/proc/self/maps"));
    if (!karte.open(QIODevice::ReadOnly) || maskiert.isEmpty()) return -1;
    const QList<QByteArray> zeilen = karte.readAll().split('\n');
    const quintptr laenge = quintptr(maskiert.size());
    const quintptr vorlauf = quintptr(eintrag.size());
    constexpr quintptr Stueck = quintptr(1) << 20;
    std::vector<char> puffer(vorlauf + Stueck + laenge);
    int anzahl = 0;
    for (const QByteArray& zeile : zeilen) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        if (teile.size() < 2 || teile[1].at(0) != 'r' || zeile.contains("[vvar]") ||
            zeile.contains("[vsyscall]"))
            continue;
        const QList<QByteArray> bereich = teile[0].split('-');
        const quintptr von = bereich[0].toULongLong(nullptr, 16);
        const quintptr bis = bereich[1].toULongLong(nullptr, 16);
        // A sanitizer's shadow memory is reserved by the terabyte; no block of the heap is that large.
        if (bis - von > (quintptr(1) << 32)) continue;
        // Read through the kernel, piece by piece, each with the bytes just before it and an
        // overlap after it: a page that cannot be read gives an error, not a crash.
        for (quintptr stelle = von; stelle < bis; stelle += Stueck) {
            const quintptr anfang = stelle - qMin(vorlauf, stelle - von);
            const quintptr ende = qMin(bis, stelle + Stueck + laenge - 1);
            iovec hier{puffer.data(), ende - anfang};
            iovec dort{reinterpret_cast<void*>(anfang), ende - anfang};
            const ssize_t gelesen = process_vm_readv(getpid(), &hier, 1, &dort, 1, 0);
            if (gelesen <= 0) continue;
            for (quintptr i = stelle - anfang;
                 i + laenge <= quintptr(gelesen) && i < stelle - anfang + Stueck; ++i) {
                quintptr j = 0;
                while (j < laenge && char(puffer[i + j] ^ Maske) == maskiert[qsizetype(j)]) ++j;
                if (j < laenge) continue;
                const bool inUmgebungskopie =
                    MitSanitizer && i >= vorlauf &&
                    std::memcmp(&puffer[i - vorlauf], eintrag.constData(), vorlauf) == 0;
                if (!inUmgebungskopie) ++anzahl;
            }
        }
    }
    return anzahl;
}

// The masked UTF-16 form of the masked UTF-8 text (ASCII passwords only).
QByteArray Utf16Maskiert(const QByteArray& maskiert) {
    QByteArray m;
    for (const char c : maskiert) m.append(c).append(char(0 ^ Maske));
    return m;
}

// The child: started with the password in its environment, it protects itself as main() does,
// starts on the encrypted file with the program's own password setting and reports.
int Kind(int argc, char** argv) {
    db::ProzessSchuetzen();
    QCoreApplication anwendung(argc, argv);
    const QByteArray maskiert = QByteArray::fromHex(qgetenv(KindMaske));
    QTextStream aus(stdout);
    rlimit kern{};
    ::getrlimit(RLIMIT_CORE, &kern);
    aus << "kern " << kern.rlim_cur << '/' << kern.rlim_max << '\n';
    aus << "dumpable " << ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) << '\n';
    aus << "gesetzt " << (std::getenv("MIXOTHEK_DATENBANKPASSWORT") ? 1 : 0) << '\n';
    // A process that cannot be dumped may not be allowed to read its own block either; then the
    // search through the memory, which holds the block, answers for it.
    QFile umgebung(QStringLiteral("/proc/self/environ"));
    if (umgebung.open(QIODevice::ReadOnly))
        aus << "im Umgebungsblock " << (Maskiert(umgebung.readAll()).contains(maskiert) ? 1 : 0) << '\n';
    int geoeffnet = 0;
    try {
        HauptModul::Starten(qEnvironmentVariable(KindOrdner));
        // The damage check's connection makes its key on its own thread; once the check is done,
        // neither connection may hold a copy.
        QDeadlineTimer frist(10000);
        while (HauptModul::Datenbank->PruefungLaeuft() && !frist.hasExpired()) QThread::msleep(5);
        geoeffnet = HauptModul::Datenbank->OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails"))
                        .Fields(0)
                        .Value()
                        .toInt();
    } catch (const Fehler& f) {
        aus << "Fehler " << f.Nummer() << '\n';
    }
    aus << "Cocktails " << geoeffnet << '\n';
    aus << "UTF-8 " << Vorkommen(maskiert) << '\n';
    aus << "UTF-16 " << Vorkommen(Utf16Maskiert(maskiert)) << '\n';
    aus.flush();
    HauptModul::Datenbank.reset();
    return 0;
}

// Long: the allocator reuses the small blocks of a short password that were freed without being
// overwritten, and a forgotten copy would go unseen.
QString ZufallsKennwort() {
    static const char zeichen[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString k = QStringLiteral("Kw-");
    for (int i = 0; i < 300; ++i)
        k += QLatin1Char(zeichen[QRandomGenerator::global()->bounded(int(sizeof zeichen - 1))]);
    return k;
}

// The line "Max core file size …" of another process's limits: soft and hard limit.
QString Kernlimit(qint64 pid) {
    QFile grenzen(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!grenzen.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& zeile : grenzen.readAll().split('\n'))
        if (zeile.startsWith("Max core file size"))
            return QString::fromLatin1(zeile.mid(26).simplified().split(' ').mid(0, 2).join(' '));
    return {};
}

// Whether another process's environment block still shows the password; a process that cannot
// be dumped does not let another one of the same user read it at all.
bool UmgebungZeigt(qint64 pid, const QString& kennwort) {
    QFile umgebung(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!umgebung.open(QIODevice::ReadOnly)) return false;
    return umgebung.readAll().contains(kennwort.toUtf8());
}

}  // namespace

class TestKennwortschutz : public QObject {
    Q_OBJECT

private slots:
    void kindprozess() {
        const QString kennwort = ZufallsKennwort();
        QTemporaryDir ordner;
        {
            TestDatenbank datei(kennwort);
            datei.Cocktail(QStringLiteral("Gimlet"));
            QVERIFY(QFile::copy(datei.Pfad(), ordner.filePath(QStringLiteral("Cocktails.mdb"))));
        }
        QProcess kind;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), kennwort);
        umgebung.insert(QString::fromLatin1(KindOrdner), ordner.path());
        umgebung.insert(QString::fromLatin1(KindMaske),
                        QString::fromLatin1(Maskiert(kennwort.toUtf8()).toHex()));
        kind.setProcessEnvironment(umgebung);
        kind.start(QCoreApplication::applicationFilePath(), {});
        const Lauf lauf = Abwarten(kind);
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        QMap<QString, QString> bericht;
        for (const QString& zeile : lauf.aus.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            bericht[zeile.section(QLatin1Char(' '), 0, -2)] = zeile.section(QLatin1Char(' '), -1);
        const QString alles = lauf.alles();
        QVERIFY2(bericht.value(QStringLiteral("kern")) == QLatin1String("0/0"), qPrintable(alles));
        QVERIFY2(bericht.value(QStringLiteral("dumpable")) == QLatin1String("0"), qPrintable(alles));
        QVERIFY2(bericht.value(QStringLiteral("gesetzt")) == QLatin1String("0"), qPrintable(alles));
        QVERIFY2(
            bericht.value(QStringLiteral("im Umgebungsblock"), QStringLiteral("0")) == QLatin1String("0"),
            qPrintable(alles));
        // The password was read (the file opened with it), and afterwards no copy of it is left.
        QVERIFY2(bericht.value(QStringLiteral("Cocktails")) == QLatin1String("1"), qPrintable(alles));
        QVERIFY2(bericht.value(QStringLiteral("UTF-8")) == QLatin1String("0"), qPrintable(alles));
        QVERIFY2(bericht.value(QStringLiteral("UTF-16")) == QLatin1String("0"), qPrintable(alles));
    }

    // The real program and the real tool, seen from outside while they run: the program waits in
    // the report of its missing file, the tool for a lock that this test holds.
    void programmUndWerkzeug_data() {
        QTest::addColumn<bool>("werkzeug");
        QTest::newRow("Programm") << false;
        QTest::newRow("mixothek-db sichern") << true;
    }
    void programmUndWerkzeug() {
        QFETCH(bool, werkzeug);
        const QString kennwort = ZufallsKennwort();
        QTemporaryDir ordner;
        QProcess prozess;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), kennwort);
        umgebung.insert(QStringLiteral("MIXOTHEK_SICHERN_WARTEN_MS"), QStringLiteral("60000"));
        prozess.setProcessEnvironment(umgebung);
        TestDatenbank gesperrt(kennwort);  // the tool's source
        std::shared_ptr<db::Database> sperre;
        if (werkzeug) {
            sperre = db::CreateWorkspace(QStringLiteral("Sperre"), QStringLiteral("Admin"), QString())
                         ->OpenDatabase(gesperrt.Pfad(), false, false, QStringLiteral(";pwd=") + kennwort);
            sperre->SqlAusfuehren(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            sperre->SqlAusfuehren(QStringLiteral("BEGIN EXCLUSIVE"));
            prozess.start(QStringLiteral(MIXOTHEK_DB), {QStringLiteral("sichern"), gesperrt.Pfad(),
                                                        ordner.filePath(QStringLiteral("kopie.mdb"))});
        } else {
            const QString exe = ordner.filePath(QStringLiteral("mixothek"));
            QVERIFY(QFile::copy(QStringLiteral(MIXOTHEK_EXE), exe));
            prozess.start(exe, {});
        }
        QVERIFY(prozess.waitForStarted());
        const qint64 pid = prozess.processId();
        QTRY_COMPARE_WITH_TIMEOUT(Kernlimit(pid), QStringLiteral("0 0"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!UmgebungZeigt(pid, kennwort), 10000);
        QCOMPARE(prozess.state(), QProcess::Running);
        prozess.kill();
        prozess.waitForFinished();
        if (sperre) sperre->SqlAusfuehren(QStringLiteral("COMMIT"));
    }
};

int main(int argc, char** argv) {
    if (std::getenv(KindOrdner)) return Kind(argc, argv);
    QApplication anwendung(argc, argv);
    TestKennwortschutz test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Kennwortschutz.moc"
