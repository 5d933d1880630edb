#include <QApplication>

#include "data/Prozessschutz.h"
#include "menu/MxMenü.h"
#include "start/HauptModul.h"

int main(int argc, char** argv) {
    db::ProzessSchuetzen();
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixothek"));
    QApplication::setApplicationVersion(QStringLiteral("1.04"));
    return HauptModul::Hauptprogramm([] { MxMenü::Instanz().Show(); });
}
