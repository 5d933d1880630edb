/*
 * Takes the times the benchmarks report and prints them as a table. Work in this process goes
 * through Vergleichen, which times single runs with einmal and returns medians; a whole program
 * goes through ProzessMessen, which spawns it and reads the peak memory the child leaves in a
 * file. No runs carry through as 0: Median gives 0, the ratio becomes 0, and TabelleDrucken leaves
 * the row out.
 */
#include "Messung.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

#include "data/Fehler.h"

extern char** environ;

namespace bench {

// Needs an event dispatcher in the calling thread, so the application object must exist. The
// one-minute timer has the loop as its context and is dropped with it when the loop ends earlier.
void BisLeerlauf() {
    QCoreApplication::sendPostedEvents();
    QEventLoop schleife;
    const auto verbindung =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         &schleife, [&schleife] { schleife.quit(); });
    // A loop that never idles would hang the run; a minute is far beyond any figure here.
    QTimer::singleShot(60000, &schleife, [&schleife] { schleife.quit(); });
    schleife.exec();
    QObject::disconnect(verbindung);
}

// Takes a copy because it sorts. With an even count the middle two are averaged: 4, 1, 3, 2 gives
// 2.5.
double Median(std::vector<double> werte) {
    if (werte.empty()) return 0;
    std::sort(werte.begin(), werte.end());
    const size_t m = werte.size() / 2;
    return werte.size() % 2 ? werte[m] : (werte[m - 1] + werte[m]) / 2;
}

namespace {

// vorher and nachher may be empty, messen may not: calling an empty std::function throws. The
// clock is read before nachher runs.
double einmal(const Ablauf& a) {
    if (a.vorher) a.vorher();
    QElapsedTimer uhr;
    uhr.start();
    a.messen();
    const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    if (a.nachher) a.nachher();
    return ms;
}

}  // namespace

Ergebnis Vergleichen(int runden, const Ablauf& programm, const Ablauf& grundlinie) {
    einmal(programm);
    einmal(grundlinie);
    std::vector<double> p, g;
    for (int i = 0; i < runden; ++i) {
        // Alternating which goes first evens out a slow-down that follows the other.
        if (i % 2) {
            g.push_back(einmal(grundlinie));
            p.push_back(einmal(programm));
        } else {
            p.push_back(einmal(programm));
            g.push_back(einmal(grundlinie));
        }
    }
    return {Median(p), Median(g)};
}

Prozessmessung ProzessMessen(const QString& programm, const QStringList& argumente,
                             const QStringList& umgebung) {
    std::vector<QByteArray> teile;
    teile.push_back(programm.toLocal8Bit());
    for (const QString& a : argumente) teile.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : teile) argv.push_back(t.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const QString& u : umgebung) env.push_back(u.toLocal8Bit());

    QTemporaryDir ordner;
    const QString spitze = ordner.filePath(QStringLiteral("spitze"));
    env.push_back(QStringLiteral("MIXOTHEK_MESS_SPEICHER=%1").arg(spitze).toLocal8Bit());
    // The pointers are collected once env is complete; a variable added later would not reach the
    // child.
    std::vector<char*> envp;
    for (QByteArray& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    QElapsedTimer uhr;
    uhr.start();
    pid_t kind = 0;
    // posix_spawn returns the error number itself, 0 for success. It does not search PATH, so
    // programm has to be a path.
    if (posix_spawn(&kind, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw Fehler(fehlernummer::DateiNichtGefunden,
                     QStringLiteral("%1 ließ sich nicht starten.").arg(programm));
    int status = 0;
    rusage verbrauch{};
    wait4(kind, &status, 0, &verbrauch);
    const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    // Death by a signal counts as failure too. The message shows the raw wait status, so on Linux
    // exit code 1 appears as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Fehler(fehlernummer::UngueltigesArgument,
                     QStringLiteral("%1 endete mit dem Status %2.").arg(programm, QString::number(status)));
    // The child writes a text such as "123456 kB", of which the number is kept. If it wrote no
    // file, the peak stays 0.
    QFile bericht(spitze);
    long kib = 0;
    if (bericht.open(QIODevice::ReadOnly)) kib = bericht.readAll().split(' ').first().toLong();
    return {ms, kib};
}

void TabelleDrucken(const std::vector<Zeile>& zeilen, const QString& kopf) {
    QTextStream aus(stdout);
    aus << kopf << "\n\n";
    aus << "| Kennzahl | gemessen | Grundlinie | Verhältnis | Ziel | erreicht |\n";
    aus << "|---|---|---|---|---|---|\n";
    for (const Zeile& z : zeilen) {
        if (z.verhaeltnis <= 0) continue;  // not measured in this run (--nur)
        aus << "| " << z.kennzahl << " | " << z.gemessen << " | " << z.grundlinie << " | "
            << QString::number(z.verhaeltnis, 'f', 2) << " × | ";
        // A figure without a goal of its own shows what another one is made of.
        if (z.ziel <= 0)
            aus << "– | – |\n";
        else
            aus << "≤ " << QString::number(z.ziel, 'g', 3) << " × | "
                << (z.verhaeltnis <= z.ziel ? "ja" : "nein") << " |\n";
    }
    aus.flush();
}

}  // namespace bench
