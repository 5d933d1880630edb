/*
 * Turns a cocktail's row with its ingredient and decoration lines into the styled lines of a
 * recipe. RezeptVon() finds the row, one RezeptAus() reads the lines belonging to it, and the
 * other RezeptAus() alone decides the layout, so callers that bring lines read beforehand get the
 * same text. Most columns are read by position, which ties this code to the column order of the
 * tables.
 */
#include "sammlung/Rezeptinhalt.h"

#include "data/Datenbank.h"

namespace rezept {

namespace {

// Null counts as the empty text.
QString Text(db::Recordset& satz, int spalte) { return satz.Fields(spalte).Value().toString(); }

void Zeile_(QList<Zeile>& zeilen, Rolle rolle, Stil stil, QStringList stuecke) {
    zeilen.append(Zeile{rolle, stil, std::move(stuecke)});
}

// The one empty piece keeps the rule that a line is never without pieces.
void Leerzeile(QList<Zeile>& zeilen) { Zeile_(zeilen, Rolle::Leer, TextStil, {QString()}); }

}  // namespace

std::optional<Rezept> RezeptVon(db::Database& datenbank, const QString& name) {
    // The exact name is found through the name index, and it is the row the upper-cased
    // comparison selects, since names are kept unique regardless of case; only a name written
    // in other letters needs the comparison, which reads the whole table.
    db::Recordset cocktail =
        datenbank.OpenRecordset(QStringLiteral("SELECT * FROM cocktails WHERE name = ?"), {name});
    if (cocktail.Eof())
        cocktail = datenbank.OpenRecordset(
            QStringLiteral("SELECT * FROM cocktails WHERE ucase(name) = ucase(?)"), {name});
    std::optional<Rezept> rezept;
    // The recipe has to be built before the set is closed, because RezeptAus() reads its current
    // row. Should several rows match, the first is taken.
    if (!cocktail.Eof()) rezept = RezeptAus(datenbank, cocktail);
    cocktail.Close();
    return rezept;
}

Rezept RezeptAus(db::Database& datenbank, db::Recordset& cocktail) {
    const qint32 nr = cocktail.Fields(0).Value().toInt();
    std::vector<Zutatenzeile> zutatenzeilen;
    // The joined row holds the columns of zutaten first and those of zutatenliste behind them, so
    // a column added to zutaten would shift the positions read from zutatenliste below. The inner
    // join leaves out lines whose ingredient no longer exists.
    db::Recordset zutaten = datenbank.OpenRecordset(
        QStringLiteral("SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat ") +
        QStringLiteral("WHERE b.cocktail = ") + QString::number(nr));
    for (; !zutaten.Eof(); zutaten.MoveNext())
        zutatenzeilen.push_back({Text(zutaten, 7), Text(zutaten, 1), zutaten.Fields(8).Value(),
                                 Text(zutaten, 9), Text(zutaten, 11)});
    zutaten.Close();
    std::vector<Dekozeile> dekozeilen;
    db::Recordset dekos = datenbank.OpenRecordset(
        QStringLiteral("SELECT * FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko ") +
        QStringLiteral("WHERE b.cocktail = ") + QString::number(nr));
    for (; !dekos.Eof(); dekos.MoveNext()) dekozeilen.push_back({Text(dekos, 1), Text(dekos, 5)});
    dekos.Close();
    // Variation names are fetched one query at a time during the layout, and only for lines that
    // have a variation.
    return RezeptAus(cocktail, zutatenzeilen, dekozeilen,
                     [&datenbank](qint32 variation) { return ZutatName(datenbank, variation); });
}

Rezept RezeptAus(db::Recordset& cocktail, const std::vector<Zutatenzeile>& zutaten,
                 const std::vector<Dekozeile>& dekos, const std::function<QString(qint32)>& variationsname) {
    Rezept rezept;
    rezept.nr = cocktail.Fields(0).Value().toInt();
    QList<Zeile>& z = rezept.zeilen;
    z.reserve(32);

    Zeile_(z, Rolle::Titel, TitelStil, {Text(cocktail, 1)});
    Leerzeile(z);
    const QString beschreibung = Text(cocktail, 2);
    // Without a description its blank line goes too, so that one blank line, not two, separates
    // title and heading.
    if (!beschreibung.isEmpty()) {
        Zeile_(z, Rolle::Beschreibung, BeschreibungStil, {beschreibung});
        Leerzeile(z);
    }

    Zeile_(z, Rolle::Ueberschrift, UeberschriftStil, {QStringLiteral("Zutaten")});
    Leerzeile(z);
    for (const Zutatenzeile& zutat : zutaten) {
        // The amount stands before the ingredient but behind the variation: "2 cl", "Gin" and the
        // variation "Wodka" with "3 cl" give "2 cl Gin" and " oder Wodka 3 cl".
        QStringList stuecke{zutat.menge + u' ' + zutat.name};
        // Null, 0 and negative numbers all mean that the line has no variation, and no name is
        // looked up for them.
        if (!zutat.variation.IsNull() && zutat.variation.toInt() > 0)
            stuecke.append(QStringLiteral(" oder ") + variationsname(zutat.variation.toInt()) + u' ' +
                           zutat.variationsmenge);
        // The remark's piece is appended even when empty, so a line has two pieces without a
        // variation and three with one.
        stuecke.append(zutat.bemerkung.isEmpty() ? QString() : QStringLiteral(" (") + zutat.bemerkung + u')');
        Zeile_(z, Rolle::Zutat, TextStil, std::move(stuecke));
    }

    Leerzeile(z);
    Leerzeile(z);
    Zeile_(z, Rolle::Ueberschrift, UeberschriftStil, {QStringLiteral("Dekoration")});
    Leerzeile(z);
    for (const Dekozeile& deko : dekos)
        // The decoration's remark keeps a blank behind its bracket, the ingredient's does not.
        Zeile_(z, Rolle::Deko, TextStil,
               {deko.name, deko.bemerkung.isEmpty()
                               ? QString()
                               : QStringLiteral(" (") + deko.bemerkung + QStringLiteral(") ")});

    Leerzeile(z);
    Leerzeile(z);
    Zeile_(z, Rolle::Ueberschrift, UeberschriftMittigStil, {QStringLiteral("Zubereitung")});
    Leerzeile(z);
    Zeile_(z, Rolle::Zubereitung, TextStil, {Text(cocktail, 3)});
    Leerzeile(z);

    // Only Null is left out: an empty detail still takes its line.
    constexpr Rolle details[] = {Rolle::Bewertung, Rolle::Erfinder, Rolle::Url};
    // Columns 4 to 6 map to entries 0 to 2 of the array, so the loop's bounds and the array have
    // to change together.
    for (int spalte = 4; spalte <= 6; ++spalte) {
        const db::Variant wert = cocktail.Fields(spalte).Value();
        if (!wert.IsNull()) Zeile_(z, details[spalte - 4], TextStil, {wert.toString()});
    }
    return rezept;
}

QString ZutatName(db::Database& datenbank, qint32 nr) {
    db::Recordset zutat =
        datenbank.OpenRecordset(QStringLiteral("SELECT * FROM zutaten WHERE nr = ") + QString::number(nr));
    // The marker gives way only when a row is found; an ingredient whose name is Null therefore
    // yields the empty text.
    QString name = QStringLiteral("#Fehler#");
    if (!zutat.Eof()) name = zutat.Fields(QStringLiteral("Name")).Value().toString();
    zutat.Close();
    return name;
}

}  // namespace rezept
