/*
 * Opens or creates SQLite database files and runs statements on them. OpenDatabase and
 * DatenbankErstellen each build a connection and wrap it in a Database, whose methods prepare,
 * bind and step through that shared connection. Recordsets receive the same shared pointer.
 * Failures travel as exceptions, so cleanup hangs on scope guards and destructors.
 */
#include "data/Datenbank.h"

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
Database::~Database() = default;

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

void Database::ExecuteDirekt(const QString& sql) { v_->ausfuehren(sql); }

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
