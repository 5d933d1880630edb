// Opening record sets on a collection far larger than a personal one: the recipe join, the
// sorted name list and the mixable-cocktail search (three statements over the whole file).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "data/Datenbank.h"
#include "data/Fehler.h"

namespace {

// A collection in a temporary folder: 500 ingredients, six lines for each cocktail and one setup.
// The folder is declared before the database pointer, so the pointer is released first and the
// folder is deleted after it.
struct Grosse {
    QTemporaryDir ordner;
    std::shared_ptr<db::Database> d;

    explicit Grosse(int cocktails) {
        d = db::DatenbankErstellen(ordner.filePath(QStringLiteral("gross.mdb")),
                                   QStringLiteral("geheim-123"));
        // One transaction spans all the inserts; without it each row would be committed by itself
        // and the set-up would take far longer.
        db::Transaktion schreiben(*d);
        for (int z = 1; z <= 500; ++z)
            d->Execute(QStringLiteral("INSERT INTO zutaten (name, alkoholisch, getränk) VALUES (?, 0, 1)"),
                       {QStringLiteral("Zutat %1").arg(z)});
        for (int c = 1; c <= cocktails; ++c) {
            d->Execute(QStringLiteral("INSERT INTO cocktails (name, zubereitung) VALUES (?, '')"),
                       {QStringLiteral("Cocktail %1").arg(c)});
            // The step of 13 keeps a cocktail's six ingredients distinct, as 5 * 13 stays below
            // 500: cocktail 1 gets 8, 21, 34, 47, 60 and 73. The first four lines are mandatory,
            // the last two optional.
            for (int l = 0; l < 6; ++l)
                d->Execute(QStringLiteral("INSERT INTO zutatenliste VALUES (?, ?, '2 cl', 0, '', ?, '')"),
                           {c, (c * 7 + l * 13) % 500 + 1, l < 4});
        }
        d->Execute(QStringLiteral("INSERT INTO zutatensetup (name) VALUES ('Hausbar')"));
        // The setup just inserted is the first of a new file, hence the literal 1. It stocks
        // ingredients 1, 4, 7 up to 499, which makes 167.
        for (int z = 1; z <= 500; z += 3)
            d->Execute(QStringLiteral("INSERT INTO zutatensetupvorrat VALUES (1, ?)"), {z});
        schreiben.Commit();
    }
};

// Built at the first call and then shared. The benchmarks call it ahead of their timed loops, so
// the building is not measured.
Grosse& Sammlung() {
    static Grosse g(5000);
    return g;
}

void BM_RezeptVerbund(benchmark::State& state) {
    auto& d = *Sammlung().d;
    int nr = 1;
    for (auto _ : state) {
        db::Recordset rs = d.OpenRecordset(
            QStringLiteral(
                "SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat WHERE b.cocktail = %1")
                .arg(nr));
        benchmark::DoNotOptimize(rs.RecordCount());
        // Moves to another cocktail each round and wraps from 5000 back to 1; the 5000 must match
        // the size given in Sammlung().
        nr = nr % 5000 + 1;
    }
}
BENCHMARK(BM_RezeptVerbund);

// Without a WHERE clause the join covers all 30 000 lines, 5000 cocktails with six each.
void BM_GanzerVerbund(benchmark::State& state) {
    auto& d = *Sammlung().d;
    for (auto _ : state) {
        db::Recordset rs = d.OpenRecordset(
            QStringLiteral("SELECT * FROM zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat"));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_GanzerVerbund)->Unit(benchmark::kMillisecond);

void BM_NamenSortiert(benchmark::State& state) {
    auto& d = *Sammlung().d;
    for (auto _ : state) {
        db::Recordset rs = d.OpenRecordset(QStringLiteral("SELECT name FROM cocktails ORDER BY name"));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_NamenSortiert)->Unit(benchmark::kMillisecond);

void BM_Suche(benchmark::State& state) {
    auto& d = *Sammlung().d;
    for (auto _ : state) {
        // Both tables outlive a round, and SELECT INTO has to create them anew. In the very first
        // round they do not exist yet, so the error from DROP is expected and swallowed. The
        // dropping is part of the measured time.
        for (const char* t : {"tempA", "tempB"}) {
            try {
                d.Execute(QStringLiteral("DROP TABLE ") + t);
            } catch (const Fehler&) {
            }
        }
        // tempA counts, for each cocktail name, the mandatory lines whose ingredient the setup has
        // in stock. A cocktail with none in stock gets no row at all.
        d.Execute(QStringLiteral(
                      "SELECT a.name, count(b.zutat) as [Zutaten] INTO tempA FROM cocktails a INNER JOIN "
                      "(zutatenliste b INNER JOIN (zutatensetup c INNER JOIN zutatensetupvorrat d ON c.nr = "
                      "d.setup) "
                      "ON b.zutat = d.zutat) ON a.nr = b.cocktail WHERE b.pflicht = TRUE AND c.name = ? "
                      "GROUP BY a.name"),
                  {QStringLiteral("Hausbar")});
        d.Execute(
            QStringLiteral("SELECT a.name, count(b.zutat) as [Zutaten] INTO tempB FROM cocktails a INNER "
                           "JOIN zutatenliste b ON a.nr "
                           "= b.cocktail WHERE b.pflicht = TRUE GROUP BY name"));
        // tempB holds the count of all mandatory lines, so equal counts mean that nothing is
        // missing: 3 in stock out of 4 drops the cocktail.
        db::Recordset rs = d.OpenRecordset(QStringLiteral(
            "SELECT a.name FROM tempA a INNER JOIN tempB b ON a.name = b.name WHERE a.Zutaten = b.Zutaten"));
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
BENCHMARK(BM_Suche)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main(); no QApplication is needed, since these benchmarks open no window.
BENCHMARK_MAIN();
