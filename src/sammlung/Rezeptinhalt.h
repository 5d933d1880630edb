#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <vector>

#include "data/Variant.h"

namespace db {
class Database;
class Recordset;
}  // namespace db

// What a cocktail's recipe says, line by line, as the recipe window prints it. The window prints
// these lines; the recipe cards and the homepage write the same lines, so that they say what the
// window says.
namespace rezept {

// Size step (points − 8), centring (1 centres) and bold.
struct Stil {
    qint32 groesse;
    qint32 zentriert;
    bool fett;
    bool operator==(const Stil&) const = default;
};

inline constexpr Stil TitelStil{6, 1, true};
inline constexpr Stil BeschreibungStil{1, 0, true};
inline constexpr Stil UeberschriftStil{2, 0, true};
inline constexpr Stil UeberschriftMittigStil{2, 1, true};
inline constexpr Stil TextStil{1, 0, false};

enum class Rolle {
    Titel,
    Beschreibung,
    Ueberschrift,  // "Zutaten", "Dekoration", "Zubereitung"
    Zutat,
    Deko,
    Zubereitung,
    Bewertung,
    Erfinder,
    Url,
    Leer,
};

struct Zeile {
    Rolle rolle;
    Stil stil;
    // Printed one behind the other; the line ends after the last. Never empty.
    QStringList stuecke;

    QString Text() const { return stuecke.join(QString()); }
};

struct Rezept {
    qint32 nr = 0;
    QList<Zeile> zeilen;
};

// The recipe of the cocktail called `name`, letter case ignored (a cocktail of exactly that name
// first); none when there is no such cocktail.
std::optional<Rezept> RezeptVon(db::Database& datenbank, const QString& name);

// The recipe of the current row of a record set over all columns of `cocktails`, in their order.
Rezept RezeptAus(db::Database& datenbank, db::Recordset& cocktail);

// A cocktail's ingredient and decoration lines as read (Null as the empty text), for a reader
// that fetches the lines of many cocktails at once (the homepage).
struct Zutatenzeile {
    QString menge, name;
    db::Variant variation;
    QString variationsmenge, bemerkung;
};
struct Dekozeile {
    QString name, bemerkung;
};
// The recipe of the current row of `cocktail` from its lines read beforehand; `variationsname`
// names a variation's ingredient ("#Fehler#" for a number no ingredient has).
Rezept RezeptAus(db::Recordset& cocktail, const std::vector<Zutatenzeile>& zutaten,
                 const std::vector<Dekozeile>& dekos, const std::function<QString(qint32)>& variationsname);

// The name of the ingredient numbered `nr`, or "#Fehler#" when there is none.
QString ZutatName(db::Database& datenbank, qint32 nr);

}  // namespace rezept
