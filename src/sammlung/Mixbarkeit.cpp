#include "sammlung/Mixbarkeit.h"

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "sammlung/Katalogarten.h"

namespace mixbarkeit {

namespace {

// "a.name, sum(m.n) as [Zutaten] [INTO ziel] FROM cocktails a CROSS JOIN (" + counts per cocktail
// number as (cocktail, n) + ") m …": CROSS JOIN keeps the names outside, so that the engine walks
// their index and looks each number's count up instead of sorting every line by name.
QString ProName(const QString& ziel, const QString& proCocktail) {
    QString text = QStringLiteral("SELECT a.name, sum(m.n) as [Zutaten]");
    if (!ziel.isEmpty()) text += QStringLiteral(" INTO ") + ziel;
    return text + QStringLiteral(" FROM cocktails a CROSS JOIN (") + proCocktail +
           QStringLiteral(") m ON m.cocktail = a.nr GROUP BY a.name");
}

// From the stock: the setups of that name, their ingredients, the mandatory lines of each through
// the index by ingredient. A line counts once per setup whose stock holds its ingredient.
const QString ImVorratProCocktail = QStringLiteral(
    "SELECT b.cocktail, count(*) AS n FROM zutatensetup c CROSS JOIN zutatensetupvorrat d CROSS JOIN "
    "zutatenliste b WHERE c.name = ? AND d.setup = c.nr AND b.zutat = d.zutat AND b.pflicht = TRUE AND "
    "b.cocktail IS NOT NULL GROUP BY b.cocktail");
// The mandatory lines in cocktail order through their index; a line without ingredient is not
// counted, but its cocktail has a count. A line without cocktail number belongs to no cocktail
// (the join would pass over it; the keyed tables of the one pass need it left out).
const QString AlleProCocktail = QStringLiteral(
    "SELECT b.cocktail, count(b.zutat) AS n FROM zutatenliste b WHERE b.pflicht = TRUE AND b.cocktail IS NOT "
    "NULL GROUP BY b.cocktail");

void SecureDeleteSetzen(db::Database& datenbank, qint64 wert) {
    datenbank.SqlAusfuehren(QStringLiteral("PRAGMA main.secure_delete = ") + QString::number(wert));
}

}  // namespace

QString ZaehlungImVorrat(const QString& ziel) { return ProName(ziel, ImVorratProCocktail); }

QString ZaehlungAlle(const QString& ziel) { return ProName(ziel, AlleProCocktail); }

QString Vergleich(const QString& imVorrat, const QString& alle) {
    return QStringLiteral("SELECT a.name FROM ") + imVorrat + QStringLiteral(" a INNER JOIN ") + alle +
           QStringLiteral(" b ON a.name = b.name WHERE a.Zutaten = b.Zutaten");
}

QStringList MixbareCocktails(db::Database& datenbank, const QString& setup) {
    db::Recordset satz =
        datenbank.OpenRecordset(Vergleich(QStringLiteral("(") + ZaehlungImVorrat() + QStringLiteral(")"),
                                          QStringLiteral("(") + ZaehlungAlle() + QStringLiteral(")")),
                                {setup});
    QStringList namen;
    for (; !satz.Eof(); satz.MoveNext()) namen << satz.Fields(0).Value().toString();
    satz.Close();
    return namen;
}

namespace {

// From rows of an ingredient's number, name and count: the highest count above 0, on a tie the
// name that comes first in the program's order. Closes the record set.
std::optional<IdealeZutat> besterVorschlag(db::Recordset satz) {
    std::optional<IdealeZutat> bester;
    for (; !satz.Eof(); satz.MoveNext()) {
        IdealeZutat kandidat{satz.Fields(0).Value().toInt(), satz.Fields(1).Value().toString(),
                             satz.Fields(2).Value().toLongLong()};
        if (kandidat.anzahl <= 0) continue;
        if (!bester || kandidat.anzahl > bester->anzahl ||
            (kandidat.anzahl == bester->anzahl && db::Textvergleich(kandidat.name, bester->name) < 0))
            bester = std::move(kandidat);
    }
    satz.Close();
    return bester;
}

}  // namespace

std::optional<QString> SetupInfo(db::Database& datenbank, const QString& setup) {
    db::Recordset satz = datenbank.OpenRecordset(
        QStringLiteral("SELECT nr, beschreibung FROM zutatensetup WHERE name = ?"), {setup});
    if (satz.Eof()) return std::nullopt;
    satz.MoveFirst();
    const qint32 setupNr = satz.Fields(0).Value().toInt();
    const QString beschreibung = satz.Fields(1).Value().toString().trimmed();
    satz.Close();
    db::Recordset vorrat = datenbank.OpenRecordset(
        QStringLiteral("SELECT count(*) FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                       "WHERE a.setup = ") +
        QString::number(setupNr));
    const qint64 zutaten = vorrat.Fields(0).Value().toLongLong();
    vorrat.Close();
    const qsizetype cocktails = MixbareCocktails(datenbank, setup).size();
    return QStringLiteral("Bar-Setup „") + setup + QStringLiteral("“") + QChar(13) +
           (beschreibung.isEmpty() ? QStringLiteral("Ohne Beschreibung.") : beschreibung) + QChar(13) +
           QStringLiteral("Im Vorrat: ") + kataloge::Anzahl(zutaten, kataloge::Katalog::Zutaten) + QChar(13) +
           QStringLiteral("Damit mixbar: ") + kataloge::Anzahl(cocktails, "Cocktail", "Cocktails");
}

std::optional<IdealeZutat> IdealeZutatFuer(db::Database& datenbank, const QString& setup) {
    // The mandatory lines whose ingredient is not in the setup's stock: what keeps a cocktail
    // from being mixable, as the search counts it.
    const QString fehlend = QStringLiteral(
        "FROM cocktails a INNER JOIN zutatenliste b ON a.nr = b.cocktail WHERE b.pflicht = TRUE AND b.zutat "
        "NOT IN (SELECT d.zutat FROM zutatensetup c INNER JOIN zutatensetupvorrat d ON c.nr = d.setup WHERE "
        "c.name = ? AND d.zutat IS NOT NULL) ");
    // A cocktail that misses one ingredient alone becomes mixable when that one is bought. Each
    // statement counts per ingredient number first and reads the names of those counted only.
    std::optional<IdealeZutat> vorschlag = besterVorschlag(datenbank.OpenRecordset(
        QStringLiteral("SELECT z.nr, z.name, g.anzahl FROM (SELECT m.zutat, count(*) AS anzahl FROM (SELECT "
                       "min(b.zutat) AS zutat ") +
            fehlend +
            QStringLiteral("GROUP BY b.cocktail HAVING min(b.zutat) = max(b.zutat)) m GROUP BY m.zutat) g "
                           "INNER JOIN zutaten z ON g.zutat = z.nr"),
        {setup}));
    // No single purchase makes any cocktail mixable: the one that most of them need, which may
    // bring that many together with further purchases.
    if (!vorschlag)
        vorschlag = besterVorschlag(datenbank.OpenRecordset(
            QStringLiteral(
                "SELECT z.nr, z.name, g.anzahl FROM (SELECT b.zutat, count(DISTINCT b.cocktail) AS anzahl ") +
                fehlend + QStringLiteral("GROUP BY b.zutat) g INNER JOIN zutaten z ON g.zutat = z.nr"),
            {setup}));
    return vorschlag;
}

// The stock's count per ingredient, then both counts per cocktail number in one walk of the
// mandatory lines: keyed tables, so that each later step looks a number up instead of sorting.
// A number that is not a whole number fails the key, and the caller's slower way takes over.
Suchlauf::Suchlauf(db::Database& datenbank, const QString& setup) : datenbank_(datenbank) {
    // The connection's TEMP tables live in memory; on pages four times the size of the file's the
    // lookups by number take a third less time. The size holds from the first TEMP table on,
    // later it changes nothing.
    datenbank_.SqlAusfuehren(QStringLiteral("PRAGMA temp.page_size = 4096"));
    datenbank_.SqlAusfuehren(
        QStringLiteral("CREATE TEMP TABLE mx_vorrat (zutat INTEGER PRIMARY KEY, n); "
                       "CREATE TEMP TABLE mx_zahl (nr INTEGER PRIMARY KEY, imvorrat, alle);"));
    datenbank_.Execute(
        QStringLiteral("INSERT INTO temp.mx_vorrat SELECT d.zutat, count(*) FROM zutatensetup c "
                       "CROSS JOIN zutatensetupvorrat d WHERE c.name = ? AND d.setup = c.nr AND "
                       "d.zutat IS NOT NULL GROUP BY d.zutat"),
        {setup});
    // A line counts once per stock row of its ingredient, as in the join of ZaehlungImVorrat.
    datenbank_.Execute(QStringLiteral(
        "INSERT INTO temp.mx_zahl SELECT b.cocktail, ifnull(sum(v.n), 0), count(b.zutat) FROM zutatenliste b "
        "LEFT JOIN temp.mx_vorrat v ON v.zutat = b.zutat WHERE b.pflicht = TRUE AND b.cocktail IS NOT NULL "
        "GROUP BY b.cocktail"));
}

QStringList Suchlauf::Mixbar() {
    // A name is mixable when its sums are equal and not 0. Where every cocktail has no more lines
    // in stock than it has (one setup of the name), that needs a cocktail whose counts are equal;
    // only several setups of one name can give a cocktail more, so such a one is asked about too.
    // Each name found is summed over all its cocktails. Null names never meet in the comparison's
    // join and drop out here the same way.
    db::Recordset satz = datenbank_.OpenRecordset(QStringLiteral(
        "SELECT n.name FROM (SELECT DISTINCT a.name AS name FROM temp.mx_zahl m CROSS JOIN cocktails a ON "
        "a.nr = "
        "m.nr WHERE (m.imvorrat = m.alle AND m.imvorrat > 0) OR m.imvorrat > m.alle) n CROSS JOIN cocktails "
        "a ON "
        "a.name = n.name CROSS JOIN temp.mx_zahl m ON m.nr = a.nr GROUP BY n.name HAVING sum(m.imvorrat) = "
        "sum(m.alle) AND sum(m.imvorrat) > 0"));
    QStringList namen;
    for (; !satz.Eof(); satz.MoveNext()) namen << satz.Fields(0).Value().toString();
    satz.Close();
    return namen;
}

void Suchlauf::Zusammenfassen() {
    // The sums per name in the order of the names, which is the order of the rows of tempA and tempB.
    datenbank_.SqlAusfuehren(QStringLiteral(
        "CREATE TEMP TABLE mx_suche AS SELECT a.name AS name, sum(m.imvorrat) AS imvorrat, "
        "sum(m.alle) AS alle FROM cocktails a CROSS JOIN temp.mx_zahl m ON m.nr = a.nr GROUP BY "
        "a.name"));
}

void Suchlauf::TabellenSchreiben() {
    db::Recordset einstellung = datenbank_.OpenRecordset(QStringLiteral("PRAGMA main.secure_delete"));
    const qint64 ueberschreiben = einstellung.Fields(0).Value().toLongLong();
    einstellung.Close();
    // The steps of the three statements in their order, each stored on its own as they store it:
    // the file passes through the same states, the schema's rows come out alike, and each new
    // table takes the pages its old one left free without copying them to the journal first.
    // Those pages are not wiped: the new table overwrites them at once.
    const auto ersetzen = [&](const char* tabelle, const char* spalte, const char* bedingung) {
        SecureDeleteSetzen(datenbank_, 0);
        try {
            datenbank_.SqlAusfuehren(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(tabelle));
        } catch (...) {
            SecureDeleteSetzen(datenbank_, ueberschreiben);
            throw;
        }
        SecureDeleteSetzen(datenbank_, ueberschreiben);
        datenbank_.SqlAusfuehren(
            QStringLiteral("CREATE TABLE %1 AS SELECT name, %2 AS Zutaten FROM temp.mx_suche%3")
                .arg(QLatin1String(tabelle), QLatin1String(spalte), QLatin1String(bedingung)));
    };
    ersetzen("tempA", "imvorrat", " WHERE imvorrat > 0");
    ersetzen("tempB", "alle", "");
}

Suchlauf::~Suchlauf() {
    // Gone already when the transaction they were made in was rolled back.
    try {
        datenbank_.SqlAusfuehren(QStringLiteral(
            "DROP TABLE IF EXISTS temp.mx_suche; DROP TABLE IF EXISTS temp.mx_zahl; DROP TABLE IF EXISTS "
            "temp.mx_vorrat;"));
    } catch (const Fehler&) {
        // Only the connection itself can fail here; it reports that on its next statement.
    }
}

}  // namespace mixbarkeit
