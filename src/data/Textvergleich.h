#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <vector>

namespace db {

// The program's one upper-casing: ucase() in SQL and every comparison in the windows use it,
// so that a name compares alike on both sides, umlauts included.
QString Grossschreibung(const QString& text);

// Every code point that Grossschreibung maps to the given one (the code point itself among them
// when it stays as it is), in ascending order; empty when no text upper-cases to it.
std::vector<char32_t> Urbilder(char32_t gross);

// Text order as a German user expects it: case ignored, umlauts beside their base letters.
// Negative, 0 or positive. The ORDER BY collation and sorted list boxes both use it.
int Textvergleich(const QString& a, const QString& b);

// A key that orders like Textvergleich, for sorting many texts without comparing each pair anew.
QCollatorSortKey Sortierschluessel(const QString& text);

// Name of the collation registered with every connection for ORDER BY on text.
inline constexpr const char* SortierKollation = "MXDEUTSCH";

}  // namespace db
