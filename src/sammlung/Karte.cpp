/*
 * Builds the drinks card of a setup from the database and offers counts and names over the result.
 * KarteLesen first finds the mixable cocktails, then uses their numbers to fetch ingredients and
 * groups, and joins the three results in memory by cocktail number. The entries are sorted by
 * group, name and number, and one pass cuts the sorted run into sections. That pass relies on the
 * sort, as it opens a section wherever the group changes.
 */
#include "sammlung/Karte.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "sammlung/Mixbarkeit.h"

namespace karte {

qsizetype Karte::Anzahl() const {
    qsizetype n = 0;
    for (const Abschnitt& a : abschnitte) n += qsizetype(a.getraenke.size());
    return n;
}

QStringList Karte::Namen() const {
    QStringList namen;
    for (const Abschnitt& a : abschnitte)
        for (const Getraenk& g : a.getraenke) namen << g.name;
    return namen;
}

QString LeereKarte(const QString& setup) {
    return QStringLiteral(
               "Mit dem Bar-Setup „%1“ lässt sich noch kein Cocktail mixen; eine leere Karte "
               "wird nicht geschrieben.")
        .arg(setup);
}

Karte KarteLesen(db::Database& datenbank, const QString& setup) {
    Karte karte;
    karte.setup = setup;
    // The cocktails of the names the search's rule finds (several for a name only in a foreign
    // file), each name looked up by the index on the names; numbers from the file go into the
    // statements below in decimal.
    QStringList nummern;
    QHash<qint32, QString> namen;
    {
        // The inner query yields names and the outer one takes every row bearing such a name. The
        // setup name is bound to a placeholder that comes with the text from mixbarkeit.
        db::Recordset satz = datenbank.OpenRecordset(
            QStringLiteral("SELECT nr, name FROM cocktails WHERE nr IS NOT NULL AND name IN (") +
                mixbarkeit::Vergleich(
                    QStringLiteral("(") + mixbarkeit::ZaehlungImVorrat() + QStringLiteral(")"),
                    QStringLiteral("(") + mixbarkeit::ZaehlungAlle() + QStringLiteral(")")) +
                QStringLiteral(")"),
            {setup});
        for (; !satz.Eof(); satz.MoveNext()) {
            const qint32 nr = satz.Fields(0).Value().toInt();
            namen.insert(nr, satz.Fields(1).Value().toString());
            nummern << QString::number(nr);
        }
    }
    // Leaves a card with the setup's name and no sections, and keeps the statements below from
    // getting an empty IN list.
    if (namen.isEmpty()) return karte;
    const QString liste = QStringLiteral("(") + nummern.join(u',') + QStringLiteral(")");

    QHash<qint32, QStringList> zutaten;
    {
        // Ordering by rowid within a cocktail gives the lines' order; the inner join drops lines
        // whose ingredient is not in the catalogue.
        db::Recordset satz = datenbank.OpenRecordset(
            QStringLiteral(
                "SELECT b.cocktail, z.name FROM zutatenliste b INNER JOIN zutaten z ON z.nr = b.zutat "
                "WHERE b.cocktail IN ") +
            liste + QStringLiteral(" ORDER BY b.cocktail, b.rowid"));
        for (; !satz.Eof(); satz.MoveNext()) {
            QStringList& z = zutaten[satz.Fields(0).Value().toInt()];
            const QString name = satz.Fields(1).Value().toString();
            // Compares names, not numbers: lines with Rum, Limette, Rum give Rum, Limette.
            if (!z.contains(name)) z << name;
        }
    }

    // Each cocktail's first group by number; the groups in that order.
    QHash<qint32, std::pair<qint32, QString>> ersteGruppe;
    {
        db::Recordset satz = datenbank.OpenRecordset(
            QStringLiteral("SELECT m.cocktail, g.nr, g.name FROM gruppenzugehörigkeit m INNER JOIN "
                           "cocktailgruppen g ON g.nr = m.gruppe WHERE m.cocktail IN ") +
            liste);
        for (; !satz.Eof(); satz.MoveNext()) {
            const qint32 cocktail = satz.Fields(0).Value().toInt();
            const qint32 gruppe = satz.Fields(1).Value().toInt();
            const auto bisher = ersteGruppe.constFind(cocktail);
            // The rows come in no set order, so the lowest group number is kept as they pass: with
            // groups 5, 2, 9 the 2 replaces the 5 and the 9 is ignored.
            if (bisher == ersteGruppe.cend() || gruppe < bisher->first)
                ersteGruppe.insert(cocktail, {gruppe, satz.Fields(2).Value().toString()});
        }
    }

    struct Eintrag {
        qint32 gruppe;  // the group's number; after every group: none
        QString gruppenname;
        // Computed once per cocktail, so that sorting compares ready keys instead of collating the
        // names each time.
        QCollatorSortKey schluessel;
        qint32 nr;
    };
    std::vector<Eintrag> eintraege;
    eintraege.reserve(size_t(namen.size()));
    for (auto it = namen.cbegin(); it != namen.cend(); ++it) {
        const auto g = ersteGruppe.constFind(it.key());
        // The largest qint32 sorts cocktails without a group to the end.
        eintraege.push_back({g == ersteGruppe.cend() ? std::numeric_limits<qint32>::max() : g->first,
                             g == ersteGruppe.cend() ? QStringLiteral("Weitere Cocktails") : g->second,
                             db::Sortierschluessel(it.value()), it.key()});
    }
    // The number settles names that sort alike. Without it their order could follow the hash the
    // entries came from, which is not stable between runs.
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& a, const Eintrag& b) {
        if (a.gruppe != b.gruppe) return a.gruppe < b.gruppe;
        const int v = a.schluessel.compare(b.schluessel);
        return v != 0 ? v < 0 : a.nr < b.nr;
    });
    std::optional<qint32> letzte;
    for (const Eintrag& e : eintraege) {
        // letzte starts empty and so differs from the first entry's group, which means a section
        // exists before back() is used. Groups 2, 2, 5 give two sections. Numbers are compared, so
        // two groups of the same name stay apart.
        if (letzte != e.gruppe) karte.abschnitte.push_back({e.gruppenname, {}});
        letzte = e.gruppe;
        // A cocktail for which no ingredient was found gets an empty list and still appears.
        karte.abschnitte.back().getraenke.push_back({namen.value(e.nr), zutaten.value(e.nr)});
    }
    return karte;
}

}  // namespace karte
