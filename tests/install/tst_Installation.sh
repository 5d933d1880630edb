#!/usr/bin/env bash
# The per-user install from this build tree into temporary prefixes: where the files go, the
# desktop entry, the installed program starting on its installed collection, a second install
# over a changed collection, and the uninstall that leaves the collection.
#   tst_Installation.sh BUILDORDNER QUELLORDNER
set -euo pipefail
build=$1
quelle=$2
tmp=$(mktemp -d)
programm_pid=
aufraeumen() {
  if [ -n "$programm_pid" ]; then kill -KILL "$programm_pid" 2>/dev/null || true; fi
  rm -rf -- "$tmp"
}
trap aufraeumen EXIT

fehler=0
pruefe() {  # pruefe BESCHREIBUNG BEFEHL...
  local was=$1
  shift
  if "$@"; then echo "PASS: $was"; else echo "FAIL: $was"; fehler=1; fi
}
gleich() { [ "$1" = "$2" ] || { echo "  erwartet: $2"; echo "  erhalten: $1"; return 1; }; }

# The password of the environment would encrypt the sample; these checks want a plain one.
export MIXOTHEK_DATENBANKPASSWORT=

installieren() { cmake --install "$build" --prefix "$1" >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log"; return 1; }; }

# A space and a dollar in the prefix: the desktop entry must quote and escape the program's path.
prefix="$tmp/Pers\$önlich mit Leerzeichen"
ordner="$prefix/share/mixothek"
eintrag="$prefix/share/applications/mixothek.desktop"
installieren "$prefix"

# --- Files where they belong
pruefe "Programm und Werkzeug ausführbar im Programmordner" \
  test -x "$ordner/mixothek" -a -x "$ordner/mixothek-db"
pruefe "Beispielsammlung neben dem Programm" test -s "$ordner/Cocktails.mdb"
pruefe "installierte Sammlung ist eine gültige Programmdatei" \
  "$ordner/mixothek-db" pruefen "$ordner/Cocktails.mdb"
pruefe "Desktop-Eintrag und AppStream-Daten vorhanden" \
  test -f "$eintrag" -a -f "$prefix/share/metainfo/de.mixothek.mixothek.metainfo.xml"
pngmass() {  # width x height from the PNG header
  local b
  b=($(od -An -tu1 -j16 -N8 "$1"))
  echo "$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))"
}
for g in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${g}x${g}/apps/mixothek.png"
  if [ -f "$png" ]; then pruefe "Symbol ${g}x${g} hat seine Größe" gleich "$(pngmass "$png")" "${g}x${g}"
  else pruefe "Symbol ${g}x${g} vorhanden" false; fi
done
pruefe "skalierbares Symbol vorhanden" grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/mixothek.svg"

# --- The desktop entry
pruefe "desktop-file-validate nimmt den Eintrag an" desktop-file-validate "$eintrag"
pruefe "appstreamcli nimmt die Metadaten an" \
  appstreamcli validate --no-net "$prefix/share/metainfo/de.mixothek.mixothek.metainfo.xml"
# Undo the two levels of escaping (string value, then quoted argument) as a launcher does.
exec_zeile=$(sed -n 's/^Exec=//p' "$eintrag")
exec_pfad=$(printf '%s' "$exec_zeile" | sed -e 's/\\\\/\\/g' -e 's/^"\(.*\)"$/\1/' -e 's/\\\([\\"`$]\)/\1/g')
pruefe "Exec nennt das installierte Programm mit vollem Pfad" gleich "$exec_pfad" "$ordner/mixothek"
pruefe "Icon=mixothek" grep -qx 'Icon=mixothek' "$eintrag"
pruefe "Name deutsch" grep -qx 'Name=Mixothek' "$eintrag"

# --- The installed program starts on its installed collection, from any working folder.
# The main menu is 802 x 49 pixels; Qt's painting log shows when that window reaches the screen.
starte_programm() {
  (cd / && exec env QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.widgets.painting=true' \
    "$ordner/mixothek" >"$tmp/programm.out" 2>"$tmp/programm.err") &
  programm_pid=$!
}
hauptmenue_gezeigt() { grep -q 'Flushing QRegion(0,0 802x49) of ui::Form' "$tmp/programm.err"; }
starte_programm
for _ in $(seq 300); do
  hauptmenue_gezeigt && break
  kill -0 "$programm_pid" 2>/dev/null || break
  sleep 0.1
done
pruefe "installiertes Programm zeigt das Hauptmenü" hauptmenue_gezeigt
pruefe "kein Startfehler" bash -c "! grep -q 'kann nicht gestartet' '$tmp/programm.err'"
pruefe "Programm läuft in seiner Ereignisschleife" kill -0 "$programm_pid"
kill -TERM "$programm_pid" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$programm_pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$programm_pid" 2>/dev/null || true
wait "$programm_pid" 2>/dev/null || true
programm_pid=

# --- A second install keeps a changed collection byte for byte and still installs the rest.
"$ordner/mixothek-db" anlegen "$tmp/eigene.mdb" >/dev/null
cp "$tmp/eigene.mdb" "$ordner/Cocktails.mdb"
cp "$ordner/Cocktails.mdb" "$tmp/vorher.mdb"
rm "$prefix/share/icons/hicolor/48x48/apps/mixothek.png" "$eintrag"
installieren "$prefix"
pruefe "zweite Installation lässt die geänderte Sammlung unverändert" cmp "$tmp/vorher.mdb" "$ordner/Cocktails.mdb"
pruefe "zweite Installation meldet die vorhandene Sammlung" grep -q 'Vorhandene Sammlung bleibt' "$tmp/install.log"
pruefe "zweite Installation stellt fehlende Dateien wieder her" \
  test -f "$prefix/share/icons/hicolor/48x48/apps/mixothek.png" -a -f "$eintrag"

# --- DESTDIR (staged install): files under DESTDIR, the entry names the final path.
stufe="$tmp/stufe"
DESTDIR="$stufe" cmake --install "$build" --prefix /opt/mixothek-probe >"$tmp/install.log" 2>&1 || cat "$tmp/install.log"
pruefe "DESTDIR: Sammlung im Stufenordner angelegt" test -s "$stufe/opt/mixothek-probe/share/mixothek/Cocktails.mdb"
pruefe "DESTDIR: Exec ohne Stufenordner" \
  grep -qx 'Exec=/opt/mixothek-probe/share/mixothek/mixothek' "$stufe/opt/mixothek-probe/share/applications/mixothek.desktop"
pruefe "DESTDIR: nichts außerhalb des Stufenordners" test ! -e /opt/mixothek-probe

# --- Uninstall removes the program files and leaves the collection, saying where it is.
bash "$quelle/scripts/deinstallieren.sh" "$prefix" >"$tmp/deinstall.log" 2>&1 || cat "$tmp/deinstall.log"
pruefe "Deinstallation entfernt Programm und Werkzeug" test ! -e "$ordner/mixothek" -a ! -e "$ordner/mixothek-db"
pruefe "Deinstallation entfernt Desktop-Eintrag und Metadaten" \
  test ! -e "$eintrag" -a ! -e "$prefix/share/metainfo/de.mixothek.mixothek.metainfo.xml"
pruefe "Deinstallation entfernt alle Symbole" \
  test -z "$(find "$prefix/share" -name 'mixothek.png' -o -name 'mixothek.svg')"
pruefe "Deinstallation lässt die Sammlung unverändert" cmp "$tmp/vorher.mdb" "$ordner/Cocktails.mdb"
pruefe "Deinstallation nennt den Ort der Sammlung" grep -qF "$ordner/Cocktails.mdb" "$tmp/deinstall.log"

exit "$fehler"
