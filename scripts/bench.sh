#!/usr/bin/env bash
# Builds the benchmarks and runs the figures of the program beside their baselines on synthetic
# collections of 10 000 and 100 000 cocktails (encrypted; the search and the start-up also on
# plain files); prints the table of ratios.
#   bash scripts/bench.sh            the full run (about a quarter of an hour; the collections are
#                                    made once and kept in build-bench/sammlungen/)
#   bash scripts/bench.sh --klein    1 000 and 10 000 cocktails, to try it quickly
# The table goes to standard output, progress to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
cmake -S . -B build-bench -G Ninja -DMIXOTHEK_BENCH=ON -DMIXOTHEK_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build-bench --target mixothek-bench >&2
QT_QPA_PLATFORM=offscreen build-bench/bin/mixothek-bench "$@"
