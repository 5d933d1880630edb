#include "data/Recordset.h"

#include <QCollatorSortKey>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "data/Fehler.h"
#include "data/SqlDialekt.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"
#include "data/Verbindung.h"

namespace db {

namespace detail {

namespace {

[[noreturn]] void keinAktuellerDatensatz() { throw Fehler::Aus(fehlernummer::KeinAktuellerDatensatz); }

[[noreturn]] void ohneAddNew() { throw Fehler::Aus(fehlernummer::OhneAddNew); }

[[noreturn]] void nichtAktualisierbar() { throw Fehler::Aus(fehlernummer::SatzNichtAktualisierbar); }

[[noreturn]] void geschlossen() { throw Fehler::Aus(fehlernummer::ObjektUngueltig); }

// A stored text exactly: QString::fromUtf8 would drop a U+FEFF at its start.
QString textGenau(sqlite3_stmt* st, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    const int laenge = sqlite3_column_bytes(st, i);
    // The pointer read once: every call for a column takes the connection's lock.
    if (laenge < 3 || std::memcmp(text, "\xEF\xBB\xBF", 3) != 0) return QString::fromUtf8(text, laenge);
    QStringDecoder dekoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return dekoder(QByteArrayView(text, laenge));
}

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
        default:
            return Variant(textGenau(st, i));
    }
}

}  // namespace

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
    std::vector<Variant> zellen;    // row after row, one cell per visible column
    // A set of one column that holds texts only (a list of names) keeps them as texts instead:
    // a Variant per row is twice the size, and Spaltentexte hands the list on without a copy.
    // A null text stands for Null there, a stored empty text is never null.
    bool nurTexte = false;
    QStringList texte;
    std::vector<qint64> zeilenIds;  // one per row
    int pos = 0;                    // -1 before the first row, groesse() after the last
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

    int groesse() const { return static_cast<int>(zeilenIds.size()); }
    Variant wert(int zeile, int spalte) const {
        if (nurTexte) {
            const QString& text = texte[zeile];
            return text.isNull() ? Variant() : Variant(text);
        }
        return zellen[static_cast<size_t>(zeile) * namen.size() + spalte];
    }

    // The texts go over into cells, for a value that is no text.
    void inZellen() {
        if (!nurTexte) return;
        zellen.reserve(static_cast<size_t>(texte.size()));
        for (const QString& text : std::as_const(texte))
            zellen.push_back(text.isNull() ? Variant() : Variant(text));
        texte = QStringList();
        nurTexte = false;
    }

    void zeileAnhaengen(const std::vector<Variant>& werte) {
        if (nurTexte) {
            const Variant& wert = werte.front();
            if (wert.IsNull()) {
                texte.append(QString());
                return;
            }
            if (wert.typ() == Variant::Typ::Text) {
                texte.append(alsText(wert.toString()));
                return;
            }
            inZellen();
        }
        zellen.insert(zellen.end(), werte.begin(), werte.end());
    }

    void zeileEntfernen(int zeile) {
        if (nurTexte) {
            texte.removeAt(zeile);
        } else {
            const auto anfang = zellen.begin() + static_cast<std::ptrdiff_t>(zeile) * namen.size();
            zellen.erase(anfang, anfang + namen.size());
        }
        zeilenIds.erase(zeilenIds.begin() + zeile);
    }

    // The rows in a new order: reihenfolge[i] is the row that comes i-th.
    void umordnen(const std::vector<int>& reihenfolge) {
        std::vector<qint64> ids;
        ids.reserve(reihenfolge.size());
        for (const int zeile : reihenfolge) ids.push_back(zeilenIds[zeile]);
        zeilenIds = std::move(ids);
        if (nurTexte) {
            // A list of exactly this size: the one read grew in steps and is given back whole.
            QStringList liste;
            liste.reserve(static_cast<qsizetype>(reihenfolge.size()));
            for (const int zeile : reihenfolge) liste.append(std::move(texte[zeile]));
            texte = std::move(liste);
            return;
        }
        const int breite = static_cast<int>(namen.size());
        std::vector<Variant> umgeordnet;
        umgeordnet.reserve(zellen.size());
        for (const int zeile : reihenfolge)
            for (int i = 0; i < breite; ++i)
                umgeordnet.push_back(std::move(zellen[static_cast<size_t>(zeile) * breite + i]));
        zellen = std::move(umgeordnet);
    }

    // An empty text as such: a null one would read back as Null.
    static QString alsText(QString text) {
        if (text.isNull()) text = QStringLiteral("");
        return text;
    }
    bool eof() const { return !aktuellGeloescht && pos >= groesse(); }
    bool bof() const { return !aktuellGeloescht && (pos < 0 || zeilenIds.empty()); }

    void offenPruefen() const {
        if (!offen) geschlossen();
    }

    void aktualisierbarPruefen() const {
        if (tabelle.isEmpty()) nichtAktualisierbar();
    }

    void tabelleLaden() {
        if (tabelleGeladen) return;
        Anweisung info = v->vorbereiten(QStringLiteral("PRAGMA table_info(%1)").arg(Zitiert(tabelle)));
        bool nrIstSchluessel = false;
        while (v->schritt(info.get())) {
            Tabellenspalte spalte;
            spalte.name = spaltenText(info.get(), 1);
            const QString typ = spaltenText(info.get(), 2);
            spalte.boolesch = typ.compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0;
            if (spalte.name.compare(QLatin1String("nr"), Qt::CaseInsensitive) == 0 &&
                typ.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0 &&
                sqlite3_column_int(info.get(), 5) == 1) {
                nrIstSchluessel = true;
                nrSpalte = spalte.name;
            }
            tabellenspalten.push_back(spalte);
        }
        if (nrIstSchluessel) {
            Anweisung art =
                v->vorbereiten(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                              "name = ?1 AND sql LIKE '%AUTOINCREMENT%'"));
            v->binden(art.get(), 1, tabelle);
            while (v->schritt(art.get())) autonummer = sqlite3_column_int(art.get(), 0) > 0;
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
        Savepoint sicherung(v);
        const qint64 nummer = nummerWeiterzaehlen();
        sicherung.Commit();
        return nummer;
    }

    qint64 nummerWeiterzaehlen() {
        const QString t = Zitiert(tabelle);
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
        // The row was written just now under the same savepoint; without it the file is broken.
        if (!v->schritt(lesen.get())) throw Fehler::Aus(fehlernummer::DateiBeschaedigt, {v->pfad});
        return sqlite3_column_int64(lesen.get(), 0);
    }

    void neuVerwerfen() {
        neu = false;
        puffer.clear();
        gesetzt.clear();
    }
};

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
    return d.wert(d.pos, index_);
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

namespace detail {
namespace {

// The visible column that a bare ORDER BY name means: the one result column of that name
// which is that table column, declared as text. -1 when there is none or more than one.
int textSpalteZumSortieren(sqlite3_stmt* st, int sichtbar, const QString& name) {
    int gefunden = -1;
    for (int i = 0; i < sichtbar; ++i) {
        if (ausUtf8(sqlite3_column_name(st, i)).compare(name, Qt::CaseInsensitive) != 0) continue;
        const char* typ = sqlite3_column_decltype(st, i);
        if (gefunden >= 0 || !typ || qstricmp(typ, "TEXT") != 0 ||
            ausUtf8(sqlite3_column_origin_name(st, i)).compare(name, Qt::CaseInsensitive) != 0)
            return -1;
        gefunden = i;
    }
    return gefunden;
}

// The engine's order for a text column: Null first, then the collation. The engine reads a
// whole table in row-id order and its sorter keeps rows that sort alike in the order read, so
// they go by row id here, whatever order they were read in; descending reverses the
// comparison only, so that alike rows still go by row id.
void sortieren(Satzdaten& d, int spalte, bool absteigend) {
    // The list read grew in steps; cut to its size before the keys are made, it adds less to
    // the most memory the sort takes.
    if (d.nurTexte) d.texte.squeeze();
    struct Eintrag {
        QCollatorSortKey schluessel;
        int zeile;
        bool null;
    };
    std::vector<Eintrag> eintraege;
    eintraege.reserve(d.zeilenIds.size());
    for (int i = 0; i < d.groesse(); ++i) {
        if (d.nurTexte) {
            const QString& text = d.texte.at(i);
            eintraege.push_back({Sortierschluessel(text), i, text.isNull()});
            continue;
        }
        const Variant wert = d.wert(i, spalte);
        eintraege.push_back(
            {Sortierschluessel(wert.IsNull() ? QString() : wert.toString()), i, wert.IsNull()});
    }
    // One three-way comparison of the keys per step, and a merge sort, which needs fewer steps
    // than a quicksort; the row id decides the rest, so the order is the same as with any sort.
    const std::vector<qint64>& ids = d.zeilenIds;
    const auto vorher = [absteigend, &ids](const Eintrag& a, const Eintrag& b) {
        int c = 0;
        if (a.null || b.null)
            c = a.null == b.null ? 0 : (a.null ? -1 : 1);
        else
            c = a.schluessel.compare(b.schluessel);
        if (c != 0) return absteigend ? c > 0 : c < 0;
        return ids[a.zeile] < ids[b.zeile];
    };
    std::stable_sort(eintraege.begin(), eintraege.end(), vorher);
    // The keys are given back before the rows are moved: they are as large as the texts.
    std::vector<int> reihenfolge;
    reihenfolge.reserve(eintraege.size());
    for (const Eintrag& e : eintraege) reihenfolge.push_back(e.zeile);
    std::vector<Eintrag>().swap(eintraege);
    d.umordnen(reihenfolge);
}

// A column of the table that compares as the index ranges of a name lookup assume: declared
// TEXT (so that a number written into it becomes text) with the engine's own byte order.
bool binaereTextspalte(const Verbindung& v, const QString& tabelle, const QString& spalte) {
    const char* typ = nullptr;
    const char* kollation = nullptr;
    const int rc = sqlite3_table_column_metadata(v.roh(), nullptr, tabelle.toUtf8().constData(),
                                                 spalte.toUtf8().constData(), &typ, &kollation, nullptr,
                                                 nullptr, nullptr);
    return rc == SQLITE_OK && typ && qstricmp(typ, "TEXT") == 0 && kollation &&
           qstricmp(kollation, "BINARY") == 0;
}

}  // namespace
}  // namespace detail

Recordset Recordset::Oeffnen(std::shared_ptr<detail::Verbindung> v, const QString& sql,
                             std::initializer_list<Variant> parameter) {
    const UebersetztesSql u = UebersetzeSql(sql);
    auto daten = std::make_unique<detail::Satzdaten>();
    daten->v = v;

    // A single-table set carries the row id as a hidden last column, for Delete. A "table"
    // that has no row id (a view) makes the set read-only.
    const bool mitZeile = !u.einzelTabelle.isEmpty() && v->hatZeilenId(u.einzelTabelle);
    Anweisung st;
    int sortierSpalte = -1;
    if (mitZeile && !u.sortierSpalte.isEmpty()) {
        st = v->vorbereiten(u.sqlMitZeileUnsortiert);
        sortierSpalte =
            detail::textSpalteZumSortieren(st.get(), sqlite3_column_count(st.get()) - 1, u.sortierSpalte);
    }
    // A lookup by upper-cased name reads a few ranges of the index on the name instead of
    // upper-casing every row of the table.
    std::optional<Namenssuche> suche;
    if (mitZeile && !u.namensSpalte.isEmpty() && parameter.size() == 1 &&
        parameter.begin()->typ() == Variant::Typ::Text &&
        detail::binaereTextspalte(*v, u.einzelTabelle, u.namensSpalte))
        suche = NamenssucheBauen(u, parameter.begin()->toString());
    if (suche) {
        st = v->vorbereiten(suche->sql);
        v->alleBinden(st.get(), suche->parameter);
    } else {
        if (sortierSpalte < 0) st = v->vorbereiten(mitZeile ? u.sqlMitZeile : u.sql);
        v->alleBinden(st.get(), parameter);
    }

    const int alle = sqlite3_column_count(st.get());
    const int sichtbar = mitZeile ? alle - 1 : alle;
    for (int i = 0; i < sichtbar; ++i) {
        daten->namen << detail::ausUtf8(sqlite3_column_name(st.get(), i));
        const char* typ = sqlite3_column_decltype(st.get(), i);
        daten->boolesch.push_back(typ && qstricmp(typ, "BOOLEAN") == 0);
        daten->herkunft.push_back(detail::ausUtf8(sqlite3_column_origin_name(st.get(), i)));
    }
    if (mitZeile) daten->tabelle = detail::ausUtf8(sqlite3_column_table_name(st.get(), sichtbar));

    const bool einText = sichtbar == 1 && !daten->boolesch.front();
    for (;;) {
        daten->nurTexte = einText;
        bool gemischt = false;
        while (v->schritt(st.get())) {
            // A number or a blob written by another tool into the text column: the engine's
            // own order of mixed kinds is left to the engine.
            const int art = sortierSpalte >= 0 ? sqlite3_column_type(st.get(), sortierSpalte) : SQLITE_TEXT;
            if (art != SQLITE_TEXT && art != SQLITE_NULL) {
                gemischt = true;
                break;
            }
            if (daten->nurTexte) {
                switch (sortierSpalte == 0 ? art : sqlite3_column_type(st.get(), 0)) {
                    case SQLITE_TEXT:
                        daten->texte.append(detail::Satzdaten::alsText(detail::textGenau(st.get(), 0)));
                        break;
                    case SQLITE_NULL:
                        daten->texte.append(QString());
                        break;
                    default:
                        daten->inZellen();
                }
            }
            if (!daten->nurTexte)
                for (int i = 0; i < sichtbar; ++i)
                    daten->zellen.push_back(detail::spaltenwert(st.get(), i, daten->boolesch[i]));
            daten->zeilenIds.push_back(mitZeile ? sqlite3_column_int64(st.get(), sichtbar) : 0);
        }
        if (!gemischt) break;
        daten->zellen.clear();
        daten->texte = QStringList();
        daten->zeilenIds.clear();
        sortierSpalte = -1;
        st = v->vorbereiten(u.sqlMitZeile);
        v->alleBinden(st.get(), parameter);
    }
    if (sortierSpalte >= 0) detail::sortieren(*daten, sortierSpalte, u.absteigend);
    return Recordset(std::move(daten));
}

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
    if (d.zeilenIds.empty()) detail::keinAktuellerDatensatz();
    d.pos = 0;
    d.aktuellGeloescht = false;
}

void Recordset::MoveLast() {
    detail::Satzdaten& d = offen();
    d.neuVerwerfen();
    if (d.zeilenIds.empty()) detail::keinAktuellerDatensatz();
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
    if (d.pos < 0 || d.zeilenIds.empty()) detail::keinAktuellerDatensatz();
    --d.pos;
}

int Recordset::RecordCount() const { return offen().groesse(); }

int Recordset::FieldCount() const { return static_cast<int>(offen().namen.size()); }

QStringList Recordset::Spaltentexte(int index) const {
    const detail::Satzdaten& d = offen();
    if (index < 0 || index >= d.namen.size())
        throw Fehler::Aus(fehlernummer::FeldFehlt, {QString::number(index)});
    if (d.nurTexte) return d.texte;
    QStringList texte;
    texte.reserve(d.groesse());
    for (int i = 0; i < d.groesse(); ++i) texte.append(d.wert(i, index).toString());
    return texte;
}

Field Recordset::Fields(int index) {
    offen();
    if (index < 0 || index >= daten_->namen.size())
        throw Fehler::Aus(fehlernummer::FeldFehlt, {QString::number(index)});
    return Field(daten_.get(), index);
}

Field Recordset::Fields(const QString& name) {
    offen();
    for (int i = 0; i < daten_->namen.size(); ++i)
        if (daten_->namen[i].compare(name, Qt::CaseInsensitive) == 0) return Field(daten_.get(), i);
    throw Fehler::Aus(fehlernummer::FeldFehlt, {name});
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
    QString sql = QStringLiteral("INSERT INTO ") + Zitiert(d.tabelle);
    if (spalten.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList namen, stellen;
        for (const QString& s : spalten) {
            namen << Zitiert(s);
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
    d.zeileAnhaengen(d.puffer);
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
        d.v->vorbereiten(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(Zitiert(d.tabelle)));
    d.v->binden(loeschen.get(), 1, Variant(d.zeilenIds[d.pos]));
    d.v->ausfuehren(loeschen.get());
    d.zeileEntfernen(d.pos);
    d.aktuellGeloescht = true;
}

void Recordset::Close() {
    if (!daten_ || !daten_->offen) return;
    // A row begun with AddNew and not stored is simply forgotten: nothing was written for it
    // but its reserved number.
    daten_->neuVerwerfen();
    // Given back whole: clear() keeps the capacity, and of a list shared with a window it would
    // even make a new one of that size.
    std::vector<Variant>().swap(daten_->zellen);
    daten_->texte = QStringList();
    std::vector<qint64>().swap(daten_->zeilenIds);
    daten_->offen = false;
    daten_->v.reset();
}

bool Recordset::IsOpen() const { return daten_ && daten_->offen; }

}  // namespace db
