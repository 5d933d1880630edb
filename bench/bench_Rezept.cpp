// Printing one recipe and filling the recipe window's name list on a large collection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "recipes/MxRezepte.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

constexpr int Cocktails = 20000;

// Eight paragraphs of six sentences, 48 in all, with a line break between paragraphs but none
// after the last.
QString LangeZubereitung() {
    QString text;
    for (int absatz = 0; absatz < 8; ++absatz) {
        if (absatz > 0) text += u'\n';
        for (int satz = 0; satz < 6; ++satz)
            text += QStringLiteral("Alles mit reichlich Eis im Shaker kräftig schütteln und abseihen. ");
    }
    return text;
}

struct Sammlung {
    QTemporaryDir ordner;

    Sammlung() {
        auto d = db::DatenbankErstellen(ordner.filePath(QStringLiteral("Cocktails.mdb")), QString());
        db::Transaktion schreiben(*d);
        for (int z = 1; z <= 300; ++z)
            d->Execute(QStringLiteral("INSERT INTO zutaten (name, alkoholisch, getränk) VALUES (?, 1, 1)"),
                       {QStringLiteral("Zutat Nummer %1").arg(z)});
        const QString zubereitung = LangeZubereitung();
        for (int c = 1; c <= Cocktails; ++c) {
            // 7919 shares no factor with 20000, so the names run through "Cocktail 0" to "Cocktail
            // 19999" once each, in scattered order: 7919, 15838, 3757 and so on. Changing
            // Cocktails to a multiple of 7919 would produce duplicates.
            d->Execute(QStringLiteral("INSERT INTO cocktails (name, beschreibung, zubereitung, bewertung, "
                                      "erfinder, url) VALUES (?, 'Ein Klassiker', ?, 'gut', '', '')"),
                       {QStringLiteral("Cocktail %1").arg(c * 7919 % Cocktails), zubereitung});
            for (int l = 0; l < 8; ++l)
                d->Execute(QStringLiteral("INSERT INTO zutatenliste VALUES (?, ?, '2 cl', ?, '1 cl', 1, "
                                          "'gut gekühlt')"),
                           {c, (c + l * 37) % 300 + 1, l % 3 == 0 ? (c + l) % 300 + 1 : 0});
        }
        schreiben.Commit();
        // The windows read their data through this global, so it has to be set before one of them
        // is used.
        HauptModul::Datenbank = d;
    }
};

// Builds the collection at the first call only; both benchmarks call it before they touch the
// recipe window.
Sammlung& Daten() {
    static Sammlung s;
    return s;
}

void BM_RezeptDrucken(benchmark::State& state) {
    Daten();
    MxRezepte& fenster = MxRezepte::Instanz();
    for (auto _ : state) {
        // The same recipe is printed each round, and the loop itself runs no events in between.
        fenster.Anzeigen(QStringLiteral("Cocktail 4711"));
        benchmark::DoNotOptimize(fenster.Ausgabe->Gedruckt().size());
    }
}
BENCHMARK(BM_RezeptDrucken)->Unit(benchmark::kMillisecond);

void BM_NamenslisteFuellen(benchmark::State& state) {
    Daten();
    MxRezepte& fenster = MxRezepte::Instanz();
    for (auto _ : state) {
        // Refills the name list of the same window instance each round, so creating the window is
        // not timed.
        fenster.InitCocktail();
        benchmark::DoNotOptimize(fenster.CCocktail->ListCount());
    }
}
BENCHMARK(BM_NamenslisteFuellen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go first, while the application and the database still exist; then the global
    // pointer is released, before the static collection deletes its folder at exit.
    ui::AlleFormenVerwerfen();
    HauptModul::Datenbank.reset();
    return 0;
}
