#pragma once

#include <QDir>
#include <QString>
#include <functional>
#include <memory>

#include "data/Datenbank.h"
#include "data/Fehler.h"

// Start-up, the program's shared handles and shutdown.
namespace HauptModul {

extern std::shared_ptr<db::Workspace> Arbeitsbereich;
extern std::shared_ptr<db::Database> Datenbank;
extern QString Programmpfad;   // the executable's folder, ending in one separator
extern QString Datenbankname;  // "Cocktails.mdb"

// Opens the database in the program's folder and shows the main menu through `hauptmenue`
// (the program hands the menu in: start-up lies below the windows). Fehler leaves it for main()
// to report.
void Programmstart(const std::function<void()>& hauptmenue);

// Releases the database and ends the process at once, without any window's handlers. The exit
// status is 0 when the user closed the program, non-zero when it ended after an error.
[[noreturn]] void Programmende(int status = 0);

// How the process ends; tests replace it with something observable that throws.
extern std::function<void(int status)> Prozessende;

// Makes the ending after the report of an untrapped error go through Programmende with a
// non-zero exit status.
void FehlerendeEinrichten();

// The password setting: the environment variable, else (for an encrypted file) a masked
// prompt; empty for a plain file. Tests replace it.
extern std::function<QString(const QString& dateipfad)> Datenbankpasswort;

// The folder path with one trailing separator, by default the system's ("/" here): a trailing
// backslash would make a wrong path where folders are separated by "/".
QString PfadMitTrenner(QString pfad, QChar trenner = QDir::separator());

// Programmstart for a given program folder (Programmstart passes the executable's folder).
void Starten(const QString& programmordner, const std::function<void()>& hauptmenue = {});

// main()'s body after the application object exists: start, report a failed start, event loop;
// a failed start returns its status, the end of the event loop ends the process through
// Programmende.
int Hauptprogramm(const std::function<void()>& hauptmenue);

// Shows the report of a failed start (German, file name, number, description), on screen and
// on standard error.
void StartfehlerMelden(const QString& datei, int nummer, const QString& beschreibung);
QString StartfehlerText(const QString& datei, int nummer, const QString& beschreibung);
// The report of damage the check beside the work found (3049), after the menu is shown.
QString SchadensberichtText(const QString& datei, const QString& beschreibung);

}  // namespace HauptModul

// Access for the windows: the one open database.
inline db::Database& Datenbank() {
    if (!HauptModul::Datenbank) throw Fehler::Aus(fehlernummer::DatenbankNichtGeoeffnet);
    return *HauptModul::Datenbank;
}
