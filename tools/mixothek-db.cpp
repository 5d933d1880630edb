// mixothek-db: creates a database file for the program (empty or with the sample collection),
// checks, backs up, exports and imports one, and writes its recipe cards and homepage.
// Messages are German; every failure ends with a non-zero code.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>
#include <cerrno>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "Integritaet.h"
#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Prozessschutz.h"
#include "data/Schema.h"
#include "data/Sicherung.h"
#include "data/SqlDialekt.h"
#include "data/Ziele.h"
#include "sammlung/Austausch.h"
#include "sammlung/Beispiele.h"
#include "sammlung/Web.h"

namespace {

constexpr int Erfolg = 0;
constexpr int Fehlschlag = 1;
constexpr int FalscherAufruf = 2;

QTextStream& aus() {
    static QTextStream strom(stdout);
    return strom;
}

QTextStream& fehler() {
    static QTextStream strom(stderr);
    return strom;
}

// Read here only; never printed, also not in part or as its length. main() has taken it out of
// the environment.
QString Datenbankpasswort() { return db::Umgebungskennwort().value_or(QString()); }

QString verschluesselung(const QString& passwort) {
    return passwort.isEmpty() ? QStringLiteral("unverschlüsselt") : QStringLiteral("verschlüsselt");
}

// `bau`, the name a file is built under, is called by the name it gets: the user knows no other.
void fehlerMelden(const Fehler& f, const QString& bau = {}, const QString& ziel = {}) {
    QString beschreibung = f.Beschreibung();
    if (!bau.isEmpty()) beschreibung.replace(bau, ziel);
    fehler() << "Nummer: " << f.Nummer() << '\n' << beschreibung << Qt::endl;
}

int aufrufZeigen() {
    fehler()
        << "Aufruf:\n"
           "  mixothek-db anlegen DATEI [--beispiele]\n"
           "      legt eine neue Datenbank an, mit --beispiele samt der Beispielsammlung;\n"
           "      eine vorhandene Datei bleibt unangetastet.\n"
           "  mixothek-db pruefen DATEI\n"
           "      prüft, ob sich die Datenbank öffnen lässt, alle Tabellen hat und unbeschädigt ist.\n"
           "  mixothek-db sichern DATEI ZIEL\n"
           "      schreibt eine geprüfte Sicherungskopie, auch während das Programm die Datei offen hat.\n"
           "  mixothek-db export DATEI ZIEL.json\n"
           "      schreibt die ganze Sammlung als JSON-Dokument.\n"
           "  mixothek-db import QUELLE.json NEUEDATEI\n"
           "      legt aus einem solchen Dokument eine neue Datenbank an.\n"
           "  mixothek-db rezepte DATEI ZIEL.jsonld\n"
           "      schreibt alle Cocktails als Rezeptkarten (schema.org Recipe, JSON-LD).\n"
           "  mixothek-db homepage DATEI ORDNER\n"
           "      schreibt die Sammlung als statische Webseiten in ORDNER.\n"
           "sichern, export und import überschreiben keine vorhandene Datei.\n"
           "Ist die Umgebungsvariable MIXOTHEK_DATENBANKPASSWORT gesetzt und nicht leer, wird die Datei\n"
           "mit diesem Kennwort verschlüsselt bzw. geöffnet, sonst unverschlüsselt."
        << Qt::endl;
    return FalscherAufruf;
}

// Names the engine takes for something other than a file: nothing would be written there.
bool Sondername(const QString& pfad) {
    return pfad.isEmpty() || pfad == QLatin1String(":memory:") ||
           pfad.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

using ziele::Rohbau;

// Puts a finished file in its place, never over an existing one, also when one appears in the
// meantime; the rename is only durable once the folder's entry is on disk as well.
bool eingesetzt(const QString& fertig, const QString& ziel) {
    const int grund = ziele::Umbenennen(fertig, ziel, ziele::Weise::Neu);
    if (grund == 0) {
        ziele::OrdnerSichern(QFileInfo(ziel).absolutePath());
        return true;
    }
    if (grund == EEXIST)
        fehler() << "Die Datei " << ziel << " gibt es inzwischen; sie wird nicht überschrieben." << Qt::endl;
    else
        fehler() << "Die Datei " << ziel << " ließ sich nicht anlegen: " << ziele::Systemgrund(grund)
                 << Qt::endl;
    return false;
}

// A target is refused before any work: nothing is written over, nothing written in vain.
bool zielFrei(const QString& pfad) {
    if (Sondername(pfad)) {
        fehler() << "„" << pfad << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return false;
    }
    const QFileInfo info(pfad);
    if (info.exists() || info.isSymLink()) {
        fehler() << "Die Datei " << pfad << " gibt es schon; sie wird nicht überschrieben." << Qt::endl;
        return false;
    }
    return true;
}

QString bauname(const QString& pfad) { return ziele::Bauname(pfad); }

// Before a command's work: what killed runs left beside its files goes, and a target that would
// hit the source or a file the engine keeps beside a database is refused.
bool vorbereitet(const QStringList& quellen, const QString& ziel, ziele::Art art) {
    ziele::SignaleAbfangen();
    QStringList ordner;
    for (const QString& pfad : quellen + QStringList{ziel})
        if (!pfad.isEmpty()) ordner << QFileInfo(ziele::Aufgeloest(pfad)).absolutePath();
    ordner.removeDuplicates();
    for (const QString& o : ordner) ziele::Aufraeumen(o, web::BaustelleAufraeumen);
    if (ziel.isNull()) return true;
    if (art == ziele::Art::Datenbank && Sondername(ziel)) return true;  // the command's own report
    if (const QString befund = ziele::Zielbefund(ziel, quellen, art); !befund.isEmpty()) {
        fehler() << befund << Qt::endl;
        return false;
    }
    return true;
}

// Progress of a long run on standard error: every hundredth cocktail and the last.
web::Fortschritt fortschrittAnzeigen(const QString& was) {
    return [was](qsizetype erledigt, qsizetype gesamt) {
        if (erledigt % 100 == 0 || erledigt == gesamt)
            fehler() << was << ": " << erledigt << " von " << gesamt << " Cocktails" << Qt::endl;
    };
}

// The file is built under a name of its own in the same folder and renamed into place when its
// last transaction is committed: a new file appears complete or not at all, also when the tool
// is killed half-way, and a later run is not refused by a half-made file.
bool neueDatenbank(const QString& pfad, const QString& passwort,
                   const std::function<void(db::Database&)>& fuellen) {
    Rohbau rohbau(bauname(pfad), ziele::Art::Datenbank);
    QFile::remove(rohbau.Pfad());
    try {
        std::shared_ptr<db::Database> datenbank = db::DatenbankErstellen(rohbau.Pfad(), passwort);
        fuellen(*datenbank);
    } catch (const Fehler& f) {
        throw Fehler(f.Nummer(), QString(f.Beschreibung()).replace(rohbau.Pfad(), pfad), f.EngineCode());
    }
    if (!eingesetzt(rohbau.Pfad(), pfad)) return false;
    rohbau.Fertig();
    return true;
}

int anlegen(const QString& pfad, bool mitBeispielen) {
    if (!zielFrei(pfad)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    int cocktails = 0;
    try {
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

int anzahlZeilen(db::Database& datenbank, const char* tabelle) {
    db::Recordset satz = datenbank.OpenRecordset(QStringLiteral("SELECT count(*) FROM ") +
                                                 db::Zitiert(QString::fromUtf8(tabelle)));
    return satz.Fields(0).Value().toInt();
}

// A check changes nothing on disk: the engine makes the shared-memory and log files of a file
// in write-ahead mode when it opens one; those it made are taken away again after closing.
class OhneSpuren {
public:
    explicit OhneSpuren(const QString& pfad) {
        for (const char* endung : {"-wal", "-shm"}) {
            const QString datei = pfad + QString::fromLatin1(endung);
            if (!QFileInfo::exists(datei)) neu_ << datei;
        }
    }
    OhneSpuren(const OhneSpuren&) = delete;
    OhneSpuren& operator=(const OhneSpuren&) = delete;
    ~OhneSpuren() {
        for (const QString& datei : neu_) QFile::remove(datei);
    }

private:
    QStringList neu_;
};

// Opens a file as the program would, with the password of the environment; a failure is
// reported, with a hint when the file may need a password.
std::shared_ptr<db::Database> oeffnen(const QString& pfad, const QString& passwort, bool nurLesen) {
    try {
        db::NebendateienPruefen(pfad);
        auto arbeitsbereich =
            db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        return arbeitsbereich->OpenDatabase(pfad, false, nurLesen, QStringLiteral(";pwd=") + passwort);
    } catch (const Fehler& f) {
        fehler() << "Die Datenbank " << pfad << " lässt sich nicht öffnen." << Qt::endl;
        fehlerMelden(f);
        if (f.Nummer() == fehlernummer::FalschesKennwort && passwort.isEmpty())
            fehler() << "Ist sie verschlüsselt, muss MIXOTHEK_DATENBANKPASSWORT ihr Kennwort enthalten."
                     << Qt::endl;
        return nullptr;
    }
}

// The whole check; what passes goes to `bericht`, every finding to standard error. `name` is
// how the file is called in the report.
bool pruefung(const QString& pfad, const QString& name, QTextStream& bericht) {
    if (Sondername(pfad)) {
        fehler() << "„" << pfad << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return false;
    }
    const QString passwort = Datenbankpasswort();
    const OhneSpuren spuren(pfad);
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

int pruefen(const QString& pfad) {
    if (!pruefung(pfad, pfad, aus())) {
        fehler() << "Prüfung nicht bestanden." << Qt::endl;
        return Fehlschlag;
    }
    aus() << "Prüfung bestanden." << Qt::endl;
    return Erfolg;
}

// How long a backup waits for another program's lock; for the tests, which hold one on purpose.
int sicherungsWartezeit() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("MIXOTHEK_SICHERN_WARTEN_MS", &ok);
    return ok && ms >= 0 ? ms : 10000;
}

// The copy is made under a name of its own beside the target, checked as `pruefen` checks a
// file, and only then renamed into place.
int sichern(const QString& quelle, const QString& ziel) {
    if (Sondername(quelle)) {
        fehler() << "„" << quelle << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return Fehlschlag;
    }
    if (!zielFrei(ziel)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    const int warten = sicherungsWartezeit();
    db::Workspace::SetzeWartezeit(warten);
    {
        // The usual report for a missing file, a wrong password, a foreign file.
        const OhneSpuren spuren(quelle);
        if (!oeffnen(quelle, passwort, true)) return Fehlschlag;
    }
    Rohbau rohbau(bauname(ziel), ziele::Art::Datenbank);
    QFile::remove(rohbau.Pfad());
    try {
        const OhneSpuren spuren(quelle);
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

bool dateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    if (datei.write(inhalt) != inhalt.size() || !datei.flush()) return false;
    if (::fsync(datei.handle()) != 0) return false;
    datei.close();
    return datei.error() == QFileDevice::NoError;
}

int exportieren(const QString& quelle, const QString& ziel) {
    if (!zielFrei(ziel)) return Fehlschlag;
    const QString passwort = Datenbankpasswort();
    austausch::Ausfuhr ausfuhr;
    {
        const OhneSpuren spuren(quelle);
        std::shared_ptr<db::Database> datenbank = oeffnen(quelle, passwort, true);
        if (!datenbank) return Fehlschlag;
        try {
            ausfuhr = austausch::Ausfuehren(*datenbank, fortschrittAnzeigen(QStringLiteral("Export")));
        } catch (const Fehler& f) {
            fehler() << "Die Sammlung aus " << quelle << " ließ sich nicht exportieren." << Qt::endl;
            fehlerMelden(f);
            return Fehlschlag;
        }
    }
    Rohbau rohbau(bauname(ziel), ziele::Art::Datei);
    QFile::remove(rohbau.Pfad());
    if (!dateiSchreiben(rohbau.Pfad(), ausfuhr.dokument.toJson(QJsonDocument::Indented))) {
        fehler() << "Die Datei " << ziel << " ließ sich nicht schreiben." << Qt::endl;
        return Fehlschlag;
    }
    if (!eingesetzt(rohbau.Pfad(), ziel)) return Fehlschlag;
    rohbau.Fertig();
    if (ausfuhr.verwaist > 0)
        fehler() << "Hinweis: " << ausfuhr.verwaist
                 << " Zeilen gehören zu keinem vorhandenen Cocktail oder Bar-Setup und sind nicht im Export."
                 << Qt::endl;
    const QJsonObject wurzel = ausfuhr.dokument.object();
    aus() << "Export " << ziel << " geschrieben: " << ausfuhr.cocktails << " Cocktails, "
          << wurzel.value(QStringLiteral("gruppen")).toArray().size() << " Gruppen, "
          << wurzel.value(QStringLiteral("zutaten")).toArray().size() << " Zutaten, "
          << wurzel.value(QStringLiteral("deko")).toArray().size() << " Dekorationen, "
          << wurzel.value(QStringLiteral("setups")).toArray().size() << " Bar-Setups" << Qt::endl;
    return Erfolg;
}

int importieren(const QString& quelle, const QString& ziel) {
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
        if (!neueDatenbank(ziel, passwort, [&](db::Database& datenbank) {
                austausch::Einfuegen(datenbank, sammlung, fortschrittAnzeigen(QStringLiteral("Import")));
            }))
            return Fehlschlag;
    } catch (const Fehler& f) {
        fehler() << "Die Datenbank " << ziel << " konnte nicht angelegt werden." << Qt::endl;
        fehlerMelden(f);
        return Fehlschlag;
    }
    aus() << "Datenbank " << ziel << " aus " << quelle << " angelegt (" << verschluesselung(passwort)
          << "): " << sammlung.cocktails.size() << " Cocktails, " << sammlung.gruppen.size() << " Gruppen, "
          << sammlung.zutaten.size() << " Zutaten, " << sammlung.deko.size() << " Dekorationen, "
          << sammlung.setups.size() << " Bar-Setups" << Qt::endl;
    return Erfolg;
}

int rezepte(const QString& quelle, const QString& ziel) {
    const QString passwort = Datenbankpasswort();
    const OhneSpuren spuren(quelle);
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

int homepage(const QString& quelle, const QString& ordner) {
    const QString passwort = Datenbankpasswort();
    const OhneSpuren spuren(quelle);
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

}  // namespace

int main(int argc, char* argv[]) {
    db::ProzessSchuetzen();
    QCoreApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments().mid(1);
    if (argumente.isEmpty()) return aufrufZeigen();

    const QString befehl = argumente.first();
    if (befehl == QLatin1String("anlegen")) {
        QStringList dateien;
        bool mitBeispielen = false;
        for (const QString& a : argumente.mid(1)) {
            if (a == QLatin1String("--beispiele"))
                mitBeispielen = true;
            else if (a.startsWith(QLatin1Char('-')))
                return aufrufZeigen();
            else
                dateien << a;
        }
        if (dateien.size() != 1) return aufrufZeigen();
        if (!vorbereitet({}, dateien.first(), ziele::Art::Datenbank)) return Fehlschlag;
        return anlegen(dateien.first(), mitBeispielen);
    }

    // The other commands take their files and no option.
    const QStringList dateien = argumente.mid(1);
    for (const QString& a : dateien)
        if (a.startsWith(QLatin1Char('-'))) return aufrufZeigen();
    if (befehl == QLatin1String("pruefen")) {
        if (dateien.size() != 1) return aufrufZeigen();
        if (!vorbereitet({dateien[0]}, QString(), ziele::Art::Datei)) return Fehlschlag;
        return pruefen(dateien[0]);
    }
    using Befehl = int (*)(const QString&, const QString&);
    using ziele::Art;
    const std::tuple<const char*, Befehl, Art> zweistellig[] = {
        {"sichern", sichern, Art::Datenbank},    {"export", exportieren, Art::Datei},
        {"import", importieren, Art::Datenbank}, {"rezepte", rezepte, Art::Datei},
        {"homepage", homepage, Art::Ordner},
    };
    for (const auto& [name, ausfuehren, art] : zweistellig)
        if (befehl == QLatin1String(name)) {
            if (dateien.size() != 2) return aufrufZeigen();
            if (!vorbereitet({dateien[0]}, dateien[1], art)) return Fehlschlag;
            return ausfuehren(dateien[0], dateien[1]);
        }
    return aufrufZeigen();
}
