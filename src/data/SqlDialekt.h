#pragma once

#include <QString>

namespace db {

// What a statement of the windows' dialect becomes in the engine's SQL.
struct UebersetztesSql {
    QString sql;            // the engine's statement
    QString zielTabelle;    // SELECT ... INTO t: "t", otherwise empty
    QString einzelTabelle;  // a SELECT from one table only (updatable): its name, otherwise empty
    QString sqlMitZeile;    // einzelTabelle set: sql with the row id as an extra last column
    // A whole table read in the order of one bare column ("SELECT ... FROM t ORDER BY c"):
    // that column, and sqlMitZeile without the ORDER BY, for the layer to sort. One key per
    // text costs far less than the engine calling the collation for every comparison.
    QString sortierSpalte;
    bool absteigend = false;
    QString sqlMitZeileUnsortiert;
};

// An identifier as the engine's SQL writes it: in double quotes, a quote inside doubled.
// Every statement text that the program builds from a table or column name goes through it.
QString Zitiert(const QString& bezeichner);

// Name of the extra column of sqlMitZeile.
inline constexpr const char* ZeilenSpalte = "mx_zeile";

// Translates once, in one place: SELECT ... INTO, TRUE/FALSE, [alias], ORDER BY collation,
// result column names as the dialect gives them. String literals and parameters stay untouched.
UebersetztesSql UebersetzeSql(const QString& dialekt);

}  // namespace db
