/*
 * Fills a new database with a synthetic cocktail collection. SammlungErzeugen has the program
 * create the schema, then writes through one raw connection and one transaction: ingredients,
 * decorations, groups, cocktails with their lines, and setups. The numbers handed out in the early
 * steps are kept in vectors that the later ones draw from, so the order of the steps matters. The
 * helpers share one Zufall by reference, so a draw added, removed or moved shifts what comes after
 * it. Namensvorrat keeps names apart, and beliebt skews the choice of ingredients for recipes and
 * setups alike.
 */
#include "Sammlungsgenerator.h"

#include <QSet>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "Rohzugriff.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"

namespace bench {

namespace {

// The engine's own generator with our own reduction: std::uniform_int_distribution differs
// between standard libraries, and the file must come out the same everywhere.
class Zufall {
public:
    explicit Zufall(quint64 saat) : mt_(saat) {}
    // The remainder of a 64-bit draw. n has to be at least 1, since 0 would divide by zero. For
    // the small ranges used here the remainder favours low values by an amount far too small to
    // notice.
    int Bis(int n) { return static_cast<int>(mt_() % static_cast<quint64>(n)); }  // 0 … n-1
    // Both ends are included: Zwischen(4, 10) is 4 + Bis(7), so 4 to 10.
    int Zwischen(int von, int bis) { return von + Bis(bis - von + 1); }
    // Chance(15) is true for the draws 0 to 14, which is 15 in 100. 0 is never true and 100 always
    // is.
    bool Chance(int prozent) { return Bis(100) < prozent; }
    // Keeps the top 53 bits of the draw, as many as a double holds exactly. The result is
    // therefore at least 0 and below 1, and cannot round up to 1.
    double Bruch() { return static_cast<double>(mt_() >> 11) / static_cast<double>(1ULL << 53); }
    // Each position is equally likely, so a list gives an entry more weight by repeating it. The
    // list must not be empty, and the reference is valid only as long as the list is.
    template <typename T>
    const T& Eines(const QVector<T>& aus) {
        return aus[Bis(static_cast<int>(aus.size()))];
    }
    // Shuffles from the back: position i swaps with one of 0 to i, itself included, which makes
    // all orders equally likely. It takes one draw for each element but the first, and none for an
    // empty list.
    template <typename T>
    void Mischen(QVector<T>& v) {
        for (qsizetype i = v.size() - 1; i > 0; --i) std::swap(v[i], v[Bis(static_cast<int>(i + 1))]);
    }

private:
    std::mt19937_64 mt_;
};

// Decodes the words as UTF-8 so that the umlauts survive. Order and repeated entries are kept, and
// both count when Eines picks by position.
QVector<QString> liste(std::initializer_list<const char*> woerter) {
    QVector<QString> v;
    for (const char* w : woerter) v << QString::fromUtf8(w);
    return v;
}

// Built on the first call and shared from then on, like the lists below. Words are picked by
// position, so inserting, removing or reordering one changes the collection that a given seed
// yields.
const QVector<QString>& adjektive() {
    static const QVector<QString> v = liste(
        {"Süßer",      "Bitterer",  "Großer",    "Kleiner",     "Grüner",      "Roter",      "Weißer",
         "Schwarzer",  "Goldener",  "Später",    "Früher",      "Müder",       "Wilder",     "Stiller",
         "Heißer",     "Kühler",    "Ewiger",    "Letzter",     "Erster",      "Dunkler",    "Heller",
         "Frecher",    "Schöner",   "Blauer",    "Fröhlicher",  "Trüber",      "Flüchtiger", "Gefährlicher",
         "Zarter",     "Scharfer",  "Saurer",    "Würziger",    "Nördlicher",  "Südlicher",  "Östlicher",
         "Westlicher", "Alter",     "Junger",    "Lauer",       "Stürmischer", "Träger",     "Verrückter",
         "Geheimer",   "Berühmter", "Glühender", "Schäumender", "Rauchiger",   "Herber"});
    return v;
}

const QVector<QString>& hauptwoerter() {
    static const QVector<QString> v =
        liste({"Traum",      "Kuss",    "Sturm",    "Teufel",        "Engel",      "Mönch",    "Bär",
               "Fuchs",      "Löwe",    "Hai",      "Falke",         "Gruß",       "Abschied", "Morgen",
               "Abend",      "Sommer",  "Winter",   "Frühling",      "Herbst",     "Zauber",   "Pirat",
               "Matrose",    "Kapitän", "Förster",  "Bürgermeister", "Schmied",    "Müller",   "Bäcker",
               "Jäger",      "Fischer", "Graf",     "König",         "Mond",       "Stern",    "Nebel",
               "Regen",      "Blitz",   "Donner",   "Schatten",      "Funke",      "Wächter",  "Spaziergang",
               "Ausflug",    "Fluß",    "Strom",    "Gletscher",     "Vulkan",     "Ozean",    "Hafen",
               "Leuchtturm", "Garten",  "Weinberg", "Apfelbaum",     "Kirschbaum", "Gipfel",   "Tänzer",
               "Sänger",     "Dichter", "Räuber",   "Ritter",        "Drache",     "Kobold",   "Zwerg",
               "Riese",      "Husar",   "Kaiser",   "Mühlstein",     "Seufzer",    "Schluck",  "Tropfen",
               "Genuß",      "Übermut"});
    return v;
}

const QVector<QString>& orte() {
    static const QVector<QString> v =
        liste({"aus Köln",       "aus München",    "von Lübeck",     "aus Düsseldorf", "am Bodensee",
               "an der Elbe",    "im Schwarzwald", "aus Würzburg",   "von Rügen",      "aus Nürnberg",
               "am Königssee",   "aus Görlitz",    "vom Brocken",    "aus Tübingen",   "in Saarbrücken",
               "aus Fürth",      "von Sylt",       "aus Lüneburg",   "am Main",        "an der Ruhr",
               "aus Zürich",     "aus Graz",       "aus Überlingen", "bei Nacht",      "im Mai",
               "um Mitternacht", "zum Frühstück",  "für Zwei",       "Spezial",        "Royal",
               "Nr. 1",          "Nr. 7",          "Deluxe",         "Extra",          "Classic",
               "à la Maison"});
    return v;
}

// Used twice: each entry becomes an ingredient under its plain name, and later the entries serve
// as the base for combined names.
const QVector<QString>& basiszutaten() {
    static const QVector<QString> v = liste({"Rum",
                                             "Gin",
                                             "Wodka",
                                             "Tequila",
                                             "Whisky",
                                             "Bourbon",
                                             "Cognac",
                                             "Weinbrand",
                                             "Korn",
                                             "Obstler",
                                             "Kirschwasser",
                                             "Himbeergeist",
                                             "Williamsbirne",
                                             "Zwetschgenwasser",
                                             "Enzian",
                                             "Kräuterlikör",
                                             "Eierlikör",
                                             "Amaretto",
                                             "Triple Sec",
                                             "Curaçao",
                                             "Grenadine",
                                             "Zuckersirup",
                                             "Ahornsirup",
                                             "Honig",
                                             "Limettensaft",
                                             "Zitronensaft",
                                             "Orangensaft",
                                             "Ananassaft",
                                             "Grapefruitsaft",
                                             "Apfelsaft",
                                             "Cranberrysaft",
                                             "Maracujasaft",
                                             "Tomatensaft",
                                             "Mangopüree",
                                             "Pfirsichpüree",
                                             "Erdbeerpüree",
                                             "Sahne",
                                             "Milch",
                                             "Kokosmilch",
                                             "Eiweiß",
                                             "Eigelb",
                                             "Soda",
                                             "Tonic Water",
                                             "Ginger Ale",
                                             "Ginger Beer",
                                             "Cola",
                                             "Bitter Lemon",
                                             "Sekt",
                                             "Champagner",
                                             "Weißwein",
                                             "Rotwein",
                                             "Portwein",
                                             "Sherry",
                                             "Wermut",
                                             "Campari",
                                             "Aperol",
                                             "Angostura",
                                             "Orangenbitter",
                                             "Pfefferminzlikör",
                                             "Kaffeelikör",
                                             "Kakaolikör",
                                             "Bananenlikör",
                                             "Melonenlikör",
                                             "Holunderblütensirup",
                                             "Waldmeistersirup",
                                             "Rhabarbersaft",
                                             "Johannisbeersaft",
                                             "Sanddornsaft",
                                             "Quittensaft",
                                             "Birnensaft",
                                             "Kirschsaft",
                                             "Traubensaft",
                                             "Espresso",
                                             "Schwarztee",
                                             "Grüntee",
                                             "Minze",
                                             "Basilikum",
                                             "Rosmarin",
                                             "Thymian",
                                             "Ingwer",
                                             "Zimt",
                                             "Muskat",
                                             "Nelken",
                                             "Vanille",
                                             "Salz",
                                             "Pfeffer",
                                             "Chili",
                                             "Selleriesalz",
                                             "Worcestersauce",
                                             "Tabasco",
                                             "Gurke",
                                             "Limette",
                                             "Zitrone",
                                             "Orange",
                                             "Ananas",
                                             "Erdbeere",
                                             "Himbeere",
                                             "Brombeere",
                                             "Heidelbeere",
                                             "Pfirsich",
                                             "Aprikose",
                                             "Maraschino",
                                             "Absinth",
                                             "Pastis",
                                             "Ouzo",
                                             "Sake",
                                             "Pisco",
                                             "Cachaça",
                                             "Mezcal",
                                             "Calvados",
                                             "Grappa",
                                             "Slibowitz",
                                             "Met",
                                             "Bier",
                                             "Malzbier",
                                             "Radler",
                                             "Apfelwein",
                                             "Federweißer",
                                             "Glühwein",
                                             "Punsch"});
    return v;
}

// Joined to a base ingredient on either side, so both "Rum dunkel" and "dunkel Rum" can come up.
const QVector<QString>& zutatenzusaetze() {
    static const QVector<QString> v = liste(
        {"weiß",        "braun",          "dunkel",      "hell",    "Premium", "Hausmarke", "Bio",
         "süß",         "trocken",        "alt",         "jung",    "Spezial", "Extra",     "fränkisch",
         "bayerisch",   "österreichisch", "Schwarzwald", "Gold",    "Silber",  "Reserve",   "leicht",
         "würzig",      "mild",           "herb",        "frisch",  "Jamaika", "Kuba",      "Martinique",
         "12 Jahre",    "18 Jahre",       "Fassstärke",  "rosé",    "grün",    "gepreßt",   "gefroren",
         "Überseeware", "Straße 5",       "Großmutters", "Zürcher", "Kölsch"});
    return v;
}

const QVector<QString>& dekobasis() {
    static const QVector<QString> v = liste(
        {"Limettenscheibe", "Zitronenzeste", "Orangenspirale", "Cocktailkirsche", "Minzzweig",
         "Ananasstück",     "Erdbeere",      "Gurkenscheibe",  "Zuckerrand",      "Salzrand",
         "Olive",           "Perlzwiebel",   "Kakaopulver",    "Muskatabrieb",    "Zimtstange",
         "Schirmchen",      "Strohhalm",     "Rosmarinzweig",  "Selleriestange",  "Kaffeebohnen",
         "Sternanis",       "Physalis",      "Himbeeren",      "Brombeere",       "Schokoraspeln",
         "Kokosraspeln",    "Apfelfächer",   "Basilikumblatt", "Blüte",           "Eiswürfel mit Beeren"});
    return v;
}

// The empty entry stands for the plain decoration without an addition, one pick in nine.
const QVector<QString>& dekozusaetze() {
    static const QVector<QString> v = liste(
        {"", "groß", "klein", "flambiert", "gezuckert", "kandiert", "getrocknet", "gefroren", "am Spieß"});
    return v;
}

const QVector<QString>& saetze() {
    static const QVector<QString> v =
        liste({"Alle Zutaten mit reichlich Eis im Shaker kräftig schütteln.",
               "In ein vorgekühltes Glas abseihen.",
               "Das Glas vorher mit Crushed Ice füllen und kurz kühlen lassen.",
               "Mit Soda auffüllen und einmal vorsichtig umrühren.",
               "Die Minze im Glas mit dem Zucker sanft andrücken, nicht zerreißen.",
               "Im Rührglas auf Eis etwa zwanzig Sekunden kalt rühren.",
               "Über einen Barlöffel langsam einschichten, damit die Farben getrennt bleiben.",
               "Die Zeste über dem Glas ausdrücken, damit die Öle auf die Oberfläche gelangen.",
               "Heiß servieren; das Glas vorher mit heißem Wasser ausspülen.",
               "Gut gekühlt genießen, am besten auf der Terrasse im Spätsommer.",
               "Wer es süßer mag, gibt einen Barlöffel Sirup dazu.",
               "Für die alkoholfreie Fassung den Rum durch Apfelsaft ersetzen.",
               "Das Eiweiß zuerst ohne Eis trocken schütteln, dann mit Eis noch einmal.",
               "Nicht zu lange schütteln, sonst wird der Drink wäßrig.",
               "Großzügig mit frisch geriebener Muskatnuß bestreuen.",
               "Die Früchte im Mixer pürieren und durch ein feines Sieb streichen.",
               "Äußerst erfrischend an heißen Tagen; dazu paßt ein Stück Käse.",
               "Über Nacht ziehen lassen und am nächsten Tag abseihen.",
               "Den Glasrand mit einer Limettenspalte befeuchten und in Zucker tauchen.",
               "Zum Schluß die Dekoration auf den Glasrand stecken."});
    return v;
}

// Two of the eleven entries are empty, so about 18 in 100 cocktails have no description.
const QVector<QString>& beschreibungen() {
    static const QVector<QString> v =
        liste({"", "", "Ein Klassiker der Hotelbars.", "Fruchtig und leicht.", "Nur für Mutige.",
               "Süß, sahnig, gefährlich.", "Für lange Sommerabende.", "Herb und trocken.",
               "Ein Drink für die Weihnachtsfeier.", "Erfrischend säuerlich.", "Stark und würzig."});
    return v;
}

const QVector<QString>& zeilenbemerkungen() {
    static const QVector<QString> v = liste({"gut gekühlt", "frisch gepreßt", "zimmerwarm", "nach Geschmack",
                                             "ungesüßt", "fein gehackt", "zerstoßen", "nur wenig"});
    return v;
}

// "cl" fills four of the seven places and so comes up in about 57 of 100 picks.
const QVector<QString>& einheiten() {
    static const QVector<QString> v =
        liste({"cl", "cl", "cl", "cl", "dash (Spritzer)", "Barlöffel", "zum Auffüllen"});
    return v;
}

QString menge(Zufall& z) {
    const QString einheit = z.Eines(einheiten());
    if (einheit == QLatin1String("zum Auffüllen")) return einheit;
    // Amounts are text with the German decimal comma, so "1,5" is stored as it stands and never
    // passes through a number.
    static const QVector<QString> zahlen = liste({"1", "2", "3", "4", "5", "6", "1,5", "2,5", "0,5", "8"});
    return z.Eines(zahlen) + QLatin1Char(' ') + einheit;
}

// Text of exactly the given length from whole sentences, cut in the last one.
QString zubereitung(Zufall& z, int laenge) {
    QString text;
    // The loop appends only while the text is shorter than laenge, so it overshoots by less than
    // one separator and one sentence. Each sentence is well under 200 characters, so the buffer
    // does not have to grow.
    text.reserve(laenge + 200);
    while (text.size() < laenge) {
        if (!text.isEmpty()) text += z.Chance(15) ? QStringLiteral("\n") : QStringLiteral(" ");
        text += z.Eines(saetze());
    }
    // The cut may fall inside a word. The characters of the sentences each take one QChar, so it
    // cannot split one, and laenge counts characters here, not UTF-8 bytes.
    text.truncate(laenge);
    return text;
}

// Case as users type it: mostly as written, some all in lower case, a few in capitals.
QString schreibweise(Zufall& z, const QString& name) {
    // One draw decides between the three forms, so the limits add up: 0 to 9 is lower case (10 in
    // 100), 10 to 13 capitals (4 in 100), and the other 86 stay as written.
    const int art = z.Bis(100);
    if (art < 10) return name.toLower();
    if (art < 14) return db::Grossschreibung(name);
    return name;
}

// Unique ignoring case, as the windows refuse a second "MOJITO" beside "Mojito".
class Namensvorrat {
public:
    // Not a mere question: a free name is taken by the same call, so asking again for the same
    // name returns false. Call it only when the name will be used if it is free.
    bool Frei(const QString& name) {
        const QString gross = db::Grossschreibung(name);
        if (vergeben_.contains(gross)) return false;
        vergeben_.insert(gross);
        return true;
    }
    // Takes the name without asking whether it was free, for names that are fixed or already known
    // to be unique.
    void Reservieren(const QString& name) { vergeben_.insert(db::Grossschreibung(name)); }

private:
    QSet<QString> vergeben_;
};

// Draws whole names until one is short enough and unused. A rejected try has used up its draws, so
// a name reserved beforehand can also change the names that follow.
QString cocktailname(Zufall& z, Namensvorrat& vorrat) {
    for (;;) {
        QString name;
        // Five equal draws for four patterns: a noun alone, adjective and noun, and noun and place
        // get 20 in 100 each, while the default takes 3 and 4 and so gives the full three-part
        // form 40 in 100.
        switch (z.Bis(5)) {
            case 0:
                name = z.Eines(hauptwoerter());
                break;
            case 1:
                name = z.Eines(adjektive()) + QLatin1Char(' ') + z.Eines(hauptwoerter());
                break;
            case 2:
                name = z.Eines(hauptwoerter()) + QLatin1Char(' ') + z.Eines(orte());
                break;
            default:
                name = z.Eines(adjektive()) + QLatin1Char(' ') + z.Eines(hauptwoerter()) + QLatin1Char(' ') +
                       z.Eines(orte());
                break;
        }
        // The number widens the supply of names. Without it a large collection would use up the
        // short patterns and draw in vain more and more often.
        if (z.Chance(30)) name += QStringLiteral(" %1").arg(z.Zwischen(2, 999));
        // Checked after the number is added: "Hai" has three characters and becomes "Hai Spezial",
        // while "Hai 7" has five and stays.
        if (name.size() < 5) name += QStringLiteral(" Spezial");
        // Dropped before Frei is asked, so a name that is too long is not reserved. "Gefährlicher
        // Bürgermeister zum Frühstück" has exactly 40 characters and passes; with " 7" it has 42
        // and is drawn anew.
        if (name.size() > 40) continue;
        // The changed case cannot produce a second copy of a name, because Frei compares the
        // capitalised forms.
        name = schreibweise(z, name);
        if (vorrat.Frei(name)) return name;
    }
}

// Ranks 0 … n-1, the low ones far more often: a few ingredients (lime, sugar syrup, rum) are
// in most recipes, most of the catalogue in a handful.
int beliebt(Zufall& z, int n) {
    // The draw lies between 0 and 1, and the power pushes it towards 0. With n = 1000 a draw of
    // 0.5 gives 0.165 and so rank 164, which means that half of all draws land in the lowest 165
    // ranks. A larger exponent would make the favourites stronger still.
    const int rang = static_cast<int>(std::pow(z.Bruch(), 2.6) * n);
    // Guards the upper end, should the product round up to n, which would be one past the last
    // rank.
    return std::min(rang, n - 1);
}

// One ingredient line of a cocktail before it is written. variation holds the number of an
// alternative ingredient, or 0 for none; ingredient numbers start at 1, so 0 cannot be mistaken
// for one.
struct Zeile {
    int zutat;
    QString menge;
    int variation;
    QString variationsmenge;
    bool pflicht;
    QString beschreibung;
};

// One decoration line; deko is a number from the deko table, and the text may be empty.
struct Dekozeile {
    int deko;
    QString beschreibung;
};

// Composes cocktails and writes them through four statements that are prepared once and run again
// for each row. The tables have to exist when it is constructed. It keeps references to the
// generator and to the three number lists, so these have to outlive it and must be filled before
// it is used.
class Schreiber {
public:
    Schreiber(RohDatenbank& d, Zufall& z, const QVector<int>& zutatNachRang, const QVector<int>& dekoNr,
              const QVector<int>& gruppenNr)
        : z_(z),
          zutatNachRang_(zutatNachRang),
          dekoNr_(dekoNr),
          gruppenNr_(gruppenNr),
          cocktail_(d,
                    "INSERT INTO cocktails (nr, name, beschreibung, zubereitung, bewertung, erfinder, url) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
          gruppe_(d, "INSERT INTO gruppenzugehörigkeit (gruppe, cocktail) VALUES (?, ?)"),
          zeile_(d,
                 "INSERT INTO zutatenliste (cocktail, zutat, menge, variation, variationsmenge, pflicht, "
                 "beschreibung) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          deko_(d, "INSERT INTO dekoliste (cocktail, deko, beschreibung) VALUES (?, ?, ?)") {}

    int zutatenzeilen = 0;  // written so far

    void Cocktail(int nr, const QString& name, const QString& text, QVector<Zeile> zutaten,
                  const QVector<Dekozeile>& dekos) {
        // Binden returns the statement, so a row is one chain that ends in Ausfuehren. That resets
        // the statement and clears its bindings, which leaves nothing of this cocktail for the
        // next. Description, rating, inventor and link are drawn here and not passed in, so a
        // caller cannot fix them.
        cocktail_.Binden(1, nr)
            .Binden(2, name)
            .Binden(3, z_.Eines(beschreibungen()))
            .Binden(4, text)
            .Binden(5, bewertung())
            .Binden(6, erfinder())
            .Binden(7, url(nr))
            .Ausfuehren();
        // Each cocktail gets exactly one group, drawn evenly from all of them.
        gruppe_.Binden(1, z_.Eines(gruppenNr_)).Binden(2, nr).Ausfuehren();
        for (const Zeile& l : zutaten) {
            zeile_.Binden(1, nr)
                .Binden(2, l.zutat)
                .Binden(3, l.menge)
                .Binden(4, l.variation)
                .Binden(5, l.variationsmenge)
                .Binden(6, l.pflicht ? 1 : 0)
                .Binden(7, l.beschreibung)
                .Ausfuehren();
            // Counted after the insert, which throws when it fails, so the figure covers only
            // lines that were written.
            ++zutatenzeilen;
        }
        for (const Dekozeile& l : dekos)
            deko_.Binden(1, nr).Binden(2, l.deko).Binden(3, l.beschreibung).Ausfuehren();
    }

    // Distinct ingredients per cocktail, as a user composes them.
    QVector<Zeile> Zeilen(int anzahl, int variationen = -1) {
        // Draws by popularity and skips ingredients already taken, so anzahl must not exceed the
        // size of the catalogue or the loop would not end. Ordinary cocktails ask for 4 to 10
        // lines, and the catalogue has at least 450 entries.
        QVector<Zeile> zeilen;
        QSet<int> genommen;
        while (zeilen.size() < anzahl) {
            const int zutat = zutatNachRang_[beliebt(z_, static_cast<int>(zutatNachRang_.size()))];
            if (genommen.contains(zutat)) continue;
            genommen.insert(zutat);
            // The values in braces are evaluated from left to right, which fixes the order of the
            // draws. A line is mandatory in 67 of 100 cases, since the chance of 33 is negated,
            // and carries a remark in 15 of 100.
            Zeile l{zutat,     menge(z_),      0,
                    QString(), !z_.Chance(33), z_.Chance(15) ? z_.Eines(zeilenbemerkungen()) : QString()};
            zeilen << l;
        }
        const auto variationDazu = [&](Zeile& l) {
            int andere;
            // The alternative is drawn evenly, not by popularity, and again until it differs from
            // the line's own ingredient. It may still be the ingredient of another line.
            do andere = zutatNachRang_[z_.Bis(static_cast<int>(zutatNachRang_.size()))];
            while (andere == l.zutat);
            l.variation = andere;
            l.variationsmenge = menge(z_);
        };
        // The default of -1 leaves it to chance, one line in ten. Any other value asks for that
        // number of variations, which the probes need so as not to depend on luck.
        if (variationen < 0) {
            for (Zeile& l : zeilen)
                if (z_.Chance(10)) variationDazu(l);
        } else {
            for (int i = 0; i < variationen; ++i) variationDazu(zeilen[i * 3 % zeilen.size()]);
        }
        return zeilen;
    }

    // Unlike the ingredients, the same decoration may come up twice in one cocktail. 0 gives an
    // empty list, and Cocktail then writes no row for it.
    QVector<Dekozeile> Dekos(int anzahl) {
        QVector<Dekozeile> dekos;
        for (int i = 0; i < anzahl; ++i)
            dekos << Dekozeile{z_.Eines(dekoNr_), z_.Chance(30) ? z_.Eines(zeilenbemerkungen()) : QString()};
        return dekos;
    }

private:
    QString bewertung() {
        static const QVector<QString> v = liste({"", "gut", "sehr gut", "naja", "Spitze!", "***", "*****"});
        return z_.Eines(v);
    }
    // The empty entry stands twice among seven, so about 29 in 100 cocktails name no inventor.
    QString erfinder() {
        static const QVector<QString> v = liste(
            {"", "", "unbekannt", "Jörg, 1998", "Bar Überall, Köln", "Großvater Heinz", "Straßenfest 2004"});
        return z_.Eines(v);
    }
    // One cocktail in five gets a link, told apart by the cocktail's number; the others get an
    // empty text.
    QString url(int nr) {
        return z_.Chance(20) ? QStringLiteral("https://rezepte.example/cocktail/%1").arg(nr) : QString();
    }

    Zufall& z_;
    const QVector<int>& zutatNachRang_;
    const QVector<int>& dekoNr_;
    const QVector<int>& gruppenNr_;
    RohAnweisung cocktail_, gruppe_, zeile_, deko_;
};

}  // namespace

// Makes no draws and needs no database, so the names are the same for any seed and can be had
// without generating a collection. The counts are filled in by SammlungErzeugen. The order of the
// setups matters, because that function pairs them with their sizes by position.
Sammlungsangaben Festnamen() {
    Sammlungsangaben a;
    a.probe = QStringLiteral("Prüfcocktail Zehnerzeile");
    a.probeLang10000 = QStringLiteral("Prüfcocktail Langtext 10000");
    a.probeLang100000 = QStringLiteral("Prüfcocktail Langtext 100000");
    a.setups =
        QStringList{QStringLiteral("Kleine Bar"), QStringLiteral("Hausbar"), QStringLiteral("Große Bar")};
    for (const char* g : {"Klassiker", "Sommerdrinks", "Longdrinks", "Shortdrinks", "Heißgetränke",
                          "Alkoholfrei", "Tropisch", "Digestifs", "Eigene Kreationen", "Bowlen"})
        a.gruppen << QString::fromUtf8(g);
    return a;
}

// Creates the file, fills it and returns the names and counts of what was written. An error after
// the schema has been created rolls the rows back, but the file itself stays.
Sammlungsangaben SammlungErzeugen(const QString& pfad, const Sammlungsauftrag& auftrag) {
    // Checked before the file is created. The three probes need three different places, so with
    // fewer than 3 cocktails the search for them would not end. The largest setup needs 400
    // different ingredients, and 450 leaves some room above that.
    if (auftrag.cocktails < 3 || auftrag.zutaten < 450 || auftrag.dekos < 2)
        throw Fehler::Aus(fehlernummer::UngueltigesArgument);
    Zufall z(auftrag.saat);
    // The program's own schema; the rows then go in through prepared statements of the engine,
    // a hundred times faster than one translated statement per row.
    db::DatenbankErstellen(pfad, auftrag.kennwort).reset();
    // Opened only after the object that created the file has been given up, and with the same
    // password, without which an encrypted file could not be read.
    RohDatenbank d(pfad, auftrag.kennwort);
    // A cache that holds the whole file: a spilled cache rewrites pages over and over.
    d.Ausfuehren("PRAGMA cache_size = -1000000");
    Sammlungsangaben angaben = Festnamen();
    // One transaction for all rows, since a commit for each insert would be far slower. It is
    // declared after the connection and so destroyed before it, which leaves the connection open
    // for a rollback.
    RohTransaktion transaktion(d);

    // Ingredients: unique names, written in random order; popularity is a rank apart from nr.
    Namensvorrat zutatnamen;
    // The plain base names go in first, so that each of them is in the catalogue before the
    // combined names fill it up.
    QVector<QString> namen;
    for (const QString& b : basiszutaten())
        if (zutatnamen.Frei(b)) namen << b;
    while (namen.size() < auftrag.zutaten) {
        const QString name = z.Chance(50)
                                 ? z.Eines(basiszutaten()) + QLatin1Char(' ') + z.Eines(zutatenzusaetze())
                                 : z.Eines(zutatenzusaetze()) + QLatin1Char(' ') + z.Eines(basiszutaten());
        QString kandidat = name;
        if (!zutatnamen.Frei(kandidat)) {
            // A taken name gets one try with a number, so a second "Rum dunkel" may become "Rum
            // dunkel 17". If that is taken as well, a wholly new combination is drawn.
            kandidat = name + QStringLiteral(" %1").arg(z.Zwischen(2, 99));
            if (!zutatnamen.Frei(kandidat)) continue;
        }
        namen << kandidat;
    }
    // The loop stops at exactly this size, because the base list is far shorter than the smallest
    // permitted catalogue. The line would cut only if the base list outgrew the order.
    namen.resize(auftrag.zutaten);
    // Without this the plain names would hold the lowest numbers and the combined ones the rest.
    z.Mischen(namen);
    QVector<int> zutatNachRang;
    RohAnweisung zutat(
        d, "INSERT INTO zutaten (nr, name, beschreibung, alkoholisch, getränk) VALUES (?, ?, '', ?, ?)");
    for (int i = 0; i < namen.size(); ++i) {
        // Numbers run from 1 without gaps. The two flags are drawn without regard to the name, so
        // "Milch" may well be marked as alcoholic; half the entries are, and one in ten is not a
        // drink.
        zutat.Binden(1, i + 1)
            .Binden(2, namen[i])
            .Binden(3, z.Chance(50) ? 1 : 0)
            .Binden(4, z.Chance(10) ? 0 : 1);
        zutat.Ausfuehren();
        zutatNachRang << i + 1;
    }
    // From here on the position is the rank and the value is the ingredient's number: if 37 stands
    // at position 0, ingredient 37 is the one most often used. beliebt supplies positions, so its
    // results have to go through this list and must not be used as numbers directly.
    z.Mischen(zutatNachRang);

    Namensvorrat dekonamen;
    QVector<int> dekoNr;
    RohAnweisung deko(d, "INSERT INTO deko (nr, name, beschreibung) VALUES (?, ?, '')");
    // Each pass adds exactly one decoration, since a taken name is numbered and not drawn again.
    // If "Olive groß" comes up again as the twelfth entry, it becomes "Olive groß 12" and has the
    // number 12 as well.
    while (dekoNr.size() < auftrag.dekos) {
        QString name = z.Eines(dekobasis());
        const QString zusatz = z.Eines(dekozusaetze());
        if (!zusatz.isEmpty()) name += QLatin1Char(' ') + zusatz;
        // A numbered name is unique: every number is used once.
        if (!dekonamen.Frei(name)) {
            name += QStringLiteral(" %1").arg(dekoNr.size() + 1);
            dekonamen.Reservieren(name);
        }
        const int nr = static_cast<int>(dekoNr.size()) + 1;
        deko.Binden(1, nr).Binden(2, name).Ausfuehren();
        dekoNr << nr;
    }

    QVector<int> gruppenNr;
    RohAnweisung gruppe(d, "INSERT INTO cocktailgruppen (nr, name, beschreibung) VALUES (?, ?, '')");
    // The position in the list gives the number, so the first group is 1.
    for (int i = 0; i < angaben.gruppen.size(); ++i) {
        gruppe.Binden(1, i + 1).Binden(2, angaben.gruppen[i]).Ausfuehren();
        gruppenNr << i + 1;
    }

    // The probes sit at random places among the others, like any cocktail.
    Namensvorrat cocktailnamen;
    // Reserved before any name is drawn, so that cocktailname cannot hand out a probe's name to
    // another cocktail.
    for (const QString& n : {angaben.probe, angaben.probeLang10000, angaben.probeLang100000})
        cocktailnamen.Reservieren(n);
    const int n = auftrag.cocktails;
    // Positions count from 0, while the cocktail numbers are one higher. The places have to
    // differ, because the loop below picks one branch for each position and a probe sharing its
    // place with an earlier one would never be written.
    QVector<int> probenStelle = {z.Bis(n), z.Bis(n), z.Bis(n)};
    while (probenStelle[1] == probenStelle[0]) probenStelle[1] = z.Bis(n);
    while (probenStelle[2] == probenStelle[0] || probenStelle[2] == probenStelle[1])
        probenStelle[2] = z.Bis(n);

    // Created only now that the ingredients, decorations and groups are complete, as it draws from
    // these lists by reference.
    Schreiber schreiber(d, z, zutatNachRang, dekoNr, gruppenNr);
    // One set of lines for all three probes, so that only the preparation tells them apart.
    const QVector<Zeile> probeZeilen = schreiber.Zeilen(ProbeZeilen, ProbeVariationen);
    const QVector<Dekozeile> probeDekos = schreiber.Dekos(ProbeDekos);
    for (int i = 0; i < n; ++i) {
        const int nr = i + 1;
        if (i == probenStelle[0]) {
            // The probe has its own short text of 600 characters; the other two differ from it by
            // 10000 and 100000. The lines and decorations are handed over unchanged, while
            // Cocktail still draws the group and the remaining fields for each probe.
            schreiber.Cocktail(nr, angaben.probe, zubereitung(z, 600), probeZeilen, probeDekos);
        } else if (i == probenStelle[1]) {
            schreiber.Cocktail(nr, angaben.probeLang10000, zubereitung(z, 10000), probeZeilen, probeDekos);
        } else if (i == probenStelle[2]) {
            schreiber.Cocktail(nr, angaben.probeLang100000, zubereitung(z, 100000), probeZeilen, probeDekos);
        } else {
            // The name is drawn first and the text after it, in statements of their own, so the
            // order of these draws is fixed.
            const QString name = cocktailname(z, cocktailnamen);
            // Between 50 and 2000 characters, both included, so about 1000 on average.
            const QString text = zubereitung(z, z.Zwischen(50, 2000));
            schreiber.Cocktail(nr, name, text, schreiber.Zeilen(z.Zwischen(4, 10)),
                               schreiber.Dekos(z.Zwischen(0, 2)));
        }
    }

    // Setups drawn with the same preference as the recipes, so that some cocktails are mixable.
    const int groessen[] = {50, 150, 400};
    RohAnweisung setup(d, "INSERT INTO zutatensetup (nr, name, beschreibung) VALUES (?, ?, '')");
    RohAnweisung vorratszeile(d, "INSERT INTO zutatensetupvorrat (setup, zutat) VALUES (?, ?)");
    // The position ties each name to its size: the first setup gets 50 ingredients, the second 150
    // and the third 400.
    for (int s = 0; s < 3; ++s) {
        setup.Binden(1, s + 1).Binden(2, angaben.setups[s]).Ausfuehren();
        QSet<int> vorrat;
        // Counts distinct ingredients, so repeated draws cost time but no place. With 450
        // ingredients the rarest rank comes up roughly once in 1200 draws, so the largest setup
        // takes many repeats; a size above the catalogue's would never be reached.
        while (vorrat.size() < groessen[s]) {
            const int zutatNr = zutatNachRang[beliebt(z, static_cast<int>(zutatNachRang.size()))];
            if (vorrat.contains(zutatNr)) continue;
            vorrat.insert(zutatNr);
            vorratszeile.Binden(1, s + 1).Binden(2, zutatNr).Ausfuehren();
        }
    }

    // Until this line nothing is permanent. It comes after the last insert, so a reader finds
    // either the whole collection or none of its rows.
    transaktion.Commit();
    angaben.cocktails = n;
    angaben.zutaten = static_cast<int>(namen.size());
    // Known only from the writer, since the number of lines is drawn for each ordinary cocktail.
    angaben.zutatenzeilen = schreiber.zutatenzeilen;
    return angaben;
}

}  // namespace bench
