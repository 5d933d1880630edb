#include "sammlung/Val.h"

namespace sammlung {

namespace {
bool Zwischenraum(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
}  // namespace

// Blanks, tabs and line feeds count as nothing wherever they stand ("1 2" reads 12); the
// reading stops at the first other character that cannot continue the number.
double Val(const QString& text) {
    QString zahl;
    bool punkt = false;
    bool vorzeichenErlaubt = true;
    for (const QChar c : text) {
        if (Zwischenraum(c)) continue;
        if (vorzeichenErlaubt && (c == u'+' || c == u'-')) {
            zahl += c;
            vorzeichenErlaubt = false;
            continue;
        }
        vorzeichenErlaubt = false;
        if (c >= u'0' && c <= u'9') {
            zahl += c;
        } else if (c == u'.' && !punkt) {
            zahl += c;
            punkt = true;
        } else {
            break;
        }
    }
    // "C" locale rules: only '.' as the decimal point, whatever the user's number format.
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    if (ok) return wert;
    // "-", "." or "-." alone are not a number; "5." and ".5" were accepted above.
    return 0.0;
}

QString Trim(const QString& text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == u' ') ++anfang;
    while (ende > anfang && text.at(ende - 1) == u' ') --ende;
    return text.mid(anfang, ende - anfang);
}

}  // namespace sammlung
