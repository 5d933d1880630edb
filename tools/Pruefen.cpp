// mixothek-db pruefen DATEI
#include "Befehle.h"
#include "Integritaet.h"
#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"

namespace werkzeug {

namespace {

int anzahlZeilen(db::Database& datenbank, const char* tabelle) {
    db::Recordset satz = datenbank.OpenRecordset(QStringLiteral("SELECT count(*) FROM ") +
                                                 db::Zitiert(QString::fromUtf8(tabelle)));
    return satz.Fields(0).Value().toInt();
}

}  // namespace

bool pruefung(const QString& pfad, const QString& name, QTextStream& bericht) {
    if (Sondername(pfad)) {
        fehler() << "„" << pfad << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return false;
    }
    // Before opening, as at the program's start: with a format version of its header that it does
    // not know, the engine opens the file read-only, and every other check would pass, or not at
    // all, which it would tell as a wrong password.
    if (const QString kopf = db::Kopfbefund(pfad); !kopf.isEmpty()) {
        fehlerMelden(Fehler::Aus(fehlernummer::DateiBeschaedigt, {name}));
        fehler() << kopf << Qt::endl;
        return false;
    }
    const QString passwort = Datenbankpasswort();
    std::shared_ptr<db::Database> datenbank = oeffnen(pfad, passwort, true);
    if (!datenbank) return false;
    bericht << "Datenbank " << name << ": geöffnet (" << verschluesselung(passwort) << ")" << Qt::endl;

    bool bestanden = true;
    try {
        const QStringList abweichungen = db::SchemaAbweichungen(*datenbank);
        if (abweichungen.isEmpty()) {
            bericht << "Tabellen: alle neun vollständig" << Qt::endl;
        } else {
            bestanden = false;
            fehler() << "Tabellen: unvollständig" << Qt::endl;
            for (const QString& a : abweichungen) fehler() << "  " << a << Qt::endl;
        }

        if (const QString laenge = db::Laengenbefund(*datenbank); !laenge.isEmpty()) {
            bestanden = false;
            fehler() << laenge << Qt::endl;
        }

        const QString befund = datenbank->Integritaetspruefung();
        if (befund == QLatin1String("ok")) {
            bericht << "Integrität: in Ordnung" << Qt::endl;
        } else {
            bestanden = false;
            fehler() << "Integrität: beschädigt" << Qt::endl;
            const QStringList zeilen = befund.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& zeile : integritaet::Zusammenfassung(zeilen))
                fehler() << "  " << zeile << Qt::endl;
            // The engine lists up to a hundred findings; the first few tell enough.
            fehler() << "  Die Meldungen der Datenbank-Engine (englisch):" << Qt::endl;
            for (const QString& zeile : zeilen.mid(0, 10)) fehler() << "    " << zeile << Qt::endl;
            if (zeilen.size() > 10) fehler() << "    … und " << zeilen.size() - 10 << " weitere" << Qt::endl;
        }

        // Every row read once: a damaged page of an encrypted file shows only when it is read.
        for (const QString& tabelle : datenbank->Tabellennamen())
            datenbank->OpenRecordset(QStringLiteral("SELECT * FROM ") + db::Zitiert(tabelle)).Close();

        if (bestanden)
            bericht << "Inhalt: " << anzahlZeilen(*datenbank, db::tabelle::cocktails) << " Cocktails, "
                    << anzahlZeilen(*datenbank, db::tabelle::zutaten) << " Zutaten, "
                    << anzahlZeilen(*datenbank, db::tabelle::zutatensetup) << " Bar-Setups" << Qt::endl;
    } catch (const Fehler& f) {
        bestanden = false;
        fehler() << "Die Datenbank " << name << " ließ sich nicht vollständig lesen." << Qt::endl;
        fehlerMelden(f, pfad, name);
    }
    return bestanden;
}

int Pruefen(const Aufruf& aufruf) {
    const QString& pfad = aufruf.dateien.at(0);
    if (!vorbereitet({pfad}, QString(), ziele::Art::Datei)) return Fehlschlag;
    if (!pruefung(pfad, pfad, aus())) {
        fehler() << "Prüfung nicht bestanden." << Qt::endl;
        return Fehlschlag;
    }
    aus() << "Prüfung bestanden." << Qt::endl;
    return Erfolg;
}

}  // namespace werkzeug
