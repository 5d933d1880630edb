/*
 * Reads and changes the catalogue tables through SQL whose table name comes from Tabelle, while
 * numbers and names are bound as parameters. Verwendungen counts what refers to an entry; Loeschen
 * relies on that count, and VerwendungsText puts it into words. The three changing functions each
 * open a transaction and commit only at their end, so their early returns come before anything is
 * written.
 */
#include "sammlung/Kataloge.h"

#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"

namespace kataloge {

namespace {

// A table name cannot be a bound parameter, so it is put into the SQL text; it comes only from
// these fixed literals. Setups leaves the switch and takes the last return, which gives each path
// a value.
QString Tabelle(Katalog katalog) {
    switch (katalog) {
        case Katalog::Zutaten:
            return QStringLiteral("zutaten");
        case Katalog::Dekorationen:
            return QStringLiteral("deko");
        case Katalog::Gruppen:
            return QStringLiteral("cocktailgruppen");
        case Katalog::Setups:
            break;
    }
    return QStringLiteral("zutatensetup");
}

// Takes the first column of the first row; a result without rows counts as 0.
qint32 Zahl(db::Database& datenbank, const QString& sql, std::initializer_list<db::Variant> parameter) {
    db::Recordset satz = datenbank.OpenRecordset(sql, parameter);
    return satz.Eof() ? 0 : satz.Fields(0).Value().toInt();
}

// Only 1 takes the singular; 0 takes the plural like 12 does.
QString Anzahl(qint32 n, const char* einzahl, const char* mehrzahl) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? einzahl : mehrzahl);
}

}  // namespace

std::vector<Eintrag> Eintraege(db::Database& datenbank, Katalog katalog) {
    db::Recordset satz = datenbank.OpenRecordset(
        QStringLiteral("SELECT nr, name FROM %1 ORDER BY name").arg(Tabelle(katalog)));
    std::vector<Eintrag> eintraege;
    for (; !satz.Eof(); satz.MoveNext())
        eintraege.push_back({satz.Fields(0).Value().toInt(), satz.Fields(1).Value().toString()});
    return eintraege;
}

// Fields that do not apply to the catalogue stay 0, so Frei works for all four kinds without
// knowing which one was asked.
Verwendung Verwendungen(db::Database& datenbank, Katalog katalog, qint32 nr) {
    Verwendung v;
    switch (katalog) {
        case Katalog::Zutaten:
            // DISTINCT counts a cocktail once even if several of its lines name the ingredient, or
            // one as zutat and another as variation.
            v.cocktails = Zahl(datenbank,
                               QStringLiteral("SELECT count(DISTINCT cocktail) FROM zutatenliste "
                                              "WHERE zutat = ? OR variation = ?"),
                               {nr, nr});
            v.setups = Zahl(
                datenbank,
                QStringLiteral("SELECT count(DISTINCT setup) FROM zutatensetupvorrat WHERE zutat = ?"), {nr});
            break;
        case Katalog::Dekorationen:
            v.cocktails =
                Zahl(datenbank,
                     QStringLiteral("SELECT count(DISTINCT cocktail) FROM dekoliste WHERE deko = ?"), {nr});
            break;
        case Katalog::Gruppen:
            v.cocktails = Zahl(
                datenbank,
                QStringLiteral("SELECT count(DISTINCT cocktail) FROM gruppenzugehörigkeit WHERE gruppe = ?"),
                {nr});
            break;
        case Katalog::Setups:
            // Here the rows belong to the entry itself: a setup counts as used as long as it has
            // stock.
            v.vorrat = Zahl(
                datenbank,
                QStringLiteral("SELECT count(DISTINCT zutat) FROM zutatensetupvorrat WHERE setup = ?"), {nr});
            break;
    }
    return v;
}

bool Umbenennen(db::Database& datenbank, Katalog katalog, qint32 nr, const QString& name) {
    db::Transaktion transaktion(datenbank);
    {
        // The same lookup as the new-name dialog's: both sides upper-cased by the program's one rule.
        db::Recordset gleich = datenbank.OpenRecordset(
            QStringLiteral("SELECT nr FROM %1 WHERE ucase(name) = ?").arg(Tabelle(katalog)),
            {db::Grossschreibung(name)});
        // Several rows may match, so all are looked at and the entry's own is passed over.
        // Renaming 3 from "gin" to "Gin" finds only 3 and goes on; a row 7 named "GIN" refuses it.
        for (; !gleich.Eof(); gleich.MoveNext())
            if (gleich.Fields(0).Value().toInt() != nr) return false;
    }
    // The recordset above has gone out of scope by now. An nr that no row has changes nothing and
    // still gives true.
    datenbank.Execute(QStringLiteral("UPDATE %1 SET name = ? WHERE nr = ?").arg(Tabelle(katalog)),
                      {name, nr});
    transaktion.Commit();
    return true;
}

void Zusammenfuehren(db::Database& datenbank, Katalog katalog, qint32 quelle, qint32 ziel) {
    // Without this, the DELETE at the end would remove the very entry that is to be kept.
    if (quelle == ziel) return;
    db::Transaktion transaktion(datenbank);
    // Binds ziel first and quelle second, so each statement passed in must have its placeholders
    // in that order.
    const auto ausfuehren = [&](const char* sql) {
        datenbank.Execute(QString::fromUtf8(sql), {ziel, quelle});
    };
    switch (katalog) {
        case Katalog::Zutaten:
            // Both columns must be moved before the cleanup below can compare them. Merging 3 into
            // 7, a line with zutat 3 and variation 7 becomes 7 and 7, and then its variation is
            // set to 0.
            ausfuehren("UPDATE zutatenliste SET zutat = ? WHERE zutat = ?");
            ausfuehren("UPDATE zutatenliste SET variation = ? WHERE variation = ?");
            // "Gin, oder Gin" says nothing: such a line keeps its ingredient and loses the replacement.
            datenbank.Execute(QStringLiteral("UPDATE zutatenliste SET variation = 0, variationsmenge = '' "
                                             "WHERE zutat = ? AND variation = ?"),
                              {ziel, ziel});
            // The stock's unique key refuses a pair the target has already; that pair simply goes.
            ausfuehren("UPDATE OR IGNORE zutatensetupvorrat SET zutat = ? WHERE zutat = ?");
            // What still carries quelle are the pairs the UPDATE skipped. If setup 2 stocks both 3
            // and 7, its row for 3 stays behind and is deleted here.
            datenbank.Execute(QStringLiteral("DELETE FROM zutatensetupvorrat WHERE zutat = ?"), {quelle});
            break;
        case Katalog::Dekorationen:
            // Lines are only renumbered and none is dropped, even if a cocktail lists both
            // decorations.
            ausfuehren("UPDATE dekoliste SET deko = ? WHERE deko = ?");
            break;
        case Katalog::Gruppen:
            // No key guards the links: a cocktail already in the target must not be linked twice.
            ausfuehren(
                "DELETE FROM gruppenzugehörigkeit WHERE cocktail IN "
                "(SELECT cocktail FROM gruppenzugehörigkeit WHERE gruppe = ?) AND gruppe = ?");
            // Must follow the DELETE, as afterwards old and new links look alike. Merging group 2
            // into 4 with cocktail 5 in both, the link to 2 is deleted first and the one to 4
            // remains.
            ausfuehren("UPDATE gruppenzugehörigkeit SET gruppe = ? WHERE gruppe = ?");
            break;
        case Katalog::Setups:
            ausfuehren("UPDATE OR IGNORE zutatensetupvorrat SET setup = ? WHERE setup = ?");
            // Removes the rows for ingredients that ziel stocks too; otherwise they would refer to
            // a setup that is deleted next.
            datenbank.Execute(QStringLiteral("DELETE FROM zutatensetupvorrat WHERE setup = ?"), {quelle});
            break;
    }
    // Comes last, when no line, stock row or link handled above carries quelle any more.
    datenbank.Execute(QStringLiteral("DELETE FROM %1 WHERE nr = ?").arg(Tabelle(katalog)), {quelle});
    transaktion.Commit();
}

bool Loeschen(db::Database& datenbank, Katalog katalog, qint32 nr) {
    db::Transaktion transaktion(datenbank);
    // Counted inside the transaction that also deletes, so the check and the removal belong
    // together.
    if (!Verwendungen(datenbank, katalog, nr).Frei()) return false;
    datenbank.Execute(QStringLiteral("DELETE FROM %1 WHERE nr = ?").arg(Tabelle(katalog)), {nr});
    transaktion.Commit();
    return true;
}

QString VerwendungsText(const QString& name, const Verwendung& verwendung) {
    QString wer;
    // Only a setup has vorrat above 0, and then the other two counts are 0, so one branch is
    // enough. The other branch expects a use that is not Frei: with all counts 0 the list of users
    // would be empty. Counts of 2 cocktails and 1 setup give "wird von 2 Cocktails und 1 Bar-Setup
    // verwendet".
    if (verwendung.vorrat > 0) {
        wer = QStringLiteral("hat ") + Anzahl(verwendung.vorrat, "Zutat", "Zutaten") +
              QStringLiteral(" im Vorrat");
    } else {
        QStringList teile;
        if (verwendung.cocktails > 0) teile << Anzahl(verwendung.cocktails, "Cocktail", "Cocktails");
        if (verwendung.setups > 0) teile << Anzahl(verwendung.setups, "Bar-Setup", "Bar-Setups");
        wer =
            QStringLiteral("wird von ") + teile.join(QStringLiteral(" und ")) + QStringLiteral(" verwendet");
    }
    return QStringLiteral("„") + name + QStringLiteral("“ ") + wer +
           QStringLiteral(" und kann nicht gelöscht werden.");
}

}  // namespace kataloge
