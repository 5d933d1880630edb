#include "sammlung/Mixbarkeit.h"

#include "data/Datenbank.h"

namespace mixbarkeit {

namespace {

QString Kopf(const QString& ziel) {
    QString kopf = QStringLiteral("SELECT a.name, count(b.zutat) as [Zutaten]");
    if (!ziel.isEmpty()) kopf += QStringLiteral(" INTO ") + ziel;
    return kopf;
}

}  // namespace

QString ZaehlungImVorrat(const QString& ziel) {
    return Kopf(ziel) + QStringLiteral(
                            " FROM cocktails a INNER JOIN zutatenliste b ON a.nr = b.cocktail INNER JOIN "
                            "(zutatensetup c INNER JOIN zutatensetupvorrat d ON c.nr = d.setup) ON b.zutat = "
                            "d.zutat WHERE b.pflicht = TRUE AND c.name = ? GROUP BY a.name");
}

QString ZaehlungAlle(const QString& ziel) {
    return Kopf(ziel) + QStringLiteral(
                            " FROM cocktails a INNER JOIN zutatenliste b ON a.nr = b.cocktail WHERE "
                            "b.pflicht = TRUE GROUP BY name");
}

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

}  // namespace mixbarkeit
