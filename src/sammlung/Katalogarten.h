#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The four catalogues once: where each is stored and how the windows name it. The new-name
// dialog, the catalogue window and the catalogue functions all read this table.
namespace kataloge {

// In the order of the catalogue window's kind box.
enum class Katalog { Zutaten, Dekorationen, Gruppen, Setups };

struct Katalogart {
    Katalog katalog;
    qint32 neuArt;             // the kind the new-name dialog is started with
    const char* tabelle;       // one of db::tabelle
    const char* nameSpalte;    // the name column
    const char* nummerSpalte;  // the key the lines, links and stock refer to
    // The new-name dialog's word for an entry (the caption of its name label) and its article.
    const char* neuWort;
    const char* neuArtikel;
    // The catalogue window's words: one entry with its article, and the catalogue (its kind box).
    const char* einzahl;
    const char* artikel;
    const char* mehrzahl;
};

// In enum order.
const std::array<Katalogart, 4>& Katalogarten();
const Katalogart& Art(Katalog katalog);
// The kind of the new-name dialog's number; nullptr for a number it does not know.
const Katalogart* ArtDesDialogs(qint32 neuArt);

// New names are at most this long, as the windows' text boxes let them be typed.
inline constexpr int NamenLaenge = 50;

// "1 Zutat", "3 Zutaten", "0 Cocktails".
QString Anzahl(qint64 n, const char* einzahl, const char* mehrzahl);
QString Anzahl(qint64 n, Katalog katalog);

// „Eine Zutat unter diesem Namen ist bereits vorhanden!“ for the article and word given.
QString NameVergebenText(const char* artikel, const QString& wort);

// The refusals of a name that is empty or only blanks, and of one longer than the limit.
QString LeererNameText();
QString NameZuLangText();

// An entry another program removed while the window showed it.
QString FehltText(const QString& name);

}  // namespace kataloge
