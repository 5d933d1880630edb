// The least Qt Widgets program: one window of the main menu's size, ending when the event loop
// would first wait. With "namen DATEI" it also holds the collection's names sorted in a model
// shown in a list, and does the setup window's search for the first setup as the program does
// it, keeping tempA and tempB in the file, its names sorted in a second list. With "start DATEI"
// it does the least that the program's start-up must do before its menu: it opens the file with
// its key, reads once (which makes the key from the password and shows a wrong one) and shows
// the main menu's ten pictures and its label. The program's damage check runs beside its menu and
// has a figure of its own. The key, if any, comes from MIXOTHEK_DATENBANKPASSWORT.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QResource>
#include <QStringListModel>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "Rohzugriff.h"
#include "Sortierung.h"
#include "Speicherspitze.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "version/Version.h"

namespace {

// The file opened with its key and read once, as the program's start-up must before its menu.
void Oeffnen(const QString& datei, const QString& kennwort) {
    bench::RohDatenbank d(datei, kennwort);
    bench::RohAnweisung lesen(d, "SELECT count(*) FROM sqlite_master");
    if (!lesen.Schritt()) throw Fehler(fehlernummer::DateiBeschaedigt, datei);
}

// The menu's pictures as stored (the pixels are the last 99 × 42 × 3 bytes of each file), the
// normal one of each button shown, the pressed one held; and the label's two lines.
void Hauptmenue(QWidget& fenster, QPixmap (&bilder)[10]) {
    for (int i = 0; i < 10; ++i) {
        const QResource datei(QStringLiteral(":/Menuebilder/knopf%1-bild%2.ppm").arg(i / 2).arg(i % 2 + 1));
        const qsizetype pixel = 99 * 42 * 3;
        if (!datei.isValid() || datei.size() < pixel ||
            datei.compressionAlgorithm() != QResource::NoCompression)
            throw Fehler(fehlernummer::DateiFehlt, datei.fileName());
        bilder[i] = QPixmap::fromImage(
            QImage(datei.data() + datei.size() - pixel, 99, 42, 99 * 3, QImage::Format_RGB888));
        if (i % 2 == 1) continue;
        auto* knopf = new QLabel(&fenster);
        knopf->setGeometry(8 + 104 * (i / 2), 8, 99, 42);  // as the menu places them
        knopf->setPixmap(bilder[i]);
    }
    auto* text =
        new QLabel(QStringLiteral("Mixothek\nVersion ") + QString::fromLatin1(mixothek::Version), &fenster);
    text->setGeometry(544, 8, 233, 33);
    text->setAlignment(Qt::AlignCenter);
    QFont fett = text->font();
    fett.setBold(true);
    text->setFont(fett);
}

// The setup window's search for the first setup in the program's order, with what it keeps:
// tempA and tempB as the program writes them, in one transaction; the mixable names.
QStringList suche(bench::RohDatenbank& d) {
    QStringList setups;
    bench::RohAnweisung s(d, "SELECT name FROM zutatensetup");
    while (s.Schritt()) setups << s.Text(0);
    if (setups.isEmpty()) return {};
    const QString setup =
        *std::min_element(setups.begin(), setups.end(),
                          [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });
    bench::RohTransaktion t(d);
    d.Ausfuehren(
        "CREATE TEMP TABLE v (zutat INTEGER PRIMARY KEY, n); CREATE TEMP TABLE z (nr INTEGER PRIMARY KEY, "
        "im, "
        "alle);");
    bench::RohAnweisung(d,
                        "INSERT INTO temp.v SELECT d.zutat, count(*) FROM zutatensetup c CROSS JOIN "
                        "zutatensetupvorrat d WHERE c.name = ? AND d.setup = c.nr AND d.zutat IS NOT NULL "
                        "GROUP BY d.zutat")
        .Binden(1, setup)
        .Ausfuehren();
    d.Ausfuehren(
        "INSERT INTO temp.z SELECT b.cocktail, ifnull(sum(v.n), 0), count(b.zutat) FROM zutatenliste b LEFT "
        "JOIN "
        "temp.v v ON v.zutat = b.zutat WHERE b.pflicht = 1 AND b.cocktail IS NOT NULL GROUP BY b.cocktail;"
        "CREATE TEMP TABLE s AS SELECT a.name AS name, sum(z.im) AS im, sum(z.alle) AS alle FROM cocktails a "
        "CROSS JOIN temp.z z ON z.nr = a.nr GROUP BY a.name;");
    QStringList namen;
    bench::RohAnweisung gefunden(d,
                                 "SELECT name FROM temp.s WHERE im > 0 AND im = alle AND name IS NOT NULL");
    while (gefunden.Schritt()) namen << gefunden.Text(0);
    d.Ausfuehren(
        "DROP TABLE IF EXISTS tempA; CREATE TABLE tempA AS SELECT name, im AS Zutaten FROM temp.s WHERE im > "
        "0;"
        "DROP TABLE IF EXISTS tempB; CREATE TABLE tempB AS SELECT name, alle AS Zutaten FROM temp.s;"
        "DROP TABLE temp.s; DROP TABLE temp.z; DROP TABLE temp.v;");
    t.Commit();
    return namen;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.resize(802, 49);  // 12030 × 735 twips
    QStringListModel modell;
    QListView liste;
    QPixmap bilder[10];
    if (argc > 2 && std::strcmp(argv[1], "start") == 0) {
        try {
            Oeffnen(QString::fromLocal8Bit(argv[2]), qEnvironmentVariable("MIXOTHEK_DATENBANKPASSWORT"));
            Hauptmenue(fenster, bilder);
        } catch (const Fehler& f) {
            qCritical("%d %s", f.Nummer(), qPrintable(f.Beschreibung()));
            return 1;
        }
    }
    QStringListModel mixbarModell;
    QListView mixbar;
    if (argc > 2 && std::strcmp(argv[1], "namen") == 0) {
        bench::RohDatenbank d(QString::fromLocal8Bit(argv[2]),
                              qEnvironmentVariable("MIXOTHEK_DATENBANKPASSWORT"), false);
        bench::RohAnweisung namen(d, "SELECT name FROM cocktails");
        QStringList alle;
        while (namen.Schritt()) alle << namen.Text(0);
        modell.setStringList(bench::SortiertNachSchluessel(alle));
        liste.setModel(&modell);
        liste.resize(257, 228);
        liste.show();
        mixbar.setModel(&mixbarModell);
        mixbarModell.setStringList(bench::SortiertNachSchluessel(suche(d)));
        mixbar.resize(257, 228);
        mixbar.show();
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
