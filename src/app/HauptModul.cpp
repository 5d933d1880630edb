/*
 * Opens the cocktail database at start, holds it in shared globals while the event loop runs, and
 * ends the process. Hauptprogramm registers the ending first, then Programmstart leads to Starten,
 * which sets path, workspace and database in that order before it calls the menu hook. The
 * std::function globals can be replaced, which must happen before Starten uses them.
 */
#include "app/HauptModul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "app/Passwortdialog.h"
#include "ui/Ereignis.h"
#include "ui/MsgBox.h"

namespace HauptModul {

std::shared_ptr<db::Workspace> Arbeitsbereich;
std::shared_ptr<db::Database> Datenbank;
QString Programmpfad;
QString Datenbankname;

std::function<void()> Prozessende = [] {
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // written first.
    std::fflush(nullptr);
    std::_Exit(0);
};

std::function<QString(const QString&)> Datenbankpasswort = [](const QString& dateipfad) {
    return PasswortAusEinstellung(dateipfad);
};

std::function<void()> HauptmenueZeigen;

QString PfadMitTrenner(QString pfad, QChar trenner) {
    if (!pfad.endsWith(trenner)) pfad += trenner;
    return pfad;
}

QString PfadMitBackslash(QString pfad) {
    // A trailing backslash would make a wrong path where folders are separated by "/".
    return PfadMitTrenner(std::move(pfad), QDir::separator());
}

void Starten(const QString& programmordner) {
    Programmpfad = PfadMitBackslash(programmordner);
    Datenbankname = QStringLiteral("Cocktails.mdb");
    Arbeitsbereich = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
    const QString datei = Programmpfad + Datenbankname;
    const QString connect = QStringLiteral(";pwd=") + Datenbankpasswort(datei);
    Datenbank = Arbeitsbereich->OpenDatabase(datei, false, false, connect);
    // Calling an empty std::function would throw std::bad_function_call.
    if (HauptmenueZeigen) HauptmenueZeigen();
}

void Programmstart() { Starten(ui::AppPath()); }

void Programmende() {
    // Released by hand, the database before its workspace, because _Exit destroys no globals.
    Datenbank.reset();
    Arbeitsbereich.reset();
    Prozessende();
    // Only reached if a replaced ending returns: the program still must not go on.
    std::fflush(nullptr);
    std::_Exit(0);
}

QString StartfehlerText(const QString& datei, int nummer, const QString& beschreibung) {
    // The three-string arg() replaces all markers in one pass, so a "%2" inside the path stays as
    // it is.
    return QStringLiteral("Mixothek kann nicht gestartet werden.\n\nDatenbank: %1\nFehler %2: %3")
        .arg(QDir::toNativeSeparators(datei), QString::number(nummer), beschreibung);
}

void StartfehlerMelden(const QString& datei, int nummer, const QString& beschreibung) {
    const QString text = StartfehlerText(datei, nummer, beschreibung);
    QTextStream(stderr) << text << Qt::endl;
    ui::MsgBox(text, ui::vbOKOnly, QString());
}

int Hauptprogramm() {
    ui::SetzeProgrammende([] { Programmende(); });
    try {
        Programmstart();
    } catch (const Fehler& fehler) {
        // Starten sets both names before it opens anything, so the message can name the file.
        StartfehlerMelden(Programmpfad + Datenbankname, fehler.Nummer(), fehler.Beschreibung());
        return 1;
    }
    return QCoreApplication::exec();
}

}  // namespace HauptModul
