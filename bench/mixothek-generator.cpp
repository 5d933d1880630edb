// mixothek-generator DATEI N [--kennwort K] [--saat S]: writes a synthetic collection of N
// cocktails into a new file, for the benchmarks and for trying the windows at scale.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include "Sammlungsgenerator.h"
#include "data/Fehler.h"

namespace {

// Returns the exit status itself, so each failed check in main can end with `return
// aufrufZeigen()`. Status 2 means a wrong call, 1 a failed generation.
int aufrufZeigen() {
    QTextStream(stderr) << "Aufruf: mixothek-generator DATEI N [--kennwort K] [--saat S]\n"
                           "  legt DATEI neu an (eine vorhandene bleibt unangetastet) und schreibt N\n"
                           "  erfundene Cocktails hinein, mit --kennwort verschlüsselt.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments().mid(1);
    bench::Sammlungsauftrag auftrag;
    QStringList frei;
    // Options may stand before, between or after the two free arguments. An unknown option such as
    // `--foo` counts as a free argument and is refused by the count check below.
    for (int i = 0; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a == QLatin1String("--kennwort") || a == QLatin1String("--saat")) {
            if (i + 1 >= argumente.size()) return aufrufZeigen();
            // Moving i on here keeps the value from being read as an argument of its own. It is
            // taken as it stands: `--kennwort --saat` sets the password to `--saat`.
            const QString wert = argumente[++i];
            if (a == QLatin1String("--kennwort")) {
                auftrag.kennwort = wert;
            } else {
                bool ok = false;
                auftrag.saat = wert.toULongLong(&ok);
                if (!ok) return aufrufZeigen();
            }
        } else {
            frei << a;
        }
    }
    if (frei.size() != 2) return aufrufZeigen();
    bool ok = false;
    auftrag.cocktails = frei[1].toInt(&ok);
    // toInt clears ok for text that is no number or exceeds an int. With 2 or fewer cocktails the
    // run also ends here, before SammlungErzeugen is called with the path.
    if (!ok || auftrag.cocktails < 3) return aufrufZeigen();

    QElapsedTimer uhr;
    uhr.start();
    try {
        const bench::Sammlungsangaben a = bench::SammlungErzeugen(frei[0], auftrag);
        QTextStream(stdout) << frei[0] << ": " << a.cocktails << " Cocktails, " << a.zutaten << " Zutaten, "
                            << a.zutatenzeilen << " Zutatenzeilen, "
                            << (auftrag.kennwort.isEmpty() ? "unverschlüsselt" : "verschlüsselt") << ", in "
                            << uhr.elapsed() << " ms\n";
    } catch (const Fehler& f) {
        QTextStream(stderr) << "Nummer: " << f.Nummer() << '\n' << f.Beschreibung() << '\n';
        return 1;
    }
    return 0;
}
