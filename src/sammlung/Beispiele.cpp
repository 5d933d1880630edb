#include "sammlung/Beispiele.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/SqlDialekt.h"
#include "data/Textvergleich.h"
#include "data/Transaktion.h"
#include "sammlung/NeueTabelle.h"

namespace beispiele {

namespace {

[[noreturn]] void ungueltig(const QString& text) {
    throw Fehler::Aus(fehlernummer::UngueltigeBeispiele, {text});
}

// A misspelt key would otherwise be ignored silently, e.g. a line losing its "pflicht": false.
void schluesselPruefen(const QJsonObject& o, const QStringList& erlaubt, const QString& wo) {
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!erlaubt.contains(it.key()))
            ungueltig(QStringLiteral("%1: unbekannter Eintrag „%2“.").arg(wo, it.key()));
}

QString text(const QJsonObject& o, const QString& schluessel, const QString& wo, bool noetig = false) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) {
        if (noetig) ungueltig(QStringLiteral("%1: „%2“ fehlt.").arg(wo, schluessel));
        return QString();
    }
    if (!wert.isString()) ungueltig(QStringLiteral("%1: „%2“ ist kein Text.").arg(wo, schluessel));
    return wert.toString();
}

// Several lines may be written as a list; stored with a line feed between them.
QString mehrzeilig(const QJsonObject& o, const QString& schluessel, const QString& wo) {
    const QJsonValue wert = o.value(schluessel);
    if (!wert.isArray()) return text(o, schluessel, wo);
    QStringList zeilen;
    for (const QJsonValue& z : wert.toArray()) {
        if (!z.isString())
            ungueltig(QStringLiteral("%1: „%2“ enthält eine Zeile, die kein Text ist.").arg(wo, schluessel));
        zeilen << z.toString();
    }
    return zeilen.join(QLatin1Char('\n'));
}

bool jaNein(const QJsonObject& o, const QString& schluessel, bool vorgabe, const QString& wo) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return vorgabe;
    if (!wert.isBool()) ungueltig(QStringLiteral("%1: „%2“ ist weder true noch false.").arg(wo, schluessel));
    return wert.toBool();
}

QJsonArray liste(const QJsonObject& o, const QString& schluessel, const QString& wo) {
    const QJsonValue wert = o.value(schluessel);
    if (wert.isUndefined()) return {};
    if (!wert.isArray()) ungueltig(QStringLiteral("%1: „%2“ ist keine Liste.").arg(wo, schluessel));
    return wert.toArray();
}

QJsonObject objekt(const QJsonValue& wert, const QString& wo) {
    if (!wert.isObject()) ungueltig(QStringLiteral("%1: kein Objekt.").arg(wo));
    return wert.toObject();
}

// Names of one kind with their nr. Unique ignoring case, as the windows check it before an
// insert; references are resolved by the exact name, so a typo in case shows up here.
class Katalog {
public:
    explicit Katalog(QString art) : art_(std::move(art)) {}

    void Aufnehmen(const QString& name, int nr) {
        if (name.isEmpty()) ungueltig(QStringLiteral("%1 ohne Namen.").arg(art_));
        const QString gross = db::Grossschreibung(name);
        if (gross_.contains(gross)) ungueltig(QStringLiteral("%1 „%2“ kommt zweimal vor.").arg(art_, name));
        gross_.insert(gross);
        nr_.insert(name, nr);
    }

    int Nr(const QString& name, const QString& wo) const {
        const auto it = nr_.constFind(name);
        if (it == nr_.constEnd()) ungueltig(QStringLiteral("%1: %2 „%3“ gibt es nicht.").arg(wo, art_, name));
        return *it;
    }

private:
    QString art_;
    QHash<QString, int> nr_;
    QSet<QString> gross_;
};

using werkzeug::Werte;

Fehler tabelleBelegt(const QString& text) { return Fehler::Aus(fehlernummer::UngueltigeBeispiele, {text}); }

struct Tabelle : werkzeug::NeueTabelle {
    Tabelle(db::Database& datenbank, const char* name) : NeueTabelle(datenbank, name, tabelleBelegt) {}
};

}  // namespace

int EinfuegenAus(db::Database& datenbank, const QByteArray& json) {
    QJsonParseError lesefehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &lesefehler);
    if (lesefehler.error != QJsonParseError::NoError)
        ungueltig(QStringLiteral("kein gültiges JSON (%1 bei Zeichen %2).")
                      .arg(lesefehler.errorString(), QString::number(lesefehler.offset)));
    if (!dokument.isObject()) ungueltig(QStringLiteral("kein JSON-Objekt."));
    const QJsonObject wurzel = dokument.object();
    schluesselPruefen(wurzel, {"gruppen", "zutaten", "deko", "cocktails", "setups"},
                      QStringLiteral("Sammlung"));

    // All rows or none: a failed collection must not leave half a collection behind.
    db::Transaktion transaktion(datenbank);
    Katalog gruppen(QStringLiteral("Gruppe")), zutaten(QStringLiteral("Zutat")), deko(QStringLiteral("Deko")),
        cocktails(QStringLiteral("Cocktail")), setups(QStringLiteral("Bar-Setup"));

    {
        Tabelle tabelle(datenbank, "cocktailgruppen");
        for (const QJsonValue& w : liste(wurzel, QStringLiteral("gruppen"), QStringLiteral("Sammlung"))) {
            const QJsonObject g = objekt(w, QStringLiteral("Gruppe"));
            const QString wo = QStringLiteral("Gruppe „%1“").arg(g.value(QStringLiteral("name")).toString());
            schluesselPruefen(g, {"name", "beschreibung"}, wo);
            const QString name = text(g, QStringLiteral("name"), wo, true);
            gruppen.Aufnehmen(
                name,
                tabelle.Neu({{"name", name}, {"beschreibung", text(g, QStringLiteral("beschreibung"), wo)}}));
        }
    }
    {
        Tabelle tabelle(datenbank, "zutaten");
        for (const QJsonValue& w : liste(wurzel, QStringLiteral("zutaten"), QStringLiteral("Sammlung"))) {
            const QJsonObject z = objekt(w, QStringLiteral("Zutat"));
            const QString wo = QStringLiteral("Zutat „%1“").arg(z.value(QStringLiteral("name")).toString());
            schluesselPruefen(z, {"name", "beschreibung", "alkoholisch", "getränk"}, wo);
            const QString name = text(z, QStringLiteral("name"), wo, true);
            zutaten.Aufnehmen(
                name, tabelle.Neu({{"name", name},
                                   {"beschreibung", text(z, QStringLiteral("beschreibung"), wo)},
                                   {"alkoholisch", jaNein(z, QStringLiteral("alkoholisch"), false, wo)},
                                   {"getränk", jaNein(z, QStringLiteral("getränk"), false, wo)}}));
        }
    }
    {
        Tabelle tabelle(datenbank, "deko");
        for (const QJsonValue& w : liste(wurzel, QStringLiteral("deko"), QStringLiteral("Sammlung"))) {
            const QJsonObject d = objekt(w, QStringLiteral("Deko"));
            const QString wo = QStringLiteral("Deko „%1“").arg(d.value(QStringLiteral("name")).toString());
            schluesselPruefen(d, {"name", "beschreibung"}, wo);
            const QString name = text(d, QStringLiteral("name"), wo, true);
            deko.Aufnehmen(
                name,
                tabelle.Neu({{"name", name}, {"beschreibung", text(d, QStringLiteral("beschreibung"), wo)}}));
        }
    }

    int anzahl = 0;
    {
        Tabelle cocktailTabelle(datenbank, "cocktails");
        Tabelle mitglieder(datenbank, "gruppenzugehörigkeit");
        Tabelle zutatenliste(datenbank, "zutatenliste");
        Tabelle dekoliste(datenbank, "dekoliste");
        for (const QJsonValue& w : liste(wurzel, QStringLiteral("cocktails"), QStringLiteral("Sammlung"))) {
            const QJsonObject c = objekt(w, QStringLiteral("Cocktail"));
            const QString wo =
                QStringLiteral("Cocktail „%1“").arg(c.value(QStringLiteral("name")).toString());
            schluesselPruefen(c,
                              {"name", "gruppe", "beschreibung", "zubereitung", "bewertung", "erfinder",
                               "url", "zutaten", "deko"},
                              wo);
            const QString name = text(c, QStringLiteral("name"), wo, true);
            const int gruppe = gruppen.Nr(text(c, QStringLiteral("gruppe"), wo, true), wo);
            const int nr =
                cocktailTabelle.Neu({{"name", name},
                                     {"beschreibung", text(c, QStringLiteral("beschreibung"), wo)},
                                     {"zubereitung", mehrzeilig(c, QStringLiteral("zubereitung"), wo)},
                                     {"bewertung", text(c, QStringLiteral("bewertung"), wo)},
                                     {"erfinder", text(c, QStringLiteral("erfinder"), wo)},
                                     {"url", text(c, QStringLiteral("url"), wo)}});
            cocktails.Aufnehmen(name, nr);
            mitglieder.Neu({{"gruppe", gruppe}, {"cocktail", nr}}, false);

            for (const QJsonValue& zw : liste(c, QStringLiteral("zutaten"), wo)) {
                const QJsonObject z = objekt(zw, wo + QStringLiteral(", Zutatenzeile"));
                schluesselPruefen(
                    z, {"zutat", "menge", "variation", "variationsmenge", "pflicht", "beschreibung"}, wo);
                const QString variationsname = text(z, QStringLiteral("variation"), wo);
                const QString variationsmenge = text(z, QStringLiteral("variationsmenge"), wo);
                if (variationsname.isEmpty() && !variationsmenge.isEmpty())
                    ungueltig(QStringLiteral("%1: Menge „%2“ für eine Variation ohne Zutat.")
                                  .arg(wo, variationsmenge));
                zutatenliste.Neu(
                    {{"cocktail", nr},
                     {"zutat", zutaten.Nr(text(z, QStringLiteral("zutat"), wo, true), wo)},
                     {"menge", text(z, QStringLiteral("menge"), wo, true)},
                     {"variation", variationsname.isEmpty() ? 0 : zutaten.Nr(variationsname, wo)},
                     {"variationsmenge", variationsmenge},
                     {"pflicht", jaNein(z, QStringLiteral("pflicht"), true, wo)},
                     {"beschreibung", text(z, QStringLiteral("beschreibung"), wo)}},
                    false);
            }
            for (const QJsonValue& dw : liste(c, QStringLiteral("deko"), wo)) {
                const QJsonObject d = objekt(dw, wo + QStringLiteral(", Dekozeile"));
                schluesselPruefen(d, {"deko", "beschreibung"}, wo);
                dekoliste.Neu({{"cocktail", nr},
                               {"deko", deko.Nr(text(d, QStringLiteral("deko"), wo, true), wo)},
                               {"beschreibung", text(d, QStringLiteral("beschreibung"), wo)}},
                              false);
            }
            ++anzahl;
        }
    }
    {
        Tabelle setupTabelle(datenbank, "zutatensetup");
        Tabelle vorrat(datenbank, "zutatensetupvorrat");
        for (const QJsonValue& w : liste(wurzel, QStringLiteral("setups"), QStringLiteral("Sammlung"))) {
            const QJsonObject s = objekt(w, QStringLiteral("Bar-Setup"));
            const QString wo =
                QStringLiteral("Bar-Setup „%1“").arg(s.value(QStringLiteral("name")).toString());
            schluesselPruefen(s, {"name", "beschreibung", "vorrat"}, wo);
            const QString name = text(s, QStringLiteral("name"), wo, true);
            const int nr = setupTabelle.Neu(
                {{"name", name}, {"beschreibung", text(s, QStringLiteral("beschreibung"), wo)}});
            setups.Aufnehmen(name, nr);
            for (const QJsonValue& v : liste(s, QStringLiteral("vorrat"), wo)) {
                if (!v.isString())
                    ungueltig(QStringLiteral("%1: ein Vorrat, der kein Zutatenname ist.").arg(wo));
                vorrat.Neu({{"setup", nr}, {"zutat", zutaten.Nr(v.toString(), wo)}}, false);
            }
        }
    }

    transaktion.Commit();
    return anzahl;
}

int Einfuegen(db::Database& datenbank) {
    QFile datei(QStringLiteral(":/beispiele.json"));
    if (!datei.open(QIODevice::ReadOnly)) ungueltig(QStringLiteral("fehlt im Programm."));
    return EinfuegenAus(datenbank, datei.readAll());
}

}  // namespace beispiele
