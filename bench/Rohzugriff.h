#pragma once

// The engine's C API with nothing of ours between: for writing the synthetic collection fast
// and for the baselines the program's figures are measured against.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC
#endif
#include <sqlcipher/sqlite3.h>

#include <QString>
#include <QStringList>
#include <memory>

namespace bench {

class RohAnweisung;

class RohDatenbank {
public:
    // Opens an existing file read-write (or read-only), with the key when there is one.
    RohDatenbank(const QString& pfad, const QString& kennwort, bool nurLesen = false);

    sqlite3* roh() const { return db_.get(); }
    void Ausfuehren(const char* sql);
    [[noreturn]] void Fehlschlag(int rc) const;

private:
    struct Schliessen {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Schliessen> db_;
};

// A prepared statement, reset after each run so that it can be bound anew.
class RohAnweisung {
public:
    RohAnweisung(RohDatenbank& db, const char* sql);

    RohAnweisung& Binden(int stelle, int wert);
    RohAnweisung& Binden(int stelle, const QString& wert);
    // Inserts and other statements without rows: runs to the end and resets.
    void Ausfuehren();
    // For reading: true with a row; reset with Zuruecksetzen() when done early.
    bool Schritt();
    void Zuruecksetzen();
    int Ganzzahl(int spalte) const { return sqlite3_column_int(st_.get(), spalte); }
    QString Text(int spalte) const;
    // The bytes of every column of the row, each read in full (overflow pages included).
    qint64 Bytes() const {
        qint64 summe = 0;
        for (int i = 0; i < sqlite3_column_count(st_.get()); ++i) summe += sqlite3_column_bytes(st_.get(), i);
        return summe;
    }

private:
    struct Freigeben {
        void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
    };
    RohDatenbank& db_;
    std::unique_ptr<sqlite3_stmt, Freigeben> st_;
};

// BEGIN IMMEDIATE … COMMIT on the raw connection, rolled back unless committed.
class RohTransaktion {
public:
    explicit RohTransaktion(RohDatenbank& db) : db_(db) { db_.Ausfuehren("BEGIN IMMEDIATE"); }
    RohTransaktion(const RohTransaktion&) = delete;
    RohTransaktion& operator=(const RohTransaktion&) = delete;
    ~RohTransaktion() {
        if (offen_) sqlite3_exec(db_.roh(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        db_.Ausfuehren("COMMIT");
        offen_ = false;
    }

private:
    RohDatenbank& db_;
    bool offen_ = true;
};

}  // namespace bench
