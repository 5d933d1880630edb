#include "data/Schema.h"

#include "data/Datenbank.h"
#include "data/SqlDialekt.h"
#include "data/Transaktion.h"

namespace db {

namespace {

// The first column of a table with an identity: numbered by the engine, never reused.
bool istAutonummer(const Tabelle& t, size_t index) {
    return index == 0 && qstrcmp(t.spalten[0].name, "nr") == 0;
}

struct Index {
    const char* name;
    const char* tabelle;
    const char* spalten;
};

// The joins of the recipe, the search and the suggestion, and the lookups by exact name.
// No index on ucase(name): other tools could not use the file then.
// The two indexes of the search hold every column it reads of a line (zutat, pflicht,
// cocktail), so that no count visits the lines themselves. The engine's plans: the count in
// stock goes from the setup's name through its stock to the mandatory lines of each ingredient
// by the one by zutat; the count of all lines reads the mandatory lines through the one by
// pflicht, already in cocktail order, so that grouping them needs no sorting. Both then walk the
// names through ix_cocktails_name and look each number's count up. (Joined to the cocktails line
// by line, as the search was first written, the engine reads both counts through the one by
// pflicht and sorts every line by name.) The one by cocktail stays on that column alone: a
// recipe reads its lines through it in the order they were stored.
// The cocktail search finds the cocktails of an ingredient through the one by zutat and those
// that name it as a line's variation through the one by variation, each holding the cocktail
// beside it: "SEARCH TABLE zutatenliste USING COVERING INDEX ix_zutatenliste_zutat (zutat=?)" and
// "... USING COVERING INDEX ix_zutatenliste_variation (variation=?)", without visiting a line.
// A save opens the group link of its new cocktail by both numbers; without the index that reads
// every link. Files made before an index was added work as they are, only slower.
const Index indizes[] = {
    {"ix_gruppenzugehoerigkeit_cocktail", tabelle::gruppenzugehoerigkeit, "cocktail, gruppe"},
    {"ix_zutatenliste_cocktail", tabelle::zutatenliste, "cocktail"},
    {"ix_zutatenliste_zutat", tabelle::zutatenliste, "zutat, pflicht, cocktail"},
    {"ix_zutatenliste_pflicht", tabelle::zutatenliste, "pflicht, cocktail, zutat"},
    {"ix_zutatenliste_variation", tabelle::zutatenliste, "variation, cocktail"},
    {"ix_dekoliste_cocktail", tabelle::dekoliste, "cocktail"},
    {"ix_cocktails_name", tabelle::cocktails, "name"},
    {"ix_zutaten_name", tabelle::zutaten, "name"},
    {"ix_deko_name", tabelle::deko, "name"},
    {"ix_zutatensetup_name", tabelle::zutatensetup, "name"},
};

// "a, b" as the engine's SQL writes the columns: each one quoted.
QString spaltenliste(const char* spalten) {
    QStringList zitiert;
    for (const QString& spalte : QString::fromUtf8(spalten).split(QLatin1Char(',')))
        zitiert << Zitiert(spalte.trimmed());
    return zitiert.join(QLatin1String(", "));
}

}  // namespace

const std::vector<Tabelle>& Schema() {
    static const std::vector<Tabelle> schema = {
        {tabelle::cocktails,
         {{"nr", "INTEGER"},
          {"name", "TEXT"},
          {"beschreibung", "TEXT"},
          {"zubereitung", "TEXT"},
          {"bewertung", "TEXT"},
          {"erfinder", "TEXT"},
          {"url", "TEXT"}}},
        {tabelle::cocktailgruppen, {{"nr", "INTEGER"}, {"name", "TEXT"}, {"beschreibung", "TEXT"}}},
        {tabelle::gruppenzugehoerigkeit, {{"gruppe", "INTEGER"}, {"cocktail", "INTEGER"}}},
        {tabelle::zutaten,
         {{"nr", "INTEGER"},
          {"name", "TEXT"},
          {"beschreibung", "TEXT"},
          {"alkoholisch", "BOOLEAN"},
          {"getränk", "BOOLEAN"}}},
        {tabelle::zutatenliste,
         {{"cocktail", "INTEGER"},
          {"zutat", "INTEGER"},
          {"menge", "TEXT"},
          {"variation", "INTEGER"},
          {"variationsmenge", "TEXT"},
          {"pflicht", "BOOLEAN"},
          {"beschreibung", "TEXT"}}},
        {tabelle::deko, {{"nr", "INTEGER"}, {"name", "TEXT"}, {"beschreibung", "TEXT"}}},
        {tabelle::dekoliste, {{"cocktail", "INTEGER"}, {"deko", "INTEGER"}, {"beschreibung", "TEXT"}}},
        {tabelle::zutatensetup, {{"nr", "INTEGER"}, {"name", "TEXT"}, {"beschreibung", "TEXT"}}},
        {tabelle::zutatensetupvorrat, {{"setup", "INTEGER"}, {"zutat", "INTEGER"}}},
    };
    return schema;
}

void SchemaAnlegen(Database& datenbank) {
    QString sql;
    for (const Tabelle& t : Schema()) {
        QStringList spalten;
        for (size_t i = 0; i < t.spalten.size(); ++i) {
            QString spalte = Zitiert(QString::fromUtf8(t.spalten[i].name)) + QLatin1Char(' ') +
                             QString::fromUtf8(t.spalten[i].typ);
            if (istAutonummer(t, i)) spalte += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
            spalten << spalte;
        }
        // The stock relies on the engine refusing a repeated pair.
        if (qstrcmp(t.name, tabelle::zutatensetupvorrat) == 0)
            spalten << QStringLiteral("UNIQUE (%1, %2)")
                           .arg(Zitiert(QStringLiteral("setup")), Zitiert(QStringLiteral("zutat")));
        sql += QStringLiteral("CREATE TABLE %1 (%2);\n")
                   .arg(Zitiert(QString::fromUtf8(t.name)), spalten.join(QLatin1String(", ")));
    }
    for (const Index& ix : indizes)
        sql += QStringLiteral("CREATE INDEX %1 ON %2 (%3);\n")
                   .arg(Zitiert(QString::fromUtf8(ix.name)), Zitiert(QString::fromUtf8(ix.tabelle)),
                        spaltenliste(ix.spalten));
    // One transaction: a file is either made whole or left without tables.
    Transaktion transaktion(datenbank);
    datenbank.SqlAusfuehren(sql);
    transaktion.Commit();
}

namespace {

bool mitZaehler(Database& datenbank, const QString& tabelle) {
    Recordset satz = datenbank.OpenRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {tabelle});
    return !satz.Eof() &&
           satz.Fields(0).Value().toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
}

}  // namespace

QStringList SchemaAbweichungen(Database& datenbank) {
    QStringList befunde;
    for (const Tabelle& t : Schema()) {
        const QString name = QString::fromUtf8(t.name);
        // PRAGMA table_info cannot take a parameter; the name comes from our own schema.
        Recordset info = datenbank.OpenRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(Zitiert(name)));
        if (info.Eof()) {
            befunde << QStringLiteral("Die Tabelle „%1“ fehlt.").arg(name);
            continue;
        }
        size_t i = 0;
        for (; !info.Eof(); info.MoveNext(), ++i) {
            const QString spalte = info.Fields(1).Value().toString();
            const QString typ = info.Fields(2).Value().toString();
            if (i >= t.spalten.size()) {
                befunde
                    << QStringLiteral("Die Tabelle „%1“ hat die überzählige Spalte „%2“.").arg(name, spalte);
                continue;
            }
            const QString soll = QString::fromUtf8(t.spalten[i].name);
            const QString sollTyp = QString::fromUtf8(t.spalten[i].typ);
            if (spalte.compare(soll, Qt::CaseInsensitive) != 0) {
                befunde << QStringLiteral(
                               "In der Tabelle „%1“ steht an Stelle %2 die Spalte „%3“ statt „%4“.")
                               .arg(name, QString::number(i), spalte, soll);
                continue;
            }
            if (typ.compare(sollTyp, Qt::CaseInsensitive) != 0)
                befunde << QStringLiteral("Die Spalte „%1.%2“ hat den Typ „%3“ statt „%4“.")
                               .arg(name, soll, typ, sollTyp);
            // The key alone is not enough: without AUTOINCREMENT the engine keeps no counter, and a
            // new row's number could not be read before it is stored.
            if (istAutonummer(t, i) &&
                (info.Fields(5).Value().toLongLong() != 1 || !mitZaehler(datenbank, name)))
                befunde << QStringLiteral("Die Spalte „%1.%2“ wird nicht automatisch nummeriert.")
                               .arg(name, soll);
        }
        for (; i < t.spalten.size(); ++i)
            befunde << QStringLiteral("In der Tabelle „%1“ fehlt die Spalte „%2“.")
                           .arg(name, QString::fromUtf8(t.spalten[i].name));
    }

    // The unique key of the stock: an index of exactly (setup, zutat) that is unique.
    bool schluessel = false;
    Recordset indexe = datenbank.OpenRecordset(
        QStringLiteral("PRAGMA index_list(%1)").arg(Zitiert(QString::fromUtf8(tabelle::zutatensetupvorrat))));
    for (; !indexe.Eof() && !schluessel; indexe.MoveNext()) {
        if (indexe.Fields(2).Value().toLongLong() != 1) continue;
        Recordset spalten = datenbank.OpenRecordset(
            QStringLiteral("PRAGMA index_info(%1)").arg(Zitiert(indexe.Fields(1).Value().toString())));
        QStringList namen;
        for (; !spalten.Eof(); spalten.MoveNext()) namen << spalten.Fields(2).Value().toString().toLower();
        schluessel = namen == QStringList{QStringLiteral("setup"), QStringLiteral("zutat")};
    }
    if (!schluessel && !befunde.contains(QStringLiteral("Die Tabelle „zutatensetupvorrat“ fehlt.")))
        befunde << QStringLiteral(
            "Der Tabelle „zutatensetupvorrat“ fehlt der eindeutige Schlüssel (setup, zutat).");
    return befunde;
}

}  // namespace db
