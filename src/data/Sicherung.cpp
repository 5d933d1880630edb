#include "data/Sicherung.h"

#include <sqlcipher/sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <memory>

#include "data/Fehler.h"

namespace db {

namespace {

struct Schliessen {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Schliessen>;

struct Beenden {
    void operator()(sqlite3_backup* b) const { sqlite3_backup_finish(b); }
};
using Vorgang = std::unique_ptr<sqlite3_backup, Beenden>;

[[noreturn]] void scheitern(sqlite3* db, int rc, const QString& was) {
    const QString meldung =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw Fehler(fehlernummer::EngineBasis + (rc & 0xff), QStringLiteral("%1: %2").arg(was, meldung), rc);
}

Handle oeffnen(const QString& pfad, int flags, const QString& passwort) {
    sqlite3* roh = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(pfad).constData(), &roh, flags, nullptr);
    Handle db(roh);
    if (rc != SQLITE_OK) scheitern(roh, rc, QStringLiteral("„%1“ lässt sich nicht öffnen").arg(pfad));
    sqlite3_extended_result_codes(roh, 1);
    // Both ends keyed alike: the engine then copies the pages as they are, still encrypted.
    if (!passwort.isEmpty()) {
        const QByteArray schluessel = passwort.toUtf8();
        const int k = sqlite3_key(roh, schluessel.constData(), static_cast<int>(schluessel.size()));
        if (k != SQLITE_OK) scheitern(roh, k, QStringLiteral("Das Kennwort lässt sich nicht setzen"));
    }
    return db;
}

bool besetzt(int rc) {
    const int grund = rc & 0xff;
    return grund == SQLITE_BUSY || grund == SQLITE_LOCKED;
}

// A failed step, told as the program tells it: what could not be written is the copy's (a full
// disk, a file-size limit, a write error), what could not be read the original's.
[[noreturn]] void schrittGescheitert(int rc, int systemfehler, const QString& quelle, const QString& ziel) {
    namespace n = fehlernummer;
    const int grund = rc & 0xff;
    const bool lesend = rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ;
    if (grund == SQLITE_FULL || (grund == SQLITE_IOERR &&
                                 (systemfehler == ENOSPC || systemfehler == EDQUOT || systemfehler == EFBIG)))
        throw Fehler::Aus(n::DatentraegerVoll, {ziel}, rc);
    if (grund == SQLITE_IOERR) throw Fehler::Aus(n::Datentraegerfehler, {lesend ? quelle : ziel}, rc);
    if (grund == SQLITE_READONLY || grund == SQLITE_CANTOPEN)
        throw Fehler::Aus(n::NichtBeschreibbar, {ziel}, rc);
    if (grund == SQLITE_CORRUPT) throw Fehler::Aus(n::DateiBeschaedigt, {quelle}, rc);
    if (grund == SQLITE_NOTADB) throw Fehler::Aus(n::FalschesKennwort, {quelle}, rc);
    if (grund == SQLITE_NOMEM) throw Fehler::Aus(n::EngineKeinSpeicher, {}, rc);
    throw Fehler::Aus(n::EngineBasis + grund, {QString::fromUtf8(sqlite3_errstr(rc))}, rc);
}

}  // namespace

void Sichern(const QString& quelle, const QString& ziel, const QString& passwort, int wartezeitMs) {
    Handle von = oeffnen(quelle, SQLITE_OPEN_READONLY, passwort);
    Handle nach = oeffnen(ziel, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, passwort);

    Vorgang vorgang(sqlite3_backup_init(nach.get(), "main", von.get(), "main"));
    if (!vorgang)
        scheitern(nach.get(), sqlite3_extended_errcode(nach.get()),
                  QStringLiteral("Die Sicherung beginnt nicht"));

    // All pages in one step: the copy is read under one read lock and so shows one committed
    // state. Another writer's lock makes the step fail at once; it is tried again until the wait is up.
    QElapsedTimer uhr;
    uhr.start();
    int rc = SQLITE_OK;
    int systemfehler = 0;
    while (true) {
        errno = 0;
        rc = sqlite3_backup_step(vorgang.get(), -1);
        systemfehler = errno;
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
        schrittGescheitert(rc, systemfehler, quelle, ziel);
    }
    if (ende != SQLITE_OK) schrittGescheitert(ende, systemfehler, quelle, ziel);
}

}  // namespace db
