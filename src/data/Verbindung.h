#pragma once

// The connection to the engine, for the files of src/data only: the one place besides
// Verbindung.cpp that sees the engine's header.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC
#endif
#include <sqlcipher/sqlite3.h>

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "data/Fehler.h"
#include "data/Variant.h"

namespace db {
class Warteanzeige;
}  // namespace db

namespace db::detail {

struct DbSchliessen {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct AnweisungFreigeben {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using DbHandle = std::unique_ptr<sqlite3, DbSchliessen>;
using Anweisung = std::unique_ptr<sqlite3_stmt, AnweisungFreigeben>;

QString ausUtf8(const char* text);
// A text column of the current row ("" for Null).
QString spaltenText(sqlite3_stmt* st, int spalte);

// How long a statement waits for another connection's lock before failing.
void SetzeWartezeit(int millisekunden);
int Wartezeit();
void SetzeWarteanzeige(Warteanzeige* anzeige);

struct Verbindung;

// Whether the program's file may be written now. Every statement that writes asks before its
// first step: while the damage check runs it waits (the wait shown), and a file opened for
// reading only or found damaged refuses it before the engine is asked to do anything.
struct Schreibfreigabe {
    void abwarten(const Verbindung& v);
    // The check has begun; until geprueft() or beschaedigt() every write waits.
    void pruefungBeginnt(sqlite3* pruefverbindung);
    void geprueft();
    void beschaedigt(const Fehler& schaden);
    // The program ends: the check's statement is interrupted, no more is told.
    void beenden();
    bool beendet() const { return beendet_; }
    // Before the check's connection is closed: no interrupt reaches it from now on.
    void pruefverbindungWeg();

    std::atomic<bool> nurLesen{false};
    std::atomic<bool> abgewiesen{false};  // a write was refused for damage
    bool laeuft() const;
    bool frei() const;  // neither read-only nor damaged (the check may still run)

private:
    mutable std::mutex m_;
    std::condition_variable cv_;
    bool pruefung_ = false;
    std::optional<Fehler> schaden_;
    sqlite3* pruefverbindung_ = nullptr;
    std::atomic<bool> beendet_{false};
};

struct Verbindung {
    DbHandle db;
    QString pfad;
    bool verschluesselt = false;
    // Only the program's own connection to its collection has one.
    std::shared_ptr<Schreibfreigabe> freigabe;
    // A connection of a thread of its own (the damage check): no wait display.
    bool stumm = false;

    sqlite3* roh() const { return db.get(); }

    // The engine's failure as the one exception type, with the classic numbers where one fits.
    [[noreturn]] void fehler(int rc) const;

    Anweisung vorbereiten(const QString& sql) const;
    void binden(sqlite3_stmt* st, int stelle, const Variant& wert) const;
    template <typename Werte>
    void alleBinden(sqlite3_stmt* st, const Werte& werte) const {
        int stelle = 1;
        for (const Variant& wert : werte) binden(st, stelle++, wert);
    }

    // The one step of every statement: true with a row to read, false at the end.
    bool schritt(sqlite3_stmt* st) const;
    // Runs a statement to its end, passing over any rows.
    void ausfuehren(sqlite3_stmt* st) const {
        while (schritt(st)) {
        }
    }
    // Plain SQL without parameters, one or several statements.
    void ausfuehren(const QString& sql) const;

    // For destructors: no exception, the engine's result code instead.
    int versuchen(const char* sql) const noexcept;
    // Whether a transaction is open; the engine ends one by itself after some failures.
    bool inTransaktion() const noexcept { return sqlite3_get_autocommit(roh()) == 0; }

    // Whether a table of that name has a row id (a view or a table without one has not).
    bool hatZeilenId(const QString& tabelle) const;

    // ucase(), the sort collation, extended result codes, waiting for another program's lock.
    void einrichten();

    // The outermost call into the engine that is under way (Aufruf in Verbindung.cpp), for the
    // wait display: when it began, since when it has waited for a lock, whom it told.
    mutable int aufrufe = 0;
    mutable std::chrono::steady_clock::time_point aufrufBeginn;
    mutable std::chrono::steady_clock::time_point sperreSeit;
    mutable Warteanzeige* angezeigt = nullptr;
    void anzeigen() const noexcept;
};

// Opens the file (never creating it unless flags say so) and sets the key when there is one.
std::shared_ptr<Verbindung> verbinden(const QString& pfad, int flags, const QString& kennwort);
// The first read shows a wrong key, a foreign or damaged file and a lock held by another program.
void pruefen(const Verbindung& v);
// A connection opened for writing that could not write: the engine opens a write-protected file
// for reading without a word, and the journal of a change needs room in the file's folder. Both
// would show only at the first save; this shows them at once.
void schreibrechtPruefen(const Verbindung& v);
// Why the connection may not write, as the error a write would meet: 3051 for the file (naming a
// read-only medium as such), 41005 for its folder; nothing when it may.
std::optional<Fehler> schreibschutz(const Verbindung& v);
// The refusal of every write on a collection opened for reading only.
Fehler nurLesenFehler();

}  // namespace db::detail
