/*
 * Simulates a full disk beneath SQLite. A VFS layer registered as the default wraps the real one:
 * oeffnen places a Datei in front of each real file, and the functions in its method table pass
 * the calls on. Only schreiben interferes; it counts bytes and answers SQLITE_FULL once the budget
 * is spent. Budget and counters sit in one Zustand for the whole process, which the VollePlatte
 * methods set and read under its mutex. A connection picks its layer when it opens, so a
 * VollePlatte must have been created before the database is opened.
 */
#include "VollePlatte.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <mutex>

namespace {

// Shared by every file of the process; a mutex, as the engine may write from several threads.
struct Zustand {
    std::mutex sperre;
    // While this is false, frei has no meaning, but the counters below still run.
    bool begrenzt = false;
    VollePlatte::Art art = VollePlatte::Art::Zuwachs;
    qint64 frei = 0;
    qint64 zuwachs = 0;
    qint64 geschrieben = 0;
    int verweigert = 0;
    QString ersterOrt;
};

Zustand& zustand() {
    static Zustand z;
    return z;
}

// The default layer from before the registration; set once, then only read.
sqlite3_vfs* echteSchicht = nullptr;
// SQLite keeps the pointer it is given at registration, so this has to live as long as the
// process.
sqlite3_vfs schicht;

struct Datei {
    sqlite3_file basis;  // first, as the engine sees it
    sqlite3_file* echt;  // the engine's own file, right behind this struct
    const char* ort;
};

// The cast holds because basis is the first member of Datei, so both have the same address.
sqlite3_file* echt(sqlite3_file* f) { return reinterpret_cast<Datei*>(f)->echt; }

int schliessen(sqlite3_file* f) {
    sqlite3_file* e = echt(f);
    return e->pMethods ? e->pMethods->xClose(e) : SQLITE_OK;
}
int lesen(sqlite3_file* f, void* puffer, int menge, sqlite3_int64 stelle) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xRead(e, puffer, menge, stelle);
}

// Growth is the part of the write beyond the present end. With a file of 4096 bytes, 4096 bytes at
// offset 4096 grow it by 4096, while the same write at offset 0 grows it by nothing.
int schreiben(sqlite3_file* f, const void* puffer, int menge, sqlite3_int64 stelle) {
    sqlite3_file* e = echt(f);
    sqlite3_int64 groesse = 0;
    if (const int rc = e->pMethods->xFileSize(e, &groesse); rc != SQLITE_OK) return rc;
    const sqlite3_int64 zuwachs = qMax<sqlite3_int64>(0, stelle + menge - groesse);
    Zustand& z = zustand();
    {
        // Check and deduction happen under one lock, or two threads could both spend the same
        // remaining bytes.
        std::lock_guard<std::mutex> halten(z.sperre);
        const bool jedes = z.art == VollePlatte::Art::JedesByte;
        // With JedesByte, overwriting costs as much as appending; otherwise a write within the
        // present file is free.
        const sqlite3_int64 bedarf = jedes ? menge : zuwachs;
        if (!z.begrenzt || bedarf <= z.frei) {
            if (z.begrenzt) z.frei -= bedarf;
            z.zuwachs += zuwachs;
            z.geschrieben += menge;
        } else {
            // What still fits is written, as a real disk does before it reports the rest.
            const sqlite3_int64 teil = jedes ? z.frei : groesse + z.frei - stelle;
            // Example for growth: file 4096, frei 1000, a write of 4096 at offset 4096. Then teil
            // is 4096 + 1000 - 4096 = 1000, so 1000 bytes reach the file and frei drops to 0. With
            // a start at offset 8192, teil is -3096: nothing is written and frei stays.
            if (teil > 0 && teil < menge) {
                e->pMethods->xWrite(e, puffer, static_cast<int>(teil), stelle);
                z.zuwachs += qMax<sqlite3_int64>(0, stelle + teil - groesse);
                z.geschrieben += teil;
                z.frei = 0;
            }
            // The old value is tested, so only the first refusal since the last reset records its
            // place.
            if (z.verweigert++ == 0) z.ersterOrt = QString::fromLatin1(reinterpret_cast<Datei*>(f)->ort);
            return SQLITE_FULL;
        }
    }
    // Outside the lock, so that slow disk work in one thread does not hold up the others.
    return e->pMethods->xWrite(e, puffer, menge, stelle);
}

// Shrinking gives nothing back to frei; bytes cut off and appended again are charged a second
// time.
int kuerzen(sqlite3_file* f, sqlite3_int64 groesse) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xTruncate(e, groesse);
}
int sync(sqlite3_file* f, int flags) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xSync(e, flags);
}
int dateigroesse(sqlite3_file* f, sqlite3_int64* groesse) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xFileSize(e, groesse);
}
int sperren(sqlite3_file* f, int stufe) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xLock(e, stufe);
}
int entsperren(sqlite3_file* f, int stufe) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xUnlock(e, stufe);
}
int reserviert(sqlite3_file* f, int* ergebnis) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xCheckReservedLock(e, ergebnis);
}
int steuern(sqlite3_file* f, int op, void* arg) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xFileControl(e, op, arg);
}
int sektor(sqlite3_file* f) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xSectorSize(e);
}
int eigenschaften(sqlite3_file* f) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xDeviceCharacteristics(e);
}
// Shared memory for the write-ahead log bypasses the byte count, as only schreiben charges the
// budget.
int shmAbbilden(sqlite3_file* f, int seite, int groesse, int erweitern, void volatile** p) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xShmMap(e, seite, groesse, erweitern, p);
}
int shmSperren(sqlite3_file* f, int anfang, int anzahl, int flags) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xShmLock(e, anfang, anzahl, flags);
}
void shmSchranke(sqlite3_file* f) {
    sqlite3_file* e = echt(f);
    e->pMethods->xShmBarrier(e);
}
int shmLoesen(sqlite3_file* f, int loeschen) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xShmUnmap(e, loeschen);
}
int holen(sqlite3_file* f, sqlite3_int64 stelle, int menge, void** p) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xFetch(e, stelle, menge, p);
}
int freigeben(sqlite3_file* f, sqlite3_int64 stelle, void* p) {
    sqlite3_file* e = echt(f);
    return e->pMethods->xUnfetch(e, stelle, p);
}

// One table per version of the engine's methods, so that the engine sees what the real file offers.
sqlite3_io_methods methoden[3];

// Has to run before the first file is opened, since oeffnen hands out pointers into these tables.
void methodenFuellen() {
    for (int v = 1; v <= 3; ++v) {
        sqlite3_io_methods& m = methoden[v - 1];
        m = {};
        m.iVersion = v;
        m.xClose = schliessen;
        m.xRead = lesen;
        m.xWrite = schreiben;
        m.xTruncate = kuerzen;
        m.xSync = sync;
        m.xFileSize = dateigroesse;
        m.xLock = sperren;
        m.xUnlock = entsperren;
        m.xCheckReservedLock = reserviert;
        m.xFileControl = steuern;
        m.xSectorSize = sektor;
        m.xDeviceCharacteristics = eigenschaften;
        // Lower versions keep null here. The engine goes by iVersion, so it does not call what the
        // real file lacks.
        if (v >= 2) {
            m.xShmMap = shmAbbilden;
            m.xShmLock = shmSperren;
            m.xShmBarrier = shmSchranke;
            m.xShmUnmap = shmLoesen;
        }
        if (v >= 3) {
            m.xFetch = holen;
            m.xUnfetch = freigeben;
        }
    }
}

int oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags) {
    Datei* d = reinterpret_cast<Datei*>(f);
    // The engine allocates szOsFile bytes for each file, which the constructor sized for both
    // structs, so the real one starts right after this one.
    d->echt = reinterpret_cast<sqlite3_file*>(d + 1);
    d->ort = (flags & SQLITE_OPEN_MAIN_DB)        ? "Datei"
             : (flags & SQLITE_OPEN_MAIN_JOURNAL) ? "Journal"
                                                  : "andere";
    // The real layer gets its own pointer, not the wrapper's, as it may look up its own data
    // there.
    const int rc = echteSchicht->xOpen(echteSchicht, name, d->echt, flags, ausFlags);
    const sqlite3_io_methods* m = d->echt->pMethods;
    // Version 2 picks methoden[1]; a version above 3 falls back to the table for 3. Null is passed
    // on as null, which tells SQLite that there is nothing to close.
    d->basis.pMethods = m ? &methoden[qBound(1, m->iVersion, 3) - 1] : nullptr;
    return rc;
}

// Everything not about one file goes straight to the real layer.
int loeschen(sqlite3_vfs*, const char* n, int s) { return echteSchicht->xDelete(echteSchicht, n, s); }
int zugriff(sqlite3_vfs*, const char* n, int f, int* e) {
    return echteSchicht->xAccess(echteSchicht, n, f, e);
}
int vollerName(sqlite3_vfs*, const char* n, int l, char* a) {
    return echteSchicht->xFullPathname(echteSchicht, n, l, a);
}

}  // namespace

// The layer is installed once for the process and stays registered; later objects only reset the
// shared state.
VollePlatte::VollePlatte() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // Must come before the registration below: afterwards the default would be this layer
        // itself, and each call would end in endless recursion.
        echteSchicht = sqlite3_vfs_find(nullptr);
        schicht = *echteSchicht;  // time, randomness, sleep and the rest as they are
        schicht.pNext = nullptr;
        schicht.zName = "mixothek-volle-platte";
        // Room for the wrapper and the real file behind it; with less, the real xOpen would write
        // past the allocation.
        schicht.szOsFile = static_cast<int>(sizeof(Datei)) + echteSchicht->szOsFile;
        schicht.xOpen = oeffnen;
        schicht.xDelete = loeschen;
        schicht.xAccess = zugriff;
        schicht.xFullPathname = vollerName;
        methodenFuellen();
        // The 1 makes it the default, so connections that name no layer go through it.
        sqlite3_vfs_register(&schicht, 1);
    });
    // The state outlives each object, so a limit or counts left by an earlier one are cleared
    // here.
    Freigeben();
    Zuruecksetzen();
}

VollePlatte::~VollePlatte() { Freigeben(); }

// The counters restart, so they cover just the time since the limit was set. With 0 bytes and
// growth as the measure, overwriting still works but a file can no longer grow.
void VollePlatte::Begrenzen(qint64 bytes, Art art) {
    Zustand& z = zustand();
    std::lock_guard<std::mutex> halten(z.sperre);
    z.begrenzt = true;
    z.art = art;
    z.frei = bytes;
    z.zuwachs = 0;
    z.geschrieben = 0;
    z.verweigert = 0;
    z.ersterOrt.clear();
}

// The counters stay, so a test can lift the limit first and read them afterwards.
void VollePlatte::Freigeben() {
    Zustand& z = zustand();
    std::lock_guard<std::mutex> halten(z.sperre);
    z.begrenzt = false;
}

// Both totals are kept whichever measure limits, and without a limit too. A free run thus shows
// how many bytes a job needs.
qint64 VollePlatte::Verbraucht(Art art) const {
    Zustand& z = zustand();
    std::lock_guard<std::mutex> halten(z.sperre);
    return art == Art::JedesByte ? z.geschrieben : z.zuwachs;
}

int VollePlatte::Verweigert() const {
    Zustand& z = zustand();
    std::lock_guard<std::mutex> halten(z.sperre);
    return z.verweigert;
}

// Empty while no write has been refused.
QString VollePlatte::ErsterOrt() const {
    Zustand& z = zustand();
    std::lock_guard<std::mutex> halten(z.sperre);
    return z.ersterOrt;
}

// Leaves the limit and what remains of frei in force, unlike Begrenzen, which sets them anew.
void VollePlatte::Zuruecksetzen() {
    Zustand& z = zustand();
    std::lock_guard<std::mutex> halten(z.sperre);
    z.zuwachs = 0;
    z.geschrieben = 0;
    z.verweigert = 0;
    z.ersterOrt.clear();
}
