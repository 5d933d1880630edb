#include <QApplication>

#include "menu/MxMenü.h"
#include "start/HauptModul.h"

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixothek"));
    QApplication::setApplicationVersion(QStringLiteral("1.04"));
    return HauptModul::Hauptprogramm([] { MxMenü::Instanz().Show(); });
}
