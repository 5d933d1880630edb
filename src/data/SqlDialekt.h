#pragma once

#include <QString>

namespace db {

// What a statement of the windows' dialect becomes in the engine's SQL.
struct UebersetztesSql {
    QString sql;            // the engine's statement
    QString zielTabelle;    // SELECT ... INTO t: "t", otherwise empty
    QString einzelTabelle;  // a SELECT from one table only (updatable): its name, otherwise empty
    QString sqlMitZeile;    // einzelTabelle set: sql with the row id as an extra last column
};

// Name of the extra column of sqlMitZeile.
inline constexpr const char* ZeilenSpalte = "mx_zeile";

// Translates once, in one place: SELECT ... INTO, TRUE/FALSE, [alias], ORDER BY collation,
// result column names as the dialect gives them. String literals and parameters stay untouched.
UebersetztesSql UebersetzeSql(const QString& dialekt);

}  // namespace db
