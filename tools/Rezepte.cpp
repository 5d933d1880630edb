// mixothek-db rezepte DATEI ZIEL.jsonld
#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Web.h"

namespace werkzeug {

// Writes the recipe cards of a database to a target, with the steps in a fixed order: vorbereitet
// has to accept both paths before the password is fetched and the database opened.
int Rezepte(const Aufruf& aufruf) {
    // Both at() calls rely on Auswerten having compared the number of files beforehand.
    const QString& quelle = aufruf.dateien.at(0);
    const QString& ziel = aufruf.dateien.at(1);
    if (!vorbereitet({quelle}, ziel, ziele::Art::Datei)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
    if (!datenbank) return Fehlschlag;
    qsizetype anzahl = 0;
    try {
        anzahl = web::RezepteSchreiben(*datenbank, ziel, fortschrittAnzeigen(QStringLiteral("Rezeptkarten")));
    } catch (const Fehler& f) {
        fehler() << "Die Rezeptkarten " << ziel << " ließen sich nicht schreiben." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    aus() << "Rezeptkarten " << ziel << " geschrieben: " << anzahl << " Cocktails" << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
