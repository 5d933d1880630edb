#pragma once

// A synthetic collection far larger than a personal one, written through the program's own
// schema into a real file, for the benchmarks and for trying the windows at scale.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace bench {

struct Sammlungsauftrag {
    int cocktails = 1000;  // all of them, the three probe cocktails included (at least 3)
    QString kennwort;      // empty: a plain file
    quint64 saat = 20261222;
    int zutaten = 2000;
    int dekos = 120;
};

// What the benchmarks look up by name in a written collection.
struct Sammlungsangaben {
    int cocktails = 0;
    int zutaten = 0;
    int zutatenzeilen = 0;
    // 10 ingredient lines, 2 of them with a variation, 2 decorations, a short preparation.
    QString probe;
    // The same lines and decorations with a preparation of 10 000 and of 100 000 characters.
    QString probeLang10000;
    QString probeLang100000;
    // Setups with 50, 150 and 400 ingredients in stock.
    QStringList setups;
    QStringList gruppen;
};

inline constexpr int ProbeZeilen = 10;
inline constexpr int ProbeVariationen = 2;
inline constexpr int ProbeDekos = 2;

// Writes a new file in one transaction; refuses an existing one (error 3204). The same
// order and seed give the same file, row for row. Names are unique ignoring case, as the
// windows keep them, and come in random order, so that neither nr nor insertion order
// matches the sorted order.
Sammlungsangaben SammlungErzeugen(const QString& pfad, const Sammlungsauftrag& auftrag);

// The names of probes, setups and groups, which are the same in every written file; the counts
// are left 0.
Sammlungsangaben Festnamen();

}  // namespace bench
