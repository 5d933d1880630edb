#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace db {
class Database;
}

// Which cocktails a stock mixes: those whose mandatory lines all have their ingredient in the
// setup's stock. Two counts per cocktail name say it: its mandatory lines in stock, and all its
// mandatory lines; a cocktail is mixable where both are equal. The setup window keeps the counts
// in its scratch tables tempA and tempB, the homepage reads them without writing; both take the
// statements from here, so the two cannot drift apart.
//
// Each count is made per cocktail number first and then summed per name along the index on the
// names: the name's group comes out in the index's order without sorting the lines, and a name
// held by several cocktails (a foreign file) is summed as a join over the names would sum it.
namespace mixbarkeit {

// "SELECT a.name, … as [Zutaten] [INTO ziel] FROM …": the mandatory lines in the stock of the
// setup named by the one parameter, per cocktail name (a line once per setup of that name whose
// stock holds its ingredient); names without such a line have no row.
QString ZaehlungImVorrat(const QString& ziel = {});
// The same without a parameter: all mandatory lines with an ingredient per cocktail name; a name
// whose mandatory lines all lack one has a row with 0.
QString ZaehlungAlle(const QString& ziel = {});
// The mixable names from the two tables of counts.
QString Vergleich(const QString& imVorrat, const QString& alle);

// The names of the cocktails the stock of the setup called `setup` (exact name) mixes, read
// without writing, in no particular order.
QStringList MixbareCocktails(db::Database& datenbank, const QString& setup);

// The ingredient most worth buying for the setup called `setup` (exact name) and how many
// further cocktails it brings: the one whose purchase alone makes the most cocktails mixable (a
// cocktail counts when its mandatory lines miss that one ingredient and no other); when no single
// purchase makes any cocktail mixable, the one that most cocktails lacking something need. On a
// tie the name first in the program's order. None when the stock lacks nothing a mandatory line
// needs.
struct IdealeZutat {
    qint32 nr = 0;
    QString name;
    qint64 anzahl = 0;
};
std::optional<IdealeZutat> IdealeZutatFuer(db::Database& datenbank, const QString& setup);

// What the setup window's "Info" tells of the setup called `setup` (exact name): its description
// ("Ohne Beschreibung." when it has none), how many ingredients its stock holds (lines of an
// ingredient that is gone not counted) and how many cocktails it mixes, as one message with a
// carriage return between its lines. None when there is no setup of that name.
std::optional<QString> SetupInfo(db::Database& datenbank, const QString& setup);

// The setup window's search in one pass: both counts per cocktail go into tables of the
// connection's own (TEMP, in memory), from which the list is read at once and tempA and tempB
// are made afterwards, with the rows, row order, values and definitions that ZaehlungImVorrat and
// ZaehlungAlle with INTO give. Anything that fails throws.
class Suchlauf {
public:
    // Counts per cocktail; inside a transaction the caller holds until Zusammenfassen() is done,
    // so that list and tables come from one state of the file.
    Suchlauf(db::Database& datenbank, const QString& setup);
    Suchlauf(const Suchlauf&) = delete;
    Suchlauf& operator=(const Suchlauf&) = delete;
    ~Suchlauf();  // drops its own tables where they are left

    // The mixable names, in the engine's order of the names (as the comparison of tempA and
    // tempB gives them).
    QStringList Mixbar();
    // The sums per name for both scratch tables.
    void Zusammenfassen();
    // Outside any transaction: replaces tempA and tempB step by step as the three statements do.
    // The old scratch tables are dropped without overwriting their pages; the file's setting for
    // that holds again for everything after.
    void TabellenSchreiben();

private:
    db::Database& datenbank_;
};

}  // namespace mixbarkeit
