/*
 * Condenses the messages of the engine's integrity check into a few lines a user can act on. Each
 * message is counted under the first entry of `arten` whose pattern it matches; the counts then
 * become a headline, one line per kind that occurred and, where data is at risk, the advice to
 * restore a backup.
 */
#include "Integritaet.h"

#include <QRegularExpression>
#include <QString>
#include <iterator>

namespace integritaet {

namespace {

// The engine's wording, by what it is about; the first that matches.
struct Art {
    const char* muster;
    const char* bedeutung;
    bool datenInGefahr;
};

// The order matters: the index entry must stay first because Zusammenfassung addresses it as 0,
// and "." must stay last because it matches whatever is left. "Page 7 is never used" passes the
// first two patterns and lands in the third.
const Art arten[] = {
    {"index",
     "ein Index passt nicht zu seiner Tabelle; die Zeilen selbst können heil sein, Suchen und "
     "Sortieren finden aber nicht alles",
     true},
    {"null value|check constraint",
     "ein Wert verstößt gegen eine Regel seiner Tabelle (etwa ein leeres Pflichtfeld)", true},
    {"never used|pointer map page",
     "eine Seite der Datei gehört zu nichts; das kostet Platz, aber keine Daten", false},
    {".",
     "eine Seite der Datei ist beschädigt oder falsch verkettet; dort gespeicherte Zeilen können "
     "fehlen oder falsch gelesen werden",
     true},
};

}  // namespace

QStringList Zusammenfassung(const QStringList& meldungen) {
    static const QRegularExpression kopf(QStringLiteral("^\\*\\*\\* in database"));
    static const QRegularExpression indexname(QStringLiteral("index (\\S+)"));
    int anzahl[std::size(arten)] = {};
    QStringList indexe;
    int gesamt = 0;
    for (const QString& meldung : meldungen) {
        // Blank lines and the heading naming the database are not findings and must not raise the
        // total.
        if (meldung.trimmed().isEmpty() || kopf.match(meldung).hasMatch()) continue;
        ++gesamt;
        for (size_t i = 0; i < std::size(arten); ++i) {
            const QRegularExpression muster(QString::fromLatin1(arten[i].muster),
                                            QRegularExpression::CaseInsensitiveOption);
            if (!muster.match(meldung).hasMatch()) continue;
            ++anzahl[i];
            // Names are collected once however often they occur: two messages ending in "missing
            // from index ix_a" give a count of 2 and a single "(ix_a)" in the line.
            if (i == 0)
                if (const auto m = indexname.match(meldung); m.hasMatch() && !indexe.contains(m.captured(1)))
                    indexe << m.captured(1);
            break;
        }
    }
    // An empty list means there was nothing to report, also when only headings came in.
    if (gesamt == 0) return {};
    // The engine stops after a hundred.
    QStringList zeilen{gesamt >= 100
                           ? QStringLiteral("Die Datenbank-Engine meldet mindestens %1 Befunde:").arg(gesamt)
                           : QStringLiteral("Die Datenbank-Engine meldet %1 %2:")
                                 .arg(gesamt)
                                 .arg(gesamt == 1 ? QStringLiteral("Befund") : QStringLiteral("Befunde"))};
    bool inGefahr = false;
    for (size_t i = 0; i < std::size(arten); ++i) {
        if (anzahl[i] == 0) continue;
        // Only kinds that occurred count, so a file with nothing but unused pages gets no advice
        // to restore.
        inGefahr = inGefahr || arten[i].datenInGefahr;
        QString zeile =
            QStringLiteral("- %1-mal: %2").arg(anzahl[i]).arg(QString::fromUtf8(arten[i].bedeutung));
        if (i == 0 && !indexe.isEmpty())
            zeile += QStringLiteral(" (%1)").arg(indexe.join(QStringLiteral(", ")));
        zeilen << zeile + u'.';
    }
    if (inGefahr)
        zeilen << QStringLiteral(
            "Am sichersten ist es, eine Sicherung zurückzuspielen (siehe „mixothek-db sichern“).");
    return zeilen;
}

}  // namespace integritaet
