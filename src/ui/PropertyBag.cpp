/*
 * Stores named property values per control and converts a whole layout to and from JSON. Loading
 * parses the text, turns each entry into a QVariant and fills one PropertyBag per control; AlsJson
 * goes the opposite way. Names are looked up without regard to case, while separate lists keep
 * their first spelling and order for writing. Values stay loosely typed in the bag until a caller
 * asks for a number or a picture through AlsGanzzahl or AlsBild.
 */
#include "ui/PropertyBag.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>

#include "data/Fehler.h"

namespace ui {

namespace {

// Every lookup and insertion goes through this form, so "Left" and "LEFT" are one entry.
QString schluessel(const QString& name) { return name.toUpper(); }

[[noreturn]] void typenUnvertraeglich() { throw Fehler::Aus(fehlernummer::TypenUnvertraeglich); }

// Colour values are bit patterns: 0x8000000F may arrive as 2147483663 as well as -2147483633.
qint32 ganzzahlAusBereich(double wert) {
    // NaN would pass both range comparisons below, so it has to be caught first.
    if (!std::isfinite(wert)) typenUnvertraeglich();
    // Rounding comes before the range check: 2.5 gives 2, 3.5 gives 4, and 4294967295.4 still
    // fits.
    const double gerundet = std::nearbyint(wert);  // halves to the even neighbour
    if (gerundet < std::numeric_limits<qint32>::min() || gerundet > std::numeric_limits<quint32>::max())
        throw Fehler::Aus(fehlernummer::Ueberlauf);
    // The step through qint64 is needed because converting a negative double straight to an
    // unsigned type is undefined. 4294967295 ends as -1, and -1 stays -1.
    return static_cast<qint32>(static_cast<quint32>(static_cast<qint64>(gerundet)));
}

qint32 ganzzahlAusBereich(qint64 wert) {
    if (wert < std::numeric_limits<qint32>::min() || wert > std::numeric_limits<quint32>::max())
        throw Fehler::Aus(fehlernummer::Ueberlauf);
    return static_cast<qint32>(static_cast<quint32>(wert));
}

const QString JpegSchluessel = QStringLiteral("jpeg");

// A null image becomes an object with empty text, which ausJson turns back into a null pixmap, so
// the entry survives saving. JPEG is lossy and has no transparency: a picture read back can differ
// slightly from the one written.
QJsonValue bildAlsJson(const QImage& bild) {
    QByteArray jpeg;
    if (!bild.isNull()) {
        QBuffer puffer(&jpeg);
        puffer.open(QIODevice::WriteOnly);
        if (!bild.save(&puffer, "JPEG", 95)) throw Fehler::Aus(fehlernummer::UngueltigesDateiformat);
    }
    return QJsonObject{{JpegSchluessel, QString::fromLatin1(jpeg.toBase64())}};
}

// Pictures are singled out because QJsonValue::fromVariant has no picture form for them.
QJsonValue alsJson(const QVariant& wert) {
    switch (wert.metaType().id()) {
        case QMetaType::QPixmap:
            return bildAlsJson(wert.value<QPixmap>().toImage());
        case QMetaType::QImage:
            return bildAlsJson(wert.value<QImage>());
        default:
            return QJsonValue::fromVariant(wert);
    }
}

QVariant ausJson(const QJsonValue& wert) {
    if (wert.isObject()) {
        const QJsonObject objekt = wert.toObject();
        // Just an object whose sole entry is this key with a text counts as a picture; one further
        // entry makes it an ordinary map.
        if (objekt.size() == 1 && objekt.contains(JpegSchluessel) &&
            objekt.value(JpegSchluessel).isString()) {
            const QByteArray jpeg =
                QByteArray::fromBase64(objekt.value(JpegSchluessel).toString().toLatin1());
            if (jpeg.isEmpty()) return QVariant::fromValue(QPixmap());  // a picture slot without a picture
            QImage bild;
            if (bild.loadFromData(jpeg, "JPEG")) return QVariant::fromValue(QPixmap::fromImage(bild));
            // An unreadable picture stays what it is, so that reading it as a picture fails with 13
            // for this one entry instead of the whole layout.
        }
        return objekt.toVariantMap();
    }
    if (wert.isDouble()) {
        const double zahl = wert.toDouble();
        // Whole numbers become qint64, so 12.0 arrives as 12 while 9.75 stays a double. The bound
        // lies just below 2^53, up to which a double holds every whole number exactly.
        if (std::trunc(zahl) == zahl && std::abs(zahl) < 9.0e15) return QVariant::fromValue(wert.toInteger());
        return zahl;
    }
    return wert.toVariant();
}

// The JSON text of one value, with the surrounding brackets of a one-element array removed.
QByteArray jsonText(const QJsonValue& wert) {
    // The value is wrapped in an array because a QJsonDocument has an array or object at its top.
    // This leaves the quoting and escaping of names and texts to Qt: ["a"] is cut to "a".
    QByteArray text = QJsonDocument(QJsonArray{wert}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

}  // namespace

QVariant PropertyBag::ReadProperty(const QString& name) const {
    const auto eintrag = werte_.constFind(schluessel(name));
    // The error carries the name as the caller spelled it, not the upper-case key.
    if (eintrag == werte_.constEnd()) throw Fehler::Aus(fehlernummer::EintragFehlt, {name});
    return eintrag.value();
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& wert) {
    const QString key = schluessel(name);
    // Must be tested before the insertion. Writing "Top" and then "TOP" replaces the value but
    // leaves one name in the list, "Top", at its old place.
    if (!werte_.contains(key)) reihenfolge_.append(name);
    werte_.insert(key, wert);
}

bool PropertyBag::Enthaelt(const QString& name) const { return werte_.contains(schluessel(name)); }

QStringList PropertyBag::Schluessel() const { return reihenfolge_; }

// Goes by the stored type and accepts numbers and numeric text; other types, bool among them, are
// a type mismatch. Unsigned values above the signed range come back negative with the same bits.
qint32 PropertyBag::AlsGanzzahl(const QVariant& wert) {
    switch (wert.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return ganzzahlAusBereich(wert.toLongLong());
        case QMetaType::ULongLong: {
            const qulonglong zahl = wert.toULongLong();
            // Checked before the cast, which would turn values from 2^63 up into negative numbers.
            if (zahl > std::numeric_limits<quint32>::max()) throw Fehler::Aus(fehlernummer::Ueberlauf);
            return ganzzahlAusBereich(static_cast<qint64>(zahl));
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return ganzzahlAusBereich(wert.toDouble());
        case QMetaType::QString: {
            const QString text = wert.toString().trimmed();
            bool ok = false;
            // Whole numbers are tried first to keep them exact. Text such as "2.5" falls through
            // to the double and gives 2; a whole number too long for 64 bits does so too and ends
            // as an overflow.
            const qint64 ganz = text.toLongLong(&ok);
            if (ok) return ganzzahlAusBereich(ganz);
            const double zahl = text.toDouble(&ok);
            if (ok) return ganzzahlAusBereich(zahl);
            typenUnvertraeglich();
        }
        default:
            typenUnvertraeglich();
    }
}

// Does not convert from other types: an entry that ausJson left as a map fails here, while an
// empty picture slot gives a null pixmap.
QPixmap PropertyBag::AlsBild(const QVariant& wert) {
    switch (wert.metaType().id()) {
        case QMetaType::QPixmap:
            return wert.value<QPixmap>();
        case QMetaType::QImage:
            return QPixmap::fromImage(wert.value<QImage>());
        default:
            typenUnvertraeglich();
    }
}

GespeichertesLayout GespeichertesLayout::Laden(const QString& pfad) {
    QFile datei(pfad);
    // Any failure to open the file is reported this way, whatever its cause.
    if (!datei.open(QIODevice::ReadOnly)) throw Fehler::Aus(fehlernummer::DateiFehlt, {pfad});
    return AusJson(datei.readAll());
}

GespeichertesLayout GespeichertesLayout::AusJson(const QByteArray& json) {
    QJsonParseError fehler{};
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &fehler);
    // Can be read before the checks, as a document without a top-level object yields an empty one.
    // Missing "controls" is accepted and gives an empty layout; null or an array there is a format
    // error.
    const QJsonValue steuerelemente = dokument.object().value(QStringLiteral("controls"));
    if (fehler.error != QJsonParseError::NoError || !dokument.isObject() ||
        !(steuerelemente.isObject() || steuerelemente.isUndefined()))
        throw Fehler::Aus(fehlernummer::UngueltigesDateiformat);

    GespeichertesLayout layout;
    const QJsonObject alle = steuerelemente.toObject();
    // QJsonObject iterates in key order, so a loaded layout is sorted by name rather than in the
    // file's order. Names that differ just in case fall together, and the later one replaces the
    // earlier.
    for (auto element = alle.begin(); element != alle.end(); ++element) {
        if (!element.value().isObject()) throw Fehler::Aus(fehlernummer::UngueltigesDateiformat);
        PropertyBag bag;
        const QJsonObject eintraege = element.value().toObject();
        for (auto eintrag = eintraege.begin(); eintrag != eintraege.end(); ++eintrag)
            bag.WriteProperty(eintrag.key(), ausJson(eintrag.value()));
        layout.Setze(element.key(), bag);
    }
    return layout;
}

QByteArray GespeichertesLayout::AlsJson() const {
    // Written by hand so that controls and entries keep the order in which they were set.
    QByteArray text = "{\n  \"controls\": {";
    bool erstesElement = true;
    for (const QString& name : namen_) {
        const PropertyBag& bag = bags_.value(schluessel(name));
        // The comma goes before every element but the first, so none is left over after the last.
        text += erstesElement ? "\n" : ",\n";
        erstesElement = false;
        text += "    " + jsonText(name) + ": {";
        bool ersterEintrag = true;
        for (const QString& key : bag.Schluessel()) {
            text += ersterEintrag ? "\n" : ",\n";
            ersterEintrag = false;
            text += "      " + jsonText(key) + ": " + jsonText(alsJson(bag.ReadProperty(key)));
        }
        // A control without entries closes on the same line as {}; the outer object below does
        // likewise when there are no controls.
        text += ersterEintrag ? "}" : "\n    }";
    }
    text += erstesElement ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

bool GespeichertesLayout::Hat(const QString& steuerelement) const {
    return bags_.contains(schluessel(steuerelement));
}

// An unknown control gives an empty bag, not an error; Hat tells it apart from a known control
// without entries.
PropertyBag GespeichertesLayout::Eigenschaften(const QString& steuerelement) const {
    return bags_.value(schluessel(steuerelement));
}

// Replaces the control's whole bag rather than merging entries; its place and first spelling in
// namen_ remain.
void GespeichertesLayout::Setze(const QString& steuerelement, const PropertyBag& eigenschaften) {
    const QString key = schluessel(steuerelement);
    if (!bags_.contains(key)) namen_.append(steuerelement);
    bags_.insert(key, eigenschaften);
}

}  // namespace ui
