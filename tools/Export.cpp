// mixothek-db export DATEI ZIEL.json
#include <QFile>

#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Austausch.h"

namespace werkzeug {

// Reads the whole collection into memory as JSON, then writes it to a new file. The target is
// checked before the database is opened, and the document is written under a build name and
// renamed last, so a failed write leaves nothing under the target name. Notes about the data go to
// standard error, the closing summary to standard output.
int Exportieren(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& ziel = aufruf.dateien.at(1);
    if (!vorbereitet({quelle}, ziel, ziele::Art::Datei)) return Fehlschlag;
    if (!zielFrei(ziel)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    // Declared outside the block so that the result outlives the database handle, which is
    // released before any writing starts.
    austausch::Ausfuhr ausfuhr;
    {
        std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
        if (!datenbank) return Fehlschlag;
        try {
            ausfuhr = austausch::Exportieren(*datenbank, fortschrittAnzeigen(QStringLiteral("Export")));
        } catch (const Fehler& f) {
            fehler() << "Die Sammlung aus " << quelle << " ließ sich nicht exportieren." << Qt::endl;
            fehlerMelden(f);
            return Fehlschlag;
        }
    }
    ziele::Rohbau rohbau(ziele::Bauname(ziel), ziele::Art::Datei);
    QFile::remove(rohbau.Pfad());
    try {
        ziele::DateiSchreiben(rohbau.Pfad(), ausfuhr.json, ziel);
    } catch (const Fehler& f) {
        fehler() << "Die Datei " << ziel << " ließ sich nicht schreiben." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    // eingesetzt has already reported its failure, for instance when the target appeared during
    // the export.
    if (!eingesetzt(rohbau.Pfad(), ziel)) return Fehlschlag;
    rohbau.Fertig();
    // Left-out rows and empty names do not make the export fail; the command still returns Erfolg.
    if (ausfuhr.verwaist > 0)
        fehler() << "Hinweis: " << ausfuhr.verwaist
                 << " Zeilen gehören zu keinem vorhandenen Cocktail oder Bar-Setup und sind nicht im Export."
                 << Qt::endl;
    if (ausfuhr.leereNamen == 1)
        fehler() << "Hinweis: 1 Eintrag hat einen leeren Namen; er steht so im Export." << Qt::endl;
    else if (ausfuhr.leereNamen > 1)
        fehler() << "Hinweis: " << ausfuhr.leereNamen
                 << " Einträge haben einen leeren Namen; sie stehen so im Export." << Qt::endl;
    aus() << "Export " << ziel << " geschrieben: " << ausfuhr.cocktails << " Cocktails, " << ausfuhr.gruppen
          << " Gruppen, " << ausfuhr.zutaten << " Zutaten, " << ausfuhr.deko << " Dekorationen, "
          << ausfuhr.setups << " Bar-Setups" << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
