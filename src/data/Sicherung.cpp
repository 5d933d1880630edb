#include "data/Sicherung.h"

#include <QElapsedTimer>
#include <memory>

#include "data/Fehler.h"
#include "data/Verbindung.h"

namespace db {

namespace {

struct Beenden {
    void operator()(sqlite3_backup* b) const { sqlite3_backup_finish(b); }
};
using Vorgang = std::unique_ptr<sqlite3_backup, Beenden>;

bool besetzt(int rc) {
    const int grund = rc & 0xff;
    return grund == SQLITE_BUSY || grund == SQLITE_LOCKED;
}

// A failed step, told as the layer tells every failure, for the file it concerns: what could not
// be read (a damaged or foreign page, a read error) is the original's, everything else the copy's.
[[noreturn]] void schrittGescheitert(int rc, const detail::Verbindung& von, const detail::Verbindung& nach) {
    const int grund = rc & 0xff;
    const bool lesend = rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ || grund == SQLITE_CORRUPT ||
                        grund == SQLITE_NOTADB;
    (lesend ? von : nach).fehler(rc);
}

}  // namespace

void Sichern(const QString& quelle, const QString& ziel, const QString& passwort, int wartezeitMs) {
    // Both ends keyed alike: the engine then copies the pages as they are, still encrypted.
    const auto von = detail::verbinden(quelle, SQLITE_OPEN_READONLY, passwort);
    const auto nach = detail::verbinden(ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, passwort);

    Vorgang vorgang(sqlite3_backup_init(nach->roh(), "main", von->roh(), "main"));
    if (!vorgang) nach->fehler(sqlite3_extended_errcode(nach->roh()));

    // All pages in one step: the copy is read under one read lock and so shows one committed
    // state. Another writer's lock makes the step fail at once; it is tried again until the wait is up.
    QElapsedTimer uhr;
    uhr.start();
    int rc = SQLITE_OK;
    while (true) {
        rc = sqlite3_backup_step(vorgang.get(), -1);
        if (rc == SQLITE_DONE) break;
        if (!besetzt(rc) || uhr.elapsed() >= wartezeitMs) break;
        sqlite3_sleep(20);
    }
    const int ende = sqlite3_backup_finish(vorgang.release());
    if (rc != SQLITE_DONE) {
        if (besetzt(rc))
            throw Fehler(fehlernummer::DateiGesperrt,
                         QStringLiteral("„%1“ ist seit %2 Sekunden von einem anderen Programm gesperrt; die "
                                        "Sicherung wurde abgebrochen.")
                             .arg(quelle)
                             .arg(wartezeitMs / 1000.0),
                         rc);
        schrittGescheitert(rc, *von, *nach);
    }
    if (ende != SQLITE_OK) schrittGescheitert(ende, *von, *nach);
}

}  // namespace db
