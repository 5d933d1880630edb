#!/usr/bin/env bash
# Builds Mixothek and starts it on the sample collection beside the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/abhaengigkeiten.sh
cmake -S . -B build -G Ninja -DMIXOTHEK_TESTS=OFF >/dev/null
cmake --build build --target mixothek beispieldatenbank
exec build/bin/mixothek
