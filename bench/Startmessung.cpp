// The program as main.cpp starts it, ending by itself at the first moment the event loop would
// wait with the main menu shown: the start-up measured as a whole process. With "fenster" it
// first opens the recipe and the setup window and ends when they are idle (peak memory).
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <cstring>

#include "Speicherspitze.h"
#include "bar/MxZutaten.h"
#include "data/Prozessschutz.h"
#include "menu/MxMenue.h"
#include "recipes/MxRezepte.h"
#include "start/HauptModul.h"
#include "version/Version.h"

int main(int argc, char** argv) {
    db::ProzessSchuetzen();
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixothek"));
    QApplication::setApplicationVersion(QString::fromLatin1(mixothek::Version));

    const bool fenster = argc > 1 && std::strcmp(argv[1], "fenster") == 0;
    bool geoeffnet = false;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &anwendung, [&] {
                         if (!MxMenue::IstGeladen() || !MxMenue::Instanz().isVisible()) return;
                         if (fenster && !geoeffnet) {
                             geoeffnet = true;
                             QTimer::singleShot(0, [] {
                                 MxRezepte::Instanz().Show();
                                 MxZutaten::Instanz().Show();
                             });
                             return;
                         }
                         // The program ends through Programmende, without returning here.
                         SpeicherspitzeMelden();
                         QCoreApplication::exit(0);
                     });
    const int status = HauptModul::Hauptprogramm([] { MxMenue::Instanz().Show(); });
    SpeicherspitzeMelden();
    return status;
}
