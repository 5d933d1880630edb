#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "sammlung/Katalogarten.h"

namespace db {
class Database;
}

// Upkeep of the four catalogues (ingredients, decorations, groups, setups): add, rename, merge
// and delete an entry. Lines, stock and group links refer to entries by number, so a rename
// changes the name alone; a merge moves every reference before the entry goes. Each write checks
// inside its transaction that what it touches is still there (another program may have removed
// it), and once the file is let go announces what changed through sammlung::Aenderungen, so that
// every open window follows whoever called. No window here.
namespace kataloge {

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

// A new name as it is stored: without blanks around it, in Unicode NFC.
QString Speicherform(const QString& name);
// Two names are one when these agree: the stored form upper-cased by the program's one rule,
// with the capital sharp s taken as the small one it upper-cases from ("WEIẞER RUM" is
// "Weißer Rum"). Stored names are compared in this form too, however they were written.
QString Vergleichsform(const QString& name);

enum class Ergebnis {
    Erledigt,
    LeererName,    // empty or only blanks: refused
    NameZuLang,    // longer than NamenLaenge: refused
    NameVergeben,  // another entry has it, compared as Vergleichsform says
    Verwendet,     // a delete refused: something refers to the entry
    Fehlt,         // the entry (of a merge: its source) is gone
    ZielFehlt,     // the target of a merge is gone
};

// Adds an entry under the stored form of the name; for an ingredient also its two flags (0 or
// 1). NameVergeben gives the number of the entry that holds the name; it is announced as well,
// so that a list that did not show it yet (added by another program) does now.
struct Neuanlage {
    Ergebnis ergebnis = Ergebnis::Erledigt;
    qint32 nr = 0;
};
Neuanlage Anlegen(db::Database& datenbank, Katalog katalog, const QString& name, const QString& beschreibung,
                  qint32 alkoholisch = 0, qint32 getraenk = 1);

// Gives entry `nr` the stored form of the name, unless another entry holds it; the entry's own
// name in another spelling is free.
Ergebnis Umbenennen(db::Database& datenbank, Katalog katalog, qint32 nr, const QString& name);

// Moves every reference of `quelle` to `ziel` and removes `quelle`, in one transaction. A stock
// row or group link that `ziel` has already is dropped, and a line whose replacement would
// become its own ingredient loses that replacement. Merging an entry into itself does nothing.
Ergebnis Zusammenfuehren(db::Database& datenbank, Katalog katalog, qint32 quelle, qint32 ziel);

// Removes an entry that nothing refers to; Verwendet, with nothing changed, when something does.
Ergebnis Loeschen(db::Database& datenbank, Katalog katalog, qint32 nr);

// Why a new name was refused (empty, too long, taken: „Eine Zutat unter diesem Namen ist bereits
// vorhanden!“ with the article and word given); empty for any other result.
QString Namensmeldung(Ergebnis ergebnis, const char* artikel, const QString& wort);

// The sentence that says why an entry cannot be deleted:
// „„Gin“ wird von 12 Cocktails und 2 Bar-Setups verwendet und kann nicht gelöscht werden.“
QString VerwendungsText(const QString& name, const Verwendung& verwendung);

// The question before a merge: „„Angostura bitters“ in „Angostura Bitters“ zusammenführen?
// 3 Cocktails und 1 Bar-Setup werden umgestellt. Das lässt sich nicht rückgängig machen.“
QString ZusammenfuehrenFrage(const QString& quelle, const QString& ziel, const Verwendung& verwendung);

// The question before a delete: „„Wasser“ aus dem Katalog „Zutaten“ löschen? …“
QString LoeschenFrage(Katalog katalog, const QString& name);

}  // namespace kataloge
