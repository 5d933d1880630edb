#include <QApplication>

#include "app/HauptModul.h"
#include "app/MxMenü.h"
#include "data/Prozessschutz.h"

int main(int argc, char** argv) {
    db::ProzessSchuetzen();
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mixothek"));
    QApplication::setApplicationVersion(QStringLiteral("1.04"));
    HauptModul::HauptmenueZeigen = [] { MxMenü::Instanz().Show(); };
    return HauptModul::Hauptprogramm();
}
