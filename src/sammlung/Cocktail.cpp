#include "sammlung/Cocktail.h"

#include "data/Datenbank.h"

namespace cocktail {

namespace {

QString Zahl(qint32 nr) { return QString::number(nr); }

QString Text(db::Recordset& satz, int spalte) { return satz.Fields(spalte).Value().toString(); }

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

    db::Recordset gruppe = datenbank.OpenRecordset(
        QStringLiteral("SELECT g.nr, g.name FROM gruppenzugehörigkeit m INNER JOIN cocktailgruppen g ON "
                       "g.nr = m.gruppe WHERE m.cocktail = ") +
        Zahl(nr) + QStringLiteral(" ORDER BY g.nr"));
    if (!gruppe.Eof()) {
        inhalt.gruppe = Nummer(gruppe, 0);
        inhalt.gruppeName = Text(gruppe, 1);
    }
    gruppe.Close();

    db::Recordset zeilen = datenbank.OpenRecordset(
        QStringLiteral("SELECT l.zutat, z.name, l.menge, l.variation, v.name, l.variationsmenge, CASE WHEN "
                       "l.pflicht <> 0 THEN 1 ELSE 0 END, l.beschreibung FROM zutatenliste l LEFT JOIN "
                       "zutaten z ON z.nr = l.zutat LEFT JOIN zutaten v ON v.nr = l.variation WHERE "
                       "l.cocktail = ") +
        Zahl(nr) + QStringLiteral(" ORDER BY l.rowid"));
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
    const QString wo = QStringLiteral(" WHERE cocktail = ") + Zahl(nr);
    for (const char* tabelle : {"zutatenliste", "dekoliste", "gruppenzugehörigkeit"})
        datenbank.Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabelle) + wo);
    datenbank.Execute(QStringLiteral("DELETE FROM cocktails WHERE nr = ") + Zahl(nr));
}

std::optional<QString> Zubereitung(db::Database& datenbank, qint32 nr) {
    db::Recordset satz =
        datenbank.OpenRecordset(QStringLiteral("SELECT zubereitung FROM cocktails WHERE nr = ") + Zahl(nr));
    if (satz.Eof()) return std::nullopt;
    return satz.Fields(0).Value().toString();
}

}  // namespace cocktail
