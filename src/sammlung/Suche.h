#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace db {
class Database;
}

// Finding cocktails by a part of their name, by ingredients they contain, by group and by what a
// setup mixes. The search window and "mixothek-db suchen" both ask here, so they list the same.
namespace suche {

struct Kriterien {
    // A part of the name, letter case ignored as the program ignores it ("ä" finds "Ä", "ß"
    // stays "ß"); blanks at both ends do not count, blanks inside do. Empty: any name.
    QString name;
    // Numbers of catalogue ingredients the cocktail must all contain: each in one of its lines,
    // as the line's ingredient or as its variation, mandatory or not.
    QList<qint32> zutaten;
    std::optional<qint32> gruppe;  // a member of this group
    std::optional<QString> setup;  // mixable from the stock of the setup of this exact name
};

// The statement for everything but the setup: numbers and names of the cocktails, unsorted, with
// the name part (upper-cased) as its one parameter when there is one.
QString Anweisung(const Kriterien& kriterien);

class Suche {
public:
    explicit Suche(db::Database& datenbank);

    // The names in the program's German order.
    QStringList Namen(const Kriterien& kriterien);
    // The collection changed: the order and a setup's mixable cocktails are read anew next time.
    void Vergessen();

private:
    void ReihenfolgeLesen();
    db::Database& datenbank_;
    // Every cocktail's place in the German order of the names, read once: a search puts its rows
    // in order by number instead of comparing texts.
    QHash<qint32, qint32> rang_;
    bool rangGelesen_ = false;
    std::optional<QString> setup_;  // whose mixable names `mixbar_` holds
    QSet<QString> mixbar_;
};

// The number of the catalogue entry called `name`, letter case ignored, the exact spelling first
// among names that differ only in case; none when there is none.
std::optional<qint32> ZutatNr(db::Database& datenbank, const QString& name);
std::optional<qint32> GruppeNr(db::Database& datenbank, const QString& name);

}  // namespace suche
