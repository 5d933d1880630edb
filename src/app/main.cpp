/*
 * Names the application, prepares Qt's texts and hands HauptModul a callback that shows the main
 * menu.
 */
#include <QApplication>

#include "data/Prozessschutz.h"
#include "menu/MxMenue.h"
#include "start/HauptModul.h"
#include "ui/Uebersetzung.h"
#include "version/Version.h"

int main(int argc, char** argv) {
    // Comes first, ahead of anything QApplication does on construction.
    db::ProzessSchuetzen();
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixothek"));
    QApplication::setApplicationVersion(QString::fromLatin1(mixothek::Version));
    ui::QtTexteAufDeutsch(anwendung);
    return HauptModul::Hauptprogramm([] { MxMenue::Instanz().Show(); });
}
