#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, where they are missing.
# clang with its sanitizer and libFuzzer runtimes (libclang-rt-14-dev) builds the sanitizer and
# fuzz presets; clang-format checks the formatting; llvm brings the llvm-symbolizer that turns their reports into file and line.
# tidy checks the generated homepage; desktop-file-utils and appstream check the desktop entry;
# python3-jsonschema checks exported collections against their schema; nlohmann-json3-dev reads
# the exchange document; cppcheck and hardening-check (devscripts) run in CI; poppler-utils
# (pdftotext, pdfinfo) reads printed recipes and drinks cards back. Qt Print Support comes with
# qt6-base-dev; qt6-translations-l10n gives Qt's standard dialogs their German texts.
set -euo pipefail
pakete=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-translations-l10n libsqlcipher-dev sqlcipher
        nlohmann-json3-dev libgl-dev fonts-dejavu-core
        clang clang-format libclang-rt-14-dev llvm
        tidy desktop-file-utils appstream python3-jsonschema poppler-utils cppcheck devscripts "$@")
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || fehlend+=("$p")
done
[ ${#fehlend[@]} -eq 0 ] && exit 0
echo "Installiere: ${fehlend[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
