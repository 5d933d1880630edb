#include "sammlung/Einkaufsliste.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

#include "data/Datenbank.h"
#include "data/Textvergleich.h"

namespace einkauf {

namespace {

template <class T, class Text>
void NachNamen(std::vector<T>& liste, Text text) {
    std::vector<std::pair<QCollatorSortKey, size_t>> schluessel;
    schluessel.reserve(liste.size());
    for (size_t i = 0; i < liste.size(); ++i)
        schluessel.emplace_back(db::Sortierschluessel(text(liste[i])), i);
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<T> sortiert;
    sortiert.reserve(liste.size());
    for (const auto& s : schluessel) sortiert.push_back(std::move(liste[s.second]));
    liste = std::move(sortiert);
}

QStringList Sortiert(QStringList namen) {
    std::vector<QString> v(namen.begin(), namen.end());
    NachNamen(v, [](const QString& s) { return s; });
    return QStringList(v.begin(), v.end());
}

}  // namespace

Liste Einkaufsliste(db::Database& datenbank, const QString& setup) {
    // The catalogue's names and the cocktails' once: no row below has to carry a name.
    const auto namenLesen = [&datenbank](const char* tabelle) {
        QHash<qint32, QString> namen;
        db::Recordset satz =
            datenbank.OpenRecordset(QStringLiteral("SELECT nr, name FROM ") + QLatin1String(tabelle) +
                                    QStringLiteral(" WHERE nr IS NOT NULL"));
        namen.reserve(satz.RecordCount());
        for (; !satz.Eof(); satz.MoveNext())
            namen.insert(satz.Fields(0).Value().toInt(), satz.Fields(1).Value().toString());
        return namen;
    };
    const QHash<qint32, QString> zutaten = namenLesen("zutaten");
    const QHash<qint32, QString> cocktails = namenLesen("cocktails");
    const auto zutatName = [&zutaten](qint32 nr) { return zutaten.value(nr, QStringLiteral("#Fehler#")); };

    // Each cocktail's missing ingredients once, in the order of the index by pflicht, which
    // holds cocktail and ingredient: the lines of one cocktail come together, and one walk
    // counts both what each cocktail lacks and who needs each ingredient. The ideal ingredient
    // counts the same lines: mandatory, of a cocktail that exists, not in the stock.
    db::Recordset satz = datenbank.OpenRecordset(
        QStringLiteral(
            "SELECT b.cocktail, b.zutat FROM zutatenliste b WHERE b.pflicht = TRUE AND b.cocktail IS "
            "NOT NULL AND b.zutat NOT IN (SELECT d.zutat FROM zutatensetup c INNER JOIN "
            "zutatensetupvorrat d ON c.nr = d.setup WHERE c.name = ? AND d.zutat IS NOT NULL) "
            "GROUP BY b.cocktail, b.zutat"),
        {setup});
    Liste liste;
    QHash<qint32, qint64> gebraucht;
    QHash<qint32, QStringList> bringt;
    std::optional<qint32> cocktail;
    QList<qint32> fehlend;
    const auto abschliessen = [&] {
        if (!cocktail) return;
        const auto name = cocktails.constFind(*cocktail);
        if (name == cocktails.cend()) return;  // a line of no cocktail
        for (const qint32 zutat : fehlend) ++gebraucht[zutat];
        if (fehlend.size() == 1) {
            bringt[fehlend.first()] << *name;
            liste.eineFehlt.push_back({*name, {zutatName(fehlend.first())}});
        } else if (fehlend.size() == 2) {
            liste.zweiFehlen.push_back({*name, Sortiert({zutatName(fehlend[0]), zutatName(fehlend[1])})});
        }
    };
    for (; !satz.Eof(); satz.MoveNext()) {
        const db::Variant zutat = satz.Fields(1).Value();
        if (zutat.IsNull()) continue;  // a line without ingredient keeps no cocktail from being mixed
        const qint32 nr = satz.Fields(0).Value().toInt();
        if (cocktail != nr) {
            abschliessen();
            cocktail = nr;
            fehlend.clear();
        }
        fehlend << zutat.toInt();
    }
    abschliessen();
    satz.Close();

    // Only what the catalogue names can be bought.
    for (auto it = gebraucht.cbegin(); it != gebraucht.cend(); ++it)
        if (const auto name = zutaten.constFind(it.key()); name != zutaten.cend())
            liste.posten.push_back({it.key(), *name, Sortiert(bringt.value(it.key())), it.value()});
    // Between names that sort alike, the lower number first, as the ideal ingredient reads them.
    std::sort(liste.posten.begin(), liste.posten.end(),
              [](const Posten& a, const Posten& b) { return a.zutat < b.zutat; });
    NachNamen(liste.posten, [](const Posten& p) { return p.name; });
    std::stable_sort(liste.posten.begin(), liste.posten.end(), [](const Posten& a, const Posten& b) {
        if (a.cocktails.size() != b.cocktails.size()) return a.cocktails.size() > b.cocktails.size();
        return a.cocktails.isEmpty() && a.gebraucht > b.gebraucht;
    });
    NachNamen(liste.eineFehlt, [](const FastMixbar& f) { return f.cocktail; });
    NachNamen(liste.zweiFehlen, [](const FastMixbar& f) { return f.cocktail; });
    return liste;
}

}  // namespace einkauf
