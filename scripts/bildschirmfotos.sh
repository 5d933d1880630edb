#!/usr/bin/env bash
# Photographs the windows of the real program for the README: a fresh sample collection, the
# program under a virtual X display with a window manager, driven by mouse and keyboard as a user
# would. Run it again when a window changes.
#   bash scripts/bildschirmfotos.sh [ZIELORDNER]        (docs/bilder unless given)
# MIXOTHEK_BUILDORDNER names the build folder (build unless set; configured here if it is new).
set -euo pipefail
cd "$(dirname "$0")/.."
ziel=$(realpath -m -- "${1:-docs/bilder}")
build=${MIXOTHEK_BUILDORDNER:-build}

bash scripts/abhaengigkeiten.sh xvfb openbox xdotool x11-utils x11-xkb-utils imagemagick
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DMIXOTHEK_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target mixothek mixothek-db

arbeit=$(mktemp -d)
xvfb_pid= wm_pid= programm_pid=
aufraeumen() {
  for pid in "$programm_pid" "$wm_pid" "$xvfb_pid"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
  rm -rf -- "$arbeit"
}
trap aufraeumen EXIT

# The program beside a fresh, unencrypted sample collection, so that every run shows the same.
cp "$build/bin/mixothek" "$arbeit/mixothek"
env -u MIXOTHEK_DATENBANKPASSWORT "$build/bin/mixothek-db" anlegen "$arbeit/Cocktails.mdb" --beispiele >/dev/null

nummer=90
while [ -e "/tmp/.X11-unix/X$nummer" ] || [ -e "/tmp/.X$nummer-lock" ]; do nummer=$((nummer + 1)); done
export DISPLAY=":$nummer"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
warte() {  # warte BESCHREIBUNG BEFEHL...: up to ten seconds
  local was=$1
  shift
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "Zeitüberschreitung: $was" >&2
  return 1
}
warte "virtueller Bildschirm" xdpyinfo
# A German keyboard: umlauts are typed as keys of the map, not through a key remapped on the fly.
setxkbmap de
openbox >/dev/null 2>&1 &
wm_pid=$!
wm_bereit() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
warte "Fenstermanager" wm_bereit

(cd / && exec env -u MIXOTHEK_DATENBANKPASSWORT "$arbeit/mixothek") &
programm_pid=$!

sichtbar() { xdotool search --onlyvisible --name "^$1\$" | tail -n1 | grep .; }
fenster() {  # fenster CAPTION: the id of the visible window with exactly that caption
  warte "Fenster '$1'" sichtbar "$1"
  sichtbar "$1"
}
ecke() {  # the client area's upper left corner on the screen
  xwininfo -id "$1" | awk -F: '/Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2}
                                END {print x + 0, y + 0}'
}
klick() {  # klick FENSTER LEFT TOP WIDTH HEIGHT: the centre of a control, placed in twips
  local x y
  read -r x y <<<"$(ecke "$1")"
  xdotool mousemove $((x + ($2 + $4 / 2) / 15)) $((y + ($3 + $5 / 2) / 15)) click 1
  sleep 0.4
}
tippe() { xdotool type --delay 80 "$1"; sleep 0.2; }
taste() { xdotool key "$@"; sleep 0.3; }
foto() {  # foto FENSTER DATEI: the window with its frame, as the window manager draws it
  local x y breite hoehe links rechts oben unten
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowraise "$1"
  sleep 0.6
  read -r x y <<<"$(ecke "$1")"
  breite=$(xwininfo -id "$1" | awk -F: '/Width/ {print $2 + 0}')
  hoehe=$(xwininfo -id "$1" | awk -F: '/Height/ {print $2 + 0}')
  IFS=', ' read -r links rechts oben unten <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')"
  import -window root -crop "$((breite + links + rechts))x$((hoehe + oben + unten))+$((x - links))+$((y - oben))" \
    +repage -strip "$ziel/$2"
  echo "gespeichert: $ziel/$2"
}
schliesse() {  # the window's close box, by the window manager's key
  local caption=$1 id
  id=$(fenster "$caption")
  xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
  taste alt+F4
  warte "Fenster '$caption' geschlossen" bash -c "! xdotool search --onlyvisible --name '^$caption\$' | grep -q ."
}

mkdir -p "$ziel"
menue=$(fenster "Mixothek Hauptmenü")
sleep 1
foto "$menue" hauptmenue.png

# The recipe window, with a recipe chosen from its list and printed.
klick "$menue" 120 120 1485 630
rezepte=$(fenster "Rezepte anzeigen")
klick "$rezepte" 1680 120 3015 360
tippe "Mojito"
taste Return
klick "$rezepte" 4800 120 1575 375
foto "$rezepte" rezept.png
schliesse "Rezepte anzeigen"

# The setup window: a setup chosen, its stock on the left, what it mixes on the right.
klick "$menue" 1680 120 1485 630
setup=$(fenster "Mit Zutaten mixbare Cocktails")
klick "$setup" 2040 120 3855 360
tippe "Hausbar"
taste Return
foto "$setup" setup.png

# The shopping list of that setup, from its button right of "Ideale Zutat".
klick "$setup" 4080 4560 1815 375
einkauf=$(fenster "Einkaufsliste")
foto "$einkauf" einkaufsliste.png
schliesse "Einkaufsliste"
schliesse "Mit Zutaten mixbare Cocktails"

# The search, from the menu's shortcut: a part of a name typed.
xdotool windowactivate --sync "$menue" >/dev/null 2>&1 || true
taste ctrl+f
suche=$(fenster "Cocktails suchen")
tippe "sour"
sleep 0.5
foto "$suche" suche.png
schliesse "Cocktails suchen"

# The entry window with a cocktail being composed: name, group, description, two ingredient lines.
klick "$menue" 3240 120 1485 630
eingabe=$(fenster "Cocktail")
klick "$eingabe" 1680 120 3015 360
tippe "Gin Sour"
klick "$eingabe" 1680 600 3015 360
taste ctrl+a
tippe "Sours"
klick "$eingabe" 1680 1080 5775 360
tippe "Gin, Zitrone und Zucker, kurz und kalt geschüttelt"
zutat() {  # zutat NAME MENGE: one line through the ingredient dialog
  klick "$eingabe" 7560 1800 975 375
  local dialog
  dialog=$(fenster "Zutaten")
  klick "$dialog" 1680 120 3015 360
  tippe "$1"
  klick "$dialog" 1680 600 855 360
  tippe "$2"
  klick "$dialog" 120 3000 1575 375
  warte "Zutatendialog geschlossen" bash -c "! xdotool search --onlyvisible --name '^Zutaten\$' | grep -q ."
}
zutat "Gin" "5"
zutat "Zitronensaft" "3"
zutat "Zuckersirup" "2"
klick "$eingabe" 120 5640 4815 1800
tippe "Alles mit Eis kräftig schütteln und in ein gekühltes Glas abseihen."
klick "$eingabe" 5040 5640 4815 360
tippe "Sehr gut"
foto "$eingabe" eingabe.png
