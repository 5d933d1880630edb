#include "data/Transaktion.h"

#include <atomic>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Verbindung.h"

namespace db {

namespace {

std::atomic<quint64> letzteSicherung{0};

}  // namespace

// ---- Transaktion ----

Transaktion::Transaktion(Database& datenbank) : v_(datenbank.v_) {
    v_->ausfuehren(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaktion::~Transaktion() {
    // After a full disk or a lost lock the engine has rolled back by itself; a ROLLBACK now
    // would only fail, and the error that brought us here is the one the caller must see.
    if (!offen_ || !v_->inTransaktion()) return;
    // Beyond that, rolling back fails only with the connection itself, which then reports
    // its state on the next statement.
    v_->versuchen("ROLLBACK");
}

void Transaktion::Commit() {
    if (!offen_) throw Fehler::Aus(fehlernummer::ObjektUngueltig);
    v_->ausfuehren(QStringLiteral("COMMIT"));
    offen_ = false;
}

bool Transaktion::Laeuft() const { return offen_ && v_->inTransaktion(); }

// ---- Savepoint ----

Savepoint::Savepoint(Database& datenbank) : Savepoint(datenbank.v_) {}

Savepoint::Savepoint(std::shared_ptr<detail::Verbindung> v)
    : v_(std::move(v)), name_(QStringLiteral("mx_sicherung_%1").arg(++letzteSicherung)) {
    // Made here, so that the destructor has nothing left to allocate.
    aufheben_ = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(name_).toUtf8();
    v_->ausfuehren(QStringLiteral("SAVEPOINT ") + name_);
}

Savepoint::~Savepoint() {
    // As with the transaction: when the engine has ended the transaction, the savepoint went
    // with it and the first error stands.
    if (!offen_ || !v_->inTransaktion()) return;
    v_->versuchen(aufheben_.constData());
}

void Savepoint::Commit() {
    if (!offen_) throw Fehler::Aus(fehlernummer::ObjektUngueltig);
    v_->ausfuehren(QStringLiteral("RELEASE ") + name_);
    offen_ = false;
}

}  // namespace db
