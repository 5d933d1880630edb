/*
 * Holds the fixed table of the four catalogues and builds the German phrases that depend on it.
 * Art reaches a row by its position, ArtDesDialogs by searching for the dialog's number, and the
 * counting overload for a catalogue takes its words from the row that Art gives. The texts for
 * refused or missing names are built from their arguments and the length limit alone.
 */
#include "sammlung/Katalogarten.h"

#include "data/Schema.h"

namespace kataloge {

const std::array<Katalogart, 4>& Katalogarten() {
    // The rows must stand in the order of the enum, because Art uses the enum value as the index:
    // Dekorationen is 1 and so takes the second row.
    static const std::array<Katalogart, 4> arten{{
        {Katalog::Zutaten, 2, db::tabelle::zutaten, "name", "nr", "Zutat", "Eine", "Zutat", "Eine",
         "Zutaten"},
        {Katalog::Dekorationen, 3, db::tabelle::deko, "name", "nr", "Deko", "Eine", "Dekoration", "Eine",
         "Dekorationen"},
        {Katalog::Gruppen, 1, db::tabelle::cocktailgruppen, "name", "nr", "Gruppe", "Eine", "Gruppe", "Eine",
         "Gruppen"},
        // "Setup-Name" is masculine: "Ein Setup-Name unter diesem Namen ist bereits vorhanden!"
        {Katalog::Setups, 4, db::tabelle::zutatensetup, "name", "nr", "Setup-Name", "Ein", "Bar-Setup", "Ein",
         "Bar-Setups"},
    }};
    return arten;
}

const Katalogart& Art(Katalog katalog) { return Katalogarten()[static_cast<size_t>(katalog)]; }

const Katalogart* ArtDesDialogs(qint32 neuArt) {
    // The dialog's number is not the position in the table (Zutaten has 2 but stands first), so
    // the rows are searched.
    for (const Katalogart& art : Katalogarten())
        if (art.neuArt == neuArt) return &art;
    return nullptr;
}

QString Anzahl(qint64 n, const char* einzahl, const char* mehrzahl) {
    // Only exactly 1 takes the singular; 0 takes the plural.
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? einzahl : mehrzahl);
}

QString Anzahl(qint64 n, Katalog katalog) {
    const Katalogart& art = Art(katalog);
    return Anzahl(n, art.einzahl, art.mehrzahl);
}

QString NameVergebenText(const char* artikel, const QString& wort) {
    return QString::fromUtf8(artikel) + QLatin1Char(' ') + wort +
           QStringLiteral(" unter diesem Namen ist bereits vorhanden!");
}

QString LeererNameText() { return QStringLiteral("Der Name darf nicht leer sein!"); }

QString NameZuLangText() {
    return QStringLiteral("Der Name darf höchstens %1 Zeichen lang sein!").arg(NamenLaenge);
}

QString FehltText(const QString& name) {
    return QStringLiteral("Den Eintrag „") + name +
           QStringLiteral("“ gibt es nicht mehr, er wurde inzwischen gelöscht. Es wurde nichts geändert.");
}

}  // namespace kataloge
