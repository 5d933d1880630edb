// The recipe window: choosing a cocktail, and the page it prints, read line by line from the
// surface's print log.
#include <QScrollBar>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "Testumgebung.h"
#include "data/Datenbank.h"
#include "data/Textvergleich.h"
#include "recipes/MxRezepte.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

enum class Lage { Mitte, Links, Weiter };

// One expected print: text and font, where it starts, and the lines passed since the previous
// print ("14f 9": a bold 14-point line, then a plain 9-point one). Weiter: on the same line,
// right behind the previous print.
struct Zeile {
    QString text;
    int groesse;
    bool fett;
    Lage lage;
    QString vorschub;
};
using Seite = QList<Zeile>;
using Aufbau = std::function<void(TestDatenbank&)>;

constexpr int Flaechenbreite = 9255;

double halbGerade(double wert) { return std::nearbyint(wert); }  // default mode: halves to even

// Measures like the recipe surface does, without touching it.
class Messung {
public:
    Messung() : flaeche_(nullptr, 0, 0, Flaechenbreite, 6495) {}
    double breite(const QString& text, double groesse, bool fett) {
        schrift(groesse, fett);
        return flaeche_.TextWidth(text);
    }
    double hoehe(double groesse, bool fett) {
        schrift(groesse, fett);
        return flaeche_.TextHeight(QString());
    }
    // The position after the given lines, as the window advances: whole twips each time.
    double nachZeilen(double y, const QString& vorschub) {
        for (const QString& zeile : vorschub.split(u' ', Qt::SkipEmptyParts)) {
            const bool fett = zeile.endsWith(u'f');
            y = halbGerade(y + hoehe(QStringView(zeile).left(zeile.size() - (fett ? 1 : 0)).toInt(), fett));
        }
        return y;
    }

private:
    void schrift(double groesse, bool fett) {
        flaeche_.SetFontSize(groesse);
        flaeche_.SetFontBold(fett);
    }
    ui::PictureBox flaeche_;
};

QString beschreibe(const ui::Druckaufruf& d) {
    return QStringLiteral("\"%1\" x=%2 y=%3 %4pt%5")
        .arg(d.text)
        .arg(d.x)
        .arg(d.y)
        .arg(d.groesse)
        .arg(d.fett ? QStringLiteral(" fett") : QString());
}

QStringList beschreibe(const QVector<ui::Druckaufruf>& seite) {
    QStringList zeilen;
    for (const ui::Druckaufruf& d : seite) zeilen << beschreibe(d);
    return zeilen;
}

QStringList texte(const QVector<ui::Druckaufruf>& seite) {
    QStringList t;
    for (const ui::Druckaufruf& d : seite) t << d.text;
    return t;
}

qsizetype stelle(const QVector<ui::Druckaufruf>& seite, const QString& text) {
    for (qsizetype i = 0; i < seite.size(); ++i)
        if (seite.at(i).text == text) return i;
    return -1;
}

// Where the word that starts at or after `pos` (blanks before it skipped) ends.
qsizetype wortEnde(const QString& text, qsizetype pos) {
    while (pos < text.size() && text.at(pos) == u' ') ++pos;
    while (pos < text.size() && text.at(pos) != u' ') ++pos;
    return pos;
}

// Checks the broken output of one text: every line starts where it must and stays narrower
// than the room it had; a line ends between words and holds as many words as fit, and ends
// inside a word only when that word alone fills a whole line, then at the last character that
// fits; together the lines give back the text with only the blanks at the breaks left out.
// `springt`: not even the first word fitted behind xStart, so the first line is the next one.
void pruefeUmbruch(Messung& m, const QVector<ui::Druckaufruf>& zeilen, const QString& text, double xStart,
                   double yStart, bool springt) {
    qsizetype pos = 0;
    double x = xStart;
    double y = yStart;
    if (springt) {
        QVERIFY2(m.breite(text.left(wortEnde(text, 0)), 9, false) >= Flaechenbreite - x,
                 "the fixture leaves room on the line");
        while (pos < text.size() && text.at(pos) == u' ') ++pos;
        x = 0;
        y = m.nachZeilen(y, QStringLiteral("9"));
    }
    for (const ui::Druckaufruf& d : zeilen) {
        QCOMPARE(d.x, x);
        QCOMPARE(d.y, y);
        QVERIFY2(!d.text.isEmpty(), qPrintable(beschreibe(d)));
        QVERIFY2(QStringView(text).mid(pos).startsWith(d.text), qPrintable(beschreibe(d)));
        const double platz = Flaechenbreite - x;
        QVERIFY2(m.breite(d.text, 9, false) < platz, qPrintable(beschreibe(d)));
        const qsizetype anfang = pos;
        pos += d.text.size();
        if (pos < text.size() && QStringView(text).mid(pos).trimmed().size() > 0) {
            if (text.at(pos) != u' ' && text.at(pos - 1) != u' ') {
                QVERIFY2(x == 0 && !d.text.trimmed().contains(u' '),
                         qPrintable(QStringLiteral("a word split: ") + beschreibe(d)));
                QVERIFY2(m.breite(d.text + text.at(pos), 9, false) >= platz,
                         qPrintable(QStringLiteral("more of the word would have fitted: ") + beschreibe(d)));
            } else {
                QVERIFY2(m.breite(text.mid(anfang, wortEnde(text, pos) - anfang), 9, false) >= platz,
                         qPrintable(QStringLiteral("the next word would have fitted: ") + beschreibe(d)));
            }
        }
        while (pos < text.size() && text.at(pos) == u' ') ++pos;
        x = 0;
        y = m.nachZeilen(y, QStringLiteral("9"));
    }
    QCOMPARE(pos, text.size());
}

}  // namespace

Q_DECLARE_METATYPE(Seite)
Q_DECLARE_METATYPE(Aufbau)

class TestMxRezepte : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Choosing the cocktail
    void leereTabelle();
    void oeffnenWaehltErstenNamen();
    void namenWieDieEngine();
    void start_data();
    void start();
    void anzeigenFindetNamen_data();
    void anzeigenFindetNamen();
    void anzeigenOhneAuswahlLaesstSeiteStehen();

    // The printed page
    void seite_data();
    void seite();
    void zeilenInGespeicherterReihenfolge();
    void langeZubereitung();
    void wortBleibtGanz_data();
    void wortBleibtGanz();
    void langesRezeptBisZumEnde();
    void sehrLangeZubereitung();
    void langerTitelBleibtMittig();
    void spaeteBemerkung_data();
    void spaeteBemerkung();
    void tastenRollen();

private:
    // Everything printed stays on the surface, left and right.
    void pruefeRaender();
    // Prints a cocktail with this preparation and the rating "gut" behind it, and checks how the
    // preparation is broken (at least `mindestens` lines) and that "gut" follows a blank line
    // below it. `zeilen` receives the preparation's prints.
    void pruefeZubereitung(const QString& text, qsizetype mindestens, QVector<ui::Druckaufruf>& zeilen);

    std::unique_ptr<TestDatenbank> db_;
    std::unique_ptr<MsgBoxRecorder> meldungen_;
};

void TestMxRezepte::init() {
    db_ = std::make_unique<TestDatenbank>();
    meldungen_ = std::make_unique<MsgBoxRecorder>();
}

void TestMxRezepte::cleanup() {
    const QStringList prompts = meldungen_->Prompts();
    db_.reset();
    meldungen_.reset();
    QVERIFY2(prompts.isEmpty(), qPrintable(prompts.join(u'|')));
}

void TestMxRezepte::pruefeRaender() {
    Messung m;
    for (const ui::Druckaufruf& d : MxRezepte::Instanz().Ausgabe->Gedruckt()) {
        QVERIFY2(d.x >= 0, qPrintable(beschreibe(d)));
        QVERIFY2(d.x + m.breite(d.text, d.groesse, d.fett) <= Flaechenbreite, qPrintable(beschreibe(d)));
    }
}

void TestMxRezepte::pruefeZubereitung(const QString& text, qsizetype mindestens,
                                      QVector<ui::Druckaufruf>& zeilen) {
    db_->Cocktail(QStringLiteral("Lang"), QString(), text, QStringLiteral("gut"));
    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(QStringLiteral("Lang"));
    const QVector<ui::Druckaufruf> gedruckt = form.Ausgabe->Gedruckt();
    const qsizetype von = stelle(gedruckt, QStringLiteral("Zubereitung"));
    const qsizetype bis = stelle(gedruckt, QStringLiteral("gut"));
    QVERIFY(von >= 0 && bis >= von + 1 + mindestens);
    zeilen = gedruckt.mid(von + 1, bis - von - 1);

    Messung m;
    pruefeUmbruch(m, zeilen, text, 0, m.nachZeilen(gedruckt.at(von).y, QStringLiteral("10f 9")), false);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(gedruckt.at(bis).y, m.nachZeilen(zeilen.last().y, QStringLiteral("9 9")));
    pruefeRaender();
}

// ---------------------------------------------------------------------------------------------

void TestMxRezepte::leereTabelle() {
    MxRezepte& form = MxRezepte::Instanz();
    QCOMPARE(form.CCocktail->ListCount(), 0);
    QCOMPARE(form.CCocktail->ListIndex(), -1);

    form.Show();
    QTest::mouseClick(form.BAnzeigen, Qt::LeftButton);
    form.Anzeigen(QStringLiteral("Mojito"));
    QVERIFY(form.isVisible());
    QVERIFY(form.Ausgabe->Gedruckt().isEmpty());
}

// The list holds every name in the engine's own order under the program's collation: umlauts
// beside their base letters, ß beside ss, case ignored, and names that sort alike in the order
// they were stored, whatever the order of their bytes.
void TestMxRezepte::namenWieDieEngine() {
    const QStringList staemme{"Äpfel", "apfel", "APFEL",  "Straße",  "Strasse",   "STRASSE",
                              "Süß",   "süss",  "Öl",     "oel",     "Übersee",   "uhu",
                              "Gin",   "gin",   "Zombie", "zitrone", "Caipirinha"};
    quint32 zufall = 4711;
    for (int i = 0; i < 400; ++i) {
        zufall = zufall * 1103515245u + 12345u;
        QString name = staemme.at(static_cast<qsizetype>((zufall >> 16) % staemme.size()));
        if ((zufall >> 8) % 3 == 0) name += QStringLiteral(" %1").arg((zufall >> 4) % 5);
        db_->Cocktail(name);
    }
    db::Recordset rs =
        db_->Db().OpenRecordset(QStringLiteral("SELECT name FROM cocktails ORDER BY name COLLATE %1")
                                    .arg(QString::fromLatin1(db::SortierKollation)));
    QStringList erwartet;
    for (; !rs.Eof(); rs.MoveNext()) erwartet << rs.Fields(0).Value().toString();
    rs.Close();

    MxRezepte& form = MxRezepte::Instanz();
    QStringList liste;
    for (int i = 0; i < form.CCocktail->ListCount(); ++i) liste << form.CCocktail->List(i);
    QCOMPARE(liste.size(), 400);
    QCOMPARE(liste, erwartet);
    QCOMPARE(form.CCocktail->ListIndex(), 0);
    // Loading again (as after a save) gives the same list, not one added to the other.
    form.InitCocktail();
    QCOMPARE(form.CCocktail->ListCount(), 400);
    QCOMPARE(form.CCocktail->List(399), erwartet.last());
}

void TestMxRezepte::oeffnenWaehltErstenNamen() {
    db_->Cocktail(QStringLiteral("Zombie"));
    db_->Cocktail(QStringLiteral("caipirinha"));
    db_->Cocktail(QStringLiteral("Äpfelchen"));

    MxRezepte& form = MxRezepte::Instanz();
    QStringList liste;
    for (int i = 0; i < form.CCocktail->ListCount(); ++i) liste << form.CCocktail->List(i);
    QCOMPARE(liste, (QStringList{"Äpfelchen", "caipirinha", "Zombie"}));
    QCOMPARE(form.CCocktail->ListIndex(), 0);
    QVERIFY(form.Ausgabe->Gedruckt().isEmpty());

    // The button prints what the list shows; choosing another and pressing again replaces it.
    form.Show();
    QTest::mouseClick(form.BAnzeigen, Qt::LeftButton);
    QCOMPARE(form.Ausgabe->Gedruckt().value(0).text, QStringLiteral("Äpfelchen"));
    form.CCocktail->SetListIndex(2);
    QTest::mouseClick(form.BAnzeigen, Qt::LeftButton);
    QCOMPARE(form.Ausgabe->Gedruckt().value(0).text, QStringLiteral("Zombie"));
    QCOMPARE(stelle(form.Ausgabe->Gedruckt(), QStringLiteral("Äpfelchen")), -1);
}

void TestMxRezepte::start_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("titel");  // empty: no match, the list and the page stay
    QTest::newRow("gleicher Name zeigt neu") << QStringLiteral("Zombie") << QStringLiteral("Zombie");
    QTest::newRow("unbekannter Name") << QStringLiteral("Mojito") << QString();
    QTest::newRow("andere Schreibung") << QStringLiteral("zombie") << QString();
    QTest::newRow("Leerzeichen am Ende") << QStringLiteral("Zombie ") << QString();
}

void TestMxRezepte::start() {
    QFETCH(QString, name);
    QFETCH(QString, titel);
    db_->Cocktail(QStringLiteral("Apfeltraum"));
    db_->Cocktail(QStringLiteral("Caipirinha"));
    db_->Cocktail(QStringLiteral("Zombie"));

    MxRezepte& form = MxRezepte::Instanz();
    form.CCocktail->SetListIndex(1);
    form.Anzeigen(QStringLiteral("Caipirinha"));
    const QVector<ui::Druckaufruf> vorher = form.Ausgabe->Gedruckt();
    QVERIFY(!vorher.isEmpty());

    form.Start(name);
    QVERIFY(form.isVisible());
    if (titel.isEmpty()) {
        QCOMPARE(form.CCocktail->ListIndex(), 1);
        QCOMPARE(form.Ausgabe->Gedruckt(), vorher);
    } else {
        QCOMPARE(form.CCocktail->Text(), titel);
        QCOMPARE(form.Ausgabe->Gedruckt().value(0).text, titel);
        QCOMPARE(stelle(form.Ausgabe->Gedruckt(), QStringLiteral("Caipirinha")), -1);
    }
}

void TestMxRezepte::anzeigenFindetNamen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("titel");  // empty: the page says that there is no such cocktail
    // The list keeps its first item chosen; the argument alone says what is printed.
    QTest::newRow("genau") << QStringLiteral("Zombie") << QStringLiteral("Zombie");
    QTest::newRow("genau, ß") << QStringLiteral("Straßenfeger") << QStringLiteral("Straßenfeger");
    QTest::newRow("Großschreibung") << QStringLiteral("ZOMBIE") << QStringLiteral("Zombie");
    QTest::newRow("Umlaut") << QStringLiteral("äPFELCHEN") << QStringLiteral("Äpfelchen");
    QTest::newRow("Apostroph") << QStringLiteral("planter's punch") << QStringLiteral("Planter's Punch");
    QTest::newRow("unbekannt") << QStringLiteral("Zombi") << QString();
    // Both are stored: "ß" is not "ss", in either direction.
    QTest::newRow("ß") << QStringLiteral("STRAßENFEGER") << QStringLiteral("Straßenfeger");
    QTest::newRow("ss neben ß") << QStringLiteral("strassenfeger") << QStringLiteral("Strassenfeger");
}

void TestMxRezepte::anzeigenFindetNamen() {
    QFETCH(QString, name);
    QFETCH(QString, titel);
    db_->Cocktail(QStringLiteral("Äpfelchen"));
    db_->Cocktail(QStringLiteral("Planter's Punch"));
    db_->Cocktail(QStringLiteral("Zombie"));
    db_->Cocktail(QStringLiteral("Strassenfeger"));
    db_->Cocktail(QStringLiteral("Straßenfeger"));

    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(QStringLiteral("Äpfelchen"));
    form.Anzeigen(name);
    QVERIFY(form.isVisible());
    if (titel.isEmpty()) {
        QCOMPARE(texte(form.Ausgabe->Gedruckt()),
                 QStringList{QStringLiteral("Den Cocktail „") + name +
                             QStringLiteral("“ gibt es nicht in der Sammlung.")});
    } else {
        QCOMPARE(form.Ausgabe->Gedruckt().value(0).text, titel);
        QCOMPARE(texte(form.Ausgabe->Gedruckt()).count(titel), 1);
    }
}

void TestMxRezepte::anzeigenOhneAuswahlLaesstSeiteStehen() {
    db_->Cocktail(QStringLiteral("Caipirinha"));
    db_->Cocktail(QStringLiteral("Zombie"));
    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(QStringLiteral("Caipirinha"));
    const QVector<ui::Druckaufruf> vorher = form.Ausgabe->Gedruckt();

    form.CCocktail->SetListIndex(-1);
    form.Anzeigen(QStringLiteral("Zombie"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.Ausgabe->Gedruckt(), vorher);
}

// ---------------------------------------------------------------------------------------------

void TestMxRezepte::seite_data() {
    QTest::addColumn<Aufbau>("aufbau");
    QTest::addColumn<Seite>("seite");
    QTest::addColumn<QString>("schluss");  // the lines passed after the last print

    QTest::newRow("volles Rezept") << Aufbau([](TestDatenbank& db) {
        const int wodka = db.Zutat(QStringLiteral("Wodka"));
        const int cachaca = db.Zutat(QStringLiteral("Cachaça"));
        const int limette = db.Zutat(QStringLiteral("Limette"));
        const int minze = db.Deko(QStringLiteral("Minze"));
        const int halm = db.Deko(QStringLiteral("Strohhalm"));
        const int c =
            db.Cocktail(QStringLiteral("Caipirinha"), QStringLiteral("Der Klassiker aus Brasilien"),
                        QStringLiteral("Limette vierteln und zerstoßen."), QStringLiteral("sehr gut"),
                        QStringLiteral("unbekannt, Brasilien"), QStringLiteral("http://caipi.example"));
        db.Zutatenzeile(c, cachaca, QStringLiteral("5 cl"), wodka, QStringLiteral("4 cl"), true,
                        QStringLiteral("weißer"));
        db.Zutatenzeile(c, limette, QString());
        db.Dekozeile(c, minze, QStringLiteral("frisch gezupft"));
        db.Dekozeile(c, halm);
    })
                                   << Seite{{"Caipirinha", 14, true, Lage::Mitte, ""},
                                            {"Der Klassiker aus Brasilien", 9, true, Lage::Links, "14f 9"},
                                            {"Zutaten", 10, true, Lage::Links, "9f 9"},
                                            {"5 cl Cachaça", 9, false, Lage::Links, "10f 9"},
                                            {" oder Wodka 4 cl", 9, false, Lage::Weiter, ""},
                                            {" (weißer)", 9, false, Lage::Weiter, ""},
                                            {" Limette", 9, false, Lage::Links, "9"},
                                            {"Dekoration", 10, true, Lage::Links, "9 9 9"},
                                            {"Minze", 9, false, Lage::Links, "10f 9"},
                                            {" (frisch gezupft) ", 9, false, Lage::Weiter, ""},
                                            {"Strohhalm", 9, false, Lage::Links, "9"},
                                            {"Zubereitung", 10, true, Lage::Mitte, "9 9 9"},
                                            {"Limette vierteln und zerstoßen.", 9, false, Lage::Links,
                                             "10f 9"},
                                            {"sehr gut", 9, false, Lage::Links, "9 9"},
                                            {"unbekannt, Brasilien", 9, false, Lage::Links, "9"},
                                            {"http://caipi.example", 9, false, Lage::Links, "9"}}
                                   << QStringLiteral("9");

    // Null everywhere (as other tools may write it): no description, an empty preparation
    // line, no detail lines.
    QTest::newRow("ohne Zeilen, alles Null") << Aufbau([](TestDatenbank& db) {
        db.Cocktail(QStringLiteral("Leer"), db::Variant(), db::Variant(), db::Variant(), db::Variant(),
                    db::Variant());
    })
                                             << Seite{{"Leer", 14, true, Lage::Mitte, ""},
                                                      {"Zutaten", 10, true, Lage::Links, "14f 9"},
                                                      {"Dekoration", 10, true, Lage::Links, "10f 9 9 9"},
                                                      {"Zubereitung", 10, true, Lage::Mitte, "10f 9 9 9"}}
                                             << QStringLiteral("10f 9 9 9");

    // An empty detail keeps its line, a Null one has none; an empty description is left out.
    QTest::newRow("Details leer und Null") << Aufbau([](TestDatenbank& db) {
        db.Cocktail(QStringLiteral("Details"), QString(), QStringLiteral("Rühren"), QString(), db::Variant(),
                    QStringLiteral("www.example.org"));
    })
                                           << Seite{{"Details", 14, true, Lage::Mitte, ""},
                                                    {"Zutaten", 10, true, Lage::Links, "14f 9"},
                                                    {"Dekoration", 10, true, Lage::Links, "10f 9 9 9"},
                                                    {"Zubereitung", 10, true, Lage::Mitte, "10f 9 9 9"},
                                                    {"Rühren", 9, false, Lage::Links, "10f 9"},
                                                    {"www.example.org", 9, false, Lage::Links, "9 9 9"}}
                                           << QStringLiteral("9");

    QTest::newRow("Ersatz fehlt, Nullwerte in Zeilen") << Aufbau([](TestDatenbank& db) {
        const int rum = db.Zutat(QStringLiteral("Rum"));
        const int cola = db.Zutat(QStringLiteral("Cola"));
        const int eis = db.Deko(QStringLiteral("Eis"));
        const int c = db.Cocktail(QStringLiteral("Cuba"));
        db.Zutatenzeile(c, rum, QStringLiteral("4 cl"), 999, QStringLiteral("2 cl"));
        db.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, menge, variation, variationsmenge, "
                              "pflicht, beschreibung) VALUES (?, ?, NULL, NULL, NULL, 1, NULL)"),
               {c, cola});
        db.Sql(QStringLiteral("INSERT INTO dekoliste (cocktail, deko, beschreibung) VALUES (?, ?, NULL)"),
               {c, eis});
    }) << Seite{{"Cuba", 14, true, Lage::Mitte, ""},
                {"Zutaten", 10, true, Lage::Links, "14f 9"},
                {"4 cl Rum", 9, false, Lage::Links, "10f 9"},
                {" oder #Fehler# 2 cl", 9, false, Lage::Weiter, ""},
                {" Cola", 9, false, Lage::Links, "9"},
                {"Dekoration", 10, true, Lage::Links, "9 9 9"},
                {"Eis", 9, false, Lage::Links, "10f 9"},
                {"Zubereitung", 10, true, Lage::Mitte, "9 9 9"}}
                                                       << QStringLiteral("10f 9 9 9 9 9 9");

    // An amount whose line ends on half a twip: the text behind it starts at the even neighbour.
    Messung m;
    QString halb;
    const QString zeichen =
        QStringLiteral("0123456789 ,.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (qsizetype i = 0; i < zeichen.size() * zeichen.size() && halb.isEmpty(); ++i) {
        const QString menge = QString(zeichen.at(i / zeichen.size())) + zeichen.at(i % zeichen.size());
        const double ende = m.breite(menge + QStringLiteral(" Rum"), 9, false);
        if (ende - std::floor(ende) == 0.5 && std::fmod(std::floor(ende), 2.0) == 0.0) halb = menge;
    }
    QVERIFY2(!halb.isEmpty(), "no amount ends on half a twip in this font");
    QTest::newRow("halber Twip zur geraden Zahl")
        << Aufbau([halb](TestDatenbank& db) {
               const int rum = db.Zutat(QStringLiteral("Rum"));
               const int cola = db.Zutat(QStringLiteral("Cola"));
               db.Zutatenzeile(db.Cocktail(QStringLiteral("Halb")), rum, halb, cola, QStringLiteral("2 cl"));
           })
        << Seite{{"Halb", 14, true, Lage::Mitte, ""},
                 {"Zutaten", 10, true, Lage::Links, "14f 9"},
                 {halb + QStringLiteral(" Rum"), 9, false, Lage::Links, "10f 9"},
                 {" oder Cola 2 cl", 9, false, Lage::Weiter, ""},
                 {"Dekoration", 10, true, Lage::Links, "9 9 9"},
                 {"Zubereitung", 10, true, Lage::Mitte, "10f 9 9 9"}}
        << QStringLiteral("10f 9 9 9 9 9 9");

    // Each line of the preparation on its own line (also an empty one); what follows stands
    // exactly one line below the last.
    for (const char* umbruch : {"\n", "\r\n"}) {
        const QString u = QString::fromLatin1(umbruch);
        QTest::addRow("mehrzeilige Zubereitung %s", u == u"\n" ? "\\n" : "\\r\\n")
            << Aufbau([u](TestDatenbank& db) {
                   db.Cocktail(QStringLiteral("Zeilen"), QString(),
                               QStringLiteral("Eis in den Shaker.") + u +
                                   QStringLiteral("Kräftig schütteln.") + u + u +
                                   QStringLiteral("In ein Glas abseihen."),
                               QStringLiteral("gut"), QString(), db::Variant());
               })
            << Seite{{"Zeilen", 14, true, Lage::Mitte, ""},
                     {"Zutaten", 10, true, Lage::Links, "14f 9"},
                     {"Dekoration", 10, true, Lage::Links, "10f 9 9 9"},
                     {"Zubereitung", 10, true, Lage::Mitte, "10f 9 9 9"},
                     {"Eis in den Shaker.", 9, false, Lage::Links, "10f 9"},
                     {"Kräftig schütteln.", 9, false, Lage::Links, "9"},
                     {"In ein Glas abseihen.", 9, false, Lage::Links, "9 9"},
                     {"gut", 9, false, Lage::Links, "9 9"}}
            << QStringLiteral("9 9");
    }
}

void TestMxRezepte::seite() {
    QFETCH(Aufbau, aufbau);
    QFETCH(Seite, seite);
    QFETCH(QString, schluss);
    aufbau(*db_);

    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(seite.first().text);
    QVERIFY(form.isVisible());

    Messung m;
    QVector<ui::Druckaufruf> soll;
    double y = 0;
    for (const Zeile& z : seite) {
        ui::Druckaufruf d{z.text, 0, y, double(z.groesse), z.fett};
        if (z.lage == Lage::Weiter) {
            const ui::Druckaufruf& davor = soll.last();
            d.x = halbGerade(davor.x + m.breite(davor.text, davor.groesse, davor.fett));
        } else {
            d.y = y = m.nachZeilen(y, z.vorschub);
            if (z.lage == Lage::Mitte)
                d.x = halbGerade((Flaechenbreite - m.breite(z.text, z.groesse, z.fett)) / 2);
        }
        soll << d;
    }
    QCOMPARE(beschreibe(form.Ausgabe->Gedruckt()), beschreibe(soll));
    // Blank and empty lines print nothing; only the position tells they are there (the next
    // print would take it in whole twips).
    QCOMPARE(halbGerade(form.Ausgabe->CurrentY()), m.nachZeilen(y, schluss));
    pruefeRaender();
}

void TestMxRezepte::zeilenInGespeicherterReihenfolge() {
    // Stored neither in nr nor in name order, and another cocktail's lines in between.
    const int apfelsaft = db_->Zutat(QStringLiteral("Apfelsaft"));
    const int bitter = db_->Zutat(QStringLiteral("Bitter"));
    const int zucker = db_->Zutat(QStringLiteral("Zucker"));
    const int minze = db_->Zutat(QStringLiteral("Minze"));
    const int zitrone = db_->Deko(QStringLiteral("Zitrone"));
    const int kirsche = db_->Deko(QStringLiteral("Kirsche"));
    const int orange = db_->Deko(QStringLiteral("Orange"));
    const int andere = db_->Cocktail(QStringLiteral("Anderer"));
    const int c = db_->Cocktail(QStringLiteral("Folge"));
    db_->Zutatenzeile(c, zucker, QStringLiteral("1"));
    db_->Zutatenzeile(andere, apfelsaft, QStringLiteral("9"));
    db_->Zutatenzeile(c, apfelsaft, QStringLiteral("2"));
    db_->Dekozeile(c, orange);
    db_->Zutatenzeile(andere, zucker, QStringLiteral("9"));
    db_->Zutatenzeile(c, minze, QStringLiteral("3"));
    db_->Dekozeile(andere, kirsche);
    db_->Dekozeile(c, zitrone);
    db_->Zutatenzeile(c, bitter, QStringLiteral("4"));
    db_->Dekozeile(c, kirsche);

    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(QStringLiteral("Folge"));
    const QStringList gedruckt = texte(form.Ausgabe->Gedruckt());
    const qsizetype zutaten = gedruckt.indexOf(QStringLiteral("Zutaten"));
    const qsizetype deko = gedruckt.indexOf(QStringLiteral("Dekoration"));
    const qsizetype zubereitung = gedruckt.indexOf(QStringLiteral("Zubereitung"));
    QCOMPARE(gedruckt.mid(zutaten + 1, deko - zutaten - 1),
             (QStringList{"1 Zucker", "2 Apfelsaft", "3 Minze", "4 Bitter"}));
    QCOMPARE(gedruckt.mid(deko + 1, zubereitung - deko - 1), (QStringList{"Orange", "Zitrone", "Kirsche"}));
}

void TestMxRezepte::langeZubereitung() {
    // Words, a run of blanks at a break, and a word longer than a whole line.
    const QString text =
        QStringLiteral(
            "Die Limette in Achtel schneiden und mit dem braunen Zucker im Glas kräftig "
            "zerstoßen, bis sich der Zucker gelöst hat.     Danach das Glas mit zerstoßenem Eis "
            "füllen, den Cachaça darübergießen und alles mit einem Barlöffel gut verrühren. ") +
        QString(160, u'W') + QStringLiteral(" Mit Strohhalm servieren.");
    QVector<ui::Druckaufruf> zeilen;
    pruefeZubereitung(text, 4, zeilen);
}

void TestMxRezepte::wortBleibtGanz_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wort");  // stands whole on one printed line
    QTest::addColumn<bool>("geteilt");  // the text holds a word wider than a line, broken inside

    // Words before the phrase, with a run of blanks of varying length in front of them, move
    // the phrase along the line until the break by characters falls inside `wort`.
    Messung m;
    const QString fuellung = QStringLiteral(
        "Zuerst das Glas gut vorkühlen, dann die Limette in Achtel "
        "schneiden und mit braunem Zucker bestreuen, danach");
    const QStringList woerter = fuellung.split(u' ');
    const auto zeile = [&](const char* name, const QString& satz, const QString& wort) {
        const qsizetype imSatz = satz.indexOf(wort);
        for (int blanks = 1; blanks <= 12; ++blanks) {
            for (qsizetype k = 1; k <= woerter.size(); ++k) {
                const QString vorne = woerter.mid(0, k).join(u' ');
                const QString text = vorne + QString(blanks, u' ') + satz;
                const qsizetype von = vorne.size() + blanks + imSatz;
                qsizetype n = 0;  // the longest run of characters that stays narrower than a line
                while (n < text.size() && m.breite(text.left(n + 1), 9, false) < Flaechenbreite) ++n;
                if (n > von && n < von + wort.size()) {
                    QTest::newRow(name) << text << wort << false;
                    return;
                }
            }
        }
        QFAIL(qPrintable(QStringLiteral("no filling splits \"%1\"").arg(wort)));
    };
    zeile("Umlaut im Wort", QStringLiteral("die Minze leicht andrücken und ziehen lassen."),
          QStringLiteral("andrücken"));
    zeile("Umlaut am Anfang", QStringLiteral("mit Soda übergießen und sofort servieren."),
          QStringLiteral("übergießen"));
    zeile("Bindestrich", QStringLiteral("den Zitronen-Limetten-Sirup dazugeben."),
          QStringLiteral("Zitronen-Limetten-Sirup"));
    zeile("mehrere Blanks davor", QStringLiteral("Eis    zerstoßen und einfüllen."),
          QStringLiteral("zerstoßen"));
    // The long word no longer starts behind "Garnitur:", it begins the next line.
    QTest::newRow("Wort länger als eine Zeile")
        << QStringLiteral("Garnitur: ") + QString(200, u'W') + QStringLiteral(" fertig.")
        << QStringLiteral("Garnitur:") << true;
}

void TestMxRezepte::wortBleibtGanz() {
    QFETCH(QString, text);
    QFETCH(QString, wort);
    QFETCH(bool, geteilt);
    QVector<ui::Druckaufruf> zeilen;
    pruefeZubereitung(text, geteilt ? 4 : 2, zeilen);
    if (QTest::currentTestFailed()) return;
    const auto ganz = [&](const ui::Druckaufruf& d) {
        return d.text.split(u' ', Qt::SkipEmptyParts).contains(wort);
    };
    QVERIFY2(std::any_of(zeilen.begin(), zeilen.end(), ganz), qPrintable(beschreibe(zeilen).join(u'|')));
}

// A preparation of 10 000 characters: the page is longer than the surface, and scrolling to its
// end shows the address, drawn where the page has it.
void TestMxRezepte::langesRezeptBisZumEnde() {
    QString zubereitung;
    while (zubereitung.size() < 10000)
        zubereitung += QStringLiteral("Die Minze leicht andrücken, Eis dazu. ");
    zubereitung.truncate(10000);
    const QString adresse = QStringLiteral("http://www.example.org/rezepte/ende");
    db_->Cocktail(QStringLiteral("Langer Abend"), QString(), zubereitung, QStringLiteral("gut"),
                  QStringLiteral("unbekannt"), adresse);
    db_->Cocktail(QStringLiteral("Kurz"));

    MxRezepte& form = MxRezepte::Instanz();
    form.Show();
    QCOMPARE(form.Ausgabe->geometry(), QRect(8, 40, 617, 433));
    QVERIFY(!form.Bildlauf->isVisible());
    form.Anzeigen(QStringLiteral("Langer Abend"));
    const QVector<ui::Druckaufruf> gedruckt = form.Ausgabe->Gedruckt();
    QCOMPARE(gedruckt.last().text, adresse);
    Messung m;
    const int oben = static_cast<int>(gedruckt.last().y / 15);
    const int unten = static_cast<int>(std::ceil((gedruckt.last().y + m.hoehe(9, false)) / 15));
    QVERIFY2(oben > form.Ausgabe->height(), "the fixture is longer than the surface");
    QCOMPARE(form.Ausgabe->Seitenhoehe(), unten);
    QCOMPARE(form.Ausgabe->Ausschnitt(), 0);
    QVERIFY(form.Bildlauf->isVisible());
    // Beside the surface, not over it.
    QCOMPARE(form.Bildlauf->geometry().left(), form.Ausgabe->geometry().right() + 1);
    QVERIFY(form.Bildlauf->geometry().right() < form.width());

    QTest::keyClick(form.Bildlauf, Qt::Key_End);
    const int ab = form.Ausgabe->Ausschnitt();
    QCOMPARE(ab, unten - form.Ausgabe->height());
    QVERIFY(oben >= ab && unten <= ab + form.Ausgabe->height());
    // What the surface shows is that part of the page, the address in its lowest lines.
    const QImage gezeigt = form.Ausgabe->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seite = form.Ausgabe->Bild().copy(0, ab, form.Ausgabe->width(), form.Ausgabe->height());
    QCOMPARE(gezeigt, seite);
    bool dunkel = false;
    for (int y = oben - ab; y < unten - ab && !dunkel; ++y)
        for (int x = 0; x < gezeigt.width() && !dunkel; ++x) dunkel = qGray(gezeigt.pixel(x, y)) < 128;
    QVERIFY2(dunkel, "the address is drawn");

    // The wheel scrolls back up, and the bar follows.
    const QPoint mitte = form.Ausgabe->rect().center();
    QWheelEvent rad(mitte, form.Ausgabe->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.Ausgabe, &rad);
    QVERIFY(form.Ausgabe->Ausschnitt() < ab);
    QCOMPARE(form.Bildlauf->value(), form.Ausgabe->Ausschnitt());

    // A short recipe starts at the top again, without the bar.
    form.Anzeigen(QStringLiteral("Kurz"));
    QCOMPARE(form.Ausgabe->Ausschnitt(), 0);
    QCOMPARE(form.Ausgabe->Seitenhoehe(), form.Ausgabe->height());
    QVERIFY(!form.Bildlauf->isVisible());
}

void TestMxRezepte::sehrLangeZubereitung() {
    // Many lines, words of every length and runs of blanks: each line is still the longest
    // run that fits, however far into the text it starts.
    QString text;
    for (int i = 0; text.size() < 12000; ++i) {
        text += QString(1 + (i * 7919) % 23, QChar(u'a' + i % 26));
        text += QString(1 + (i % 11 == 0 ? 4 : 0), u' ');
    }
    text = text.trimmed();
    QVector<ui::Druckaufruf> zeilen;
    pruefeZubereitung(text, 50, zeilen);
}

void TestMxRezepte::langerTitelBleibtMittig() {
    // Too wide for one line even as the longest name the entry form takes: every part is
    // centred on its own line instead of running past both edges, and no word is split.
    const QString name = QStringLiteral("WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWWWW WWWWWWWWW");
    db_->Cocktail(name);

    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(name);
    const QVector<ui::Druckaufruf> gedruckt = form.Ausgabe->Gedruckt();
    const qsizetype zutaten = stelle(gedruckt, QStringLiteral("Zutaten"));
    QVERIFY(zutaten >= 2);

    Messung m;
    QStringList teile;
    double y = 0;
    for (const ui::Druckaufruf& d : gedruckt.mid(0, zutaten)) {
        QCOMPARE(d.groesse, 14.0);
        QCOMPARE(d.y, y);
        QCOMPARE(d.x, halbGerade((Flaechenbreite - m.breite(d.text, 14, true)) / 2));
        teile << d.text;
        y = m.nachZeilen(y, QStringLiteral("14f"));
    }
    // Breaks fall between the words, the blanks at them are dropped.
    QCOMPARE(teile.join(u' '), name);
    QCOMPARE(gedruckt.at(zutaten).y, m.nachZeilen(gedruckt.at(zutaten - 1).y, QStringLiteral("14f 9")));
    pruefeRaender();
}

void TestMxRezepte::spaeteBemerkung_data() {
    QTest::addColumn<QString>("menge");
    QTest::addColumn<bool>("springt");  // not even the remark's first blank fits behind the ingredient

    QTest::newRow("bricht am Rest der Zeile")
        << QStringLiteral("2 cl frisch gepresster, gut gekühlter") << false;

    // An amount that fills the line so far that only less than a blank is left.
    Messung m;
    const auto breite = [&m](const QString& s) { return m.breite(s, 9, false); };
    QString menge = QStringLiteral("2");
    while (breite(menge + QStringLiteral("  Zitronensaft")) < Flaechenbreite) menge += u' ';
    QVERIFY(breite(menge + QStringLiteral(" Zitronensaft")) < Flaechenbreite);
    QTest::newRow("kein Zeichen passt mehr") << menge << true;
}

void TestMxRezepte::spaeteBemerkung() {
    QFETCH(QString, menge);
    QFETCH(bool, springt);
    const QString bemerkung = QStringLiteral(
        "durch ein feines Sieb gegossen, damit weder Kerne noch Fruchtfleisch ins Glas kommen, "
        "und bis zum Gebrauch im Kühlschrank aufbewahrt");
    const int saft = db_->Zutat(QStringLiteral("Zitronensaft"));
    const int c = db_->Cocktail(QStringLiteral("Sauer"));
    db_->Zutatenzeile(c, saft, menge, 0, QString(), true, bemerkung);

    MxRezepte& form = MxRezepte::Instanz();
    form.Anzeigen(QStringLiteral("Sauer"));
    const QVector<ui::Druckaufruf> gedruckt = form.Ausgabe->Gedruckt();
    const qsizetype zutat = stelle(gedruckt, menge + QStringLiteral(" Zitronensaft"));
    const qsizetype deko = stelle(gedruckt, QStringLiteral("Dekoration"));
    QVERIFY(zutat >= 0 && deko > zutat + 2);

    Messung m;
    const ui::Druckaufruf& vorne = gedruckt.at(zutat);
    const double x = halbGerade(vorne.x + m.breite(vorne.text, 9, false));
    const QVector<ui::Druckaufruf> zeilen = gedruckt.mid(zutat + 1, deko - zutat - 1);
    const QString text = QStringLiteral(" (") + bemerkung + u')';
    if (!springt) {
        // The fixture matters only if the full width would have taken more.
        QVERIFY(m.breite(zeilen.first().text + text.at(zeilen.first().text.size()), 9, false) <
                Flaechenbreite);
    }
    pruefeUmbruch(m, zeilen, text, x, vorne.y, springt);
    if (QTest::currentTestFailed()) return;
    pruefeRaender();
}

// The surface is reached by Tab like any control and scrolls by keys: a line, a page, the ends.
void TestMxRezepte::tastenRollen() {
    QString zubereitung;
    for (int i = 1; i <= 120; ++i) zubereitung += QStringLiteral("Schritt %1\n").arg(i);
    db_->Cocktail(QStringLiteral("Lang"), QString(), zubereitung);
    MxRezepte& form = MxRezepte::Instanz();
    form.Show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.BAnzeigen->setFocus();
    form.BAnzeigen->click();
    QTest::keyClick(form.BAnzeigen, Qt::Key_Tab);
    ui::PictureBox* flaeche = form.Ausgabe;
    QCOMPARE(QApplication::focusWidget(), flaeche);
    QCOMPARE(flaeche->Ausschnitt(), 0);

    QTest::keyClick(flaeche, Qt::Key_Down);
    const int zeile = flaeche->Ausschnitt();
    QVERIFY(zeile > 0);
    QTest::keyClick(flaeche, Qt::Key_PageDown);
    QVERIFY(flaeche->Ausschnitt() > zeile + flaeche->height() / 2);
    QVERIFY(flaeche->Ausschnitt() <= zeile + flaeche->height());
    QCOMPARE(form.Bildlauf->value(), flaeche->Ausschnitt());
    QTest::keyClick(flaeche, Qt::Key_End);
    QCOMPARE(flaeche->Ausschnitt(), flaeche->Seitenhoehe() - flaeche->height());
    QTest::keyClick(flaeche, Qt::Key_PageUp);
    QVERIFY(flaeche->Ausschnitt() < flaeche->Seitenhoehe() - flaeche->height());
    QTest::keyClick(flaeche, Qt::Key_Home);
    QCOMPARE(flaeche->Ausschnitt(), 0);
    QTest::keyClick(flaeche, Qt::Key_Up);
    QCOMPARE(flaeche->Ausschnitt(), 0);
}

QTEST_MAIN(TestMxRezepte)
#include "tst_MxRezepte.moc"
