#include "data/Datenbank.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <utility>

#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"
#include "data/Textvergleich.h"

namespace db {

namespace detail {

struct DbSchliessen {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct AnweisungFreigeben {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using DbHandle = std::unique_ptr<sqlite3, DbSchliessen>;
using Anweisung = std::unique_ptr<sqlite3_stmt, AnweisungFreigeben>;

namespace {

QString zitiert(const QString& name) {
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString ausUtf8(const unsigned char* text, int laenge) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text), laenge);
}

QString ausUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

[[noreturn]] void keinAktuellerDatensatz() {
    throw Fehler(fehlernummer::KeinAktuellerDatensatz, QStringLiteral("Kein aktueller Datensatz."));
}

[[noreturn]] void ohneAddNew() {
    throw Fehler(3020, QStringLiteral("Update oder CancelUpdate ohne AddNew."));
}

[[noreturn]] void nichtAktualisierbar() {
    throw Fehler(
        fehlernummer::SatzNichtAktualisierbar,
        QStringLiteral("Die Datensatzgruppe kann nicht aktualisiert werden: sie liest nicht aus genau "
                       "einer Tabelle."));
}

[[noreturn]] void geschlossen() {
    throw Fehler(3420, QStringLiteral("Objekt ungültig oder nicht mehr festgelegt."));
}

// ucase(): the program's own upper-casing inside SQL; Null stays Null.
void ucaseFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char* text = sqlite3_value_text(argv[0]);
    const QByteArray gross = Grossschreibung(ausUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    sqlite3_result_text(ctx, gross.constData(), static_cast<int>(gross.size()), SQLITE_TRANSIENT);
}

int deutschVergleichen(void*, int laengeA, const void* a, int laengeB, const void* b) {
    return Textvergleich(QString::fromUtf8(static_cast<const char*>(a), laengeA),
                         QString::fromUtf8(static_cast<const char*>(b), laengeB));
}

}  // namespace

struct Verbindung {
    DbHandle db;
    QString pfad;

    sqlite3* roh() const { return db.get(); }

    // The engine's failure as the one exception type, with the classic numbers where one fits.
    [[noreturn]] void fehler(int rc) const {
        const int primaer = rc & 0xff;
        const QString meldung = ausUtf8(sqlite3_errmsg(roh()));
        const int erweitert = sqlite3_extended_errcode(roh());
        switch (primaer) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                throw Fehler(
                    fehlernummer::DateiGesperrt,
                    QStringLiteral("Die Datei '%1' wird von einem anderen Programm verwendet und ist "
                                   "gesperrt.")
                        .arg(pfad));
            case SQLITE_NOTADB:
                throw Fehler(
                    fehlernummer::FalschesKennwort,
                    QStringLiteral("Falsches Kennwort, oder die Datei '%1' ist keine Datenbank.").arg(pfad));
            case SQLITE_CORRUPT:
                throw Fehler(fehlernummer::DateiBeschaedigt,
                             QStringLiteral("Die Datenbank '%1' ist beschädigt.").arg(pfad));
            case SQLITE_CONSTRAINT:
                if (erweitert == SQLITE_CONSTRAINT_UNIQUE || erweitert == SQLITE_CONSTRAINT_PRIMARYKEY ||
                    rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
                    throw Fehler(
                        fehlernummer::DoppelterSchluessel,
                        QStringLiteral("Die Änderungen wurden nicht durchgeführt, weil sie doppelte Werte "
                                       "in einem eindeutigen Schlüssel erzeugen würden."));
                break;
            case SQLITE_ERROR: {
                static const QRegularExpression existiert(QStringLiteral("^table (.+) already exists$"));
                static const QRegularExpression fehlt(QStringLiteral("^no such table: (.+)$"));
                if (const auto m = existiert.match(meldung); m.hasMatch())
                    throw Fehler(fehlernummer::TabelleExistiert,
                                 QStringLiteral("Die Tabelle '%1' existiert bereits.").arg(m.captured(1)));
                if (const auto m = fehlt.match(meldung); m.hasMatch())
                    throw Fehler(fehlernummer::TabelleFehlt,
                                 QStringLiteral("Die Tabelle '%1' wurde nicht gefunden.").arg(m.captured(1)));
                break;
            }
            default:
                break;
        }
        throw Fehler(fehlernummer::EngineBasis + primaer, QStringLiteral("Datenbankfehler: ") + meldung);
    }

    // Read each time: a changed waiting time holds for connections that are open already.
    void warten() const { sqlite3_busy_timeout(roh(), Workspace::Wartezeit()); }

    Anweisung vorbereiten(const QString& sql) const {
        warten();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        const int rc =
            sqlite3_prepare_v2(roh(), text.constData(), static_cast<int>(text.size()), &st, nullptr);
        Anweisung anweisung(st);
        if (rc != SQLITE_OK) fehler(rc);
        return anweisung;
    }

    void binden(sqlite3_stmt* st, int stelle, const Variant& wert) const {
        int rc = SQLITE_OK;
        switch (wert.typ()) {
            case Variant::Typ::Null:
                rc = sqlite3_bind_null(st, stelle);
                break;
            case Variant::Typ::Ganzzahl:
            case Variant::Typ::Boolesch:
                rc = sqlite3_bind_int64(st, stelle, wert.toLongLong());
                break;
            case Variant::Typ::Kommazahl:
                rc = sqlite3_bind_double(st, stelle, wert.toDouble());
                break;
            case Variant::Typ::Text: {
                const QByteArray text = wert.toString().toUtf8();
                rc = sqlite3_bind_text(st, stelle, text.constData(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT);
                break;
            }
        }
        if (rc != SQLITE_OK) fehler(rc);
    }

    template <typename Werte>
    void alleBinden(sqlite3_stmt* st, const Werte& werte) const {
        int stelle = 1;
        for (const Variant& wert : werte) binden(st, stelle++, wert);
    }

    // Runs a statement to its end; returns whether a row came.
    bool ausfuehren(sqlite3_stmt* st) const {
        bool zeile = false;
        for (;;) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                zeile = true;
                continue;
            }
            if (rc == SQLITE_DONE) return zeile;
            fehler(rc);
        }
    }

    void einrichten() {
        sqlite3_extended_result_codes(roh(), 1);
        warten();
        sqlite3_create_function_v2(roh(), "ucase", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   &ucaseFunktion, nullptr, nullptr, nullptr);
        sqlite3_create_collation_v2(roh(), SortierKollation, SQLITE_UTF8, nullptr, &deutschVergleichen,
                                    nullptr);
    }
};

struct Tabellenspalte {
    QString name;
    bool boolesch = false;
};

struct Satzdaten {
    std::shared_ptr<Verbindung> v;
    bool offen = true;

    QStringList namen;              // the visible columns
    std::vector<bool> boolesch;     // declared BOOLEAN: read as a boolean
    std::vector<QString> herkunft;  // the table column a result column comes from, if any
    std::vector<std::vector<Variant>> zeilen;
    std::vector<qint64> zeilenIds;
    int pos = 0;                    // -1 before the first row, zeilen.size() after the last
    bool aktuellGeloescht = false;  // Delete leaves the position between two rows

    QString tabelle;  // updatable: the table, as the schema names it; otherwise empty
    bool tabelleGeladen = false;
    std::vector<Tabellenspalte> tabellenspalten;
    bool autonummer = false;  // the table numbers its nr through sqlite_sequence
    QString nrSpalte;         // the table's name of that column
    int nrIndex = -1;         // its position in the set, -1 when the set does not show it

    bool neu = false;  // AddNew pending
    std::vector<Variant> puffer;
    std::vector<bool> gesetzt;

    int groesse() const { return static_cast<int>(zeilen.size()); }
    bool eof() const { return !aktuellGeloescht && pos >= groesse(); }
    bool bof() const { return !aktuellGeloescht && (pos < 0 || zeilen.empty()); }

    void offenPruefen() const {
        if (!offen) geschlossen();
    }

    void aktualisierbarPruefen() const {
        if (tabelle.isEmpty()) nichtAktualisierbar();
    }

    void tabelleLaden() {
        if (tabelleGeladen) return;
        Anweisung info = v->vorbereiten(QStringLiteral("PRAGMA table_info(%1)").arg(zitiert(tabelle)));
        bool nrIstSchluessel = false;
        int rc = sqlite3_step(info.get());
        for (; rc == SQLITE_ROW; rc = sqlite3_step(info.get())) {
            Tabellenspalte spalte;
            spalte.name = ausUtf8(sqlite3_column_text(info.get(), 1), sqlite3_column_bytes(info.get(), 1));
            const QString typ =
                ausUtf8(sqlite3_column_text(info.get(), 2), sqlite3_column_bytes(info.get(), 2));
            spalte.boolesch = typ.compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0;
            if (spalte.name.compare(QLatin1String("nr"), Qt::CaseInsensitive) == 0 &&
                typ.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
                sqlite3_column_int(info.get(), 5) == 1) {
                nrIstSchluessel = true;
                nrSpalte = spalte.name;
            }
            tabellenspalten.push_back(spalte);
        }
        if (rc != SQLITE_DONE) v->fehler(rc);
        if (nrIstSchluessel) {
            Anweisung art =
                v->vorbereiten(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                              "name = ?1 AND sql LIKE '%AUTOINCREMENT%'"));
            v->binden(art.get(), 1, tabelle);
            autonummer = sqlite3_step(art.get()) == SQLITE_ROW && sqlite3_column_int(art.get(), 0) > 0;
        }
        if (autonummer) {
            for (int i = 0; i < static_cast<int>(herkunft.size()); ++i)
                if (herkunft[i].compare(nrSpalte, Qt::CaseInsensitive) == 0) {
                    nrIndex = i;
                    break;
                }
        }
        tabelleGeladen = true;
    }

    const Tabellenspalte* spalteDerTabelle(int index) const {
        const QString& name = herkunft[index];
        if (name.isEmpty()) return nullptr;
        for (const Tabellenspalte& s : tabellenspalten)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
        return nullptr;
    }

    // The next number of the table's own counter, written back at once so that it is never
    // handed out again, also when the row is dropped or other programs insert meanwhile. The
    // savepoint holds the write lock from the first statement to the read, so another program
    // cannot take the same number in between; it works inside and outside a transaction.
    qint64 nummerReservieren() {
        befehl("SAVEPOINT mx_nummer");
        try {
            const qint64 nummer = nummerWeiterzaehlen();
            befehl("RELEASE mx_nummer");
            return nummer;
        } catch (...) {
            befehl("ROLLBACK TO mx_nummer");
            befehl("RELEASE mx_nummer");
            throw;
        }
    }

    void befehl(const char* sql) {
        Anweisung st = v->vorbereiten(QString::fromLatin1(sql));
        v->ausfuehren(st.get());
    }

    qint64 nummerWeiterzaehlen() {
        const QString t = zitiert(tabelle);
        Anweisung weiter = v->vorbereiten(
            QStringLiteral(
                "UPDATE sqlite_sequence SET seq = max(seq, (SELECT ifnull(max(rowid), 0) FROM %1)) + 1 "
                "WHERE name = ?1")
                .arg(t));
        v->binden(weiter.get(), 1, tabelle);
        v->ausfuehren(weiter.get());
        if (sqlite3_changes(v->roh()) == 0) {
            Anweisung erste = v->vorbereiten(
                QStringLiteral(
                    "INSERT INTO sqlite_sequence(name, seq) SELECT ?1, ifnull(max(rowid), 0) + 1 FROM %1")
                    .arg(t));
            v->binden(erste.get(), 1, tabelle);
            v->ausfuehren(erste.get());
        }
        Anweisung lesen = v->vorbereiten(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"));
        v->binden(lesen.get(), 1, tabelle);
        const int rc = sqlite3_step(lesen.get());
        if (rc != SQLITE_ROW) v->fehler(rc);
        return sqlite3_column_int64(lesen.get(), 0);
    }

    void neuVerwerfen() {
        neu = false;
        puffer.clear();
        gesetzt.clear();
    }
};

namespace {

Variant spaltenwert(sqlite3_stmt* st, int i, bool boolesch) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER: {
            const qint64 wert = sqlite3_column_int64(st, i);
            if (boolesch) return Variant(wert != 0);
            return Variant(wert);
        }
        case SQLITE_FLOAT: {
            const double wert = sqlite3_column_double(st, i);
            if (boolesch) return Variant(wert != 0.0);
            return Variant(wert);
        }
        case SQLITE_NULL:
            return Variant();
        default: {
            const unsigned char* text = sqlite3_column_text(st, i);
            return Variant(ausUtf8(text, sqlite3_column_bytes(st, i)));
        }
    }
}

std::atomic<int> wartezeit{5000};

// ";pwd=" and everything after it, taken literally: a password may hold ';', '=' or quotes.
QString kennwortAus(const QString& connect) {
    const int stelle = connect.indexOf(QLatin1String(";pwd="), 0, Qt::CaseInsensitive);
    if (stelle < 0) return QString();
    return connect.mid(stelle + 5);
}

void schluesselSetzen(Verbindung& v, const QString& kennwort) {
    if (kennwort.isEmpty()) return;
    const QByteArray schluessel = kennwort.toUtf8();
    const int rc = sqlite3_key(v.roh(), schluessel.constData(), static_cast<int>(schluessel.size()));
    if (rc != SQLITE_OK) v.fehler(rc);
}

std::shared_ptr<Verbindung> verbinden(const QString& pfad, int flags) {
    auto v = std::make_shared<Verbindung>();
    v->pfad = pfad;
    sqlite3* roh = nullptr;
    const int rc = sqlite3_open_v2(pfad.toUtf8().constData(), &roh, flags, nullptr);
    v->db.reset(roh);
    if (rc != SQLITE_OK) {
        if (!roh)
            throw Fehler(fehlernummer::EngineBasis + SQLITE_NOMEM, QStringLiteral("Zu wenig Speicher."));
        if ((rc & 0xff) == SQLITE_CANTOPEN)
            throw Fehler(fehlernummer::EngineBasis + SQLITE_CANTOPEN,
                         QStringLiteral("Die Datei '%1' kann nicht geöffnet werden.").arg(pfad));
        v->fehler(rc);
    }
    return v;
}

// The first read shows a wrong key, a foreign or damaged file and a lock held by another program.
void pruefen(Verbindung& v) {
    Anweisung st = v.vorbereiten(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    v.ausfuehren(st.get());
}

}  // namespace

}  // namespace detail

using detail::Anweisung;

// ---- Field ----

QString Field::Name() const {
    daten_->offenPruefen();
    return daten_->namen[index_];
}

Variant Field::Value() const {
    detail::Satzdaten& d = *daten_;
    d.offenPruefen();
    if (d.neu) return d.puffer[index_];
    if (d.aktuellGeloescht || d.pos < 0 || d.pos >= d.groesse()) detail::keinAktuellerDatensatz();
    return d.zeilen[d.pos][index_];
}

void Field::SetValue(const Variant& wert) {
    detail::Satzdaten& d = *daten_;
    d.offenPruefen();
    d.aktualisierbarPruefen();
    if (!d.neu) detail::ohneAddNew();
    const detail::Tabellenspalte* spalte = d.spalteDerTabelle(index_);
    if (!spalte) detail::nichtAktualisierbar();
    if (spalte->boolesch && !wert.IsNull())
        d.puffer[index_] = Variant(wert.toBool());
    else
        d.puffer[index_] = wert;
    d.gesetzt[index_] = true;
}

// ---- Recordset ----

Recordset::Recordset(std::unique_ptr<detail::Satzdaten> daten) : daten_(std::move(daten)) {}
Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&& other) noexcept {
    if (this != &other) {
        Close();
        daten_ = std::move(other.daten_);
    }
    return *this;
}
Recordset::~Recordset() { Close(); }

detail::Satzdaten& Recordset::offen() const {
    if (!daten_) detail::geschlossen();
    daten_->offenPruefen();
    return *daten_;
}

bool Recordset::Eof() const { return offen().eof(); }

bool Recordset::Bof() const { return offen().bof(); }

void Recordset::MoveFirst() {
    detail::Satzdaten& d = offen();
    d.neuVerwerfen();
    if (d.zeilen.empty()) detail::keinAktuellerDatensatz();
    d.pos = 0;
    d.aktuellGeloescht = false;
}

void Recordset::MoveLast() {
    detail::Satzdaten& d = offen();
    d.neuVerwerfen();
    if (d.zeilen.empty()) detail::keinAktuellerDatensatz();
    d.pos = d.groesse() - 1;
    d.aktuellGeloescht = false;
}

void Recordset::MoveNext() {
    detail::Satzdaten& d = offen();
    d.neuVerwerfen();
    if (d.aktuellGeloescht) {
        d.aktuellGeloescht = false;  // the row after the deleted one has moved into its place
        return;
    }
    if (d.pos >= d.groesse()) detail::keinAktuellerDatensatz();
    ++d.pos;
}

void Recordset::MovePrevious() {
    detail::Satzdaten& d = offen();
    d.neuVerwerfen();
    if (d.aktuellGeloescht) {
        d.aktuellGeloescht = false;
        --d.pos;
        return;
    }
    if (d.pos < 0 || d.zeilen.empty()) detail::keinAktuellerDatensatz();
    --d.pos;
}

int Recordset::RecordCount() const { return offen().groesse(); }

int Recordset::FieldCount() const { return static_cast<int>(offen().namen.size()); }

Field Recordset::Fields(int index) {
    offen();
    if (index < 0 || index >= daten_->namen.size())
        throw Fehler(fehlernummer::FeldFehlt,
                     QStringLiteral("Das Feld %1 ist in dieser Auflistung nicht vorhanden.").arg(index));
    return Field(daten_.get(), index);
}

Field Recordset::Fields(const QString& name) {
    offen();
    for (int i = 0; i < daten_->namen.size(); ++i)
        if (daten_->namen[i].compare(name, Qt::CaseInsensitive) == 0) return Field(daten_.get(), i);
    throw Fehler(fehlernummer::FeldFehlt,
                 QStringLiteral("Das Feld '%1' ist in dieser Auflistung nicht vorhanden.").arg(name));
}

void Recordset::AddNew() {
    detail::Satzdaten& d = offen();
    d.aktualisierbarPruefen();
    d.tabelleLaden();
    d.puffer.assign(d.namen.size(), Variant());
    d.gesetzt.assign(d.namen.size(), false);
    if (d.nrIndex >= 0) d.puffer[d.nrIndex] = Variant(d.nummerReservieren());
    d.neu = true;
}

void Recordset::Update() {
    detail::Satzdaten& d = offen();
    d.aktualisierbarPruefen();
    if (!d.neu) detail::ohneAddNew();

    // The set's columns that were given a value, and nr with its reserved number; a column
    // shown twice is written once.
    QStringList spalten;
    std::vector<Variant> werte;
    for (int i = 0; i < static_cast<int>(d.puffer.size()); ++i) {
        if (!d.gesetzt[i] && i != d.nrIndex) continue;
        const detail::Tabellenspalte* spalte = d.spalteDerTabelle(i);
        if (!spalte || spalten.contains(spalte->name, Qt::CaseInsensitive)) continue;
        spalten << spalte->name;
        const Variant& wert = d.puffer[i];
        werte.push_back(spalte->boolesch && !wert.IsNull() ? Variant(wert.toBool() ? 1 : 0) : wert);
    }
    QString sql = QStringLiteral("INSERT INTO ") + detail::zitiert(d.tabelle);
    if (spalten.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList namen, stellen;
        for (const QString& s : spalten) {
            namen << detail::zitiert(s);
            stellen << QStringLiteral("?");
        }
        sql += QStringLiteral(" (%1) VALUES (%2)")
                   .arg(namen.join(QLatin1String(", ")), stellen.join(QLatin1String(", ")));
    }
    Anweisung einfuegen = d.v->vorbereiten(sql);
    d.v->alleBinden(einfuegen.get(), werte);
    d.v->ausfuehren(einfuegen.get());

    // The stored row joins the set; the position stays where it was.
    const bool warEof = d.pos >= d.groesse();
    d.zeilen.push_back(d.puffer);
    d.zeilenIds.push_back(sqlite3_last_insert_rowid(d.v->roh()));
    if (warEof && !d.aktuellGeloescht) d.pos = d.groesse();
    d.neuVerwerfen();
}

void Recordset::Delete() {
    detail::Satzdaten& d = offen();
    d.aktualisierbarPruefen();
    d.neuVerwerfen();
    if (d.aktuellGeloescht || d.pos < 0 || d.pos >= d.groesse()) detail::keinAktuellerDatensatz();
    Anweisung loeschen =
        d.v->vorbereiten(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(detail::zitiert(d.tabelle)));
    d.v->binden(loeschen.get(), 1, Variant(d.zeilenIds[d.pos]));
    d.v->ausfuehren(loeschen.get());
    d.zeilen.erase(d.zeilen.begin() + d.pos);
    d.zeilenIds.erase(d.zeilenIds.begin() + d.pos);
    d.aktuellGeloescht = true;
}

void Recordset::Close() {
    if (!daten_ || !daten_->offen) return;
    // A row begun with AddNew and not stored is simply forgotten: nothing was written for it
    // but its reserved number.
    daten_->neuVerwerfen();
    daten_->zeilen.clear();
    daten_->zeilenIds.clear();
    daten_->offen = false;
    daten_->v.reset();
}

bool Recordset::IsOpen() const { return daten_ && daten_->offen; }

// ---- Database ----

Database::Database(std::shared_ptr<detail::Verbindung> v) : v_(std::move(v)) {}
Database::~Database() = default;

Recordset Database::OpenRecordset(const QString& sql, std::initializer_list<Variant> parameter) {
    const UebersetztesSql u = UebersetzeSql(sql);
    auto daten = std::make_unique<detail::Satzdaten>();
    daten->v = v_;

    // A single-table set carries the row id as a hidden last column, for Delete. A "table"
    // that has no row id (a view) makes the set read-only.
    Anweisung st;
    bool mitZeile = false;
    if (!u.einzelTabelle.isEmpty()) {
        try {
            st = v_->vorbereiten(u.sqlMitZeile);
            mitZeile = true;
        } catch (const Fehler&) {
        }
    }
    if (!st) st = v_->vorbereiten(u.sql);
    v_->alleBinden(st.get(), parameter);

    const int alle = sqlite3_column_count(st.get());
    const int sichtbar = mitZeile ? alle - 1 : alle;
    for (int i = 0; i < sichtbar; ++i) {
        daten->namen << detail::ausUtf8(sqlite3_column_name(st.get(), i));
        const char* typ = sqlite3_column_decltype(st.get(), i);
        daten->boolesch.push_back(typ && qstricmp(typ, "BOOLEAN") == 0);
        daten->herkunft.push_back(detail::ausUtf8(sqlite3_column_origin_name(st.get(), i)));
    }
    if (mitZeile) daten->tabelle = detail::ausUtf8(sqlite3_column_table_name(st.get(), sichtbar));

    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) v_->fehler(rc);
        std::vector<Variant> zeile;
        zeile.reserve(sichtbar);
        for (int i = 0; i < sichtbar; ++i)
            zeile.push_back(detail::spaltenwert(st.get(), i, daten->boolesch[i]));
        daten->zeilen.push_back(std::move(zeile));
        daten->zeilenIds.push_back(mitZeile ? sqlite3_column_int64(st.get(), sichtbar) : 0);
    }
    return Recordset(std::move(daten));
}

void Database::Execute(const QString& sql, std::initializer_list<Variant> parameter) {
    const UebersetztesSql u = UebersetzeSql(sql);
    Anweisung st = v_->vorbereiten(u.sql);
    v_->alleBinden(st.get(), parameter);
    v_->ausfuehren(st.get());
}

QString Database::Name() const { return v_->pfad; }

QString Database::Integritaetspruefung() {
    Anweisung st = v_->vorbereiten(QStringLiteral("PRAGMA integrity_check"));
    QStringList zeilen;
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) v_->fehler(rc);
        zeilen << detail::ausUtf8(sqlite3_column_text(st.get(), 0), sqlite3_column_bytes(st.get(), 0));
    }
    return zeilen.join(QLatin1Char('\n'));
}

void Database::ExecuteDirekt(const QString& sql) {
    v_->warten();
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    while (rest && *rest) {
        sqlite3_stmt* roh = nullptr;
        const char* naechste = nullptr;
        const int rc = sqlite3_prepare_v2(v_->roh(), rest, -1, &roh, &naechste);
        Anweisung st(roh);
        if (rc != SQLITE_OK) v_->fehler(rc);
        if (st) v_->ausfuehren(st.get());
        rest = naechste;
    }
}

QStringList Database::Tabellennamen() {
    Anweisung st =
        v_->vorbereiten(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                       "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList namen;
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) v_->fehler(rc);
        namen << detail::ausUtf8(sqlite3_column_text(st.get(), 0), sqlite3_column_bytes(st.get(), 0));
    }
    return namen;
}

// ---- Workspace ----

Workspace::Workspace(QString name, QString benutzer)
    : name_(std::move(name)), benutzer_(std::move(benutzer)) {}

void Workspace::SetzeWartezeit(int millisekunden) { detail::wartezeit = millisekunden; }
int Workspace::Wartezeit() { return detail::wartezeit; }

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& pfad, bool exklusiv, bool nurLesen,
                                                  const QString& connect) {
    // Never SQLITE_OPEN_CREATE: a missing file must stay missing.
    if (!QFileInfo(pfad).isFile())
        throw Fehler(fehlernummer::DateiNichtGefunden,
                     QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(pfad));
    auto v = detail::verbinden(pfad, nurLesen ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    detail::schluesselSetzen(*v, detail::kennwortAus(connect));
    v->einrichten();
    if (exklusiv) {
        Anweisung st = v->vorbereiten(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        v->ausfuehren(st.get());
    }
    detail::pruefen(*v);
    return std::shared_ptr<Database>(new Database(std::move(v)));
}

std::shared_ptr<Workspace> CreateWorkspace(const QString& name, const QString& benutzer, const QString&) {
    return std::make_shared<Workspace>(name, benutzer);
}

std::shared_ptr<Database> DatenbankErstellen(const QString& pfad, const QString& passwort) {
    if (QFileInfo::exists(pfad))
        throw Fehler(fehlernummer::DatenbankExistiert,
                     QStringLiteral("Die Datenbank '%1' existiert bereits.").arg(pfad));
    std::shared_ptr<Database> datenbank;
    try {
        auto v = detail::verbinden(pfad, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        detail::schluesselSetzen(*v, passwort);
        v->einrichten();
        datenbank = std::shared_ptr<Database>(new Database(std::move(v)));
        SchemaAnlegen(*datenbank);
    } catch (const Fehler&) {
        // A half-made file would be refused as existing the next time.
        datenbank.reset();
        QFile::remove(pfad);
        throw;
    }
    return datenbank;
}

}  // namespace db
