// mixothek-db sichern DATEI ZIEL
#include <QFile>

#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Sicherung.h"

namespace werkzeug {

namespace {

// How long a backup waits for another program's lock; for the tests, which hold one on purpose.
int sicherungsWartezeit() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("MIXOTHEK_SICHERN_WARTEN_MS", &ok);
    return ok && ms >= 0 ? ms : 10000;
}

}  // namespace

// The copy is made under a name of its own beside the target, checked as `pruefen` checks a
// file, and only then renamed into place.
int Sichern(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& ziel = aufruf.dateien.at(1);
    if (!vorbereitet({quelle}, ziel, ziele::Art::Datenbank)) return Fehlschlag;
    if (Sondername(quelle)) {
        fehler() << "„" << quelle << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return Fehlschlag;
    }
    if (!zielFrei(ziel)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    const int warten = sicherungsWartezeit();
    db::Workspace::SetzeWartezeit(warten);
    // The usual report for a missing file, a wrong password, a foreign file.
    if (!oeffnen(quelle, passwort, true)) return Fehlschlag;
    ziele::Rohbau rohbau(ziele::Bauname(ziel), ziele::Art::Datenbank);
    QFile::remove(rohbau.Pfad());
    try {
        db::Sichern(quelle, rohbau.Pfad(), passwort, warten);
    } catch (const Fehler& f) {
        fehler() << "Die Sicherung " << ziel << " von " << quelle << " ist nicht gelungen." << Qt::endl;
        fehlerMelden(f, rohbau.Pfad(), ziel);
        return Fehlschlag;
    }
    QString bericht;
    QTextStream berichtStrom(&bericht);
    if (!pruefung(rohbau.Pfad(), ziel, berichtStrom)) {
        fehler() << "Die Sicherung hat die Prüfung nicht bestanden; " << ziel << " wurde nicht angelegt."
                 << Qt::endl;
        return Fehlschlag;
    }
    if (!eingesetzt(rohbau.Pfad(), ziel)) return Fehlschlag;
    rohbau.Fertig();
    const QStringList zeilen = bericht.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    aus() << "Sicherung " << ziel << " geschrieben und geprüft (" << verschluesselung(passwort) << "). "
          << (zeilen.isEmpty() ? QString() : zeilen.last()) << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
