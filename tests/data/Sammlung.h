/*
 * Builds a throw-away database for one test and turns query results into strings and counts that
 * are easy to compare. Datei creates the file in a temporary folder of its own and holds the
 * connection; Bar derives from it and fills the tables by SQL in its constructor. Rows refer to
 * one another by number, so the order of the inserts decides which number a name gets, and the
 * tests rely on these numbers.
 */
#pragma once

// A small cocktail collection in a fresh file, for the tests of the engine layer.
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "Pruefhilfen.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"

namespace sammlung {

// All rows of a query, the fields of a row joined by '|'.
inline QStringList Zeilen(db::Database& datenbank, const QString& sql,
                          std::initializer_list<db::Variant> p = {}) {
    // A Null field joins as an empty string and a yes/no field as Wahr or Falsch, for example
    // "1|Gin||Wahr|Wahr". Null and empty text therefore look the same here.
    db::Recordset rs = datenbank.OpenRecordset(sql, p);
    QStringList zeilen;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList felder;
        for (int i = 0; i < rs.FieldCount(); ++i) felder << rs.Fields(i).Value().toString();
        zeilen << felder.join(QLatin1Char('|'));
    }
    return zeilen;
}

// The text is put behind FROM as it is, so callers may add a condition, as in "zutatenliste WHERE
// cocktail = 5", or pass a subquery in parentheses.
inline int Anzahl(db::Database& datenbank, const QString& tabelle) {
    return datenbank.OpenRecordset(QStringLiteral("SELECT count(*) FROM ") + tabelle)
        .Fields(0)
        .Value()
        .toInt();
}

class Datei {
public:
    explicit Datei(const QString& passwort = QString())
        : pfad_(ordner_.filePath(QStringLiteral("Cocktails.mdb"))),
          db_(db::DatenbankErstellen(pfad_, passwort)) {}

    QString Pfad() const { return pfad_; }
    QString Ordner() const { return ordner_.path(); }
    db::Database& Db() { return *db_; }
    // Lets go of the connection while folder and file stay. Db and Sql must not be called
    // afterwards, since they dereference the empty pointer.
    void Schliessen() { db_.reset(); }

    void Sql(const QString& sql, std::initializer_list<db::Variant> p = {}) { db_->Execute(sql, p); }

private:
    // The order of the members matters: the path is built from the folder and the database from
    // the path. Destruction runs backwards, so the connection is let go before the folder is
    // removed.
    QTemporaryDir ordner_;
    QString pfad_;
    std::shared_ptr<db::Database> db_;
};

// Gin Tonic: Gin, Tonic (needed), Limette (optional). Mojito: Rum, Minze, Zucker, Limette.
// Grüne Fee: Absinth, Zucker. Daiquiri: Rum, Limette. Leerglas: no lines.
// Setup "Hausbar" holds Gin, Tonic, Absinth, Zucker; "Leer" holds nothing.
class Bar : public Datei {
public:
    explicit Bar(const QString& passwort = QString()) : Datei(passwort) {
        for (const char* gruppe : {"Klassiker", "Longdrinks"})
            Sql(QStringLiteral("INSERT INTO cocktailgruppen (name, beschreibung) VALUES (?, '')"), {gruppe});
        // The place in this list gives the number: Gin 1, Tonic 2, Limette 3, Rum 4, Minze 5,
        // Zucker 6, Absinth 7.
        const char* zutaten[] = {"Gin", "Tonic", "Limette", "Rum", "Minze", "Zucker", "Absinth"};
        for (const char* zutat : zutaten)
            Sql(QStringLiteral(
                    "INSERT INTO zutaten (name, beschreibung, alkoholisch, getränk) VALUES (?, '', ?, 1)"),
                {zutat,
                 QByteArray(zutat) == "Gin" || QByteArray(zutat) == "Rum" || QByteArray(zutat) == "Absinth"});
        cocktail("Gin Tonic", {{1, true}, {2, true}, {3, false}});
        cocktail("Mojito", {{4, true}, {5, true}, {6, true}, {3, true}});
        cocktail("Grüne Fee", {{7, true}, {6, true}});
        cocktail("Daiquiri", {{4, true}, {3, true}});
        cocktail("Leerglas", {});
        // Group first, cocktail second: Gin Tonic belongs to both groups.
        Sql(QStringLiteral("INSERT INTO gruppenzugehörigkeit VALUES (1, 1)"));
        Sql(QStringLiteral("INSERT INTO gruppenzugehörigkeit VALUES (2, 1)"));
        for (const char* deko : {"Limettenscheibe", "Minzzweig"})
            Sql(QStringLiteral("INSERT INTO deko (name, beschreibung) VALUES (?, '')"), {deko});
        Sql(QStringLiteral("INSERT INTO dekoliste VALUES (1, 1, 'am Rand')"));
        Sql(QStringLiteral("INSERT INTO dekoliste VALUES (2, 2, 'oben')"));
        for (const char* setup : {"Hausbar", "Leer"})
            Sql(QStringLiteral("INSERT INTO zutatensetup (name, beschreibung) VALUES (?, '')"), {setup});
        for (int zutat : {1, 2, 7, 6})
            Sql(QStringLiteral("INSERT INTO zutatensetupvorrat VALUES (1, ?)"), {zutat});
    }

private:
    struct Zeile {
        int zutat;
        bool pflicht;
    };
    void cocktail(const char* name, std::initializer_list<Zeile> zeilen) {
        Sql(QStringLiteral(
                "INSERT INTO cocktails (name, beschreibung, zubereitung, bewertung, erfinder, url) "
                "VALUES (?, '', '', '', '', '')"),
            {name});
        // The highest number is that of the cocktail just inserted, because nothing else writes to
        // the new file.
        const int nr =
            Db().OpenRecordset(QStringLiteral("SELECT max(nr) FROM cocktails")).Fields(0).Value().toInt();
        for (const Zeile& z : zeilen)
            Sql(QStringLiteral("INSERT INTO zutatenliste VALUES (?, ?, '2 cl', 0, '', ?, '')"),
                {nr, z.zutat, z.pflicht});
    }
};

}  // namespace sammlung
