#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "data/Variant.h"

namespace db {
class Database;
}

// The whole collection as one JSON document (src/sammlung/mixothek-austausch.schema.json): references
// by name, so that the document means the same in a file whose numbers are different.
namespace austausch {

inline constexpr int Formatversion = 1;
inline constexpr const char* Formatname = "mixothek-sammlung";

// Called after each cocktail: (done, total).
using Fortschritt = std::function<void(qsizetype erledigt, qsizetype gesamt)>;

// A link of one row to another. Rows from other tools may point at a row that is gone, or hold
// Null or a number that is not whole; such a link keeps its stored number (or Null) instead of a
// name.
struct Verweis {
    enum class Art { Keiner, Name, Nummer };  // Keiner: a line without a replacement (stored 0)
    Art art = Art::Keiner;
    QString name;    // Art::Name: exactly as the catalogue has it
    db::Variant nr;  // Art::Nummer: a whole number, another number, or Null
};

// Texts hold Null or text, yes/no columns Null or a boolean, as the file has them.
struct Eintrag {
    QString name;
    db::Variant beschreibung;
    db::Variant alkoholisch, getraenk;  // ingredients only
    std::vector<Verweis> vorrat;        // setups only
};

struct Zutatenzeile {
    Verweis zutat;
    db::Variant menge;
    Verweis variation;
    db::Variant variationsmenge;
    db::Variant pflicht;
    db::Variant beschreibung;
};

struct Dekozeile {
    Verweis deko;
    db::Variant beschreibung;
};

struct Cocktail {
    QString name;
    db::Variant beschreibung, zubereitung, bewertung, erfinder, url;
    std::vector<Verweis> gruppen;
    std::vector<Zutatenzeile> zutaten;
    std::vector<Dekozeile> deko;
};

struct Sammlung {
    std::vector<Eintrag> gruppen, zutaten, deko, setups;
    std::vector<Cocktail> cocktails;
};

// The largest document an import reads; an export of 100 000 cocktails has about 180 MB.
inline constexpr qint64 GroessteQuelle = qint64(512) << 20;

struct Ausfuhr {
    QByteArray json;  // the document, as it goes into the file
    qsizetype cocktails = 0, gruppen = 0, zutaten = 0, deko = 0, setups = 0;
    // Lines, group links and stock whose cocktail or setup is gone: no place in the document.
    qsizetype verwaist = 0;
    // Entries whose name is the empty text: they stand in the document so.
    qsizetype leereNamen = 0;
};

// ---- the writer (AustauschSchreiben.cpp) ----

// Reads the collection into a document. The document is read back as an import reads it, so
// that whatever is written can be imported; a collection that could not be is refused with that
// finding, and so is a document larger than `groesste` (an import's limit), naming the longest
// text.
Ausfuhr Exportieren(db::Database& datenbank, const Fortschritt& fortschritt = {},
                    qint64 groesste = GroessteQuelle);

// ---- the checker (AustauschPruefen.cpp) ----

// Reads and checks the whole document before anything is written, in one pass: Fehler 321 with
// a German text that names the place in the document ("$.cocktails[2].zutaten[0].zutat") and
// what was expected there. A text that is no JSON is refused by the reader of AustauschJson.h.
Sammlung Pruefen(const QByteArray& json);

// A number exactly, for telling stored numbers apart: whole ones in full, others to the last digit.
QString ZahlText(const db::Variant& zahl);

// A text as a message quotes it: the first 40 characters.
QString Kurz(const QString& text);

// ---- the reader (AustauschLesen.cpp) ----

// Pruefen, with a German message when the memory does not suffice.
Sammlung Lesen(const QByteArray& json);

// Writes the collection into a database that has the schema and no rows, in one transaction.
// Links to rows that are gone stay links to no row: a whole number is kept when no new row has it
// and it lies in the lower half of the range, otherwise it gets a fresh one above all; the
// engine's counter is moved past them.
void Einfuegen(db::Database& datenbank, const Sammlung& sammlung, const Fortschritt& fortschritt = {});

// The bytes of an import's source. Only a regular file up to GroessteQuelle is read (a device
// such as /dev/zero would never end); anything else is refused with a German text naming it.
QByteArray QuelleLesen(const QString& pfad);

}  // namespace austausch
