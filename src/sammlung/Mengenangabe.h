#pragma once

#include <QString>

// An amount-and-unit cell of the ingredient grid: the amount trimmed, one blank, the unit as it
// stands ("4 cl", "2-3 dash (Spritzer)"); the unit alone when there is no amount ("zum Auffüllen").
struct Mengenangabe {
    QString menge;
    QString einheit;
};

// The cell that an amount and a unit make.
QString MengeUndEinheit(const QString& menge, const QString& einheit);

// The amount and the unit that make the cell again, so that changing a line without touching it
// keeps its cell. Only an amount of digits with a decimal point comes back in the user's number
// format ("1.5" gives 1,5 in German).
Mengenangabe Zerlegt(const QString& zelle);
