/*
 * Sorts row numbers beside precomputed keys, so that a key is built once for each text and not at
 * every comparison, then gathers the texts in that order; equal keys keep their input order.
 */
#include "Sortierung.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/Textvergleich.h"

namespace bench {

QStringList SortiertNachSchluessel(const QStringList& texte) {
    std::vector<std::pair<QCollatorSortKey, qsizetype>> paare;
    paare.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) paare.emplace_back(db::Sortierschluessel(texte[i]), i);
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList sortiert;
    sortiert.reserve(texte.size());
    for (const auto& p : paare) sortiert << texte[p.second];
    return sortiert;
}

}  // namespace bench
