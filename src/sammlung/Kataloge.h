#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace db {
class Database;
}

// Upkeep of the four catalogues (ingredients, decorations, groups, setups): rename, merge and
// delete an entry. Lines, stock and group links refer to entries by number, so a rename changes
// the name alone; a merge moves every reference before the entry goes. No window here: the
// catalogue window calls it, and so can anything else.
namespace kataloge {

enum class Katalog { Zutaten, Dekorationen, Gruppen, Setups };

struct Eintrag {
    qint32 nr = 0;
    QString name;
};

// Every entry in the program's German name order.
std::vector<Eintrag> Eintraege(db::Database& datenbank, Katalog katalog);

// What refers to an entry: the cocktails whose lines or group links name it, the setups whose
// stock holds it (an ingredient), and for a setup the ingredients of its own stock.
struct Verwendung {
    qint32 cocktails = 0;
    qint32 setups = 0;
    qint32 vorrat = 0;
    bool Frei() const { return cocktails == 0 && setups == 0 && vorrat == 0; }
};
Verwendung Verwendungen(db::Database& datenbank, Katalog katalog, qint32 nr);

// Gives entry `nr` the name, unless another entry holds it already, letter case ignored as the
// new-name dialog compares; the entry's own name in other case is free. False: refused.
bool Umbenennen(db::Database& datenbank, Katalog katalog, qint32 nr, const QString& name);

// Moves every reference of `quelle` to `ziel` and removes `quelle`, in one transaction. A stock
// row or group link that `ziel` has already is dropped, and a line whose replacement would
// become its own ingredient loses that replacement. Merging an entry into itself does nothing.
void Zusammenfuehren(db::Database& datenbank, Katalog katalog, qint32 quelle, qint32 ziel);

// Removes an entry that nothing refers to; false, with nothing changed, when something does.
bool Loeschen(db::Database& datenbank, Katalog katalog, qint32 nr);

// The sentence that says why an entry cannot be deleted:
// „„Gin“ wird von 12 Cocktails und 2 Bar-Setups verwendet und kann nicht gelöscht werden.“
QString VerwendungsText(const QString& name, const Verwendung& verwendung);

}  // namespace kataloge
