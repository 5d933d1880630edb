#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "sammlung/Austausch.h"
#include "sammlung/AustauschJson.h"

// The checker: the document, as the JSON reader hands it over, against the format's rules (the
// JSON schema mixothek-austausch.schema.json describes them), built in the same pass into a
// collection that can be written as it is. Links by name are resolved once the whole document
// is read, since the catalogues may stand after the cocktails.
namespace austausch {

// The text serves as a key for comparing numbers, here for the stock of a setup and in the reader
// for its links. 17 significant digits tell any two different doubles apart, so 0.1 becomes
// 0.10000000000000001; whole numbers skip the detour through double, which would round large ones.
// Callers sort out Null beforehand.
QString ZahlText(const db::Variant& zahl) {
    if (zahl.typ() == db::Variant::Typ::Kommazahl) return QString::number(zahl.toDouble(), 'g', 17);
    return QString::number(zahl.toLongLong());
}

// A text of 40 characters comes back unchanged; one of 41 is cut to 40 and gets the ellipsis.
QString Kurz(const QString& text) { return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text; }

namespace {

using db::Variant;

QString unter(const QString& pfad, const QString& schluessel) { return JsonPfadUnter(pfad, schluessel); }
// Positions count from 0, as in the JSON array: the third cocktail is "$.cocktails[2]".
QString an(const QString& pfad, qsizetype i) { return QStringLiteral("%1[%2]").arg(pfad).arg(i); }

QString befund(const QString& was, const QString& gefunden) {
    return QStringLiteral("erwartet wird %1, hier steht aber %2.").arg(was, gefunden);
}

QString meldung(const QString& pfad, const QString& befundText) {
    return QStringLiteral("Ungültige Sammlung bei „%1“: %2").arg(pfad, befundText);
}

[[noreturn]] void falsch(const QString& pfad, const QString& befundText) {
    throw Fehler(fehlernummer::UngueltigesDateiformat, meldung(pfad, befundText));
}

const QString fehlt = QStringLiteral("nichts (der Eintrag fehlt)");

// A stored link into nothing: a whole number as such, any other as it stands.
Variant Nummer(const Variant& zahl) {
    if (zahl.typ() != Variant::Typ::Kommazahl) return zahl;
    constexpr double grenze = 9.2233720368547758e18;
    const double d = zahl.toDouble();
    if (d == std::floor(d) && d >= -grenze && d < grenze) return Variant(static_cast<qint64>(d));
    return zahl;
}

// The names of one list. A name stands once, case included; names that differ only in case are
// kept apart, as other tools leave them (the program itself would not create them). A reference
// means the name it spells exactly, otherwise the one name it matches regardless of case.
class Katalog {
public:
    // art is the singular noun used in messages, pfad the place of the list in the document;
    // neither has any influence on the lookup.
    Katalog(QString art, QString pfad) : art_(std::move(art)), pfad_(std::move(pfad)) {}

    const QString& Art() const { return art_; }
    const QString& Ort() const { return pfad_; }

    // The finding when the name stands already, else none.
    std::optional<QString> Aufnehmen(const QString& name, const QString& pfad) {
        const QString stelle = unter(pfad, QStringLiteral("name"));
        const auto it = namen_.constFind(name);
        if (it != namen_.constEnd())
            return meldung(stelle,
                           QStringLiteral("%1 „%2“ steht schon bei „%3“; ein Verweis auf diesen Namen "
                                          "wäre mehrdeutig.")
                               .arg(art_, Kurz(name), *it));
        namen_.insert(name, stelle);
        gross_[db::Grossschreibung(name)].push_back(name);
        return std::nullopt;
    }

    template <typename Pfad>
    void Aufloesen(Verweis& v, const Pfad& pfad) const {
        if (v.art != Verweis::Art::Name || namen_.contains(v.name)) return;
        const QStringList passend = gross_.value(db::Grossschreibung(v.name));
        if (passend.size() == 1) {
            v.name = passend.first();
            return;
        }
        if (passend.isEmpty())
            falsch(pfad(), QStringLiteral("%1 „%2“ gibt es in „%3“ nicht.").arg(art_, Kurz(v.name), pfad_));
        QStringList orte;
        for (const QString& p : passend)
            orte << QStringLiteral("„%1“ bei „%2“").arg(Kurz(p), namen_.value(p));
        falsch(pfad(),
               QStringLiteral("%1 „%2“ steht so nicht in „%3“, und ohne Rücksicht auf Groß- und "
                              "Kleinschreibung passen mehrere: %4; der Verweis muss einen davon genau so "
                              "schreiben.")
                   .arg(art_, Kurz(v.name), pfad_, orte.join(QStringLiteral(", "))));
    }

private:
    QString art_;
    QString pfad_;
    QHash<QString, QString> namen_;      // name: where it stands
    QHash<QString, QStringList> gross_;  // upper-cased name: the names that have it
};

// What the value at hand is for.
enum class Was {
    Wurzel,
    Format,
    Version,
    Katalog,  // the list of groups, ingredients or decorations
    Eintrag,  // one of them
    Cocktails,
    Cocktail,
    Setups,
    Setup,
    Name,
    Text,
    JaNein,
    Verweise,  // a cocktail's groups, a setup's stock
    Verweis,
    Zeilen,
    Zeile,
    Dekozeilen,
    Dekozeile,
    Nummer,  // {"nr": …}
    Nr,
    Uebergehen,  // after a finding that waits for the format's check
};

// The keys an object allows, in the order the message names them.
using Schluessel = std::vector<std::string_view>;
const Schluessel wurzelSchluessel{"format", "version", "gruppen", "zutaten", "deko", "cocktails", "setups"};
const Schluessel eintragSchluessel{"name", "beschreibung"};
const Schluessel zutatSchluessel{"name", "beschreibung", "alkoholisch", "getränk"};
const Schluessel cocktailSchluessel{"name", "beschreibung", "zubereitung", "bewertung", "erfinder",
                                    "url",  "gruppen",      "zutaten",     "deko"};
const Schluessel setupSchluessel{"name", "beschreibung", "vorrat"};
const Schluessel zeilenSchluessel{"zutat",           "menge",   "variation",
                                  "variationsmenge", "pflicht", "beschreibung"};
const Schluessel dekoSchluessel{"deko", "beschreibung"};
const Schluessel nummerSchluessel{"nr"};

// One open object or list of the document.
struct Ebene {
    Was was;
    const Schluessel* erlaubt = nullptr;  // objects
    unsigned gesehen = 0;                 // objects: the allowed keys given so far, by their place
    Katalog* katalog = nullptr;           // the catalogue an entry, a list of links or a link is of
    Verweis* verweis = nullptr;           // Nummer: the link it is
};

class Aufbau final : public JsonEmpfaenger {
public:
    Sammlung sammlung;
    Katalog gruppen{QStringLiteral("Gruppe"), QStringLiteral("$.gruppen")};
    Katalog zutaten{QStringLiteral("Zutat"), QStringLiteral("$.zutaten")};
    Katalog deko{QStringLiteral("Deko"), QStringLiteral("$.deko")};
    Katalog cocktails{QStringLiteral("Cocktail"), QStringLiteral("$.cocktails")};
    Katalog setups{QStringLiteral("Bar-Setup"), QStringLiteral("$.setups")};

    // Once the whole text has passed as JSON, the findings in the order the parts are checked:
    // the top object's keys, the format, its version, the three catalogues, then the cocktails
    // and the setups, each with the links of those before the one found wrong.
    void Abschliessen() {
        for (size_t rang = 0; rang < 6; ++rang)
            if (funde_[rang]) throw Fehler(fehlernummer::UngueltigesDateiformat, funde_[rang]->text);
        const auto bis = [&](size_t rang, size_t anzahl) {
            return funde_[rang] ? static_cast<qsizetype>(funde_[rang]->index)
                                : static_cast<qsizetype>(anzahl);
        };
        CocktailsAufloesen(bis(6, sammlung.cocktails.size()));
        if (funde_[6]) throw Fehler(fehlernummer::UngueltigesDateiformat, funde_[6]->text);
        SetupsAufloesen(bis(7, sammlung.setups.size()));
        if (funde_[7]) throw Fehler(fehlernummer::UngueltigesDateiformat, funde_[7]->text);
    }

    void ObjektAnfang() override {
        const Was was = naechstes();
        Ebene e{was};
        if (was == Was::Wurzel) {
            e.erlaubt = &wurzelSchluessel;
        } else if (was == Was::Eintrag) {
            const Ebene& liste = stapel_.back();
            std::vector<Eintrag>& eintraege = liste.katalog == &gruppen   ? sammlung.gruppen
                                              : liste.katalog == &zutaten ? sammlung.zutaten
                                                                          : sammlung.deko;
            Eintrag neu;
            neu.beschreibung = Variant(QString());
            if (liste.katalog == &zutaten) neu.alkoholisch = neu.getraenk = Variant(false);
            eintraege.push_back(std::move(neu));
            eintrag_ = &eintraege.back();
            e.erlaubt = liste.katalog == &zutaten ? &zutatSchluessel : &eintragSchluessel;
            e.katalog = liste.katalog;
        } else if (was == Was::Cocktail) {
            Cocktail neu;
            neu.beschreibung = neu.zubereitung = neu.bewertung = neu.erfinder = neu.url = Variant(QString());
            sammlung.cocktails.push_back(std::move(neu));
            cocktail_ = &sammlung.cocktails.back();
            e.erlaubt = &cocktailSchluessel;
            e.katalog = &cocktails;
        } else if (was == Was::Setup) {
            Eintrag neu;
            neu.beschreibung = Variant(QString());
            sammlung.setups.push_back(std::move(neu));
            eintrag_ = &sammlung.setups.back();
            e.erlaubt = &setupSchluessel;
            e.katalog = &setups;
        } else if (was == Was::Zeile) {
            Zutatenzeile neu;
            neu.menge = neu.variationsmenge = neu.beschreibung = Variant(QString());
            neu.pflicht = Variant(false);
            cocktail_->zutaten.push_back(std::move(neu));
            zeile_ = &cocktail_->zutaten.back();
            e.erlaubt = &zeilenSchluessel;
        } else if (was == Was::Dekozeile) {
            Dekozeile neu;
            neu.beschreibung = Variant(QString());
            cocktail_->deko.push_back(std::move(neu));
            dekozeile_ = &cocktail_->deko.back();
            e.erlaubt = &dekoSchluessel;
        } else if (was == Was::Verweis) {
            verweis_->art = Verweis::Art::Nummer;
            e.was = Was::Nummer;
            e.erlaubt = &nummerSchluessel;
            e.verweis = verweis_;
        } else {
            unpassend(was, QStringLiteral("ein Objekt"));
            e.was = Was::Uebergehen;
        }
        stapel_.push_back(e);
    }

    void Schluessel(const std::string& utf8) override {
        Ebene& e = stapel_.back();
        if (!e.erlaubt) return;  // passed over
        const auto platz = std::find(e.erlaubt->begin(), e.erlaubt->end(), std::string_view(utf8));
        if (platz == e.erlaubt->end()) {
            QStringList namen;
            for (const std::string_view n : *e.erlaubt)
                namen << QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
            const QString text =
                meldung(Pfad(), QStringLiteral("unbekannter Eintrag; erlaubt sind hier „%1“.")
                                    .arg(namen.join(QStringLiteral("“, „"))));
            // A key of the top object not allowed comes first, as a document of another kind.
            if (e.was == Was::Wurzel) return ablegen(0, text);
            return warten(text);
        }
        const auto i = static_cast<unsigned>(platz - e.erlaubt->begin());
        e.gesehen |= 1u << i;
        if (e.was == Was::Wurzel) abschnitt_ = i;
        naechstes_ = zuordnen(e, i);
    }

    void ObjektEnde() override {
        const Ebene e = stapel_.back();
        stapel_.pop_back();
        const auto hat = [&](unsigned i) { return (e.gesehen >> i & 1u) != 0; };
        if (e.was == Was::Wurzel) {
            if (!hat(0)) formatFalsch(unter(Pfad(), QStringLiteral("format")), fehlt);
            if (!hat(1)) versionFalsch(unter(Pfad(), QStringLiteral("version")), fehlt);
        } else if (e.was == Was::Eintrag || e.was == Was::Cocktail || e.was == Was::Setup) {
            if (!hat(0)) return finden(unter(Pfad(), QStringLiteral("name")), befund(nameErwartet(), fehlt));
            const QString& name = e.was == Was::Cocktail ? cocktail_->name : eintrag_->name;
            if (const auto doppelt = e.katalog->Aufnehmen(name, Pfad())) warten(*doppelt);
        } else if (e.was == Was::Zeile) {
            if (!hat(0))
                return finden(unter(Pfad(), QStringLiteral("zutat")),
                              befund(verweisErwartet(zutaten, false), fehlt));
            // A replacement numbered 0 is the stored form of none.
            if (zeile_->variation.art == Verweis::Art::Nummer && zeile_->variation.nr == Variant(0))
                zeile_->variation = Verweis();
        } else if (e.was == Was::Dekozeile) {
            if (!hat(0))
                return finden(unter(Pfad(), QStringLiteral("deko")),
                              befund(verweisErwartet(deko, false), fehlt));
        } else if (e.was == Was::Nummer) {
            if (!hat(0))
                return finden(unter(Pfad(), QStringLiteral("nr")),
                              befund(QStringLiteral("eine Zahl oder null"), fehlt));
        }
    }

    void ListeAnfang() override {
        const Was was = naechstes();
        Ebene e{was};
        if (was == Was::Katalog || was == Was::Verweise) {
            e.katalog = katalog_;
        } else if (was != Was::Cocktails && was != Was::Setups && was != Was::Zeilen &&
                   was != Was::Dekozeilen && was != Was::Uebergehen) {
            unpassend(was, QStringLiteral("eine Liste"));
            e.was = Was::Uebergehen;
        }
        stapel_.push_back(e);
    }

    void ListeEnde() override { stapel_.pop_back(); }

    void Text(const QString& text) override {
        const Was was = naechstes();
        if (was == Was::Format) {
            if (text != QLatin1String(Formatname))
                formatFalsch(Pfad(), QStringLiteral("der Text „%1“").arg(Kurz(text)));
        } else if (was == Was::Name) {
            *name_ = text;
        } else if (was == Was::Text) {
            *feld_ = Variant(text);
        } else if (was == Was::Verweis) {
            verweis_->art = Verweis::Art::Name;
            verweis_->name = text;
        } else {
            unpassend(was, QStringLiteral("der Text „%1“").arg(Kurz(text)));
        }
    }

    void Zahl(const Variant& zahl) override {
        const Was was = naechstes();
        const auto gefunden = [&] { return QStringLiteral("die Zahl %1").arg(zahl.toDouble()); };
        if (was == Was::Version) {
            if (zahl.toDouble() != Formatversion) versionFalsch(Pfad(), gefunden());
        } else if (was == Was::Nr) {
            verweis_->nr = Nummer(zahl);
        } else {
            unpassend(was, gefunden());
        }
    }

    void JaNein(bool wert) override {
        const Was was = naechstes();
        if (was == Was::JaNein)
            *feld_ = Variant(wert);
        else
            unpassend(was, wert ? QStringLiteral("true") : QStringLiteral("false"));
    }

    void Null() override {
        const Was was = naechstes();
        if (was == Was::Text || was == Was::JaNein)
            *feld_ = Variant();
        else if (was == Was::Nr)
            verweis_->nr = Variant();
        else if (was == Was::Verweis && keinerErlaubt_)
            *verweis_ = Verweis();
        else
            unpassend(was, QStringLiteral("null"));
    }

private:
    std::vector<Ebene> stapel_;
    Was naechstes_ = Was::Wurzel;  // what the value after a key is for
    // Where the value at hand goes.
    Eintrag* eintrag_ = nullptr;
    Cocktail* cocktail_ = nullptr;
    Zutatenzeile* zeile_ = nullptr;
    Dekozeile* dekozeile_ = nullptr;
    Verweis* verweis_ = nullptr;
    QString* name_ = nullptr;
    Variant* feld_ = nullptr;
    Katalog* katalog_ = nullptr;
    bool keinerErlaubt_ = false;
    // The findings wait until the whole text has passed as JSON, as the reader checks it first; a
    // document of another kind is told as such, whatever else is wrong in it.
    // The first finding of each part, by the rank of the part; for the cocktails and setups with
    // the place of the one found wrong.
    struct Fund {
        QString text;
        size_t index = 0;
    };
    std::array<std::optional<Fund>, 8> funde_;
    std::optional<unsigned> abschnitt_;  // the key of the top object whose value is being read

    QString nameErwartet() const { return QStringLiteral("ein Text als Name"); }

    static QString verweisErwartet(const Katalog& katalog, bool keinerErlaubt) {
        return QStringLiteral(
                   "der Name einer %1 aus „%2“%3 oder ein Objekt {\"nr\": …} für einen Verweis ins "
                   "Leere")
            .arg(katalog.Art(), katalog.Ort(),
                 keinerErlaubt ? QStringLiteral(", null für keine") : QString());
    }

    // What the value that begins now is for: in a list, an element of it; in an object, what its
    // key said; at the top, the document.
    Was naechstes() {
        if (stapel_.empty()) return Was::Wurzel;
        const Ebene& e = stapel_.back();
        if (e.was == Was::Katalog) return Was::Eintrag;
        if (e.was == Was::Cocktails) return Was::Cocktail;
        if (e.was == Was::Setups) return Was::Setup;
        if (e.was == Was::Zeilen) return Was::Zeile;
        if (e.was == Was::Dekozeilen) return Was::Dekozeile;
        if (e.was == Was::Uebergehen) return Was::Uebergehen;
        if (e.was == Was::Verweise) {
            // A cocktail's group or an ingredient of the stock, each a new link.
            std::vector<Verweis>& liste = e.katalog == &gruppen ? cocktail_->gruppen : eintrag_->vorrat;
            liste.emplace_back();
            verweis_ = &liste.back();
            katalog_ = e.katalog;
            keinerErlaubt_ = false;
            return Was::Verweis;
        }
        return std::exchange(naechstes_, Was::Uebergehen);
    }

    // The key at place i of the object e: what its value is for, and where it goes.
    Was zuordnen(const Ebene& e, unsigned i) {
        if (e.was == Was::Wurzel) {
            constexpr std::array<Was, 7> werte{Was::Format,  Was::Version,   Was::Katalog, Was::Katalog,
                                               Was::Katalog, Was::Cocktails, Was::Setups};
            if (i >= 2 && i <= 4) katalog_ = i == 2 ? &gruppen : i == 3 ? &zutaten : &deko;
            return werte[i];
        }
        if (e.was == Was::Eintrag || e.was == Was::Setup) {
            if (i == 0) {
                name_ = &eintrag_->name;
                return Was::Name;
            }
            if (i == 1) {
                feld_ = &eintrag_->beschreibung;
                return Was::Text;
            }
            if (e.was == Was::Setup) {
                katalog_ = &zutaten;
                return Was::Verweise;
            }
            feld_ = i == 2 ? &eintrag_->alkoholisch : &eintrag_->getraenk;
            return Was::JaNein;
        }
        if (e.was == Was::Cocktail) {
            const std::array<Variant*, 5> texte{&cocktail_->beschreibung, &cocktail_->zubereitung,
                                                &cocktail_->bewertung, &cocktail_->erfinder, &cocktail_->url};
            if (i == 0) {
                name_ = &cocktail_->name;
                return Was::Name;
            }
            if (i <= 5) {
                feld_ = texte[i - 1];
                return Was::Text;
            }
            if (i == 6) {
                katalog_ = &gruppen;
                return Was::Verweise;
            }
            return i == 7 ? Was::Zeilen : Was::Dekozeilen;
        }
        if (e.was == Was::Zeile) {
            if (i == 0 || i == 2) {
                verweis_ = i == 0 ? &zeile_->zutat : &zeile_->variation;
                katalog_ = &zutaten;
                keinerErlaubt_ = i == 2;
                return Was::Verweis;
            }
            if (i == 4) {
                feld_ = &zeile_->pflicht;
                return Was::JaNein;
            }
            feld_ = i == 1 ? &zeile_->menge : i == 3 ? &zeile_->variationsmenge : &zeile_->beschreibung;
            return Was::Text;
        }
        if (e.was == Was::Dekozeile) {
            if (i == 0) {
                verweis_ = &dekozeile_->deko;
                katalog_ = &deko;
                keinerErlaubt_ = false;
                return Was::Verweis;
            }
            feld_ = &dekozeile_->beschreibung;
            return Was::Text;
        }
        verweis_ = e.verweis;  // {"nr": …}
        return Was::Nr;
    }

    // A value that does not fit what it is for.
    void unpassend(Was was, const QString& gefunden) {
        switch (was) {
            case Was::Uebergehen:
                return;
            case Was::Wurzel:
                return finden(befund(QStringLiteral("ein Objekt"), gefunden));
            case Was::Format:
                return formatFalsch(Pfad(), gefunden);
            case Was::Version:
                return versionFalsch(Pfad(), gefunden);
            case Was::Katalog:
            case Was::Cocktails:
            case Was::Setups:
            case Was::Verweise:
            case Was::Zeilen:
            case Was::Dekozeilen:
                return finden(befund(QStringLiteral("eine Liste"), gefunden));
            case Was::Eintrag:
            case Was::Cocktail:
            case Was::Setup:
            case Was::Zeile:
            case Was::Dekozeile:
            case Was::Nummer:
                return finden(befund(QStringLiteral("ein Objekt"), gefunden));
            case Was::Name:
                return finden(befund(nameErwartet(), gefunden));
            case Was::Text:
                return finden(befund(QStringLiteral("ein Text oder null"), gefunden));
            case Was::JaNein:
                return finden(befund(QStringLiteral("true, false oder null"), gefunden));
            case Was::Verweis:
                return finden(befund(verweisErwartet(*katalog_, keinerErlaubt_), gefunden));
            case Was::Nr:
                return finden(befund(QStringLiteral("eine Zahl oder null"), gefunden));
        }
    }

    void finden(const QString& befundText) { finden(Pfad(), befundText); }
    void finden(const QString& pfad, const QString& befundText) { warten(meldung(pfad, befundText)); }

    // The first finding of the part at hand is kept, and the rest of that part is passed over.
    void warten(const QString& text) {
        // No object at the top comes first.
        ablegen(stapel_.empty() || !abschnitt_ ? 0 : *abschnitt_ + 1, text);
    }

    void ablegen(size_t rang, const QString& text) {
        if (!funde_[rang]) {
            const size_t index = rang == 6 ? sammlung.cocktails.size() - (sammlung.cocktails.empty() ? 0 : 1)
                                 : rang == 7 ? sammlung.setups.size() - (sammlung.setups.empty() ? 0 : 1)
                                             : 0;
            funde_[rang] = Fund{text, index};
        }
        for (size_t i = 1; i < stapel_.size(); ++i) {
            stapel_[i].was = Was::Uebergehen;
            stapel_[i].erlaubt = nullptr;
        }
        naechstes_ = Was::Uebergehen;
    }

    void formatFalsch(const QString& pfad, const QString& gefunden) {
        ablegen(1, meldung(pfad, befund(QStringLiteral("der Text „%1“").arg(QString::fromLatin1(Formatname)),
                                        gefunden)));
    }

    void versionFalsch(const QString& pfad, const QString& gefunden) {
        ablegen(2,
                meldung(pfad, befund(QStringLiteral("die Formatversion %1 (diese Fassung liest keine andere)")
                                         .arg(Formatversion),
                                     gefunden)));
    }

    // ---- the links by name, once every catalogue is read ----

    void CocktailsAufloesen(qsizetype bis) {
        const auto zeilenPfad = [](qsizetype i, const char* liste, qsizetype j) {
            return an(unter(an(QStringLiteral("$.cocktails"), i), QString::fromLatin1(liste)), j);
        };
        for (qsizetype i = 0; i < bis; ++i) {
            Cocktail& c = sammlung.cocktails[static_cast<size_t>(i)];
            for (qsizetype j = 0; j < static_cast<qsizetype>(c.gruppen.size()); ++j)
                gruppen.Aufloesen(c.gruppen[static_cast<size_t>(j)],
                                  [&] { return zeilenPfad(i, "gruppen", j); });
            for (qsizetype j = 0; j < static_cast<qsizetype>(c.zutaten.size()); ++j) {
                Zutatenzeile& z = c.zutaten[static_cast<size_t>(j)];
                zutaten.Aufloesen(
                    z.zutat, [&] { return unter(zeilenPfad(i, "zutaten", j), QStringLiteral("zutat")); });
                zutaten.Aufloesen(z.variation, [&] {
                    return unter(zeilenPfad(i, "zutaten", j), QStringLiteral("variation"));
                });
            }
            for (qsizetype j = 0; j < static_cast<qsizetype>(c.deko.size()); ++j)
                deko.Aufloesen(c.deko[static_cast<size_t>(j)].deko,
                               [&] { return unter(zeilenPfad(i, "deko", j), QStringLiteral("deko")); });
        }
    }

    void SetupsAufloesen(qsizetype bis) {
        for (qsizetype i = 0; i < bis; ++i) {
            Eintrag& e = sammlung.setups[static_cast<size_t>(i)];
            const QString vorratPfad = unter(an(QStringLiteral("$.setups"), i), QStringLiteral("vorrat"));
            // The file refuses a second stock row of one ingredient; better said here, with its place.
            QHash<QString, QString> schon;
            for (qsizetype j = 0; j < static_cast<qsizetype>(e.vorrat.size()); ++j) {
                const QString vp = an(vorratPfad, j);
                Verweis& verweis = e.vorrat[static_cast<size_t>(j)];
                zutaten.Aufloesen(verweis, [&] { return vp; });
                // Empty fields are never the same stock row.
                const QString schluessel = verweis.art == Verweis::Art::Name
                                               ? QStringLiteral("n:") + verweis.name
                                           : verweis.nr.IsNull() ? QString()
                                                                 : QStringLiteral("#") + ZahlText(verweis.nr);
                if (const auto it = schon.constFind(schluessel); it != schon.constEnd())
                    falsch(vp,
                           QStringLiteral("diese Zutat steht schon bei „%1“ im Vorrat; jede Zutat kann nur "
                                          "einmal im Vorrat sein.")
                               .arg(*it));
                if (!schluessel.isEmpty()) schon.insert(schluessel, vp);
            }
        }
    }
};

}  // namespace

Sammlung Pruefen(const QByteArray& json) {
    Aufbau aufbau;
    JsonLesen(json, aufbau);
    aufbau.Abschliessen();
    return std::move(aufbau.sammlung);
}

}  // namespace austausch
