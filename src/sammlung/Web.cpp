#include "sammlung/Web.h"

#include <sys/stat.h>

#include <QCollatorSortKey>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "data/Ziele.h"
#include "sammlung/Html.h"
#include "sammlung/Mixbarkeit.h"
#include "sammlung/Rezeptinhalt.h"

namespace web {

namespace {

using ziele::NichtGeschriebenFehler;

// Seite spells this name and that of the start page out in its markup, and MerkmalVon has "index"
// in its pattern, so a rename has to be made there too.
const QString Stildatei = QStringLiteral("stil.css");
const QString Startseite = QStringLiteral("index.html");
// Earlier versions listed their files in this one, and built the pages in a folder inside the
// target. Both are recognised as the homepage's own, the list is not read.
const QString AlteListe = QStringLiteral(".mixothek-homepage");
const QString AlterBau = QStringLiteral(".mixothek-neu-");

// How every file of the homepage begins (and a page ends): by these it knows its own files.
const QByteArray Seitenanfang =
    "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<meta name=\"generator\" content=\"Mixothek\">\n<title>";
// Eigene compares the last bytes of a page with this text. If it or Seitenanfang changes, pages
// written before the change no longer count as the homepage's own, and OrdnerPruefen refuses their
// folder.
const QByteArray Seitenende = "</main>\n<footer>Erzeugt von der Mixothek.</footer>\n</body>\n</html>\n";
// Has to equal the first line of Stilvorlage byte for byte, line feed included; otherwise the
// style sheet just written would be taken for a foreign file on the next run.
const QByteArray Stilanfang = "/* The homepage of a Mixothek collection. */\n";
const QByteArray Listenanfang = "Mixothek-Homepage\n";

QString Text(db::Recordset& satz, int spalte) { return satz.Fields(spalte).Value().toString(); }

// A name as a link shows it: an empty one would leave nothing to click.
QString Anzeigename(const QString& name) { return name.isEmpty() ? QStringLiteral("(ohne Namen)") : name; }

// One cocktail, group or setup with what is needed to sort it and link to it. The values in
// verweise are positions, not database numbers: a cocktail's point into Gruppen::liste, those of a
// group or setup into the vector of cocktails.
struct Eintrag {
    qint64 nr = 0;
    QString name;
    QString seite;
    QCollatorSortKey schluessel;
    std::vector<qsizetype> verweise;  // a cocktail's groups; a group's or setup's cocktails
    QStringList vorrat;               // a setup's stock
};

// German order of names; rows of one name in the order they were stored.
template <typename T>
void Sortieren(std::vector<T>& eintraege) {
    // Names that collate as equal fall back to the number, so two setups called "Bar" with the
    // numbers 9 and 3 come out as 3, 9. The setups are read without ORDER BY, so their order of
    // arrival could not settle this.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const T& a, const T& b) {
        const int v = a.schluessel.compare(b.schluessel);
        return v != 0 ? v < 0 : a.nr < b.nr;
    });
}

// The words passed as art are the ones MerkmalVon's pattern expects at the start of a file name. A
// new kind of page needs its word there as well, or the next run does not recognise the page.
Eintrag NeuerEintrag(qint64 nr, const QString& name, const QString& art) {
    return Eintrag{nr, name, Seitenname(art, name, nr), db::Sortierschluessel(name), {}, {}};
}

// Groups and memberships as positions in liste. As liste is in order of number, ascending
// positions are also ascending group numbers.
struct Gruppen {
    std::vector<Eintrag> liste;                 // in the order of their numbers
    QHash<qint64, std::vector<qsizetype>> von;  // cocktail nr → its groups, in that order
};

// Works in two passes: the first gives each group its position, the second turns membership rows
// into positions. With the groups 2, 5 and 9 at positions 0, 1 and 2, the row (cocktail 7, group
// 9) adds 2 to von[7].
Gruppen GruppenLesen(db::Database& datenbank) {
    Gruppen g;
    QHash<qint64, qsizetype> stelle;
    db::Recordset gruppen =
        datenbank.OpenRecordset(QStringLiteral("SELECT nr, name FROM cocktailgruppen ORDER BY nr"));
    for (; !gruppen.Eof(); gruppen.MoveNext()) {
        const qint64 nr = gruppen.Fields(0).Value().toLongLong();
        stelle.insert(nr, qsizetype(g.liste.size()));
        g.liste.push_back(NeuerEintrag(nr, Text(gruppen, 1), QStringLiteral("gruppe")));
    }
    gruppen.Close();
    // Links to a group that is gone, or Null, lead nowhere and are left out.
    db::Recordset mitglieder = datenbank.OpenRecordset(QStringLiteral(
        "SELECT DISTINCT cocktail, gruppe FROM gruppenzugehörigkeit WHERE cocktail IS NOT NULL AND "
        "gruppe IS NOT NULL"));
    for (; !mitglieder.Eof(); mitglieder.MoveNext()) {
        const auto gruppe = stelle.constFind(mitglieder.Fields(1).Value().toLongLong());
        if (gruppe != stelle.cend()) g.von[mitglieder.Fields(0).Value().toLongLong()].push_back(*gruppe);
    }
    mitglieder.Close();
    // The membership query sets no order, so the order by group number is made here. DISTINCT has
    // already removed repeated rows, so a group is not listed twice for one cocktail.
    for (auto& liste : g.von) std::sort(liste.begin(), liste.end());
    return g;
}

// Every cocktail's ingredient and decoration lines, read in one statement each instead of two
// per cocktail, and the names a variation may take. One cocktail's lines in the order the engine
// reads them for that cocktail alone: through the index on cocktail, which is the order of
// storing.
struct Rezeptlisten {
    QHash<qint64, std::vector<rezept::Zutatenzeile>> zutaten;
    QHash<qint64, std::vector<rezept::Dekozeile>> dekos;
    QHash<qint64, QString> zutatnamen;
};

Rezeptlisten RezeptlistenLesen(db::Database& datenbank) {
    Rezeptlisten l;
    // Only a whole number can equal a cocktail's number: that is what the engine compares.
    db::Recordset zutaten = datenbank.OpenRecordset(QStringLiteral(
        "SELECT b.cocktail, b.menge, a.name, b.variation, b.variationsmenge, b.beschreibung "
        "FROM zutatenliste b INNER JOIN zutaten a ON a.nr = b.zutat "
        "WHERE typeof(b.cocktail) = 'integer' ORDER BY b.cocktail COLLATE BINARY, b.rowid COLLATE BINARY"));
    for (; !zutaten.Eof(); zutaten.MoveNext())
        l.zutaten[zutaten.Fields(0).Value().toLongLong()].push_back({Text(zutaten, 1), Text(zutaten, 2),
                                                                     zutaten.Fields(3).Value(),
                                                                     Text(zutaten, 4), Text(zutaten, 5)});
    zutaten.Close();
    db::Recordset dekos = datenbank.OpenRecordset(QStringLiteral(
        "SELECT b.cocktail, a.name, b.beschreibung FROM dekoliste b INNER JOIN deko a ON a.nr = b.deko "
        "WHERE typeof(b.cocktail) = 'integer' ORDER BY b.cocktail COLLATE BINARY, b.rowid COLLATE BINARY"));
    for (; !dekos.Eof(); dekos.MoveNext())
        l.dekos[dekos.Fields(0).Value().toLongLong()].push_back({Text(dekos, 1), Text(dekos, 2)});
    dekos.Close();
    db::Recordset namen = datenbank.OpenRecordset(QStringLiteral("SELECT nr, name FROM zutaten"));
    for (; !namen.Eof(); namen.MoveNext())
        l.zutatnamen.insert(namen.Fields(0).Value().toLongLong(), Text(namen, 1));
    namen.Close();
    return l;
}

// The recipe of the current row of `cocktail`, line for line as the recipe window prints it,
// from the lines read beforehand.
rezept::Rezept RezeptAus(const Rezeptlisten& listen, db::Recordset& cocktail) {
    static const std::vector<rezept::Zutatenzeile> keineZutaten;
    static const std::vector<rezept::Dekozeile> keineDekos;
    const qint64 nr = cocktail.Fields(0).Value().toInt();
    const auto zutaten = listen.zutaten.constFind(nr);
    const auto dekos = listen.dekos.constFind(nr);
    return rezept::RezeptAus(cocktail, zutaten != listen.zutaten.cend() ? *zutaten : keineZutaten,
                             dekos != listen.dekos.cend() ? *dekos : keineDekos, [&listen](qint32 variation) {
                                 return listen.zutatnamen.value(variation, QStringLiteral("#Fehler#"));
                             });
}

// Walks every cocktail in the order of its number with its recipe.
template <typename F>
void CocktailsLesen(db::Database& datenbank, F&& jeder) {
    const Rezeptlisten listen = RezeptlistenLesen(datenbank);
    db::Recordset cocktails = datenbank.OpenRecordset(QStringLiteral("SELECT * FROM cocktails ORDER BY nr"));
    const qsizetype gesamt = cocktails.RecordCount();
    for (qsizetype erledigt = 1; !cocktails.Eof(); cocktails.MoveNext(), ++erledigt)
        jeder(cocktails.Fields(0).Value().toLongLong(), RezeptAus(listen, cocktails), erledigt, gesamt);
    cocktails.Close();
}

// Gives the first line of that role, or null. The pointer leads into r.zeilen and is valid only as
// long as the recipe is.
const rezept::Zeile* ZeileMit(const rezept::Rezept& r, rezept::Rolle rolle) {
    for (const rezept::Zeile& z : r.zeilen)
        if (z.rolle == rolle) return &z;
    return nullptr;
}

// A missing line and an empty one both give an empty text. Where the difference matters, as for
// the description of a card, ZeileMit is asked directly.
QString TextMit(const rezept::Rezept& r, rezept::Rolle rolle) {
    const rezept::Zeile* z = ZeileMit(r, rolle);
    return z ? z->Text() : QString();
}

// Lines of nothing but white space are dropped, the others keep their blanks: "Shake\n\nStrain"
// gives two entries.
QStringList Absaetze(const QString& text) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList absaetze;
    for (const QString& zeile : text.split(umbruch))
        if (!zeile.trimmed().isEmpty()) absaetze << zeile;
    return absaetze;
}

// A stored web address that can be followed from a page: http or https only.
std::optional<QUrl> Adresse(const QString& text) {
    // A text without a scheme, such as a bare host name, is read as a relative path with an empty
    // host and refused. Linked from a page, it would lead to a file beside that page instead of to
    // the web.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    // QUrl stores the scheme in lower case, so an address typed with "HTTP" passes too. Other
    // schemes must not get through, because the result becomes a link target.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) return std::nullopt;
    return url;
}

// ---- the pages ----

QString Seite(const QString& titel, const QString& koerper) {
    // The title is escaped here, but koerper goes in as finished HTML: whoever builds it has to
    // escape the stored texts in it. Seitenanfang must stay the very first and Seitenende the very
    // last part, since Eigene looks for them there.
    return QString::fromUtf8(Seitenanfang) + Html(titel) +
           QStringLiteral(
               " – Mixothek</title>\n<link rel=\"stylesheet\" href=\"stil.css\">\n</head>\n<body>\n"
               "<header><a class=\"marke\" href=\"index.html\">Mixothek</a> "
               "<nav><a href=\"index.html\">Alle Cocktails</a> "
               "<a href=\"index.html#gruppen\">Gruppen</a> "
               "<a href=\"index.html#setups\">Bar-Setups</a></nav></header>\n<main>\n") +
           koerper + QString::fromUtf8(Seitenende);
}

// The target is a bare file name, which works because the pages all lie in one folder.
QString Verweis(const Eintrag& e) {
    return QStringLiteral("<a href=\"") + Html(e.seite) + QStringLiteral("\">") + Html(Anzeigename(e.name)) +
           QStringLiteral("</a>");
}

QString Anzahl(size_t n, const char* eins, const char* mehrere) {
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? eins : mehrere);
}

// The items come in the order of welche, whose values are positions in alle. An empty selection
// gives the note sonst instead of a list. klasse goes into the markup unescaped, so it must be a
// fixed class name.
QString Verweisliste(const std::vector<Eintrag>& alle, const std::vector<qsizetype>& welche,
                     const QString& klasse, const QString& sonst) {
    if (welche.empty())
        return QStringLiteral("<p class=\"hinweis\">") + Html(sonst) + QStringLiteral("</p>\n");
    QString html = QStringLiteral("<ul class=\"") + klasse + QStringLiteral("\">\n");
    for (const qsizetype i : welche)
        html += QStringLiteral("<li>") + Verweis(alle[i]) + QStringLiteral("</li>\n");
    return html + QStringLiteral("</ul>\n");
}

QString Absatztext(const QString& text) {
    // "\r\n" stands first so that it counts as one line break. With "\r" first it would be split
    // twice and leave an additional empty line on the page.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = text.split(umbruch);
    // Escaping comes after splitting and before joining: the line breaks inserted below are markup
    // and must not be escaped themselves.
    for (QString& z : zeilen) z = Html(z);
    return zeilen.join(QStringLiteral("<br>\n"));
}

// The recipe as the window prints it, line by line; blank lines become the spacing of the
// style sheet, and the lines of a section one list.
QString Rezeptseite(const rezept::Rezept& r, const std::vector<Eintrag>& gruppen,
                    const std::vector<qsizetype>& seineGruppen) {
    using rezept::Rolle;
    QString html = QStringLiteral("<article class=\"rezept\">\n");
    // The class of the list that is open at the moment, empty when there is none. The two lambdas
    // below keep it in step with the tags in html, so list tags should be written only through
    // them.
    QString offeneListe;
    const auto schliessen = [&] {
        if (!offeneListe.isEmpty()) html += QStringLiteral("</ul>\n");
        offeneListe.clear();
    };
    // Opens a list only when the class changes. The roles Zutat, Leer, Zutat, Deko thus give one
    // list "zutaten" with two items, then a list "dekoration" with one.
    const auto punkt = [&](const QString& klasse, const QString& text) {
        if (offeneListe != klasse) {
            schliessen();
            html += QStringLiteral("<ul class=\"") + klasse + QStringLiteral("\">\n");
            offeneListe = klasse;
        }
        html += QStringLiteral("<li>") + Html(text.trimmed()) + QStringLiteral("</li>\n");
    };
    for (const rezept::Zeile& z : r.zeilen) {
        const QString text = z.Text();
        // The first switch deals with list items and blank lines and goes on to the next line with
        // continue; the other roles close an open list before the second switch writes them.
        // Without that, a heading would land inside the list. Neither switch has a default, so a
        // compiler that checks enum switches can point out a role that is not listed.
        switch (z.rolle) {
            case Rolle::Zutat:
                punkt(QStringLiteral("zutaten"), text);
                continue;
            case Rolle::Deko:
                punkt(QStringLiteral("dekoration"), text);
                continue;
            case Rolle::Leer:
                continue;  // a blank line keeps an open list open
            case Rolle::Titel:
            case Rolle::Beschreibung:
            case Rolle::Ueberschrift:
            case Rolle::Zubereitung:
            case Rolle::Bewertung:
            case Rolle::Erfinder:
            case Rolle::Url:
                schliessen();
                break;
        }
        switch (z.rolle) {
            case Rolle::Titel:
                html += QStringLiteral("<h1>") + Html(Anzeigename(text)) + QStringLiteral("</h1>\n");
                break;
            case Rolle::Beschreibung:
                html += QStringLiteral("<p class=\"beschreibung\">") + Absatztext(text) +
                        QStringLiteral("</p>\n");
                break;
            case Rolle::Ueberschrift:
                html += (z.stil.zentriert == 1 ? QStringLiteral("<h2 class=\"mittig\">")
                                               : QStringLiteral("<h2>")) +
                        Html(text) + QStringLiteral("</h2>\n");
                break;
            case Rolle::Url:
                // The link takes the encoded address, while the visible text stays as stored. An
                // address that Adresse refuses falls through and is printed as plain detail text,
                // or not at all when it is blank.
                if (const auto url = Adresse(text)) {
                    html += QStringLiteral("<p class=\"detail url\"><a href=\"") +
                            Html(QString::fromUtf8(url->toEncoded())) + QStringLiteral("\">") + Html(text) +
                            QStringLiteral("</a></p>\n");
                    break;
                }
                [[fallthrough]];
            case Rolle::Zubereitung:
            case Rolle::Bewertung:
            case Rolle::Erfinder:
                // An empty line of the window is spacing here.
                if (!text.trimmed().isEmpty())
                    html += QStringLiteral("<p class=\"") +
                            (z.rolle == Rolle::Zubereitung ? QStringLiteral("zubereitung")
                                                           : QStringLiteral("detail")) +
                            QStringLiteral("\">") + Absatztext(text) + QStringLiteral("</p>\n");
                break;
            case Rolle::Zutat:
            case Rolle::Deko:
            case Rolle::Leer:
                break;  // handled above
        }
    }
    // A recipe may end with an ingredient or a decoration, and no later line would then close its
    // list.
    schliessen();
    html += QStringLiteral("</article>\n");
    if (!seineGruppen.empty()) {
        html += QStringLiteral("<p class=\"gruppen\">Gruppen: ");
        for (size_t i = 0; i < seineGruppen.size(); ++i)
            html += (i ? QStringLiteral(", ") : QString()) + Verweis(gruppen[seineGruppen[i]]);
        html += QStringLiteral("</p>\n");
    }
    return html;
}

// The class names are the ones written by Rezeptseite, Verweisliste and the pages built in
// HomepageSchreiben, so renaming one means changing both places.
const char* const Stilvorlage = R"(/* The homepage of a Mixothek collection. */
:root { --papier: #ffffdf; --karte: #ffffff; --tinte: #1d1d1b; --leise: #6b6650; --akzent: #8a3b12; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--papier); color: var(--tinte);
  font: 16px/1.5 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
header { display: flex; flex-wrap: wrap; gap: 0.5rem 1.5rem; align-items: baseline;
  padding: 0.75rem 1.5rem; background: var(--akzent); }
header a { color: #fff; text-decoration: none; }
header a:hover, header a:focus { text-decoration: underline; }
.marke { font-weight: bold; font-size: 1.25rem; }
nav { display: flex; flex-wrap: wrap; gap: 1rem; }
main { max-width: 48rem; margin: 1.5rem auto; padding: 0 1rem; }
footer { max-width: 48rem; margin: 2rem auto; padding: 0 1rem; color: var(--leise); font-size: 0.85rem; }
a { color: var(--akzent); overflow-wrap: anywhere; }
h1 { font-size: 1.75rem; margin: 0 0 1rem; overflow-wrap: anywhere; }
h2 { font-size: 1.2rem; margin: 1.5rem 0 0.5rem; }
.rezept { background: var(--karte); padding: 1.5rem 2rem; border: 1px solid #e4e0b8; border-radius: 4px; }
.rezept h1, .mittig { text-align: center; }
.rezept p, .rezept li { overflow-wrap: anywhere; }
.beschreibung { font-weight: bold; }
.zutaten, .dekoration { padding-left: 1.25rem; }
.zubereitung { margin-bottom: 1.5rem; }
.detail { margin: 0.25rem 0; color: var(--leise); }
.gruppen { margin-top: 1rem; }
.hinweis { color: var(--leise); font-style: italic; }
.art { margin: 0; color: var(--akzent); font-size: 0.8rem; font-weight: bold; letter-spacing: 0.08em;
  text-transform: uppercase; }
table { border-collapse: collapse; width: 100%; background: var(--karte); table-layout: fixed; }
th:first-child { width: 60%; }
th, td { text-align: left; padding: 0.35rem 0.75rem; border-bottom: 1px solid #e4e0b8; vertical-align: top;
  overflow-wrap: anywhere; }
th { background: #f3efc4; }
.liste { columns: 2 16rem; padding-left: 1.25rem; }
)";

// What a file of that name begins and ends with, when the homepage makes files of that name.
struct Merkmal {
    QByteArray anfang;
    // Empty when the beginning alone decides, as for the style sheet and the old list.
    QByteArray ende;
};

// The name is the first hurdle before a file may be replaced or deleted. "index.html",
// "gruppe-7.html" and "cocktail-mai-tai-12.html" match; "cocktail-mai-tai.html" does not, as the
// number is missing, and neither does a name with capitals.
std::optional<Merkmal> MerkmalVon(const QString& name) {
    static const QRegularExpression seite(
        QStringLiteral("^(index|(cocktail|gruppe|setup)-([a-z0-9-]*-)?[0-9]+)\\.html$"));
    if (seite.match(name).hasMatch()) return Merkmal{Seitenanfang, Seitenende};
    if (name == Stildatei) return Merkmal{Stilanfang, {}};
    if (name == AlteListe) return Merkmal{Listenanfang, {}};
    return std::nullopt;
}

// Whether the homepage wrote this file: a name it makes, a plain file and no link, and how its
// files begin and end; or an empty file of such a name (which holds nothing to lose: earlier
// versions left such pages on a full disk). `halb` takes one cut short while it was written as
// well; that is only asked inside a folder the homepage built.
bool Eigene(const QString& ordner, const QString& name, bool halb) {
    const std::optional<Merkmal> merkmal = MerkmalVon(name);
    if (!merkmal) return false;
    const QFileInfo info(QDir(ordner).filePath(name));
    // isFile follows a link and judges what it points to, so links have to be ruled out by a
    // question of their own.
    if (info.isSymLink() || !info.isFile()) return false;
    if (info.size() == 0) return true;
    QFile datei(info.filePath());
    if (!datei.open(QIODevice::ReadOnly)) return false;
    const QByteArray anfang = datei.read(merkmal->anfang.size());
    if (halb && anfang.size() < merkmal->anfang.size()) return merkmal->anfang.startsWith(anfang);
    if (anfang != merkmal->anfang) return false;
    if (halb || merkmal->ende.isEmpty()) return true;
    // The file has to be long enough for both texts one after the other. This also keeps the
    // position for seek from going below zero.
    if (datei.size() < anfang.size() + merkmal->ende.size() ||
        !datei.seek(datei.size() - merkmal->ende.size()))
        return false;
    return datei.read(merkmal->ende.size()) == merkmal->ende;
}

// Hidden and System make dot files and broken links show up as well. Without them OrdnerPruefen
// would take a folder that holds only such entries for an empty one.
QStringList Eintraege(const QString& ordner) {
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A folder in which an earlier version built its pages, holding nothing but such pages.
bool EigenerAlterBau(const QString& ordner, const QString& name) {
    // An empty folder with this prefix counts as the homepage's own. A folder nested inside it
    // does not pass Eigene and makes the whole one foreign, so BaustelleAufraeumen goes down one
    // level at most.
    if (!name.startsWith(AlterBau)) return false;
    const QFileInfo info(QDir(ordner).filePath(name));
    if (info.isSymLink() || !info.isDir()) return false;
    for (const QString& eintrag : Eintraege(info.filePath()))
        if (!Eigene(info.filePath(), eintrag, true)) return false;
    return true;
}

// The folder may be new, empty, or hold an earlier homepage and nothing else.
void OrdnerPruefen(const QString& ordner, const QString& name) {
    const QFileInfo info(ordner);
    if (!info.exists()) return;
    if (!info.isDir())
        throw NichtGeschriebenFehler(name, QStringLiteral("Es ist kein Ordner, sondern eine Datei."));
    // Files directly in the target must be complete here; ones cut short are accepted only inside
    // an old build folder. The first foreign entry ends the check with its name in the message,
    // before anything on the disk has been changed.
    for (const QString& eintrag : Eintraege(ordner)) {
        if (Eigene(ordner, eintrag, false) || EigenerAlterBau(ordner, eintrag)) continue;
        throw Fehler(
            ZielBelegt,
            Einsetzen(QStringLiteral("Der Ordner „%1“ ist nicht leer und enthält „%2“, das nicht von "
                                     "einer Homepage der Mixothek stammt. Die Homepage wird nur in "
                                     "einen leeren Ordner geschrieben oder über eine frühere."),
                      {QDir::toNativeSeparators(name), eintrag}));
    }
}

// The new folder takes the place of the old one in one step, or of none; what the old one
// held is removed after.
void OrdnerEinsetzen(const QString& bau, const QString& ziel, const QString& name) {
    // Returns the exception instead of throwing it, so that each throw stays visible at the place
    // where the function is left.
    const auto scheitern = [&](int fehler) {
        return NichtGeschriebenFehler(name, ziele::Systemgrund(fehler));
    };
    // The rights are read before the swap, as afterwards this name belongs to the new folder.
    struct stat alt {};
    if (::stat(QFile::encodeName(ziel).constData(), &alt) != 0) {
        if (const int fehler = ziele::Umbenennen(bau, ziel, ziele::Weise::Neu)) throw scheitern(fehler);
        return;
    }
    // After a successful swap the name bau stands for the old folder. The clean-up below therefore
    // removes the earlier pages, not the new ones.
    const int fehler = ziele::Umbenennen(bau, ziel, ziele::Weise::Tauschen);
    if (fehler == 0) {
        // The folder keeps the rights that were set for the old one.
        ::chmod(QFile::encodeName(ziel).constData(), alt.st_mode & 07777);
        BaustelleAufraeumen(bau);
        return;
    }
    // These two codes are how the system says that it does not support the swap. Any other error
    // is final, and the old folder is still in its place.
    if (fehler != EINVAL && fehler != ENOSYS) throw scheitern(fehler);
    // A file system that cannot swap two names: the old folder steps aside first, and comes
    // back when the new one cannot take its place.
    const QString beiseite = ziele::Bauname(ziel + QStringLiteral(".alt"));
    // If this first step fails, nothing has moved. If the second fails, the old folder is renamed
    // back, and the error reported is that of the second step.
    if (const int f = ziele::Umbenennen(ziel, beiseite, ziele::Weise::Neu)) throw scheitern(f);
    if (const int f = ziele::Umbenennen(bau, ziel, ziele::Weise::Neu)) {
        ziele::Umbenennen(beiseite, ziel, ziele::Weise::Neu);
        throw scheitern(f);
    }
    BaustelleAufraeumen(beiseite);
}

// Only a document of recipe cards may be replaced (or an empty file, which holds nothing): a
// target given by mistake (the exported collection, say) stays as it is.
void KartenPruefen(const QString& ziel, const QString& name) {
    const QFileInfo info(ziel);
    // exists() is false for a link that points nowhere. Such a link still occupies the name, so it
    // is not taken for a free target and ends in the error below.
    if (!info.exists() && !info.isSymLink()) return;
    if (info.isFile() && info.size() == 0) return;
    if (info.isFile()) {
        QFile datei(ziel);
        if (datei.open(QIODevice::ReadOnly)) {
            // A file that is not JSON gives a null document. Looking up keys in it yields
            // undefined values, so karten becomes false and the file is kept.
            const QJsonDocument alt = QJsonDocument::fromJson(datei.readAll());
            const QJsonValue graph = alt[QStringLiteral("@graph")];
            bool karten = alt[QStringLiteral("@context")].toString() == QLatin1String("https://schema.org") &&
                          graph.isArray();
            // One entry of another type is enough for a refusal. An empty list passes, so the
            // export of an empty collection can be replaced later.
            for (const QJsonValue& knoten : graph.toArray())
                karten = karten && knoten[QStringLiteral("@type")].toString() == QLatin1String("Recipe");
            if (karten) return;
        }
    }
    throw Fehler(ZielBelegt,
                 Einsetzen(QStringLiteral("„%1“ gibt es schon, und es sind keine Rezeptkarten der Mixothek; "
                                          "es wird nicht überschrieben."),
                           {QDir::toNativeSeparators(name)}));
}

}  // namespace

// Removes only what Eigene or EigenerAlterBau recognises, with files cut short included, because
// the folder may come from a run that broke off. A foreign file stays, and the folder with it,
// since rmdir fails on a folder that is not empty. Links are left alone too.
void BaustelleAufraeumen(const QString& ordner) {
    for (const QString& eintrag : Eintraege(ordner)) {
        const QString pfad = QDir(ordner).filePath(eintrag);
        if (EigenerAlterBau(ordner, eintrag))
            BaustelleAufraeumen(pfad);
        else if (Eigene(ordner, eintrag, true))
            QFile::remove(pfad);
    }
    QDir().rmdir(ordner);  // only when nothing else is left in it
}

qsizetype RezepteSchreiben(db::Database& datenbank, const QString& ziel, const Fortschritt& fortschritt) {
    using rezept::Rolle;
    if (ziel.isEmpty())
        throw NichtGeschriebenFehler(ziel, QStringLiteral("Es ist kein Dateiname angegeben."));
    // From here on echt is used for the work on the disk, and ziel, as the caller gave it, for the
    // messages.
    const QString echt = ziele::Aufgeloest(ziel);
    KartenPruefen(echt, ziel);
    const Gruppen gruppen = GruppenLesen(datenbank);
    // The entry travels with its card because its sort key and number are needed once all cards
    // are there.
    struct Karte {
        Eintrag eintrag;
        QJsonObject json;
    };
    std::vector<Karte> karten;
    CocktailsLesen(datenbank, [&](qint64 nr, const rezept::Rezept& r, qsizetype erledigt, qsizetype gesamt) {
        Karte k{NeuerEintrag(nr, TextMit(r, Rolle::Titel), QStringLiteral("cocktail")), {}};
        // A reference into k, so it must not be used after k has been moved into karten. The order
        // of the inserts has no effect on the file, since QJsonObject keeps its keys sorted.
        QJsonObject& j = k.json;
        j.insert(QStringLiteral("@type"), QStringLiteral("Recipe"));
        // The name as stored, even when it is empty; the placeholder of Anzeigename is for links
        // and headings on pages.
        j.insert(QStringLiteral("name"), k.eintrag.name);
        if (const rezept::Zeile* z = ZeileMit(r, Rolle::Beschreibung))
            j.insert(QStringLiteral("description"), z->Text());
        QJsonArray zutaten;
        for (const rezept::Zeile& z : r.zeilen)
            if (z.rolle == Rolle::Zutat) zutaten.append(z.Text().trimmed());
        j.insert(QStringLiteral("recipeIngredient"), zutaten);
        QJsonArray schritte;
        for (const QString& absatz : Absaetze(TextMit(r, Rolle::Zubereitung)))
            schritte.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                                        {QStringLiteral("text"), absatz}});
        j.insert(QStringLiteral("recipeInstructions"), schritte);
        QJsonArray kategorien;
        // value() gives an empty list for a cocktail without groups, and the field is then left
        // out. recipeIngredient and recipeInstructions are written even when they are empty.
        for (const qsizetype g : gruppen.von.value(nr)) kategorien.append(gruppen.liste[g].name);
        if (!kategorien.isEmpty()) j.insert(QStringLiteral("recipeCategory"), kategorien);
        // "Erfunden wann/von" is free text (a place, a time, a bar, a name), not a person:
        // schema.org's free-text credit of a work.
        if (const QString erfinder = TextMit(r, Rolle::Erfinder).trimmed(); !erfinder.isEmpty())
            j.insert(QStringLiteral("creditText"), erfinder);
        // The card stands on its own, without the homepage beside it: its address is the one stored.
        if (const auto url = Adresse(TextMit(r, Rolle::Url)))
            j.insert(QStringLiteral("url"), QString::fromUtf8(url->toEncoded()));
        karten.push_back(std::move(k));
        if (fortschritt) fortschritt(erledigt, gesamt);
    });
    // The same rule as in Sortieren, which looks for key and number in the element itself and so
    // cannot take a Karte.
    std::stable_sort(karten.begin(), karten.end(), [](const Karte& a, const Karte& b) {
        const int v = a.eintrag.schluessel.compare(b.eintrag.schluessel);
        return v != 0 ? v < 0 : a.eintrag.nr < b.eintrag.nr;
    });
    QJsonArray graph;
    for (const Karte& k : karten) graph.append(k.json);
    const QJsonObject dokument{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                               {QStringLiteral("@graph"), graph}};
    const QString bau = ziele::Bauname(echt);
    QFile::remove(bau);  // of a dead run that had this process's number
    ziele::Rohbau rohbau(bau, ziele::Art::Datei);
    ziele::DateiSchreiben(bau, QJsonDocument(dokument).toJson(QJsonDocument::Indented), ziel);
    if (const int fehler = ziele::Umbenennen(bau, echt, ziele::Weise::Ersetzen))
        throw NichtGeschriebenFehler(ziel, ziele::Systemgrund(fehler));
    // Reached only when the rename has succeeded and bau no longer exists under its own name. An
    // exception before this point leaves rohbau unfinished.
    rohbau.Fertig();
    ziele::OrdnerSichern(QFileInfo(echt).absolutePath());
    return qsizetype(karten.size());
}

HomepageBilanz HomepageSchreiben(db::Database& datenbank, const QString& ordner,
                                 const Fortschritt& fortschritt, const Seitenfortschritt& seitenfortschritt) {
    using rezept::Rolle;
    if (ordner.isEmpty())
        throw NichtGeschriebenFehler(ordner, QStringLiteral("Es ist kein Ordner angegeben."));
    // The pages are made in a folder beside the target, which takes the target's place when
    // they are all complete: until then the earlier homepage stays as it is.
    const QString ziel = ziele::Aufgeloest(ordner);
    OrdnerPruefen(ziel, ordner);
    const QString oben = QFileInfo(ziel).absolutePath();
    if (!QDir().mkpath(oben))
        throw NichtGeschriebenFehler(
            ordner,
            QStringLiteral("Der Ordner „%1“ lässt sich nicht anlegen.").arg(QDir::toNativeSeparators(oben)));
    const QString bau = ziele::Bauname(ziel);
    if (QFileInfo(bau).isDir()) BaustelleAufraeumen(bau);  // of a dead run that had this process's number
    if (::mkdir(QFile::encodeName(bau).constData(), 0777) != 0)
        throw NichtGeschriebenFehler(ordner,
                                     QStringLiteral("Neben dem Ordner lassen sich die neuen Seiten nicht "
                                                    "anlegen: %1")
                                         .arg(ziele::Systemgrund(errno)));
    ziele::Rohbau rohbau(bau, ziele::Art::Ordner);
    qsizetype seiten = 0;
    const auto datei = [&](const QString& name, const QByteArray& inhalt) {
        // Synced all at once before the folder takes its place.
        ziele::DateiSchreiben(QDir(bau).filePath(name), inhalt, QDir(ordner).filePath(name), false);
    };
    qsizetype seitenGesamt = 0;
    const auto seite = [&](const QString& name, const QString& titel, const QString& koerper) {
        datei(name, Seite(titel, koerper).toUtf8());
        ++seiten;
        if (seitenfortschritt && !seitenfortschritt(seiten, seitenGesamt))
            throw Fehler(Abgebrochen, QStringLiteral("Die Homepage wurde abgebrochen."));
    };

    Gruppen gruppen = GruppenLesen(datenbank);
    // The setups as the setup window knows them, read first so that the number of pages is
    // known from the first one on.
    std::vector<Eintrag> setups;
    {
        db::Recordset s = datenbank.OpenRecordset(QStringLiteral("SELECT nr, name FROM zutatensetup"));
        for (; !s.Eof(); s.MoveNext())
            setups.push_back(
                NeuerEintrag(s.Fields(0).Value().toLongLong(), Text(s, 1), QStringLiteral("setup")));
        s.Close();
    }
    Sortieren(setups);
    seitenGesamt = qsizetype(gruppen.liste.size() + setups.size()) + 1;
    std::vector<Eintrag> cocktails;
    QHash<QString, qsizetype> nachName;  // the first cocktail of each name
    CocktailsLesen(datenbank, [&](qint64 nr, const rezept::Rezept& r, qsizetype erledigt, qsizetype gesamt) {
        seitenGesamt = gesamt + qsizetype(gruppen.liste.size() + setups.size()) + 1;
        Eintrag e = NeuerEintrag(nr, TextMit(r, Rolle::Titel), QStringLiteral("cocktail"));
        e.verweise = gruppen.von.value(nr);
        seite(e.seite, Anzeigename(e.name), Rezeptseite(r, gruppen.liste, e.verweise));
        for (const qsizetype g : e.verweise) gruppen.liste[g].verweise.push_back(qsizetype(cocktails.size()));
        if (!nachName.contains(e.name)) nachName.insert(e.name, qsizetype(cocktails.size()));
        cocktails.push_back(std::move(e));
        if (fortschritt) fortschritt(erledigt, gesamt);
    });

    // The lists below refer to cocktails by their place in German order.
    std::vector<qsizetype> platz(cocktails.size());
    {
        std::vector<qsizetype> ordnung(cocktails.size());
        for (size_t i = 0; i < ordnung.size(); ++i) ordnung[i] = qsizetype(i);
        std::stable_sort(ordnung.begin(), ordnung.end(), [&](qsizetype a, qsizetype b) {
            const int v = cocktails[a].schluessel.compare(cocktails[b].schluessel);
            return v != 0 ? v < 0 : cocktails[a].nr < cocktails[b].nr;
        });
        for (size_t i = 0; i < ordnung.size(); ++i) platz[ordnung[i]] = qsizetype(i);
    }
    const auto inOrdnung = [&](std::vector<qsizetype>& welche) {
        std::sort(welche.begin(), welche.end(),
                  [&](qsizetype a, qsizetype b) { return platz[a] < platz[b]; });
    };

    for (Eintrag& g : gruppen.liste) {
        inOrdnung(g.verweise);
        seite(g.seite, Anzeigename(g.name),
              QStringLiteral("<p class=\"art\">Gruppe</p>\n<h1>") + Html(Anzeigename(g.name)) +
                  QStringLiteral("</h1>\n<p>") + Anzahl(g.verweise.size(), "Cocktail", "Cocktails") +
                  QStringLiteral("</p>\n") +
                  Verweisliste(cocktails, g.verweise, QStringLiteral("liste"),
                               QStringLiteral("In dieser Gruppe steht noch kein Cocktail.")));
    }

    // Each setup's stock, and the cocktails whose mandatory lines are all in it. The window finds
    // cocktails and setups by name, and so does this.
    for (Eintrag& s : setups) {
        db::Recordset vorrat = datenbank.OpenRecordset(
            QStringLiteral("SELECT b.name FROM zutatensetupvorrat a INNER JOIN zutaten b ON a.zutat = b.nr "
                           "WHERE a.setup = ") +
            QString::number(s.nr) + QStringLiteral(" ORDER BY b.name"));
        for (; !vorrat.Eof(); vorrat.MoveNext()) s.vorrat << Text(vorrat, 0);
        vorrat.Close();
        for (const QString& name : mixbarkeit::MixbareCocktails(datenbank, s.name)) {
            const auto c = nachName.constFind(name);
            if (c != nachName.cend()) s.verweise.push_back(*c);
        }
        inOrdnung(s.verweise);
        QString koerper =
            QStringLiteral("<p class=\"art\">Bar-Setup</p>\n<h1>") + Html(Anzeigename(s.name)) +
            QStringLiteral("</h1>\n<h2>Mixbare Cocktails</h2>\n") +
            Verweisliste(cocktails, s.verweise, QStringLiteral("liste"),
                         QStringLiteral("Mit diesem Vorrat lässt sich noch kein Cocktail mixen.")) +
            QStringLiteral("<h2>Vorrat</h2>\n");
        if (s.vorrat.isEmpty())
            koerper += QStringLiteral("<p class=\"hinweis\">Der Vorrat ist leer.</p>\n");
        else {
            koerper += QStringLiteral("<ul class=\"liste\">\n");
            for (const QString& zutat : s.vorrat)
                koerper += QStringLiteral("<li>") + Html(Anzeigename(zutat)) + QStringLiteral("</li>\n");
            koerper += QStringLiteral("</ul>\n");
        }
        seite(s.seite, Anzeigename(s.name), koerper);
    }

    std::vector<qsizetype> alle(cocktails.size());
    for (size_t i = 0; i < alle.size(); ++i) alle[i] = qsizetype(i);
    inOrdnung(alle);
    QString index = QStringLiteral("<h1>Cocktails</h1>\n<p>Die Sammlung: ") +
                    Anzahl(cocktails.size(), "Cocktail", "Cocktails") + QStringLiteral(" in ") +
                    Anzahl(gruppen.liste.size(), "Gruppe", "Gruppen") + QStringLiteral(" und ") +
                    Anzahl(setups.size(), "Bar-Setup", "Bar-Setups") + QStringLiteral(".</p>\n");
    if (alle.empty())
        index += QStringLiteral("<p class=\"hinweis\">Die Sammlung enthält noch keinen Cocktail.</p>\n");
    else {
        index +=
            QStringLiteral("<table>\n<thead><tr><th>Cocktail</th><th>Gruppen</th></tr></thead>\n<tbody>\n");
        for (const qsizetype c : alle) {
            index += QStringLiteral("<tr><td>") + Verweis(cocktails[c]) + QStringLiteral("</td><td>");
            const std::vector<qsizetype>& g = cocktails[c].verweise;
            for (size_t i = 0; i < g.size(); ++i)
                index += (i ? QStringLiteral(", ") : QString()) + Verweis(gruppen.liste[g[i]]);
            index += QStringLiteral("</td></tr>\n");
        }
        index += QStringLiteral("</tbody>\n</table>\n");
    }
    std::vector<qsizetype> gruppenfolge(gruppen.liste.size());
    for (size_t i = 0; i < gruppenfolge.size(); ++i) gruppenfolge[i] = qsizetype(i);
    std::stable_sort(gruppenfolge.begin(), gruppenfolge.end(), [&](qsizetype a, qsizetype b) {
        return gruppen.liste[a].schluessel.compare(gruppen.liste[b].schluessel) < 0;
    });
    std::vector<qsizetype> setupfolge(setups.size());
    for (size_t i = 0; i < setupfolge.size(); ++i) setupfolge[i] = qsizetype(i);
    index += QStringLiteral("<h2 id=\"gruppen\">Gruppen</h2>\n") +
             Verweisliste(gruppen.liste, gruppenfolge, QStringLiteral("liste"),
                          QStringLiteral("Es gibt noch keine Gruppe.")) +
             QStringLiteral("<h2 id=\"setups\">Bar-Setups</h2>\n") +
             Verweisliste(setups, setupfolge, QStringLiteral("liste"),
                          QStringLiteral("Es gibt noch kein Bar-Setup."));
    seite(Startseite, QStringLiteral("Cocktails"), index);
    datei(Stildatei, Stilvorlage);

    ziele::OrdnerDauerhaft(bau, ordner);
    OrdnerEinsetzen(bau, ziel, ordner);
    rohbau.Fertig();
    ziele::OrdnerSichern(oben);
    return HomepageBilanz{qsizetype(cocktails.size()), qsizetype(gruppen.liste.size()),
                          qsizetype(setups.size()), seiten};
}

}  // namespace web
