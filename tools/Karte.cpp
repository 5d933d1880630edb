// mixothek-db karte DATEI SETUP ZIEL.pdf
#include "sammlung/Karte.h"

#include <QDate>

#include "Befehle.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "druck/Druck.h"

namespace werkzeug {

// Turns the cocktails of one bar setup into a PDF menu. The target is checked first, then the menu
// is read completely into memory, and only after the database handle is released is the PDF made
// and stored. Each stage returns Fehlschlag on its own, so a later one can rely on the earlier
// ones.
bool SetupVorhanden(db::Database& datenbank, const QString& setup);

int Karte(const Aufruf& aufruf) {
    const QString& quelle = aufruf.dateien.at(0);
    const QString& setup = aufruf.dateien.at(1);
    const QString& ziel = aufruf.dateien.at(2);
    if (!vorbereitet({quelle}, ziel, ziele::Art::Datei)) return Fehlschlag;
    if (!zielFrei(ziel)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    // Filled inside the block below but needed after it, for the count and the PDF.
    karte::Karte karte;
    {
        std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
        if (!datenbank) return Fehlschlag;
        try {
            if (!SetupVorhanden(*datenbank, setup)) return Fehlschlag;
            karte = karte::KarteLesen(*datenbank, setup);
        } catch (const Fehler& f) {
            fehler() << "Die Karte aus " << quelle << " ließ sich nicht lesen." << Qt::endl;
            fehlerMelden(f);
            return Fehlschlag;
        }
    }
    // A setup that exists but yields no cocktail is a failure too, and no PDF is written for it.
    if (karte.Anzahl() == 0) {
        fehler() << karte::LeereKarte(setup) << Qt::endl;
        return Fehlschlag;
    }
    try {
        druck::PdfAblegen(druck::KartePdf(karte, QDate::currentDate()), ziel, false);
    } catch (const Fehler& f) {
        fehler() << "Die Datei " << ziel << " ließ sich nicht schreiben." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    aus() << "Getränkekarte " << ziel << " geschrieben: " << karte.Anzahl()
          << (karte.Anzahl() == 1 ? " Cocktail" : " Cocktails") << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
