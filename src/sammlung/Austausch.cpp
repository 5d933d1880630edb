/*
 * Turns the cocktail database into one JSON document and such a document back into rows.
 * Ausfuehren reads the tables, replaces link numbers by names and passes the finished document
 * through the same check that the import uses. On the way in, QuelleLesen fetches the bytes within
 * a size limit, Lesen checks them and builds a Sammlung, and Einfuegen writes that in one
 * transaction. A link is a name, none, or a bare number that points at no row; Katalog resolves
 * names inside the document, and Nummern later turns them into the new row numbers. Failures are
 * thrown as Fehler, naming the JSON path or the table, row and column where there is one.
 */
#include "sammlung/Austausch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"
#include "sammlung/NeueTabelle.h"
#include "sammlung/StrengesJson.h"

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
            return static_cast<double>(wert.toLongLong());
        case Variant::Typ::Kommazahl:
            return wert.toDouble();
        case Variant::Typ::Text:
            return wert.toString();
    }
    return QJsonValue(QJsonValue::Null);
}

// A number exactly, for telling stored numbers apart: whole ones in full, others to the last digit.
QString zahlText(const Variant& zahl) {
    // Seventeen significant digits tell any two different doubles apart. That matters because this
    // text is used as a key: by Nummern for links into nothing and by the check for repeated stock
    // entries.
    if (zahl.typ() == Variant::Typ::Kommazahl) return QString::number(zahl.toDouble(), 'g', 17);
    return QString::number(zahl.toLongLong());
}

// A text of exactly 40 characters stays whole; one of 41 becomes its first 40 and the ellipsis.
QString kurz(const QString& text) { return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text; }

// A stored text in a message: control characters (a NUL of a binary value among them) by code.
QString sichtbar(const QString& text) {
    QString ergebnis;
    for (const QChar c : kurz(text))
        ergebnis += c.unicode() < 0x20 ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                       : QString(c);
    return ergebnis;
}

// Rows of one table, the columns by name; rows in stored order. A value that the document cannot
// carry is refused with its table, row and column.
struct Zeilen {
    QString tabelle;
    bool mitNr = false;  // the row id is the column nr
    QStringList spalten;
    // Runs in step with werte: ids[i] and werte[i] belong to the same row.
    std::vector<qint64> ids;
    // The inner vectors follow the order of spalten, which is how Wert finds a value by its column
    // name.
    std::vector<std::vector<Variant>> werte;

    // Gives -1 for a name that is not in the list. Wert uses the result as an index without a
    // check, so callers may only pass columns that the schema has for this table.
    int Spalte(const char* name) const { return static_cast<int>(spalten.indexOf(QString::fromUtf8(name))); }
    const Variant& Wert(size_t zeile, const char* spalte) const { return werte[zeile][Spalte(spalte)]; }

    // A number of a row: Null, a whole number, or one that is not whole (no row has it). Text
    // would be read by the windows as no number at all, and by the tools as anything.
    Variant Nummer(size_t zeile, const char* spalte) const {
        const Variant& wert = Wert(zeile, spalte);
        switch (wert.typ()) {
            case Variant::Typ::Null:
            case Variant::Typ::Ganzzahl:
                return wert;
            case Variant::Typ::Boolesch:
                return Variant(wert.toLongLong());
            case Variant::Typ::Kommazahl: {
                const double d = wert.toDouble();
                // The limit is 2^63, so the cast below cannot overflow. 3.0 comes back as the
                // whole number 3 and is then found as a link, while 3.5 keeps its type and matches
                // no row.
                if (d == std::floor(d) && std::abs(d) < 9.2233720368547758e18)
                    return Variant(static_cast<qint64>(d));
                return wert;
            }
            // Text leaves the switch and reaches the throw below it.
            case Variant::Typ::Text:
                break;
        }
        unvertraeglich(zeile, spalte, QStringLiteral("die Nummer einer Zeile"));
    }

    // A yes/no column as the program reads it (any number but 0 is yes); Null stays Null.
    QJsonValue JaNein(size_t zeile, const char* spalte) const {
        const Variant& wert = Wert(zeile, spalte);
        if (wert.IsNull()) return QJsonValue(QJsonValue::Null);
        if (wert.typ() == Variant::Typ::Text) unvertraeglich(zeile, spalte, QStringLiteral("ja oder nein"));
        return wert.toBool();
    }

    // Marked as not returning, so Nummer may end with this call and needs no value after it. The
    // row is named by nr where the table has that column, otherwise by its rowid, so that it can
    // be looked up in the database.
    [[noreturn]] void unvertraeglich(size_t zeile, const char* spalte, const QString& erwartet) const {
        throw Fehler(
            fehlernummer::TypenUnvertraeglich,
            QStringLiteral("%1 in der Tabelle „%2“, Zeile mit %3 %4, Spalte „%5“: erwartet wird %6, "
                           "hier steht aber der Text „%7“.")
                .arg(Fehlermeldung(fehlernummer::TypenUnvertraeglich), tabelle,
                     mitNr ? QStringLiteral("nr") : QStringLiteral("rowid"), QString::number(ids[zeile]),
                     QString::fromUtf8(spalte), erwartet, sichtbar(Wert(zeile, spalte).toString())));
    }
};

// Reads a whole table into memory, with the columns the schema lists for it. The table has to be
// one of db::Schema(), since the entry found there is used without a check, and `ordnung` goes
// into the statement unquoted, so it must be a plain column name from the code.
Zeilen lesen(db::Database& datenbank, const char* tabelle, const char* ordnung) {
    const db::Tabelle* t = nullptr;
    for (const db::Tabelle& kandidat : db::Schema())
        if (qstrcmp(kandidat.name, tabelle) == 0) t = &kandidat;
    Zeilen zeilen;
    zeilen.tabelle = QString::fromUtf8(tabelle);
    // The row id is selected first, which shifts the columns by one: field 0 goes into ids, and
    // field i belongs to spalten[i - 1].
    QStringList zitiert{QStringLiteral("rowid")};
    for (const db::Spalte& s : t->spalten) {
        zeilen.spalten << QString::fromUtf8(s.name);
        zitiert << db::Zitiert(QString::fromUtf8(s.name));
    }
    zeilen.mitNr = zeilen.spalten.contains(QStringLiteral("nr"));
    // All three places are filled by one call of arg, so a percent sign in a column name would not
    // be taken for another place.
    db::Recordset satz = datenbank.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                     .arg(zitiert.join(QLatin1String(", ")),
                                                          db::Zitiert(QString::fromUtf8(tabelle)),
                                                          QString::fromUtf8(ordnung)));
    const int n = static_cast<int>(zeilen.spalten.size());
    for (; !satz.Eof(); satz.MoveNext()) {
        zeilen.ids.push_back(satz.Fields(0).Value().toLongLong());
        std::vector<Variant> zeile;
        zeile.reserve(n);
        for (int i = 1; i <= n; ++i) zeile.push_back(satz.Fields(i).Value());
        zeilen.werte.push_back(std::move(zeile));
    }
    return zeilen;
}

// The rows of a catalogue by number, for turning links into names.
class Namen {
public:
    void Aufnehmen(const Variant& nr, const Variant& name) {
        // A row whose number is Null or not whole is left out, because no link could be matched to
        // it.
        if (nr.typ() == Variant::Typ::Ganzzahl) namen_.insert(nr.toLongLong(), name);
    }
    // A name when a row has the number; a row without a name gives Null, which the check refuses.
    // Any other number, also one that is not whole, points at no row and is written as it stands.
    QJsonValue Verweis(const Variant& nr) const {
        if (nr.typ() == Variant::Typ::Ganzzahl) {
            const auto it = namen_.constFind(nr.toLongLong());
            if (it != namen_.constEnd()) return alsJson(*it);
        }
        // For example, 7 becomes the text "Rum" if row 7 has that name, 99 without a row becomes
        // {"nr": 99}, and Null becomes {"nr": null}. Katalog::Lesen takes the same forms back.
        return QJsonObject{{QStringLiteral("nr"), alsJson(nr)}};
    }

private:
    QHash<qint64, Variant> namen_;
};

// ---- checking a document ----

QString gefunden(const QJsonValue& wert) {
    // The words for what was found at a place, put after "hier steht aber" by erwartet. A missing
    // entry is told apart from an explicit null, as the two are treated differently by most
    // readers below.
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

// The check of a document stops at its first mistake. The path starts at "$", the root, so the
// message leads to the place in the file.
[[noreturn]] void falsch(const QString& pfad, const QString& befund) {
    throw Fehler(fehlernummer::UngueltigesDateiformat,
                 QStringLiteral("Ungültige Sammlung bei „%1“: %2").arg(pfad, befund));
}

[[noreturn]] void erwartet(const QString& pfad, const QString& was, const QJsonValue& wert) {
    falsch(pfad, QStringLiteral("erwartet wird %1, hier steht aber %2.").arg(was, gefunden(wert)));
}

QString unter(const QString& pfad, const QString& schluessel) { return JsonPfadUnter(pfad, schluessel); }
// Positions count from 0: the third cocktail is "$.cocktails[2]".
QString an(const QString& pfad, qsizetype i) { return QStringLiteral("%1[%2]").arg(pfad).arg(i); }

// Refuses entries that are not in `erlaubt`, but lets missing ones pass; what an absence means is
// decided by the function that reads the entry.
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

// An absent list counts as empty, while null in its place is an error.
QJsonArray liste(const QJsonObject& o, const QString& schluessel, const QString& pfad) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return {};
    if (!wert.isArray()) erwartet(unter(pfad, schluessel), QStringLiteral("eine Liste"), wert);
    return wert.toArray();
}

// The name is required because links refer to it. Blanks are not trimmed, so names that differ
// only in their blanks are different names.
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
    if (!wert.isString()) erwartet(unter(pfad, schluessel), QStringLiteral("ein Text oder null"), wert);
    return Variant(wert.toString());
}

// Three outcomes are kept apart: an absent entry is no, null stays Null, and true or false are
// taken as they are. Numbers and texts are refused.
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
    // The kind of entry and the path of the list serve the messages alone; finding a name does not
    // depend on them.
    Katalog(QString art, QString pfad) : art_(std::move(art)), pfad_(std::move(pfad)) {}

    void Aufnehmen(const QString& name, const QString& pfad) {
        const QString stelle = unter(pfad, QStringLiteral("name"));
        const auto it = namen_.constFind(name);
        if (it != namen_.constEnd())
            falsch(stelle, QStringLiteral("%1 „%2“ steht schon bei „%3“; ein Verweis auf diesen Namen wäre "
                                          "mehrdeutig.")
                               .arg(art_, kurz(name), *it));
        // The place is kept with the name, so that a second entry of the same name can be reported
        // together with where the first one stands.
        namen_.insert(name, stelle);
        // "Rum" and "RUM" are two entries of namen_ but share one key here, which is how aufloesen
        // sees that "rum" would fit both.
        gross_[db::Grossschreibung(name)].push_back(name);
    }

    // Needs the finished catalogue: a name that is entered later would be reported as unknown. A
    // missing entry arrives as undefined, fits none of the branches and ends in the error at the
    // bottom, so a caller with an optional link has to test for that first.
    Verweis Lesen(const QJsonValue& wert, const QString& pfad, bool keinerErlaubt) const {
        Verweis v;
        if (wert.isString()) {
            v.art = Verweis::Art::Name;
            v.name = aufloesen(wert.toString(), pfad);
            return v;
        }
        // The untouched Verweis stands for no link. Where null is not allowed it falls through to
        // the error.
        if (keinerErlaubt && wert.isNull()) return v;
        if (wert.isObject()) {
            const QJsonObject o = objekt(wert, pfad, {QStringLiteral("nr")});
            const QJsonValue nr = o.value(QStringLiteral("nr"));
            v.art = Verweis::Art::Nummer;
            // {"nr": null} is a number link whose number is Null. It differs from plain null,
            // which means none: Nummern::Wert writes Null for the first and 0 for the second.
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
        constexpr double grenze = 9.2233720368547758e18;
        // The lower limit is included and the upper is not, since -2^63 fits a qint64 and 2^63
        // does not. 4.0 becomes the whole number 4, while 4.5 stays a double.
        if (d == std::floor(d) && d >= -grenze && d < grenze) return Variant(static_cast<qint64>(d));
        return Variant(d);
    }

private:
    QString aufloesen(const QString& name, const QString& pfad) const {
        // The exact spelling wins even when other names match without case. With "Rum" and "RUM"
        // in the list, "Rum" means itself and "rum" is refused as ambiguous; with "Rum" alone,
        // "rum" gives "Rum".
        if (namen_.contains(name)) return name;
        const QStringList passend = gross_.value(db::Grossschreibung(name));
        // Returns the catalogue's spelling and not the reference's, because later lookups, such as
        // the one in Nummern, compare names exactly.
        if (passend.size() == 1) return passend.first();
        if (passend.isEmpty())
            falsch(pfad, QStringLiteral("%1 „%2“ gibt es in „%3“ nicht.").arg(art_, kurz(name), pfad_));
        QStringList orte;
        for (const QString& p : passend)
            orte << QStringLiteral("„%1“ bei „%2“").arg(kurz(p), namen_.value(p));
        falsch(pfad,
               QStringLiteral("%1 „%2“ steht so nicht in „%3“, und ohne Rücksicht auf Groß- und "
                              "Kleinschreibung passen mehrere: %4; der Verweis muss einen davon genau so "
                              "schreiben.")
                   .arg(art_, kurz(name), pfad_, orte.join(QStringLiteral(", "))));
    }

    QString art_;
    QString pfad_;
    QHash<QString, QString> namen_;      // name: where it stands
    QHash<QString, QStringList> gross_;  // upper-cased name: the names that have it
};

// Reads one list and fills its Katalog on the way, so links into the list can be resolved as soon
// as this returns. `erlaubt` has two uses: it limits the entries an object may have and tells
// whether the yes/no fields are read.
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
        // Lists without these fields leave alkoholisch and getraenk as a new Eintrag has them.
        if (erlaubt.contains(QStringLiteral("alkoholisch"))) {
            e.alkoholisch = jaNein(o, QStringLiteral("alkoholisch"), hier);
            e.getraenk = jaNein(o, QStringLiteral("getränk"), hier);
        }
        // Entered with its place, so a repeated name is refused here, before any link could refer
        // to it.
        katalog.Aufnehmen(e.name, hier);
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

// ---- writing into the file ----

Fehler tabelleBelegt(const QString& text) { return Fehler(fehlernummer::UngueltigesDateiformat, text); }

// Gives the shared table writer the function that makes its errors, so what it reports that way
// carries the number for an invalid file format.
struct Tabelle : werkzeug::NeueTabelle {
    Tabelle(db::Database& datenbank, const char* name) : NeueTabelle(datenbank, name, tabelleBelegt) {}
};

// The new numbers of one catalogue, and where its links into nothing go.
class Nummern {
public:
    // The calls have an order: Neu for the rows of the catalogue, Vormerken for the links into it,
    // Zuordnen once, then Wert for each link, and ZaehlerSetzen at the end. Zuordnen relies on
    // hoechste_ being final.
    void Neu(const QString& name, qint64 nr) {
        nr_.insert(name, nr);
        hoechste_ = std::max(hoechste_, nr);
    }

    // Every link of the collection into this catalogue, before any is written.
    void Vormerken(const Verweis& v) {
        // Names and empty links need no number of their own, and a Null number is written back as
        // Null by Wert. The map's key makes repeated links to one number a single entry.
        if (v.art == Verweis::Art::Nummer && !v.nr.IsNull()) leer_.emplace(zahlText(v.nr), v.nr);
    }

    // A link into nothing has to keep pointing at no row, now and after rows are added later. A
    // number that no row can have (not whole, or not above 0) stays as it is; a whole number stays
    // when no new row has it and it leaves at least half the range for new rows; every other one
    // gets a fresh number above all, the same for the same old one.
    void Zuordnen() {
        std::map<qint64, QString> neu;  // ascending, so that fresh numbers keep the old order
        // Starts at the highest new row and rises over every number that is kept. Example: with
        // rows up to 10 and links to 5, 8, 50 and -1, the links -1 and 50 stay, frei becomes 50,
        // and 5 and 8 turn into 51 and 52.
        qint64 frei = hoechste_;
        for (const auto& [text, nr] : leer_) {
            if (nr.typ() != Variant::Typ::Ganzzahl || nr.toLongLong() <= 0) {
                ziel_.insert(text, nr);
            } else if (nr.toLongLong() > hoechste_ && nr.toLongLong() <= BehalteneNummern) {
                ziel_.insert(text, nr);
                frei = std::max(frei, nr.toLongLong());
            } else {
                // Only collected here. A number given out at once could equal one that a later
                // turn of this loop keeps.
                neu.emplace(nr.toLongLong(), text);
            }
        }
        // Sorted by value, whereas leer_ is sorted by text, where "10" comes before "9".
        for (const auto& [alt, text] : neu) {
            // Tested before the increase, so the last number that can be given out is 2147483647.
            if (frei >= std::numeric_limits<qint32>::max())
                throw Fehler(fehlernummer::Ueberlauf,
                             QStringLiteral("Für die Verweise ins Leere reichen die Nummern nicht."));
            ziel_.insert(text, Variant(++frei));
        }
        zaehler_ = frei;
    }

    Variant Wert(const Verweis& v) const {
        switch (v.art) {
            case Verweis::Art::Keiner:
                // No link is stored as 0, the form that Ausfuehren reads back as null for a
                // replacement.
                return Variant(0);
            case Verweis::Art::Name:
                // The name has to be one that was given to Neu, as value would return 0 for any
                // other. Names that come out of Katalog::Lesen are in the catalogue, and Einfuegen
                // enters the whole catalogue first.
                return Variant(nr_.value(v.name));
            case Verweis::Art::Nummer:
                if (v.nr.IsNull()) return Variant();
                // Finds the number under the same text that Vormerken used as its key; a link that
                // was not noted beforehand has no entry here.
                return ziel_.value(zahlText(v.nr));
        }
        return Variant();
    }

    // The engine numbers new rows above its counter: past the links into nothing, a later row of
    // the program does not turn up under such a link.
    void ZaehlerSetzen(db::Database& datenbank, const char* tabelle) const {
        // No link was kept or placed above the highest new row, so the counter needs no push.
        if (zaehler_ <= hoechste_) return;
        const QString name = QStringLiteral("'%1'").arg(QString::fromUtf8(tabelle));
        const QString wert = QString::number(zaehler_);
        // SQLite has no counter row for a table that has not had an insert yet, so the update
        // alone would miss an empty catalogue. Example: without groups, a link to 7 makes the
        // insert store 7, and the next group gets 8. In a row that is already there, max keeps a
        // higher count.
        datenbank.ExecuteDirekt(
            QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %2) WHERE name = %1;"
                           "INSERT INTO sqlite_sequence (name, seq) SELECT %1, %2 "
                           "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = %1);")
                .arg(name, wert));
    }

private:
    // 2^30, or 1073741824: a kept link up to here leaves the upper half of the 32-bit numbers for
    // new rows.
    static constexpr qint64 BehalteneNummern = qint64(1) << 30;
    QHash<QString, qint64> nr_;
    qint64 hoechste_ = 0;
    std::map<QString, Variant> leer_;  // by the number's text: the same number, the same link
    // Filled by Zuordnen: the text of an old number and the value to write in its place.
    QHash<QString, Variant> ziel_;
    qint64 zaehler_ = 0;
};

}  // namespace

// The catalogues are read first because the lines need their names; then the lines are grouped by
// owner, and the cocktails and setups collect their groups by number. What no row collects is
// counted as orphaned and is not part of the document.
Ausfuhr Ausfuehren(db::Database& datenbank, const Fortschritt& fortschritt) {
    namespace t = db::tabelle;
    Namen gruppenNamen, zutatenNamen, dekoNamen;

    // Does two jobs in one pass: it builds the JSON list and fills `namen`, which the link columns
    // are translated with further down.
    auto katalog = [&](const char* tabelle, Namen& namen, bool mitFlags) {
        const Zeilen z = lesen(datenbank, tabelle, "nr");
        QJsonArray eintraege;
        for (size_t i = 0; i < z.werte.size(); ++i) {
            namen.Aufnehmen(z.Nummer(i, "nr"), z.Wert(i, "name"));
            QJsonObject o{{QStringLiteral("name"), alsJson(z.Wert(i, "name"))},
                          {QStringLiteral("beschreibung"), alsJson(z.Wert(i, "beschreibung"))}};
            if (mitFlags) {
                o.insert(QStringLiteral("alkoholisch"), z.JaNein(i, "alkoholisch"));
                o.insert(QStringLiteral("getränk"), z.JaNein(i, "getränk"));
            }
            eintraege.append(o);
        }
        return eintraege;
    };
    const QJsonArray gruppen = katalog(t::cocktailgruppen, gruppenNamen, false);
    const QJsonArray zutaten = katalog(t::zutaten, zutatenNamen, true);
    const QJsonArray deko = katalog(t::deko, dekoNamen, false);

    // Lines by their cocktail (or setup), each list in the order the rows were stored. A line whose
    // owner is Null or not a whole number belongs to no row.
    using Listen = QHash<qint64, QJsonArray>;
    // Reads one table of lines and groups what `eintrag` makes of them by the owner's number. The
    // second result counts the lines that have no usable owner number. A number that no cocktail
    // or setup has still gets a list here; that is sorted out after the owners are read.
    auto nachBesitzer = [&](const char* tabelle, const char* besitzer, auto&& eintrag) {
        const Zeilen z = lesen(datenbank, tabelle, "rowid");
        Listen listen;
        qsizetype ohne = 0;
        for (size_t i = 0; i < z.werte.size(); ++i) {
            const Variant nr = z.Nummer(i, besitzer);
            if (nr.typ() == Variant::Typ::Ganzzahl)
                listen[nr.toLongLong()].append(eintrag(z, i));
            else
                ++ohne;
        }
        return std::make_pair(listen, ohne);
    };

    auto [linien, ohneCocktail1] = nachBesitzer(t::zutatenliste, "cocktail", [&](const Zeilen& z, size_t i) {
        const Variant variation = z.Nummer(i, "variation");
        // A stored 0 means no replacement and becomes null, which the import writes as 0 again. A
        // stored Null is something else: it becomes {"nr": null} and returns as Null.
        const bool keine = variation.typ() == Variant::Typ::Ganzzahl && variation.toLongLong() == 0;
        return QJsonValue(
            QJsonObject{{QStringLiteral("zutat"), zutatenNamen.Verweis(z.Nummer(i, "zutat"))},
                        {QStringLiteral("menge"), alsJson(z.Wert(i, "menge"))},
                        {QStringLiteral("variation"),
                         keine ? QJsonValue(QJsonValue::Null) : zutatenNamen.Verweis(variation)},
                        {QStringLiteral("variationsmenge"), alsJson(z.Wert(i, "variationsmenge"))},
                        {QStringLiteral("pflicht"), z.JaNein(i, "pflicht")},
                        {QStringLiteral("beschreibung"), alsJson(z.Wert(i, "beschreibung"))}});
    });
    auto [dekolinien, ohneCocktail2] = nachBesitzer(t::dekoliste, "cocktail", [&](const Zeilen& z, size_t i) {
        return QJsonValue(QJsonObject{{QStringLiteral("deko"), dekoNamen.Verweis(z.Nummer(i, "deko"))},
                                      {QStringLiteral("beschreibung"), alsJson(z.Wert(i, "beschreibung"))}});
    });
    auto [mitglieder, ohneCocktail3] =
        nachBesitzer(t::gruppenzugehoerigkeit, "cocktail",
                     [&](const Zeilen& z, size_t i) { return gruppenNamen.Verweis(z.Nummer(i, "gruppe")); });
    auto [vorraete, ohneSetup] = nachBesitzer(t::zutatensetupvorrat, "setup", [&](const Zeilen& z, size_t i) {
        return zutatenNamen.Verweis(z.Nummer(i, "zutat"));
    });

    Ausfuhr ausfuhr;
    // The first half of the count: lines whose owner is Null or not a whole number. Lines whose
    // owner number has no row are added below.
    ausfuhr.verwaist = ohneCocktail1 + ohneCocktail2 + ohneCocktail3 + ohneSetup;
    QSet<qint64> cocktailNummern, setupNummern;

    // The lines of a row; a row whose nr is no whole number has none.
    auto von = [](const Listen& listen, const Variant& nr) {
        // An owner without lines gets an empty list, since value returns a default for a missing
        // key.
        return nr.typ() == Variant::Typ::Ganzzahl ? listen.value(nr.toLongLong()) : QJsonArray();
    };
    const Zeilen c = lesen(datenbank, t::cocktails, "nr");
    QJsonArray cocktails;
    const qsizetype gesamt = static_cast<qsizetype>(c.werte.size());
    for (size_t i = 0; i < c.werte.size(); ++i) {
        const Variant nr = c.Nummer(i, "nr");
        // Noted so that ohneBesitzer can tell lists that were used from lists whose cocktail does
        // not exist.
        if (nr.typ() == Variant::Typ::Ganzzahl) cocktailNummern.insert(nr.toLongLong());
        cocktails.append(QJsonObject{{QStringLiteral("name"), alsJson(c.Wert(i, "name"))},
                                     {QStringLiteral("beschreibung"), alsJson(c.Wert(i, "beschreibung"))},
                                     {QStringLiteral("zubereitung"), alsJson(c.Wert(i, "zubereitung"))},
                                     {QStringLiteral("bewertung"), alsJson(c.Wert(i, "bewertung"))},
                                     {QStringLiteral("erfinder"), alsJson(c.Wert(i, "erfinder"))},
                                     {QStringLiteral("url"), alsJson(c.Wert(i, "url"))},
                                     {QStringLiteral("gruppen"), von(mitglieder, nr)},
                                     {QStringLiteral("zutaten"), von(linien, nr)},
                                     {QStringLiteral("deko"), von(dekolinien, nr)}});
        // Called after each cocktail with the number done and the total; an empty function is
        // allowed.
        if (fortschritt) fortschritt(cocktails.size(), gesamt);
    }

    const Zeilen s = lesen(datenbank, t::zutatensetup, "nr");
    QJsonArray setups;
    for (size_t i = 0; i < s.werte.size(); ++i) {
        const Variant nr = s.Nummer(i, "nr");
        if (nr.typ() == Variant::Typ::Ganzzahl) setupNummern.insert(nr.toLongLong());
        setups.append(QJsonObject{{QStringLiteral("name"), alsJson(s.Wert(i, "name"))},
                                  {QStringLiteral("beschreibung"), alsJson(s.Wert(i, "beschreibung"))},
                                  {QStringLiteral("vorrat"), von(vorraete, nr)}});
    }

    // Counts lines and not owners: three lines under a cocktail number without a row add 3.
    auto ohneBesitzer = [](const Listen& listen, const QSet<qint64>& besitzer) {
        qsizetype n = 0;
        for (auto it = listen.begin(); it != listen.end(); ++it)
            if (!besitzer.contains(it.key())) n += it->size();
        return n;
    };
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
    // The document as the import checks it; that the strict reader takes what QJsonDocument
    // writes is the fuzz target's to show.
    try {
        // This is where stored data that the format cannot express comes to light, such as two
        // ingredients with the same name or a row without one. The export then fails, and no
        // document is handed out that could not be read back.
        Lesen(ausfuhr.dokument);
    } catch (const Fehler& f) {
        // Keeps the error's number and puts a sentence before its text, which already names the
        // place in the document.
        throw Fehler(f.Nummer(),
                     QStringLiteral("Die Sammlung ließe sich aus dem Dokument nicht wieder einlesen. %1")
                         .arg(f.Beschreibung()));
    }
    return ausfuhr;
}

namespace {

// Works from the outside in: the frame with format and version, then the three catalogues, then
// the cocktails and setups that refer to them. That order is needed because Katalog::Lesen knows
// just the names entered so far.
Sammlung dokumentLesen(const QJsonValue& wurzelWert) {
    const QString wurzelPfad = QStringLiteral("$");
    const QJsonObject wurzel =
        objekt(wurzelWert, wurzelPfad,
               {QStringLiteral("format"), QStringLiteral("version"), QStringLiteral("gruppen"),
                QStringLiteral("zutaten"), QStringLiteral("deko"), QStringLiteral("cocktails"),
                QStringLiteral("setups")});
    // The allowed entries were checked above, so a document with a foreign entry at the top is
    // refused for that before its format is looked at.
    const QJsonValue format = wurzel.value(QStringLiteral("format"));
    if (format.toString() != QLatin1String(Formatname))
        erwartet(unter(wurzelPfad, QStringLiteral("format")),
                 QStringLiteral("der Text „%1“").arg(QString::fromLatin1(Formatname)), format);
    const QJsonValue version = wurzel.value(QStringLiteral("version"));
    if (!version.isDouble() || version.toDouble() != Formatversion)
        erwartet(unter(wurzelPfad, QStringLiteral("version")),
                 QStringLiteral("die Formatversion %1 (diese Fassung liest keine andere)").arg(Formatversion),
                 version);

    Sammlung sammlung;
    // Nothing in a document links to a cocktail or a setup, so those two catalogues serve to
    // refuse repeated names, and the first three also resolve links.
    Katalog gruppen(QStringLiteral("Gruppe"), QStringLiteral("$.gruppen")),
        zutaten(QStringLiteral("Zutat"), QStringLiteral("$.zutaten")),
        deko(QStringLiteral("Deko"), QStringLiteral("$.deko")),
        cocktails(QStringLiteral("Cocktail"), QStringLiteral("$.cocktails")),
        setups(QStringLiteral("Bar-Setup"), QStringLiteral("$.setups"));
    const QStringList einfach{QStringLiteral("name"), QStringLiteral("beschreibung")};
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
        // Null is not accepted as a group: a cocktail without groups has an empty list or none.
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
            // The ingredient is required. If the entry is missing, an undefined value reaches
            // Lesen and is refused with this path.
            zeile.zutat =
                zutaten.Lesen(l.value(QStringLiteral("zutat")), unter(zp, QStringLiteral("zutat")), false);
            zeile.menge = text(l, QStringLiteral("menge"), zp);
            const QJsonValue variation = l.value(QStringLiteral("variation"));
            // Absent means the same as null, no replacement; the test keeps the undefined value
            // away from Lesen, which would refuse it.
            if (!variation.isUndefined())
                zeile.variation = zutaten.Lesen(variation, unter(zp, QStringLiteral("variation")), true);
            // A replacement numbered 0 is the stored form of none.
            if (zeile.variation.art == Verweis::Art::Nummer && zeile.variation.nr == Variant(0))
                zeile.variation = Verweis();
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
        e.name = name(o, hier);
        setups.Aufnehmen(e.name, hier);
        e.beschreibung = text(o, QStringLiteral("beschreibung"), hier);
        const QString vorratPfad = unter(hier, QStringLiteral("vorrat"));
        const QJsonArray v = liste(o, QStringLiteral("vorrat"), hier);
        // The file refuses a second stock row of one ingredient; better said here, with its place.
        QHash<QString, QString> schon;
        for (qsizetype j = 0; j < v.size(); ++j) {
            const QString vp = an(vorratPfad, j);
            // Lesen returns the catalogue's spelling, so "rum" and "Rum" count as the same
            // ingredient in the check that follows.
            Verweis verweis = zutaten.Lesen(v.at(j), vp, false);
            // Empty fields are never the same stock row.
            const QString schluessel = verweis.art == Verweis::Art::Name ? QStringLiteral("n:") + verweis.name
                                       : verweis.nr.IsNull()             ? QString()
                                                             : QStringLiteral("#") + zahlText(verweis.nr);
            // The prefixes keep a name apart from a number: an ingredient called "5" has the key
            // "n:5", a link to number 5 has "#5". A Null number has an empty key, which is not
            // entered below and therefore never found here.
            if (const auto it = schon.constFind(schluessel); it != schon.constEnd())
                falsch(vp, QStringLiteral(
                               "diese Zutat steht schon bei „%1“ im Vorrat; jede Zutat kann nur einmal "
                               "im Vorrat sein.")
                               .arg(*it));
            if (!schluessel.isEmpty()) schon.insert(schluessel, vp);
            e.vorrat.push_back(std::move(verweis));
        }
        sammlung.setups.push_back(std::move(e));
    }
    return sammlung;
}

}  // namespace

// Text from outside passes through the strict reader JsonLesen before its content is checked.
Sammlung Lesen(const QByteArray& json) {
    try {
        return dokumentLesen(JsonLesen(json));
    } catch (const std::bad_alloc&) {
        // Running out of memory becomes an ordinary Fehler that callers can report. The shift by
        // 20 bits divides by 1048576 and rounds down, so a document below that size is given as 0
        // MB.
        throw Fehler(
            fehlernummer::KeinSpeicher,
            QStringLiteral("Für ein Dokument von %1 MB reicht der Speicher nicht.").arg(json.size() >> 20));
    }
}

// A document that holds neither an object nor a list becomes null here, and the check then refuses
// it as not being an object.
Sammlung Lesen(const QJsonDocument& dokument) {
    return dokumentLesen(dokument.isObject()  ? QJsonValue(dokument.object())
                         : dokument.isArray() ? QJsonValue(dokument.array())
                                              : QJsonValue());
}

// Writes in the order the links demand: the catalogues first to learn their new numbers, then the
// places for links into nothing, then the cocktails and setups that use both. Commit is reached
// only after the last row and counter, so an error on the way leaves the transaction uncommitted.
void Einfuegen(db::Database& datenbank, const Sammlung& sammlung, const Fortschritt& fortschritt) {
    namespace t = db::tabelle;
    db::Transaktion transaktion(datenbank);
    Nummern gruppen, zutaten, deko;

    {
        // With true as its last argument, Neu is used for the number of the new row. The calls
        // that pass false ignore the result, since nothing refers to those rows.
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

    // All links are noted before one is written. If link 3 were given the fresh number 11 at once,
    // a later link that keeps its own 11 would fall together with it.
    for (const Cocktail& c : sammlung.cocktails) {
        for (const Verweis& v : c.gruppen) gruppen.Vormerken(v);
        for (const Zutatenzeile& z : c.zutaten) {
            zutaten.Vormerken(z.zutat);
            // A replacement is an ingredient as well and shares that catalogue's numbers; none and
            // names are passed over by Vormerken.
            zutaten.Vormerken(z.variation);
        }
        for (const Dekozeile& d : c.deko) deko.Vormerken(d.deko);
    }
    for (const Eintrag& s : sammlung.setups)
        for (const Verweis& v : s.vorrat) zutaten.Vormerken(v);
    // From here on the numbers are fixed, and Wert may be asked.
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
            // Held as a Variant because the group, ingredient and decoration rows below all store
            // it as their owner.
            const Variant nr(cocktails.Neu({{"name", c.name},
                                            {"beschreibung", c.beschreibung},
                                            {"zubereitung", c.zubereitung},
                                            {"bewertung", c.bewertung},
                                            {"erfinder", c.erfinder},
                                            {"url", c.url}},
                                           true));
            for (const Verweis& g : c.gruppen)
                mitglieder.Neu({{"gruppe", gruppen.Wert(g)}, {"cocktail", nr}}, false);
            // Lines are written in the document's order. The export reads this table by rowid, so
            // the order of insertion is what carries a recipe's order of lines.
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
            const Variant nr(setups.Neu({{"name", s.name}, {"beschreibung", s.beschreibung}}, true));
            // Two links to the same old number were refused by Lesen, and different old numbers
            // get different new ones, so a setup does not list one ingredient twice here.
            for (const Verweis& v : s.vorrat) vorrat.Neu({{"setup", nr}, {"zutat", zutaten.Wert(v)}}, false);
        }
    }
    // Done last but still before the commit, so the rows and the raised counters take effect
    // together.
    gruppen.ZaehlerSetzen(datenbank, t::cocktailgruppen);
    zutaten.ZaehlerSetzen(datenbank, t::zutaten);
    deko.ZaehlerSetzen(datenbank, t::deko);
    transaktion.Commit();
}

namespace {

// Why a file cannot be read, in German; the system's own texts are English.
QString grund(int fehler) {
    switch (fehler) {
        case EACCES:
        case EPERM:
            return QStringLiteral("keine Leseberechtigung");
        case EIO:
            return QStringLiteral("Lesefehler des Datenträgers");
        case ELOOP:
            return QStringLiteral("zu viele symbolische Verweise hintereinander");
        case ENAMETOOLONG:
            return QStringLiteral("der Name ist zu lang");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("zu viele offene Dateien");
        case ENOMEM:
            return QStringLiteral("zu wenig Speicher");
        default:
            return QStringLiteral("Systemfehler %1").arg(fehler);
    }
}

// The error code is handed over as a value, because building the message may itself change errno.
[[noreturn]] void nichtLesbar(const QString& pfad, int fehler) {
    throw Fehler(fehlernummer::Datentraegerfehler,
                 QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2.").arg(pfad, grund(fehler)));
}

}  // namespace

// Opens, checks, then reads in a loop that does not trust the size reported at the start. An empty
// file gives an empty array, and its content is left for Lesen to judge.
QByteArray QuelleLesen(const QString& pfad) {
    // Without blocking: a pipe in the file's place would wait for a writer.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file and a path that leads through something other than a folder both count as
        // not found; other failures are reported with their reason.
        if (errno == ENOENT || errno == ENOTDIR) throw Fehler::Aus(fehlernummer::DateiNichtGefunden, {pfad});
        nichtLesbar(pfad, errno);
    }
    // Closes the descriptor on every way out, the exceptions thrown below included.
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    struct stat info {};
    // Asks about the open descriptor and not the path again, so the answer concerns the very file
    // that is read, even if the name is given to another one meanwhile.
    if (::fstat(fd, &info) != 0) nichtLesbar(pfad, errno);
    if (S_ISDIR(info.st_mode))
        throw Fehler(fehlernummer::KeineDatei, QStringLiteral("„%1“ ist ein Ordner, keine Datei.").arg(pfad));
    // Pipes, sockets and devices end here; opening without blocking let the code get this far with
    // them.
    if (!S_ISREG(info.st_mode)) throw Fehler::Aus(fehlernummer::KeineDatei, {pfad});
    // Does not return: it throws whenever it is called, so the code after a call deals with sizes
    // within the limit.
    const auto zuGross = [&](qint64 groesse) {
        throw Fehler(
            fehlernummer::UngueltigesDateiformat,
            QStringLiteral("Die Datei „%1“ ist %2 Bytes groß; das Dokument einer Sammlung darf höchstens "
                           "%3 MB (%4 Bytes) groß sein.")
                .arg(pfad)
                .arg(groesse)
                .arg(GroessteQuelle >> 20)
                .arg(GroessteQuelle));
    };
    if (info.st_size > GroessteQuelle) zuGross(info.st_size);
    // The file may still grow while it is read: never more than the limit.
    QByteArray inhalt(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    // The buffer is one byte larger than the reported size. A file of 1000 bytes leaves one place
    // free, and the next read returns 0 there and shows the end without enlarging the buffer.
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == inhalt.size()) {
            // Growth stops at one byte above the limit, so a full buffer of that size proves that
            // the file is too large. Below it the size doubles: 1001 bytes become 2002.
            if (gelesen > GroessteQuelle) zuGross(gelesen);
            inhalt.resize(std::min<qsizetype>(inhalt.size() * 2, GroessteQuelle + 1));
        }
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, static_cast<size_t>(inhalt.size() - gelesen));
        if (n < 0) {
            // A signal interrupted the call before anything was read, so it is simply repeated.
            if (errno == EINTR) continue;
            nichtLesbar(pfad, errno);
        }
        if (n == 0) break;
        gelesen += n;
    }
    // Cuts off the part of the buffer that was never filled and holds undefined bytes.
    inhalt.truncate(gelesen);
    return inhalt;
}

}  // namespace austausch
