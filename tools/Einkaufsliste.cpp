// mixothek-db einkaufsliste DATEI SETUP
#include "sammlung/Einkaufsliste.h"

#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"

namespace werkzeug {

// Prints what a bar setup lacks as three tables on standard output: ingredients worth buying,
// cocktails short of one ingredient and cocktails short of two. The database is opened read-only,
// and an unknown setup ends the command before anything is computed. Errors go to standard error,
// so the tables can be piped on.
bool SetupVorhanden(db::Database& datenbank, const QString& setup);

// Tab-separated rows under a heading each, so that a script can cut the columns.
int Einkaufsliste(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& setup = aufruf.dateien.at(1);
    const QString passwort = Datenbankpasswort();
    std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
    if (!datenbank) return Fehlschlag;
    try {
        if (!SetupVorhanden(*datenbank, setup)) return Fehlschlag;
        // The whole list is computed before the first row is printed, so a failure here leaves
        // standard output empty.
        const einkauf::Liste liste = einkauf::Einkaufsliste(*datenbank, setup);
        aus() << "Einkaufsliste für „" << setup << "“\n";
        aus() << "\nZutat\tweitere mixbare Cocktails\tgebraucht von\tdiese Cocktails\n";
        // An ingredient that completes A and B and is used by five cocktails gives the columns
        // name, 2, 5 and "A, B".
        for (const einkauf::Posten& p : liste.posten)
            aus() << p.name << '\t' << p.cocktails.size() << '\t' << p.gebraucht << '\t'
                  << p.cocktails.join(QStringLiteral(", ")) << '\n';
        aus() << "\nEs fehlt eine Zutat\tZutat\n";
        for (const einkauf::FastMixbar& f : liste.eineFehlt)
            aus() << f.cocktail << '\t' << f.fehlend.join(QStringLiteral(", ")) << '\n';
        aus() << "\nEs fehlen zwei Zutaten\tZutaten\n";
        for (const einkauf::FastMixbar& f : liste.zweiFehlen)
            aus() << f.cocktail << '\t' << f.fehlend.join(QStringLiteral(", ")) << '\n';
        // The rows end in plain '\n', so this pushes out what is still buffered.
        aus().flush();
    } catch (const Fehler& f) {
        fehler() << "Die Einkaufsliste aus " << quelle << " ließ sich nicht erstellen." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    return Erfolg;
}

}  // namespace werkzeug
