/*
 * Resolves a typed name to the number of a catalogue entry, working on a copy of the entries held
 * in memory. The constructor fills two hashes with positions in that copy, one keyed by
 * upper-cased name and one by number, and the lookups go through them without another database
 * read. When a search stays undecided, its candidates can go to Mehrdeutig(), which words the
 * message.
 */
#include "sammlung/Namenswahl.h"

#include "data/Datenbank.h"
#include "data/Textvergleich.h"

namespace namenswahl {

Verzeichnis::Verzeichnis(std::vector<kataloge::Eintrag> eintraege) : eintraege_(std::move(eintraege)) {
    nachName_.reserve(static_cast<qsizetype>(eintraege_.size()));
    stelle_.reserve(static_cast<qsizetype>(eintraege_.size()));
    for (size_t i = 0; i < eintraege_.size(); ++i) {
        // Positions are appended in ascending order, which keeps candidates in catalogue order:
        // "Gin" at 3 and "GIN" at 7 share one key with the list 3, 7.
        nachName_[db::Grossschreibung(eintraege_[i].name)].append(static_cast<int>(i));
        stelle_.insert(eintraege_[i].nr, static_cast<int>(i));
    }
}

Verzeichnis Verzeichnis::Lesen(db::Database& datenbank, kataloge::Katalog katalog) {
    return Verzeichnis(kataloge::Eintraege(datenbank, katalog));
}

Treffer Verzeichnis::Suchen(const QString& name) const {
    Treffer treffer;
    const auto gefunden = nachName_.constFind(db::Grossschreibung(name));
    if (gefunden == nachName_.constEnd()) return treffer;
    const QList<int>& stellen = *gefunden;
    // A single match counts even when its letter case differs from what was typed.
    if (stellen.size() == 1) return {Treffer::Art::Eindeutig, eintraege_[stellen.front()].nr, {}};
    for (const int i : stellen)
        if (eintraege_[i].name == name) return {Treffer::Art::Eindeutig, eintraege_[i].nr, {}};
    treffer.art = Treffer::Art::Mehrdeutig;
    for (const int i : stellen) treffer.kandidaten << eintraege_[i].name;
    return treffer;
}

qint32 Verzeichnis::Genau(const QString& name) const {
    const auto gefunden = nachName_.constFind(db::Grossschreibung(name));
    if (gefunden != nachName_.constEnd())
        for (const int i : *gefunden)
            if (eintraege_[i].name == name) return eintraege_[i].nr;
    return 0;
}

QString Verzeichnis::Name(qint32 nr) const {
    const auto gefunden = stelle_.constFind(nr);
    return gefunden == stelle_.constEnd() ? QString() : eintraege_[*gefunden].name;
}

QString Mehrdeutig(const QString& art, const QString& name, const QStringList& kandidaten, qint32 zeile) {
    QStringList zitiert;
    for (const QString& kandidat : kandidaten)
        zitiert << QStringLiteral("„") + kandidat + QStringLiteral("“");
    // The last name is taken off so that "und" can stand before it: A, B, C become „A“, „B“ und
    // „C“, while a single name stands alone.
    const QString letzter = zitiert.isEmpty() ? QString() : zitiert.takeLast();
    const QString aufzaehlung =
        zitiert.isEmpty() ? letzter : zitiert.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter;
    const QString wo = zeile > 0 ? QStringLiteral(" in Zeile ") + QString::number(zeile) : QString();
    return QStringLiteral("Die ") + art + QStringLiteral(" „") + name + QStringLiteral("“") + wo +
           QStringLiteral(" ist nicht eindeutig: Es gibt ") + aufzaehlung +
           QStringLiteral(". Wählen Sie eine davon aus der Liste.");
}

}  // namespace namenswahl
