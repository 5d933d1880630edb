#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

// A drinks card for guests: the cocktails a setup mixes, by group, each with its ingredients in
// short. What it says is read here; the pages are set by druck::KartePdf.
namespace karte {

struct Getraenk {
    QString name;
    QStringList zutaten;  // the names of its lines' ingredients, once each, in the lines' order
};

struct Abschnitt {
    QString gruppe;                   // "Weitere Cocktails" for those in no group
    std::vector<Getraenk> getraenke;  // in German order
};

struct Karte {
    QString setup;
    // The groups in the order the group list shows them (by number), each cocktail under the
    // first of its groups only, so that the card names it once; the ones in no group last.
    std::vector<Abschnitt> abschnitte;
    qsizetype Anzahl() const;
    QStringList Namen() const;  // every cocktail on the card, in the card's order
};

// The card of the setup of this exact name, by the search's rule of what it mixes.
Karte KarteLesen(db::Database& datenbank, const QString& setup);

// Why a card with nothing on it is not written.
QString LeereKarte(const QString& setup);

}  // namespace karte
