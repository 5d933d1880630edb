#pragma once

// Figures beside their baselines: both measured in turns in the same run, so that a busy
// shared machine slows both alike and the ratio holds where an absolute time would not.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace bench {

// Runs the event loop until it would wait for new events: the window has handled everything
// that its last action posted, painting included.
void BisLeerlauf();

struct Ablauf {
    std::function<void()> vorher;  // not timed, before each run
    std::function<void()> messen;
    std::function<void()> nachher;  // not timed, after each run
};

struct Ergebnis {
    double programm = 0;  // milliseconds, median
    double grundlinie = 0;
    double Verhaeltnis() const { return grundlinie > 0 ? programm / grundlinie : 0; }
};

// One run of each first that is not counted (caches, first-time layout), then `runden` runs
// of each in turns; the medians.
Ergebnis Vergleichen(int runden, const Ablauf& programm, const Ablauf& grundlinie);
double Median(std::vector<double> werte);

// A whole process: wall time from start to end and its peak resident memory.
struct Prozessmessung {
    double millisekunden = 0;
    long spitzeKiB = 0;  // VmHWM as the process reports it at its end
};
Prozessmessung ProzessMessen(const QString& programm, const QStringList& argumente,
                             const QStringList& umgebung);

// The table of the run, one line per figure.
struct Zeile {
    QString kennzahl;
    QString gemessen;
    QString grundlinie;
    double verhaeltnis = 0;
    double ziel = 0;
};
void TabelleDrucken(const std::vector<Zeile>& zeilen, const QString& kopf);

}  // namespace bench
