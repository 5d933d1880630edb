// mixothek-db import QUELLE.json NEUEDATEI
#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Austausch.h"

namespace werkzeug {

// The source is read and parsed completely before the new database is begun, so an unreadable or
// malformed document creates nothing. Reading and parsing have separate try blocks to give the
// user different messages for the two failures.
int Importieren(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& ziel = aufruf.dateien.at(1);
    if (!vorbereitet({quelle}, ziel, ziele::Art::Datenbank)) return Fehlschlag;
    if (!zielFrei(ziel)) return Fehlschlag;
    QByteArray json;
    try {
        json = austausch::QuelleLesen(quelle);
    } catch (const Fehler& f) {
        fehler() << "Die Datei " << quelle << " lässt sich nicht einlesen; es wurde nichts angelegt."
                 << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    austausch::Sammlung sammlung;
    try {
        sammlung = austausch::Lesen(json);
    } catch (const Fehler& f) {
        fehler() << quelle << " ist keine Sammlung, die sich einlesen lässt; es wurde nichts angelegt."
                 << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    const QString passwort = Datenbankpasswort();
    try {
        // The function passed in runs during this call, so capturing `sammlung` by reference is
        // sound. A false result has already been reported by neueDatenbank and only needs the exit
        // code; a Fehler is reported below.
        if (!neueDatenbank(ziel, passwort, [&](db::Database& datenbank) {
                austausch::Einfuegen(datenbank, sammlung, fortschrittAnzeigen(QStringLiteral("Import")));
            }))
            return Fehlschlag;
    } catch (const Fehler& f) {
        fehler() << "Die Datenbank " << ziel << " konnte nicht angelegt werden." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    // The counts are those of the parsed document, not read back from the database. The encryption
    // wording rests on the same `passwort` the file was created with.
    aus() << "Datenbank " << ziel << " aus " << quelle << " angelegt (" << verschluesselung(passwort)
          << "): " << sammlung.cocktails.size() << " Cocktails, " << sammlung.gruppen.size() << " Gruppen, "
          << sammlung.zutaten.size() << " Zutaten, " << sammlung.deko.size() << " Dekorationen, "
          << sammlung.setups.size() << " Bar-Setups" << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
