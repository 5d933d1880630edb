/*
 * Builds the text of the exchange document from the database, table by table. The catalogues are
 * read first and fill the number-to-name maps, so that the lines read after them can name what
 * they point at. Lines are then gathered by the number of their owner and put into the cocktails
 * and setups. One record of the longest text runs through every table read and serves the message
 * for a document that is too large. The finished text is measured and then read back with the
 * importer's own function; a failure in either check ends in an exception instead of a result.
 */
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"
#include "sammlung/Austausch.h"

// The writer: the collection in a database as an exchange document.
namespace austausch {

namespace {

using db::Variant;

// The type the database gave a value decides its JSON type, not the declared type of the column: a
// number stored in a text column is written as a number.
QJsonValue alsJson(const Variant& wert) {
    switch (wert.typ()) {
        case Variant::Typ::Null:
            return QJsonValue(QJsonValue::Null);
        case Variant::Typ::Boolesch:
            return wert.toBool();
        case Variant::Typ::Ganzzahl:
            // JSON numbers are held here as double, which carries whole numbers exactly up to 2^53
            // in size.
            return static_cast<double>(wert.toLongLong());
        case Variant::Typ::Kommazahl:
            return wert.toDouble();
        case Variant::Typ::Text:
            return wert.toString();
    }
    // Reached only by a type value outside the cases above; the switch has no default.
    return QJsonValue(QJsonValue::Null);
}

// A stored text in a message: control characters (a NUL of a binary value among them) by code.
QString sichtbar(const QString& text) {
    QString ergebnis;
    for (const QChar c : Kurz(text))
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
    // Runs parallel to werte: ids[i] is the rowid of the row in werte[i], and messages use it to
    // name the row.
    std::vector<qint64> ids;
    // Each inner vector has its values in the order of spalten, without the rowid.
    std::vector<std::vector<Variant>> werte;

    // Gives -1 for an unknown name, and Wert uses the result as an index unchecked. The name must
    // therefore be a column of this table in the schema, spelled the same way.
    int Spalte(const char* name) const { return static_cast<int>(spalten.indexOf(QString::fromUtf8(name))); }
    const Variant& Wert(size_t zeile, const char* spalte) const { return werte[zeile][Spalte(spalte)]; }

    // A number of a row: Null, a whole number, or one that is not whole (no row has it). Text
    // would be read by the windows as no number at all, and by the tools as anything.
    Variant Nummer(size_t zeile, const char* spalte) const {
        // Callers test the result for Ganzzahl to learn whether it can point at a row; Null and a
        // number with a fraction come back unchanged and fail that test.
        const Variant& wert = Wert(zeile, spalte);
        switch (wert.typ()) {
            case Variant::Typ::Null:
            case Variant::Typ::Ganzzahl:
                return wert;
            case Variant::Typ::Boolesch:
                return Variant(wert.toLongLong());
            case Variant::Typ::Kommazahl: {
                const double d = wert.toDouble();
                // 3.0 becomes the whole number 3, while 2.5 stays a decimal. The bound is 2^63, so
                // the cast cannot overflow; infinity equals its own floor but fails the bound, and
                // NaN fails the first comparison.
                if (d == std::floor(d) && std::abs(d) < 9.2233720368547758e18)
                    return Variant(static_cast<qint64>(d));
                return wert;
            }
            case Variant::Typ::Text:
                break;
        }
        // Only text gets here. The call throws and is marked noreturn, which is why no return
        // follows.
        unvertraeglich(zeile, spalte, QStringLiteral("die Nummer einer Zeile"));
    }

    // A yes/no column as the program reads it (any number but 0 is yes); Null stays Null.
    QJsonValue JaNein(size_t zeile, const char* spalte) const {
        const Variant& wert = Wert(zeile, spalte);
        // Null has to be tested before toBool, or an unanswered column could not be told from a
        // plain no in the document.
        if (wert.IsNull()) return QJsonValue(QJsonValue::Null);
        if (wert.typ() == Variant::Typ::Text) unvertraeglich(zeile, spalte, QStringLiteral("ja oder nein"));
        return wert.toBool();
    }

    // Throws on every call and ends the whole export, not just the row. The arguments go into one
    // arg call, which fills the places in a single pass; a stored text containing %1 is thus shown
    // as it is and not taken for a place.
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

// The longest text of the collection, for a document that would be too large.
struct Laengster {
    // Counted in UTF-16 units, not bytes. The start value of -1 lets even an empty text be
    // recorded, so a value of 0 or more means that some text was read.
    qsizetype laenge = -1;
    QString tabelle, spalte, anfang;
    bool mitNr = false;
    qint64 id = 0;
};

// The table must be in db::Schema(), since t is used without a test for null. The order goes into
// the SQL unquoted and has to come from the code, as "nr" and "rowid" do here. Every row is held
// in memory until the returned Zeilen is gone.
Zeilen lesen(db::Database& datenbank, const char* tabelle, const char* ordnung, Laengster& laengster) {
    const db::Tabelle* t = nullptr;
    for (const db::Tabelle& kandidat : db::Schema())
        if (qstrcmp(kandidat.name, tabelle) == 0) t = &kandidat;
    Zeilen zeilen;
    zeilen.tabelle = QString::fromUtf8(tabelle);
    // The rowid is selected in front of the schema's columns, so field 0 is the row id and field i
    // belongs to spalten[i - 1].
    QStringList zitiert{QStringLiteral("rowid")};
    for (const db::Spalte& s : t->spalten) {
        zeilen.spalten << QString::fromUtf8(s.name);
        zitiert << db::Zitiert(QString::fromUtf8(s.name));
    }
    zeilen.mitNr = zeilen.spalten.contains(QStringLiteral("nr"));
    db::Recordset satz = datenbank.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                                     .arg(zitiert.join(QLatin1String(", ")),
                                                          db::Zitiert(QString::fromUtf8(tabelle)),
                                                          QString::fromUtf8(ordnung)));
    const int n = static_cast<int>(zeilen.spalten.size());
    for (; !satz.Eof(); satz.MoveNext()) {
        zeilen.ids.push_back(satz.Fields(0).Value().toLongLong());
        std::vector<Variant> zeile;
        zeile.reserve(n);
        for (int i = 1; i <= n; ++i) {
            zeile.push_back(satz.Fields(i).Value());
            const Variant& wert = zeile.back();
            // Strictly greater: among texts of equal length the first one read stays on record.
            if (wert.typ() == Variant::Typ::Text && wert.toString().size() > laengster.laenge) {
                const QString text = wert.toString();
                laengster = {text.size(),    zeilen.tabelle, zeilen.spalten[i - 1],
                             sichtbar(text), zeilen.mitNr,   zeilen.ids.back()};
            }
        }
        zeilen.werte.push_back(std::move(zeile));
    }
    return zeilen;
}

// The rows of a catalogue by number, for turning links into names.
class Namen {
public:
    // A row whose nr is Null or not whole cannot be pointed at and is left out. If a number came
    // twice, the later name would replace the earlier one.
    void Aufnehmen(const Variant& nr, const Variant& name) {
        if (nr.typ() == Variant::Typ::Ganzzahl) namen_.insert(nr.toLongLong(), name);
    }
    // A name when a row has the number; a row without a name gives Null, which the check refuses.
    // Any other number, also one that is not whole, points at no row and is written as it stands.
    QJsonValue Verweis(const Variant& nr) const {
        // With 7 stored as "Gin", 7 gives the string "Gin"; 99 without a row gives the object
        // {"nr": 99}, and Null gives {"nr": null}. The two forms keep a broken link apart from a
        // name.
        if (nr.typ() == Variant::Typ::Ganzzahl) {
            const auto it = namen_.constFind(nr.toLongLong());
            if (it != namen_.constEnd()) return alsJson(*it);
        }
        return QJsonObject{{QStringLiteral("nr"), alsJson(nr)}};
    }

private:
    QHash<qint64, Variant> namen_;
};

}  // namespace

Ausfuhr Exportieren(db::Database& datenbank, const Fortschritt& fortschritt, qint64 groesste) {
    namespace t = db::tabelle;
    Ausfuhr ausfuhr;
    Laengster laengster;
    // The document in its objects only as long as it takes to write it as text.
    ausfuhr.json = [&] {
        Namen gruppenNamen, zutatenNamen, dekoNamen;
        // Counts names that are empty text and reports them in the result without stopping the
        // export. A Null name is not counted.
        auto leer = [&](const Variant& name) {
            if (name.typ() == Variant::Typ::Text && name.toString().isEmpty()) ++ausfuhr.leereNamen;
        };

        auto katalog = [&](const char* tabelle, Namen& namen, bool mitFlags) {
            const Zeilen z = lesen(datenbank, tabelle, "nr", laengster);
            QJsonArray eintraege;
            for (size_t i = 0; i < z.werte.size(); ++i) {
                // Must happen for the whole catalogue before lines are turned into JSON, because
                // Verweis looks names up at once and would write a bare number for a row not yet
                // taken in.
                namen.Aufnehmen(z.Nummer(i, "nr"), z.Wert(i, "name"));
                leer(z.Wert(i, "name"));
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
        // Gives the lists by owner number and the count of rows without a usable one. For those
        // rows eintrag is not called, so their other columns are not checked. A text as owner is
        // different: Nummer throws and the export ends.
        auto nachBesitzer = [&](const char* tabelle, const char* besitzer, auto&& eintrag) {
            const Zeilen z = lesen(datenbank, tabelle, "rowid", laengster);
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

        auto [linien, ohneCocktail1] =
            nachBesitzer(t::zutatenliste, "cocktail", [&](const Zeilen& z, size_t i) {
                const Variant variation = z.Nummer(i, "variation");
                // A stored 0 stands for no variation and becomes a plain null. A stored Null is
                // not the same: it goes through Verweis and is written as {"nr": null}.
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
        auto [dekolinien, ohneCocktail2] =
            nachBesitzer(t::dekoliste, "cocktail", [&](const Zeilen& z, size_t i) {
                return QJsonValue(
                    QJsonObject{{QStringLiteral("deko"), dekoNamen.Verweis(z.Nummer(i, "deko"))},
                                {QStringLiteral("beschreibung"), alsJson(z.Wert(i, "beschreibung"))}});
            });
        auto [mitglieder, ohneCocktail3] = nachBesitzer(
            t::gruppenzugehoerigkeit, "cocktail",
            [&](const Zeilen& z, size_t i) { return gruppenNamen.Verweis(z.Nummer(i, "gruppe")); });
        auto [vorraete, ohneSetup] = nachBesitzer(
            t::zutatensetupvorrat, "setup",
            [&](const Zeilen& z, size_t i) { return zutatenNamen.Verweis(z.Nummer(i, "zutat")); });

        // First half of the count: lines with no whole number as owner. Those whose number fits no
        // row can only be added once the cocktails and setups have been read.
        ausfuhr.verwaist = ohneCocktail1 + ohneCocktail2 + ohneCocktail3 + ohneSetup;
        QSet<qint64> cocktailNummern, setupNummern;

        // The lines of a row; a row whose nr is no whole number has none.
        auto von = [](const Listen& listen, const Variant& nr) {
            // A number without lines gives an empty array, so the key is present in each cocktail
            // or setup.
            return nr.typ() == Variant::Typ::Ganzzahl ? listen.value(nr.toLongLong()) : QJsonArray();
        };
        const Zeilen c = lesen(datenbank, t::cocktails, "nr", laengster);
        QJsonArray cocktails;
        const qsizetype gesamt = static_cast<qsizetype>(c.werte.size());
        for (size_t i = 0; i < c.werte.size(); ++i) {
            const Variant nr = c.Nummer(i, "nr");
            if (nr.typ() == Variant::Typ::Ganzzahl) cocktailNummern.insert(nr.toLongLong());
            leer(c.Wert(i, "name"));
            cocktails.append(QJsonObject{{QStringLiteral("name"), alsJson(c.Wert(i, "name"))},
                                         {QStringLiteral("beschreibung"), alsJson(c.Wert(i, "beschreibung"))},
                                         {QStringLiteral("zubereitung"), alsJson(c.Wert(i, "zubereitung"))},
                                         {QStringLiteral("bewertung"), alsJson(c.Wert(i, "bewertung"))},
                                         {QStringLiteral("erfinder"), alsJson(c.Wert(i, "erfinder"))},
                                         {QStringLiteral("url"), alsJson(c.Wert(i, "url"))},
                                         {QStringLiteral("gruppen"), von(mitglieder, nr)},
                                         {QStringLiteral("zutaten"), von(linien, nr)},
                                         {QStringLiteral("deko"), von(dekolinien, nr)}});
            // Called after the append, so it counts from 1 up to gesamt; an empty collection
            // brings no call.
            if (fortschritt) fortschritt(cocktails.size(), gesamt);
        }

        const Zeilen s = lesen(datenbank, t::zutatensetup, "nr", laengster);
        QJsonArray setups;
        for (size_t i = 0; i < s.werte.size(); ++i) {
            const Variant nr = s.Nummer(i, "nr");
            if (nr.typ() == Variant::Typ::Ganzzahl) setupNummern.insert(nr.toLongLong());
            leer(s.Wert(i, "name"));
            setups.append(QJsonObject{{QStringLiteral("name"), alsJson(s.Wert(i, "name"))},
                                      {QStringLiteral("beschreibung"), alsJson(s.Wert(i, "beschreibung"))},
                                      {QStringLiteral("vorrat"), von(vorraete, nr)}});
        }

        // Sums the lines, not the owners: three lines for a cocktail 9 that does not exist add 3.
        // With two lines whose cocktail is Null, verwaist comes to 5. None of these lines is in
        // the document.
        auto ohneBesitzer = [](const Listen& listen, const QSet<qint64>& besitzer) {
            qsizetype n = 0;
            for (auto it = listen.begin(); it != listen.end(); ++it)
                if (!besitzer.contains(it.key())) n += it->size();
            return n;
        };
        ausfuhr.verwaist += ohneBesitzer(linien, cocktailNummern) +
                            ohneBesitzer(dekolinien, cocktailNummern) +
                            ohneBesitzer(mitglieder, cocktailNummern) + ohneBesitzer(vorraete, setupNummern);

        ausfuhr.cocktails = gesamt;
        ausfuhr.gruppen = gruppen.size();
        ausfuhr.zutaten = zutaten.size();
        ausfuhr.deko = deko.size();
        ausfuhr.setups = setups.size();
        // toJson gives UTF-8, so the size checked below is in bytes. QJsonObject sorts its keys,
        // which is why their order in the text differs from the order here.
        return QJsonDocument(QJsonObject{{QStringLiteral("format"), QString::fromLatin1(Formatname)},
                                         {QStringLiteral("version"), Formatversion},
                                         {QStringLiteral("gruppen"), gruppen},
                                         {QStringLiteral("zutaten"), zutaten},
                                         {QStringLiteral("deko"), deko},
                                         {QStringLiteral("cocktails"), cocktails},
                                         {QStringLiteral("setups"), setups}})
            .toJson(QJsonDocument::Indented);
    }();

    // An import would refuse it; said before anything is written, with the text that takes the
    // most room.
    if (ausfuhr.json.size() > groesste) {
        QString wo;
        // The start of the text goes in last, and so does wo in the message below. Chained arg
        // calls search the text already filled in, so a %5 inside a stored text would otherwise be
        // replaced by a later value.
        if (laengster.laenge >= 0)
            wo = QStringLiteral(
                     " Der längste Text steht in der Tabelle „%1“, Zeile mit %2 %3, Spalte „%4“: %5 "
                     "Zeichen, beginnend mit „%6“.")
                     .arg(laengster.tabelle, laengster.mitNr ? QStringLiteral("nr") : QStringLiteral("rowid"))
                     .arg(laengster.id)
                     .arg(laengster.spalte)
                     .arg(laengster.laenge)
                     .arg(laengster.anfang);
        // The shift rounds down to whole MB: 67108865 bytes against a limit of 67108864 would read
        // as 64 MB on both sides, and only the byte counts show the difference.
        throw Fehler(fehlernummer::Ueberlauf,
                     QStringLiteral("Das Dokument der Sammlung wäre %1 MB (%2 Bytes) groß; ein Import liest "
                                    "höchstens %3 MB (%4 Bytes).%5")
                         .arg(ausfuhr.json.size() >> 20)
                         .arg(ausfuhr.json.size())
                         .arg(groesste >> 20)
                         .arg(groesste)
                         .arg(wo));
    }
    // The document as the import reads it.
    try {
        // The result is dropped; the call matters only for the Fehler it throws, for instance over
        // a name that is Null.
        Lesen(ausfuhr.json);
    } catch (const Fehler& f) {
        // Keeps the original error number, so callers can still tell the cause, and puts the
        // context in front of the description.
        throw Fehler(f.Nummer(),
                     QStringLiteral("Die Sammlung ließe sich aus dem Dokument nicht wieder einlesen. %1")
                         .arg(f.Beschreibung()));
    }
    return ausfuhr;
}

}  // namespace austausch
