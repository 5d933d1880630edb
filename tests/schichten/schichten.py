#!/usr/bin/env python3
"""The layers, checked: every #include "folder/File.h" of a library's sources must be an edge of the
table in docs/entwickler.md (between the markers <!-- schichten --> and <!-- /schichten -->), and
every edge of the table must be used by some include, so that the guide says what the code does.
The folders are the table's; a source folder the table does not name is refused as well.

    schichten.py QUELLBAUM               check the tree
    schichten.py --selbstpruefung QUELLBAUM   show that a wrong include and a stale edge are caught
"""
import os
import re
import shutil
import sys
import tempfile

LEITFADEN = os.path.join("docs", "entwickler.md")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
QUELLEN = (".cpp", ".h")
# Folders with the sources of a library or a program; tests, benchmarks and fuzz targets may use
# every layer.
WURZELN = ("src", "tools", "resources", "packaging")


def tabelle_lesen(wurzel):
    """The table of the guide: library -> (folders, libraries it includes)."""
    with open(os.path.join(wurzel, LEITFADEN), encoding="utf-8") as f:
        text = f.read()
    anfang, ende = text.find("<!-- schichten -->"), text.find("<!-- /schichten -->")
    if anfang < 0 or ende < anfang:
        raise SystemExit(f"{LEITFADEN}: die Tabelle der Schichten (<!-- schichten --> … <!-- /schichten -->) fehlt")
    schichten = {}
    for zeile in text[anfang:ende].splitlines():
        spalten = [s.strip() for s in zeile.strip().strip("|").split("|")]
        if len(spalten) < 3 or not spalten[0].startswith("`"):
            continue
        namen = lambda s: re.findall(r"`([^`]+)`", s)
        schichten[namen(spalten[0])[0]] = (namen(spalten[1]), set(namen(spalten[2])))
    return schichten


def pruefen(wurzel):
    """The findings, one line each; none when the tree keeps to the table."""
    schichten = tabelle_lesen(wurzel)
    ordner = {o: name for name, (ordnerliste, _) in schichten.items() for o in ordnerliste}
    # The first part of an include's path, by the folder under src/ it names.
    kopf = {o.split("/", 1)[1]: name for o, name in ordner.items() if o.startswith("src/")}
    befunde, benutzt = [], set()
    for basis in WURZELN:
        for verzeichnis, unter, dateien in os.walk(os.path.join(wurzel, basis)):
            unter.sort()
            relativ = os.path.relpath(verzeichnis, wurzel).replace(os.sep, "/")
            quellen = sorted(d for d in dateien if d.endswith(QUELLEN))
            if not quellen:
                continue
            if relativ not in ordner:
                befunde.append(f"{relativ}/: der Ordner steht in keiner Zeile der Tabelle in {LEITFADEN}")
                continue
            bibliothek = ordner[relativ]
            for datei in quellen:
                pfad = f"{relativ}/{datei}"
                with open(os.path.join(verzeichnis, datei), encoding="utf-8") as f:
                    for nummer, zeile in enumerate(f, 1):
                        treffer = INCLUDE.match(zeile)
                        if not treffer:
                            continue
                        ziel = treffer.group(1)
                        if ".." in ziel.split("/"):
                            befunde.append(f"{pfad}:{nummer}: „{ziel}“ greift mit .. aus dem Ordner hinaus")
                            continue
                        if "/" not in ziel:
                            if not os.path.exists(os.path.join(verzeichnis, ziel)) and not ziel.endswith(".moc"):
                                befunde.append(f"{pfad}:{nummer}: „{ziel}“ liegt nicht im Ordner {relativ}/")
                            continue
                        schicht = kopf.get(ziel.split("/", 1)[0])
                        if schicht is None:
                            befunde.append(f"{pfad}:{nummer}: „{ziel}“ gehört zu keiner Schicht der Tabelle")
                        elif schicht != bibliothek:
                            if schicht not in schichten[bibliothek][1]:
                                befunde.append(
                                    f"{pfad}:{nummer}: {bibliothek} bindet „{ziel}“ aus {schicht} ein; "
                                    f"das ist keine Kante der Tabelle in {LEITFADEN}")
                            benutzt.add((bibliothek, schicht))
    for name, (_, darunter) in sorted(schichten.items()):
        for schicht in sorted(darunter - {s for b, s in benutzt if b == name}):
            befunde.append(f"{LEITFADEN}: die Kante {name} → {schicht} nutzt kein #include; sie gehört "
                           f"aus der Tabelle und der Zeichnung")
    return befunde


def selbstpruefung(wurzel):
    """A copy of the tree with one include too many and one too few: both are found."""
    with tempfile.TemporaryDirectory() as tmp:
        kopie = os.path.join(tmp, "baum")
        for teil in WURZELN + ("docs",):
            shutil.copytree(os.path.join(wurzel, teil), os.path.join(kopie, teil))
        if pruefen(kopie):
            raise SystemExit("Selbstprüfung: schon die unveränderte Kopie hat Befunde")
        with open(os.path.join(kopie, "src/sammlung/Kataloge.cpp"), "a", encoding="utf-8") as f:
            f.write('#include "start/HauptModul.h"\n')
        befunde = pruefen(kopie)
        if not any("src/sammlung/Kataloge.cpp" in b and "mxstart" in b for b in befunde):
            raise SystemExit("Selbstprüfung: mxsammlung → mxstart wurde nicht gefunden:\n" + "\n".join(befunde))
        # Without the one include of mxcontrols in the windows, that edge is stale.
        for verzeichnis, _, dateien in os.walk(os.path.join(kopie, "src")):
            for datei in dateien:
                p = os.path.join(verzeichnis, datei)
                if "/src/controls" in p.replace(os.sep, "/"):
                    continue
                with open(p, encoding="utf-8") as f:
                    text = f.read()
                with open(p, "w", encoding="utf-8") as f:
                    f.write(re.sub(r'^\s*#\s*include\s*"controls/[^"]+"\n', "", text, flags=re.M))
        if not any("mxfenster → mxcontrols" in b for b in pruefen(kopie)):
            raise SystemExit("Selbstprüfung: die ungenutzte Kante mxfenster → mxcontrols wurde nicht gefunden")
    print("Selbstprüfung bestanden: ein Include über die Tabelle hinaus und eine ungenutzte Kante werden gefunden.")


def main():
    argumente = sys.argv[1:]
    if argumente[:1] == ["--selbstpruefung"]:
        return selbstpruefung(argumente[1])
    befunde = pruefen(argumente[0])
    for b in befunde:
        print(b)
    if befunde:
        sys.exit(1)
    print("Schichten: jedes #include folgt einer Kante der Tabelle, jede Kante wird genutzt.")


if __name__ == "__main__":
    main()
