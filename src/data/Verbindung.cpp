#include "data/Verbindung.h"

#include <QByteArray>
#include <QRegularExpression>
#include <atomic>

#include "data/Fehler.h"
#include "data/Textvergleich.h"

namespace db::detail {

static_assert(fehlernummer::EngineKeinSpeicher == fehlernummer::EngineBasis + SQLITE_NOMEM);
static_assert(fehlernummer::EngineNichtZuOeffnen == fehlernummer::EngineBasis + SQLITE_CANTOPEN);

namespace {

std::atomic<int> wartezeit{5000};

QString ausUtf8(const unsigned char* text, int laenge) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text), laenge);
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

QString ausUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

QString spaltenText(sqlite3_stmt* st, int spalte) {
    return ausUtf8(sqlite3_column_text(st, spalte), sqlite3_column_bytes(st, spalte));
}

void SetzeWartezeit(int millisekunden) { wartezeit = millisekunden; }
int Wartezeit() { return wartezeit; }

void Verbindung::fehler(int rc) const {
    namespace n = fehlernummer;
    const int primaer = rc & 0xff;
    const QString meldung = ausUtf8(sqlite3_errmsg(roh()));
    const int erweitert = sqlite3_extended_errcode(roh());
    switch (primaer) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw Fehler::Aus(n::DateiGesperrt, {pfad}, erweitert);
        case SQLITE_NOTADB:
            throw Fehler::Aus(n::FalschesKennwort, {pfad}, erweitert);
        case SQLITE_CORRUPT:
            throw Fehler::Aus(n::DateiBeschaedigt, {pfad}, erweitert);
        case SQLITE_NOMEM:
            throw Fehler::Aus(n::EngineKeinSpeicher, {}, erweitert);
        case SQLITE_CANTOPEN:
            throw Fehler::Aus(n::EngineNichtZuOeffnen, {pfad}, erweitert);
        case SQLITE_CONSTRAINT:
            if (erweitert == SQLITE_CONSTRAINT_UNIQUE || erweitert == SQLITE_CONSTRAINT_PRIMARYKEY ||
                rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
                throw Fehler::Aus(n::DoppelterSchluessel, {}, erweitert);
            break;
        case SQLITE_ERROR: {
            static const QRegularExpression existiert(QStringLiteral("^table (.+) already exists$"));
            static const QRegularExpression fehlt(QStringLiteral("^no such table: (.+)$"));
            if (const auto m = existiert.match(meldung); m.hasMatch())
                throw Fehler::Aus(n::TabelleExistiert, {m.captured(1)}, erweitert);
            if (const auto m = fehlt.match(meldung); m.hasMatch())
                throw Fehler::Aus(n::TabelleFehlt, {m.captured(1)}, erweitert);
            break;
        }
        default:
            break;
    }
    throw Fehler::Aus(n::EngineBasis + primaer, {meldung}, erweitert);
}

Anweisung Verbindung::vorbereiten(const QString& sql) const {
    warten();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(roh(), text.constData(), static_cast<int>(text.size()), &st, nullptr);
    Anweisung anweisung(st);
    if (rc != SQLITE_OK) fehler(rc);
    return anweisung;
}

void Verbindung::binden(sqlite3_stmt* st, int stelle, const Variant& wert) const {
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

bool Verbindung::schritt(sqlite3_stmt* st) const {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fehler(rc);
}

void Verbindung::ausfuehren(const QString& sql) const {
    warten();
    const QByteArray text = sql.toUtf8();
    const char* rest = text.constData();
    while (rest && *rest) {
        sqlite3_stmt* roheAnweisung = nullptr;
        const char* naechste = nullptr;
        const int rc = sqlite3_prepare_v2(roh(), rest, -1, &roheAnweisung, &naechste);
        Anweisung st(roheAnweisung);
        if (rc != SQLITE_OK) fehler(rc);
        if (st) ausfuehren(st.get());  // blanks and comments give no statement
        rest = naechste;
    }
}

int Verbindung::versuchen(const char* sql) const noexcept {
    return sqlite3_exec(roh(), sql, nullptr, nullptr, nullptr);
}

bool Verbindung::hatZeilenId(const QString& tabelle) const {
    warten();
    // The engine answers for "rowid" with the row id itself, or an error for a view or a table
    // without one; other failures (a lock, a foreign file) are the statement's to report.
    const int rc = sqlite3_table_column_metadata(roh(), nullptr, tabelle.toUtf8().constData(), "rowid",
                                                 nullptr, nullptr, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    if (rc == SQLITE_ERROR) return false;
    fehler(rc);
}

void Verbindung::einrichten() {
    sqlite3_extended_result_codes(roh(), 1);
    warten();
    sqlite3_create_function_v2(roh(), "ucase", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &ucaseFunktion,
                               nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(roh(), SortierKollation, SQLITE_UTF8, nullptr, &deutschVergleichen, nullptr);
}

std::shared_ptr<Verbindung> verbinden(const QString& pfad, int flags, const QString& kennwort) {
    auto v = std::make_shared<Verbindung>();
    v->pfad = pfad;
    sqlite3* roh = nullptr;
    const int rc = sqlite3_open_v2(pfad.toUtf8().constData(), &roh, flags, nullptr);
    v->db.reset(roh);
    if (!roh) throw Fehler::Aus(fehlernummer::EngineKeinSpeicher);
    if (rc != SQLITE_OK) v->fehler(rc);
    // sqlite3_key, never a PRAGMA text built from the password: a quote in it would change
    // the statement.
    if (!kennwort.isEmpty()) {
        const QByteArray schluessel = kennwort.toUtf8();
        const int k = sqlite3_key(v->roh(), schluessel.constData(), static_cast<int>(schluessel.size()));
        if (k != SQLITE_OK) v->fehler(k);
    }
    v->einrichten();
    return v;
}

void pruefen(const Verbindung& v) { v.ausfuehren(QStringLiteral("SELECT count(*) FROM sqlite_master")); }

}  // namespace db::detail
