#include "ui/Uebersetzung.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace ui {

bool QtTexteAufDeutsch(QCoreApplication& anwendung) {
    // The program speaks German whatever the desktop's language is.
    auto uebersetzung = std::make_unique<QTranslator>();
    if (!uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    uebersetzung->setParent(&anwendung);  // lives as long as the application
    return QCoreApplication::installTranslator(uebersetzung.release());
}

}  // namespace ui
