// mixothek-db: creates a database file for the program (empty or with the sample collection)
// and checks an existing one. Messages are German; every failure ends with a non-zero code.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <utility>

#include "Beispiele.h"
#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"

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

// Read here only; never printed, also not in part or as its length.
QString Datenbankpasswort() { return qEnvironmentVariable("MIXOTHEK_DATENBANKPASSWORT"); }

QString verschluesselung(const QString& passwort) {
    return passwort.isEmpty() ? QStringLiteral("unverschlüsselt") : QStringLiteral("verschlüsselt");
}

void fehlerMelden(const Fehler& f) {
    fehler() << "Nummer: " << f.Nummer() << '\n' << f.Beschreibung() << Qt::endl;
}

int aufrufZeigen() {
    fehler()
        << "Aufruf:\n"
           "  mixothek-db anlegen DATEI [--beispiele]\n"
           "      legt eine neue Datenbank an, mit --beispiele samt der Beispielsammlung;\n"
           "      eine vorhandene Datei bleibt unangetastet.\n"
           "  mixothek-db pruefen DATEI\n"
           "      prüft, ob sich die Datenbank öffnen lässt, alle Tabellen hat und unbeschädigt ist.\n"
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

// Forgets a file under construction unless it has been put in its place.
class Rohbau {
public:
    explicit Rohbau(QString pfad) : pfad_(std::move(pfad)) {}
    Rohbau(const Rohbau&) = delete;
    Rohbau& operator=(const Rohbau&) = delete;
    ~Rohbau() {
        if (pfad_.isEmpty()) return;
        QFile::remove(pfad_);
        QFile::remove(pfad_ + QStringLiteral("-journal"));
    }
    const QString& Pfad() const { return pfad_; }
    void Fertig() { pfad_.clear(); }

private:
    QString pfad_;
};

// The rename is only durable once the folder's entry is on disk as well.
void OrdnerSichern(const QString& ordner) {
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file is built under a name of its own in the same folder and renamed into place when its
// last transaction is committed: a new file appears complete or not at all, also when the tool
// is killed half-way, and a later run is not refused by a half-made file.
int anlegen(const QString& pfad, bool mitBeispielen) {
    if (Sondername(pfad)) {
        fehler() << "„" << pfad << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        return Fehlschlag;
    }
    const QFileInfo info(pfad);
    if (info.exists() || info.isSymLink()) {
        fehler() << "Die Datei " << pfad << " gibt es schon; sie wird nicht überschrieben." << Qt::endl;
        return Fehlschlag;
    }
    const QString passwort = Datenbankpasswort();
    int cocktails = 0;
    try {
        Rohbau rohbau(info.absoluteDir().filePath(
            QStringLiteral(".%1.entsteht-%2").arg(info.fileName()).arg(QCoreApplication::applicationPid())));
        QFile::remove(rohbau.Pfad());
        {
            std::shared_ptr<db::Database> datenbank = db::DatenbankErstellen(rohbau.Pfad(), passwort);
            if (mitBeispielen) cocktails = beispiele::Einfuegen(*datenbank);
        }
        if (!QFile::rename(rohbau.Pfad(), pfad)) {
            fehler() << "Die Datei " << pfad
                     << (QFileInfo::exists(pfad) ? " gibt es inzwischen; sie wird nicht überschrieben."
                                                 : " ließ sich nicht anlegen.")
                     << Qt::endl;
            return Fehlschlag;
        }
        rohbau.Fertig();
        OrdnerSichern(info.absolutePath());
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

int pruefen(const QString& pfad) {
    if (Sondername(pfad)) {
        fehler() << "„" << pfad << "“ ist kein Dateiname für eine Datenbank." << Qt::endl;
        fehler() << "Prüfung nicht bestanden." << Qt::endl;
        return Fehlschlag;
    }
    const QString passwort = Datenbankpasswort();
    const OhneSpuren spuren(pfad);
    std::shared_ptr<db::Database> datenbank;
    try {
        auto arbeitsbereich =
            db::CreateWorkspace(QStringLiteral("Cocktail"), QStringLiteral("Admin"), QString());
        datenbank = arbeitsbereich->OpenDatabase(pfad, false, true, QStringLiteral(";pwd=") + passwort);
    } catch (const Fehler& f) {
        fehler() << "Die Datenbank " << pfad << " lässt sich nicht öffnen." << Qt::endl;
        fehlerMelden(f);
        if (f.Nummer() == fehlernummer::FalschesKennwort && passwort.isEmpty())
            fehler() << "Ist sie verschlüsselt, muss MIXOTHEK_DATENBANKPASSWORT ihr Kennwort enthalten."
                     << Qt::endl;
        fehler() << "Prüfung nicht bestanden." << Qt::endl;
        return Fehlschlag;
    }
    aus() << "Datenbank " << pfad << ": geöffnet (" << verschluesselung(passwort) << ")" << Qt::endl;

    bool bestanden = true;
    try {
        const QStringList abweichungen = db::SchemaAbweichungen(*datenbank);
        if (abweichungen.isEmpty()) {
            aus() << "Tabellen: alle neun vollständig" << Qt::endl;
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
            aus() << "Integrität: in Ordnung" << Qt::endl;
        } else {
            bestanden = false;
            fehler() << "Integrität: beschädigt" << Qt::endl;
            // The engine lists up to a hundred findings; the first few tell enough.
            const QStringList zeilen = befund.split(QLatin1Char('\n'));
            for (const QString& zeile : zeilen.mid(0, 10)) fehler() << "  " << zeile << Qt::endl;
            if (zeilen.size() > 10) fehler() << "  … und " << zeilen.size() - 10 << " weitere" << Qt::endl;
        }

        // Every row read once: a damaged page of an encrypted file shows only when it is read.
        for (const QString& tabelle : datenbank->Tabellennamen())
            datenbank->OpenRecordset(QStringLiteral("SELECT * FROM ") + db::Zitiert(tabelle)).Close();

        if (bestanden)
            aus() << "Inhalt: " << anzahlZeilen(*datenbank, db::tabelle::cocktails) << " Cocktails, "
                  << anzahlZeilen(*datenbank, db::tabelle::zutaten) << " Zutaten, "
                  << anzahlZeilen(*datenbank, db::tabelle::zutatensetup) << " Bar-Setups" << Qt::endl;
    } catch (const Fehler& f) {
        bestanden = false;
        fehler() << "Die Datenbank " << pfad << " ließ sich nicht vollständig lesen." << Qt::endl;
        fehlerMelden(f);
    }

    if (!bestanden) {
        fehler() << "Prüfung nicht bestanden." << Qt::endl;
        return Fehlschlag;
    }
    aus() << "Prüfung bestanden." << Qt::endl;
    return Erfolg;
}

}  // namespace

int main(int argc, char* argv[]) {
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
        return anlegen(dateien.first(), mitBeispielen);
    }
    if (befehl == QLatin1String("pruefen")) {
        if (argumente.size() != 2 || argumente[1].startsWith(QLatin1Char('-'))) return aufrufZeigen();
        return pruefen(argumente[1]);
    }
    return aufrufZeigen();
}
