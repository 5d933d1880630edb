// mixothek-db suchen DATEI [--name TEXT] [--zutat NAME]... [--gruppe NAME] [--setup NAME]
#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Suche.h"

namespace werkzeug {

// Lists the cocktails that meet the criteria from the command line. The names given for
// ingredients, group and setup are first looked up in the opened database, and the first unknown
// one ends the command with a message, before suche::Suche runs. The hits go to aus() and their
// number to fehler(), so a redirected list holds names only.
bool SetupVorhanden(db::Database& datenbank, const QString& setup) {
    db::Recordset satz =
        datenbank.OpenRecordset(QStringLiteral("SELECT nr FROM zutatensetup WHERE name = ?"), {setup});
    const bool da = !satz.Eof();
    satz.Close();
    if (!da) fehler() << "Das Bar-Setup „" << setup << "“ gibt es nicht." << Qt::endl;
    return da;
}

int Suchen(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString passwort = Datenbankpasswort();
    std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
    if (!datenbank) return Fehlschlag;
    try {
        suche::Kriterien kriterien;
        // value(0) on an empty list gives an empty string, so a call without --name needs no test
        // here.
        kriterien.name = aufruf.Werte("name").value(0);
        for (const QString& zutat : aufruf.Werte("zutat")) {
            const std::optional<qint32> nr = suche::ZutatNr(*datenbank, zutat);
            if (!nr) {
                fehler() << "Die Zutat „" << zutat << "“ gibt es nicht." << Qt::endl;
                return Fehlschlag;
            }
            // The switch may be repeated; each ingredient found adds its number to the criteria.
            kriterien.zutaten << *nr;
        }
        if (aufruf.Hat("gruppe")) {
            const QString gruppe = aufruf.Werte("gruppe").value(0);
            kriterien.gruppe = suche::GruppeNr(*datenbank, gruppe);
            if (!kriterien.gruppe) {
                fehler() << "Die Gruppe „" << gruppe << "“ gibt es nicht." << Qt::endl;
                return Fehlschlag;
            }
        }
        if (aufruf.Hat("setup")) {
            kriterien.setup = aufruf.Werte("setup").value(0);
            if (!SetupVorhanden(*datenbank, *kriterien.setup)) return Fehlschlag;
        }
        suche::Suche suche(*datenbank);
        const QStringList namen = suche.Namen(kriterien);
        for (const QString& name : namen) aus() << name << '\n';
        // Flushed before the count is written, so that on a shared terminal the names come out
        // first.
        aus().flush();
        fehler() << namen.size() << (namen.size() == 1 ? " Cocktail gefunden" : " Cocktails gefunden")
                 << Qt::endl;
    } catch (const Fehler& f) {
        fehler() << "Die Suche in " << quelle << " ließ sich nicht ausführen." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    return Erfolg;
}

}  // namespace werkzeug
