/*
 * Builds output files and folders under a temporary name beside their target, moves them into
 * place once complete and turns failures into German reasons. The order matters: Aufgeloest
 * settles the real path, Bauname derives the temporary one in the same folder, a Rohbau takes
 * charge of it before anything is created, DateiSchreiben fills it, Umbenennen moves it, and only
 * then does Fertig() end the charge. Each Rohbau tries to enter its path in the global table
 * `plaetze`, which BeiAbbruch walks when a signal ends the process, so both ways out remove
 * unfinished work through Entfernen. Aufraeumen covers runs that ended without either, recognising
 * them by the process number in the name.
 */
#include "data/Ziele.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlcipher/sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/Dateipruefung.h"
#include "data/Fehler.h"

namespace ziele {

namespace {

// ---- what is under construction, for the signal handler ----
// Fixed places, filled before they are marked taken: the handler reads them without a lock.

constexpr int Plaetze = 8;
// PATH_MAX counts the terminating zero, which is why Belegen accepts only names strictly shorter
// than this.
constexpr size_t Pfadlaenge = PATH_MAX;

// One entry of the handler's table. `art` guards `pfad`: the path may be written only while `art`
// is -1 and read only while it is above 0. The stored value is shifted by one because Art::Datei
// is 0 and would otherwise look like a free place.
struct Platz {
    std::atomic<int> art{0};  // 0 free, -1 being filled, else 1 + Art
    char pfad[Pfadlaenge];
};
Platz plaetze[Plaetze];

// Needed in three situations: removing an unfinished database, refusing a target that is such a
// companion of an existing file, and refusing a database target that already has one beside it.
const char* const Endungen[] = {"-journal", "-wal", "-shm"};

// The field order and types must match the kernel's layout exactly, since the buffer is
// reinterpreted as these records. `d_name` really runs on past its one declared byte up to a zero,
// so the next record is found through `d_reclen`, never through sizeof.
struct Eintrag64 {  // the system's record of a folder entry (getdents64)
    std::uint64_t d_ino;
    std::int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Only calls that a signal handler may make.
void OrdnerLeeren(const char* pfad) noexcept {
    // Deleting entries while a folder is being read can make the reading pass over others, so the
    // folder is opened and read afresh until a round removes nothing. The limit of eight keeps the
    // handler from running on without end.
    for (int runde = 0; runde < 8; ++runde) {
        // O_NOFOLLOW makes the open fail when a link stands at the path, so the contents of a
        // folder elsewhere are not deleted through it.
        const int fd = ::open(pfad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return;
        bool entfernt = false;
        alignas(8) char puffer[8192];
        for (;;) {
            // The raw system call with a buffer on the stack stands in for opendir and readdir,
            // which may allocate memory and so must not run in a signal handler.
            const long n = ::syscall(SYS_getdents64, fd, puffer, sizeof puffer);
            if (n <= 0) break;
            for (long i = 0; i < n;) {
                const auto* e = reinterpret_cast<const Eintrag64*>(puffer + i);
                i += e->d_reclen;
                // This passes over "." and ".." and leaves real subfolders alone; if one exists,
                // the final rmdir fails and the folder stays.
                if (e->d_type == DT_DIR) continue;
                if (::unlinkat(fd, e->d_name, 0) == 0) entfernt = true;
            }
        }
        ::close(fd);
        if (!entfernt) break;
    }
    ::rmdir(pfad);
}

// Shared by the signal handler and the destructor of Rohbau, so it too may use only calls allowed
// in a handler. `art` is in the table's shifted form: 1 for a file, 2 for a database, 3 for a
// folder.
void Entfernen(const char* pfad, int art) noexcept {
    if (art == 1 + int(Art::Ordner)) {
        OrdnerLeeren(pfad);
        return;
    }
    ::unlink(pfad);
    if (art != 1 + int(Art::Datenbank)) return;
    const size_t laenge = std::strlen(pfad);
    // The 16 extra bytes hold the suffix: the longest, "-journal", needs 8 and its terminating
    // zero one more.
    char name[Pfadlaenge + 16];
    if (laenge >= Pfadlaenge) return;
    std::memcpy(name, pfad, laenge);
    for (const char* endung : Endungen) {
        const size_t e = std::strlen(endung);
        // Each suffix is written over the previous one at the same position; e + 1 brings its zero
        // along, so nothing of a longer suffix remains after a shorter one.
        std::memcpy(name + laenge, endung, e + 1);
        ::unlink(name);
    }
}

// Places that are free (0) or still being filled (-1) are skipped, as their path cannot be relied
// on. The default action is restored before the signal is raised again, otherwise this handler
// would be entered a second time instead of the process ending.
extern "C" void BeiAbbruch(int signal) {
    for (Platz& p : plaetze)
        if (const int art = p.art.load(std::memory_order_acquire); art > 0) Entfernen(p.pfad, art);
    ::signal(signal, SIG_DFL);
    ::raise(signal);  // delivered once the handler returns: the process ends as by the signal
}

// Enters a path in the table and returns its index, or -1 when the name is too long or no place is
// free. The exchange from 0 to -1 lets just one thread win a place; the release store afterwards
// pairs with the handler's acquire load, so a positive `art` guarantees a complete path. With -1
// the Rohbau still removes its file in the destructor.
int Belegen(const QString& pfad, Art art) {
    const QByteArray name = QFile::encodeName(pfad);
    if (size_t(name.size()) >= Pfadlaenge) return -1;
    for (int i = 0; i < Plaetze; ++i) {
        int frei = 0;
        if (!plaetze[i].art.compare_exchange_strong(frei, -1)) continue;
        std::memcpy(plaetze[i].pfad, name.constData(), size_t(name.size()) + 1);
        plaetze[i].art.store(1 + int(art), std::memory_order_release);
        return i;
    }
    return -1;  // more at once than ever happens: only the signal's cleanup misses it
}

// ---- reasons ----

QString Anzeige(const QString& pfad) { return QDir::toNativeSeparators(pfad); }

// Making an entry in a folder takes both write and search permission, hence W_OK together with
// X_OK. AT_EACCESS tests the effective user, the one that opening a file is judged by. `*fehler`
// is set only when the answer is false.
bool Beschreibbar(const QString& ordner, int* fehler) {
    if (::faccessat(AT_FDCWD, QFile::encodeName(ordner).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return true;
    *fehler = errno;
    return false;
}

// Why a new file in the folder of `pfad` could not be made. The engine's layer tries again
// read-only after a refusal, so its error number tells nothing; the folder is asked instead.
QString Anlegegrund(const QString& pfad) {
    const QString ordner = QFileInfo(pfad).absolutePath();
    const QFileInfo info(ordner);
    if (!info.exists()) return QStringLiteral("Den Ordner „%1“ gibt es nicht.").arg(Anzeige(ordner));
    if (!info.isDir()) return QStringLiteral("„%1“ ist kein Ordner.").arg(Anzeige(ordner));
    if (int fehler = 0; !Beschreibbar(ordner, &fehler))
        return fehler == EROFS
                   ? QStringLiteral("Der Ordner „%1“ liegt auf einem schreibgeschützten Datenträger.")
                         .arg(Anzeige(ordner))
                   : QStringLiteral("In den Ordner „%1“ darf nicht geschrieben werden.").arg(Anzeige(ordner));
    struct statvfs platz {};
    if (::statvfs(QFile::encodeName(ordner).constData(), &platz) == 0 &&
        (platz.f_bavail == 0 || platz.f_favail == 0))
        return Systemgrund(ENOSPC);
    return QStringLiteral("Die Datei lässt sich im Ordner „%1“ nicht anlegen.").arg(Anzeige(ordner));
}

// The low byte of an extended result code is its basic code, so every variant of SQLITE_FULL is
// caught. SQLITE_IOERR_WRITE, 778, gives 10 (SQLITE_IOERR) and goes on to ask the layer for the
// system's last error number; a general sentence remains when there is none.
QString Schreibgrund(sqlite3_file* datei, int rc) {
    if ((rc & 0xff) == SQLITE_FULL) return Systemgrund(ENOSPC);
    int fehler = 0;
    if (datei->pMethods->xFileControl(datei, SQLITE_FCNTL_LAST_ERRNO, &fehler) == SQLITE_OK && fehler != 0)
        return Systemgrund(fehler);
    return QStringLiteral("Der Datenträger meldet einen Schreibfehler.");
}

// The mask can be read only by setting it, so it is put back at once. With a mask of 022 the
// result is 0666 & ~022 = 0644.
mode_t Dateimodus() {
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

}  // namespace

Fehler NichtGeschriebenFehler(const QString& ziel, const QString& grund) {
    return Fehler(NichtGeschrieben, Einsetzen(QStringLiteral("„%1“ kann nicht geschrieben werden: %2"),
                                              {Anzeige(ziel), grund}));
}

// Numbers that call for the same answer from the user share a sentence; an unlisted one is named
// by its number, so the result is never empty.
QString Systemgrund(int fehlernummer) {
    switch (fehlernummer) {
        case ENOSPC:
            return QStringLiteral("Der Datenträger ist voll.");
        case EDQUOT:
            return QStringLiteral("Das Speicherkontingent auf dem Datenträger ist ausgeschöpft.");
        case EFBIG:
            return QStringLiteral("Die Datei würde größer, als das System einer Datei erlaubt.");
        case EACCES:
        case EPERM:
            return QStringLiteral("Dort darf nicht geschrieben werden.");
        case EROFS:
            return QStringLiteral("Der Datenträger ist schreibgeschützt.");
        case ENOENT:
            return QStringLiteral("Den Ordner gibt es nicht.");
        case ENOTDIR:
            return QStringLiteral("Ein Teil des Pfads ist kein Ordner.");
        case EISDIR:
            return QStringLiteral("Dort liegt ein Ordner.");
        case EEXIST:
            return QStringLiteral("Dort liegt schon etwas.");
        case ENOTEMPTY:
            return QStringLiteral("Der Ordner ist nicht leer.");
        case ENAMETOOLONG:
            return QStringLiteral("Der Name ist zu lang.");
        case ELOOP:
            return QStringLiteral("Der Pfad führt über zu viele Verknüpfungen.");
        case EIO:
            return QStringLiteral("Der Datenträger meldet einen Ein- oder Ausgabefehler.");
        case EXDEV:
            return QStringLiteral("Beides muss auf demselben Datenträger liegen.");
        case EBUSY:
            return QStringLiteral("Der Ordner ist in Gebrauch (etwa als Einhängepunkt eines Datenträgers).");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("Es sind zu viele Dateien geöffnet.");
        default:
            return QStringLiteral("Das System meldet den Fehler Nummer %1.").arg(fehlernummer);
    }
}

// canonicalFilePath() is empty for a path that does not exist, so a new target or a dangling link
// is resolved step by step: first its folder, then the link itself. If "a.db" links to a missing
// "neu.db" in an existing folder, the first round moves on to "neu.db" and the second returns it
// with its real folder. The limit of 40 ends a circle of links, for which the last path reached is
// returned.
QString Aufgeloest(const QString& pfad) {
    QString p = QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
    for (int schritt = 0; schritt < 40; ++schritt) {
        if (const QString echt = QFileInfo(p).canonicalFilePath(); !echt.isEmpty()) return echt;
        const QFileInfo info(p);
        if (const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath(); !ordner.isEmpty())
            p = QDir(ordner).filePath(info.fileName());
        if (!QFileInfo(p).isSymLink()) return p;
        p = QDir::cleanPath(QFileInfo(p).symLinkTarget());  // absolute, also when it leads nowhere
    }
    return p;
}

// Staying in the target's folder keeps the later rename within one file system. For "karte.pdf"
// and process 4711 the name is ".karte.pdf.entsteht-4711"; the pattern in Aufraeumen must change
// along with this format.
QString Bauname(const QString& ziel) {
    const QFileInfo info(ziel);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.entsteht-%2").arg(info.fileName()).arg(QCoreApplication::applicationPid()));
}

// Belegen reads `pfad_`, not the moved-from parameter, and relies on `pfad_` being declared before
// `platz_`. The object has to exist before the file is created, so that no signal falls in
// between.
Rohbau::Rohbau(QString pfad, Art art) : pfad_(std::move(pfad)), art_(art), platz_(Belegen(pfad_, art)) {}

// An empty path means Fertig() has run and the result is left alone. Otherwise removal comes
// before the place is released, so a signal arriving midway still finds the path.
Rohbau::~Rohbau() {
    if (!pfad_.isEmpty()) Entfernen(QFile::encodeName(pfad_).constData(), 1 + int(art_));
    Fertig();
}

// May be called again, as the destructor does: the index is dropped after the first release, so a
// place meanwhile taken by another Rohbau is not freed.
void Rohbau::Fertig() {
    pfad_.clear();
    if (platz_ >= 0) plaetze[platz_].art.store(0, std::memory_order_release);
    platz_ = -1;
}

void SignaleAbfangen() {
    struct sigaction aktion {};
    aktion.sa_handler = BeiAbbruch;
    sigemptyset(&aktion.sa_mask);
    // All three signals are blocked while the handler runs, so a second one cannot interrupt the
    // cleanup and start it over.
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&aktion.sa_mask, s);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction vorher {};
        // A signal ignored by whoever started the tool stays ignored (nohup).
        if (::sigaction(s, nullptr, &vorher) == 0 && vorher.sa_handler == SIG_IGN) continue;
        ::sigaction(s, &aktion, nullptr);
    }
    // A limit on the size of a file then shows as a refused write, reported like a full disk,
    // instead of ending the tool.
    ::signal(SIGXFSZ, SIG_IGN);
}

void Aufraeumen(const QString& ordner, const std::function<void(const QString&)>& ordnerLeeren) {
    // The process number must have no leading zero and at most ten digits. The optional suffix
    // also catches companions whose database is already gone.
    static const QRegularExpression muster(
        QStringLiteral("^\\..+\\.entsteht-([1-9][0-9]{0,9})(-journal|-wal|-shm)?$"));
    const QDir dir(ordner);
    // Hidden is required because the names begin with a dot. The wildcard only narrows the list;
    // the pattern above decides.
    const QStringList namen =
        dir.entryList({QStringLiteral(".*.entsteht-*")},
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : namen) {
        const QRegularExpressionMatch m = muster.match(name);
        if (!m.hasMatch()) continue;
        const qint64 pid = m.captured(1).toLongLong();
        // Ten digits can exceed what pid_t holds, and a cut-off number would ask about some other
        // process. This process's own work is left out too.
        if (pid > INT_MAX || pid == QCoreApplication::applicationPid()) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. ESRCH alone proves
        // it gone; EPERM, for instance, means it runs under another user.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask
        const QString pfad = dir.filePath(name);
        const QFileInfo info(pfad);
        if (info.isSymLink()) continue;  // the tool makes no links
        if (info.isDir()) {
            if (ordnerLeeren) ordnerLeeren(pfad);
        } else if (info.isFile()) {
            QFile::remove(pfad);
        }
    }
}

// Tests run from the name itself to its surroundings, and the first objection is returned. It only
// looks and changes nothing, so the later steps must still handle their own failures.
QString Zielbefund(const QString& ziel, const QStringList& quellen, Art art) {
    if (ziel.isEmpty())
        return QStringLiteral(
            "Es ist kein Ziel angegeben: „“ ist kein Name für eine Datei oder einen Ordner.");
    const QString echt = Aufgeloest(ziel);
    const QString name = Anzeige(ziel);
    const auto nebendatei = [&](const QString& datenbank) {
        return QStringLiteral(
                   "Unter dem Namen „%1“ führt die Datenbank neben „%2“ ihr Journal oder Log; "
                   "was dort liegt, löscht oder überschreibt sie beim nächsten Öffnen von „%2“. "
                   "Bitte einen anderen Namen wählen.")
            .arg(name, Anzeige(datenbank));
    };
    for (const QString& quelle : quellen) {
        if (echt == Aufgeloest(quelle))
            return quelle == ziel
                       ? QStringLiteral("„%1“ ist die Quelle selbst; sie wird nicht überschrieben.").arg(name)
                       : QStringLiteral("„%1“ ist die Quelle „%2“ selbst; sie wird nicht überschrieben.")
                             .arg(name, Anzeige(quelle));
        for (const QString& neben : db::Nebendateien(quelle))
            if (echt == Aufgeloest(neben)) return nebendatei(quelle);
    }
    // Beside any other database as well.
    for (const char* endung : Endungen) {
        const QString e = QString::fromLatin1(endung);
        // With an existing "rezepte.db" the target "rezepte.db-wal" is refused, whereas the same
        // name without that file beside it passes this test.
        if (echt.endsWith(e) && QFileInfo(echt.chopped(e.size())).isFile())
            return nebendatei(echt.chopped(e.size()));
    }
    if (art == Art::Datenbank)
        for (const char* endung : Endungen) {
            const QString neben = echt + QString::fromLatin1(endung);
            // exists() follows links and is false for a dangling one, so links are asked about
            // separately.
            if (QFileInfo::exists(neben) || QFileInfo(neben).isSymLink())
                return QStringLiteral(
                           "Neben „%1“ liegt schon „%2“; die Datenbank nähme es für ihr Journal oder "
                           "Log und würde es löschen oder in die neue Datei übernehmen. Bitte einen "
                           "anderen Namen wählen oder „%2“ wegräumen.")
                    .arg(name, Anzeige(neben));
        }

    // The folder the new file or folder is made in.
    QString ordner = QFileInfo(echt).absolutePath();
    // Missing parents are accepted for a folder target, so the nearest existing ancestor is the
    // one tested. The second condition ends the climb at the root, whose parent is itself.
    if (art == Art::Ordner)
        while (!QFileInfo::exists(ordner) && QFileInfo(ordner).absolutePath() != ordner)
            ordner = QFileInfo(ordner).absolutePath();
    const QFileInfo info(ordner);
    const QString wo = Anzeige(ordner);
    // What is replaced is made anew beside it first.
    const QString folge =
        QFileInfo::exists(echt)
            ? QStringLiteral("„%1“ entsteht dort neu, bevor es das vorhandene ersetzt.").arg(name)
            : QStringLiteral("„%1“ lässt sich dort nicht anlegen.").arg(name);
    if (!info.exists()) return QStringLiteral("Den Ordner „%1“ gibt es nicht; %2").arg(wo, folge);
    if (!info.isDir()) return QStringLiteral("„%1“ ist kein Ordner; %2").arg(wo, folge);
    if (int fehler = 0; !Beschreibbar(ordner, &fehler))
        return (fehler == EROFS
                    ? QStringLiteral("Der Ordner „%1“ liegt auf einem schreibgeschützten Datenträger; %2")
                    : QStringLiteral("In den Ordner „%1“ darf nicht geschrieben werden; %2"))
            .arg(wo, folge);
    return {};
}

void DateiSchreiben(const QString& pfad, const QByteArray& inhalt, const QString& name, bool sichern) {
    // The engine's layer, so that a full disk is told apart as it is for the database, and the
    // test layer of a full disk, which wraps it, sees every byte.
    sqlite3_vfs* schicht = sqlite3_vfs_find(nullptr);
    if (!schicht) throw NichtGeschriebenFehler(name, QStringLiteral("Die Dateischicht der Datenbank fehlt."));
    // The layer states how many bytes its file object needs. Units of max_align_t give the right
    // alignment, and the extra one makes up for the division rounding down: 120 bytes in units of
    // 16 give 7 + 1 = 8. The vector's zeros also leave pMethods null until xOpen sets it.
    std::vector<std::max_align_t> speicher(size_t(schicht->szOsFile) / sizeof(std::max_align_t) + 1);
    auto* datei = reinterpret_cast<sqlite3_file*>(speicher.data());
    QByteArray dateiname = QFile::encodeName(pfad);
    dateiname.append('\0');  // the layer may read options behind the name's end
    int geoeffnet = 0;
    // EXCLUSIVE together with CREATE makes the open fail when the file already exists, so nothing
    // is overwritten here.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_MAIN_DB;
    if (schicht->xOpen(schicht, dateiname.constData(), datei, flags, &geoeffnet) != SQLITE_OK) {
        // SQLite's rule for file layers: once pMethods is set, xClose is due even if the open
        // failed.
        if (datei->pMethods) datei->pMethods->xClose(datei);
        throw NichtGeschriebenFehler(name, Anlegegrund(pfad));
    }
    // Closes the file when one of the checks below throws; the result of that close is ignored,
    // since an error is already on its way.
    struct Schliessen {
        sqlite3_file* datei;
        ~Schliessen() {
            if (datei) datei->pMethods->xClose(datei);
        }
    } offen{datei};
    // In pieces of the largest page the layer knows: it writes no more than that at once.
    constexpr qint64 Stueck = 65536;
    // 150000 bytes go out as 65536, 65536 and 18928. Empty content skips the loop and leaves an
    // empty file.
    for (qint64 stelle = 0; stelle < inhalt.size();) {
        const int menge = int(std::min(Stueck, inhalt.size() - stelle));
        if (const int rc = datei->pMethods->xWrite(datei, inhalt.constData() + stelle, menge, stelle);
            rc != SQLITE_OK)
            throw NichtGeschriebenFehler(name, Schreibgrund(datei, rc));
        stelle += menge;
    }
    // What the disk takes only on the way from the cache (a full disk of some file systems)
    // shows here.
    if (sichern)
        if (const int rc = datei->pMethods->xSync(datei, SQLITE_SYNC_NORMAL); rc != SQLITE_OK)
            throw NichtGeschriebenFehler(name, Schreibgrund(datei, rc));
    // The guard is disarmed first, so the file is closed just once and the result of this close
    // can be checked.
    offen.datei = nullptr;
    if (datei->pMethods->xClose(datei) != SQLITE_OK)
        throw NichtGeschriebenFehler(name, QStringLiteral("Die Datei ließ sich nicht schließen."));
    // The layer makes its files readable for all; these follow the user's setting.
    if (::chmod(QFile::encodeName(pfad).constData(), Dateimodus()) != 0)
        throw NichtGeschriebenFehler(name, Systemgrund(errno));
}

void OrdnerDauerhaft(const QString& ordner, const QString& name) {
    const QByteArray pfad = QFile::encodeName(ordner);
    const int fd = ::open(pfad.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw NichtGeschriebenFehler(name, Systemgrund(errno));
    // Takes the number as an argument because close() may change errno. It always throws, so
    // nothing after a call to it runs.
    const auto fehler = [&](int nummer) {
        ::close(fd);
        throw NichtGeschriebenFehler(name, Systemgrund(nummer));
    };
    if (::syncfs(fd) != 0) {
        if (errno != ENOSYS) fehler(errno);
        // Without it: each file, then the folder.
        for (const QString& datei : QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const int f =
                ::open(QFile::encodeName(QDir(ordner).filePath(datei)).constData(), O_RDONLY | O_CLOEXEC);
            if (f < 0) fehler(errno);
            const int rc = ::fsync(f);
            // Kept before close() can overwrite it.
            const int nummer = errno;
            ::close(f);
            if (rc != 0) fehler(nummer);
        }
    }
    // Some file systems do not support fsync on a folder and answer EINVAL, which is not counted
    // as a failure.
    if (::fsync(fd) != 0 && errno != EINVAL) fehler(errno);
    ::close(fd);
}

// Reports nothing: it is called after the rename, when the new file is already in place and there
// is nothing left to undo.
void OrdnerSichern(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int Umbenennen(const QString& von, const QString& nach, Weise weise) {
    const QByteArray a = QFile::encodeName(von), b = QFile::encodeName(nach);
    if (weise == Weise::Ersetzen) return ::rename(a.constData(), b.constData()) == 0 ? 0 : errno;
    // NOREPLACE lets the system refuse an existing target within the rename itself; EXCHANGE needs
    // both names to exist.
    const unsigned art = weise == Weise::Neu ? RENAME_NOREPLACE : RENAME_EXCHANGE;
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), art) == 0) return 0;
    const int fehler = errno;
    // A file system without the kind of rename asked for: refusing an existing target by hand.
    if (weise == Weise::Neu && (fehler == EINVAL || fehler == ENOSYS)) {
        if (QFileInfo::exists(nach) || QFileInfo(nach).isSymLink()) return EEXIST;
        return ::rename(a.constData(), b.constData()) == 0 ? 0 : errno;
    }
    // Exchanging has no substitute by hand, so its error number goes back to the caller with both
    // names unchanged.
    return fehler;
}

}  // namespace ziele
