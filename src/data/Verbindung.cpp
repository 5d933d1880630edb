#include "data/Verbindung.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <string>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Prozessschutz.h"
#include "data/Textvergleich.h"

namespace db::detail {

static_assert(fehlernummer::EngineKeinSpeicher == fehlernummer::EngineBasis + SQLITE_NOMEM);
static_assert(fehlernummer::EngineNichtZuOeffnen == fehlernummer::EngineBasis + SQLITE_CANTOPEN);

namespace {

std::atomic<int> wartezeit{5000};
std::atomic<Warteanzeige*> warteanzeige{nullptr};

using Uhr = std::chrono::steady_clock;
// A call that has worked this long is one the user notices waiting for.
constexpr auto LangeArbeit = std::chrono::milliseconds(250);

// One call into the engine: a wait for a lock or long work inside it is shown until it returns.
// Calls within a call (a statement's steps inside a text of several) belong to the outer one.
class Aufruf {
public:
    explicit Aufruf(const Verbindung& v) : v_(v) {
        if (v_.aufrufe++ == 0) v_.aufrufBeginn = Uhr::now();
    }
    ~Aufruf() {
        if (--v_.aufrufe > 0 || !v_.angezeigt) return;
        std::exchange(v_.angezeigt, nullptr)->Ende();
    }
    Aufruf(const Aufruf&) = delete;
    Aufruf& operator=(const Aufruf&) = delete;

private:
    const Verbindung& v_;
};

// Waits for another connection's lock, as the engine's own busy timeout would (short sleeps at
// first, then longer ones, until the waiting time is up), and says so at once.
int sperreAbwarten(void* verbindung, int versuch) {
    const auto& v = *static_cast<const Verbindung*>(verbindung);
    const int frist = Wartezeit();
    if (frist <= 0) return 0;
    const auto jetzt = Uhr::now();
    if (versuch == 0) {
        v.sperreSeit = jetzt;
        v.anzeigen();
    }
    const auto gewartet = std::chrono::duration_cast<std::chrono::milliseconds>(jetzt - v.sperreSeit).count();
    if (gewartet >= frist) return 0;
    static constexpr int pausen[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int pause = versuch < int(std::size(pausen)) ? pausen[versuch] : 100;
    sqlite3_sleep(static_cast<int>(std::min<long long>(pause, frist - gewartet)));
    return 1;
}

// Called by the engine every so many steps of its program; never interrupts it.
int weiterArbeiten(void* verbindung) {
    const auto& v = *static_cast<const Verbindung*>(verbindung);
    if (v.aufrufe > 0 && !v.angezeigt && Uhr::now() - v.aufrufBeginn >= LangeArbeit) v.anzeigen();
    return 0;
}

QString ausUtf8(const unsigned char* text, int laenge) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text), laenge);
}

// ucase(): the program's own upper-casing inside SQL; Null stays Null.
// The next code point of well-formed UTF-8, or -1 (an overlong form, a surrogate, a cut-off or
// stray byte): such a text takes the way through QString, which reads it as the program does.
char32_t naechstesZeichen(const unsigned char*& p, const unsigned char* ende) {
    const unsigned char b = *p;
    int laenge = 0;
    char32_t z = 0;
    if (b < 0x80) {
        ++p;
        return b;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        laenge = 2;
        z = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        laenge = 3;
        z = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        laenge = 4;
        z = b & 0x07;
    } else {
        return char32_t(-1);
    }
    if (ende - p < laenge) return char32_t(-1);
    for (int i = 1; i < laenge; ++i) {
        if ((p[i] & 0xC0) != 0x80) return char32_t(-1);
        z = (z << 6) | (p[i] & 0x3F);
    }
    const bool ueberlang = (laenge == 3 && z < 0x800) || (laenge == 4 && z < 0x10000);
    if (ueberlang || (z >= 0xD800 && z <= 0xDFFF) || z > 0x10FFFF) return char32_t(-1);
    p += laenge;
    return z;
}

void anhaengen(std::string& aus, char32_t z) {
    if (z < 0x80) {
        aus += static_cast<char>(z);
    } else if (z < 0x800) {
        aus += static_cast<char>(0xC0 | (z >> 6));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        aus += static_cast<char>(0xE0 | (z >> 12));
        aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (z >> 18));
        aus += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    }
}

// ucase(): the program's own upper-casing inside SQL; Null stays Null. It runs for every row of a
// name lookup, so well-formed text is mapped straight on its UTF-8 bytes, code point by code
// point as Grossschreibung does, without a QString in between.
void ucaseFunktion(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char* text = sqlite3_value_text(argv[0]);
    const int laenge = sqlite3_value_bytes(argv[0]);
    thread_local std::string gross;
    gross.clear();
    const unsigned char* p = text;
    const unsigned char* const ende = text + laenge;
    while (p < ende) {
        const char32_t z = naechstesZeichen(p, ende);
        if (z == char32_t(-1)) {
            const QByteArray umweg = Grossschreibung(ausUtf8(text, laenge)).toUtf8();
            sqlite3_result_text(ctx, umweg.constData(), static_cast<int>(umweg.size()), SQLITE_TRANSIENT);
            return;
        }
        anhaengen(gross, z < 0x80 ? (z >= 'a' && z <= 'z' ? z - 32 : z) : QChar::toUpper(z));
    }
    sqlite3_result_text(ctx, gross.data(), static_cast<int>(gross.size()), SQLITE_TRANSIENT);
}

// With the effective rights (a process that dropped its privileges is asked as it is now).
bool beschreibbar(const QString& pfad) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(pfad).constData(), W_OK, AT_EACCESS) == 0;
}

QString ordnerVon(const QString& pfad) { return QFileInfo(pfad).absolutePath(); }

// A medium mounted read-only refuses every write, whatever the file's rights say.
bool schreibgeschuetztesMedium(const QString& pfad) {
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(pfad).constData(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

Fehler nichtBeschreibbar(const QString& pfad, int erweitert = 0) {
    if (schreibgeschuetztesMedium(pfad))
        return Fehler(
            fehlernummer::NichtBeschreibbar,
            Einsetzen(QStringLiteral("Die Datei '%1' liegt auf einem schreibgeschützten Datenträger; die "
                                     "Mixothek kann in ihr nichts speichern. Der Datenträger muss "
                                     "beschreibbar eingebunden sein."),
                      {pfad}),
            erweitert);
    return Fehler::Aus(fehlernummer::NichtBeschreibbar, {pfad}, erweitert);
}

// Whether a statement writes: besides what the engine calls writing, a BEGIN that takes the
// write lock at once (the engine counts transaction control as reading).
bool schreibt(sqlite3_stmt* st) {
    if (!sqlite3_stmt_readonly(st)) return true;
    const char* sql = sqlite3_sql(st);
    if (!sql) return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r') ++sql;
    if (::strncasecmp(sql, "BEGIN", 5) != 0) return false;
    const QByteArray rest = QByteArray(sql + 5).toUpper();
    return rest.contains("IMMEDIATE") || rest.contains("EXCLUSIVE");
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
void SetzeWarteanzeige(Warteanzeige* anzeige) { warteanzeige = anzeige; }

void Verbindung::anzeigen() const noexcept {
    // Outside a call nothing would end it.
    if (aufrufe == 0 || angezeigt || stumm) return;
    angezeigt = warteanzeige.load();
    if (angezeigt) angezeigt->Beginn();
}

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
        case SQLITE_FULL:
            throw Fehler::Aus(n::DatentraegerVoll, {pfad}, erweitert);
        case SQLITE_IOERR:
            // A write refused for a full quota or the limit on a file's size is a full disk to
            // the user; the engine calls it a plain write error.
            if (const int e = sqlite3_system_errno(roh()); e == EDQUOT || e == EFBIG)
                throw Fehler::Aus(n::DatentraegerVoll, {pfad}, erweitert);
            throw Fehler::Aus(n::Datentraegerfehler, {pfad}, erweitert);
        case SQLITE_READONLY:
            // A read-only connection cannot take back what a crashed writer left half done.
            if (erweitert == SQLITE_READONLY_ROLLBACK)
                throw Fehler::Aus(n::OffenesJournal, {pfad}, erweitert);
            throw nichtBeschreibbar(pfad, erweitert);
        case SQLITE_NOMEM:
            throw Fehler::Aus(n::EngineKeinSpeicher, {}, erweitert);
        case SQLITE_CANTOPEN:
            // On an open file the journal is what the engine could not make.
            if (QFileInfo::exists(pfad) && !beschreibbar(ordnerVon(pfad)))
                throw Fehler::Aus(n::OrdnerNichtBeschreibbar, {QDir::toNativeSeparators(ordnerVon(pfad))},
                                  erweitert);
            throw Fehler::Aus(n::EngineNichtZuOeffnen, {pfad}, erweitert);
        case SQLITE_CONSTRAINT:
            if (erweitert == SQLITE_CONSTRAINT_UNIQUE || erweitert == SQLITE_CONSTRAINT_PRIMARYKEY ||
                rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
                throw Fehler::Aus(n::DoppelterSchluessel, {}, erweitert);
            break;
        case SQLITE_ERROR: {
            // A page of an encrypted file that fails its check comes back as a bare error, with
            // the engine's text for the code and no finding of its own; any SQL error has one.
            if (verschluesselt && meldung == ausUtf8(sqlite3_errstr(SQLITE_ERROR)))
                throw Fehler::Aus(n::DateiBeschaedigt, {pfad}, erweitert);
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
    const Aufruf aufruf(*this);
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
    const Aufruf aufruf(*this);
    // Asked once, before the statement's first step; the steps that read its rows pass.
    if (freigabe && !sqlite3_stmt_busy(st) && schreibt(st)) freigabe->abwarten(*this);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fehler(rc);
}

void Verbindung::ausfuehren(const QString& sql) const {
    const Aufruf aufruf(*this);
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
    const Aufruf aufruf(*this);
    return sqlite3_exec(roh(), sql, nullptr, nullptr, nullptr);
}

bool Verbindung::hatZeilenId(const QString& tabelle) const {
    const Aufruf aufruf(*this);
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
    // The waiting time is read at each wait: a changed one holds for open connections too.
    sqlite3_busy_handler(roh(), &sperreAbwarten, this);
    sqlite3_progress_handler(roh(), 1000, &weiterArbeiten, this);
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
        QByteArray schluessel = kennwort.toUtf8();
        const int k = sqlite3_key(v->roh(), schluessel.constData(), static_cast<int>(schluessel.size()));
        Ueberschreiben(schluessel);  // the engine keeps its own copy
        if (k != SQLITE_OK) v->fehler(k);
        v->verschluesselt = true;
    }
    v->einrichten();
    return v;
}

void pruefen(const Verbindung& v) { v.ausfuehren(QStringLiteral("SELECT count(*) FROM sqlite_master")); }

std::optional<Fehler> schreibschutz(const Verbindung& v) {
    if (sqlite3_db_readonly(v.roh(), "main") == 1) return nichtBeschreibbar(v.pfad);
    if (const QString ordner = ordnerVon(v.pfad); !beschreibbar(ordner)) {
        if (schreibgeschuetztesMedium(ordner)) return nichtBeschreibbar(v.pfad);
        return Fehler::Aus(fehlernummer::OrdnerNichtBeschreibbar, {QDir::toNativeSeparators(ordner)});
    }
    return std::nullopt;
}

void schreibrechtPruefen(const Verbindung& v) {
    if (std::optional<Fehler> grund = schreibschutz(v)) throw *grund;
}

Fehler nurLesenFehler() {
    return Fehler(fehlernummer::NichtBeschreibbar,
                  QStringLiteral("Die Sammlung ist schreibgeschützt. Sie können Rezepte ansehen; Änderungen "
                                 "sind nicht möglich."));
}

// ---- Schreibfreigabe ----

void Schreibfreigabe::abwarten(const Verbindung& v) {
    std::unique_lock sperre(m_);
    if (pruefung_ && !nurLesen) {
        v.anzeigen();
        cv_.wait(sperre, [this] { return !pruefung_; });
    }
    if (schaden_) {
        abgewiesen = true;
        throw *schaden_;
    }
    if (nurLesen) throw nurLesenFehler();
}

void Schreibfreigabe::pruefungBeginnt(sqlite3* pruefverbindung) {
    const std::lock_guard sperre(m_);
    pruefung_ = true;
    pruefverbindung_ = pruefverbindung;
}

void Schreibfreigabe::geprueft() {
    {
        const std::lock_guard sperre(m_);
        pruefung_ = false;
    }
    cv_.notify_all();
}

void Schreibfreigabe::beschaedigt(const Fehler& schaden) {
    {
        const std::lock_guard sperre(m_);
        schaden_ = schaden;
        pruefung_ = false;
    }
    cv_.notify_all();
}

void Schreibfreigabe::beenden() {
    const std::lock_guard sperre(m_);
    beendet_ = true;
    if (pruefverbindung_) sqlite3_interrupt(pruefverbindung_);
}

void Schreibfreigabe::pruefverbindungWeg() {
    const std::lock_guard sperre(m_);
    pruefverbindung_ = nullptr;
}

bool Schreibfreigabe::laeuft() const {
    const std::lock_guard sperre(m_);
    return pruefung_;
}

bool Schreibfreigabe::frei() const {
    const std::lock_guard sperre(m_);
    return !schaden_ && !nurLesen;
}

}  // namespace db::detail
