#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/Variant.h"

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
    // A lookup by upper-cased name, "SELECT ... FROM t WHERE ucase(c) = ?" (or "= ucase(?)"):
    // the column c, and the statement around the index ranges of NamenssucheBauen.
    QString namensSpalte;
    bool namensParameterGross = false;  // the statement upper-cases the parameter as well
    QString namensVor, namensNach;
};

// The index-served form of such a lookup for one bound text: the same rows in the same order
// (row-id order, as the engine reads the whole table). Upper-casing maps code point by code
// point, so a stored name matches only if each of its characters is an Urbild of the matching
// character of the text; the names that begin with one of the few prefixes built from them lie
// in a few ranges of the index on c. Numbers and blobs, which sort apart from text, are always
// read as well. Empty when a name that is not well-formed UTF-8 could match (the text holds
// U+FFFD, which ucase() makes of such bytes): then only the whole table will do.
struct Namenssuche {
    QString sql;
    std::vector<Variant> parameter;
};
std::optional<Namenssuche> NamenssucheBauen(const UebersetztesSql& u, const QString& wert);

// An identifier as the engine's SQL writes it: in double quotes, a quote inside doubled.
// Every statement text that the program builds from a table or column name goes through it.
QString Zitiert(const QString& bezeichner);

// Name of the extra column of sqlMitZeile.
inline constexpr const char* ZeilenSpalte = "mx_zeile";

// Translates once, in one place: SELECT ... INTO, TRUE/FALSE, [alias], ORDER BY collation,
// result column names as the dialect gives them. String literals and parameters stay untouched.
UebersetztesSql UebersetzeSql(const QString& dialekt);

}  // namespace db
