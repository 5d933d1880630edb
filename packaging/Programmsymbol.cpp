// Draws the program's icon for the desktop: the cocktail glass of the windows' title bars, in
// the sizes of the icon theme and as a scalable picture.
//   programmsymbol ORDNER GRÖSSE...
// writes ORDNER/GRÖSSExGRÖSSE/apps/mixothek.png for every size and ORDNER/scalable/apps/mixothek.svg.
//
// The glass of the title bars, drawn from its shapes at each size, so that a large icon stays sharp
// instead of being an enlarged small one.

#include "ui/Programmsymbol.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cstdio>

namespace {

bool Schreiben(const QString& pfad, const QByteArray& inhalt) {
    if (!QDir().mkpath(QFileInfo(pfad).path())) return false;
    QSaveFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size() && datei.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: programmsymbol ORDNER GRÖSSE...\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool zahl = false;
        const int groesse = QString::fromLatin1(argv[i]).toInt(&zahl);
        if (!zahl || groesse < 8 || groesse > 1024) {
            std::fprintf(stderr, "Ungültige Größe: %s\n", argv[i]);
            return 2;
        }
        const QString pfad = QStringLiteral("%1/%2x%2/apps/mixothek.png").arg(ordner).arg(groesse);
        if (!QDir().mkpath(QFileInfo(pfad).path()) || !ui::ProgrammsymbolBild(groesse).save(pfad, "PNG")) {
            std::fprintf(stderr, "Kann %s nicht schreiben.\n", qPrintable(pfad));
            return 1;
        }
    }
    const QString svg = ordner + QStringLiteral("/scalable/apps/mixothek.svg");
    if (!Schreiben(svg, ui::ProgrammsymbolSvg())) {
        std::fprintf(stderr, "Kann %s nicht schreiben.\n", qPrintable(svg));
        return 1;
    }
    return 0;
}
