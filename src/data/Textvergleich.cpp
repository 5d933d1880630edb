#include "data/Textvergleich.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace db {

QString Grossschreibung(const QString& text) {
    // Character by character, so that the length stays and "ß" stays "ß" (the full mapping of
    // QString::toUpper makes it "SS", and "Strasse" the same name as "Straße"). A character
    // beyond the first plane is a surrogate pair and is mapped as one code point.
    QString gross;
    gross.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t zeichen = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        zeichen = QChar::toUpper(zeichen);
        if (QChar::requiresSurrogates(zeichen)) {
            gross += QChar(QChar::highSurrogate(zeichen));
            gross += QChar(QChar::lowSurrogate(zeichen));
        } else {
            gross += QChar(static_cast<char16_t>(zeichen));
        }
    }
    return gross;
}

std::vector<char32_t> Urbilder(char32_t gross) {
    // Built once over all code points, keeping only those that change: the mapping is fixed.
    static const QHash<char32_t, std::vector<char32_t>> andere = [] {
        QHash<char32_t, std::vector<char32_t>> t;
        for (char32_t z = 0; z <= 0x10FFFF; ++z) {
            if (z == 0xD800) z = 0xE000;  // surrogates are no characters of their own
            const char32_t g = QChar::toUpper(z);
            if (g != z) t[g].push_back(z);
        }
        return t;
    }();
    std::vector<char32_t> urbilder = andere.value(gross);
    if (QChar::toUpper(gross) == gross)
        urbilder.insert(std::lower_bound(urbilder.begin(), urbilder.end(), gross), gross);
    return urbilder;
}

namespace {

// One collator for the process: building one per comparison is far slower, and all comparisons
// happen on the user-interface thread (the ORDER BY collation included).
const QCollator& Kollator() {
    static const QCollator kollator = [] {
        QCollator k{QLocale(QLocale::German, QLocale::Germany)};
        k.setCaseSensitivity(Qt::CaseInsensitive);
        k.setNumericMode(false);
        k.setIgnorePunctuation(false);
        return k;
    }();
    return kollator;
}

}  // namespace

int Textvergleich(const QString& a, const QString& b) {
    const int ergebnis = Kollator().compare(a, b);
    return ergebnis < 0 ? -1 : (ergebnis > 0 ? 1 : 0);
}

QCollatorSortKey Sortierschluessel(const QString& text) { return Kollator().sortKey(text); }

}  // namespace db
