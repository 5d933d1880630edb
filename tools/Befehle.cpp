/*
 * Holds the steps that the commands share, from checking a target to putting a finished file in
 * place. A command that writes first lets vorbereitet clean up and judge the target, then opens
 * its source through oeffnen. New files grow under a build name and reach their real name through
 * eingesetzt. Expected failures are reported on standard error and come back as false or null,
 * while neueDatenbank passes on errors met during building as exceptions.
 */
#include "Befehle.h"

#include <stdio.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Prozessschutz.h"

namespace werkzeug {

// One stream for all callers, created at the first call. Text ended with a plain '\n' may stay in
// its buffer until Qt::endl or a flush.
QTextStream& aus() {
    static QTextStream strom(stdout);
    return strom;
}

QTextStream& fehler() {
    static QTextStream strom(stderr);
    return strom;
}

QString Datenbankpasswort() { return db::Umgebungskennwort().value_or(QString()); }

QString verschluesselung(const QString& passwort) {
    return passwort.isEmpty() ? QStringLiteral("unverschlüsselt") : QStringLiteral("verschlüsselt");
}

void fehlerMelden(const Fehler& f, const QString& bau, const QString& ziel) {
    QString beschreibung = f.Beschreibung();
    // An empty search text would match between all characters and scatter the target name through
    // the message, hence the test.
    if (!bau.isEmpty()) beschreibung.replace(bau, ziel);
    fehler() << "Nummer: " << f.Nummer() << '\n' << beschreibung << Qt::endl;
}

bool Sondername(const QString& pfad) {
    return pfad.isEmpty() || pfad == QLatin1String(":memory:") ||
           pfad.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

bool eingesetzt(const QString& fertig, const QString& ziel) {
    const int grund = ziele::Umbenennen(fertig, ziel, ziele::Weise::Neu);
    // Zero means the rename worked; otherwise the value is a system error number, of which EEXIST
    // gets its own message.
    if (grund == 0) {
        ziele::OrdnerSichern(QFileInfo(ziel).absolutePath());
        return true;
    }
    if (grund == EEXIST)
        fehler() << "Die Datei " << ziel << " gibt es inzwischen; sie wird nicht überschrieben." << Qt::endl;
    else
        fehler() << "Die Datei " << ziel << " ließ sich nicht anlegen: " << ziele::Systemgrund(grund)
                 << Qt::endl;
    return false;
}

bool zielFrei(const QString& pfad) {
    if (Sondername(pfad)) {
        fehler() << "„" << pfad << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return false;
    }
    const QFileInfo info(pfad);
    // exists() follows links and is false for a link whose target is gone, so the link itself is
    // tested as well.
    if (info.exists() || info.isSymLink()) {
        fehler() << "Die Datei " << pfad << " gibt es schon; sie wird nicht überschrieben." << Qt::endl;
        return false;
    }
    return true;
}

bool vorbereitet(const QStringList& quellen, const QString& ziel, ziele::Art art) {
    ziele::SignaleAbfangen();
    QStringList ordner;
    for (const QString& pfad : quellen + QStringList{ziel})
        if (!pfad.isEmpty()) ordner << QFileInfo(ziele::Aufgeloest(pfad)).absolutePath();
    // Source and target often share a folder, which then needs cleaning only once.
    ordner.removeDuplicates();
    for (const QString& o : ordner) ziele::Aufraeumen(o, web::BaustelleAufraeumen);
    // A null target means that the command writes nothing, as with Pruefen. The cleaning above has
    // been done by then.
    if (ziel.isNull()) return true;
    if (art == ziele::Art::Datenbank && Sondername(ziel)) return true;  // the command's own report
    if (const QString befund = ziele::Zielbefund(ziel, quellen, art); !befund.isEmpty()) {
        fehler() << befund << Qt::endl;
        return false;
    }
    return true;
}

web::Fortschritt fortschrittAnzeigen(const QString& was) {
    // The name is captured by value because the callback outlives this call. With 250 cocktails it
    // reports at 100, 200 and 250.
    return [was](qsizetype erledigt, qsizetype gesamt) {
        if (erledigt % 100 == 0 || erledigt == gesamt)
            fehler() << was << ": " << erledigt << " von " << gesamt << " Cocktails" << Qt::endl;
    };
}

bool neueDatenbank(const QString& pfad, const QString& passwort,
                   const std::function<void(db::Database&)>& fuellen) {
    ziele::Rohbau rohbau(ziele::Bauname(pfad), ziele::Art::Datenbank);
    QFile::remove(rohbau.Pfad());
    try {
        // The handle lives only inside the try block, so it is released before the file is renamed
        // below.
        std::shared_ptr<db::Database> datenbank = db::DatenbankErstellen(rohbau.Pfad(), passwort);
        fuellen(*datenbank);
    } catch (const Fehler& f) {
        // The message names the target instead of the build file; number and engine code stay as
        // they were.
        throw Fehler(f.Nummer(), QString(f.Beschreibung()).replace(rohbau.Pfad(), pfad), f.EngineCode());
    }
    if (!eingesetzt(rohbau.Pfad(), pfad)) return false;
    // Called only once the file has its final name; a failed rename or an exception leaves before
    // this.
    rohbau.Fertig();
    return true;
}

std::shared_ptr<db::Database> oeffnen(const QString& pfad, const QString& passwort, bool nurLesen) {
    try {
        db::NebendateienPruefen(pfad);
        auto arbeitsbereich =
            db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        return arbeitsbereich->OpenDatabase(pfad, false, nurLesen, QStringLiteral(";pwd=") + passwort);
    } catch (const Fehler& f) {
        fehler() << "Die Datenbank " << pfad << " lässt sich nicht öffnen." << Qt::endl;
        fehlerMelden(f);
        if (f.Nummer() == fehlernummer::FalschesKennwort && passwort.isEmpty())
            fehler() << "Ist sie verschlüsselt, muss MIXOTHEK_DATENBANKPASSWORT ihr Kennwort enthalten."
                     << Qt::endl;
        return nullptr;
    }
}

}  // namespace werkzeug
