#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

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
    // The texts of one column of every stored row, in the set's order, Null as "": for filling a
    // list in one go. A set of one text column hands on the list it holds, without a copy.
    QStringList Spaltentexte(int index) const;  // 3265 for a column the set has not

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
    // Runs a statement of the windows' dialect and reads all its rows.
    static Recordset Oeffnen(std::shared_ptr<detail::Verbindung> v, const QString& sql,
                             std::initializer_list<Variant> parameter);
    detail::Satzdaten& offen() const;  // error 3420 when unset, closed or moved from
    std::unique_ptr<detail::Satzdaten> daten_;
};

}  // namespace db
