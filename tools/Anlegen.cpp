// mixothek-db anlegen DATEI [--beispiele]
#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Beispiele.h"

namespace werkzeug {

// The target is checked before the password is fetched and before anything is created. Where a
// helper returns false, this function adds no message of its own; only a thrown Fehler is reported
// here.
int Anlegen(const Aufruf& aufruf) {
    const QString& pfad = aufruf.dateien.at(0);
    const bool mitBeispielen = aufruf.Hat("beispiele");
    if (!vorbereitet({}, pfad, ziele::Art::Datenbank)) return Fehlschlag;
    if (!zielFrei(pfad)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    int cocktails = 0;
    try {
        // The count is captured by reference so that it outlives the callback and can appear in
        // the success line. Without --beispiele the callback does nothing.
        if (!neueDatenbank(pfad, passwort, [&](db::Database& datenbank) {
                if (mitBeispielen) cocktails = beispiele::Einfuegen(datenbank);
            }))
            return Fehlschlag;
    } catch (const Fehler& f) {
        fehler() << "Die Datenbank " << pfad << " konnte nicht angelegt werden." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    aus() << "Datenbank " << pfad << " angelegt (" << verschluesselung(passwort) << ", ";
    if (mitBeispielen)
        aus() << cocktails << " Cocktails)";
    else
        aus() << "leer)";
    aus() << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
