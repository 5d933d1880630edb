// The ingredient line dialog: its design values, the two ingredient lists, the mandatory mark,
// and how an amount-and-unit cell is split and written again.
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxNeu.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

namespace {

// Keeps the list order, which the tests for sorting and for the units rely on.
QStringList Liste(const ui::ComboBox* combo) {
    QStringList eintraege;
    for (int i = 0; i < combo->ListCount(); ++i) eintraege << combo->List(i);
    return eintraege;
}

// The expected content of both unit lists, in order. The ingredient's unit starts at the first
// entry, "cl", while the variation's unit starts empty although its list is the same.
const QStringList Einheiten{"cl", "dash (Spritzer)", "Barlöffel", "zum Auffüllen"};

// Also shows the window on each call, so that tests can press its buttons and then work with the
// dialog they open.
MxCocktailEingabe& Eingabe() {
    MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
    eingabe.Show();
    return eingabe;
}

// A line in row 1 of the entry window, as a former change or an older program version left it.
void ZeileEins(const QStringList& spalten) {
    // The values go into the columns from the left: number, ingredient, amount with unit,
    // variation, its amount with unit, mandatory mark, description. A shorter list leaves the
    // remaining columns as they were.
    ui::FlexGrid* raster = Eingabe().TZutaten;
    // Header, the line itself and the empty last row.
    raster->SetRows(3);
    for (int spalte = 0; spalte < spalten.size(); ++spalte) raster->SetTextMatrix(1, spalte, spalten[spalte]);
    // "Edit" takes the current row, so without this the buttons might act on another one.
    raster->SetRow(1);
}

// "Edit" on the current row of the entry window.
MxCocktailZutaten& Bearbeiten() {
    // The current row must hold a line. On the empty last row the button opens nothing, and
    // Instanz() would then load a dialog in add mode that looks like a result of the click.
    Eingabe().BZutatenEdit->click();
    return MxCocktailZutaten::Instanz();
}

}  // namespace

// Most tests follow a line on its round trip: a cell of the entry window's grid is split into the
// dialog's fields by "Edit", and OK joins the fields into a cell again. The tests check both ends,
// the fields and the grid.
class TestMxCocktailZutaten : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // The dialog at its design values, as every load leaves it.
    static void entwurfPruefen(MxCocktailZutaten& dialog) {
        // The caller must have stored Gin as the only ingredient, since the list is compared with
        // exactly that. A failed QCOMPARE marks the test as failed but returns only from this
        // helper, not from the test that called it.
        QCOMPARE(dialog.CZutat->Text(), QString());
        QCOMPARE(dialog.EZutatMenge->Text(), QString());
        QCOMPARE(dialog.CZutatEinheit->Text(), QStringLiteral("cl"));
        QCOMPARE(dialog.CVariation->Text(), QString());
        QCOMPARE(dialog.EVariationMenge->Text(), QString());
        QCOMPARE(dialog.EVariationEinheit->Text(), QString());
        QCOMPARE(dialog.EBeschreibung->Text(), QString());
        // A new line is mandatory unless the user clears the box; an opened line takes its state
        // from column 5 instead.
        QCOMPARE(dialog.APflicht->Value(), 1);
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Hinzufügen"));
        QCOMPARE(Liste(dialog.CZutatEinheit), Einheiten);
        QCOMPARE(Liste(dialog.EVariationEinheit), Einheiten);
        QCOMPARE(Liste(dialog.CZutat), QStringList{"Gin"});
        QCOMPARE(dialog.CZutat->ListIndex(), -1);
    }

private slots:
    // The expected amounts use a decimal comma, so the locale is fixed once before the first test
    // and the results do not depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void init() { Aufbauen(); }
    void cleanup() {
        Abbauen(true);
        // One test switches the default locale. Resetting it here, and not at the end of that
        // test, also works when a check fails and leaves the test early.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void entwurf() {
        datenbank_->Zutat(QStringLiteral("Gin"));
        MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zutaten"));
        QCOMPARE(dialog.size(), QSize(393, 233));
        QCOMPARE(dialog.palette().color(QPalette::Window), ui::Farbe(ui::HellGelb));
        QCOMPARE(dialog.CZutat->geometry(), QRect(112, 8, 201, 24));
        QCOMPARE(dialog.EZutatMenge->geometry(), QRect(112, 40, 57, 24));
        QCOMPARE(dialog.CZutatEinheit->geometry(), QRect(176, 40, 137, 24));
        QCOMPARE(dialog.BZutatNeu->geometry(), QRect(320, 40, 65, 25));
        QCOMPARE(dialog.CVariation->geometry(), QRect(112, 72, 201, 24));
        QCOMPARE(dialog.EVariationMenge->geometry(), QRect(112, 104, 57, 24));
        QCOMPARE(dialog.EVariationEinheit->geometry(), QRect(176, 104, 137, 24));
        QCOMPARE(dialog.EBeschreibung->geometry(), QRect(112, 136, 201, 24));
        QCOMPARE(dialog.APflicht->geometry(), QRect(8, 168, 305, 17));
        QCOMPARE(dialog.BHinzufuegen->geometry(), QRect(8, 200, 105, 25));
        QCOMPARE(dialog.BAbbrechen->geometry(), QRect(120, 200, 105, 25));
        const QStringList beschriftungen{dialog.LZutat->Caption(),        dialog.LZutatMenge->Caption(),
                                         dialog.LVariation->Caption(),    dialog.LVariationMenge->Caption(),
                                         dialog.LBeschreibung->Caption(), dialog.APflicht->Caption(),
                                         dialog.BZutatNeu->Caption(),     dialog.BAbbrechen->Caption()};
        QCOMPARE(beschriftungen, (QStringList{"Zutat", "Menge", "Variation", "Menge", "Beschreibung",
                                              "Pflichtzutat", "Neu", "Abbrechen"}));
        // Style 0 lets the user type text that is not in the list; other tests depend on it when
        // they enter Wodka without storing it as an ingredient.
        for (const ui::ComboBox* combo :
             {dialog.CZutat, dialog.CZutatEinheit, dialog.CVariation, dialog.EVariationEinheit})
            QCOMPARE(combo->Style(), 0);
        entwurfPruefen(dialog);
    }

    // Every load starts from the design values again, whatever the last one was left with.
    void entwurfNachEntladen() {
        datenbank_->Zutat(QStringLiteral("Gin"));
        // Every field checked afterwards gets a value other than its design value: the unit is not
        // "cl", the empty column 5 clears the mandatory box and the caption changes. A field that
        // kept its old content would therefore be noticed.
        ZeileEins({"1", "Rum", "2 dash (Spritzer)", "Gin", "1 cl", "", "dunkel"});
        MxCocktailZutaten& dialog = Bearbeiten();
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
        dialog.BAbbrechen->click();
        // Only when the dialog is unloaded is the next Instanz() a new load, which is what the
        // last check is about.
        QVERIFY(!MxCocktailZutaten::IstGeladen());
        entwurfPruefen(MxCocktailZutaten::Instanz());
    }

    // Both lists hold every ingredient in the program's text order, nothing chosen.
    void initZutat() {
        for (const char* name : {"Zitronensaft", "rum", "Äpfelkorn", "Gin", "Ananassaft"})
            datenbank_->Zutat(QString::fromUtf8(name));
        MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
        // The order ignores case and sorts Ä with A: "Ananassaft" comes before "Äpfelkorn" because
        // n precedes p, and "rum" stands before "Zitronensaft". A comparison by character code
        // would put "rum" behind "Zitronensaft" and "Äpfelkorn" last.
        const QStringList erwartet{"Ananassaft", "Äpfelkorn", "Gin", "rum", "Zitronensaft"};
        QCOMPARE(Liste(dialog.CZutat), erwartet);
        QCOMPARE(Liste(dialog.CVariation), erwartet);
        QCOMPARE(dialog.CZutat->ListIndex(), -1);
        QCOMPARE(dialog.CVariation->ListIndex(), -1);
    }

    // "Neu" adds an ingredient through the new-name dialog, which refills both lists: the two
    // ingredient fields are emptied, the rest of the line and the mode stay.
    void neueZutat() {
        datenbank_->Zutat(QStringLiteral("Rum"));
        ZeileEins({"1", "Rum", "4 cl", "Rum", "2 cl", "", "weiß"});
        MxCocktailZutaten& dialog = Bearbeiten();
        // Chooses Rum by its index, so that there is a real selection which the refill has to
        // clear; the expected index afterwards is -1.
        dialog.CVariation->SetListIndex(0);

        dialog.BZutatNeu->click();
        MxNeu& neu = MxNeu::Instanz();
        QVERIFY(neu.isVisible());
        QCOMPARE(neu.AName->Caption(), QStringLiteral("Zutat"));
        // The alcohol control belongs to new ingredients only. isVisibleTo asks whether it would
        // be visible within its dialog, independently of whether the dialog itself is on screen.
        QVERIFY(neu.AAlkohol->isVisibleTo(&neu));
        neu.EName->SetText(QStringLiteral("Cachaça"));
        neu.BHinzufuegen->click();

        // The same object must still be loaded; a reloaded dialog would have lost the amount, the
        // description and the change mode checked below.
        QCOMPARE(&MxCocktailZutaten::Instanz(), &dialog);
        QCOMPARE(Liste(dialog.CZutat), (QStringList{"Cachaça", "Rum"}));
        QCOMPARE(Liste(dialog.CVariation), (QStringList{"Cachaça", "Rum"}));
        QCOMPARE(dialog.CZutat->Text(), QString());
        QCOMPARE(dialog.CVariation->Text(), QString());
        QCOMPARE(dialog.CZutat->ListIndex(), -1);
        QCOMPARE(dialog.CVariation->ListIndex(), -1);
        QCOMPARE(dialog.EZutatMenge->Text(), QStringLiteral("4"));
        QCOMPARE(dialog.EBeschreibung->Text(), QStringLiteral("weiß"));
        // Column 5 of the line was empty, so the box was cleared on opening. A reset to the design
        // values would bring back 1.
        QCOMPARE(dialog.APflicht->Value(), 0);
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
    }

    // Only the exact text "Pflicht" opens a line as mandatory.
    void pflichtBeimStart_data() {
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<int>("wert");
        // Only the first of these cells matches; a different case or one trailing blank is enough
        // to open the line with the box cleared.
        QTest::newRow("Pflicht") << "Pflicht" << 1;
        QTest::newRow("pflicht klein") << "pflicht" << 0;
        QTest::newRow("PFLICHT groß") << "PFLICHT" << 0;
        QTest::newRow("Pflicht mit Leerzeichen") << "Pflicht " << 0;
        QTest::newRow("leer") << "" << 0;
    }
    void pflichtBeimStart() {
        QFETCH(QString, zelle);
        QFETCH(int, wert);
        ZeileEins({"1", "Gin", "4 cl", "", "", zelle, ""});
        QCOMPARE(Bearbeiten().APflicht->Value(), wert);
    }

    // A new line: every column as the fields say, column 5 from the check box.
    void neueZeile_data() {
        QTest::addColumn<int>("pflicht");
        QTest::addColumn<QString>("spalte5");
        QTest::newRow("Pflichtzutat") << 1 << "Pflicht";
        QTest::newRow("keine Pflichtzutat") << 0 << "";
    }
    void neueZeile() {
        QFETCH(int, pflicht);
        QFETCH(QString, spalte5);
        // Opens the dialog in add mode, so the fields start from the design values and the test
        // sets only what should differ.
        Eingabe().BZutatenNeu->click();
        MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
        dialog.CZutat->SetText(QStringLiteral("Gin"));
        // The blanks check the trimming: " 4 " must arrive as "4 cl". The unit is not set here, so
        // "cl" comes from the default.
        dialog.EZutatMenge->SetText(QStringLiteral(" 4 "));
        dialog.CVariation->SetText(QStringLiteral("Wodka"));
        dialog.EVariationMenge->SetText(QStringLiteral("3"));
        // The variation's unit has no default, so it has to be entered for the cell "3 Barlöffel"
        // to come about.
        dialog.EVariationEinheit->SetText(QStringLiteral("Barlöffel"));
        dialog.EBeschreibung->SetText(QStringLiteral("London Dry"));
        // A click toggles the box, which starts at 1. It is therefore clicked once for 0 and left
        // alone for 1.
        if (dialog.APflicht->Value() != pflicht) dialog.APflicht->click();
        dialog.BHinzufuegen->click();

        QVERIFY(!MxCocktailZutaten::IstGeladen());
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TZutaten;
        // The line took over the former empty row 1, and a new empty row 2 was added behind it.
        QCOMPARE(raster->Rows(), 3);
        QStringList zeile;
        for (int spalte = 0; spalte < 7; ++spalte) zeile << raster->TextMatrix(1, spalte);
        QCOMPARE(zeile, (QStringList{"1", "Gin", "4 cl", "Wodka", "3 Barlöffel", spalte5, "London Dry"}));
    }

    // What "Edit" shows of a cell, and what OK without changes writes back: the same cell, only a
    // decimal point turning into the user's decimal comma. Column 4 is split the same way.
    void zerlegen_data() {
        // For each cell: the amount and the unit that "Edit" must show, and the cell that OK must
        // then write. Joining has to undo the splitting, or merely opening and confirming a line
        // would change it.
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("einheit");
        QTest::addColumn<QString>("wieder");
        QTest::newRow("4 cl → 4 | cl") << "4 cl"
                                       << "4"
                                       << "cl"
                                       << "4 cl";
        QTest::newRow("10 cl → 10 | cl") << "10 cl"
                                         << "10"
                                         << "cl"
                                         << "10 cl";
        // The unit contains a blank itself. The split comes after the amount, not at the last
        // blank, so "dash (Spritzer)" stays whole.
        QTest::newRow("2 dash (Spritzer)") << "2 dash (Spritzer)"
                                           << "2"
                                           << "dash (Spritzer)"
                                           << "2 dash (Spritzer)";
        QTest::newRow("1 Barlöffel") << "1 Barlöffel"
                                     << "1"
                                     << "Barlöffel"
                                     << "1 Barlöffel";
        // A cell that does not begin with a number goes into the unit as a whole. With the amount
        // empty, OK must not put a blank in front of it.
        QTest::newRow("zum Auffüllen → | zum Auffüllen") << "zum Auffüllen"
                                                         << ""
                                                         << "zum Auffüllen"
                                                         << "zum Auffüllen";
        QTest::newRow("1.5 cl → 1,5 | cl") << "1.5 cl"
                                           << "1,5"
                                           << "cl"
                                           << "1,5 cl";
        QTest::newRow("0.5 cl → 0,5 | cl") << "0.5 cl"
                                           << "0,5"
                                           << "cl"
                                           << "0,5 cl";
        // The trailing zero stays, so the amount is kept as text with only its separator
        // exchanged; turning it into a number and back would give "1,5".
        QTest::newRow("1.50 cl → 1,50 | cl") << "1.50 cl"
                                             << "1,50"
                                             << "cl"
                                             << "1,50 cl";
        // The separating blank marks the 4 as an amount although no unit follows. It is written
        // again, because "4" without the blank would be read as a unit the next time.
        QTest::newRow("4␣ → 4 | leer") << "4 "
                                       << "4"
                                       << ""
                                       << "4 ";
        // Two empty fields give an empty cell, not a single blank.
        QTest::newRow("leer") << ""
                              << ""
                              << ""
                              << "";
        QTest::newRow("1,5 cl → 1,5 | cl") << "1,5 cl"
                                           << "1,5"
                                           << "cl"
                                           << "1,5 cl";
        QTest::newRow("0,5 cl → 0,5 | cl") << "0,5 cl"
                                           << "0,5"
                                           << "cl"
                                           << "0,5 cl";
        QTest::newRow("19 cl → 19 | cl") << "19 cl"
                                         << "19"
                                         << "cl"
                                         << "19 cl";
        QTest::newRow("99 cl → 99 | cl") << "99 cl"
                                         << "99"
                                         << "cl"
                                         << "99 cl";
        QTest::newRow("1/2 cl → 1/2 | cl") << "1/2 cl"
                                           << "1/2"
                                           << "cl"
                                           << "1/2 cl";
        // A range counts as an amount too, so the amount field may hold more than a plain number.
        QTest::newRow("2-3 dash (Spritzer)") << "2-3 dash (Spritzer)"
                                             << "2-3"
                                             << "dash (Spritzer)"
                                             << "2-3 dash (Spritzer)";
        // Zero is an amount like any other and must not be treated as an empty field.
        QTest::newRow("0 cl → 0 | cl") << "0 cl"
                                       << "0"
                                       << "cl"
                                       << "0 cl";
        // The amount itself contains a blank here. Splitting at the first blank would give "1" and
        // "1/2 cl"; the fraction has to stay with the whole number.
        QTest::newRow("1 1/2 cl → 1 1/2 | cl") << "1 1/2 cl"
                                               << "1 1/2"
                                               << "cl"
                                               << "1 1/2 cl";
        // With two points this is no decimal number, so the points are not turned into commas,
        // unlike in "1.5 cl".
        QTest::newRow("1.5.2 cl bleibt") << "1.5.2 cl"
                                         << "1.5.2"
                                         << "cl"
                                         << "1.5.2 cl";
        // Just one blank is the separator. The second belongs to the unit " cl", and joining gives
        // "4" + " " + " cl", the same cell with both blanks.
        QTest::newRow("4␣␣cl → 4 | ␣cl") << "4  cl"
                                         << "4"
                                         << " cl"
                                         << "4  cl";
        QTest::newRow("4 cl␣ → 4 | cl␣") << "4 cl "
                                         << "4"
                                         << "cl "
                                         << "4 cl ";
        QTest::newRow("cl → | cl") << "cl"
                                   << ""
                                   << "cl"
                                   << "cl";
        // Without a blank there is nothing to split, so even a bare number lands in the unit and
        // the amount stays empty.
        QTest::newRow("4 ohne Leerzeichen → | 4") << "4"
                                                  << ""
                                                  << "4"
                                                  << "4";
        // The leading blank keeps the cell from beginning with a number, so all of it, blank
        // included, becomes the unit.
        QTest::newRow("␣4 cl → | ␣4 cl") << " 4 cl"
                                         << ""
                                         << " 4 cl"
                                         << " 4 cl";
        // A number further inside does not count; only one at the very start is taken as the
        // amount.
        QTest::newRow("ca. 4 cl → | ca. 4 cl") << "ca. 4 cl"
                                               << ""
                                               << "ca. 4 cl"
                                               << "ca. 4 cl";
    }
    void zerlegen() {
        QFETCH(QString, zelle);
        QFETCH(QString, menge);
        QFETCH(QString, einheit);
        QFETCH(QString, wieder);
        // The same text goes into columns 2 and 4, so each data row tests the ingredient's amount
        // and the variation's amount together.
        ZeileEins({"1", "Gin", zelle, "Wodka", zelle, "Pflicht", ""});
        MxCocktailZutaten& dialog = Bearbeiten();
        QCOMPARE(dialog.EZutatMenge->Text(), menge);
        QCOMPARE(dialog.CZutatEinheit->Text(), einheit);
        QCOMPARE(dialog.EVariationMenge->Text(), menge);
        QCOMPARE(dialog.EVariationEinheit->Text(), einheit);

        // OK without touching a field, so every difference in the cell comes from splitting and
        // joining alone.
        dialog.BHinzufuegen->click();
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TZutaten;
        // In change mode the line is written back to its row, and no new last row is added.
        QCOMPARE(raster->Rows(), 3);
        QCOMPARE(raster->TextMatrix(1, 2), wieder);
        QCOMPARE(raster->TextMatrix(1, 4), wieder);
    }

    // Whatever amount and unit the user gives, the cell written is the amount trimmed, one blank
    // and the unit; "Edit" and OK then write that cell once more.
    void zusammensetzenUndWieder_data() {
        // The third column is the cell after the first OK in add mode, the fourth the cell after
        // "Edit" and OK. They differ only where opening the line changes the decimal separator.
        QTest::addColumn<QString>("menge");
        QTest::addColumn<QString>("einheit");
        QTest::addColumn<QString>("zelle");
        QTest::addColumn<QString>("wieder");
        QTest::newRow("4 | cl") << "4"
                                << "cl"
                                << "4 cl"
                                << "4 cl";
        QTest::newRow("␣4␣ | cl") << " 4 "
                                  << "cl"
                                  << "4 cl"
                                  << "4 cl";
        QTest::newRow("leer | cl") << ""
                                   << "cl"
                                   << "cl"
                                   << "cl";
        // An amount of blanks alone is empty after trimming, so the separating blank is dropped as
        // well.
        QTest::newRow("␣␣ | zum Auffüllen") << "  "
                                            << "zum Auffüllen"
                                            << "zum Auffüllen"
                                            << "zum Auffüllen";
        QTest::newRow("4 | leer") << "4"
                                  << ""
                                  << "4 "
                                  << "4 ";
        QTest::newRow("leer | leer") << ""
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("1,5 | cl") << "1,5"
                                  << "cl"
                                  << "1,5 cl"
                                  << "1,5 cl";
        // Add mode writes the point as typed. The comma comes from the next "Edit", which shows
        // "1,5", so the cell changes from "1.5 cl" to "1,5 cl" once and then stays.
        QTest::newRow("1.5 | cl") << "1.5"
                                  << "cl"
                                  << "1.5 cl"
                                  << "1,5 cl";
        QTest::newRow("0,5 | cl") << "0,5"
                                  << "cl"
                                  << "0,5 cl"
                                  << "0,5 cl";
        QTest::newRow("19 | cl") << "19"
                                 << "cl"
                                 << "19 cl"
                                 << "19 cl";
        QTest::newRow("1/2 | cl") << "1/2"
                                  << "cl"
                                  << "1/2 cl"
                                  << "1/2 cl";
        QTest::newRow("2-3 | dash (Spritzer)") << "2-3"
                                               << "dash (Spritzer)"
                                               << "2-3 dash (Spritzer)"
                                               << "2-3 dash (Spritzer)";
        QTest::newRow("1 1/2 | cl") << "1 1/2"
                                    << "cl"
                                    << "1 1/2 cl"
                                    << "1 1/2 cl";
        // Reading the cell back moves the border: "1" and "1/2 cl" become "1 1/2" and "cl". The
        // joined text is the same, so the cell does not change.
        QTest::newRow("1 | 1/2 cl") << "1"
                                    << "1/2 cl"
                                    << "1 1/2 cl"
                                    << "1 1/2 cl";
        QTest::newRow("0 | cl") << "0"
                                << "cl"
                                << "0 cl"
                                << "0 cl";
        QTest::newRow("4 | ␣cl") << "4"
                                 << " cl"
                                 << "4  cl"
                                 << "4  cl";
        QTest::newRow("4 | cl␣") << "4"
                                 << "cl "
                                 << "4 cl "
                                 << "4 cl ";
        // Only the amount is trimmed; the unit keeps its leading blank even when it stands alone.
        QTest::newRow("leer | ␣cl") << ""
                                    << " cl"
                                    << " cl"
                                    << " cl";
        // The number typed into the unit field moves to the amount on the next "Edit", and joining
        // "4" and "cl" gives the same cell again.
        QTest::newRow("leer | 4 cl") << ""
                                     << "4 cl"
                                     << "4 cl"
                                     << "4 cl";
        QTest::newRow("ca. 4 | cl") << "ca. 4"
                                    << "cl"
                                    << "ca. 4 cl"
                                    << "ca. 4 cl";
        // Trimming removes blanks only, so a tab stays part of the amount and of the cell, in
        // front as well as behind.
        QTest::newRow("Tab 4 | cl") << "\t4"
                                    << "cl"
                                    << "\t4 cl"
                                    << "\t4 cl";
        QTest::newRow("4 Tab | cl") << "4\t"
                                    << "cl"
                                    << "4\t cl"
                                    << "4\t cl";
    }
    void zusammensetzenUndWieder() {
        QFETCH(QString, menge);
        QFETCH(QString, einheit);
        QFETCH(QString, zelle);
        QFETCH(QString, wieder);
        Eingabe().BZutatenNeu->click();
        MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
        dialog.CZutat->SetText(QStringLiteral("Gin"));
        dialog.EZutatMenge->SetText(menge);
        // Set in every case, also to an empty text, since otherwise the default "cl" would end up
        // in the cell.
        dialog.CZutatEinheit->SetText(einheit);
        dialog.EVariationMenge->SetText(menge);
        dialog.EVariationEinheit->SetText(einheit);
        dialog.BHinzufuegen->click();
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TZutaten;
        QCOMPARE(raster->TextMatrix(1, 2), zelle);
        QCOMPARE(raster->TextMatrix(1, 4), zelle);

        // The first round may still change the decimal separator; the second shows that the result
        // then stays fixed however often the line is opened.
        for (int runde = 0; runde < 2; ++runde) {
            raster->SetRow(1);
            Bearbeiten().BHinzufuegen->click();
            QCOMPARE(raster->TextMatrix(1, 2), wieder);
            QCOMPARE(raster->TextMatrix(1, 4), wieder);
        }
        // One line and one empty row remain after two changes, so confirming a change did not add
        // the line again.
        QCOMPARE(raster->Rows(), 3);
    }

    // The decimal separator is the user's, whatever it is.
    void zahlenformatDesBenutzers_data() {
        QTest::addColumn<QLocale>("gebiet");
        QTest::addColumn<QString>("menge");
        QTest::newRow("Deutschland") << QLocale(QLocale::German, QLocale::Germany) << "1,5";
        // Swiss German writes a decimal point, so the language alone does not decide; the country
        // of the locale counts as well.
        QTest::newRow("Schweiz") << QLocale(QLocale::German, QLocale::Switzerland) << "1.5";
        QTest::newRow("USA") << QLocale(QLocale::English, QLocale::UnitedStates) << "1.5";
    }
    void zahlenformatDesBenutzers() {
        QFETCH(QLocale, gebiet);
        QFETCH(QString, menge);
        // Has to come before the line is opened, because the cell is split, and its decimal point
        // replaced, at that moment.
        QLocale::setDefault(gebiet);
        ZeileEins({"1", "Gin", "1.5 cl", "", "", "Pflicht", ""});
        QCOMPARE(Bearbeiten().EZutatMenge->Text(), menge);
    }

    // The empty last row, reached through Start, opens on empty fields, the unit included.
    void startAufLeererZeile() {
        Eingabe();
        MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
        // Called directly because the "Edit" button does not open the dialog on an empty row. The
        // grid has no lines here, so row 1 is the empty last row.
        dialog.Start(1);
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
        // The empty cell replaces the default "cl"; likewise the empty column 5 clears the
        // mandatory box, which a new line would have set.
        QCOMPARE(dialog.CZutatEinheit->Text(), QString());
        QCOMPARE(dialog.EZutatMenge->Text(), QString());
        QCOMPARE(dialog.APflicht->Value(), 0);
    }

    // Abbrechen and the close box leave the grid as it is.
    void abbrechen_data() {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void abbrechen() {
        QFETCH(bool, schliessfeld);
        ZeileEins({"1", "Gin", "4 cl", "", "", "Pflicht", ""});
        MxCocktailZutaten& dialog = Bearbeiten();
        // Changes a field first, so that a dialog which wrote its content on closing would leave
        // Rum in the grid instead of Gin.
        dialog.CZutat->SetText(QStringLiteral("Rum"));
        if (schliessfeld)
            dialog.close();
        else
            dialog.BAbbrechen->click();
        QVERIFY(!MxCocktailZutaten::IstGeladen());
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TZutaten;
        QCOMPARE(raster->TextMatrix(1, 1), QStringLiteral("Gin"));
        QCOMPARE(raster->Rows(), 3);
    }
};

// Generates main(), which creates the application object before the test class runs, as the
// widgets require.
QTEST_MAIN(TestMxCocktailZutaten)
#include "tst_MxCocktailZutaten.moc"
