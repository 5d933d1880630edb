#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <limits>
#include <map>
#include <new>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Schema.h"
#include "data/SqlDialekt.h"
#include "data/Transaktion.h"
#include "sammlung/Austausch.h"
#include "sammlung/Cocktail.h"

// The reader: an exchange document from its file, read and checked, into a new database.
namespace austausch {

namespace {

using db::Variant;

using Werte = std::initializer_list<std::pair<const char*, Variant>>;

// An updatable set on one table of the new file, to which the rows are added. A table that holds
// rows already is refused: a file is only ever filled from empty, never merged into.
class Tabelle {
public:
    Tabelle(db::Database& datenbank, const char* name)
        : satz_(datenbank.OpenRecordset(QStringLiteral("SELECT * FROM ") +
                                        db::Zitiert(QString::fromUtf8(name)))) {
        if (!satz_.Eof())
            throw Fehler(
                fehlernummer::UngueltigesDateiformat,
                QStringLiteral("Die Tabelle „%1“ enthält schon Zeilen.").arg(QString::fromUtf8(name)));
    }

    // Returns the new row's nr (0 for a table without one).
    qint64 Neu(Werte werte, bool mitNr = true) {
        satz_.AddNew();
        const qint64 nr = mitNr ? satz_.Fields(QStringLiteral("nr")).Value().toLongLong() : 0;
        for (const auto& [spalte, wert] : werte) satz_.Fields(QString::fromUtf8(spalte)).SetValue(wert);
        satz_.Update();
        return nr;
    }

    // For the cocktail's writer, which adds its rows through it.
    db::Recordset& Satz() { return satz_; }

private:
    db::Recordset satz_;
};

// The new numbers of one catalogue, and where its links into nothing go.
class Nummern {
public:
    void Neu(const QString& name, qint64 nr) {
        nr_.insert(name, nr);
        hoechste_ = std::max(hoechste_, nr);
    }

    // Every link of the collection into this catalogue, before any is written.
    void Vormerken(const Verweis& v) {
        if (v.art == Verweis::Art::Nummer && !v.nr.IsNull()) leer_.emplace(ZahlText(v.nr), v.nr);
    }

    // A link into nothing has to keep pointing at no row, now and after rows are added later. A
    // number that no row can have (not whole, or not above 0) stays as it is; a whole number stays
    // when no new row has it and it leaves at least half the range for new rows; every other one
    // gets a fresh number above all, the same for the same old one.
    void Zuordnen() {
        std::map<qint64, QString> neu;  // ascending, so that fresh numbers keep the old order
        qint64 frei = hoechste_;
        for (const auto& [text, nr] : leer_) {
            if (nr.typ() != Variant::Typ::Ganzzahl || nr.toLongLong() <= 0) {
                ziel_.insert(text, nr);
            } else if (nr.toLongLong() > hoechste_ && nr.toLongLong() <= BehalteneNummern) {
                ziel_.insert(text, nr);
                frei = std::max(frei, nr.toLongLong());
            } else {
                neu.emplace(nr.toLongLong(), text);
            }
        }
        for (const auto& [alt, text] : neu) {
            if (frei >= std::numeric_limits<qint32>::max())
                throw Fehler(fehlernummer::Ueberlauf,
                             QStringLiteral("Für die Verweise ins Leere reichen die Nummern nicht."));
            ziel_.insert(text, Variant(++frei));
        }
        zaehler_ = frei;
    }

    Variant Wert(const Verweis& v) const {
        switch (v.art) {
            case Verweis::Art::Keiner:
                return Variant(0);
            case Verweis::Art::Name:
                return Variant(nr_.value(v.name));
            case Verweis::Art::Nummer:
                if (v.nr.IsNull()) return Variant();
                return ziel_.value(ZahlText(v.nr));
        }
        return Variant();
    }

    // The engine numbers new rows above its counter: past the links into nothing, a later row of
    // the program does not turn up under such a link.
    void ZaehlerSetzen(db::Database& datenbank, const char* tabelle) const {
        if (zaehler_ <= hoechste_) return;
        const QString name = QStringLiteral("'%1'").arg(QString::fromUtf8(tabelle));
        const QString wert = QString::number(zaehler_);
        datenbank.SqlAusfuehren(
            QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %2) WHERE name = %1;"
                           "INSERT INTO sqlite_sequence (name, seq) SELECT %1, %2 "
                           "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = %1);")
                .arg(name, wert));
    }

private:
    static constexpr qint64 BehalteneNummern = qint64(1) << 30;
    QHash<QString, qint64> nr_;
    qint64 hoechste_ = 0;
    std::map<QString, Variant> leer_;  // by the number's text: the same number, the same link
    QHash<QString, Variant> ziel_;
    qint64 zaehler_ = 0;
};

}  // namespace

Sammlung Lesen(const QByteArray& json) {
    try {
        return Pruefen(json);
    } catch (const std::bad_alloc&) {
        throw Fehler(
            fehlernummer::KeinSpeicher,
            QStringLiteral("Für ein Dokument von %1 MB reicht der Speicher nicht.").arg(json.size() >> 20));
    }
}

void Einfuegen(db::Database& datenbank, const Sammlung& sammlung, const Fortschritt& fortschritt) {
    namespace t = db::tabelle;
    db::Transaktion transaktion(datenbank);
    Nummern gruppen, zutaten, deko;

    {
        Tabelle tabelle(datenbank, t::cocktailgruppen);
        for (const Eintrag& e : sammlung.gruppen)
            gruppen.Neu(e.name, tabelle.Neu({{"name", e.name}, {"beschreibung", e.beschreibung}}, true));
    }
    {
        Tabelle tabelle(datenbank, t::zutaten);
        for (const Eintrag& e : sammlung.zutaten)
            zutaten.Neu(e.name, tabelle.Neu({{"name", e.name},
                                             {"beschreibung", e.beschreibung},
                                             {"alkoholisch", e.alkoholisch},
                                             {"getränk", e.getraenk}},
                                            true));
    }
    {
        Tabelle tabelle(datenbank, t::deko);
        for (const Eintrag& e : sammlung.deko)
            deko.Neu(e.name, tabelle.Neu({{"name", e.name}, {"beschreibung", e.beschreibung}}, true));
    }

    for (const Cocktail& c : sammlung.cocktails) {
        for (const Verweis& v : c.gruppen) gruppen.Vormerken(v);
        for (const Zutatenzeile& z : c.zutaten) {
            zutaten.Vormerken(z.zutat);
            zutaten.Vormerken(z.variation);
        }
        for (const Dekozeile& d : c.deko) deko.Vormerken(d.deko);
    }
    for (const Eintrag& s : sammlung.setups)
        for (const Verweis& v : s.vorrat) zutaten.Vormerken(v);
    gruppen.Zuordnen();
    zutaten.Zuordnen();
    deko.Zuordnen();

    {
        // The rows as the entry window's save writes them, through one set per table.
        cocktail::Schreiber schreiber(datenbank);
        Tabelle cocktails(datenbank, t::cocktails);
        Tabelle mitglieder(datenbank, t::gruppenzugehoerigkeit);
        Tabelle zeilen(datenbank, t::zutatenliste);
        Tabelle dekozeilen(datenbank, t::dekoliste);
        const qsizetype gesamt = static_cast<qsizetype>(sammlung.cocktails.size());
        qsizetype erledigt = 0;
        for (const Cocktail& c : sammlung.cocktails) {
            const Variant nr(schreiber.Anlegen(
                cocktails.Satz(), {c.name, c.beschreibung, c.zubereitung, c.bewertung, c.erfinder, c.url}));
            for (const Verweis& g : c.gruppen) schreiber.Gruppe(mitglieder.Satz(), nr, gruppen.Wert(g));
            for (const Zutatenzeile& z : c.zutaten)
                schreiber.Zutat(zeilen.Satz(), nr,
                                {zutaten.Wert(z.zutat), z.menge, zutaten.Wert(z.variation), z.variationsmenge,
                                 z.pflicht, z.beschreibung});
            for (const Dekozeile& d : c.deko)
                schreiber.Deko(dekozeilen.Satz(), nr, {deko.Wert(d.deko), d.beschreibung});
            if (fortschritt) fortschritt(++erledigt, gesamt);
        }
    }
    {
        Tabelle setups(datenbank, t::zutatensetup);
        Tabelle vorrat(datenbank, t::zutatensetupvorrat);
        for (const Eintrag& s : sammlung.setups) {
            const Variant nr(setups.Neu({{"name", s.name}, {"beschreibung", s.beschreibung}}, true));
            for (const Verweis& v : s.vorrat) vorrat.Neu({{"setup", nr}, {"zutat", zutaten.Wert(v)}}, false);
        }
    }
    gruppen.ZaehlerSetzen(datenbank, t::cocktailgruppen);
    zutaten.ZaehlerSetzen(datenbank, t::zutaten);
    deko.ZaehlerSetzen(datenbank, t::deko);
    transaktion.Commit();
}

namespace {

// Why a file cannot be read, in German; the system's own texts are English.
QString grund(int fehler) {
    switch (fehler) {
        case EACCES:
        case EPERM:
            return QStringLiteral("keine Leseberechtigung");
        case EIO:
            return QStringLiteral("Lesefehler des Datenträgers");
        case ELOOP:
            return QStringLiteral("zu viele symbolische Verweise hintereinander");
        case ENAMETOOLONG:
            return QStringLiteral("der Name ist zu lang");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("zu viele offene Dateien");
        case ENOMEM:
            return QStringLiteral("zu wenig Speicher");
        default:
            return QStringLiteral("Systemfehler %1").arg(fehler);
    }
}

[[noreturn]] void nichtLesbar(const QString& pfad, int fehler) {
    throw Fehler(fehlernummer::Datentraegerfehler,
                 QStringLiteral("Die Datei „%1“ lässt sich nicht lesen: %2.").arg(pfad, grund(fehler)));
}

}  // namespace

QByteArray QuelleLesen(const QString& pfad) {
    // Without blocking: a pipe in the file's place would wait for a writer.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw Fehler::Aus(fehlernummer::DateiNichtGefunden, {pfad});
        nichtLesbar(pfad, errno);
    }
    struct Schliessen {
        int fd;
        ~Schliessen() { ::close(fd); }
    } schliessen{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) nichtLesbar(pfad, errno);
    if (S_ISDIR(info.st_mode))
        throw Fehler(fehlernummer::KeineDatei, QStringLiteral("„%1“ ist ein Ordner, keine Datei.").arg(pfad));
    if (!S_ISREG(info.st_mode)) throw Fehler::Aus(fehlernummer::KeineDatei, {pfad});
    const auto zuGross = [&](qint64 groesse) {
        throw Fehler(
            fehlernummer::UngueltigesDateiformat,
            QStringLiteral("Die Datei „%1“ ist %2 Bytes groß; das Dokument einer Sammlung darf höchstens "
                           "%3 MB (%4 Bytes) groß sein.")
                .arg(pfad)
                .arg(groesse)
                .arg(GroessteQuelle >> 20)
                .arg(GroessteQuelle));
    };
    if (info.st_size > GroessteQuelle) zuGross(info.st_size);
    // The file may still grow while it is read: never more than the limit.
    QByteArray inhalt(static_cast<qsizetype>(info.st_size) + 1, Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        if (gelesen == inhalt.size()) {
            if (gelesen > GroessteQuelle) zuGross(gelesen);
            inhalt.resize(std::min<qsizetype>(inhalt.size() * 2, GroessteQuelle + 1));
        }
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, static_cast<size_t>(inhalt.size() - gelesen));
        if (n < 0) {
            if (errno == EINTR) continue;
            nichtLesbar(pfad, errno);
        }
        if (n == 0) break;
        gelesen += n;
    }
    inhalt.truncate(gelesen);
    return inhalt;
}

}  // namespace austausch
