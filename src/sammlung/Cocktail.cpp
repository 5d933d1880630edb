/*
 * Reads one stored cocktail into an Inhalt and writes or removes the rows that make it up. Laden
 * checks the cocktail row first and then fetches the group, the ingredient lines and the
 * decoration lines with one query each. Schreiber covers the other direction: its methods cut the
 * work into single database calls and pass each to ausfuehren, which runs it directly or hands it
 * to the caller's step. Loeschen uses the same writer without a step, so an error there goes
 * straight to its caller.
 */
#include "sammlung/Cocktail.h"

#include "data/Datenbank.h"
#include "data/Schema.h"

namespace cocktail {

namespace {

// The number goes into the SQL text as plain decimal digits, so it needs no quoting or binding.
QString Zahl(qint32 nr) { return QString::number(nr); }

QString Text(db::Recordset& satz, int spalte) { return satz.Fields(spalte).Value().toString(); }

// Null becomes 0, the value Inhalt and its lines use for "none": a line without a variation reads
// as variation 0 with an empty name.
qint32 Nummer(db::Recordset& satz, int spalte) {
    const db::Variant wert = satz.Fields(spalte).Value();
    return wert.IsNull() ? 0 : wert.toInt();
}

}  // namespace

std::optional<Inhalt> Laden(db::Database& datenbank, qint32 nr) {
    db::Recordset satz = datenbank.OpenRecordset(
        QStringLiteral("SELECT nr, name, beschreibung, zubereitung, bewertung, erfinder, url FROM cocktails "
                       "WHERE nr = ") +
        Zahl(nr));
    // Checked before any field is read, because an empty set has no current row; the remaining
    // queries are then not run.
    if (satz.Eof()) return std::nullopt;
    Inhalt inhalt;
    inhalt.nr = nr;
    inhalt.name = Text(satz, 1);
    inhalt.beschreibung = Text(satz, 2);
    inhalt.zubereitung = Text(satz, 3);
    inhalt.bewertung = Text(satz, 4);
    inhalt.erfinder = Text(satz, 5);
    inhalt.url = Text(satz, 6);
    satz.Close();

    // The inner join passes over links whose group no longer exists. Only the first row is used,
    // so a cocktail linked to groups 7 and 3 shows group 3.
    db::Recordset gruppe = datenbank.OpenRecordset(
        QStringLiteral("SELECT g.nr, g.name FROM gruppenzugehörigkeit m INNER JOIN cocktailgruppen g ON "
                       "g.nr = m.gruppe WHERE m.cocktail = ") +
        Zahl(nr) + QStringLiteral(" ORDER BY g.nr"));
    if (!gruppe.Eof()) {
        inhalt.gruppe = Nummer(gruppe, 0);
        inhalt.gruppeName = Text(gruppe, 1);
    }
    gruppe.Close();

    // The catalogue is joined twice, as z for the ingredient and as v for its variation. Left
    // joins keep a line whose entry is gone. The CASE yields 1 or 0, and a Null in pflicht falls
    // to the ELSE and reads as not mandatory.
    db::Recordset zeilen = datenbank.OpenRecordset(
        QStringLiteral("SELECT l.zutat, z.name, l.menge, l.variation, v.name, l.variationsmenge, CASE WHEN "
                       "l.pflicht <> 0 THEN 1 ELSE 0 END, l.beschreibung FROM zutatenliste l LEFT JOIN "
                       "zutaten z ON z.nr = l.zutat LEFT JOIN zutaten v ON v.nr = l.variation WHERE "
                       "l.cocktail = ") +
        Zahl(nr) + QStringLiteral(" ORDER BY l.rowid"));
    // Columns are read by position and fill Zutatenzeile in the order of its members, so the
    // SELECT list, these indexes and the struct must change together.
    for (; !zeilen.Eof(); zeilen.MoveNext())
        inhalt.zutaten.push_back({Nummer(zeilen, 0), Text(zeilen, 1), Text(zeilen, 2), Nummer(zeilen, 3),
                                  Text(zeilen, 4), Text(zeilen, 5), Nummer(zeilen, 6) != 0, Text(zeilen, 7)});
    zeilen.Close();

    db::Recordset deko = datenbank.OpenRecordset(
        QStringLiteral("SELECT l.deko, d.name, l.beschreibung FROM dekoliste l LEFT JOIN deko d ON d.nr = "
                       "l.deko WHERE l.cocktail = ") +
        Zahl(nr) + QStringLiteral(" ORDER BY l.rowid"));
    for (; !deko.Eof(); deko.MoveNext())
        inhalt.deko.push_back({Nummer(deko, 0), Text(deko, 1), Text(deko, 2)});
    deko.Close();
    return inhalt;
}

bool Vorhanden(db::Database& datenbank, qint32 nr) {
    return !datenbank.OpenRecordset(QStringLiteral("SELECT nr FROM cocktails WHERE nr = ") + Zahl(nr)).Eof();
}

void Loeschen(db::Database& datenbank, qint32 nr) {
    // The empty braces leave all three flags of Teile at true, so every dependent row goes before
    // the cocktail row itself.
    Schreiber(datenbank).Entfernen(nr, {});
    datenbank.Execute(QStringLiteral("DELETE FROM cocktails WHERE nr = ") + Zahl(nr));
}

std::optional<QString> Zubereitung(db::Database& datenbank, qint32 nr) {
    db::Recordset satz =
        datenbank.OpenRecordset(QStringLiteral("SELECT zubereitung FROM cocktails WHERE nr = ") + Zahl(nr));
    // Keeps a missing cocktail apart from one whose preparation is empty: the first gives no
    // value, the second an empty text.
    if (satz.Eof()) return std::nullopt;
    return satz.Fields(0).Value().toString();
}

namespace {

void Setze(db::Recordset& satz, const QString& feld, const db::Variant& wert) {
    satz.Fields(feld).SetValue(wert);
}

}  // namespace

Schreiber::Schreiber(db::Database& datenbank, Schritt schritt)
    : datenbank_(datenbank), schritt_(std::move(schritt)) {}

// The import writes millions of fields: without a step, each call runs as it is.
template <typename Aufruf>
void Schreiber::ausfuehren(const Aufruf& aufruf, bool tragend) {
    // std::cref hands over a reference instead of copying the closure. The closure lives only
    // until this call returns, so a step may run it several times but must not keep it for later.
    if (schritt_)
        schritt_(std::cref(aufruf), tragend);
    else
        aufruf();
}

// Begins the row, sets its fields, reads the number and stores the row, each as a step of its own.
// A failure while setting one text can therefore be repeated or skipped without beginning a second
// row.
qint64 Schreiber::Anlegen(db::Recordset& satz, const Kopfzeile& kopf) {
    ausfuehren([&] { satz.AddNew(); }, true);
    ausfuehren([&] { Setze(satz, QStringLiteral("name"), kopf.name); });
    ausfuehren([&] { Setze(satz, QStringLiteral("beschreibung"), kopf.beschreibung); });
    ausfuehren([&] { Setze(satz, QStringLiteral("zubereitung"), kopf.zubereitung); });
    ausfuehren([&] { Setze(satz, QStringLiteral("bewertung"), kopf.bewertung); });
    ausfuehren([&] { Setze(satz, QStringLiteral("erfinder"), kopf.erfinder); });
    ausfuehren([&] { Setze(satz, QStringLiteral("url"), kopf.url); });
    // Readable before the row is stored: the store hands the number out when the row begins.
    qint64 nr = 0;
    ausfuehren([&] { nr = satz.Fields(QStringLiteral("nr")).Value().toLongLong(); }, true);
    ausfuehren([&] { satz.Update(); }, true);
    return nr;
}

void Schreiber::KopfAendern(qint32 nr, const Kopfzeile& kopf) {
    // One statement is one step: a repeat writes all six fields again, and a skip leaves all six
    // as they were. The values are bound by position, so their order must match the question
    // marks.
    ausfuehren(
        [&] {
            datenbank_.Execute(
                QStringLiteral("UPDATE cocktails SET name = ?, beschreibung = ?, zubereitung = ?, "
                               "bewertung = ?, erfinder = ?, url = ? WHERE nr = ") +
                    Zahl(nr),
                {kopf.name, kopf.beschreibung, kopf.zubereitung, kopf.bewertung, kopf.erfinder, kopf.url});
        },
        true);
}

void Schreiber::Entfernen(qint32 nr, Teile teile) {
    const QString wo = QStringLiteral(" WHERE cocktail = ") + Zahl(nr);
    // Pairs each table with the flag that asks for its removal; the order here is the order of the
    // deletions.
    const std::pair<const char*, bool> tabellen[] = {{db::tabelle::zutatenliste, teile.zutaten},
                                                     {db::tabelle::dekoliste, teile.deko},
                                                     {db::tabelle::gruppenzugehoerigkeit, teile.gruppen}};
    for (const auto& tabelle : tabellen) {
        if (!tabelle.second) continue;
        const QString sql = QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabelle.first) + wo;
        // Each table is a separate step, so when the second deletion fails, a repeat does not run
        // the first again.
        ausfuehren([&] { datenbank_.Execute(sql); }, true);
    }
}

// Unlike in Anlegen, no call here is marked as tragend, so a step can treat the loss of one link
// as bearable. The same holds for Zutat and Deko.
void Schreiber::Gruppe(db::Recordset& satz, const db::Variant& cocktail, const db::Variant& gruppe) {
    ausfuehren([&] { satz.AddNew(); });
    ausfuehren([&] { Setze(satz, QStringLiteral("gruppe"), gruppe); });
    ausfuehren([&] { Setze(satz, QStringLiteral("cocktail"), cocktail); });
    ausfuehren([&] { satz.Update(); });
}

// Values pass through unchanged: a Null stays Null, and a variation of 0 is not turned into Null
// here, so the caller decides how "none" is stored.
void Schreiber::Zutat(db::Recordset& satz, const db::Variant& cocktail, const Zutatenwerte& zeile) {
    ausfuehren([&] { satz.AddNew(); });
    ausfuehren([&] { Setze(satz, QStringLiteral("cocktail"), cocktail); });
    ausfuehren([&] { Setze(satz, QStringLiteral("zutat"), zeile.zutat); });
    ausfuehren([&] { Setze(satz, QStringLiteral("menge"), zeile.menge); });
    ausfuehren([&] { Setze(satz, QStringLiteral("variation"), zeile.variation); });
    ausfuehren([&] { Setze(satz, QStringLiteral("variationsmenge"), zeile.variationsmenge); });
    ausfuehren([&] { Setze(satz, QStringLiteral("pflicht"), zeile.pflicht); });
    ausfuehren([&] { Setze(satz, QStringLiteral("beschreibung"), zeile.beschreibung); });
    ausfuehren([&] { satz.Update(); });
}

// Begin, fields and Update must keep this order, since the fields belong to the row that AddNew
// opened and Update stores it.
void Schreiber::Deko(db::Recordset& satz, const db::Variant& cocktail, const Dekowerte& zeile) {
    ausfuehren([&] { satz.AddNew(); });
    ausfuehren([&] { Setze(satz, QStringLiteral("cocktail"), cocktail); });
    ausfuehren([&] { Setze(satz, QStringLiteral("deko"), zeile.deko); });
    ausfuehren([&] { Setze(satz, QStringLiteral("beschreibung"), zeile.beschreibung); });
    ausfuehren([&] { satz.Update(); });
}

}  // namespace cocktail
