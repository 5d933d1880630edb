// mixothek-db homepage DATEI ORDNER
#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Web.h"

namespace werkzeug {

// Writes the collection as web pages into a folder and prints how many pages came of it. The
// folder is checked first, then the database is opened read-only and handed to the page writer.
int Homepage(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& ordner = aufruf.dateien.at(1);
    // No zielFrei follows here, unlike in the export: an existing folder must be allowed, since an
    // earlier homepage is replaced.
    if (!vorbereitet({quelle}, ordner, ziele::Art::Ordner)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
    if (!datenbank) return Fehlschlag;
    web::HomepageBilanz bilanz;
    try {
        bilanz = web::HomepageSchreiben(*datenbank, ordner, fortschrittAnzeigen(QStringLiteral("Homepage")));
    } catch (const Fehler& f) {
        fehler() << "Die Homepage in " << ordner << " ließ sich nicht schreiben." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    aus() << "Homepage in " << ordner << " geschrieben: " << bilanz.seiten << " Seiten (" << bilanz.cocktails
          << " Cocktails, " << bilanz.gruppen << " Gruppen, " << bilanz.setups << " Bar-Setups)" << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
