/*
 * Searches cocktails by combined criteria and returns their names in sorted order. Namen() lets
 * the database filter by name, ingredients and group through Anweisung(), then applies the setup's
 * mixable names and the sort ranks in memory. Ranks and mixable names are cached between calls. A
 * cocktail number without a rank makes the order be read again, but a renamed cocktail or a
 * changed stock goes unnoticed until Vergessen() is called.
 */
#include "sammlung/Suche.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "sammlung/Mixbarkeit.h"

namespace suche {

namespace {

// Shared by Anweisung() and Namen(), so that both agree on whether there is a name part and thus a
// parameter.
QString NamensTeil(const QString& name) { return db::Grossschreibung(name.trimmed()); }

// Case-blind lookup in a catalogue; the exact spelling wins, otherwise the lowest number.
std::optional<qint32> Nachschlagen(db::Database& datenbank, const QString& tabelle, const QString& name) {
    // The table name becomes part of the statement's text, so it must be a fixed name from the
    // code; the searched name is bound as a parameter.
    db::Recordset satz = datenbank.OpenRecordset(
        QStringLiteral("SELECT nr, name FROM ") + tabelle +
            QStringLiteral(" WHERE ucase(name) = ucase(?) AND nr IS NOT NULL ORDER BY nr"),
        {name});
    std::optional<qint32> gefunden;
    // Rows come by ascending number, so the first is the fallback while the loop looks on for the
    // exact spelling. With 4 "GIN" and 9 "Gin", "Gin" gives 9 and "gin" gives 4.
    for (; !satz.Eof(); satz.MoveNext()) {
        const qint32 nr = satz.Fields(0).Value().toInt();
        if (satz.Fields(1).Value().toString() == name) return nr;
        if (!gefunden) gefunden = nr;
    }
    return gefunden;
}

}  // namespace

QString Anweisung(const Kriterien& kriterien) {
    // The condition that is always there lets each further one be appended with AND, whichever
    // criteria are set.
    QString sql = QStringLiteral("SELECT a.nr, a.name FROM cocktails a WHERE a.nr IS NOT NULL");
    // The part arrives upper-cased: the engine upper-cases each name once, not the part too.
    if (!NamensTeil(kriterien.name).isEmpty()) sql += QStringLiteral(" AND instr(ucase(a.name), ?) > 0");
    // Each ingredient through the two indexes that hold the cocktail beside ingredient and
    // variation; numbers from the catalogue, written in decimal.
    for (const qint32 zutat : kriterien.zutaten) {
        const QString nr = QString::number(zutat);
        // One clause per ingredient makes all of them required. The single argument fills both
        // places of %1, and duplicates from UNION ALL do no harm, as IN asks only for membership.
        sql += QStringLiteral(
                   " AND a.nr IN (SELECT cocktail FROM zutatenliste WHERE zutat = %1 UNION ALL "
                   "SELECT cocktail FROM zutatenliste WHERE variation = %1)")
                   .arg(nr);
    }
    if (kriterien.gruppe)
        sql += QStringLiteral(" AND a.nr IN (SELECT cocktail FROM gruppenzugehörigkeit WHERE gruppe = %1)")
                   .arg(*kriterien.gruppe);
    return sql;
}

Suche::Suche(db::Database& datenbank) : datenbank_(datenbank) {}

void Suche::Vergessen() {
    rangGelesen_ = false;
    rang_.clear();
    setup_.reset();
    mixbar_.clear();
}

void Suche::ReihenfolgeLesen() {
    db::Recordset satz =
        datenbank_.OpenRecordset(QStringLiteral("SELECT nr, name FROM cocktails WHERE nr IS NOT NULL"));
    // Each name's sort key is computed once here, so that sorting compares finished keys instead
    // of collating texts again and again.
    std::vector<std::pair<QCollatorSortKey, qint32>> schluessel;
    schluessel.reserve(size_t(satz.RecordCount()));
    for (; !satz.Eof(); satz.MoveNext())
        schluessel.emplace_back(db::Sortierschluessel(satz.Fields(1).Value().toString()),
                                satz.Fields(0).Value().toInt());
    satz.Close();
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    rang_.clear();
    rang_.reserve(qsizetype(schluessel.size()));
    // The rank is the position after sorting, starting at 0, which leaves negative values free to
    // mean "unknown".
    for (size_t i = 0; i < schluessel.size(); ++i) rang_.insert(schluessel[i].second, qint32(i));
    rangGelesen_ = true;
}

QStringList Suche::Namen(const Kriterien& kriterien) {
    if (!rangGelesen_) ReihenfolgeLesen();
    // A search without a setup leaves the cached set alone, so returning to the same setup costs
    // no new count.
    if (kriterien.setup && kriterien.setup != setup_) {
        const QStringList mixbar = mixbarkeit::MixbareCocktails(datenbank_, *kriterien.setup);
        mixbar_ = QSet<QString>(mixbar.begin(), mixbar.end());
        setup_ = kriterien.setup;
    }
    const QString teil = NamensTeil(kriterien.name);
    // The statement has a placeholder only when the name part is not empty, so the parameter is
    // passed in just that case.
    db::Recordset satz = teil.isEmpty() ? datenbank_.OpenRecordset(Anweisung(kriterien))
                                        : datenbank_.OpenRecordset(Anweisung(kriterien), {teil});
    struct Treffer {
        qint32 nr;
        qint32 rang;
        QString name;
    };
    std::vector<Treffer> treffer;
    treffer.reserve(size_t(satz.RecordCount()));
    bool neue = false;  // a cocktail the order does not know yet (written since it was read)
    for (; !satz.Eof(); satz.MoveNext()) {
        QString name = satz.Fields(1).Value().toString();
        // The set holds names, not numbers: cocktails sharing a name pass or fail together.
        if (kriterien.setup && !mixbar_.contains(name)) continue;
        const qint32 nr = satz.Fields(0).Value().toInt();
        const qint32 rang = rang_.value(nr, -1);
        neue = neue || rang < 0;
        treffer.push_back({nr, rang, std::move(name)});
    }
    satz.Close();
    if (neue) {
        // Rare: the order is read anew; what is written after that goes to the end.
        ReihenfolgeLesen();
        // Every rank is fetched again, not just the missing one, since a new name shifts the
        // places of those behind it.
        for (Treffer& t : treffer) t.rang = rang_.value(t.nr, std::numeric_limits<qint32>::max());
    }
    // Being stable, the sort keeps rows of equal rank in the order the statement gave them.
    std::stable_sort(treffer.begin(), treffer.end(),
                     [](const Treffer& a, const Treffer& b) { return a.rang < b.rang; });
    QStringList namen;
    namen.reserve(qsizetype(treffer.size()));
    for (Treffer& t : treffer) namen << std::move(t.name);
    return namen;
}

std::optional<qint32> ZutatNr(db::Database& datenbank, const QString& name) {
    return Nachschlagen(datenbank, QStringLiteral("zutaten"), name);
}

std::optional<qint32> GruppeNr(db::Database& datenbank, const QString& name) {
    return Nachschlagen(datenbank, QStringLiteral("cocktailgruppen"), name);
}

}  // namespace suche
