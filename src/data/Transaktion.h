#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace db {

class Database;

namespace detail {
struct Verbindung;
struct Satzdaten;
}  // namespace detail

// All statements from construction to Commit() as one: the destructor rolls back what was not
// committed. It begins at once as the writer (BEGIN IMMEDIATE), so that a write in the middle
// never meets another program's lock that waiting cannot resolve. Transactions do not nest;
// a Savepoint does.
class Transaktion {
public:
    explicit Transaktion(Database& datenbank);
    Transaktion(const Transaktion&) = delete;
    Transaktion& operator=(const Transaktion&) = delete;
    ~Transaktion();

    // A failed commit leaves the transaction open, for the destructor to roll back.
    // Once committed, a second Commit() is error 3420.
    void Commit();

    // False after Commit(), and once the engine has ended the transaction by itself (a full
    // disk, a disk error): then what was written in it is gone.
    bool Laeuft() const;

private:
    std::shared_ptr<detail::Verbindung> v_;
    bool offen_ = true;
};

// A part that can be undone on its own, inside a transaction or alone (then it is a transaction
// of its own). Each has a name of its own, so they nest; the inner one must end first.
class Savepoint {
public:
    explicit Savepoint(Database& datenbank);
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    ~Savepoint();

    // Releases the savepoint: its work becomes part of the enclosing transaction, or is stored
    // when there is none. Once committed, a second Commit() is error 3420.
    void Commit();

    const QString& Name() const { return name_; }

private:
    friend struct detail::Satzdaten;
    explicit Savepoint(std::shared_ptr<detail::Verbindung> v);
    std::shared_ptr<detail::Verbindung> v_;
    QString name_;
    QByteArray aufheben_;  // rolls back to the savepoint and releases it
    bool offen_ = true;
};

}  // namespace db
