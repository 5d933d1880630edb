#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;

// The nine permanent tables, their columns in stored order and their types, written once:
// the tool, the test fixtures and the check all use this.
struct Spalte {
    const char* name;
    const char* typ;  // SQL type as declared: INTEGER, TEXT, BOOLEAN
};

struct Tabelle {
    const char* name;
    std::vector<Spalte> spalten;
};

const std::vector<Tabelle>& Schema();

// Creates all tables and indexes in an empty database.
void SchemaAnlegen(Database& datenbank);

// Checks that every table exists with its columns in order; empty result means fine,
// otherwise German findings, one per line.
QStringList SchemaAbweichungen(Database& datenbank);

namespace tabelle {
inline constexpr const char* cocktails = "cocktails";
inline constexpr const char* cocktailgruppen = "cocktailgruppen";
inline constexpr const char* gruppenzugehoerigkeit = "gruppenzugehörigkeit";
inline constexpr const char* zutaten = "zutaten";
inline constexpr const char* zutatenliste = "zutatenliste";
inline constexpr const char* deko = "deko";
inline constexpr const char* dekoliste = "dekoliste";
inline constexpr const char* zutatensetup = "zutatensetup";
inline constexpr const char* zutatensetupvorrat = "zutatensetupvorrat";
}  // namespace tabelle

}  // namespace db
