#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

#include "data/Recordset.h"
#include "data/Transaktion.h"
#include "data/Variant.h"

namespace db {

namespace detail {
struct Verbindung;
}  // namespace detail

// Told on the calling thread when a call into the engine begins to wait for another program's
// lock or has been working for a while, and again when that call is through; the windows show
// the wait cursor in between. The layer itself shows nothing.
class Warteanzeige {
public:
    virtual void Beginn() noexcept = 0;
    virtual void Ende() noexcept = 0;

protected:
    ~Warteanzeige() = default;
};

// An open database file. Statements are written in the windows' dialect and translated once.
class Database {
public:
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Recordset OpenRecordset(const QString& sql, std::initializer_list<Variant> parameter = {});
    // A select-into or DROP TABLE; 3010 when the target table exists.
    void Execute(const QString& sql, std::initializer_list<Variant> parameter = {});

    QString Name() const;  // the file's path

    // Runs the engine's integrity check; returns "ok" or the engine's findings.
    QString Integritaetspruefung();
    // Plain SQL without translation, for the schema and the tools only (no parameters).
    void ExecuteDirekt(const QString& sql);
    QStringList Tabellennamen();

private:
    friend class Workspace;
    friend class Transaktion;
    friend class Savepoint;
    friend std::shared_ptr<Database> DatenbankErstellen(const QString&, const QString&);
    explicit Database(std::shared_ptr<detail::Verbindung> v);
    std::shared_ptr<detail::Verbindung> v_;
};

class Workspace {
public:
    Workspace(QString name, QString benutzer);

    // connect: ";pwd=" followed by the password (empty: a plain, unencrypted file).
    // Errors: 3024 missing file, 3031 wrong password or not a database, 3045 file locked,
    // 3049 damaged file; for writing also 3051 a write-protected file, 41005 a folder where the
    // journal cannot be made. 41004 when read-only meets a crashed writer's journal.
    // Opening never creates or writes the file.
    std::shared_ptr<Database> OpenDatabase(const QString& pfad, bool exklusiv, bool nurLesen,
                                           const QString& connect);

    QString Name() const { return name_; }
    QString Benutzer() const { return benutzer_; }

    // How long a statement waits for another connection's lock before failing.
    static void SetzeWartezeit(int millisekunden);
    static int Wartezeit();
    // Who is told of a long wait (nullptr: nobody); it must outlive every call into the engine.
    static void SetzeWarteanzeige(Warteanzeige* anzeige);

private:
    QString name_;
    QString benutzer_;
};

std::shared_ptr<Workspace> CreateWorkspace(const QString& name, const QString& benutzer,
                                           const QString& passwort);

// Creates a new database file with the schema, encrypted when the password is not empty.
// Refuses an existing file (error 3204).
std::shared_ptr<Database> DatenbankErstellen(const QString& pfad, const QString& passwort);

}  // namespace db
