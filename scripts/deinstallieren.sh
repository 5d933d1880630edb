#!/usr/bin/env bash
# Removes what scripts/installieren.sh put into PREFIX (~/.local unless given): the program, the
# tool, the desktop entry, the icons and the metadata. The collection Cocktails.mdb stays.
#   bash scripts/deinstallieren.sh [PREFIX]
set -euo pipefail
shopt -s nullglob
prefix=$(realpath -m -- "${1:-$HOME/.local}")
ordner="$prefix/share/mixothek"
symbole="$prefix/share/icons/hicolor"

dateien=("$ordner/mixothek" "$ordner/mixothek-db"
         "$ordner"/.Cocktails.mdb.entsteht-*
         "$prefix/share/applications/mixothek.desktop"
         "$prefix/share/metainfo/de.mixothek.mixothek.metainfo.xml"
         "$symbole"/*/apps/mixothek.png "$symbole"/*/apps/mixothek.svg)
entfernt=0
for datei in "${dateien[@]}"; do
  if [ -e "$datei" ] || [ -L "$datei" ]; then
    rm -f -- "$datei"
    entfernt=$((entfernt + 1))
  fi
done
# Folders left empty go too; one that still holds something (another program's icons) stays.
for leer in "$symbole"/*/apps "$symbole"/* "$symbole" "$prefix/share/icons" "$prefix/share/metainfo"; do
  if [ -d "$leer" ]; then rmdir --ignore-fail-on-non-empty -- "$leer"; fi
done

if [ "$entfernt" -eq 0 ]; then
  echo "In $prefix ist keine Mixothek installiert."
else
  echo "Mixothek ist entfernt ($entfernt Dateien aus $prefix)."
fi
if [ -e "$ordner/Cocktails.mdb" ]; then
  echo "Die Sammlung bleibt erhalten: $ordner/Cocktails.mdb"
  echo "Eine spätere Installation nimmt sie wieder auf; wer sie nicht mehr braucht, löscht sie selbst."
elif [ -d "$ordner" ]; then
  rmdir --ignore-fail-on-non-empty -- "$ordner"
fi
