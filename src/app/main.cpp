#include <QApplication>

#include "app/HauptModul.h"
#include "app/MxMenü.h"

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixothek"));
    QApplication::setApplicationVersion(QStringLiteral("1.04"));
    HauptModul::HauptmenueZeigen = [] { MxMenü::Instanz().Show(); };
    return HauptModul::Hauptprogramm();
}
