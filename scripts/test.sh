#!/usr/bin/env bash
# Builds Mixothek with its tests and runs all of them (offscreen, no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
cmake -S . -B build-test -G Ninja -DMIXOTHEK_TESTS=ON
cmake --build build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
