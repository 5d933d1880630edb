#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace db {
class Database;
}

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

}  // namespace cocktail
