#pragma once

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

// A disk that is slow to read for whoever opened the file for reading only, as the start-up's
// damage check does: while held, every read of such a file at or beyond a place waits until the
// hold is let go. The program's own connection (opened for writing) reads at full speed. The
// engine's file layer is wrapped in this process, once, and stays so; without a hold it only
// passes the reads on.
class LangsameLesung {
public:
    // Holds reads from `stelle` bytes on (the pages the start-up itself reads lie before it).
    explicit LangsameLesung(qint64 stelle) {
        Einrichten();
        const std::lock_guard sperre(z().m);
        z().stelle = stelle;
        z().gehalten = true;
    }
    ~LangsameLesung() { Loslassen(); }
    LangsameLesung(const LangsameLesung&) = delete;
    LangsameLesung& operator=(const LangsameLesung&) = delete;

    void Loslassen() {
        {
            const std::lock_guard sperre(z().m);
            z().gehalten = false;
        }
        z().cv.notify_all();
    }
    // Lets go from another thread after `dauer`, while this thread waits in the program.
    std::thread LoslassenNach(std::chrono::milliseconds dauer) {
        return std::thread([this, dauer] {
            std::this_thread::sleep_for(dauer);
            Loslassen();
        });
    }
    // Whether a read waits at the hold now (the check has come that far).
    static bool Wartet() { return z().wartend > 0; }

private:
    struct Zustand {
        std::mutex m;
        std::condition_variable cv;
        bool gehalten = false;
        qint64 stelle = 0;
        std::set<sqlite3_file*> lesend;
        std::atomic<int> wartend{0};
        sqlite3_vfs* echt = nullptr;
        sqlite3_vfs schicht{};
        sqlite3_io_methods methoden{};
        const sqlite3_io_methods* echteMethoden = nullptr;
    };
    static Zustand& z() {
        static Zustand zustand;
        return zustand;
    }

    // The file stays the engine's own; only its table of methods is a copy with reading and
    // closing passing through here first.
    static int lesen(sqlite3_file* f, void* puffer, int menge, sqlite3_int64 stelle) {
        {
            std::unique_lock sperre(z().m);
            if (z().lesend.count(f) && stelle >= z().stelle && z().gehalten) {
                ++z().wartend;
                z().cv.wait(sperre, [] { return !z().gehalten; });
                --z().wartend;
            }
        }
        return z().echteMethoden->xRead(f, puffer, menge, stelle);
    }
    static int schliessen(sqlite3_file* f) {
        {
            const std::lock_guard sperre(z().m);
            z().lesend.erase(f);
        }
        return z().echteMethoden->xClose(f);
    }
    static int oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausFlags) {
        const int rc = z().echt->xOpen(z().echt, name, f, flags, ausFlags);
        if (rc != SQLITE_OK || !f->pMethods || !(flags & SQLITE_OPEN_MAIN_DB)) return rc;
        const std::lock_guard sperre(z().m);
        if (!z().echteMethoden) {
            z().echteMethoden = f->pMethods;
            z().methoden = *f->pMethods;
            z().methoden.xRead = lesen;
            z().methoden.xClose = schliessen;
        }
        if (f->pMethods != z().echteMethoden) return rc;  // another kind of file: left alone
        f->pMethods = &z().methoden;
        if (flags & SQLITE_OPEN_READONLY) z().lesend.insert(f);
        return rc;
    }
    static void Einrichten() {
        static std::once_flag einmal;
        std::call_once(einmal, [] {
            z().echt = sqlite3_vfs_find(nullptr);
            z().schicht = *z().echt;
            z().schicht.pNext = nullptr;
            z().schicht.zName = "mixothek-langsame-lesung";
            z().schicht.xOpen = oeffnen;
            sqlite3_vfs_register(&z().schicht, 1);
        });
    }
};
