#pragma once

#include <QByteArray>

#include "data/Fehler.h"

namespace db {
class Database;
}

// The sample collection: groups, ingredients, decorations, cocktails with their lines and
// bar setups with their stock, as an exchange document (Austausch.h) read by the import.
namespace beispiele {

// Whatever the import refuses: broken JSON, an unknown name, a name used twice, a table that
// holds rows already ("Beispielsammlung: …").
inline constexpr int UngueltigeBeispiele = fehlernummer::UngueltigeBeispiele;

// Inserts the collection compiled into the program (resource ":/beispiele.json") into a
// database that has the schema and no rows yet; returns the number of cocktails.
int Einfuegen(db::Database& datenbank);

// The same from a JSON text. Either everything is stored or, on an error, nothing.
int EinfuegenAus(db::Database& datenbank, const QByteArray& json);

}  // namespace beispiele
