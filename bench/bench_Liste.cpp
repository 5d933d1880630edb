// Filling a sorted list box with many names in random order, beside the least work that gives
// the same list: the names sorted once by precomputed keys and set on a plain model.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <algorithm>

#include "data/Textvergleich.h"
#include "ui/Steuerelemente.h"

namespace {

// The fixed seed gives both benchmarks the same names for the same count. The unsigned product
// wraps at 2^32 by design, and the stem is picked from the upper bits, as the low bits of such a
// generator repeat quickly. The first step gives 1749903380, hence "Zombie 3380". Names may
// repeat.
QStringList Namen(int anzahl) {
    static const QStringList stamm{"Äpfel",      "Zombie",      "Öl",           "Orange",
                                   "Gin",        "Straße",      "Übersee",      "Mojito",
                                   "Caipirinha", "Tom Collins", "Whiskey Sour", "Daiquiri"};
    QStringList namen;
    quint32 zufall = 4711;
    for (int i = 0; i < anzahl; ++i) {
        zufall = zufall * 1103515245u + 12345u;
        namen << stamm.at((zufall >> 16) % stamm.size()) + u' ' + QString::number(zufall % 100000);
    }
    return namen;
}

// The box is emptied and refilled name by name, so clearing it counts too. The window is never
// shown, which keeps drawing out of the figure.
void BM_SortierteListeFuellen(benchmark::State& state) {
    const QStringList namen = Namen(static_cast<int>(state.range(0)));
    QWidget fenster;
    ui::ListBox liste(&fenster, 0, 0, 3855, 3420, true);
    for (auto _ : state) {
        liste.Clear();
        for (const QString& name : namen) liste.AddItem(name);
        benchmark::DoNotOptimize(liste.ListCount());
    }
}
BENCHMARK(BM_SortierteListeFuellen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GrundlinieModell(benchmark::State& state) {
    const QStringList namen = Namen(static_cast<int>(state.range(0)));
    QWidget fenster;
    // Declared after its parent, so it is destroyed first; the other way round the parent would
    // delete an object on the stack.
    QListView ansicht(&fenster);
    QStringListModel modell;
    ansicht.setModel(&modell);
    for (auto _ : state) {
        // The keys are rebuilt every round, so their cost is part of the baseline.
        std::vector<std::pair<QCollatorSortKey, QString>> paare;
        paare.reserve(namen.size());
        for (const QString& name : namen) paare.emplace_back(db::Sortierschluessel(name), name);
        std::stable_sort(paare.begin(), paare.end(),
                         [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        QStringList sortiert;
        sortiert.reserve(namen.size());
        for (auto& paar : paare) sortiert << paar.second;
        // Hands over the whole list in a single model reset, where the list box takes one AddItem
        // per name.
        modell.setStringList(sortiert);
        benchmark::DoNotOptimize(modell.rowCount());
    }
}
BENCHMARK(BM_GrundlinieModell)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which picks the platform; a value already in
    // the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
