#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

namespace db {
class Database;
}

// What to buy next for a setup, by the rule of the ideal ingredient (mixbarkeit::IdealeZutatFuer):
// every ingredient that a mandatory line of a cocktail not yet mixable needs, ranked by how many
// cocktails its purchase alone makes mixable, and the cocktails that lack one or two ingredients.
namespace einkauf {

struct Posten {
    qint32 zutat = 0;
    QString name;
    QStringList cocktails;  // mixable once this one is bought, in German order
    qint64 gebraucht = 0;   // cocktails whose mandatory lines need it and that lack something
};

struct FastMixbar {
    QString cocktail;
    QStringList fehlend;  // the ingredients its mandatory lines lack, in German order
};

struct Liste {
    // The most cocktails first; where a purchase alone makes none mixable, the most needed
    // first; then the German order of the names. The first is the ideal ingredient.
    std::vector<Posten> posten;
    std::vector<FastMixbar> eineFehlt;   // in German order of the cocktails
    std::vector<FastMixbar> zweiFehlen;  // the same
};

// For the setup of this exact name (a name no setup has: nothing in stock).
Liste Einkaufsliste(db::Database& datenbank, const QString& setup);

}  // namespace einkauf
