#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// Which cocktails a stock mixes: those whose mandatory lines all have their ingredient in the
// setup's stock. Two counts per cocktail name say it: its mandatory lines in stock, and all its
// mandatory lines; a cocktail is mixable where both are equal. The setup window keeps the counts
// in its scratch tables tempA and tempB, the homepage reads them without writing; both take the
// statements from here, so the two cannot drift apart.
namespace mixbarkeit {

// "SELECT a.name, count(b.zutat) as [Zutaten] [INTO ziel] FROM …": the mandatory lines in the
// stock of the setup named by the one parameter, per cocktail name.
QString ZaehlungImVorrat(const QString& ziel = {});
// The same without a parameter: all mandatory lines per cocktail name.
QString ZaehlungAlle(const QString& ziel = {});
// The mixable names from the two tables of counts.
QString Vergleich(const QString& imVorrat, const QString& alle);

// The names of the cocktails the stock of the setup called `setup` (exact name) mixes, read
// without writing, in no particular order.
QStringList MixbareCocktails(db::Database& datenbank, const QString& setup);

}  // namespace mixbarkeit
