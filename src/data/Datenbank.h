#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

#include "data/Fehler.h"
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
    void SqlAusfuehren(const QString& sql);
    QStringList Tabellennamen();

    // For a collection opened with OpenSammlung. False once every write is refused: the file is
    // open for reading only, or the damage check found it damaged. True while the check runs.
    bool Beschreibbar() const;
    // Opened for reading only: the program may not write the file (its rights, a read-only
    // medium, a folder without room for the journal). Every write is refused with the notice
    // "Die Sammlung ist schreibgeschützt. …" (number 3051) before the engine is asked.
    bool NurLesbar() const;
    // The damage check beside the work: `pruefung` runs on the read-only connection of its own
    // that OpenSammlung made, in a thread of its own, and returns a German finding, empty when
    // the file is sound. Until it has returned, every write on this database waits (the wait is
    // shown); a finding, or an error reading the file, makes every later write fail with 3049
    // and the finding, and `beiSchaden` is told on the checking thread. A lock another program
    // holds is waited out. Once, after opening; the connection is closed when the check ends.
    void PruefungStarten(std::function<QString(Database&)> pruefung,
                         std::function<void(const Fehler&)> beiSchaden = {});
    bool PruefungLaeuft() const;
    // A write was refused for the damage found (and its caller reported it).
    bool SchadenAbgewiesen() const;

private:
    friend class Workspace;
    friend class Transaktion;
    friend class Savepoint;
    friend std::shared_ptr<Database> DatenbankErstellen(const QString&, const QString&);
    explicit Database(std::shared_ptr<detail::Verbindung> v);
    std::shared_ptr<detail::Verbindung> v_;
    std::shared_ptr<detail::Verbindung> pruefer_;  // the check's, until it begins
    std::thread pruefung_;
};

// The text of the refusal of every write into a file found damaged: the finding and what to do.
QString Schadensmeldung(const QString& pfad, const QString& befund);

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
    // The program's own collection, shared: for writing where the program may write it, else for
    // reading only (Database::NurLesbar()). Beside it a read-only connection with the same key
    // for Database::PruefungStarten. Errors as OpenDatabase for reading; 3045 when another
    // program holds the file locked for longer than the waiting time.
    std::shared_ptr<Database> OpenSammlung(const QString& pfad, const QString& connect);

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
