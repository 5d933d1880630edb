// The least Qt Widgets program: one window of the main menu's size, ending when the event loop
// would first wait. With "namen DATEI" it also holds the collection's names in a model shown in
// a list (the key, if any, from MIXOTHEK_DATENBANKPASSWORT).
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QWidget>
#include <cstring>

#include "Rohzugriff.h"
#include "Speicherspitze.h"

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.resize(802, 49);  // 12030 × 735 twips
    QStringListModel modell;
    QListView liste;
    if (argc > 2 && std::strcmp(argv[1], "namen") == 0) {
        bench::RohDatenbank d(QString::fromLocal8Bit(argv[2]),
                              qEnvironmentVariable("MIXOTHEK_DATENBANKPASSWORT"), true);
        bench::RohAnweisung namen(d, "SELECT name FROM cocktails");
        QStringList alle;
        while (namen.Schritt()) alle << namen.Text(0);
        modell.setStringList(alle);
        liste.setModel(&modell);
        liste.resize(257, 228);
        liste.show();
    }
    fenster.show();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &anwendung, [&] {
                         if (fenster.isVisible()) QCoreApplication::exit(0);
                     });
    const int status = QApplication::exec();
    SpeicherspitzeMelden();
    return status;
}
