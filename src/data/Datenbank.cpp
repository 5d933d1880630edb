#include "data/Datenbank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <utility>

#include "data/Fehler.h"
#include "data/Prozessschutz.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"
#include "data/Verbindung.h"

namespace db {

namespace {

// ";pwd=" and everything after it, taken literally: a password may hold ';', '=' or quotes.
QString kennwortAus(const QString& connect) {
    const int stelle = connect.indexOf(QLatin1String(";pwd="), 0, Qt::CaseInsensitive);
    if (stelle < 0) return QString();
    // Skips the five characters of the marker: ";pwd=a;b" gives "a;b".
    return connect.mid(stelle + 5);
}

}  // namespace

// ---- Database ----

Database::Database(std::shared_ptr<detail::Verbindung> v) : v_(std::move(v)) {}

Database::~Database() {
    // The check holds nothing but a read transaction: interrupted, it ends on its own; the
    // program does not wait for it (a page being read finishes first).
    if (pruefung_.joinable()) {
        v_->freigabe->beenden();
        pruefung_.detach();
    }
}

Recordset Database::OpenRecordset(const QString& sql, std::initializer_list<Variant> parameter) {
    return Recordset::Oeffnen(v_, sql, parameter);
}

// Translation comes before preparing, and the values are bound before the statement runs.
// ExecuteDirekt skips both steps.
void Database::Execute(const QString& sql, std::initializer_list<Variant> parameter) {
    const UebersetztesSql u = UebersetzeSql(sql);
    detail::Anweisung st = v_->vorbereiten(u.sql);
    v_->alleBinden(st.get(), parameter);
    v_->ausfuehren(st.get());
}

QString Database::Name() const { return v_->pfad; }

QString Database::Integritaetspruefung() {
    detail::Anweisung st = v_->vorbereiten(QStringLiteral("PRAGMA integrity_check"));
    // SQLite returns one row per finding, or a single "ok"; joined by line breaks, so callers can
    // compare with "ok" or cut out lines.
    QStringList zeilen;
    while (v_->schritt(st.get())) zeilen << detail::spaltenText(st.get(), 0);
    return zeilen.join(QLatin1Char('\n'));
}

void Database::SqlAusfuehren(const QString& sql) { v_->ausfuehren(sql); }

QStringList Database::Tabellennamen() {
    // The underscore is escaped because LIKE treats a bare one as any character: sqlite_sequence
    // is left out, while a table called sqlitedaten would be listed.
    detail::Anweisung st =
        v_->vorbereiten(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                       "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList namen;
    while (v_->schritt(st.get())) namen << detail::spaltenText(st.get(), 0);
    return namen;
}

bool Database::Beschreibbar() const { return !v_->freigabe || v_->freigabe->frei(); }

bool Database::NurLesbar() const { return v_->freigabe && v_->freigabe->nurLesen; }

bool Database::PruefungLaeuft() const { return v_->freigabe && v_->freigabe->laeuft(); }

bool Database::SchadenAbgewiesen() const { return v_->freigabe && v_->freigabe->abgewiesen; }

void Database::PruefungStarten(std::function<QString(Database&)> pruefung,
                               std::function<void(const Fehler&)> beiSchaden) {
    if (!pruefer_ || !v_->freigabe) return;
    std::shared_ptr<detail::Verbindung> verbindung = std::move(pruefer_);
    std::shared_ptr<detail::Schreibfreigabe> freigabe = v_->freigabe;
    freigabe->pruefungBeginnt(verbindung->roh());
    pruefung_ = std::thread([verbindung = std::move(verbindung), freigabe, pruefung = std::move(pruefung),
                             beiSchaden = std::move(beiSchaden)]() mutable {
        const QString pfad = verbindung->pfad;
        std::optional<Fehler> schaden;
        for (;;) {
            try {
                Database datei(verbindung);
                const QString befund = pruefung(datei);
                if (!befund.isEmpty())
                    schaden = Fehler(fehlernummer::DateiBeschaedigt, Schadensmeldung(pfad, befund));
                break;
            } catch (const Fehler& fehler) {
                if (freigabe->beendet()) break;
                // Another program writes: its lock ends, and then the check can read.
                if (fehler.Nummer() == fehlernummer::DateiGesperrt) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    continue;
                }
                // What the check cannot read, no write can be trusted with.
                schaden = Fehler(
                    fehlernummer::DateiBeschaedigt,
                    Schadensmeldung(
                        pfad,
                        QStringLiteral("Nummer: %1 %2").arg(fehler.Nummer()).arg(fehler.Beschreibung())),
                    fehler.EngineCode());
                break;
            }
        }
        // Its read lock ends before any write is let through.
        freigabe->pruefverbindungWeg();
        verbindung.reset();
        if (freigabe->beendet()) return;
        if (schaden) {
            freigabe->beschaedigt(*schaden);
            if (beiSchaden) beiSchaden(*schaden);
        } else {
            freigabe->geprueft();
        }
    });
}

QString Schadensmeldung(const QString& pfad, const QString& befund) {
    return Fehlermeldung(fehlernummer::DateiBeschaedigt, {QDir::toNativeSeparators(pfad)}) +
           QLatin1Char(' ') + befund +
           QStringLiteral(
               " In eine beschädigte Datei schreibt die Mixothek nicht: Sie können Rezepte ansehen und "
               "Eingaben abschreiben, gespeichert wird nichts. Beenden Sie das Programm, legen Sie die "
               "Datei beiseite und kopieren Sie Ihre letzte Sicherungskopie (von „mixothek-db sichern“) "
               "an ihre Stelle.");
}

// ---- Workspace ----

Workspace::Workspace(QString name, QString benutzer)
    : name_(std::move(name)), benutzer_(std::move(benutzer)) {}

void Workspace::SetzeWartezeit(int millisekunden) { detail::SetzeWartezeit(millisekunden); }
int Workspace::Wartezeit() { return detail::Wartezeit(); }
void Workspace::SetzeWarteanzeige(Warteanzeige* anzeige) { detail::SetzeWarteanzeige(anzeige); }

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& pfad, bool exklusiv, bool nurLesen,
                                                  const QString& connect) {
    // Never SQLITE_OPEN_CREATE: a missing file must stay missing.
    if (!QFileInfo(pfad).isFile()) throw Fehler::Aus(fehlernummer::DateiNichtGefunden, {pfad});
    QString kennwort = kennwortAus(connect);
    // Overwrites the password on every way out, also when connecting or a later check throws.
    const auto vergessen = qScopeGuard([&kennwort] { Ueberschreiben(kennwort); });
    auto v = detail::verbinden(pfad, nurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, kennwort);
    if (!nurLesen) detail::schreibrechtPruefen(*v);
    if (exklusiv) v->ausfuehren(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    detail::pruefen(*v);
    return std::shared_ptr<Database>(new Database(std::move(v)));
}

std::shared_ptr<Database> Workspace::OpenSammlung(const QString& pfad, const QString& connect) {
    if (!QFileInfo(pfad).isFile()) throw Fehler::Aus(fehlernummer::DateiNichtGefunden, {pfad});
    QString kennwort = kennwortAus(connect);
    const auto vergessen = qScopeGuard([&kennwort] { Ueberschreiben(kennwort); });
    // The check's connection reads first on a thread of its own. For an encrypted file that read
    // makes the key from the password (until then the engine holds a copy), as long a work as the
    // opening's own: it is left to the check, which begins beside the menu. A plain file's first
    // read is short and done beside the opening, where it measured faster than in the check.
    std::shared_ptr<detail::Verbindung> pruefer = detail::verbinden(pfad, SQLITE_OPEN_READONLY, kennwort);
    pruefer->stumm = true;
    std::thread ersteLesung;
    if (kennwort.isEmpty())
        ersteLesung = std::thread([&pruefer] {
            try {
                detail::pruefen(*pruefer);
            } catch (const Fehler&) {
                // A lock or a crashed writer's journal: the check itself reads again later.
            }
        });
    const auto abwarten = qScopeGuard([&ersteLesung] {
        if (ersteLesung.joinable()) ersteLesung.join();
    });
    // The engine opens a file it may not write for reading without a word; that is asked after.
    auto v = detail::verbinden(pfad, SQLITE_OPEN_READWRITE, kennwort);
    // The first read: a wrong key, a lock, a crashed writer's journal taken back.
    detail::pruefen(*v);
    v->freigabe = std::make_shared<detail::Schreibfreigabe>();
    v->freigabe->nurLesen = detail::schreibschutz(*v).has_value();
    auto datenbank = std::shared_ptr<Database>(new Database(std::move(v)));
    datenbank->pruefer_ = pruefer;
    return datenbank;
}

std::shared_ptr<Workspace> CreateWorkspace(const QString& name, const QString& benutzer, const QString&) {
    return std::make_shared<Workspace>(name, benutzer);
}

std::shared_ptr<Database> DatenbankErstellen(const QString& pfad, const QString& passwort) {
    // Must come before the guard below exists, or a refused call would delete the existing file.
    if (QFileInfo::exists(pfad)) throw Fehler::Aus(fehlernummer::DatenbankExistiert, {pfad});
    // A half-made file would be refused as existing the next time. Declared before the
    // database, so that the file is closed when it goes.
    struct HalbeDatei {
        const QString& pfad;
        bool fertig = false;
        ~HalbeDatei() {
            if (!fertig) QFile::remove(pfad);
        }
    } halbeDatei{pfad};
    auto datenbank = std::shared_ptr<Database>(
        new Database(detail::verbinden(pfad, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, passwort)));
    SchemaAnlegen(*datenbank);
    // Set only once the schema is complete; an exception from connecting or from SchemaAnlegen
    // leaves it false, and the file is removed.
    halbeDatei.fertig = true;
    return datenbank;
}

}  // namespace db
