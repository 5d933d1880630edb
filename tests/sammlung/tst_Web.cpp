// The recipe cards and the homepage, checked against what the windows show for the same file:
// the recipe window's printed page, the setup window's search. The pages go through tidy.
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>
#include <functional>
#include <map>

#include "FeindlicheSammlung.h"
#include "Testumgebung.h"
#include "VollePlatte.h"
#include "bar/MxZutaten.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Beispiele.h"
#include "sammlung/Web.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

using Aufbau = std::function<void(TestDatenbank&)>;

// A file that is missing or cannot be opened gives the same empty result as an empty file. Tests
// that need to tell the two apart compare folder listings or whole folder images.
QByteArray lesen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return datei.readAll();
}

// BEISPIELE_JSON is a string literal supplied by the build, the path of the sample recipes that
// are inserted into the fresh database.
void beispielsammlung(TestDatenbank& t) {
    beispiele::EinfuegenAus(t.Db(), lesen(QStringLiteral(BEISPIELE_JSON)));
}

// The hostile collection, and names that only a file system ignoring case, or a file name
// that drops characters, would take for one.
void feindlich(TestDatenbank& t) {
    const FeindlicheSammlung f(t);
    // This and the next cocktail differ in name only by case, but have different descriptions and
    // ingredients, so a mix-up of their cards or pages shows.
    const int mojito = t.Cocktail(QStringLiteral("Mojito"), QStringLiteral("klein"));
    t.Zutatenzeile(mojito, f.zZitrone, QStringLiteral("2 cl"));
    const int MOJITO = t.Cocktail(QStringLiteral("MOJITO"), QStringLiteral("GROSS"));
    t.Zutatenzeile(MOJITO, f.zSahne, QStringLiteral("2 cl"));
    t.Zutatenzeile(MOJITO, f.zZitrone, QStringLiteral("2 cl"), 0, QString(), false);
    t.Mitglied(f.gTiki, MOJITO);
    // Turned into file names, the slash and the blank may both become the same substitute
    // character. homepageFeindlich asks that the two still get separate pages.
    t.Cocktail(QStringLiteral("a/b"));
    t.Cocktail(QStringLiteral("a b"));
    t.Cocktail(QString(), QStringLiteral("ohne Namen"));
    // At 300 characters outside ASCII the name is far longer than the file name pattern in
    // homepage allows, so it has to be shortened as well as replaced.
    t.Cocktail(QString(300, u'Ä'));
}

// The printed page of the recipe window, one text per printed line (the prints of one line
// joined), from the heading `von` up to the heading `bis` (or to the end).
QStringList gedruckteZeilen(const QString& name, const QString& von, const QString& bis) {
    // The window is a shared instance. cleanup discards it after each row, so here it is either
    // new or already showing the collection of the same row.
    MxRezepte& fenster = MxRezepte::Instanz();
    fenster.Anzeigen(name);
    QStringList zeilen;
    double y = -1;
    for (const ui::Druckaufruf& d : fenster.Ausgabe->Gedruckt()) {
        // Prints count as one line as long as their height stays the same, so "4 cl " and "Gin" at
        // one height become "4 cl Gin". The test for an empty list makes the first print open a
        // line whatever its height is.
        if (zeilen.isEmpty() || d.y != y) zeilen << QString();
        zeilen.last() += d.text;
        y = d.y;
    }
    const qsizetype anfang = zeilen.indexOf(von);
    // The closing heading is searched only after the opening one, so an equal text further up does
    // not end the section too early.
    const qsizetype ende = bis.isEmpty() ? zeilen.size() : zeilen.indexOf(bis, anfang + 1);
    // A missing heading gives a line that neither card nor page contains. The caller's comparison
    // then fails and shows which headings were wanted, instead of passing on two empty lists.
    if (anfang < 0 || ende < 0) return {QStringLiteral("(keine Abschnitte %1 / %2)").arg(von, bis)};
    // Both headings are left out. With them at positions 3 and 7, three lines from position 4 are
    // returned.
    return zeilen.mid(anfang + 1, ende - anfang - 1);
}

// The same lines from a list of recipe lines: the window prints a text that holds line breaks
// on several lines.
QStringList alsGedruckt(const QStringList& zeilen) {
    // The pair comes first in the pattern, so that a carriage return followed by a line feed
    // counts as one break. Empty parts are dropped, and a text made only of breaks gives no line.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList aus;
    for (const QString& z : zeilen) aus << z.split(umbruch, Qt::SkipEmptyParts);
    return aus;
}

// Accepts an array of plain strings as well as one of objects with a "text" field, so ingredients,
// categories and steps can be read alike. A missing field gives an empty list.
QStringList texte(const QJsonValue& wert) {
    QStringList t;
    for (const QJsonValue& v : wert.toArray())
        t << (v.isObject() ? v[QStringLiteral("text")].toString() : v.toString());
    return t;
}

// What a reader sees, for comparing with what the window prints: the characters no page may
// hold, and the runs of white space, are left out of both.
QString sichtbar(const QString& text) {
    QString aus;
    // White space is tested first because tab and line feed are also control characters. Dropped
    // as such they would glue words together; this way "Tab\tund\nUmbruch\x01" becomes "Tab und
    // Umbruch".
    for (const QChar z : text)
        if (z.isSpace())
            aus += u' ';
        else if (z.category() != QChar::Other_Control && z != QChar::ReplacementCharacter &&
                 !z.isNonCharacter())
            aus += z;
    return aus.simplified();
}

// Lets Qt's rich text reader resolve tags and entities, so the page is compared as text and not by
// its markup.
QString klartext(const QString& html) {
    QTextDocument dokument;
    dokument.setHtml(html);
    return dokument.toPlainText();
}

// For the inside of a link or an attribute: "&lt;b&gt;Tiki&lt;/b&gt;" comes back as "<b>Tiki</b>",
// the name as it is stored.
QString unmaskiert(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText(); }

// Both parts are kept unescaped, so that they can be compared with file names and with names from
// the database.
struct Verweis {
    QString ziel;
    QString text;
};

// The links of a page (or of the part of it from `ab` to `bis`).
QList<Verweis> verweise(const QString& html, const QString& ab = {}, const QString& bis = {}) {
    qsizetype anfang = ab.isEmpty() ? 0 : html.indexOf(ab);
    qsizetype ende = bis.isEmpty() ? html.size() : html.indexOf(bis, anfang);
    // A missing start text gives no links, which lets a caller's count or comparison fail, while a
    // missing end text means up to the end of the page.
    if (anfang < 0) return {};
    if (ende < 0) ende = html.size();
    // Matches only links whose single attribute is href and whose text stays on one line. Links
    // written in another way would escape the checks, so a change to the page markup may need a
    // change here.
    static const QRegularExpression muster(QStringLiteral("<a href=\"([^\"]*)\">(.*?)</a>"));
    QList<Verweis> liste;
    for (const auto& m : muster.globalMatch(QStringView(html).mid(anfang, ende - anfang)))
        liste << Verweis{unmaskiert(m.captured(1)), unmaskiert(m.captured(2))};
    return liste;
}

// In order of number, not of name, so callers sort before comparing. A cocktail without a name is
// in the list as an empty text.
QStringList cocktailnamen(TestDatenbank& t) {
    QStringList namen;
    db::Recordset satz = t.Db().OpenRecordset(QStringLiteral("SELECT name FROM cocktails ORDER BY nr"));
    for (; !satz.Eof(); satz.MoveNext()) namen << satz.Fields(0).Value().toString();
    return namen;
}

// Everything below a folder, by its path inside: a file's content, a link's target, "<Ordner>".
// Empty when there is no such folder.
QMap<QString, QByteArray> abbild(const QString& ordner) {
    QMap<QString, QByteArray> alles;
    // Hidden and system entries are included, because leftovers of an interrupted run may have a
    // leading dot and a link without a target is listed only as a system entry. Linked folders are
    // not entered.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QFileInfo info(pfad);
        // The link test has to come first, since both the folder test and reading would follow the
        // link and record what it points to.
        alles.insert(QDir(ordner).relativeFilePath(pfad), info.isSymLink()
                                                              ? "→ " + info.symLinkTarget().toUtf8()
                                                          : info.isDir() ? QByteArray("<Ordner>")
                                                                         : lesen(pfad));
    }
    // The iterator finds nothing below a plain file, so the file's own content is entered under an
    // empty path.
    if (QFileInfo(ordner).isFile()) alles.insert(QString(), lesen(ordner));
    return alles;
}

// A page that does not exist gives an empty text, so a check that something is contained fails on
// it, while a check that something is absent would pass.
QString seite(const QString& ordner, const QString& name) {
    return QString::fromUtf8(lesen(QDir(ordner).filePath(name)));
}

// What tidy has to say about a page; empty when it has nothing.
QString tidy(const QString& pfad) {
    QProcess p;
    // The options ask for quiet output, for messages only without the repaired page, and for UTF-8
    // input.
    p.start(QStringLiteral("tidy"),
            {QStringLiteral("-q"), QStringLiteral("-e"), QStringLiteral("-utf8"), pfad});
    // Also reached when the program cannot be started. The text returned is not empty, so the
    // calling test fails instead of passing unchecked pages.
    if (!p.waitForFinished(30000))
        return QStringLiteral("tidy lief nicht (scripts/abhaengigkeiten.sh installiert es)");
    const QString meldung = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput()).trimmed();
    // Both signs are needed: tidy ends with a status other than 0 for warnings and errors, and any
    // output with status 0 is treated as a finding too.
    return p.exitCode() == 0 && meldung.isEmpty()
               ? QString()
               : meldung + QStringLiteral(" (Status %1)").arg(p.exitCode());
}

QStringList listeneintraege(const ui::ListBox* liste) {
    QStringList texte;
    for (int i = 0; i < liste->ListCount(); ++i) texte << liste->List(i);
    return texte;
}

// Works on a copy and returns it, so that two lists can be compared by content while duplicates
// still count. The order is that of code units and has nothing to do with the German order.
QStringList sortiert(QStringList liste) {
    std::sort(liste.begin(), liste.end());
    return liste;
}

// Runs mixothek-db as a process of its own and returns its exit code with all it printed. A start
// that fails, a run over 60 seconds and a crash are all reported as -1.
std::pair<int, QString> werkzeug(const QStringList& argumente) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // Set for the child process only. A value from the environment the tests are started in would
    // otherwise reach the tool.
    umgebung.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), QString());
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(MIXOTHEK_DB), argumente);
    if (!p.waitForFinished(60000)) return {-1, QStringLiteral("mixothek-db endete nicht")};
    // The exit code means nothing after a crash, hence the test of the exit status. Both output
    // channels are joined, so a row can name its text without saying where it is printed.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

}  // namespace

// Each test fills a fresh database, writes cards or pages from it into the database's own folder,
// and reads the files back. The windows are asked about the same collection, so a difference in
// wording or search between them and the written files fails a test.
class TestWeb : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name after every row. Without it a window would live on into
    // the next row, which works with another database.
    void cleanup() { ui::AlleFormenVerwerfen(); }

    void rezeptkarten_data();
    void rezeptkarten();
    void rezeptkartenFeindlich();
    void rezeptkartenFehler();
    void homepage_data();
    void homepage();
    void homepageFeindlich();
    void zielordner_data();
    void zielordner();
    void vollePlatte_data();
    void vollePlatte();
    void werkzeug_data();
    void werkzeug();
};

void TestWeb::rezeptkarten_data() {
    // The column holds the function that fills the database and not the data itself, so each row
    // builds its collection anew in the test. homepage_data uses the same rows.
    QTest::addColumn<Aufbau>("aufbau");
    QTest::newRow("Beispielsammlung") << Aufbau(beispielsammlung);
    QTest::newRow("feindliche Sammlung") << Aufbau(feindlich);
    // With no cocktails the cards must still be a valid document with an empty graph, and progress
    // must not be reported at all.
    QTest::newRow("leere Sammlung") << Aufbau([](TestDatenbank&) {});
}

// One valid document, one Recipe per cocktail, each ingredient line worded as the window prints it.
void TestWeb::rezeptkarten() {
    QFETCH(Aufbau, aufbau);
    TestDatenbank t;
    aufbau(t);
    const QString ziel = t.Ordner() + QStringLiteral("/karten.jsonld");
    // Collects the progress reports. For three cocktails they have to be (1, 3), (2, 3) and (3,
    // 3): counted from 1, without gaps, ending at the total.
    QList<std::pair<qsizetype, qsizetype>> schritte;
    const qsizetype anzahl = web::RezepteSchreiben(t.Db(), ziel, [&](qsizetype e, qsizetype g) {
        schritte.append({e, g});
    });
    const QStringList namen = cocktailnamen(t);
    QCOMPARE(anzahl, namen.size());
    QCOMPARE(schritte.size(), namen.size());
    for (qsizetype i = 0; i < schritte.size(); ++i)
        QCOMPARE(schritte.at(i), std::make_pair(i + 1, namen.size()));

    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(lesen(ziel), &fehler);
    QVERIFY2(fehler.error == QJsonParseError::NoError, qPrintable(fehler.errorString()));
    QCOMPARE(dokument[QStringLiteral("@context")].toString(), QStringLiteral("https://schema.org"));
    const QJsonArray graph = dokument[QStringLiteral("@graph")].toArray();
    QCOMPARE(graph.size(), namen.size());

    // The full set of properties a card may have. A new property in the writer fails here until it
    // is added on purpose.
    static const QSet<QString> eigenschaften{QStringLiteral("@type"),
                                             QStringLiteral("name"),
                                             QStringLiteral("description"),
                                             QStringLiteral("recipeIngredient"),
                                             QStringLiteral("recipeInstructions"),
                                             QStringLiteral("recipeCategory"),
                                             QStringLiteral("creditText"),
                                             QStringLiteral("url")};
    QStringList gefunden;
    int mitAdresse = 0;
    QString vorher;
    for (const QJsonValue& v : graph) {
        const QJsonObject karte = v.toObject();
        QCOMPARE(karte[QStringLiteral("@type")].toString(), QStringLiteral("Recipe"));
        for (const QString& schluessel : karte.keys())
            QVERIFY2(eigenschaften.contains(schluessel), qPrintable(schluessel));
        // A field without a value has to be absent. A null in its place would be a different
        // statement to a reader of the document.
        for (const QJsonValue& feld : karte) QVERIFY(!feld.isNull());
        const QString name = karte[QStringLiteral("name")].toString();
        gefunden << name;
        // Compares each name with the one before in the order of the program. The first is
        // compared with an empty text, which also allows a cocktail without a name at the top.
        QVERIFY2(db::Textvergleich(vorher, name) <= 0, qPrintable(vorher + QStringLiteral(" vor ") + name));
        vorher = name;
        if (karte.contains(QStringLiteral("url"))) {
            const QString url = karte[QStringLiteral("url")].toString();
            db::Recordset gespeichert = t.Db().OpenRecordset(
                QStringLiteral("SELECT url FROM cocktails WHERE name = ?"), {db::Variant(name)});
            // Both sides go through QUrl, so a stored address with an umlaut equals its encoded
            // form on the card. The stored one is trimmed first because blanks around it are not
            // part of the address.
            QCOMPARE(QUrl(url),
                     QUrl(gespeichert.Fields(0).Value().toString().trimmed()));  // encoded as URLs are
            ++mitAdresse;
        }
        QVERIFY(karte[QStringLiteral("recipeIngredient")].isArray());
        // A line without an amount begins with the blank the window prints before its name.
        const QStringList zutaten = texte(karte[QStringLiteral("recipeIngredient")]);
        // The cards must already be free of outer blanks, so this is checked before both lists are
        // trimmed for the comparison with the window.
        for (const QString& zutat : zutaten) QCOMPARE(zutat, zutat.trimmed());
        // Everything printed between the two headings is the ingredient section, in the order of
        // the recipe.
        QStringList gedruckt = gedruckteZeilen(name, QStringLiteral("Zutaten"), QStringLiteral("Dekoration"));
        // The card keeps an ingredient with a line break as one entry, while the window prints it
        // on two lines. Splitting the card's text brings both to the same form.
        QStringList karteGedruckt = alsGedruckt(zutaten);
        // Goes over pointers to the two lists, so that the lines are trimmed in place and not in
        // copies.
        for (QStringList* zeilen : {&gedruckt, &karteGedruckt})
            for (QString& zeile : *zeilen) zeile = zeile.trimmed();
        QCOMPARE(karteGedruckt, gedruckt);
        // The inventor field is free text, not a person.
        db::Recordset erfinder = t.Db().OpenRecordset(
            QStringLiteral("SELECT erfinder FROM cocktails WHERE name = ? ORDER BY nr"), {db::Variant(name)});
        if (!erfinder.Eof()) {  // a cocktail whose name is Null is not found by it
            const QString erfunden = erfinder.Fields(0).Value().toString().trimmed();
            // A field of nothing but blanks counts as empty and must leave the property out.
            if (erfunden.isEmpty())
                QVERIFY(!karte.contains(QStringLiteral("creditText")));
            else
                QCOMPARE(karte[QStringLiteral("creditText")].toString(), erfunden);
        }
        for (const QString& schritt : texte(karte[QStringLiteral("recipeInstructions")]))
            QVERIFY2(!schritt.trimmed().isEmpty(), qPrintable(name));
    }
    // Cards are in order of name and the database list in order of number, so both are sorted.
    // This also shows that no cocktail is missing or doubled.
    QCOMPARE(sortiert(gefunden), sortiert(namen));
    // Every stored web address of the sample is a plain one, and each reaches its card.
    if (QTest::currentDataTag() == QLatin1String("Beispielsammlung")) {
        db::Recordset adressen =
            t.Db().OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails WHERE url LIKE 'http%'"));
        // The count alone would hold as 0 = 0 if neither side had an address, so at least one is
        // required.
        QVERIFY(mitAdresse > 0);
        QCOMPARE(mitAdresse, adressen.Fields(0).Value().toInt());
    }
}

// The fields of the hostile cocktails, Null and all, and the window's "#Fehler#".
void TestWeb::rezeptkartenFeindlich() {
    TestDatenbank t;
    feindlich(t);
    const QString ziel = t.Ordner() + QStringLiteral("/karten.jsonld");
    web::RezepteSchreiben(t.Db(), ziel);
    // Keyed by name with case kept, so the Mojito and MOJITO cards stay apart. Asking for a name
    // that is not there gives an empty object, on which the comparisons below fail.
    std::map<QString, QJsonObject> karten;
    for (const QJsonValue& v : QJsonDocument::fromJson(lesen(ziel))[QStringLiteral("@graph")].toArray())
        karten[v[QStringLiteral("name")].toString()] = v.toObject();

    const QJsonObject skript = karten[FeindlicheSammlung::Skript()];
    // Markup in a text is passed on as it is stored. JSON needs no HTML escaping, and an entity
    // here would reach the reader as visible characters.
    QCOMPARE(skript[QStringLiteral("description")].toString(),
             QStringLiteral("Süß & \"sauer\" <i>kursiv</i>"));
    QCOMPARE(texte(skript[QStringLiteral("recipeIngredient")]),
             QStringList({QStringLiteral("4 cl Straße-Gin oder #Fehler# 2 cl (\"geschüttelt\")"),
                          QStringLiteral("2 cl \U0001F34B Zitronensaft")}));
    // The stored text itself contains "&amp;" and must be neither decoded nor escaped again.
    QCOMPARE(texte(skript[QStringLiteral("recipeInstructions")]),
             QStringList({QStringLiteral("Schütteln."), QStringLiteral("Abseihen &amp; servieren.")}));
    QCOMPARE(texte(skript[QStringLiteral("recipeCategory")]),
             QStringList({QStringLiteral("Sours & \"Klassiker\""), QStringLiteral("<b>Tiki</b>")}));
    QCOMPARE(skript[QStringLiteral("creditText")].toString(), QStringLiteral("O'Brien & Söhne, 1999"));
    // That property would claim a person or an organisation, which a text of names, years and
    // remarks does not give.
    QVERIFY(!skript.contains(QStringLiteral("author")));
    // A stored address that is not a plain web address is left out, as the homepage does not link it.
    QVERIFY(!skript.contains(QStringLiteral("url")));

    const QJsonObject dame = karten[FeindlicheSammlung::Dame()];
    QVERIFY(!dame.contains(QStringLiteral("description")));
    // Tab, line break and control characters stay inside the one ingredient entry. JSON can carry
    // them escaped, unlike a page, where homepageFeindlich expects substitutes.
    QCOMPARE(texte(dame[QStringLiteral("recipeIngredient")]),
             QStringList({QStringLiteral("3 cl Strasse-Gin oder Straße-Gin 3 cl"),
                          QStringLiteral("Strasse-Gin oder Tab\tund\nUmbruch\x01\x1b\x7f"),
                          QStringLiteral("½ Tasse Sahne (ß)")}));
    // Tab, control character and the trailing no-break space are kept within their steps.
    QCOMPARE(texte(dame[QStringLiteral("recipeInstructions")]),
             QStringList({QStringLiteral("Zeile 1"), QStringLiteral("Zeile\t2\x02"),
                          QStringLiteral("Zeile 4 \u00a0")}));
    QCOMPARE(texte(dame[QStringLiteral("recipeCategory")]), QStringList{QStringLiteral("Ärger/../Ümlaut\\")});
    QCOMPARE(dame[QStringLiteral("creditText")].toString(), QStringLiteral("O'Brien"));

    const QJsonObject leer = karten[FeindlicheSammlung::Leer()];
    const QStringList schluessel = leer.keys();
    // A cocktail with nothing filled in keeps exactly these four properties, ingredients and steps
    // included although they are empty. Sets are compared, because the order of keys has no
    // meaning.
    QCOMPARE(QSet<QString>(schluessel.cbegin(), schluessel.cend()),
             QSet<QString>({QStringLiteral("@type"), QStringLiteral("name"),
                            QStringLiteral("recipeIngredient"), QStringLiteral("recipeInstructions")}));

    QCOMPARE(karten[QStringLiteral("Mojito")][QStringLiteral("description")].toString(),
             QStringLiteral("klein"));
    QCOMPARE(karten[QStringLiteral("MOJITO")][QStringLiteral("description")].toString(),
             QStringLiteral("GROSS"));
}

// A target that cannot be written, or holds something else: a German message, and the target
// as it was, without a half-written file beside it. Earlier recipe cards are replaced whole.
void TestWeb::rezeptkartenFehler() {
    TestDatenbank t;
    beispielsammlung(t);
    const QString ordner = t.Ordner() + QStringLiteral("/karten");
    QVERIFY(QDir().mkpath(ordner + QStringLiteral("/unterordner")));
    const QString fremd = ordner + QStringLiteral("/sammlung.json");
    QFile datei(fremd);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // Valid JSON that even has an "@graph", but belongs to something else. The writer may
    // therefore not take a file for earlier recipe cards by that key alone.
    datei.write("{\"format\": \"mixothek-sammlung\", \"@graph\": []}");
    datei.close();
    const QStringList davor = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // An existing folder and a file of other content count as occupied targets, a missing parent
    // folder as a target that cannot be written. The two numbers let a caller tell these
    // situations apart.
    const QList<std::pair<QString, int>> faelle{
        {ordner + QStringLiteral("/unterordner"), web::ZielBelegt},
        {fremd, web::ZielBelegt},
        {ordner + QStringLiteral("/fehlt/karten.jsonld"), web::NichtGeschrieben}};
    for (const auto& [ziel, nummer] : faelle) {
        try {
            web::RezepteSchreiben(t.Db(), ziel);
            // Reached only when the writer accepts the target. The name of the target shows which
            // of the three cases it was.
            QFAIL(qPrintable(ziel));
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), nummer);
            QVERIFY2(f.Beschreibung().contains(QFileInfo(ziel).fileName()), qPrintable(f.Beschreibung()));
        }
    }
    // Hidden entries are listed as well, so a temporary file left behind by a refused run would
    // show up.
    QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), davor);
    QCOMPARE(lesen(fremd), QByteArray("{\"format\": \"mixothek-sammlung\", \"@graph\": []}"));

    const QString ziel = ordner + QStringLiteral("/karten.jsonld");
    TestDatenbank klein;
    klein.Cocktail(QStringLiteral("Verschwunden"));
    // The first run leaves cards with a cocktail the second collection does not have. After the
    // second run the number of cards must be that of the second collection alone, with nothing
    // merged or appended.
    web::RezepteSchreiben(klein.Db(), ziel);
    web::RezepteSchreiben(t.Db(), ziel);
    const QJsonArray graph = QJsonDocument::fromJson(lesen(ziel))[QStringLiteral("@graph")].toArray();
    QCOMPARE(graph.size(), t.Anzahl(QStringLiteral("cocktails")));
    QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             sortiert(davor + QStringList{QStringLiteral("karten.jsonld")}));
}

void TestWeb::homepage_data() { rezeptkarten_data(); }

// Every page valid and every link leading to a page; a page per cocktail with what the window
// prints; the setup pages list what the setup window finds.
void TestWeb::homepage() {
    QFETCH(Aufbau, aufbau);
    TestDatenbank t;
    aufbau(t);
    const QString ordner = t.Ordner() + QStringLiteral("/seite");
    qsizetype fortschritte = 0;
    // Progress is only counted here, one call per cocktail. Its values are checked for the cards
    // in rezeptkarten.
    const web::HomepageBilanz bilanz =
        web::HomepageSchreiben(t.Db(), ordner, [&](qsizetype, qsizetype) { ++fortschritte; });
    const QStringList namen = cocktailnamen(t);
    QCOMPARE(bilanz.cocktails, namen.size());
    QCOMPARE(fortschritte, namen.size());
    QCOMPARE(bilanz.gruppen, t.Anzahl(QStringLiteral("cocktailgruppen")));
    QCOMPARE(bilanz.setups, t.Anzahl(QStringLiteral("zutatensetup")));
    // The index plus one page for each cocktail, group and setup: 10 cocktails, 3 groups and 2
    // setups make 16 pages.
    QCOMPARE(bilanz.seiten, 1 + bilanz.cocktails + bilanz.gruppen + bilanz.setups);

    // Nothing beside the folder, and inside only plain names that no file system confuses.
    QCOMPARE(QDir(t.Ordner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({QStringLiteral("Cocktails.mdb"), QStringLiteral("seite")}));
    const QStringList dateien =
        QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // One file more than there are pages, the style sheet.
    QCOMPARE(dateien.size(), bilanz.seiten + 1);
    // Lower case letters, digits and hyphens only, with at most 81 characters before the ending
    // and no leading hyphen. Umlauts, blanks, dots and slashes of a name therefore have to be
    // replaced.
    static const QRegularExpression sicher(QStringLiteral("^[a-z0-9][a-z0-9-]{0,80}\\.(html|css)$"));
    QSet<QString> klein;
    for (const QString& datei : dateien) {
        QVERIFY2(sicher.match(datei).hasMatch(), qPrintable(datei));
        // The names are compared in lower case, since two names that differ only in case would be
        // one file on some systems, and one page would overwrite the other.
        QVERIFY2(!klein.contains(datei.toLower()), qPrintable(datei));
        klein.insert(datei.toLower());
        QVERIFY2(QFileInfo(QDir(ordner).filePath(datei)).isFile(), qPrintable(datei));
    }
    QVERIFY(dateien.contains(QStringLiteral("stil.css")));

    for (const QString& datei : dateien) {
        if (!datei.endsWith(QStringLiteral(".html"))) continue;
        const QString pfad = QDir(ordner).filePath(datei);
        const QString meldung = tidy(pfad);
        QVERIFY2(meldung.isEmpty(), qPrintable(datei + QStringLiteral(": ") + meldung));
        const QString html = seite(ordner, datei);
        // The start is checked to the letter, language included, because a missing language would
        // not necessarily be an error for tidy.
        QVERIFY2(html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"de\">")), qPrintable(datei));
        QVERIFY2(!html.contains(QStringLiteral("<script")), qPrintable(datei));
        // tidy lets these pass; a browser reports them as errors of the document.
        for (const QChar z : html)
            QVERIFY2(z.category() != QChar::Other_Control || z == u'\n' || z == u'\t',
                     qPrintable(datei + QStringLiteral(": U+%1").arg(z.unicode(), 4, 16, QChar(u'0'))));
        for (const Verweis& v : verweise(html)) {
            // Web addresses stored with a cocktail lead outside and are not followed. Any other
            // link has to name a file of this folder.
            if (v.ziel.startsWith(QStringLiteral("https://")) || v.ziel.startsWith(QStringLiteral("http://")))
                continue;
            // Cuts off the part after the hash, so "index.html#setups" is looked up as
            // "index.html". Whether the anchor exists on that page is not checked.
            const QString zieldatei = v.ziel.section(u'#', 0, 0);
            QVERIFY2(dateien.contains(zieldatei), qPrintable(datei + QStringLiteral(" → ") + v.ziel));
        }
    }

    // The index: each cocktail once, in German order, linked to a page that prints its recipe.
    const QString index = seite(ordner, QStringLiteral("index.html"));
    // Only the body of the table counts, because links in front of or behind it are not entries of
    // the list.
    const QList<Verweis> eintraege = verweise(index, QStringLiteral("<tbody>"), QStringLiteral("</tbody>"));
    QStringList imIndex;
    QString vorher;
    QSet<QString> seiten;
    for (const Verweis& v : eintraege) {
        // The rows may also link to other pages, such as those of the groups, which are not
        // cocktails of the index.
        if (!v.ziel.startsWith(QStringLiteral("cocktail-"))) continue;
        // The page shows a placeholder where the name is empty. It is turned back so that the list
        // can be compared with the database and the window can be asked for the cocktail.
        const QString name = v.text == QStringLiteral("(ohne Namen)") ? QString() : v.text;
        imIndex << name;
        QVERIFY2(db::Textvergleich(vorher, name) <= 0, qPrintable(vorher + QStringLiteral(" vor ") + name));
        vorher = name;
        seiten.insert(v.ziel);
        const QString text = sichtbar(klartext(seite(ordner, v.ziel)));
        // All three sections of the printed page are collected. Should a heading be missing in the
        // window, its section consists of a marker line that no page contains, and the search
        // below fails.
        QStringList gedruckt =
            gedruckteZeilen(name, QStringLiteral("Zutaten"), QStringLiteral("Dekoration")) +
            gedruckteZeilen(name, QStringLiteral("Dekoration"), QStringLiteral("Zubereitung")) +
            gedruckteZeilen(name, QStringLiteral("Zubereitung"), QString());
        if (!name.isEmpty()) gedruckt << name;
        // The lines are searched one at a time and in the reduced form of sichtbar, so layout,
        // white space and replaced control characters make no difference. Their order on the page
        // is not checked.
        for (const QString& zeile : gedruckt)
            QVERIFY2(text.contains(sichtbar(zeile)), qPrintable(v.ziel + QStringLiteral(": ") + zeile));
    }
    QCOMPARE(sortiert(imIndex), sortiert(namen));
    // The targets form a set, so two cocktails sharing one page would make it smaller than the
    // list of names.
    QCOMPARE(seiten.size(), namen.size());

    // Each setup page against the setup window, on the same file.
    MsgBoxRecorder meldungen;
    MxZutaten& fenster = MxZutaten::Instanz();
    // Reads from the setup section to the end of the index. The count below holds only if nothing
    // but setups is linked from there on.
    const QList<Verweis> setups = verweise(index, QStringLiteral("id=\"setups\""));
    QCOMPARE(setups.size(), bilanz.setups);
    for (const Verweis& s : setups) {
        int stelle = -1;
        // The setup is looked up by its text, as the positions in the window and on the page need
        // not agree.
        for (int i = 0; i < fenster.CSetup->ListCount(); ++i)
            if (fenster.CSetup->List(i) == s.text) stelle = i;
        QVERIFY2(stelle >= 0, qPrintable(s.text));
        // Choosing the entry is what makes the window search. Its list of cocktails is read right
        // afterwards.
        fenster.CSetup->SetListIndex(stelle);
        QStringList aufDerSeite;
        // The section ends at the heading of the stock, so that links further down the page are
        // not taken for cocktails.
        for (const Verweis& c : verweise(seite(ordner, s.ziel), QStringLiteral("Mixbare Cocktails"),
                                         QStringLiteral("<h2>Vorrat</h2>")))
            aufDerSeite << c.text;
        QCOMPARE(sortiert(aufDerSeite), sortiert(listeneintraege(fenster.LCocktails)));
    }
    // A message box raised by the window during the search would mean that the comparison ran on a
    // failed search.
    QCOMPARE(meldungen.Prompts(), QStringList());
}

// Markup in names stays text, and every name finds its page; the setups of the hostile
// collection list what they can mix. MIXOTHEK_WEB_ANSEHEN=ORDNER keeps a copy to look at.
void TestWeb::homepageFeindlich() {
    TestDatenbank t;
    feindlich(t);
    const QString ordner = t.Ordner() + QStringLiteral("/seite");
    web::HomepageSchreiben(t.Db(), ordner);
    // The copy is written by the same function, so the folder named must be new, empty or hold an
    // earlier homepage, just like any other target.
    if (qEnvironmentVariableIsSet("MIXOTHEK_WEB_ANSEHEN"))
        web::HomepageSchreiben(t.Db(), qEnvironmentVariable("MIXOTHEK_WEB_ANSEHEN"));
    const QString index = seite(ordner, QStringLiteral("index.html"));
    // The single quotes are escaped too, so the text would be harmless inside an attribute as well
    // as between tags.
    QVERIFY(index.contains(QStringLiteral("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;")));
    QVERIFY(index.contains(QStringLiteral("&lt;b&gt;Tiki&lt;/b&gt;")));
    // The counterpart of the line before: the name must not also appear unescaped somewhere else
    // in the index.
    QVERIFY(!index.contains(QStringLiteral("<b>")));

    std::map<QString, QString> seiteVon;
    // Where a text is linked several times the last target wins. Names that differ by case or
    // punctuation keep separate entries, which the comparisons below rely on.
    for (const Verweis& v : verweise(index)) seiteVon[v.text] = v.ziel;
    const QString skript = seite(ordner, seiteVon[FeindlicheSammlung::Skript()]);
    QVERIFY(skript.contains(QStringLiteral("<h1>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</h1>")));
    QVERIFY(skript.contains(QStringLiteral("4 cl Straße-Gin oder #Fehler# 2 cl (&quot;geschüttelt&quot;)")));
    // The stored "&amp;" is escaped once more, so that a browser shows exactly the characters that
    // were entered.
    QVERIFY(skript.contains(QStringLiteral("Abseihen &amp;amp; servieren.")));
    QVERIFY(!skript.contains(QStringLiteral("<i>")));
    QVERIFY(!skript.contains(QStringLiteral("<img")));
    // An address that is not a plain web address is shown, not linked.
    QVERIFY(!skript.contains(QStringLiteral("href=\"https://example.org")));

    const QString dame = seite(ordner, seiteVon[FeindlicheSammlung::Dame()]);
    // The three control characters at the end of this ingredient are each replaced by one
    // substitute, so a reader sees that something was there. The tab and the line break before
    // them may stay.
    QVERIFY(dame.contains(QStringLiteral("Umbruch\uFFFD\uFFFD\uFFFD")));
    QVERIFY(!dame.contains(QChar(0x01)));
    QVERIFY(dame.contains(QStringLiteral("Weiße &quot;Dame&quot; \U0001F942")));

    QVERIFY(seiteVon[QStringLiteral("Mojito")] != seiteVon[QStringLiteral("MOJITO")]);
    QVERIFY(seiteVon[QStringLiteral("a/b")] != seiteVon[QStringLiteral("a b")]);
    // The dots and slashes of the name are gone and only its words remain, so a page cannot land
    // outside the folder. What follows the last hyphen keeps names with the same words apart.
    QVERIFY(seiteVon[FeindlicheSammlung::Pfad()].startsWith(QStringLiteral("cocktail-etc-passwd-")));

    // Reads what a setup page says can be mixed, in the order of the page. The lists below are
    // compared unsorted, so that order is checked as well.
    const auto mixbar = [&](const QString& setup) {
        QStringList namen;
        for (const Verweis& c : verweise(seite(ordner, seiteVon[setup]), QStringLiteral("Mixbare Cocktails"),
                                         QStringLiteral("<h2>Vorrat</h2>")))
            namen << c.text;
        return namen;
    };
    QCOMPARE(mixbar(QStringLiteral("Zuhause \"Bar\"")),
             QStringList({FeindlicheSammlung::FUSS(), FeindlicheSammlung::Fuss(), QStringLiteral("Mojito")}));
    QCOMPARE(mixbar(QStringLiteral("leer")), QStringList());
    // MOJITO belongs to this setup and Mojito to the one before, so a search that confused the two
    // names would show in both lists.
    QCOMPARE(mixbar(QStringLiteral("<Hausbar> & Co")),
             QStringList({FeindlicheSammlung::Pfad(), FeindlicheSammlung::FUSS(), QStringLiteral("MOJITO"),
                          FeindlicheSammlung::Dame()}));
}

void TestWeb::zielordner_data() {
    // What is there before, and the error expected (0: written).
    QTest::addColumn<QString>("vorher");
    // The word column is a set of switches which zielordner reads one at a time, and several can
    // be combined: "homepage liste lebenslauf" means an earlier homepage, with a file list, which
    // also names a foreign file.
    QTest::addColumn<int>("fehler");
    QTest::newRow("fehlt") << QString() << 0;
    QTest::newRow("leer") << QStringLiteral("ordner") << 0;
    QTest::newRow("frühere Homepage") << QStringLiteral("homepage") << 0;
    QTest::newRow("frühere Homepage mit Dateiliste") << QStringLiteral("homepage liste") << 0;
    // Leftovers of an interrupted build, one page cut off in the middle and one still empty, have
    // to count as the homepage's own.
    QTest::newRow("Abbruch mitten im Bau, im Ordner") << QStringLiteral("homepage baustelle") << 0;
    QTest::newRow("leere Seiten einer vollen Platte") << QStringLiteral("homepage leer") << 0;
    QTest::newRow("über eine Verknüpfung") << QStringLiteral("homepage verknuepft") << 0;
    QTest::newRow("fremde Datei") << QStringLiteral("fremd") << web::ZielBelegt;
    QTest::newRow("frühere Homepage mit fremder Datei")
        << QStringLiteral("homepage fremd") << web::ZielBelegt;
    QTest::newRow("versteckte fremde Datei") << QStringLiteral(".fremd") << web::ZielBelegt;
    // Being on the list does not make a file one of the homepage, or the user's document would be
    // deleted along with the old pages.
    QTest::newRow("Dateiliste nennt eine fremde Datei")
        << QStringLiteral("homepage liste lebenslauf") << web::ZielBelegt;
    QTest::newRow("fremder Ordner unter dem Namen eines Baus")
        << QStringLiteral("homepage fremderbau") << web::ZielBelegt;
    // The file has the right name but content added by hand, which a new run would lose. The name
    // alone is therefore not enough.
    QTest::newRow("vom Benutzer geänderte Seite") << QStringLiteral("homepage geaendert") << web::ZielBelegt;
    QTest::newRow("Seite als Verknüpfung auf eine fremde Datei")
        << QStringLiteral("homepage seitenverweis") << web::ZielBelegt;
    // Here the target itself is a file and no folder, which is reported as not writable and not as
    // occupied.
    QTest::newRow("eine Datei") << QStringLiteral("datei") << web::NichtGeschrieben;
}

// A folder is written when it is new, empty or holds an earlier homepage; then it holds exactly
// the new one and nothing lies beside it. The homepage knows its files by their names and
// content, never by a list: anything else is refused and left exactly as it was.
void TestWeb::zielordner() {
    QFETCH(QString, vorher);
    QFETCH(int, fehler);
    TestDatenbank t;
    beispielsammlung(t);
    // Split into whole words, so that "fremd" matches neither "fremderbau" nor ".fremd".
    const QStringList was = vorher.split(u' ', Qt::SkipEmptyParts);
    const QString echt = t.Ordner() + QStringLiteral("/seite");
    // Through a link the folder it leads to is replaced, and the link stays.
    const QString ordner =
        was.contains(QStringLiteral("verknuepft")) ? t.Ordner() + QStringLiteral("/verweis") : echt;
    // The link is made before the folder it points to exists. The earlier homepage is created
    // through the real path further down.
    if (was.contains(QStringLiteral("verknuepft"))) QVERIFY(QFile::link(echt, ordner));
    // Writes a file below the target folder and creates the folders on the way. With an empty name
    // the path is the target itself, which is how the row with a plain file is made.
    const auto anlegen = [&](const QString& name, const QByteArray& inhalt) {
        QVERIFY(QDir().mkpath(QFileInfo(QDir(echt).filePath(name)).absolutePath()));
        QFile datei(QDir(echt).filePath(name));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    };
    if (was.contains(QStringLiteral("datei"))) anlegen(QString(), "meins");
    if (was.contains(QStringLiteral("ordner"))) QVERIFY(QDir().mkpath(echt));
    if (was.contains(QStringLiteral("homepage"))) {
        // An earlier homepage of a smaller collection, with a page the new one does not have.
        TestDatenbank klein;
        klein.Cocktail(QStringLiteral("Verschwunden"));
        web::HomepageSchreiben(klein.Db(), echt);
        QVERIFY(QFile::exists(echt + QStringLiteral("/cocktail-verschwunden-1.html")));
    }
    // Empty in the rows without an earlier homepage. Where there is one, its bytes serve as
    // genuine page content for the half-written and the altered page below.
    const QByteArray seite = lesen(echt + QStringLiteral("/cocktail-verschwunden-1.html"));
    // An earlier version listed its files, and built its pages in a folder inside.
    if (was.contains(QStringLiteral("liste")))
        anlegen(QStringLiteral(".mixothek-homepage"),
                "Mixothek-Homepage\nindex.html\nstil.css\ncocktail-verschwunden-1.html\n" +
                    QByteArray(was.contains(QStringLiteral("lebenslauf")) ? "lebenslauf.odt\n" : ""));
    if (was.contains(QStringLiteral("lebenslauf"))) anlegen(QStringLiteral("lebenslauf.odt"), "meins");
    if (was.contains(QStringLiteral("baustelle"))) {
        // Half of a real page has a genuine beginning but no end, as a run stopped while writing
        // would leave it.
        anlegen(QStringLiteral(".mixothek-neu-abc123/index.html"), seite.left(seite.size() / 2));
        anlegen(QStringLiteral(".mixothek-neu-abc123/gruppe-tiki-3.html"), QByteArray());
    }
    if (was.contains(QStringLiteral("leer")))
        for (const QString& name : {QStringLiteral("index.html"), QStringLiteral("stil.css")})
            anlegen(name, {});
    if (was.contains(QStringLiteral("fremderbau")))
        anlegen(QStringLiteral(".mixothek-neu-x/urlaub.jpg"), "meins");
    // Starts like a genuine page and has one line added after its end. A check of the beginning
    // alone would accept it.
    if (was.contains(QStringLiteral("geaendert")))
        anlegen(QStringLiteral("index.html"), seite + "<!-- meine Zählpixel -->\n");
    if (was.contains(QStringLiteral("seitenverweis"))) {
        QFile::remove(echt + QStringLiteral("/index.html"));
        // The path leads out of the homepage, so the file lies beside it. Writing through the
        // link, or following it when clearing up, would destroy that file.
        anlegen(QStringLiteral("../meins.txt"), "meins");
        QVERIFY(QFile::link(t.Ordner() + QStringLiteral("/meins.txt"), echt + QStringLiteral("/index.html")));
    }
    for (const QString& fremd : {QStringLiteral("fremd"), QStringLiteral(".fremd")})
        if (was.contains(fremd)) anlegen(fremd + QStringLiteral(".txt"), "meins");
    const auto daneben = [&] {
        return QDir(t.Ordner())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    };
    const QStringList danebenVorher = daneben();
    // The image covers the whole folder with the database in it, so a refused run must not have
    // touched the collection either.
    const QMap<QString, QByteArray> davor = abbild(t.Ordner());

    try {
        web::HomepageSchreiben(t.Db(), ordner);
        // With an error expected, arriving here is the failure. In the rows that expect 0 the test
        // goes on below, and an exception fails at the comparison of numbers.
        QVERIFY2(fehler == 0, "no error");
    } catch (const Fehler& f) {
        QCOMPARE(f.Nummer(), fehler);
        QVERIFY2(f.Beschreibung().contains(QStringLiteral("seite")), qPrintable(f.Beschreibung()));
        // Compares contents and link targets and not only names, so a page rewritten or a link
        // replaced before the refusal would be found.
        QCOMPARE(abbild(t.Ordner()), davor);
        return;
    }
    QStringList erwartetDaneben = danebenVorher;
    // The only entry that may be new beside the database is the homepage folder itself, so
    // temporary folders must be gone.
    if (!erwartetDaneben.contains(QStringLiteral("seite"))) erwartetDaneben << QStringLiteral("seite");
    QCOMPARE(daneben(), sortiert(erwartetDaneben));
    if (was.contains(QStringLiteral("verknuepft"))) QCOMPARE(QFileInfo(ordner).symLinkTarget(), echt);
    const QStringList danach =
        QDir(echt).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Describes every page name the homepage uses. Together with the style sheet this leaves no
    // room for the old file list or a build folder.
    static const QRegularExpression seitenname(
        QStringLiteral("^(index|(cocktail|gruppe|setup)-[a-z0-9-]+)\\.html$"));
    for (const QString& name : danach)
        QVERIFY2(name == QStringLiteral("stil.css") || seitenname.match(name).hasMatch(), qPrintable(name));
    // The page of the earlier collection has no counterpart in the new one, so mere overwriting
    // would leave it behind.
    QVERIFY(!danach.contains(QStringLiteral("cocktail-verschwunden-1.html")));
    // the pages, the index and the style sheet
    QCOMPARE(danach.size(), t.Anzahl(QStringLiteral("cocktails")) +
                                t.Anzahl(QStringLiteral("cocktailgruppen")) +
                                t.Anzahl(QStringLiteral("zutatensetup")) + 2);
}

void TestWeb::vollePlatte_data() {
    QTest::addColumn<bool>("homepage");  // otherwise the recipe cards
    QTest::addColumn<bool>("frueher");   // an earlier one in the target
    QTest::newRow("Homepage über eine frühere") << true << true;
    QTest::newRow("neue Homepage") << true << false;
    QTest::newRow("Rezeptkarten über frühere") << false << true;
    QTest::newRow("neue Rezeptkarten") << false << false;
}

// The disk fills up after a share of what the run writes (0 to 99.9 %, and one byte short): a
// German message that names the file, and the earlier homepage or cards exactly as they were
// (or nothing), with nothing left beside them. With the space back, the run writes it all.
void TestWeb::vollePlatte() {
    QFETCH(bool, homepage);
    QFETCH(bool, frueher);
    TestDatenbank t;
    beispielsammlung(t);
    const QString ziel =
        t.Ordner() + (homepage ? QStringLiteral("/seite") : QStringLiteral("/karten.jsonld"));
    // One function for measuring, for the earlier state, for the failing runs and for the last
    // one, so that all of them take the same path.
    const auto schreiben = [&](db::Database& d) {
        if (homepage)
            web::HomepageSchreiben(d, ziel);
        else
            web::RezepteSchreiben(d, ziel);
    };
    // Has to exist before the measuring run, because it counts the bytes that run writes.
    VollePlatte platte;
    schreiben(t.Db());
    const qint64 bedarf = platte.Verbraucht();
    QVERIFY2(bedarf > 0, "the files go through the engine's file layer");
    // Removing a file fails on a folder, so the second call deals with the homepage. Afterwards
    // the target is as new, and the measured run leaves nothing that could pass for an earlier
    // state.
    QVERIFY(QFile::remove(ziel) || QDir(ziel).removeRecursively());
    if (frueher) {
        TestDatenbank klein;
        klein.Cocktail(QStringLiteral("Verschwunden"));
        schreiben(klein.Db());
    }
    const QMap<QString, QByteArray> davor = abbild(t.Ordner());

    int faelle = 0;
    // The -1 stands for one byte less than needed. With a need of 200000 bytes, 0.001 leaves 200
    // free, 0.999 leaves 199800 and -1 leaves 199999.
    for (const double anteil : {0.0, 0.001, 0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99, 0.999, -1.0}) {
        const qint64 frei = anteil < 0 ? bedarf - 1 : qint64(double(bedarf) * anteil);
        platte.Begrenzen(frei);
        try {
            schreiben(t.Db());
            QFAIL(qPrintable(QStringLiteral("geschrieben mit %1 von %2 Bytes frei").arg(frei).arg(bedarf)));
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), web::NichtGeschrieben);
            QVERIFY2(f.Beschreibung().contains(QStringLiteral("Der Datenträger ist voll.")),
                     qPrintable(f.Beschreibung()));
            // The message has to name the target the user chose and not an intermediate name used
            // while writing.
            QVERIFY2(
                f.Beschreibung().contains(ziel) && !f.Beschreibung().contains(QStringLiteral("entsteht")),
                qPrintable(f.Beschreibung()));
        }
        // The limit is lifted before the folder is compared and before the next share is set, so
        // each case starts from the same condition.
        platte.Freigeben();
        // Also proves that the failed run cleaned up after itself, since a leftover file would be
        // an additional entry in the image.
        QCOMPARE(abbild(t.Ordner()), davor);
        ++faelle;
    }
    schreiben(t.Db());
    // A run that quietly did nothing would leave the old state, whose file count or card count
    // alone might not give it away.
    QVERIFY(abbild(t.Ordner()) != davor);
    // For the homepage the first 1 is the index and the last the style sheet, with one page each
    // for cocktails, groups and setups in between.
    if (homepage)
        QCOMPARE(QDir(ziel).entryList(QDir::Files).size(), 1 + t.Anzahl(QStringLiteral("cocktails")) +
                                                               t.Anzahl(QStringLiteral("cocktailgruppen")) +
                                                               t.Anzahl(QStringLiteral("zutatensetup")) + 1);
    else
        QCOMPARE(QJsonDocument::fromJson(lesen(ziel))[QStringLiteral("@graph")].toArray().size(),
                 t.Anzahl(QStringLiteral("cocktails")));
    qInfo("%d Fälle voller Platte, %lld Bytes Bedarf", faelle, bedarf);
}

void TestWeb::werkzeug_data() {
    QTest::addColumn<QStringList>("argumente");  // DATEI and ZIEL stand for the file and a target
    // Only the difference between 0 and anything else is tested, so the 1 in the failing rows
    // stands for any failure.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("ausgabe");
    QTest::newRow("rezepte") << QStringList{QStringLiteral("rezepte"), QStringLiteral("DATEI"),
                                            QStringLiteral("ZIEL.jsonld")}
                             << 0 << QStringLiteral("geschrieben");
    QTest::newRow("homepage") << QStringList{QStringLiteral("homepage"), QStringLiteral("DATEI"),
                                             QStringLiteral("ZIEL")}
                              << 0 << QStringLiteral("Homepage in");
    QTest::newRow("homepage in fremden Ordner")
        << QStringList{QStringLiteral("homepage"), QStringLiteral("DATEI"), QStringLiteral("FREMD")} << 1
        << QStringLiteral("nicht leer");
    // A folder given where a file is expected has to be refused, with the folder left in place.
    QTest::newRow("rezepte in einen Ordner")
        << QStringList{QStringLiteral("rezepte"), QStringLiteral("DATEI"), QStringLiteral("FREMD")} << 1
        << QStringLiteral("nicht überschrieben");
}

// The two commands of mixothek-db: their summary, and a German message with a failing status.
void TestWeb::werkzeug() {
    QFETCH(QStringList, argumente);
    QFETCH(int, status);
    QFETCH(QString, ausgabe);
    TestDatenbank t;
    beispielsammlung(t);
    const QString fremd = t.Ordner() + QStringLiteral("/fremd");
    QVERIFY(QDir().mkpath(fremd));
    // Opened and closed again without content. An empty file is enough for the folder to count as
    // not empty.
    QFile(fremd + QStringLiteral("/meins.txt")).open(QIODevice::WriteOnly);
    // DATEI and FREMD have to be the whole argument, while ZIEL is replaced inside it, so
    // "ZIEL.jsonld" becomes a path ending in "/ziel.jsonld".
    for (QString& a : argumente)
        a = a == QStringLiteral("DATEI") ? t.Pfad()
            : a == QStringLiteral("FREMD")
                ? fremd
                : a.replace(QStringLiteral("ZIEL"), t.Ordner() + QStringLiteral("/ziel"));
    // The leading colons choose the helper function above. Without them the name would mean this
    // test slot.
    const auto [ergebnis, text] = ::werkzeug(argumente);
    // Checked before the status, since a tool that crashed or never started also gives a status
    // other than 0. Only the expected text shows that it failed for the right reason.
    QVERIFY2(text.contains(ausgabe), qPrintable(text));
    if (status == 0)
        QCOMPARE(ergebnis, 0);
    else
        QVERIFY2(ergebnis != 0, qPrintable(text));
}

QTEST_MAIN(TestWeb)
#include "tst_Web.moc"
