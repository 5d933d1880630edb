// The least Qt Widgets program: one window of the main menu's size, ending when the event loop
// would first wait. With "namen DATEI" it also holds the collection's names sorted in a model
// shown in a list, and does the setup window's search for the first setup as the program does
// it, keeping tempA and tempB in the file, its names sorted in a second list (the key, if any,
// from MIXOTHEK_DATENBANKPASSWORT).
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <vector>

#include "Rohzugriff.h"
#include "Speicherspitze.h"
#include "data/Textvergleich.h"

namespace {

// Sorted as the program's lists sort, the keys gone once the order is known.
QStringList sortiert(const QStringList& texte) {
    std::vector<std::pair<QCollatorSortKey, qsizetype>> paare;
    paare.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) paare.emplace_back(db::Sortierschluessel(texte[i]), i);
    std::stable_sort(paare.begin(), paare.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QStringList ergebnis;
    ergebnis.reserve(texte.size());
    for (const auto& p : paare) ergebnis << texte[p.second];
    return ergebnis;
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
    QStringListModel mixbarModell;
    QListView mixbar;
    if (argc > 2 && std::strcmp(argv[1], "namen") == 0) {
        bench::RohDatenbank d(QString::fromLocal8Bit(argv[2]),
                              qEnvironmentVariable("MIXOTHEK_DATENBANKPASSWORT"), false);
        bench::RohAnweisung namen(d, "SELECT name FROM cocktails");
        QStringList alle;
        while (namen.Schritt()) alle << namen.Text(0);
        modell.setStringList(sortiert(alle));
        liste.setModel(&modell);
        liste.resize(257, 228);
        liste.show();
        mixbar.setModel(&mixbarModell);
        mixbarModell.setStringList(sortiert(suche(d)));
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
