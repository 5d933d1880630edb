/*
 * Turns a database into a JSON document and a JSON document back into database rows. Ausfuehren
 * reads whole tables, replaces link numbers by catalogue names and runs its own result through
 * Lesen before returning it. Lesen checks a document without touching a database and throws a
 * Fehler at the first problem, with its place, such as $.cocktails[3].zutaten[0]. What it returns
 * is a Sammlung whose links are names or bare numbers. Einfuegen writes that Sammlung in one
 * transaction, catalogues first, because the lines need the numbers their rows receive.
 */
#include "Austausch.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "NeueTabelle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"

namespace austausch {

namespace {

using db::Variant;

// ---- reading the file ----

QJsonValue alsJson(const Variant& wert) {
    switch (wert.typ()) {
        case Variant::Typ::Null:
            return QJsonValue(QJsonValue::Null);
        case Variant::Typ::Boolesch:
            return wert.toBool();
        case Variant::Typ::Ganzzahl:
            // JSON numbers are handled as double, which is exact for whole numbers up to 2^53.
            // Link numbers must fit in 32 bits to be read back, so they pass unchanged.
            return static_cast<double>(wert.toLongLong());
        case Variant::Typ::Kommazahl:
            return wert.toDouble();
        case Variant::Typ::Text:
            return wert.toString();
    }
    return QJsonValue(QJsonValue::Null);
}

// A yes/no column as the program reads it; Null stays Null.
QJsonValue jaNein(const Variant& wert) {
    // A flag stored as a number would leave alsJson as 1 or 0, and the reading side accepts only
    // true, false or null. Hence the detour through toBool.
    if (wert.IsNull()) return QJsonValue(QJsonValue::Null);
    return wert.toBool();
}

// Rows of one table, the columns by name; rows in stored order.
struct Zeilen {
    QStringList spalten;
    std::vector<std::vector<Variant>> werte;
    // Gives -1 for a column that is not there. Callers use the result directly as an index, so the
    // name must be a column of that table in the schema. The name is taken as UTF-8 because of
    // "getränk".
    int Spalte(const char* name) const { return static_cast<int>(spalten.indexOf(QString::fromUtf8(name))); }
};

// The table name must be one from db::Schema(), since the entry found there is used without a
// further check. The sort column goes into the SQL unquoted, so it has to be a plain name such as
// nr or rowid.
Zeilen lesen(db::Database& datenbank, const char* tabelle, const char* ordnung) {
    const db::Tabelle* t = nullptr;
    for (const db::Tabelle& kandidat : db::Schema())
        if (qstrcmp(kandidat.name, tabelle) == 0) t = &kandidat;
    Zeilen zeilen;
    QStringList zitiert;
    // The columns are listed one by one from the schema. That ties position i in spalten to field
    // i of the result, whatever order the file itself holds them in.
    for (const db::Spalte& s : t->spalten) {
        zeilen.spalten << QString::fromUtf8(s.name);
        zitiert << db::Zitiert(QString::fromUtf8(s.name));
    }
    db::Recordset satz = datenbank.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                     .arg(zitiert.join(QLatin1String(", ")),
                                                          db::Zitiert(QString::fromUtf8(tabelle)),
                                                          QString::fromUtf8(ordnung)));
    const int n = static_cast<int>(zeilen.spalten.size());
    for (; !satz.Eof(); satz.MoveNext()) {
        std::vector<Variant> zeile;
        zeile.reserve(n);
        for (int i = 0; i < n; ++i) zeile.push_back(satz.Fields(i).Value());
        zeilen.werte.push_back(std::move(zeile));
    }
    return zeilen;
}

// The rows of a catalogue by number, for turning links into names.
class Namen {
public:
    void Aufnehmen(const Variant& nr, const Variant& name) {
        // A row without a number cannot be the target of a link, so it is left out here; the
        // export still lists it in its catalogue.
        if (!nr.IsNull()) namen_.insert(nr.toLongLong(), name);
    }
    // A name when a row has the number; a row without a name gives Null, which the check refuses.
    QJsonValue Verweis(const Variant& nr) const {
        // With a row 7 named Rum, a link 7 becomes "Rum". Without such a row it becomes {"nr": 7},
        // and a Null link becomes {"nr": null}. Links into nothing thus survive the export instead
        // of being dropped.
        if (!nr.IsNull()) {
            const auto it = namen_.constFind(nr.toLongLong());
            if (it != namen_.constEnd()) return alsJson(*it);
        }
        return QJsonObject{{QStringLiteral("nr"), alsJson(nr)}};
    }

private:
    QHash<qint64, Variant> namen_;
};

// ---- checking a document ----

QString kurz(const QString& text) { return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text; }

// Supplies the second half of the message built in erwartet. A missing entry and an explicit null
// are told apart, because several readers treat the two differently.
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
            return QStringLiteral("der Text „%1“").arg(kurz(wert.toString()));
        case QJsonValue::Array:
            return QStringLiteral("eine Liste");
        case QJsonValue::Object:
            return QStringLiteral("ein Objekt");
    }
    return QString();
}

// The parser's own texts are English.
QString jsonFehler(QJsonParseError::ParseError fehler) {
    switch (fehler) {
        case QJsonParseError::UnterminatedObject:
            return QStringLiteral("ein Objekt ist nicht abgeschlossen");
        case QJsonParseError::MissingNameSeparator:
            return QStringLiteral("nach einem Namen fehlt der Doppelpunkt");
        case QJsonParseError::UnterminatedArray:
            return QStringLiteral("eine Liste ist nicht abgeschlossen");
        case QJsonParseError::MissingValueSeparator:
            return QStringLiteral("zwischen zwei Werten fehlt das Komma");
        case QJsonParseError::IllegalValue:
            return QStringLiteral("ein Wert ist ungültig");
        case QJsonParseError::TerminationByNumber:
            return QStringLiteral("das Dokument endet mitten in einer Zahl");
        case QJsonParseError::IllegalNumber:
            return QStringLiteral("eine Zahl ist ungültig");
        case QJsonParseError::IllegalEscapeSequence:
            return QStringLiteral("eine Escape-Folge ist ungültig");
        case QJsonParseError::IllegalUTF8String:
            return QStringLiteral("ein Text ist kein gültiges UTF-8");
        case QJsonParseError::UnterminatedString:
            return QStringLiteral("ein Text ist nicht abgeschlossen");
        case QJsonParseError::MissingObject:
            return QStringLiteral("es fehlt ein Objekt");
        case QJsonParseError::DeepNesting:
            return QStringLiteral("das Dokument ist zu tief verschachtelt");
        case QJsonParseError::DocumentTooLarge:
            return QStringLiteral("das Dokument ist zu groß");
        case QJsonParseError::GarbageAtEnd:
            return QStringLiteral("nach dem Dokument folgt noch etwas");
        // Lesen asks for a text only after ruling NoError out. The case drops to the general text
        // below, as does a code not listed here.
        case QJsonParseError::NoError:
            break;
    }
    return QStringLiteral("unbekannter Fehler");
}

// The refusals of the checking code end here, so they share one error number and one form. Both
// texts are filled in by a single arg call; a "%2" inside a name from the document therefore stays
// as it is. Being noreturn, it lets a function such as Katalog::Lesen end without a return value.
[[noreturn]] void falsch(const QString& pfad, const QString& befund) {
    throw Fehler(fehlernummer::UngueltigesDateiformat,
                 QStringLiteral("Ungültige Sammlung bei „%1“: %2").arg(pfad, befund));
}

[[noreturn]] void erwartet(const QString& pfad, const QString& was, const QJsonValue& wert) {
    falsch(pfad, QStringLiteral("erwartet wird %1, hier steht aber %2.").arg(was, gefunden(wert)));
}

// Builds the places shown in messages: "$.cocktails[3]" and "name" give "$.cocktails[3].name".
QString unter(const QString& pfad, const QString& schluessel) { return pfad + QLatin1Char('.') + schluessel; }
// Counts from 0, so the first entry is "$.zutaten[0]". The two places are filled one after the
// other, which works because the paths passed in consist of fixed keys and indexes.
QString an(const QString& pfad, qsizetype i) { return QStringLiteral("%1[%2]").arg(pfad).arg(i); }

// Checks the type and then the keys, but not whether a key is missing; that is left to the readers
// of the single entries. A new field of the format must be added to the list of allowed keys at
// the call, or documents that have it are refused.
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

QJsonArray liste(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    // A missing list counts as empty, so a cocktail without "deko" is valid. An explicit null is
    // refused, unlike in text and jaNein.
    if (wert.isUndefined()) return {};
    if (!wert.isArray()) erwartet(unter(pfad, schluessel), QStringLiteral("eine Liste"), wert);
    return wert.toArray();
}

QString name(const QJsonObject& o, const QString& pfad) {
    const QJsonValue wert = o.value(QStringLiteral("name"));
    // A name is required, and null is not accepted. That also stops the export of a row whose name
    // is Null or empty, since Ausfuehren passes its document through this check.
    if (!wert.isString() || wert.toString().isEmpty())
        erwartet(unter(pfad, QStringLiteral("name")), QStringLiteral("ein nicht leerer Text als Name"), wert);
    return wert.toString();
}

// Absent: the empty text, as the program writes it; null: Null, as other tools leave it.
Variant text(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return Variant(QString());
    if (wert.isNull()) return Variant();
    // Numbers are not converted: "menge": "4 cl" is accepted, "menge": 4 is refused.
    if (!wert.isString()) erwartet(unter(pfad, schluessel), QStringLiteral("ein Text oder null"), wert);
    return Variant(wert.toString());
}

Variant jaNein(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    // Absent means no, while null is kept as Null and so remains distinct from false in the
    // database. A number such as 1 is refused.
    if (wert.isUndefined()) return Variant(false);
    if (wert.isNull()) return Variant();
    if (!wert.isBool()) erwartet(unter(pfad, schluessel), QStringLiteral("true, false oder null"), wert);
    return Variant(wert.toBool());
}

// The names of one catalogue, unique regardless of case as the windows check them; references
// use the exact name.
class Katalog {
public:
    // Both texts serve only the messages: the kind of entry, and the list in which a name was
    // looked for.
    Katalog(QString art, QString pfad) : art_(std::move(art)), pfad_(std::move(pfad)) {}

    // Must have run for the whole list before Lesen resolves links into it. With "Mojito" in entry
    // 0 and "MOJITO" in entry 4, the error stands at entry 4 and names the place of entry 0.
    void Aufnehmen(const QString& name, const QString& pfad) {
        const QString gross = db::Grossschreibung(name);
        const auto it = gross_.constFind(gross);
        if (it != gross_.constEnd())
            falsch(unter(pfad, QStringLiteral("name")),
                   QStringLiteral("%1 „%2“ gibt es schon bei „%3“ (Namen gelten ohne Rücksicht auf "
                                  "Groß- und Kleinschreibung als gleich).")
                       .arg(art_, kurz(name), *it));
        gross_.insert(gross, unter(pfad, QStringLiteral("name")));
        // The original spelling is kept beside the upper-cased one, because Lesen compares
        // exactly: a link "rum" does not find an entry "Rum".
        namen_.insert(name);
    }

    // Accepts a name, an object with "nr" and, if keinerErlaubt is set, null. A missing key
    // arrives as Undefined, matches none of these and is refused at the end, so callers for which
    // the link is optional have to test for that first.
    Verweis Lesen(const QJsonValue& wert, const QString& pfad, bool keinerErlaubt) const {
        Verweis v;
        if (wert.isString()) {
            if (!namen_.contains(wert.toString()))
                falsch(pfad,
                       QStringLiteral("%1 „%2“ gibt es in „%3“ nicht (der Name muss genau so geschrieben "
                                      "sein).")
                           .arg(art_, kurz(wert.toString()), pfad_));
            v.art = Verweis::Art::Name;
            v.name = wert.toString();
            return v;
        }
        // The link is returned as constructed, the same state a line keeps when it has no
        // "variation" at all.
        if (keinerErlaubt && wert.isNull()) return v;
        if (wert.isObject()) {
            const QJsonObject o = objekt(wert, pfad, {QStringLiteral("nr")});
            const QJsonValue nr = o.value(QStringLiteral("nr"));
            v.art = Verweis::Art::Nummer;
            // {"nr": null} stands for a link that is Null in the database, which is not the same
            // as no link. An empty object {} does not get through here: its nr is Undefined and
            // fails the number test below.
            if (nr.isNull()) return v;
            const double d = nr.toDouble(std::nan(""));
            // The range is tested before the cast, because converting a double that does not fit
            // is undefined. 3.5 fails against its floor, 2147483648 lies one above the limit, and
            // -2147483648 is still accepted.
            if (!nr.isDouble() || d != std::floor(d) || d < std::numeric_limits<qint32>::min() ||
                d > std::numeric_limits<qint32>::max())
                erwartet(unter(pfad, QStringLiteral("nr")),
                         QStringLiteral("eine ganze 32-Bit-Zahl oder null"), nr);
            v.nr = Variant(static_cast<qint64>(d));
            return v;
        }
        erwartet(
            pfad,
            QStringLiteral("der Name einer %1 aus „%2“%3 oder ein Objekt {\"nr\": …} für einen Verweis ins "
                           "Leere")
                .arg(art_, pfad_, keinerErlaubt ? QStringLiteral(", null für keine") : QString()),
            wert);
    }

private:
    QString art_;
    QString pfad_;
    QHash<QString, QString> gross_;  // upper-cased name: where it stands
    QSet<QString> namen_;
};

// Fills two things at once: the returned entries, in document order, and the katalog against which
// later links are checked. The allowed keys also decide which fields are read.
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
        // Only the ingredients allow these two keys. For groups and decorations objekt has already
        // refused them, and the fields keep their initial state.
        if (erlaubt.contains(QStringLiteral("alkoholisch"))) {
            e.alkoholisch = jaNein(o, QStringLiteral("alkoholisch"), hier);
            e.getraenk = jaNein(o, QStringLiteral("getränk"), hier);
        }
        // Has to come before the entry is moved into the list, since the move may leave e.name
        // empty.
        katalog.Aufnehmen(e.name, hier);
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

// ---- writing into the file ----

Fehler tabelleBelegt(const QString& text) { return Fehler(fehlernummer::UngueltigesDateiformat, text); }

// Hands tabelleBelegt to the base class, so an error made through it carries the same number as a
// refused document.
struct Tabelle : werkzeug::NeueTabelle {
    Tabelle(db::Database& datenbank, const char* name) : NeueTabelle(datenbank, name, tabelleBelegt) {}
};

// The new numbers of one catalogue, and where its links into nothing go.
class Nummern {
public:
    // Names are unique by then, as Katalog has checked them; a second insert of the same name
    // would replace the first number. The highest number is tracked here because Zuordnen depends
    // on it.
    void Neu(const QString& name, qint64 nr) {
        nr_.insert(name, nr);
        hoechste_ = std::max(hoechste_, nr);
    }

    // Every link of the collection into this catalogue, before any is written.
    void Vormerken(const Verweis& v) {
        // Links by name are resolved through nr_, and a Null link stays Null, so neither needs a
        // target. The set keeps each number once, so that two links to the same missing row still
        // agree afterwards.
        if (v.art == Verweis::Art::Nummer && !v.nr.IsNull()) leer_.insert(v.nr.toLongLong());
    }

    // Numbers no new row has are kept; those a new row took get fresh ones above everything, so
    // that no link comes to mean a row it did not mean before.
    void Zuordnen() {
        // Starts above both the new rows and all links into nothing. With rows up to 10 and links
        // 3 and 11, starting at 10 would give link 3 the number 11, which the second link keeps
        // for itself.
        qint64 frei = hoechste_;
        for (const qint64 nr : leer_) frei = std::max(frei, nr);
        // With rows up to 10 and links 3 and 15, link 3 becomes 16 and 15 stays. Zero and negative
        // numbers are kept too. Everything from 1 to the highest new number is treated as taken.
        for (const qint64 nr : leer_) ziel_[nr] = (nr <= 0 || nr > hoechste_) ? nr : ++frei;
        // The highest number now in use, whether by a row or by a link. ZaehlerSetzen compares it
        // with the highest row.
        zaehler_ = frei;
    }

    // Usable only after every Neu, Vormerken and Zuordnen of this catalogue.
    Variant Wert(const Verweis& v) const {
        switch (v.art) {
            case Verweis::Art::Keiner:
                // Zero is how the tables say "none"; the export turns a variation of 0 back into
                // null.
                return Variant(0);
            case Verweis::Art::Name:
                // An unknown name would quietly give 0 here, the same as no link. The check in
                // Katalog::Lesen is what rules that out.
                return Variant(nr_.value(v.name));
            case Verweis::Art::Nummer:
                if (v.nr.IsNull()) return Variant();
                // at() throws std::out_of_range for a number that was not noted beforehand, so a
                // new kind of link must also be added to the Vormerken pass in Einfuegen.
                return Variant(ziel_.at(v.nr.toLongLong()));
        }
        return Variant();
    }

    // The engine numbers new rows above its counter: past the links into nothing, a later row of
    // the program does not turn up under such a link.
    void ZaehlerSetzen(db::Database& datenbank, const char* tabelle) const {
        // No link lies above the highest row, so the counter the engine keeps by itself is already
        // high enough.
        if (zaehler_ <= hoechste_) return;
        const QString name = QStringLiteral("'%1'").arg(QString::fromUtf8(tabelle));
        const QString wert = QString::number(zaehler_);
        // SQLite puts no unique key on sqlite_sequence, hence an update followed by a conditional
        // insert. A table that has had no row yet has no entry: with no groups and a link 5, the
        // update finds nothing, the insert stores 5, and the next group gets 6. The max keeps a
        // higher counter from being lowered.
        datenbank.ExecuteDirekt(
            QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %2) WHERE name = %1;"
                           "INSERT INTO sqlite_sequence (name, seq) SELECT %1, %2 "
                           "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = %1);")
                .arg(name, wert));
    }

private:
    QHash<QString, qint64> nr_;
    // Stays 0 for an empty catalogue. Every positive link then lies above it and is kept as it is.
    qint64 hoechste_ = 0;
    std::set<qint64> leer_;
    std::map<qint64, qint64> ziel_;
    qint64 zaehler_ = 0;
};

}  // namespace

// The order matters: the catalogues give the names that the lines need, and the lines must be
// sorted by owner before the cocktails and setups collect them. The whole content is held in
// memory.
Ausfuhr Ausfuehren(db::Database& datenbank, const Fortschritt& fortschritt) {
    namespace t = db::tabelle;
    Namen gruppenNamen, zutatenNamen, dekoNamen;

    // Besides building the JSON list it fills namen, so it must have run for all three catalogues
    // before a line is turned into JSON.
    auto katalog = [&](const char* tabelle, Namen& namen, bool mitFlags) {
        const Zeilen z = lesen(datenbank, tabelle, "nr");
        const int nr = z.Spalte("nr"), name = z.Spalte("name"), beschreibung = z.Spalte("beschreibung");
        QJsonArray eintraege;
        for (const auto& zeile : z.werte) {
            namen.Aufnehmen(zeile[nr], zeile[name]);
            QJsonObject o{{QStringLiteral("name"), alsJson(zeile[name])},
                          {QStringLiteral("beschreibung"), alsJson(zeile[beschreibung])}};
            if (mitFlags) {
                o.insert(QStringLiteral("alkoholisch"), jaNein(zeile[z.Spalte("alkoholisch")]));
                o.insert(QStringLiteral("getränk"), jaNein(zeile[z.Spalte("getränk")]));
            }
            eintraege.append(o);
        }
        return eintraege;
    };
    const QJsonArray gruppen = katalog(t::cocktailgruppen, gruppenNamen, false);
    const QJsonArray zutaten = katalog(t::zutaten, zutatenNamen, true);
    const QJsonArray deko = katalog(t::deko, dekoNamen, false);

    // Lines by their cocktail (or setup), each list in the order the rows were stored.
    using Listen = QHash<qint64, QJsonArray>;
    // Reads a table of lines once and sorts them by owner, instead of asking the database again
    // for each cocktail. The callback turns one row into its JSON value. Returned with the lists
    // is the number of rows that have no owner at all.
    auto nachBesitzer = [&](const char* tabelle, const char* besitzer, auto&& eintrag) {
        // Sorting by rowid gives the stored order, which the import keeps by writing the lines in
        // list order.
        const Zeilen z = lesen(datenbank, tabelle, "rowid");
        const int b = z.Spalte(besitzer);
        Listen listen;
        qsizetype ohne = 0;
        for (const auto& zeile : z.werte) {
            // A Null owner has no number to file the row under; read as a number it could be
            // mistaken for a real one. Such rows are only counted.
            if (zeile[b].IsNull())
                ++ohne;
            else
                listen[zeile[b].toLongLong()].append(eintrag(z, zeile));
        }
        return std::make_pair(listen, ohne);
    };

    auto [linien, ohneCocktail1] =
        nachBesitzer(t::zutatenliste, "cocktail", [&](const Zeilen& z, const auto& zeile) {
            const Variant variation = zeile[z.Spalte("variation")];
            // A variation of 0 means none and becomes null. A variation that is Null goes through
            // Verweis and becomes {"nr": null}. Without the distinction the import could not
            // restore both values.
            const bool keine = !variation.IsNull() && variation.toLongLong() == 0;
            return QJsonValue(
                QJsonObject{{QStringLiteral("zutat"), zutatenNamen.Verweis(zeile[z.Spalte("zutat")])},
                            {QStringLiteral("menge"), alsJson(zeile[z.Spalte("menge")])},
                            {QStringLiteral("variation"),
                             keine ? QJsonValue(QJsonValue::Null) : zutatenNamen.Verweis(variation)},
                            {QStringLiteral("variationsmenge"), alsJson(zeile[z.Spalte("variationsmenge")])},
                            {QStringLiteral("pflicht"), jaNein(zeile[z.Spalte("pflicht")])},
                            {QStringLiteral("beschreibung"), alsJson(zeile[z.Spalte("beschreibung")])}});
        });
    auto [dekolinien, ohneCocktail2] =
        nachBesitzer(t::dekoliste, "cocktail", [&](const Zeilen& z, const auto& zeile) {
            return QJsonValue(
                QJsonObject{{QStringLiteral("deko"), dekoNamen.Verweis(zeile[z.Spalte("deko")])},
                            {QStringLiteral("beschreibung"), alsJson(zeile[z.Spalte("beschreibung")])}});
        });
    auto [mitglieder, ohneCocktail3] = nachBesitzer(
        t::gruppenzugehoerigkeit, "cocktail",
        [&](const Zeilen& z, const auto& zeile) { return gruppenNamen.Verweis(zeile[z.Spalte("gruppe")]); });
    auto [vorraete, ohneSetup] = nachBesitzer(
        t::zutatensetupvorrat, "setup",
        [&](const Zeilen& z, const auto& zeile) { return zutatenNamen.Verweis(zeile[z.Spalte("zutat")]); });

    Ausfuhr ausfuhr;
    // Only the rows with a Null owner so far. Those whose owner number belongs to no row can be
    // counted only once all cocktails and setups are known.
    ausfuhr.verwaist = ohneCocktail1 + ohneCocktail2 + ohneCocktail3 + ohneSetup;
    QSet<qint64> cocktailNummern, setupNummern;

    const Zeilen c = lesen(datenbank, t::cocktails, "nr");
    QJsonArray cocktails;
    const qsizetype gesamt = static_cast<qsizetype>(c.werte.size());
    for (const auto& zeile : c.werte) {
        const qint64 nr = zeile[c.Spalte("nr")].toLongLong();
        // Remembered for the count of orphaned lines further down.
        cocktailNummern.insert(nr);
        cocktails.append(
            QJsonObject{{QStringLiteral("name"), alsJson(zeile[c.Spalte("name")])},
                        {QStringLiteral("beschreibung"), alsJson(zeile[c.Spalte("beschreibung")])},
                        {QStringLiteral("zubereitung"), alsJson(zeile[c.Spalte("zubereitung")])},
                        {QStringLiteral("bewertung"), alsJson(zeile[c.Spalte("bewertung")])},
                        {QStringLiteral("erfinder"), alsJson(zeile[c.Spalte("erfinder")])},
                        {QStringLiteral("url"), alsJson(zeile[c.Spalte("url")])},
                        {QStringLiteral("gruppen"), mitglieder.value(nr)},
                        {QStringLiteral("zutaten"), linien.value(nr)},
                        {QStringLiteral("deko"), dekolinien.value(nr)}});
        // Called after each cocktail, with the number done and the total. With no cocktails it is
        // not called at all, and an empty callback is allowed.
        if (fortschritt) fortschritt(cocktails.size(), gesamt);
    }

    const Zeilen s = lesen(datenbank, t::zutatensetup, "nr");
    QJsonArray setups;
    for (const auto& zeile : s.werte) {
        const qint64 nr = zeile[s.Spalte("nr")].toLongLong();
        setupNummern.insert(nr);
        setups.append(QJsonObject{{QStringLiteral("name"), alsJson(zeile[s.Spalte("name")])},
                                  {QStringLiteral("beschreibung"), alsJson(zeile[s.Spalte("beschreibung")])},
                                  {QStringLiteral("vorrat"), vorraete.value(nr)}});
    }

    // Counts lines, not owners: three lines under a cocktail number that no longer exists add 3.
    auto ohneBesitzer = [](const Listen& listen, const QSet<qint64>& besitzer) {
        qsizetype n = 0;
        for (auto it = listen.begin(); it != listen.end(); ++it)
            if (!besitzer.contains(it.key())) n += it->size();
        return n;
    };
    // These lines are missing from the document, because only lists of existing owners were taken
    // up. The count lets the caller say so.
    ausfuhr.verwaist += ohneBesitzer(linien, cocktailNummern) + ohneBesitzer(dekolinien, cocktailNummern) +
                        ohneBesitzer(mitglieder, cocktailNummern) + ohneBesitzer(vorraete, setupNummern);

    ausfuhr.dokument = QJsonDocument(QJsonObject{{QStringLiteral("format"), QString::fromLatin1(Formatname)},
                                                 {QStringLiteral("version"), Formatversion},
                                                 {QStringLiteral("gruppen"), gruppen},
                                                 {QStringLiteral("zutaten"), zutaten},
                                                 {QStringLiteral("deko"), deko},
                                                 {QStringLiteral("cocktails"), cocktails},
                                                 {QStringLiteral("setups"), setups}});
    ausfuhr.cocktails = gesamt;
    try {
        // Only the check matters; the result is dropped. A database can hold what the format
        // refuses, such as two cocktails whose names differ only in case, and that should show at
        // export rather than when the document is needed.
        Lesen(ausfuhr.dokument);
    } catch (const Fehler& f) {
        // The error number is kept and the description with the place is appended, so the faulty
        // entry can still be found.
        throw Fehler(f.Nummer(),
                     QStringLiteral("Die Sammlung ließe sich aus dem Dokument nicht wieder einlesen. %1")
                         .arg(f.Beschreibung()));
    }
    return ausfuhr;
}

Sammlung Lesen(const QByteArray& json) {
    QJsonParseError lesefehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &lesefehler);
    if (lesefehler.error != QJsonParseError::NoError) {
        // Line and column are derived from the text before the error. For "{", a line feed, two
        // blanks and an error at offset 4, one line feed precedes it, so the line is 2, and the
        // column is 4 - 2 + 1 = 3. In the first line lastIndexOf gives -1, which makes the column
        // the offset plus 1. Columns count bytes, so an umlaut counts as two.
        const QByteArray davor = json.left(lesefehler.offset);
        const qsizetype zeile = davor.count('\n') + 1;
        const qsizetype spalte = lesefehler.offset - (davor.lastIndexOf('\n') + 1) + 1;
        throw Fehler(fehlernummer::UngueltigesDateiformat,
                     QStringLiteral("Kein gültiges JSON: %1 (Zeile %2, Spalte %3).")
                         .arg(jsonFehler(lesefehler.error))
                         .arg(zeile)
                         .arg(spalte));
    }
    return Lesen(dokument);
}

Sammlung Lesen(const QJsonDocument& dokument) {
    const QString wurzelPfad = QStringLiteral("$");
    // A list at the top is passed on as a list so that the message can say what was found. A
    // document with neither becomes null and is refused as well.
    const QJsonValue wurzelWert = dokument.isObject()  ? QJsonValue(dokument.object())
                                  : dokument.isArray() ? QJsonValue(dokument.array())
                                                       : QJsonValue();
    const QJsonObject wurzel =
        objekt(wurzelWert, wurzelPfad,
               {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("gruppen"),
                QStringLiteral("zutaten"), QStringLiteral("deko"), QStringLiteral("cocktails"),
                QStringLiteral("setups")});
    // Format and version are settled before any list is read. Unknown keys at the top level are
    // reported even earlier, by objekt.
    const QJsonValue format = wurzel.value(QStringLiteral("format"));
    if (format.toString() != QLatin1String(Formatname))
        erwartet(unter(wurzelPfad, QStringLiteral("format")),
                 QStringLiteral("der Text „%1“").arg(QString::fromLatin1(Formatname)), format);
    const QJsonValue version = wurzel.value(QStringLiteral("version"));
    // The version must be a number and match exactly; the text "1" would not do for the number 1.
    if (!version.isDouble() || version.toDouble() != Formatversion)
        erwartet(unter(wurzelPfad, QStringLiteral("version")),
                 QStringLiteral("die Formatversion %1 (diese Fassung liest keine andere)").arg(Formatversion),
                 version);

    Sammlung sammlung;
    // Groups, ingredients and decorations are needed to resolve links. For cocktails and setups
    // nothing links to them by name, so their catalogues serve only to find duplicate names.
    Katalog gruppen(QStringLiteral("Gruppe"), QStringLiteral("$.gruppen")),
        zutaten(QStringLiteral("Zutat"), QStringLiteral("$.zutaten")),
        deko(QStringLiteral("Deko"), QStringLiteral("$.deko")),
        cocktails(QStringLiteral("Cocktail"), QStringLiteral("$.cocktails")),
        setups(QStringLiteral("Bar-Setup"), QStringLiteral("$.setups"));
    const QStringList einfach{QStringLiteral("name"), QStringLiteral("beschreibung")};
    // The three catalogues come first, whatever the order of the keys in the document, because
    // every link below is checked against them.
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
            // The ingredient is required: a missing "zutat" reaches Lesen as Undefined and is
            // refused, and so is null.
            zeile.zutat =
                zutaten.Lesen(l.value(QStringLiteral("zutat")), unter(zp, QStringLiteral("zutat")), false);
            zeile.menge = text(l, QStringLiteral("menge"), zp);
            const QJsonValue variation = l.value(QStringLiteral("variation"));
            // Lesen would refuse a missing entry, so it is asked only if there is one. Absent and
            // null both end as no variation.
            if (!variation.isUndefined())
                zeile.variation = zutaten.Lesen(variation, unter(zp, QStringLiteral("variation")), true);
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
        // Setups share the type Eintrag with the catalogues but fill its vorrat instead of the two
        // flags.
        e.name = name(o, hier);
        setups.Aufnehmen(e.name, hier);
        e.beschreibung = text(o, QStringLiteral("beschreibung"), hier);
        const QString vorratPfad = unter(hier, QStringLiteral("vorrat"));
        const QJsonArray v = liste(o, QStringLiteral("vorrat"), hier);
        // The file refuses a second stock row of one ingredient; better said here, with its place.
        QHash<QString, QString> schon;
        for (qsizetype j = 0; j < v.size(); ++j) {
            const QString vp = an(vorratPfad, j);
            Verweis verweis = zutaten.Lesen(v.at(j), vp, false);
            // The prefixes keep names and numbers apart: an ingredient called "null" gives
            // "n:null" and one called "#5" gives "n:#5", so neither meets a bare link. Two links
            // {"nr": null} count as the same ingredient.
            const QString schluessel = verweis.art == Verweis::Art::Name ? QStringLiteral("n:") + verweis.name
                                       : verweis.nr.IsNull()
                                           ? QStringLiteral("null")
                                           : QStringLiteral("#%1").arg(verweis.nr.toLongLong());
            if (const auto it = schon.constFind(schluessel); it != schon.constEnd())
                falsch(vp, QStringLiteral(
                               "diese Zutat steht schon bei „%1“ im Vorrat; jede Zutat kann nur einmal "
                               "im Vorrat sein.")
                               .arg(*it));
            // The key is a text of its own, so moving verweis away in the next line does not
            // affect it.
            schon.insert(schluessel, vp);
            e.vorrat.push_back(std::move(verweis));
        }
        sammlung.setups.push_back(std::move(e));
    }
    return sammlung;
}

// Expects a Sammlung as Lesen returns it; names are not checked again here. The steps depend on
// each other: catalogue rows, noting the links, Zuordnen, then the rows that use the links, and
// the counters at the end.
void Einfuegen(db::Database& datenbank, const Sammlung& sammlung, const Fortschritt& fortschritt) {
    namespace t = db::tabelle;
    // Commit is the last statement, so an error on the way leaves the function without reaching
    // it.
    db::Transaktion transaktion(datenbank);
    Nummern gruppen, zutaten, deko;

    {
        // Each Tabelle lives only within its block, so none is left when the counters are set.
        // Calls whose returned number is used pass true to Neu; those for the lines pass false.
        Tabelle tabelle(datenbank, t::cocktailgruppen);
        for (const Eintrag& e : sammlung.gruppen)
            gruppen.Neu(e.name, tabelle.Neu({{"name", e.name}, {"beschreibung", e.beschreibung}}, true));
    }
    {
        Tabelle tabelle(datenbank, t::zutaten);
        for (const Eintrag& e : sammlung.zutaten)
            zutaten.Neu(e.name, tabelle.Neu({{"name", e.name},
                                             {"beschreibung", e.beschreibung},
                                             {"alkoholisch", e.alkoholisch},
                                             {"getränk", e.getraenk}},
                                            true));
    }
    {
        Tabelle tabelle(datenbank, t::deko);
        for (const Eintrag& e : sammlung.deko)
            deko.Neu(e.name, tabelle.Neu({{"name", e.name}, {"beschreibung", e.beschreibung}}, true));
    }

    // A pass of its own over all links, before a single line is written. Zuordnen has to know the
    // highest one first, otherwise a fresh number could equal a link that comes later.
    for (const Cocktail& c : sammlung.cocktails) {
        for (const Verweis& v : c.gruppen) gruppen.Vormerken(v);
        for (const Zutatenzeile& z : c.zutaten) {
            zutaten.Vormerken(z.zutat);
            zutaten.Vormerken(z.variation);
        }
        for (const Dekozeile& d : c.deko) deko.Vormerken(d.deko);
    }
    // The stock of the setups links to ingredients as well. Left out, a bare number there would
    // have no target and Wert would throw.
    for (const Eintrag& s : sammlung.setups)
        for (const Verweis& v : s.vorrat) zutaten.Vormerken(v);
    gruppen.Zuordnen();
    zutaten.Zuordnen();
    deko.Zuordnen();

    {
        Tabelle cocktails(datenbank, t::cocktails);
        Tabelle mitglieder(datenbank, t::gruppenzugehoerigkeit);
        Tabelle zeilen(datenbank, t::zutatenliste);
        Tabelle dekozeilen(datenbank, t::dekoliste);
        const qsizetype gesamt = static_cast<qsizetype>(sammlung.cocktails.size());
        qsizetype erledigt = 0;
        for (const Cocktail& c : sammlung.cocktails) {
            // The number the new row received. The document holds no cocktail numbers, so this is
            // the only tie between the cocktail and its lines.
            const Variant nr(cocktails.Neu({{"name", c.name},
                                            {"beschreibung", c.beschreibung},
                                            {"zubereitung", c.zubereitung},
                                            {"bewertung", c.bewertung},
                                            {"erfinder", c.erfinder},
                                            {"url", c.url}},
                                           true));
            // Groups, ingredients and decorations are written in list order. Since the export
            // reads them by rowid, that order survives a round trip.
            for (const Verweis& g : c.gruppen)
                mitglieder.Neu({{"gruppe", gruppen.Wert(g)}, {"cocktail", nr}}, false);
            for (const Zutatenzeile& z : c.zutaten)
                zeilen.Neu({{"cocktail", nr},
                            {"zutat", zutaten.Wert(z.zutat)},
                            {"menge", z.menge},
                            {"variation", zutaten.Wert(z.variation)},
                            {"variationsmenge", z.variationsmenge},
                            {"pflicht", z.pflicht},
                            {"beschreibung", z.beschreibung}},
                           false);
            for (const Dekozeile& d : c.deko)
                dekozeilen.Neu(
                    {{"cocktail", nr}, {"deko", deko.Wert(d.deko)}, {"beschreibung", d.beschreibung}}, false);
            if (fortschritt) fortschritt(++erledigt, gesamt);
        }
    }
    {
        Tabelle setups(datenbank, t::zutatensetup);
        Tabelle vorrat(datenbank, t::zutatensetupvorrat);
        for (const Eintrag& s : sammlung.setups) {
            // As with the cocktails, the stock rows need the setup's new number, so the setup is
            // written first.
            const Variant nr(setups.Neu({{"name", s.name}, {"beschreibung", s.beschreibung}}, true));
            for (const Verweis& v : s.vorrat) vorrat.Neu({{"setup", nr}, {"zutat", zutaten.Wert(v)}}, false);
        }
    }
    // Comes after the last insert, when the engine's own counters are up to date, and before
    // Commit, so that rows and counters take effect together.
    gruppen.ZaehlerSetzen(datenbank, t::cocktailgruppen);
    zutaten.ZaehlerSetzen(datenbank, t::zutaten);
    deko.ZaehlerSetzen(datenbank, t::deko);
    transaktion.Commit();
}

}  // namespace austausch
