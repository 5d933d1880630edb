#pragma once

// The commands of mixothek-db, one source file each, and what they share: the output streams,
// the password, the reports, and the checks and steps every file goes through.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

#include "data/Ziele.h"
#include "sammlung/Web.h"

class Fehler;
namespace db {
class Database;
}  // namespace db

namespace werkzeug {

constexpr int Erfolg = 0;
constexpr int Fehlschlag = 1;
constexpr int FalscherAufruf = 2;

// What the parser found for a command: its files in order, the long names of the switches given,
// and the values of the switches that take one, in the order given.
struct Aufruf {
    QStringList dateien;
    QStringList schalter;
    QHash<QString, QStringList> werte;
    bool Hat(const char* name) const { return schalter.contains(QLatin1String(name)); }
    QStringList Werte(const char* name) const { return werte.value(QLatin1String(name)); }
};

// A file a command takes, or a switch: its name in the usage and what it means; a switch that
// takes a value (it may be given several times) names it.
struct Angabe {
    const char* name;
    const char* bedeutung;
    const char* wert = nullptr;
};

struct Befehl {
    const char* name;
    QList<Angabe> dateien;
    QList<Angabe> schalter;
    const char* beschreibung;  // lines for the list of commands and the command's help
    int (*ausfuehren)(const Aufruf&);
};

int Anlegen(const Aufruf& aufruf);
int Pruefen(const Aufruf& aufruf);
int Sichern(const Aufruf& aufruf);
int Exportieren(const Aufruf& aufruf);
int Importieren(const Aufruf& aufruf);
int Rezepte(const Aufruf& aufruf);
int Homepage(const Aufruf& aufruf);
int Suchen(const Aufruf& aufruf);
int Einkaufsliste(const Aufruf& aufruf);
int Karte(const Aufruf& aufruf);

inline const QList<Befehl> befehle = {
    {"anlegen",
     {{"DATEI", "die neue Datenbank"}},
     {{"beispiele", "mit der Beispielsammlung"}},
     "legt eine neue Datenbank an, mit --beispiele samt der Beispielsammlung;\n"
     "eine vorhandene Datei bleibt unangetastet.",
     Anlegen},
    {"pruefen",
     {{"DATEI", "die Datenbank"}},
     {},
     "prüft, ob sich die Datenbank öffnen lässt, alle Tabellen hat und unbeschädigt ist.",
     Pruefen},
    {"sichern",
     {{"DATEI", "die Datenbank"}, {"ZIEL", "die neue Sicherungskopie"}},
     {},
     "schreibt eine geprüfte Sicherungskopie, auch während das Programm die Datei offen hat.",
     Sichern},
    {"export",
     {{"DATEI", "die Datenbank"}, {"ZIEL.json", "das neue JSON-Dokument"}},
     {},
     "schreibt die ganze Sammlung als JSON-Dokument.",
     Exportieren},
    {"import",
     {{"QUELLE.json", "ein JSON-Dokument, wie export es schreibt"}, {"NEUEDATEI", "die neue Datenbank"}},
     {},
     "legt aus einem solchen Dokument eine neue Datenbank an.",
     Importieren},
    {"rezepte",
     {{"DATEI", "die Datenbank"}, {"ZIEL.jsonld", "die Rezeptkarten; frühere werden ersetzt"}},
     {},
     "schreibt alle Cocktails als Rezeptkarten (schema.org Recipe, JSON-LD).",
     Rezepte},
    {"homepage",
     {{"DATEI", "die Datenbank"}, {"ORDNER", "der Ordner der Webseiten; eine frühere Homepage wird ersetzt"}},
     {},
     "schreibt die Sammlung als statische Webseiten in ORDNER.",
     Homepage},
    {"suchen",
     {{"DATEI", "die Datenbank"}},
     {{"name", "Teil des Namens, ohne Rücksicht auf Groß- und Kleinschreibung", "TEXT"},
      {"zutat", "eine Zutat, die der Cocktail enthält (auch als Variation); mehrmals möglich", "NAME"},
      {"gruppe", "nur Cocktails dieser Gruppe", "NAME"},
      {"setup", "nur Cocktails, die sich mit diesem Bar-Setup mixen lassen", "NAME"}},
     "nennt die passenden Cocktails, einen Namen je Zeile, in deutscher Reihenfolge.",
     Suchen},
    {"einkaufsliste",
     {{"DATEI", "die Datenbank"}, {"SETUP", "der Name des Bar-Setups"}},
     {},
     "nennt die fehlenden Zutaten nach der Zahl der Cocktails, die jede allein mixbar macht,\n"
     "und die Cocktails, denen eine oder zwei Zutaten fehlen.",
     Einkaufsliste},
    {"karte",
     {{"DATEI", "die Datenbank"},
      {"SETUP", "der Name des Bar-Setups"},
      {"ZIEL.pdf", "die neue Getränkekarte"}},
     {},
     "schreibt die mit dem Bar-Setup mixbaren Cocktails als Getränkekarte (PDF, A4).",
     Karte},
};

QTextStream& aus();
QTextStream& fehler();

// Read here only; never printed, also not in part or as its length. main() has taken it out of
// the environment.
QString Datenbankpasswort();
QString verschluesselung(const QString& passwort);

// `bau`, the name a file is built under, is called by the name it gets: the user knows no other.
void fehlerMelden(const Fehler& f, const QString& bau = {}, const QString& ziel = {});

// Names the engine takes for something other than a file: nothing would be written there.
bool Sondername(const QString& pfad);

// Puts a finished file in its place, never over an existing one, also when one appears in the
// meantime; the rename is only durable once the folder's entry is on disk as well.
bool eingesetzt(const QString& fertig, const QString& ziel);

// A target is refused before any work: nothing is written over, nothing written in vain.
bool zielFrei(const QString& pfad);

// Before a command's work: what killed runs left beside its files goes, and a target that would
// hit the source or a file the engine keeps beside a database is refused.
bool vorbereitet(const QStringList& quellen, const QString& ziel, ziele::Art art);

// Progress of a long run on standard error: every hundredth cocktail and the last.
web::Fortschritt fortschrittAnzeigen(const QString& was);

// The file is built under a name of its own in the same folder and renamed into place when its
// last transaction is committed: a new file appears complete or not at all, also when the tool
// is killed half-way, and a later run is not refused by a half-made file.
bool neueDatenbank(const QString& pfad, const QString& passwort,
                   const std::function<void(db::Database&)>& fuellen);

// Opens a file as the program would, with the password of the environment; a failure is
// reported, with a hint when the file may need a password.
std::shared_ptr<db::Database> oeffnen(const QString& pfad, const QString& passwort, bool nurLesen);

// The whole check of `pruefen`; what passes goes to `bericht`, every finding to standard error.
// `name` is how the file is called in the report.
bool pruefung(const QString& pfad, const QString& name, QTextStream& bericht);

}  // namespace werkzeug
