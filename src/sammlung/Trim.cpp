/*
 * Cuts spaces off both ends by moving two indexes inwards; a text of spaces alone becomes empty.
 */
#include "sammlung/Trim.h"

namespace sammlung {

QString Trim(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == u' ') ++anfang;
    while (ende > anfang && text.at(ende - 1) == u' ') --ende;
    return text.mid(anfang, ende - anfang);
}

}  // namespace sammlung
