// The two line grids of the entry window as the user fills them through the line dialogs:
// lines in rows 1 to Rows - 2, one empty last row, column 0 a number that removing does not
// renumber, and the dialogs' OK command alike from the button and from Enter.
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailZutaten.h"
#include "ui/Steuerelemente.h"

namespace {

// Drives the entry window and its two line dialogs through real clicks and key presses, then
// compares the grid text cell by cell. The free helpers take a flag that picks the ingredient or
// the decoration side, so one test body can serve both. They fetch the windows through Instanz()
// at each use, because a line dialog is unloaded by its OK and the entry window by its closing; a
// pointer kept across either must not be used. The test class builds its scenarios on these
// helpers, mostly starting from two filled lines, and reads the grid while its window is still
// loaded.
MxCocktailEingabe& Eingabe() {
    MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
    eingabe.Show();
    return eingabe;
}

ui::FlexGrid* Raster(bool zutaten) {
    return zutaten ? MxCocktailEingabe::Instanz().TZutaten : MxCocktailEingabe::Instanz().TDekoration;
}

bool DialogGeladen(bool zutaten) {
    return zutaten ? MxCocktailZutaten::IstGeladen() : MxCocktailDeko::IstGeladen();
}

// The user clicks into the line's first cell behind the number.
void ZeileWaehlen(ui::FlexGrid* raster, int zeile) {
    // The model index counts rows as TextMatrix does, with row 0 included, so the same row number
    // serves for clicking and for reading.
    const QModelIndex zelle = raster->model()->index(zeile, 1);
    // Scrolling comes first because visualRect gives no usable click point for a cell outside the
    // viewport.
    raster->scrollTo(zelle);
    // An item view takes its mouse events at the viewport, and visualRect is in viewport
    // coordinates too, so the click goes there and not to the grid widget itself.
    QTest::mouseClick(raster->viewport(), Qt::LeftButton, {}, raster->visualRect(zelle).center());
}

// Copies the texts of one row, column 0 with the number included. The copy keeps its value when
// the grid changes later, which the before and after comparisons rely on.
QStringList Zeile(ui::FlexGrid* raster, int zeile) {
    QStringList zellen;
    for (int spalte = 0; spalte < raster->Cols(); ++spalte) zellen << raster->TextMatrix(zeile, spalte);
    return zellen;
}

// Takes row 0 and the empty last row along, so comparing two results also catches a changed row
// count or text written outside the lines.
QList<QStringList> AlleZeilen(ui::FlexGrid* raster) {
    QList<QStringList> zeilen;
    for (int zeile = 0; zeile < raster->Rows(); ++zeile) zeilen << Zeile(raster, zeile);
    return zeilen;
}

// Input for one ingredient line, filled by position in braces, so the order of the members must
// match the calls. The grid shows amount and unit in one cell: "4" and "cl" become "4 cl", while
// an empty amount with "zum Auffüllen" gives just "zum Auffüllen".
struct Zutatenzeile {
    QString zutat;
    QString menge;
    QString einheit;
    QString variation;
    QString variationsmenge;
    QString variationseinheit;
    bool pflicht = true;
    QString beschreibung;
};

// Sets every input of the dialog, empty texts included, so nothing of a line loaded for changing
// survives. It does not give OK; the caller decides how that happens.
void Eintragen(MxCocktailZutaten& dialog, const Zutatenzeile& zeile) {
    dialog.CZutat->SetText(zeile.zutat);
    dialog.EZutatMenge->SetText(zeile.menge);
    dialog.CZutatEinheit->SetText(zeile.einheit);
    dialog.CVariation->SetText(zeile.variation);
    dialog.EVariationMenge->SetText(zeile.variationsmenge);
    dialog.EVariationEinheit->SetText(zeile.variationseinheit);
    // A click flips the check box, so it is clicked only when its state differs from the wanted
    // one. Value() is 1 when ticked and 0 when not.
    if (dialog.APflicht->Value() != (zeile.pflicht ? 1 : 0)) dialog.APflicht->click();
    dialog.EBeschreibung->SetText(zeile.beschreibung);
}

// Adds one line by way of the window's own button. The dialog is unloaded after its OK, so the
// next call starts with a fresh one.
void ZutatHinzufuegen(const Zutatenzeile& zeile) {
    Eingabe().BZutatenNeu->click();
    Eintragen(MxCocktailZutaten::Instanz(), zeile);
    MxCocktailZutaten::Instanz().BHinzufuegen->click();
}

void DekoHinzufuegen(const QString& deko, const QString& beschreibung) {
    Eingabe().BDekorationNeu->click();
    MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
    dialog.CDeko->SetText(deko);
    dialog.EBeschreibung->SetText(beschreibung);
    dialog.BHinzufuegen->click();
}

// Two lines in the grid of that kind.
void ZweiZeilen(bool zutaten) {
    if (zutaten) {
        ZutatHinzufuegen({"Gin", "4", "cl", "", "", "", true, "London Dry"});
        ZutatHinzufuegen({"Tonic Water", "", "zum Auffüllen", "", "", "", true, ""});
    } else {
        DekoHinzufuegen(QStringLiteral("Limettenrad"), QStringLiteral("am Glasrand"));
        DekoHinzufuegen(QStringLiteral("Gurkenscheibe"), QString());
    }
}

// An input control of a line dialog by its name, as the key goes to it.
QWidget* Eingabefeld(const QString& name) {
    if (name.startsWith(QStringLiteral("Deko/"))) {
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        if (name.endsWith(QStringLiteral("CDeko"))) return dialog.CDeko;
        // Every Deko name that does not end in CDeko lands here, so a mistyped one would silently
        // test the description field.
        return dialog.EBeschreibung->Eingabefeld();
    }
    MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
    const QHash<QString, QWidget*> felder{
        {QStringLiteral("CZutat"), dialog.CZutat},
        {QStringLiteral("EZutatMenge"), dialog.EZutatMenge->Eingabefeld()},
        {QStringLiteral("CZutatEinheit"), dialog.CZutatEinheit},
        {QStringLiteral("CVariation"), dialog.CVariation},
        {QStringLiteral("EVariationMenge"), dialog.EVariationMenge->Eingabefeld()},
        {QStringLiteral("EVariationEinheit"), dialog.EVariationEinheit},
        {QStringLiteral("EBeschreibung"), dialog.EBeschreibung->Eingabefeld()},
    };
    // section() drops the part before the slash: "Zutaten/EZutatMenge" looks up "EZutatMenge". An
    // unknown name yields a null pointer, which schreiben() checks before it sends keys.
    return felder.value(name.section(u'/', 1));
}

}  // namespace

// Fensterprobe supplies the set-up and tear-down as well as datenbank_ and ende_. QtTest runs each
// private slot as a test, except init, cleanup and the slots ending in _data, which provide the
// rows for the test of the same name.
class TestZeilenraster : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // One line written in add or change mode, the OK command given by the button or by Enter in
    // the named field (after a '#' typed there, which must neither write nor be lost). Leaves the
    // grid's rows in `ergebnis` and closes the entry window.
    void schreiben(const QString& feld, bool aendern, bool mitEnter, QList<QStringList>& ergebnis) {
        // The kind of grid follows from the prefix of the field name, so the callers pass no
        // separate flag for it.
        const bool zutaten = !feld.startsWith(QStringLiteral("Deko/"));
        // Both modes start from the same two lines: changing then hits row 1, adding fills row 3.
        ZweiZeilen(zutaten);
        ui::FlexGrid* raster = Raster(zutaten);
        if (aendern) {
            ZeileWaehlen(raster, 1);
            (zutaten ? Eingabe().BZutatenEdit : Eingabe().BDekorationEdit)->click();
        } else {
            (zutaten ? Eingabe().BZutatenNeu : Eingabe().BDekorationNeu)->click();
        }
        if (zutaten) {
            Eintragen(MxCocktailZutaten::Instanz(),
                      {"Wodka", "2", "dash (Spritzer)", "Rum", "1,5", "cl", false, "eisgekühlt"});
        } else {
            MxCocktailDeko::Instanz().CDeko->SetText(QStringLiteral("Minzzweig"));
            MxCocktailDeko::Instanz().EBeschreibung->SetText(QStringLiteral("angeklopft"));
        }
        // Taken after the dialog is open and before any key, so the check below shows that typing
        // alone adds no row.
        const int zeilen = raster->Rows();
        QWidget* ziel = Eingabefeld(feld);
        QVERIFY(ziel);
        // The character occurs in none of the texts set above, so it can be counted in the written
        // line later and proves that typed input reaches the grid.
        QTest::keyClick(ziel, '#');
        // The dialog must still be open here; otherwise the Enter or the click below would go to a
        // dialog that has already been closed.
        QVERIFY(DialogGeladen(zutaten));
        QCOMPARE(raster->Rows(), zeilen);

        if (mitEnter)
            QTest::keyClick(ziel, Qt::Key_Return);
        else if (zutaten)
            MxCocktailZutaten::Instanz().BHinzufuegen->click();
        else
            MxCocktailDeko::Instanz().BHinzufuegen->click();
        QVERIFY(!DialogGeladen(zutaten));
        // The rows must be copied before the window is cancelled, because the grid belongs to that
        // window.
        ergebnis = AlleZeilen(raster);
        Eingabe().BAbbrechen->click();
        // The second call of schreiben() in the same test needs a new window with an empty grid;
        // lines left from the first would shift its row numbers.
        QVERIFY(!MxCocktailEingabe::IstGeladen());
    }

private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so no row
    // sees windows or lines of the one before.
    void init() { Aufbauen(); }
    void cleanup() { Abbauen(true); }

    // Tab leaves a grid for the next control, Shift+Tab for the one before; the arrows move from
    // cell to cell inside it.
    void tastaturImRaster() {
        ZutatHinzufuegen({"Gin", "4", "cl", "", "", "", true, ""});
        ZutatHinzufuegen({"Tonic Water", "", "zum Auffüllen", "", "", "", true, ""});
        MxCocktailEingabe& fenster = Eingabe();
        fenster.Show();
        fenster.activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the focus checks below
        // would fail for a reason unrelated to the grid.
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        ui::FlexGrid* raster = fenster.TZutaten;
        raster->setFocus();
        // Sets a known start cell, so that one step down must end in row 2 and one step right in
        // column 2.
        raster->SetRow(1);
        raster->SetCol(1);
        QTest::keyClick(raster, Qt::Key_Down);
        QCOMPARE(raster->Row(), 2);
        QTest::keyClick(raster, Qt::Key_Right);
        QCOMPARE(raster->Col(), 2);
        QCOMPARE(QApplication::focusWidget(), raster);
        QTest::keyClick(raster, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != raster);
        QCOMPARE(QApplication::focusWidget(), fenster.BZutatenNeu);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), raster);
        // Leaving and returning by keyboard must not move the current row, since Edit and Del act
        // on it.
        QCOMPARE(raster->Row(), 2);
        Eingabe().BAbbrechen->click();
    }

    void zutatenzeilen() {
        ZutatHinzufuegen({"Gin", "4", "cl", "", "", "", true, "London Dry"});
        ZutatHinzufuegen({"Tonic Water", "", "zum Auffüllen", "", "", "", true, ""});
        ZutatHinzufuegen({"Limette", "1/2", "Stück", "Zitrone", "1/4", "Stück", false, "ausgepresst"});
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TZutaten;
        // Row 0, three lines and the empty last row make 5.
        QCOMPARE(raster->Rows(), 5);
        // QStringList(7) is seven empty strings, so this checks the column count together with the
        // emptiness of the row.
        QCOMPARE(Zeile(raster, 0), QStringList(7));
        QCOMPARE(Zeile(raster, 1), (QStringList{"1", "Gin", "4 cl", "", "", "Pflicht", "London Dry"}));
        QCOMPARE(Zeile(raster, 2), (QStringList{"2", "Tonic Water", "zum Auffüllen", "", "", "Pflicht", ""}));
        // Column 5 reads "Pflicht" for a ticked box and stays empty for this line, which was added
        // with the box cleared.
        QCOMPARE(Zeile(raster, 3),
                 (QStringList{"3", "Limette", "1/2 Stück", "Zitrone", "1/4 Stück", "", "ausgepresst"}));
        QCOMPARE(Zeile(raster, 4), QStringList(7));

        // Removing the first line leaves the others with their numbers.
        ZeileWaehlen(raster, 1);
        // Confirms that the click selected the row before Del is given, so a missed click is not
        // mistaken for a wrong removal.
        QCOMPARE(raster->Row(), 1);
        Eingabe().BZutatenDel->click();
        QCOMPARE(raster->Rows(), 4);
        // The second line has moved up to row 1 but keeps its "2": from here on, number and row
        // differ, and only the row may be used to address a line.
        QCOMPARE(Zeile(raster, 1), (QStringList{"2", "Tonic Water", "zum Auffüllen", "", "", "Pflicht", ""}));
        QCOMPARE(Zeile(raster, 2).first(), QStringLiteral("3"));
        QCOMPARE(Zeile(raster, 3), QStringList(7));

        // "Edit" on the second line shows it; the grid stays on that row.
        ZeileWaehlen(raster, 2);
        Eingabe().BZutatenEdit->click();
        MxCocktailZutaten& dialog = MxCocktailZutaten::Instanz();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
        // Editing has to split the cells again: "1/2 Stück" in the grid comes back as amount "1/2"
        // and unit "Stück", and the same holds for the variation.
        const QStringList felder{dialog.CZutat->Text(),          dialog.EZutatMenge->Text(),
                                 dialog.CZutatEinheit->Text(),   dialog.CVariation->Text(),
                                 dialog.EVariationMenge->Text(), dialog.EVariationEinheit->Text(),
                                 dialog.EBeschreibung->Text()};
        QCOMPARE(felder, (QStringList{"Limette", "1/2", "Stück", "Zitrone", "1/4", "Stück", "ausgepresst"}));
        QCOMPARE(dialog.APflicht->Value(), 0);
        QCOMPARE(raster->Row(), 2);

        // OK rewrites that row, numbered by its row now, and adds none.
        dialog.EZutatMenge->SetText(QStringLiteral("1"));
        // The box was read as 0 above, so one click ticks it and the cell must change from empty
        // to "Pflicht".
        dialog.APflicht->click();
        dialog.BHinzufuegen->click();
        QVERIFY(!MxCocktailZutaten::IstGeladen());
        QCOMPARE(raster->Rows(), 4);
        // The neighbour keeps its old number, although the changed line below is about to show the
        // same one: column 0 is no unique key.
        QCOMPARE(Zeile(raster, 1), (QStringList{"2", "Tonic Water", "zum Auffüllen", "", "", "Pflicht", ""}));
        // The number goes from "3" to "2" because writing a line takes it from the row, here row
        // 2.
        QCOMPARE(Zeile(raster, 2),
                 (QStringList{"2", "Limette", "1 Stück", "Zitrone", "1/4 Stück", "Pflicht", "ausgepresst"}));
        QCOMPARE(Zeile(raster, 3), QStringList(7));
    }

    void dekozeilen() {
        DekoHinzufuegen(QStringLiteral("Limettenrad"), QStringLiteral("am Glasrand"));
        DekoHinzufuegen(QStringLiteral("Minzzweig"), QString());
        DekoHinzufuegen(QStringLiteral("Gurkenscheibe"), QStringLiteral("längs"));
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TDekoration;
        QCOMPARE(raster->Rows(), 5);
        QCOMPARE(Zeile(raster, 1), (QStringList{"1", "Limettenrad", "am Glasrand"}));
        QCOMPARE(Zeile(raster, 2), (QStringList{"2", "Minzzweig", ""}));
        QCOMPARE(Zeile(raster, 3), (QStringList{"3", "Gurkenscheibe", "längs"}));
        // This grid has three columns: the number, the name and the description.
        QCOMPARE(Zeile(raster, 4), QStringList(3));

        ZeileWaehlen(raster, 1);
        Eingabe().BDekorationDel->click();
        QCOMPARE(raster->Rows(), 4);
        QCOMPARE(Zeile(raster, 1), (QStringList{"2", "Minzzweig", ""}));
        QCOMPARE(Zeile(raster, 2), (QStringList{"3", "Gurkenscheibe", "längs"}));
        QCOMPARE(Zeile(raster, 3), QStringList(3));

        ZeileWaehlen(raster, 2);
        Eingabe().BDekorationEdit->click();
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
        QCOMPARE(dialog.CDeko->Text(), QStringLiteral("Gurkenscheibe"));
        QCOMPARE(dialog.EBeschreibung->Text(), QStringLiteral("längs"));
        QCOMPARE(raster->Row(), 2);

        dialog.EBeschreibung->SetText(QStringLiteral("quer"));
        dialog.BHinzufuegen->click();
        QVERIFY(!MxCocktailDeko::IstGeladen());
        QCOMPARE(raster->Rows(), 4);
        QCOMPARE(Zeile(raster, 1), (QStringList{"2", "Minzzweig", ""}));
        // As with the ingredients, writing renumbers just the changed line, so rows 1 and 2 both
        // show "2" now.
        QCOMPARE(Zeile(raster, 2), (QStringList{"2", "Gurkenscheibe", "quer"}));
        QCOMPARE(Zeile(raster, 3), QStringList(3));
    }

    // The empty last row holds no line: Del and Edit there change nothing and open nothing.
    void leereLetzteZeile_data() {
        QTest::addColumn<bool>("zutaten");
        QTest::addColumn<bool>("mitZeilen");
        QTest::newRow("Zutaten, keine Zeilen") << true << false;
        QTest::newRow("Zutaten, zwei Zeilen") << true << true;
        QTest::newRow("Dekoration, keine Zeilen") << false << false;
        QTest::newRow("Dekoration, zwei Zeilen") << false << true;
    }
    void leereLetzteZeile() {
        QFETCH(bool, zutaten);
        QFETCH(bool, mitZeilen);
        if (mitZeilen) ZweiZeilen(zutaten);
        // Shows the window before its grid is clicked; in the rows without lines nothing else has
        // opened it yet.
        MxCocktailEingabe& eingabe = Eingabe();
        ui::FlexGrid* raster = Raster(zutaten);
        const QList<QStringList> vorher = AlleZeilen(raster);
        // Rows() - 1 is the empty row in either case: row 3 with two lines, row 1 with none.
        ZeileWaehlen(raster, raster->Rows() - 1);
        // Needed for the checks below to mean something: had the click selected another row, they
        // would not be about the empty one.
        QCOMPARE(raster->Row(), raster->Rows() - 1);

        (zutaten ? eingabe.BZutatenDel : eingabe.BDekorationDel)->click();
        QCOMPARE(AlleZeilen(raster), vorher);
        (zutaten ? eingabe.BZutatenEdit : eingabe.BDekorationEdit)->click();
        QVERIFY(!DialogGeladen(zutaten));
        QCOMPARE(AlleZeilen(raster), vorher);
    }

    // Enter in any input field of either dialog writes exactly what the OK button writes, in
    // either mode.
    void enterSchreibtWieDerKnopf_data() {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("aendern");
        // Nine fields, each in both modes, give 18 data rows. The part before the slash selects
        // the dialog, the part after it the control in Eingabefeld().
        const char* const felder[] = {"Zutaten/CZutat",          "Zutaten/EZutatMenge",
                                      "Zutaten/CZutatEinheit",   "Zutaten/CVariation",
                                      "Zutaten/EVariationMenge", "Zutaten/EVariationEinheit",
                                      "Zutaten/EBeschreibung",   "Deko/CDeko",
                                      "Deko/EBeschreibung"};
        for (const char* feld : felder) {
            QTest::addRow("%s hinzufügen", feld) << QString::fromUtf8(feld) << false;
            QTest::addRow("%s ändern", feld) << QString::fromUtf8(feld) << true;
        }
    }
    void enterSchreibtWieDerKnopf() {
        QFETCH(QString, feld);
        QFETCH(bool, aendern);
        QList<QStringList> mitKnopf;
        QList<QStringList> mitEnter;
        schreiben(feld, aendern, false, mitKnopf);
        // A failing check inside schreiben() returns from that helper alone, so the test has to
        // ask for it here and stop, or it would go on with incomplete rows.
        if (QTest::currentTestFailed()) return;
        schreiben(feld, aendern, true, mitEnter);
        if (QTest::currentTestFailed()) return;
        // Compares whole grids, so the untouched lines, the numbers and the empty rows have to
        // agree as well. The checks after it guard against both ways being equally wrong.
        QCOMPARE(mitEnter, mitKnopf);
        // The line was written where the mode says, with the typed '#' in it.
        QCOMPARE(mitKnopf.size(), aendern ? 4 : 5);
        const QStringList geschrieben = mitKnopf[aendern ? 1 : 3];
        QCOMPARE(geschrieben.first(), QString::number(aendern ? 1 : 3));
        // Exactly one '#' must be found in the joined cells: none would mean the key was lost, two
        // that it was taken twice. Its position within the text is left open.
        QCOMPARE(geschrieben.join(u'|').count(u'#'), 1);
        QCOMPARE(mitKnopf.last(), QStringList(geschrieben.size()));
    }

    // "Neu" on the entry window only brings a dialog in change mode to the front: its mode and
    // fields stay, and OK still rewrites the line.
    void neuBehaeltAenderungsmodus_data() {
        QTest::addColumn<bool>("zutaten");
        QTest::newRow("Zutaten") << true;
        QTest::newRow("Dekoration") << false;
    }
    void neuBehaeltAenderungsmodus() {
        QFETCH(bool, zutaten);
        ZweiZeilen(zutaten);
        ui::FlexGrid* raster = Raster(zutaten);
        // Kept to show at the end that OK changed row 1 and nothing in row 2.
        const QStringList zweite = Zeile(raster, 2);
        ZeileWaehlen(raster, 1);
        MxCocktailEingabe& eingabe = Eingabe();
        (zutaten ? eingabe.BZutatenEdit : eingabe.BDekorationEdit)->click();
        // Keeps the dialog's address, so that after "Neu" the test can check that it is still the
        // same object. The casts give both branches one common pointer type.
        QWidget* dialog = zutaten ? static_cast<QWidget*>(&MxCocktailZutaten::Instanz())
                                  : static_cast<QWidget*>(&MxCocktailDeko::Instanz());
        ui::ComboBox* name = zutaten ? MxCocktailZutaten::Instanz().CZutat : MxCocktailDeko::Instanz().CDeko;
        name->SetText(QStringLiteral("Geändert"));

        (zutaten ? eingabe.BZutatenNeu : eingabe.BDekorationNeu)->click();
        ui::CommandButton* ok =
            zutaten ? MxCocktailZutaten::Instanz().BHinzufuegen : MxCocktailDeko::Instanz().BHinzufuegen;
        QCOMPARE(zutaten ? static_cast<QWidget*>(&MxCocktailZutaten::Instanz())
                         : static_cast<QWidget*>(&MxCocktailDeko::Instanz()),
                 dialog);
        QCOMPARE(ok->Caption(), QStringLiteral("Ändern"));
        // The name was typed but not yet written, so finding it here shows that "Neu" did not
        // reload the fields.
        QCOMPARE(name->Text(), QStringLiteral("Geändert"));

        ok->click();
        // Still four rows: an OK in add mode would have made five.
        QCOMPARE(raster->Rows(), 4);
        QCOMPARE(Zeile(raster, 1).mid(0, 2), (QStringList{"1", "Geändert"}));
        QCOMPARE(Zeile(raster, 2), zweite);
    }

    // A line removed on the entry window while a dialog changes a line: the dialog stays on its
    // line (which moved up), and when its own line went, OK adds what it holds as a new line,
    // and its caption says so before OK is given.
    void entfernenWaehrendAenderung_data() {
        QTest::addColumn<bool>("zutaten");
        QTest::addColumn<int>("bearbeitet");
        QTest::addColumn<int>("entfernt");
        QTest::addColumn<int>("zeilen");       // Rows after OK
        QTest::addColumn<int>("geschrieben");  // the row OK wrote
        // Two lines make four rows. Changing row 2 and removing row 1 leaves three; the edited
        // line is now in row 1, so OK must write there and not in row 2, which has become the
        // empty last row.
        QTest::newRow("Zutaten, davor entfernt") << true << 2 << 1 << 3 << 1;
        // Removing the edited row 2 leaves three rows; OK then adds the held text as a new line,
        // which makes four rows and puts it in row 2 again.
        QTest::newRow("Zutaten, die eigene entfernt") << true << 2 << 2 << 4 << 2;
        // Removing a line behind the edited one shifts nothing, so OK still writes row 1 and three
        // rows remain.
        QTest::newRow("Zutaten, dahinter entfernt") << true << 1 << 2 << 3 << 1;
        QTest::newRow("Dekoration, davor entfernt") << false << 2 << 1 << 3 << 1;
        QTest::newRow("Dekoration, die eigene entfernt") << false << 2 << 2 << 4 << 2;
        QTest::newRow("Dekoration, dahinter entfernt") << false << 1 << 2 << 3 << 1;
    }
    void entfernenWaehrendAenderung() {
        QFETCH(bool, zutaten);
        QFETCH(int, bearbeitet);
        QFETCH(int, entfernt);
        QFETCH(int, zeilen);
        QFETCH(int, geschrieben);
        ZweiZeilen(zutaten);
        ui::FlexGrid* raster = Raster(zutaten);
        MxCocktailEingabe& eingabe = Eingabe();
        ZeileWaehlen(raster, bearbeitet);
        (zutaten ? eingabe.BZutatenEdit : eingabe.BDekorationEdit)->click();
        ui::ComboBox* name = zutaten ? MxCocktailZutaten::Instanz().CZutat : MxCocktailDeko::Instanz().CDeko;
        name->SetText(QStringLiteral("Geändert"));
        // Must be read before the removal. It is the line the dialog does not edit: the removed
        // one in some data rows, the surviving one in the others.
        const QStringList andere = Zeile(raster, bearbeitet == 1 ? 2 : 1);

        // Moves the grid's selection off the edited line in some rows, so the dialog cannot rely
        // on the current row to find its line.
        ZeileWaehlen(raster, entfernt);
        (zutaten ? eingabe.BZutatenDel : eingabe.BDekorationDel)->click();
        ui::CommandButton* ok =
            zutaten ? MxCocktailZutaten::Instanz().BHinzufuegen : MxCocktailDeko::Instanz().BHinzufuegen;
        QCOMPARE(ok->Caption(),
                 entfernt == bearbeitet ? QStringLiteral("Hinzufügen") : QStringLiteral("Ändern"));
        ok->click();

        QCOMPARE(raster->Rows(), zeilen);
        QCOMPARE(raster->TextMatrix(geschrieben, 1), QStringLiteral("Geändert"));
        QCOMPARE(raster->TextMatrix(geschrieben, 0), QString::number(geschrieben));
        // The other line was the one removed; if it were still there, OK or Del would have hit the
        // wrong row.
        if (entfernt != bearbeitet) QVERIFY(!AlleZeilen(raster).contains(andere));
        // The edited line was the one removed, so the other must stand unchanged in row 1, not
        // overwritten by OK.
        if (entfernt == bearbeitet) QCOMPARE(Zeile(raster, 1), andere);
        QVERIFY(!ende_->Ausgeloest());
    }

    // A line dialog belongs to the entry window it edits: closing that window ("Abbrechen", the
    // close box, or a save) closes the dialog, in either mode, and nothing of it reaches the next
    // entry window, whose "Neu" opens a fresh dialog that adds a line. Changing row 2 of the old
    // window lies past the end of the new one's grid.
    void dialogSchliesstMitDemEingabefenster_data() {
        QTest::addColumn<bool>("zutaten");
        QTest::addColumn<bool>("aendern");
        QTest::addColumn<QString>("schliessen");
        // Two grids, two modes and three ways of closing give 12 data rows.
        for (const bool zutaten : {true, false})
            for (const bool aendern : {false, true})
                for (const char* schliessen : {"Abbrechen", "Schließfeld", "Hinzufügen"})
                    QTest::addRow("%s, %s, %s", zutaten ? "Zutaten" : "Dekoration",
                                  aendern ? "ändern" : "hinzufügen", schliessen)
                        << zutaten << aendern << QString::fromUtf8(schliessen);
    }
    void dialogSchliesstMitDemEingabefenster() {
        QFETCH(bool, zutaten);
        QFETCH(bool, aendern);
        QFETCH(QString, schliessen);
        datenbank_->Gruppe(QStringLiteral("Longdrinks"));
        for (const char* zutat : {"Gin", "Tonic Water", "Rum"}) datenbank_->Zutat(QString::fromUtf8(zutat));
        for (const char* deko : {"Limettenrad", "Gurkenscheibe"}) datenbank_->Deko(QString::fromUtf8(deko));
        MxCocktailEingabe& eingabe = Eingabe();
        eingabe.ECocktail->SetText(QStringLiteral("Gin Tonic"));
        ZweiZeilen(zutaten);
        if (aendern) {
            // Row 2 exists here, but a new window's grid ends at row 1. A target row carried over
            // from this dialog would therefore point outside it.
            ZeileWaehlen(Raster(zutaten), 2);
            (zutaten ? eingabe.BZutatenEdit : eingabe.BDekorationEdit)->click();
        } else {
            (zutaten ? eingabe.BZutatenNeu : eingabe.BDekorationNeu)->click();
        }
        // Leaves typed, unconfirmed input in the dialog, so that closing has something that could
        // be carried over.
        QTest::keyClicks(
            Eingabefeld(zutaten ? QStringLiteral("Zutaten/CZutat") : QStringLiteral("Deko/CDeko")),
            QStringLiteral("Rum"));

        if (schliessen == QStringLiteral("Abbrechen"))
            eingabe.BAbbrechen->click();
        else if (schliessen == QStringLiteral("Schließfeld"))
            eingabe.close();
        else
            eingabe.BHinzufuegen->click();
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QVERIFY(!DialogGeladen(zutaten));
        // Only the save may leave a cocktail behind; the other two ways must store none.
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("cocktails")),
                 schliessen == QStringLiteral("Hinzufügen") ? 1 : 0);

        // The old window is unloaded, so this is a new one, and the earlier reference is not used
        // past this point.
        MxCocktailEingabe& neu = Eingabe();
        (zutaten ? neu.BZutatenNeu : neu.BDekorationNeu)->click();
        ui::CommandButton* ok =
            zutaten ? MxCocktailZutaten::Instanz().BHinzufuegen : MxCocktailDeko::Instanz().BHinzufuegen;
        ui::ComboBox* name = zutaten ? MxCocktailZutaten::Instanz().CZutat : MxCocktailDeko::Instanz().CDeko;
        QCOMPARE(ok->Caption(), QStringLiteral("Hinzufügen"));
        // Together with the caption this shows that neither the mode nor the typed "Rum" has
        // survived the old window.
        QCOMPARE(name->Text(), QString());
        name->SetText(QStringLiteral("Gin"));
        ok->click();
        QVERIFY(!DialogGeladen(zutaten));
        // Row 0, the one new line and the empty last row. More rows would mean that lines of the
        // closed window had come along.
        QCOMPARE(Raster(zutaten)->Rows(), 3);
        QCOMPARE(Zeile(Raster(zutaten), 1).mid(0, 2), (QStringList{"1", "Gin"}));
        // The width is taken from the grid, because the two grids have different column counts,
        // seven and three.
        QCOMPARE(Zeile(Raster(zutaten), 2), QStringList(Raster(zutaten)->Cols()));
    }
};

// Provides main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestZeilenraster)
#include "tst_Zeilenraster.moc"
