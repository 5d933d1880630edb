#pragma once

#include <QString>
#include <vector>

#include "Messung.h"

namespace bench {

// Search, shopping list, recipe PDF and drinks card on the open collection (HauptModul::Datenbank
// on `pfad`), each beside the least work that gives the same result; and how long typing in the
// search window blocks it at most.
std::vector<Zeile> FindenMessen(const QString& pfad, const QString& kennwort, int runden);

}  // namespace bench
