#!/usr/bin/env bash
# Builds Mixothek and installs it for the current user: program, mixothek-db and (only if none is
# there yet) the sample collection in PREFIX/share/mixothek/, the desktop entry and the icons under
# PREFIX/share. PREFIX is ~/.local unless given.
#   bash scripts/installieren.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(realpath -m -- "${1:-$HOME/.local}")
bash scripts/abhaengigkeiten.sh
cmake -S . -B build -G Ninja -DMIXOTHEK_TESTS=OFF >/dev/null
cmake --build build --target mixothek mixothek-db programmsymbole
cmake --install build --prefix "$prefix"
ordner="$prefix/share/mixothek"
cat <<TEXT

Mixothek ist installiert.
  Programm:         $ordner/mixothek
  Sammlung:         $ordner/Cocktails.mdb
  Anwendungsmenü:   $prefix/share/applications/mixothek.desktop
Entfernen mit: bash scripts/deinstallieren.sh${1:+ "$prefix"}
TEXT
