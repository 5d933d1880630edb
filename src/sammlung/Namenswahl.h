#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

#include "sammlung/Kataloge.h"

namespace db {
class Database;
}

// Which entry of a catalogue a name means. Windows keep the number of every entry they list, so
// what the user chose is stored as chosen; only a name the user typed is looked up. It is
// compared as the program compares names, letter case ignored; where entries differ only in
// case, the one spelt exactly so is meant, and with none spelt so the user has to choose.
namespace namenswahl {

struct Treffer {
    enum class Art { Keiner, Eindeutig, Mehrdeutig };
    Art art = Art::Keiner;
    qint32 nr = 0;           // Eindeutig: the entry
    QStringList kandidaten;  // Mehrdeutig: every name that matches, in the catalogue's order
};

// The entries of one catalogue, for many lookups after one read.
class Verzeichnis {
public:
    Verzeichnis() = default;
    explicit Verzeichnis(std::vector<kataloge::Eintrag> eintraege);
    static Verzeichnis Lesen(db::Database& datenbank, kataloge::Katalog katalog);

    Treffer Suchen(const QString& name) const;
    // The entry of exactly that name, letter case included; 0 for none.
    qint32 Genau(const QString& name) const;
    bool Enthaelt(qint32 nr) const { return stelle_.contains(nr); }
    // The entry's name; empty for a number that is not there.
    QString Name(qint32 nr) const;
    const std::vector<kataloge::Eintrag>& Eintraege() const { return eintraege_; }

private:
    std::vector<kataloge::Eintrag> eintraege_;
    QHash<QString, QList<int>> nachName_;  // upper-cased name: positions in eintraege_
    QHash<qint32, int> stelle_;            // number: position in eintraege_
};

// The message for a name that several entries match in other letter case, e.g.
// „Die Zutat „angostura bitter“ in Zeile 2 ist nicht eindeutig: Es gibt „Angostura Bitter“ und
// „ANGOSTURA BITTER“. Wählen Sie eine davon aus der Liste.“ `zeile` 0 names no line.
QString Mehrdeutig(const QString& art, const QString& name, const QStringList& kandidaten, qint32 zeile = 0);

}  // namespace namenswahl
