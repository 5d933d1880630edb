/*
 * Turns a parsed JSON value into a Sammlung, or throws a Fehler at the first place that breaks a
 * rule; it touches no database. Pruefen drives everything: it checks the head of the document,
 * then reads groups, ingredients and decorations into one Katalog each, and only then the
 * cocktails and setups, whose references are resolved through those catalogues. That order is
 * needed because a reference can only find names already entered. The small readers pass along a
 * path text such as "$.cocktails[2]", which ends up in the message when a value does not fit.
 */
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <utility>

#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "sammlung/Austausch.h"
#include "sammlung/StrengesJson.h"

// The checker: a document read as JSON against the format's rules, which the JSON schema
// mixothek-austausch.schema.json describes, into a collection that can be written as it is.
namespace austausch {

// The text serves as a key for comparing numbers, here for the stock of a setup and in the reader
// for its links. 17 significant digits tell any two different doubles apart, so 0.1 becomes
// 0.10000000000000001; whole numbers skip the detour through double, which would round large ones.
// Callers sort out Null beforehand.
QString ZahlText(const db::Variant& zahl) {
    if (zahl.typ() == db::Variant::Typ::Kommazahl) return QString::number(zahl.toDouble(), 'g', 17);
    return QString::number(zahl.toLongLong());
}

// A text of 40 characters comes back unchanged; one of 41 is cut to 40 and gets the ellipsis.
QString Kurz(const QString& text) { return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text; }

namespace {

using db::Variant;

// Supplies the second half of the message in erwartet, so each result has to fit after "hier steht
// aber". Undefined is what QJsonObject::value returns for a key that is not there, hence the
// wording for a missing entry.
QString gefunden(const QJsonValue& wert) {
    switch (wert.type()) {
        case QJsonValue::Undefined:
            return QStringLiteral("nichts (der Eintrag fehlt)");
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return wert.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            return QStringLiteral("die Zahl %1").arg(wert.toDouble());
        case QJsonValue::String:
            return QStringLiteral("der Text „%1“").arg(Kurz(wert.toString()));
        case QJsonValue::Array:
            return QStringLiteral("eine Liste");
        case QJsonValue::Object:
            return QStringLiteral("ein Objekt");
    }
    return QString();
}

// The findings of this checker all leave through here, with one error number and the place in
// front. Because it never returns, callers can go on after a failed test without an else or a
// dummy return.
[[noreturn]] void falsch(const QString& pfad, const QString& befund) {
    throw Fehler(fehlernummer::UngueltigesDateiformat,
                 QStringLiteral("Ungültige Sammlung bei „%1“: %2").arg(pfad, befund));
}

// For "name": 5 the finding reads: erwartet wird ein nicht leerer Text als Name, hier steht aber
// die Zahl 5.
[[noreturn]] void erwartet(const QString& pfad, const QString& was, const QJsonValue& wert) {
    falsch(pfad, QStringLiteral("erwartet wird %1, hier steht aber %2.").arg(was, gefunden(wert)));
}

QString unter(const QString& pfad, const QString& schluessel) { return JsonPfadUnter(pfad, schluessel); }
// Positions count from 0, as in the JSON array: the third cocktail is "$.cocktails[2]".
QString an(const QString& pfad, qsizetype i) { return QStringLiteral("%1[%2]").arg(pfad).arg(i); }

// Checks the kind of value and that no key is foreign. A key that is absent is not reported here;
// whether it may be absent is decided by the function that reads it.
QJsonObject objekt(const QJsonValue& wert, const QString& pfad, const QStringList& erlaubt) {
    if (!wert.isObject()) erwartet(pfad, QStringLiteral("ein Objekt"), wert);
    const QJsonObject o = wert.toObject();
    // A misspelt key would otherwise be dropped without a word, e.g. a line losing its "pflicht".
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!erlaubt.contains(it.key()))
            falsch(
                unter(pfad, it.key()),
                QStringLiteral("unbekannter Eintrag; erlaubt sind hier %1.")
                    .arg(QStringLiteral("„") + erlaubt.join(QStringLiteral("“, „")) + QStringLiteral("“")));
    return o;
}

// An absent list counts as an empty one, so a document may leave out whole sections. null is
// refused, unlike in text and jaNein, because a list has no Null to store.
QJsonArray liste(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return {};
    if (!wert.isArray()) erwartet(unter(pfad, schluessel), QStringLiteral("eine Liste"), wert);
    return wert.toArray();
}

// The one entry that has no default: absent, null, another type and the empty text all get the
// same finding. The name is taken as it stands, without trimming, since references are compared
// with it exactly.
QString name(const QJsonObject& o, const QString& pfad) {
    const QJsonValue wert = o.value(QStringLiteral("name"));
    if (!wert.isString() || wert.toString().isEmpty())
        erwartet(unter(pfad, QStringLiteral("name")), QStringLiteral("ein nicht leerer Text als Name"), wert);
    return wert.toString();
}

// Absent: the empty text, as the program writes it; null: Null, as other tools leave it.
Variant text(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return Variant(QString());
    if (wert.isNull()) return Variant();
    // Numbers are not converted: "menge": 2 is refused, "menge": "2" is accepted.
    if (!wert.isString()) erwartet(unter(pfad, schluessel), QStringLiteral("ein Text oder null"), wert);
    return Variant(wert.toString());
}

// Follows the same pattern as text with false as the default: a line without "pflicht" is stored
// as false, one with null as Null. 0 and 1 are not accepted in place of false and true.
Variant jaNein(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return Variant(false);
    if (wert.isNull()) return Variant();
    if (!wert.isBool()) erwartet(unter(pfad, schluessel), QStringLiteral("true, false oder null"), wert);
    return Variant(wert.toBool());
}

// The names of one list. A name stands once, case included; names that differ only in case are
// kept apart, as other tools leave them (the program itself would not create them). A reference
// means the name it spells exactly, otherwise the one name it matches regardless of case.
class Katalog {
public:
    // art is the singular noun used in messages, pfad the place of the list in the document;
    // neither has any influence on the lookup.
    Katalog(QString art, QString pfad) : art_(std::move(art)), pfad_(std::move(pfad)) {}

    // Enters a name in both indexes and refuses an exact repetition, naming the place of the first
    // one. "Gin" and "GIN" may both be entered; they then share one entry in gross_. All names of
    // a list have to be entered before the first reference to it is read.
    void Aufnehmen(const QString& name, const QString& pfad) {
        const QString stelle = unter(pfad, QStringLiteral("name"));
        const auto it = namen_.constFind(name);
        if (it != namen_.constEnd())
            falsch(stelle, QStringLiteral("%1 „%2“ steht schon bei „%3“; ein Verweis auf diesen Namen wäre "
                                          "mehrdeutig.")
                               .arg(art_, Kurz(name), *it));
        namen_.insert(name, stelle);
        gross_[db::Grossschreibung(name)].push_back(name);
    }

    // Accepts a text (a name), an object {"nr": …} (a link to no row) and, where keinerErlaubt is
    // set, null. Everything else is refused, including a bare number and an absent value.
    Verweis Lesen(const QJsonValue& wert, const QString& pfad, bool keinerErlaubt) const {
        Verweis v;
        if (wert.isString()) {
            v.art = Verweis::Art::Name;
            v.name = aufloesen(wert.toString(), pfad);
            return v;
        }
        // A fresh Verweis already is Art::Keiner, which the reader stores as 0.
        if (keinerErlaubt && wert.isNull()) return v;
        if (wert.isObject()) {
            // The object may hold nothing but "nr". An empty object passes this test but is
            // refused below, since an absent "nr" is neither null nor a number.
            const QJsonObject o = objekt(wert, pfad, {QStringLiteral("nr")});
            const QJsonValue nr = o.value(QStringLiteral("nr"));
            v.art = Verweis::Art::Nummer;
            // v.nr stays Null here with Art::Nummer, so the reader writes Null; that is different
            // from Art::Keiner, which it writes as 0.
            if (nr.isNull()) return v;
            if (!nr.isDouble())
                erwartet(unter(pfad, QStringLiteral("nr")), QStringLiteral("eine Zahl oder null"), nr);
            v.nr = Nummer(nr.toDouble());
            return v;
        }
        erwartet(
            pfad,
            QStringLiteral("der Name einer %1 aus „%2“%3 oder ein Objekt {\"nr\": …} für einen Verweis ins "
                           "Leere")
                .arg(art_, pfad_, keinerErlaubt ? QStringLiteral(", null für keine") : QString()),
            wert);
    }

    // A stored link into nothing: a whole number as such, any other as it stands.
    static Variant Nummer(double d) {
        // This is 2^63. The lower bound belongs to the range of qint64, the upper one does not,
        // hence >= on one side and < on the other; converting a double outside the range would be
        // undefined. 3.0 becomes the whole number 3, while 2.5 and 1e19 stay doubles.
        constexpr double grenze = 9.2233720368547758e18;
        if (d == std::floor(d) && d >= -grenze && d < grenze) return Variant(static_cast<qint64>(d));
        return Variant(d);
    }

private:
    // Returns the spelling of the catalogue, not that of the reference, because the reader later
    // looks up the row number by the exact name. With only "Gin" in the list, "gin" yields "Gin";
    // with "Gin" and "GIN", "gin" is refused and both are named with their places.
    QString aufloesen(const QString& name, const QString& pfad) const {
        // The exact spelling goes first; otherwise "Gin" would count as ambiguous as soon as "GIN"
        // stands beside it.
        if (namen_.contains(name)) return name;
        const QStringList passend = gross_.value(db::Grossschreibung(name));
        if (passend.size() == 1) return passend.first();
        if (passend.isEmpty())
            falsch(pfad, QStringLiteral("%1 „%2“ gibt es in „%3“ nicht.").arg(art_, Kurz(name), pfad_));
        QStringList orte;
        for (const QString& p : passend)
            orte << QStringLiteral("„%1“ bei „%2“").arg(Kurz(p), namen_.value(p));
        falsch(pfad,
               QStringLiteral("%1 „%2“ steht so nicht in „%3“, und ohne Rücksicht auf Groß- und "
                              "Kleinschreibung passen mehrere: %4; der Verweis muss einen davon genau so "
                              "schreiben.")
                   .arg(art_, Kurz(name), pfad_, orte.join(QStringLiteral(", "))));
    }

    QString art_;
    QString pfad_;
    QHash<QString, QString> namen_;      // name: where it stands
    QHash<QString, QStringList> gross_;  // upper-cased name: the names that have it
};

// erlaubt does two jobs: it is the list of permitted keys and, by containing "alkoholisch", marks
// the list of ingredients. The entries keep the order of the document, and the names are entered
// in katalog along the way.
std::vector<Eintrag> katalogLesen(const QJsonObject& wurzel, const QString& schluessel, Katalog& katalog,
                                  const QStringList& erlaubt) {
    std::vector<Eintrag> eintraege;
    const QString pfad = unter(QStringLiteral("$"), schluessel);
    const QJsonArray werte = liste(wurzel, schluessel, QStringLiteral("$"));
    eintraege.reserve(werte.size());
    for (qsizetype i = 0; i < werte.size(); ++i) {
        const QString hier = an(pfad, i);
        const QJsonObject o = objekt(werte.at(i), hier, erlaubt);
        Eintrag e;
        e.name = name(o, hier);
        e.beschreibung = text(o, QStringLiteral("beschreibung"), hier);
        // For groups and decorations both fields stay at their default; the reader does not write
        // them for those tables.
        if (erlaubt.contains(QStringLiteral("alkoholisch"))) {
            e.alkoholisch = jaNein(o, QStringLiteral("alkoholisch"), hier);
            e.getraenk = jaNein(o, QStringLiteral("getränk"), hier);
        }
        // Has to come before the move below, which takes the name out of e.
        katalog.Aufnehmen(e.name, hier);
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

}  // namespace

// Fills the result from top to bottom and returns it only when the whole document has passed; a
// finding throws, so no caller sees half a collection.
Sammlung Pruefen(const QJsonValue& wurzelWert) {
    const QString wurzelPfad = QStringLiteral("$");
    const QJsonObject wurzel =
        objekt(wurzelWert, wurzelPfad,
               {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("gruppen"),
                QStringLiteral("zutaten"), QStringLiteral("deko"), QStringLiteral("cocktails"),
                QStringLiteral("setups")});
    const QJsonValue format = wurzel.value(QStringLiteral("format"));
    // toString gives an empty text for anything that is not a string, so a missing or numeric
    // "format" fails this comparison as well.
    if (format.toString() != QLatin1String(Formatname))
        erwartet(unter(wurzelPfad, QStringLiteral("format")),
                 QStringLiteral("der Text „%1“").arg(QString::fromLatin1(Formatname)), format);
    const QJsonValue version = wurzel.value(QStringLiteral("version"));
    // The type is tested too: 1 and 1.0 pass, the text "1" does not.
    if (!version.isDouble() || version.toDouble() != Formatversion)
        erwartet(unter(wurzelPfad, QStringLiteral("version")),
                 QStringLiteral("die Formatversion %1 (diese Fassung liest keine andere)").arg(Formatversion),
                 version);

    Sammlung sammlung;
    // Each list has its own names, so a group and an ingredient may be called the same. No
    // reference goes through cocktails and setups; these two only catch names that stand twice.
    Katalog gruppen(QStringLiteral("Gruppe"), QStringLiteral("$.gruppen")),
        zutaten(QStringLiteral("Zutat"), QStringLiteral("$.zutaten")),
        deko(QStringLiteral("Deko"), QStringLiteral("$.deko")),
        cocktails(QStringLiteral("Cocktail"), QStringLiteral("$.cocktails")),
        setups(QStringLiteral("Bar-Setup"), QStringLiteral("$.setups"));
    const QStringList einfach{QStringLiteral("name"), QStringLiteral("beschreibung")};
    // These three lists come before the cocktails and setups, wherever they stand in the document:
    // the references below are resolved against the filled catalogues.
    sammlung.gruppen = katalogLesen(wurzel, QStringLiteral("gruppen"), gruppen, einfach);
    sammlung.zutaten =
        katalogLesen(wurzel, QStringLiteral("zutaten"), zutaten,
                     einfach + QStringList{QStringLiteral("alkoholisch"), QStringLiteral("getränk")});
    sammlung.deko = katalogLesen(wurzel, QStringLiteral("deko"), deko, einfach);

    const QJsonArray cocktailWerte = liste(wurzel, QStringLiteral("cocktails"), wurzelPfad);
    sammlung.cocktails.reserve(cocktailWerte.size());
    for (qsizetype i = 0; i < cocktailWerte.size(); ++i) {
        const QString hier = an(QStringLiteral("$.cocktails"), i);
        const QJsonObject o =
            objekt(cocktailWerte.at(i), hier,
                   {QStringLiteral("name"), QStringLiteral("beschreibung"), QStringLiteral("zubereitung"),
                    QStringLiteral("bewertung"), QStringLiteral("erfinder"), QStringLiteral("url"),
                    QStringLiteral("gruppen"), QStringLiteral("zutaten"), QStringLiteral("deko")});
        Cocktail c;
        c.name = name(o, hier);
        cocktails.Aufnehmen(c.name, hier);
        c.beschreibung = text(o, QStringLiteral("beschreibung"), hier);
        c.zubereitung = text(o, QStringLiteral("zubereitung"), hier);
        c.bewertung = text(o, QStringLiteral("bewertung"), hier);
        c.erfinder = text(o, QStringLiteral("erfinder"), hier);
        c.url = text(o, QStringLiteral("url"), hier);

        const QString gruppenPfad = unter(hier, QStringLiteral("gruppen"));
        const QJsonArray g = liste(o, QStringLiteral("gruppen"), hier);
        // A group link cannot be null: a cocktail without groups has an empty list or none.
        for (qsizetype j = 0; j < g.size(); ++j)
            c.gruppen.push_back(gruppen.Lesen(g.at(j), an(gruppenPfad, j), false));

        const QString zeilenPfad = unter(hier, QStringLiteral("zutaten"));
        const QJsonArray z = liste(o, QStringLiteral("zutaten"), hier);
        for (qsizetype j = 0; j < z.size(); ++j) {
            const QString zp = an(zeilenPfad, j);
            const QJsonObject l = objekt(z.at(j), zp,
                                         {QStringLiteral("zutat"), QStringLiteral("menge"),
                                          QStringLiteral("variation"), QStringLiteral("variationsmenge"),
                                          QStringLiteral("pflicht"), QStringLiteral("beschreibung")});
            Zutatenzeile zeile;
            // If "zutat" is absent, the undefined value goes into Lesen and is refused there with
            // the path of the missing entry.
            zeile.zutat =
                zutaten.Lesen(l.value(QStringLiteral("zutat")), unter(zp, QStringLiteral("zutat")), false);
            zeile.menge = text(l, QStringLiteral("menge"), zp);
            const QJsonValue variation = l.value(QStringLiteral("variation"));
            // An absent "variation" means the same as null, no replacement. Without this test the
            // undefined value would be refused, since Lesen accepts only a real null as none.
            if (!variation.isUndefined())
                zeile.variation = zutaten.Lesen(variation, unter(zp, QStringLiteral("variation")), true);
            // A replacement numbered 0 is the stored form of none.
            if (zeile.variation.art == Verweis::Art::Nummer && zeile.variation.nr == Variant(0))
                zeile.variation = Verweis();
            // Read whether or not there is a replacement, so that a stored amount without one is
            // not lost.
            zeile.variationsmenge = text(l, QStringLiteral("variationsmenge"), zp);
            zeile.pflicht = jaNein(l, QStringLiteral("pflicht"), zp);
            zeile.beschreibung = text(l, QStringLiteral("beschreibung"), zp);
            c.zutaten.push_back(std::move(zeile));
        }

        const QString dekoPfad = unter(hier, QStringLiteral("deko"));
        const QJsonArray d = liste(o, QStringLiteral("deko"), hier);
        for (qsizetype j = 0; j < d.size(); ++j) {
            const QString dp = an(dekoPfad, j);
            const QJsonObject l =
                objekt(d.at(j), dp, {QStringLiteral("deko"), QStringLiteral("beschreibung")});
            Dekozeile zeile;
            // As with an ingredient, the decoration of a line is required; null and an absent
            // entry are refused.
            zeile.deko =
                deko.Lesen(l.value(QStringLiteral("deko")), unter(dp, QStringLiteral("deko")), false);
            zeile.beschreibung = text(l, QStringLiteral("beschreibung"), dp);
            c.deko.push_back(std::move(zeile));
        }
        sammlung.cocktails.push_back(std::move(c));
    }

    const QJsonArray setupWerte = liste(wurzel, QStringLiteral("setups"), wurzelPfad);
    for (qsizetype i = 0; i < setupWerte.size(); ++i) {
        const QString hier = an(QStringLiteral("$.setups"), i);
        const QJsonObject o =
            objekt(setupWerte.at(i), hier,
                   {QStringLiteral("name"), QStringLiteral("beschreibung"), QStringLiteral("vorrat")});
        Eintrag e;
        e.name = name(o, hier);
        setups.Aufnehmen(e.name, hier);
        e.beschreibung = text(o, QStringLiteral("beschreibung"), hier);
        const QString vorratPfad = unter(hier, QStringLiteral("vorrat"));
        const QJsonArray v = liste(o, QStringLiteral("vorrat"), hier);
        // The file refuses a second stock row of one ingredient; better said here, with its place.
        QHash<QString, QString> schon;
        for (qsizetype j = 0; j < v.size(); ++j) {
            const QString vp = an(vorratPfad, j);
            // The reference is resolved before the comparison, so "gin" and "Gin" count as the
            // same ingredient when both lead to one name.
            Verweis verweis = zutaten.Lesen(v.at(j), vp, false);
            // Empty fields are never the same stock row.
            const QString schluessel = verweis.art == Verweis::Art::Name ? QStringLiteral("n:") + verweis.name
                                       : verweis.nr.IsNull()             ? QString()
                                                             : QStringLiteral("#") + ZahlText(verweis.nr);
            // The prefixes keep names and numbers apart: an ingredient called "#7" has the key
            // "n:#7", the link {"nr": 7} the key "#7". 7 and 7.0 give the same key, as Nummer has
            // already made both whole.
            if (const auto it = schon.constFind(schluessel); it != schon.constEnd())
                falsch(vp, QStringLiteral(
                               "diese Zutat steht schon bei „%1“ im Vorrat; jede Zutat kann nur einmal "
                               "im Vorrat sein.")
                               .arg(*it));
            // Links with Null have an empty key and are not entered, so several of them may stand
            // in one stock.
            if (!schluessel.isEmpty()) schon.insert(schluessel, vp);
            e.vorrat.push_back(std::move(verweis));
        }
        sammlung.setups.push_back(std::move(e));
    }
    // From here on, each link by name spells a name of its catalogue exactly; the reader relies on
    // this when it looks up numbers without checking for a miss.
    return sammlung;
}

}  // namespace austausch
