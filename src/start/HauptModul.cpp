#include "start/HauptModul.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "data/Dateipruefung.h"
#include "data/Prozessschutz.h"
#include "data/Schema.h"
#include "start/Passwortdialog.h"
#include "ui/Ereignis.h"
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

// A file the engine can tell is damaged must not be written to: its header, before anything is
// opened, and every page once it is open.
void Beschaedigt(const QString& datei, const QString& befund) {
    if (befund.isEmpty()) return;
    throw Fehler(fehlernummer::DateiBeschaedigt,
                 Fehlermeldung(fehlernummer::DateiBeschaedigt, {QDir::toNativeSeparators(datei)}) +
                     QLatin1Char(' ') + befund);
}

// Opens the file with the password setting; the copies of the password made on the way are
// overwritten once the engine holds the key.
std::shared_ptr<db::Database> Oeffnen(const QString& datei) {
    QString kennwort = Datenbankpasswort(datei);
    QString connect = QStringLiteral(";pwd=") + kennwort;
    db::Ueberschreiben(kennwort);
    const auto vergessen = qScopeGuard([&connect] { db::Ueberschreiben(connect); });
    return Arbeitsbereich->OpenDatabase(datei, false, false, connect);
}

}  // namespace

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
    auto geoeffnet = Oeffnen(datei);
    // A file without the program's tables (an empty database, another program's file) would
    // open and fail at the first window; it is refused here, before anything reads or writes.
    const QStringList abweichungen = db::SchemaAbweichungen(*geoeffnet);
    if (!abweichungen.isEmpty())
        throw Fehler::Aus(fehlernummer::KeineProgrammdatei, {abweichungen.join(QLatin1Char(' '))});
    // Cut short or lengthened, it would open and lose what stood in the missing part.
    if (!db::Laengenbefund(*geoeffnet).isEmpty())
        throw Fehler::Aus(fehlernummer::DateiBeschaedigt, {QDir::toNativeSeparators(datei)});
    Beschaedigt(datei, db::Schadensbefund(*geoeffnet));
    Datenbank = std::move(geoeffnet);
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
    return QCoreApplication::exec();
}

}  // namespace HauptModul
