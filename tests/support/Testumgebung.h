#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "Pruefhilfen.h"
#include "data/Datenbank.h"
#include "data/Variant.h"

// A fresh database file with the real schema in its own temporary folder, installed as the
// program's open database (HauptModul::Datenbank) for the lifetime of the object. The helpers
// insert rows with bound parameters and return the new nr.
class TestDatenbank {
public:
    explicit TestDatenbank(const QString& passwort = QString());
    ~TestDatenbank();  // discards all windows, releases the database

    QString Pfad() const { return pfad_; }
    QString Ordner() const { return ordner_.path(); }
    db::Database& Db() { return *datenbank_; }

    int Cocktail(const QString& name, const db::Variant& beschreibung = QString(),
                 const db::Variant& zubereitung = QString(), const db::Variant& bewertung = QString(),
                 const db::Variant& erfinder = QString(), const db::Variant& url = QString());
    int Gruppe(const QString& name);
    int Zutat(const QString& name, bool alkoholisch = false, bool getraenk = false);
    int Deko(const QString& name);
    int Setup(const QString& name);
    void Zutatenzeile(int cocktail, int zutat, const db::Variant& menge, int variation = 0,
                      const db::Variant& variationsmenge = QString(), bool pflicht = true,
                      const db::Variant& beschreibung = QString());
    void Dekozeile(int cocktail, int deko, const db::Variant& beschreibung = QString());
    void Vorrat(int setup, int zutat);
    void Mitglied(int gruppe, int cocktail);

    // Plain SQL with bound parameters, straight to the engine (fixtures only).
    void Sql(const QString& sql, std::initializer_list<db::Variant> parameter = {});
    int Anzahl(const QString& tabelle);  // rows in a table

private:
    int einfuegen(const QString& tabelle, const QStringList& spalten, const QList<db::Variant>& werte);
    QTemporaryDir ordner_;
    QString pfad_;
    std::shared_ptr<db::Database> datenbank_;
};

// Replaces every message box by a scripted answer and records each prompt.
class MsgBoxRecorder {
public:
    struct Aufruf {
        QString prompt;
        int buttons;
        QString title;
    };
    MsgBoxRecorder();
    ~MsgBoxRecorder();                            // restores the real message box
    void Antworten(const QList<int>& antworten);  // consumed in order; when used up: 1 (OK)
    const QList<Aufruf>& Aufrufe() const { return aufrufe_; }
    QStringList Prompts() const;

private:
    QList<int> antworten_;
    QList<Aufruf> aufrufe_;
};

// Turns Programmende into something observable: the process does not end; instead the hook
// counts and throws ui::ProgrammBeendet, which the event dispatcher lets end the handler.
// It also makes the dispatcher end an untrapped error through HauptModul::Programmende, as
// the program does (which releases HauptModul::Datenbank; TestDatenbank::Db() stays usable).
class ProgrammendeBeobachter {
public:
    ProgrammendeBeobachter();
    ~ProgrammendeBeobachter();
    int Anzahl() const { return anzahl_; }
    bool Ausgeloest() const { return anzahl_ > 0; }
    int Status() const { return status_; }  // the exit status of the last ending, -1 before one

private:
    int anzahl_ = 0;
    int status_ = -1;
    std::function<void(int)> vorherigesProzessende_;
    std::function<void()> vorherigesProgrammende_;
};

namespace pruefung {
// The rows of a query, fields joined by '|', each after `praefix`.
QStringList Inhalt(db::Database& datenbank, const QString& sql, const QString& praefix = QString());
// Every row of every table ("tabelle feld|feld…"), the engine's number counters included.
QStringList Bestand(db::Database& datenbank);
}  // namespace pruefung

// What a window test holds from init() to cleanup(): a fresh collection opened as the program's
// database, the message boxes recorded, the program's ending observed. A test class derives from
// it, calls Aufbauen() in init() and Abbauen() in cleanup().
class Fensterprobe {
protected:
    void Aufbauen(const QString& kennwort = QString());
    // Fails the test when the program ended, and with `ohneMeldungen` when a message box was
    // shown; then releases ending, recorder and collection in that order.
    void Abbauen(bool ohneMeldungen);

    std::unique_ptr<TestDatenbank> datenbank_;
    std::unique_ptr<MsgBoxRecorder> meldungen_;
    std::unique_ptr<ProgrammendeBeobachter> ende_;
};
