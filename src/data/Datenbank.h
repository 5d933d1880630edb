#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

#include "data/Variant.h"

namespace db {

namespace detail {
struct Verbindung;
struct Satzdaten;
}  // namespace detail

class Recordset;

// One field of the current row of a record set (a light handle: valid while its set is).
class Field {
public:
    QString Name() const;
    Variant Value() const;
    // Only between AddNew and Update; a Boolean column stores any non-zero number as true.
    void SetValue(const Variant& wert);
    Field& operator=(const Variant& wert) {
        SetValue(wert);
        return *this;
    }

private:
    friend class Recordset;
    Field(detail::Satzdaten* daten, int index) : daten_(daten), index_(index) {}
    detail::Satzdaten* daten_;
    int index_;
};

// The rows of one query, read once when opened and walkable both ways.
// A set that selects from one table is updatable (AddNew/Update, Delete).
// EOF is a macro of <cstdio>, hence Eof()/Bof().
class Recordset {
public:
    // No set yet (a variable not assigned): every use fails with 3420, as after Close.
    Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;
    ~Recordset();

    bool Eof() const;
    bool Bof() const;
    void MoveFirst();  // error 3021 on an empty set
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    int RecordCount() const;
    int FieldCount() const;

    Field Fields(int index);            // from 0, in select-list order
    Field Fields(const QString& name);  // any case; the first column of that name; 3265 if none

    void AddNew();  // the new row's nr is readable at once
    void Update();  // stores the row begun by AddNew; 3022 on a repeated unique key
    void Delete();  // removes the current row from its table
    void Close();   // drops a row begun and not stored
    bool IsOpen() const;

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<detail::Satzdaten> daten);
    detail::Satzdaten& offen() const;  // error 3420 when unset, closed or moved from
    std::unique_ptr<detail::Satzdaten> daten_;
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
    friend std::shared_ptr<Database> DatenbankErstellen(const QString&, const QString&);
    explicit Database(std::shared_ptr<detail::Verbindung> v);
    std::shared_ptr<detail::Verbindung> v_;
};

class Workspace {
public:
    Workspace(QString name, QString benutzer);

    // connect: ";pwd=" followed by the password (empty: a plain, unencrypted file).
    // Errors: 3024 missing file, 3031 wrong password or not a database, 3045 file locked,
    // 3049 damaged file. Opening never creates or writes the file.
    std::shared_ptr<Database> OpenDatabase(const QString& pfad, bool exklusiv, bool nurLesen,
                                           const QString& connect);

    QString Name() const { return name_; }
    QString Benutzer() const { return benutzer_; }

    // How long a statement waits for another connection's lock before failing.
    static void SetzeWartezeit(int millisekunden);
    static int Wartezeit();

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
