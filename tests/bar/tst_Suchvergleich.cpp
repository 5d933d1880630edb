// The setup window's search against the three statements it was first written with: on the
// sample collection, on a generated one and on a fixture of the odd rows a foreign file may hold,
// each setup in turn and each search once more, the list and both scratch tables (definition,
// rows in row order, values and their types) and the schema's rows must come out the same.
#include <QtTest>
#include <memory>

#include "Sammlungsgenerator.h"
#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "data/Datenbank.h"
#include "sammlung/Beispiele.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/Steuerelemente.h"

namespace {

// The search as it first was, kept word for word: the reference.
const QString AltA = QStringLiteral(
    "SELECT a.name, count(b.zutat) as [Zutaten] INTO tempA FROM cocktails a INNER JOIN zutatenliste b ON "
    "a.nr "
    "= b.cocktail INNER JOIN (zutatensetup c INNER JOIN zutatensetupvorrat d ON c.nr = d.setup) ON b.zutat = "
    "d.zutat WHERE b.pflicht = TRUE AND c.name = ? GROUP BY a.name");
const QString AltB = QStringLiteral(
    "SELECT a.name, count(b.zutat) as [Zutaten] INTO tempB FROM cocktails a INNER JOIN zutatenliste b ON "
    "a.nr "
    "= b.cocktail WHERE b.pflicht = TRUE GROUP BY name");
const QString AltVergleich = QStringLiteral(
    "SELECT a.name FROM tempA a INNER JOIN tempB b ON a.name = b.name WHERE a.Zutaten = b.Zutaten");

using Aufbau = std::function<void(TestDatenbank&)>;

QStringList eintraege(const ui::ListBox* liste) {
    QStringList texte;
    for (int i = 0; i < liste->ListCount(); ++i) texte << liste->List(i);
    return texte;
}

std::shared_ptr<db::Database> oeffnen(const QString& pfad) {
    return HauptModul::Arbeitsbereich->OpenDatabase(pfad, false, false, QString());
}

// The old search on the reference file: the table in the way dropped, then made anew; the list
// sorted by the same sorted list box the window uses.
QStringList alteSuche(db::Database& d, const QString& setup) {
    for (const auto& [tabelle, sql] :
         {std::pair{QStringLiteral("tempA"), AltA}, {QStringLiteral("tempB"), AltB}}) {
        if (d.Tabellennamen().contains(tabelle, Qt::CaseInsensitive))
            d.SqlAusfuehren(QStringLiteral("DROP TABLE ") + tabelle);
        if (tabelle == QLatin1String("tempA"))
            d.Execute(sql, {setup});
        else
            d.Execute(sql);
    }
    ui::ListBox liste(nullptr, 0, 0, 1000, 1000, true);
    db::Recordset satz = d.OpenRecordset(AltVergleich);
    for (; !satz.Eof(); satz.MoveNext()) liste.AddItem(satz.Fields(0).Value().toString());
    satz.Close();
    return eintraege(&liste);
}

// What a user may look at after a search: the schema's rows in their order, and each scratch
// table's rows in row order with every value and its type.
QStringList stand(db::Database& d) {
    QStringList zeilen = pruefung::Inhalt(
        d, QStringLiteral("SELECT rowid, type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
    for (const char* tabelle : {"tempA", "tempB"})
        zeilen << pruefung::Inhalt(d,
                                   QStringLiteral("SELECT rowid, quote(name), typeof(name), quote(Zutaten), "
                                                  "typeof(Zutaten) FROM %1 ORDER BY rowid")
                                       .arg(QLatin1String(tabelle)),
                                   QLatin1String(tabelle) + u' ');
    zeilen << pruefung::Inhalt(d, QStringLiteral("PRAGMA main.secure_delete"),
                               QStringLiteral("secure_delete "));
    return zeilen;
}

// Odd rows a file from elsewhere may hold, each beside a plain mixable cocktail:
//   two cocktails of one name (summed per name), one half mixable; a name whose cocktails only
//   together balance (two setups of one name count a line twice); mandatory lines without
//   ingredient; lines of no cocktail or of a missing one; Null and empty names; pflicht values
//   other than TRUE; a stock row without ingredient; names that differ in case only.
void sonderfaelle(TestDatenbank& t) {
    const int rum = t.Zutat(QStringLiteral("Rum"));
    const int cola = t.Zutat(QStringLiteral("Cola"));
    const int minze = t.Zutat(QStringLiteral("Minze"));
    const int limette = t.Zutat(QStringLiteral("Limette"));
    const auto cocktail = [&](const QString& name, const QList<int>& pflicht) {
        const int nr = t.Cocktail(name);
        for (const int zutat : pflicht) t.Zutatenzeile(nr, zutat, QStringLiteral("2 cl"));
        return nr;
    };
    cocktail(QStringLiteral("Cuba Libre"), {rum, cola});
    cocktail(QStringLiteral("Zwilling"), {rum, cola});
    cocktail(QStringLiteral("Zwilling"), {rum});
    cocktail(QStringLiteral("Halbzwilling"), {rum});
    cocktail(QStringLiteral("Halbzwilling"), {minze});
    cocktail(QStringLiteral("Ausgleich"), {rum});
    cocktail(QStringLiteral("Ausgleich"), {minze});
    cocktail(QStringLiteral("Rumdoppel"), {rum, limette});
    cocktail(QStringLiteral("mojito"), {rum});
    cocktail(QStringLiteral("Mojito"), {rum, cola});
    cocktail(QStringLiteral("MOJITO"), {rum});
    cocktail(QString(), {rum});
    cocktail(QStringLiteral("Ohne Optionale"), {});
    const int ohneZutat = cocktail(QStringLiteral("Ohne Zutat"), {});
    const int halbLeer = cocktail(QStringLiteral("Halb leer"), {rum});
    t.Sql(QStringLiteral(
              "INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES (?, NULL, 1), (?, NULL, 1), "
              "(?, NULL, 1)"),
          {ohneZutat, ohneZutat, halbLeer});
    t.Sql(QStringLiteral("INSERT INTO cocktails (name) VALUES (NULL), (NULL), ('')"));
    t.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, pflicht) SELECT nr, ?, 1 FROM cocktails "
                         "WHERE name IS NULL OR name = ''"),
          {rum});
    t.Sql(QStringLiteral(
              "INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES (NULL, ?, 1), (99999, ?, 1)"),
          {rum, rum});
    const int schein = cocktail(QStringLiteral("Schein"), {rum});
    t.Sql(
        QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES (?, ?, -1), (?, ?, NULL), "
                       "(?, ?, 2)"),
        {schein, cola, schein, cola, schein, cola});

    const int einfach = t.Setup(QStringLiteral("Einfach"));
    for (const int z : {rum, cola}) t.Vorrat(einfach, z);
    const int doppelEins = t.Setup(QStringLiteral("Doppel"));
    t.Vorrat(doppelEins, rum);
    const int doppelZwei = t.Setup(QStringLiteral("Doppel"));
    for (const int z : {rum, cola}) t.Vorrat(doppelZwei, z);
    t.Sql(QStringLiteral("INSERT INTO zutatensetupvorrat (setup, zutat) VALUES (?, NULL)"), {einfach});
    t.Setup(QStringLiteral("Leer"));
}

// How many entries the list held each time it was drawn.
struct Zeichnungen : QObject {
    explicit Zeichnungen(ui::ListBox* liste) : liste_(liste) { liste->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Paint) eintraege << liste_->count();
        return false;
    }
    QList<int> eintraege;

private:
    ui::ListBox* liste_;
};

}  // namespace

Q_DECLARE_METATYPE(Aufbau)

class TestSuchvergleich : public QObject {
    Q_OBJECT

private slots:
    void gleichWieDieDreiAnweisungen_data();
    void gleichWieDieDreiAnweisungen();
};

void TestSuchvergleich::gleichWieDieDreiAnweisungen_data() {
    QTest::addColumn<Aufbau>("aufbau");
    QTest::addColumn<bool>("inEinemZug");  // the one pass finds the list, not the three stages
    QTest::newRow("Beispielsammlung") << Aufbau([](TestDatenbank& t) {
        QFile json(QStringLiteral(BEISPIELE_JSON));
        QVERIFY(json.open(QIODevice::ReadOnly));
        beispiele::EinfuegenAus(t.Db(), json.readAll());
    }) << true;
    QTest::newRow("erzeugte Sammlung") << Aufbau([](TestDatenbank& t) {
        bench::Sammlungsauftrag auftrag;
        auftrag.cocktails = 4000;
        auftrag.saat = 7;
        const QString pfad = t.Ordner() + QStringLiteral("/erzeugt.mdb");
        bench::SammlungErzeugen(pfad, auftrag);
        HauptModul::Datenbank = oeffnen(pfad);
    }) << true;
    QTest::newRow("Sonderfälle") << Aufbau(sonderfaelle) << true;
    // A cocktail number that is not a whole number cannot be a key of the one pass: the three
    // stages take over and find the same.
    QTest::newRow("Text als Cocktailnummer") << Aufbau([](TestDatenbank& t) {
        sonderfaelle(t);
        t.Sql(QStringLiteral("INSERT INTO zutatenliste (cocktail, zutat, pflicht) VALUES ('x', 1, 1)"));
    }) << false;
}

void TestSuchvergleich::gleichWieDieDreiAnweisungen() {
    QFETCH(Aufbau, aufbau);
    QFETCH(bool, inEinemZug);
    TestDatenbank t;
    MsgBoxRecorder boxen;
    aufbau(t);
    db::Database& programm = *HauptModul::Datenbank;
    const QString referenzPfad = t.Ordner() + QStringLiteral("/referenz.mdb");
    QVERIFY(QFile::copy(programm.Name(), referenzPfad));
    const std::shared_ptr<db::Database> referenz = oeffnen(referenzPfad);

    MxZutaten& form = MxZutaten::Instanz();
    form.Show();  // the first setup's search
    QVERIFY(form.CSetup->ListCount() > 0);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Zeichnungen zeichnungen(form.LCocktails);
    int gefunden = 0;
    for (int i = 0; i < form.CSetup->ListCount(); ++i) {
        if (i > 0) form.CSetup->SetListIndex(i);
        const QString setup = form.CSetup->Text();
        for (int mal = 0; mal < 2; ++mal) {
            if (mal > 0) {
                // The one pass draws the whole list before it returns, without the event loop;
                // the three stages leave the drawing to the loop.
                zeichnungen.eintraege.clear();
                form.InitCocktails();
                QCOMPARE(zeichnungen.eintraege,
                         inEinemZug ? QList<int>{form.LCocktails->count()} : QList<int>{});
            }
            const QStringList erwartet = alteSuche(*referenz, setup);
            QCOMPARE(eintraege(form.LCocktails), erwartet);
            QCOMPARE(stand(programm), stand(*referenz));
            gefunden += static_cast<int>(erwartet.size());
        }
    }
    // A comparison of empty lists would show little.
    QVERIFY(gefunden > 0);
    QCOMPARE(boxen.Prompts(), QStringList{});
    ui::AlleFormenVerwerfen();
    HauptModul::Datenbank.reset();
}

QTEST_MAIN(TestSuchvergleich)
#include "tst_Suchvergleich.moc"
