#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "data/Variant.h"

namespace db {
class Database;
class Recordset;
}  // namespace db

// One stored cocktail as the entry window shows it for changing: its fields, its group and its
// lines, each catalogue entry by number and by the name it has now. No window here: the entry
// window fills itself from it and asks it whether its input still says what is stored.
namespace cocktail {

struct Zutatenzeile {
    qint32 zutat = 0;
    QString zutatName;
    QString menge;
    qint32 variation = 0;  // 0: none
    QString variationName;
    QString variationsmenge;
    bool pflicht = false;
    QString beschreibung;
    bool operator==(const Zutatenzeile&) const = default;
};

struct Dekozeile {
    qint32 deko = 0;
    QString dekoName;
    QString beschreibung;
    bool operator==(const Dekozeile&) const = default;
};

struct Inhalt {
    qint32 nr = 0;
    QString name;
    QString beschreibung;
    QString zubereitung;
    QString bewertung;
    QString erfinder;
    QString url;
    qint32 gruppe = 0;  // its group link of the lowest group number; 0: none
    QString gruppeName;
    std::vector<Zutatenzeile> zutaten;  // in the order they were stored
    std::vector<Dekozeile> deko;
    bool operator==(const Inhalt&) const = default;
};

// The cocktail of that number; none when there is no such cocktail (deleted meanwhile). A line
// whose entry is gone keeps its number and shows an empty name; Null reads as the empty text.
std::optional<Inhalt> Laden(db::Database& datenbank, qint32 nr);

bool Vorhanden(db::Database& datenbank, qint32 nr);

// Removes the cocktail with its ingredient lines, decoration lines and group links; the caller
// holds the transaction. Catalogues and stock stay.
void Loeschen(db::Database& datenbank, qint32 nr);

// The preparation of that cocktail, none when it is gone.
std::optional<QString> Zubereitung(db::Database& datenbank, qint32 nr);

// The rows of one cocktail as they are written, field by field in the order of their tables.
// Values are held as the file will hold them: the entry window gives texts, numbers and a flag,
// the import also Null where its document has it.
struct Kopfzeile {
    db::Variant name, beschreibung, zubereitung, bewertung, erfinder, url;
};
struct Zutatenwerte {
    db::Variant zutat, menge, variation, variationsmenge, pflicht, beschreibung;
};
struct Dekowerte {
    db::Variant deko, beschreibung;
};

// The one writer of a cocktail's rows, used by the entry window's save and by the import. Every
// database call goes through `Schritt`: the import runs it at once, the save as one step of its
// error trap, so that Retry repeats exactly the call that failed and Ignore skips it alone. Rows
// are added through sets on their table that the caller opens and closes (the save opens its
// statement per row, the import one set per table for all rows); the caller holds the
// transaction.
class Schreiber {
public:
    // Runs one call; a call it lets fail without throwing is skipped, and the writer goes on with
    // the next. `tragend` marks the calls the rest hangs on: the cocktail row begun, numbered and
    // stored, changed, and the removal of its old parts; skipped, the cocktail would be stored
    // half or twice.
    using Schritt = std::function<void(const std::function<void()>& aufruf, bool tragend)>;

    explicit Schreiber(db::Database& datenbank, Schritt schritt = {});

    // A new cocktail row through `satz`, a set on cocktails; the number the row got (0 when
    // reading it was skipped).
    qint64 Anlegen(db::Recordset& satz, const Kopfzeile& kopf);
    // The fields of the stored cocktail's row anew; its number and its place stay.
    void KopfAendern(qint32 nr, const Kopfzeile& kopf);
    // Removes the ingredient lines, decoration lines and group links of that cocktail, those
    // asked for, in this order.
    struct Teile {
        bool zutaten = true;
        bool deko = true;
        bool gruppen = true;
    };
    void Entfernen(qint32 nr, Teile teile);
    // One group link, ingredient line or decoration line of that cocktail, through `satz`, a set
    // on its table.
    void Gruppe(db::Recordset& satz, const db::Variant& cocktail, const db::Variant& gruppe);
    void Zutat(db::Recordset& satz, const db::Variant& cocktail, const Zutatenwerte& zeile);
    void Deko(db::Recordset& satz, const db::Variant& cocktail, const Dekowerte& zeile);

private:
    template <typename Aufruf>
    void ausfuehren(const Aufruf& aufruf, bool tragend = false);
    db::Database& datenbank_;
    Schritt schritt_;
};

}  // namespace cocktail
