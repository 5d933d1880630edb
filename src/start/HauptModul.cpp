#include "start/HauptModul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QScopeGuard>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "data/Dateipruefung.h"
#include "data/Prozessschutz.h"
#include "data/Schema.h"
#include "start/Passwortdialog.h"
#include "ui/Ereignis.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"
#include "ui/Sanduhr.h"

namespace HauptModul {

std::shared_ptr<db::Workspace> Arbeitsbereich;
std::shared_ptr<db::Database> Datenbank;
QString Programmpfad;
QString Datenbankname;

std::function<void(int)> Prozessende = [](int status) {
    std::fflush(nullptr);
    std::_Exit(status);
};

std::function<QString(const QString&)> Datenbankpasswort = [](const QString& dateipfad) {
    return PasswortAusEinstellung(dateipfad);
};

QString PfadMitTrenner(QString pfad, QChar trenner) {
    if (!pfad.endsWith(trenner)) pfad += trenner;
    return pfad;
}

namespace {

// A file the engine can tell is damaged must not be written to: its header is looked at before
// anything is opened, its pages by the check beside the work.
void Beschaedigt(const QString& datei, const QString& befund) {
    if (befund.isEmpty()) return;
    throw Fehler(fehlernummer::DateiBeschaedigt,
                 Fehlermeldung(fehlernummer::DateiBeschaedigt, {QDir::toNativeSeparators(datei)}) +
                     QLatin1Char(' ') + befund);
}

// The check's finding, on the window thread once it is free: unless a write that waited for the
// check has reported it already, in its own report.
void SchadenMelden(const Fehler& schaden) {
    QCoreApplication* anwendung = QCoreApplication::instance();
    if (!anwendung) return;
    QMetaObject::invokeMethod(
        anwendung,
        [schaden] {
            ui::EreignisBehandeln([&schaden] {
                if (!Datenbank || Datenbank->SchadenAbgewiesen()) return;
                ui::MsgBox(SchadensberichtText(Datenbank->Name(), schaden.Beschreibung()), ui::vbOKOnly,
                           QString());
            });
        },
        Qt::QueuedConnection);
}

}  // namespace

QString SchadensberichtText(const QString& datei, const QString& beschreibung) {
    return QStringLiteral("Die Prüfung der Datenbank hat Schäden gefunden.\n\nDatenbank: %1\nFehler %2: %3")
        .arg(QDir::toNativeSeparators(datei), QString::number(fehlernummer::DateiBeschaedigt), beschreibung);
}

void Starten(const QString& programmordner, const std::function<void()>& hauptmenue) {
    Programmpfad = PfadMitTrenner(programmordner);
    Datenbankname = QStringLiteral("Cocktails.mdb");
    Arbeitsbereich = db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
    const QString datei = Programmpfad + Datenbankname;
    // Reading a pipe or a device in the file's place would wait for ever, before any report.
    if (const QFileInfo info(datei); info.exists() && !info.isFile())
        throw Fehler::Aus(fehlernummer::KeineDatei, {QDir::toNativeSeparators(datei)});
    // A backup or a folder under the name of its journal would be deleted by the engine.
    db::NebendateienPruefen(datei);
    Beschaedigt(datei, db::Kopfbefund(datei));

    // The copies of the password made on the way are overwritten once the engine holds the key.
    QString kennwort = Datenbankpasswort(datei);
    QString connect = QStringLiteral(";pwd=") + kennwort;
    db::Ueberschreiben(kennwort);
    const auto vergessen = qScopeGuard([&connect] { db::Ueberschreiben(connect); });

    // Another program's lock is reported as every write reports it: Retry opens the file once the
    // lock is gone. Any other failure ends the start as it always has.
    std::shared_ptr<db::Database> geoeffnet;
    std::optional<Fehler> startfehler;
    ui::Fehlerfalle falle(QStringLiteral("Es trat ein Fehler beim Öffnen der Datenbank auf! "),
                          [&startfehler](const Fehler& fehler) {
                              if (fehler.Nummer() == fehlernummer::DateiGesperrt)
                                  return ui::Fehlerfalle::Regel::Melden;
                              startfehler = fehler;
                              return ui::Fehlerfalle::Regel::Beenden;
                          });
    falle.Lauf([&] {
        falle.Schritt([&] {
            auto offen = Arbeitsbereich->OpenSammlung(datei, connect);
            // A file without the program's tables (an empty database, another program's file)
            // would open and fail at the first window; it is refused here, before anything reads
            // or writes.
            const QStringList abweichungen = db::SchemaAbweichungen(*offen);
            if (!abweichungen.isEmpty())
                throw Fehler::Aus(fehlernummer::KeineProgrammdatei, {abweichungen.join(QLatin1Char(' '))});
            // Cut short or lengthened, it would open and lose what stood in the missing part.
            if (!db::Laengenbefund(*offen).isEmpty())
                throw Fehler::Aus(fehlernummer::DateiBeschaedigt, {QDir::toNativeSeparators(datei)});
            geoeffnet = std::move(offen);
        });
    });
    if (startfehler) throw *startfehler;
    // Abbrechen (or Ignorieren, which cannot pass over the opening) ends the program.
    if (!geoeffnet) Programmende(1);
    Datenbank = std::move(geoeffnet);
    if (Datenbank->NurLesbar())
        ui::MsgBox(QStringLiteral(
                       "Die Sammlung ist schreibgeschützt. Sie können Rezepte ansehen; Änderungen sind nicht "
                       "möglich."),
                   ui::vbOKOnly, QString());
    // Damage the engine can tell must keep every write out of the file; the menu and the reading
    // windows need not wait for the check that finds it.
    Datenbank->PruefungStarten([](db::Database& pruefdatei) { return db::Schadensbefund(pruefdatei); },
                               SchadenMelden);
    if (hauptmenue) hauptmenue();
}

void Programmstart(const std::function<void()>& hauptmenue) { Starten(ui::AppPath(), hauptmenue); }

void Programmende(int status) {
    Datenbank.reset();
    Arbeitsbereich.reset();
    Prozessende(status);
    // Only reached if a replaced ending returns: the program still must not go on.
    std::fflush(nullptr);
    std::_Exit(status);
}

void FehlerendeEinrichten() {
    ui::SetzeProgrammende([] { Programmende(1); });
}

QString StartfehlerText(const QString& datei, int nummer, const QString& beschreibung) {
    QString text = QStringLiteral("Mixothek kann nicht gestartet werden.\n\nDatenbank: %1\nFehler %2: %3")
                       .arg(QDir::toNativeSeparators(datei), QString::number(nummer), beschreibung);
    if (nummer == fehlernummer::DateiBeschaedigt)
        text += QStringLiteral(
            "\n\nIn eine beschädigte Datei schreibt die Mixothek nicht. Legen Sie die Datei beiseite und "
            "kopieren Sie Ihre letzte Sicherungskopie (von „mixothek-db sichern“) an ihre Stelle.");
    return text;
}

void StartfehlerMelden(const QString& datei, int nummer, const QString& beschreibung) {
    const QString text = StartfehlerText(datei, nummer, beschreibung);
    QTextStream(stderr) << text << Qt::endl;
    ui::MsgBox(text, ui::vbOKOnly, QString());
}

int Hauptprogramm(const std::function<void()>& hauptmenue) {
    FehlerendeEinrichten();
    ui::SanduhrEinrichten();
    try {
        Programmstart(hauptmenue);
    } catch (const Fehler& fehler) {
        StartfehlerMelden(Programmpfad + Datenbankname, fehler.Nummer(), fehler.Beschreibung());
        return 1;
    }
    // However the event loop ends, the process ends as Programmende ends it: the damage check may
    // still be reading, and must not meet the program's statics as they are destroyed.
    Programmende(QCoreApplication::exec());
}

}  // namespace HauptModul
