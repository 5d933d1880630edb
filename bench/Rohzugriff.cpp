/*
 * Wraps the SQLite C API in a connection and a prepared statement that own their handles. Failed
 * calls end in Fehlschlag, which throws a Fehler with the engine's message. A statement keeps a
 * reference to its connection, so the connection has to outlive it.
 */
#include "Rohzugriff.h"

#include <QByteArray>

#include "data/Fehler.h"

namespace bench {

RohDatenbank::RohDatenbank(const QString& pfad, const QString& kennwort, bool nurLesen) {
    sqlite3* roh = nullptr;
    const int rc = sqlite3_open_v2(pfad.toUtf8().constData(), &roh,
                                   nurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    // Taken over before the check: a failed open usually still returns a handle, which has to be
    // closed and holds the message.
    db_.reset(roh);
    if (rc != SQLITE_OK) Fehlschlag(rc);
    if (!kennwort.isEmpty()) {
        const QByteArray schluessel = kennwort.toUtf8();
        // Has to come before the first read of the file; a wrong key shows only at that read, not
        // here.
        const int k = sqlite3_key(roh, schluessel.constData(), static_cast<int>(schluessel.size()));
        if (k != SQLITE_OK) Fehlschlag(k);
    }
    sqlite3_busy_timeout(roh, 5000);
}

void RohDatenbank::Ausfuehren(const char* sql) {
    const int rc = sqlite3_exec(roh(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fehlschlag(rc);
}

void RohDatenbank::Fehlschlag(int rc) const {
    const char* text = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    // The low byte is the primary result code: 266 becomes 10, so the number is 30010.
    throw Fehler(30000 + (rc & 0xff), QString::fromUtf8(text), rc);
}

RohAnweisung::RohAnweisung(RohDatenbank& db, const char* sql) : db_(db) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db.roh(), sql, -1, &st, nullptr);
    st_.reset(st);
    if (rc != SQLITE_OK) db.Fehlschlag(rc);
}

RohAnweisung& RohAnweisung::Binden(int stelle, int wert) {
    const int rc = sqlite3_bind_int(st_.get(), stelle, wert);
    if (rc != SQLITE_OK) db_.Fehlschlag(rc);
    return *this;
}

RohAnweisung& RohAnweisung::Binden(int stelle, const QString& wert) {
    const QByteArray utf8 = wert.toUtf8();
    // SQLite has to copy the text, since utf8 is gone when this returns.
    const int rc = sqlite3_bind_text(st_.get(), stelle, utf8.constData(), static_cast<int>(utf8.size()),
                                     SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) db_.Fehlschlag(rc);
    return *this;
}

void RohAnweisung::Ausfuehren() {
    while (Schritt()) {
    }
}

bool RohAnweisung::Schritt() {
    const int rc = sqlite3_step(st_.get());
    if (rc == SQLITE_ROW) return true;
    // Reset on an error too, so that the statement does not stay open when Fehlschlag throws.
    sqlite3_reset(st_.get());
    if (rc != SQLITE_DONE) db_.Fehlschlag(rc);
    sqlite3_clear_bindings(st_.get());
    return false;
}

void RohAnweisung::Zuruecksetzen() {
    sqlite3_reset(st_.get());
    sqlite3_clear_bindings(st_.get());
}

QString RohAnweisung::Text(int spalte) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_.get(), spalte));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(st_.get(), spalte)) : QString();
}

}  // namespace bench
