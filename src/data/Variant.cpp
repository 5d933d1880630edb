/*
 * Turns a stored field value into the type a caller asks for and compares two values. Whole
 * numbers and booleans share ganz_, so the numeric conversions treat them alike. Text is parsed by
 * zahlAusText, and where a whole number is wanted, text and floating values both end in gerundet;
 * toInt then narrows what toLongLong gives. Null, text that is no number and a value out of range
 * each leave as a thrown Fehler with its own number.
 */
#include "data/Variant.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "data/Fehler.h"

namespace db {

namespace {

[[noreturn]] void typenUnvertraeglich() { throw Fehler::Aus(fehlernummer::TypenUnvertraeglich); }

[[noreturn]] void nullVerwendet() { throw Fehler::Aus(fehlernummer::UngueltigeVerwendungVonNull); }

[[noreturn]] void ueberlauf() { throw Fehler::Aus(fehlernummer::Ueberlauf); }

// A number typed by a user may use the local decimal separator or the point.
double zahlAusText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) typenUnvertraeglich();
    bool ok = false;
    // The local reading goes first. Under a German locale "1,5" gives 1.5, while "1.5" fails here,
    // its point being a misplaced group separator, and is left to the C locale.
    double wert = QLocale().toDouble(t, &ok);
    if (!ok) wert = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(wert)) typenUnvertraeglich();
    return wert;
}

// Half to even, as the forms' language rounds in its conversions.
qint64 gerundet(double wert) {
    const double r = std::nearbyint(wert);
    // The upper bound is 2^63, one more than qint64 holds, hence >=; -2^63 itself still fits.
    // Casting a value outside would be undefined.
    if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18) ueberlauf();
    return static_cast<qint64>(r);
}

}  // namespace

QString Variant::toString() const {
    switch (typ_) {
        case Typ::Null:
            return QString();
        case Typ::Ganzzahl:
            return QString::number(ganz_);
        case Typ::Kommazahl: {
            // Fifteen significant digits hide binary residue: 0.1 + 0.2 gives "0.3".
            QString s = QString::number(komma_, 'g', 15);
            return s.replace(QLatin1Char('.'), QLocale().decimalPoint());
        }
        case Typ::Text:
            return text_;
        case Typ::Boolesch:
            return ganz_ ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    }
    return QString();
}

qint64 Variant::toLongLong() const {
    switch (typ_) {
        case Typ::Null:
            nullVerwendet();
        case Typ::Ganzzahl:
        case Typ::Boolesch:
            return ganz_;
        case Typ::Kommazahl:
            return gerundet(komma_);
        case Typ::Text:
            return gerundet(zahlAusText(text_));
    }
    return 0;
}

qint32 Variant::toInt() const {
    const qint64 wert = toLongLong();
    // Checked after rounding: 2147483647.4 passes, 2147483647.5 overflows.
    if (wert < std::numeric_limits<qint32>::min() || wert > std::numeric_limits<qint32>::max()) ueberlauf();
    return static_cast<qint32>(wert);
}

double Variant::toDouble() const {
    switch (typ_) {
        case Typ::Null:
            nullVerwendet();
        case Typ::Ganzzahl:
        case Typ::Boolesch:
            return static_cast<double>(ganz_);
        case Typ::Kommazahl:
            return komma_;
        case Typ::Text:
            return zahlAusText(text_);
    }
    return 0.0;
}

bool Variant::toBool() const {
    switch (typ_) {
        case Typ::Null:
            nullVerwendet();
        case Typ::Ganzzahl:
        case Typ::Boolesch:
            return ganz_ != 0;
        case Typ::Kommazahl:
            return komma_ != 0.0;
        case Typ::Text: {
            const QString t = text_.trimmed();
            // Reads back what toString writes for booleans; the other numeric conversions reject
            // these words.
            if (t.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0 ||
                t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0 ||
                t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return false;
            return zahlAusText(t) != 0.0;
        }
    }
    return false;
}

bool Variant::operator==(const Variant& other) const {
    const auto numerisch = [](Typ t) {
        return t == Typ::Ganzzahl || t == Typ::Kommazahl || t == Typ::Boolesch;
    };
    if (numerisch(typ_) && numerisch(other.typ_)) {
        // Compared as integers, because above 2^53 neighbouring values can become the same double.
        // True equals 1 but not 2.
        if (typ_ != Typ::Kommazahl && other.typ_ != Typ::Kommazahl) return ganz_ == other.ganz_;
        return toDouble() == other.toDouble();
    }
    // No conversion across kinds: the text "1" differs from the number 1.
    if (typ_ != other.typ_) return false;
    if (typ_ == Typ::Text) return text_ == other.text_;
    return true;  // both Null
}

}  // namespace db
