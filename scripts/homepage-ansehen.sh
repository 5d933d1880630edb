#!/usr/bin/env bash
# Writes the homepage of a collection and photographs four of its pages in headless Chromium
# (the index, a cocktail, a group, a bar setup), to look at them as a reader would.
#   bash scripts/homepage-ansehen.sh [DATEI] [BILDORDNER]
# Without DATEI the sample collection is made anew; the pictures go to BILDORDNER (default
# /tmp/mixothek-homepage), beside the homepage in BILDORDNER/seite. Installs chromium when it is
# missing (it is a tool for looking, not a dependency of the project). The build folder is
# build/, or the one named in MIXOTHEK_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${MIXOTHEK_BUILD:-build}"
bilder="${2:-/tmp/mixothek-homepage}"
bash scripts/abhaengigkeiten.sh chromium
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja >&2
cmake --build "$build" --target mixothek-db >&2
werkzeug="$build/bin/mixothek-db"

rm -rf "$bilder"
mkdir -p "$bilder"
datei="${1:-}"
if [ -z "$datei" ]; then
  datei="$bilder/Beispiele.mdb"
  MIXOTHEK_DATENBANKPASSWORT= "$werkzeug" anlegen "$datei" --beispiele >&2
fi
"$werkzeug" homepage "$datei" "$bilder/seite" >&2

erste() { find "$bilder/seite" -maxdepth 1 -name "$1-*.html" | sort | head -n 1; }
seiten=("$bilder/seite/index.html" "$(erste cocktail)" "$(erste gruppe)" "$(erste setup)")
for seite in "${seiten[@]}"; do
  [ -n "$seite" ] || continue
  bild="$bilder/$(basename "$seite" .html).png"
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1200,900 \
    --screenshot="$bild" "file://$(realpath "$seite")" 2>/dev/null
  echo "$bild"
done
