/*
 * Provides the single sender through which change notices reach connected windows.
 */
#include "sammlung/Aenderung.h"

namespace sammlung {

Aenderungen& Aenderungen::Instanz() {
    static Aenderungen instanz;
    return instanz;
}

void Aenderungen::Melden(const Aenderung& aenderung) { emit Instanz().Geaendert(aenderung); }

}  // namespace sammlung
