// The amount-and-unit cell. The input is a cell; when it holds a line break, the text before the
// first one is also taken as an amount and the rest as a unit, composed into a cell first.
// In the C locale splitting gives back exactly what composes the cell again, for every text.
#include <QLocale>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sammlung/Mengenangabe.h"

namespace {

[[noreturn]] void verletzt(const char* was, const QString& zelle) {
    std::fprintf(stderr, "fuzz_Mengenangabe: %s\n  cell: \"%s\"\n", was, zelle.toUtf8().constData());
    std::abort();
}

void pruefeZelle(const QString& zelle) {
    const Mengenangabe teile = Zerlegt(zelle);
    if (MengeUndEinheit(teile.menge, teile.einheit) != zelle)
        verletzt("split and composed again differs", zelle);
    const Mengenangabe nochmal = Zerlegt(MengeUndEinheit(teile.menge, teile.einheit));
    if (nochmal.menge != teile.menge || nochmal.einheit != teile.einheit)
        verletzt("a second split differs", zelle);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLocale::setDefault(QLocale::c());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    pruefeZelle(text);
    const qsizetype umbruch = text.indexOf(u'\n');
    if (umbruch >= 0) pruefeZelle(MengeUndEinheit(text.left(umbruch), text.mid(umbruch + 1)));

    // The user's number format only changes the decimal point of an amount.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Mengenangabe deutsch = Zerlegt(text);
    QLocale::setDefault(QLocale::c());
    const Mengenangabe c = Zerlegt(text);
    if (deutsch.einheit != c.einheit ||
        QString(deutsch.menge).replace(u',', u'.') != QString(c.menge).replace(u',', u'.'))
        verletzt("the German split differs beyond the decimal point", text);
    return 0;
}
