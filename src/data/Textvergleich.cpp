#include "data/Textvergleich.h"

#include <QCollator>
#include <QLocale>

namespace db {

QString Grossschreibung(const QString& text) { return text.toUpper(); }

int Textvergleich(const QString& a, const QString& b) {
    // One collator for the process: building one per comparison is far slower, and all
    // comparisons happen on the user-interface thread (the ORDER BY collation included).
    static const QCollator kollator = [] {
        QCollator k{QLocale(QLocale::German, QLocale::Germany)};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        k.setIgnorePunctuation(false);
        return k;
    }();
    const int ergebnis = kollator.compare(a, b);
    return ergebnis < 0 ? -1 : (ergebnis > 0 ? 1 : 0);
}

}  // namespace db
