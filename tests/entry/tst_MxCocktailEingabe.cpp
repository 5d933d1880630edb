// The entry window: its design values, the group list, the line commands, and closing without
// storing.
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailZutaten.h"
#include "entry/MxNeu.h"
#include "ui/Steuerelemente.h"

namespace {

// Lines into a grid as the line dialogs leave them: numbered in column 0, one empty last row.
void Fuellen(ui::FlexGrid* raster, int zeilen) {
    // Row 0 is the header and the last row stays empty, so n lines need n + 2 rows: 3 lines give 5
    // rows, with the lines in rows 1 to 3 and row 4 blank. With 0 lines the loop does not run and
    // the grid has the 2 rows of an empty one.
    raster->SetRows(zeilen + 2);
    for (int i = 1; i <= zeilen; ++i) {
        raster->SetTextMatrix(i, 0, QString::number(i));
        raster->SetTextMatrix(i, 1, QStringLiteral("Zeile %1").arg(i));
    }
}

// Column 0 and column 1 of every row below the header, "0:1".
QStringList Raster(const ui::FlexGrid* raster) {
    // The empty last row is part of the result and reads ":", so a grid without lines gives one
    // entry, not an empty list.
    QStringList zeilen;
    for (int i = 1; i < raster->Rows(); ++i)
        zeilen << raster->TextMatrix(i, 0) + u':' + raster->TextMatrix(i, 1);
    return zeilen;
}

// Reads the items by index, so a comparison with the result checks their order as well as their
// content.
QStringList Liste(const ui::ComboBox* liste) {
    QStringList eintraege;
    for (int i = 0; i < liste->ListCount(); ++i) eintraege << liste->List(i);
    return eintraege;
}

}  // namespace

// QObject has to be the first base class, as moc requires. The fixture base supplies Aufbauen,
// Abbauen and datenbank_, which the tests use to prepare records before they load the window.
class TestMxCocktailEingabe : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // Looks the grid up through Instanz() on each call, so it belongs to the window loaded at that
    // moment. Passing !deko reaches the other grid.
    static ui::FlexGrid* raster(bool deko) {
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        return deko ? fenster.TDekoration : fenster.TZutaten;
    }

private slots:
    // Qt Test calls this before each test function and, with data, before each data row. The
    // expected lists name only the groups a test adds itself, so they depend on a database without
    // groups at this point.
    void init() { Aufbauen(); }
    // Runs after a failed check too, so a test that stops halfway still goes through Abbauen
    // before the next one starts.
    void cleanup() { Abbauen(true); }

    void entwurf() {
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Show();
        // Showing is asynchronous on some platforms; this waits until the window is really on
        // screen and ends the test if that does not happen in time.
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(fenster.windowTitle(), QStringLiteral("Cocktail"));
        QCOMPARE(fenster.size(), QSize(663, 535));
        QVERIFY(fenster.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!fenster.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Two rows are the header and the empty last row. The 7 ingredient columns hold number,
        // ingredient, amount with unit, variation, its amount with unit, the mandatory mark and
        // the description; the 3 decoration columns hold number, name and description.
        QCOMPARE(fenster.TZutaten->Rows(), 2);
        QCOMPARE(fenster.TZutaten->Cols(), 7);
        QCOMPARE(fenster.TDekoration->Rows(), 2);
        QCOMPARE(fenster.TDekoration->Cols(), 3);
        QCOMPARE(fenster.CGruppe->Style(), 0);  // the user may type a group that is not listed
        QVERIFY(fenster.EZubereitung->MultiLine());
        QVERIFY(!fenster.ECocktail->MultiLine());
        QCOMPARE(fenster.ECocktail->MaxLength(), 0);
        QCOMPARE(fenster.ECocktail->geometry(), QRect(112, 8, 201, 24));
        QCOMPARE(fenster.TZutaten->geometry(), QRect(8, 120, 489, 105));
        QCOMPARE(fenster.TDekoration->geometry(), QRect(8, 248, 489, 105));
        QCOMPARE(fenster.EZubereitung->geometry(), QRect(8, 376, 321, 120));
        QCOMPARE(fenster.BHinzufuegen->geometry(), QRect(8, 504, 105, 25));
        QCOMPARE(fenster.BZubereitungUebernehmen->Caption(), QStringLiteral("Z. Übern."));
        QCOMPARE(fenster.LErfunden->Caption(), QStringLiteral("Erfunden wann/von"));
        QCOMPARE(fenster.LAdresse->Caption(), QStringLiteral("Url:"));
    }

    // In order of creation, which is not the order of names or of insertion; the lowest number
    // is chosen.
    void gruppen_data() {
        // The first two columns are parallel lists: 5 belongs to Aperitif, 2 to Tiki and 9 to
        // Klassiker. Sorted by number this gives 2, 5, 9 and so Tiki, Aperitif, Klassiker, which
        // matches neither the names' order nor the order of insertion.
        QTest::addColumn<QList<int>>("nummern");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("gewaehlt");
        QTest::newRow("niedrigste Nummer zuerst")
            << QList<int>{5, 2, 9} << QStringList{"Aperitif", "Tiki", "Klassiker"}
            << QStringList{"Tiki", "Aperitif", "Klassiker"} << "Tiki";
        QTest::newRow("eine Gruppe") << QList<int>{1} << QStringList{"Tiki"} << QStringList{"Tiki"} << "Tiki";
        QTest::newRow("keine Gruppe") << QList<int>{} << QStringList{} << QStringList{} << "";
    }
    void gruppen() {
        QFETCH(QList<int>, nummern);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, liste);
        QFETCH(QString, gewaehlt);
        // The groups must be in the table before the first Instanz() below, because the list is
        // filled when the window loads. Plain SQL is used here as the test has to set the numbers
        // itself.
        for (int i = 0; i < nummern.size(); ++i)
            datenbank_->Sql(
                QStringLiteral("INSERT INTO cocktailgruppen (nr, name, beschreibung) VALUES (?, ?, '')"),
                {nummern[i], namen[i]});
        ui::ComboBox* gruppe = MxCocktailEingabe::Instanz().CGruppe;
        QCOMPARE(Liste(gruppe), liste);
        QCOMPARE(gruppe->Text(), gewaehlt);
        // Without groups nothing can be chosen, so the index is -1 and the text is empty;
        // otherwise the first entry is the chosen one.
        QCOMPARE(gruppe->ListIndex(), liste.isEmpty() ? -1 : 0);
    }

    // Called again (as the new-name dialog does), the list is rebuilt and replaces what was typed.
    void initGruppeErneut() {
        datenbank_->Gruppe(QStringLiteral("Tiki"));
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.CGruppe->SetText(QStringLiteral("getippt"));
        // Added after the window has filled its list, so it can appear only through the second
        // InitGruppe. By name it would come before Tiki; it is expected behind it because it was
        // created later.
        datenbank_->Gruppe(QStringLiteral("Alt"));
        fenster.InitGruppe();
        QCOMPARE(Liste(fenster.CGruppe), (QStringList{"Tiki", "Alt"}));
        QCOMPARE(fenster.CGruppe->Text(), QStringLiteral("Tiki"));
    }

    // "Neu" opens the new-name dialog for a group; the group added there is the one chosen, and
    // the cocktail is stored in it.
    void gruppeNeu() {
        datenbank_->Gruppe(QStringLiteral("Sours"));
        datenbank_->Gruppe(QStringLiteral("Tiki"));
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Show();
        fenster.ECocktail->SetText(QStringLiteral("Cuba Libre"));
        // Index 1 is Tiki, neither the default group nor the one about to be added, so the index 2
        // expected later cannot be a leftover of either.
        fenster.CGruppe->SetListIndex(1);
        fenster.BGruppeNeu->click();
        QVERIFY(MxNeu::IstGeladen());
        QVERIFY(MxNeu::Instanz().isVisible());
        QCOMPARE(MxNeu::Instanz().AName->Caption(), QStringLiteral("Gruppe"));
        MxNeu::Instanz().EName->SetText(QStringLiteral("Longdrinks"));
        MxNeu::Instanz().BHinzufuegen->click();

        QCOMPARE(Liste(fenster.CGruppe), (QStringList{"Sours", "Tiki", "Longdrinks"}));
        QCOMPARE(fenster.CGruppe->ListIndex(), 2);
        QCOMPARE(fenster.CGruppe->Text(), QStringLiteral("Longdrinks"));
        fenster.BHinzufuegen->click();
        // Storing unloads the window, so from here on the result is read from the database and not
        // from the fields.
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        // The membership row holds only the group's number; the join turns it into the name that
        // the test compares.
        db::Recordset gruppe = datenbank_->Db().OpenRecordset(QStringLiteral(
            "SELECT g.name FROM gruppenzugehörigkeit z INNER JOIN cocktailgruppen g ON g.nr = z.gruppe"));
        // Fields(0) needs a current record, so an empty result has to end the test here.
        QVERIFY(!gruppe.Eof());
        QCOMPARE(gruppe.Fields(0).Value().toString(), QStringLiteral("Longdrinks"));
    }

    // "Del" removes the current line and leaves the other numbers as they were; on the empty last
    // row it does nothing.
    void entfernen_data() {
        QTest::addColumn<bool>("deko");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<QStringList>("danach");
        QTest::newRow("Zutaten: Zeile 1 von 3")
            << false << 3 << 1 << QStringList{"2:Zeile 2", "3:Zeile 3", ":"};
        QTest::newRow("Zutaten: letzte Zeile von 3")
            << false << 3 << 3 << QStringList{"1:Zeile 1", "2:Zeile 2", ":"};
        QTest::newRow("Zutaten: leere letzte Zeile")
            << false << 3 << 4 << QStringList{"1:Zeile 1", "2:Zeile 2", "3:Zeile 3", ":"};
        // With 0 lines, row 1 is itself the empty last row, so this is the smallest grid on which
        // the button must do nothing.
        QTest::newRow("Zutaten: keine Zeilen") << false << 0 << 1 << QStringList{":"};
        QTest::newRow("Deko: Zeile 2 von 3") << true << 3 << 2 << QStringList{"1:Zeile 1", "3:Zeile 3", ":"};
        QTest::newRow("Deko: leere letzte Zeile") << true << 1 << 2 << QStringList{"1:Zeile 1", ":"};
        QTest::newRow("Deko: keine Zeilen") << true << 0 << 1 << QStringList{":"};
    }
    void entfernen() {
        QFETCH(bool, deko);
        QFETCH(int, zeilen);
        QFETCH(int, aktuell);
        QFETCH(QStringList, danach);
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        Fuellen(raster(deko), zeilen);
        // The button acts on the grid's current row. It is set after filling, because row 4 of the
        // 3-line case exists only once the grid has been enlarged.
        raster(deko)->SetRow(aktuell);
        (deko ? fenster.BDekorationDel : fenster.BZutatenDel)->click();
        QCOMPARE(Raster(raster(deko)), danach);
        // The grid that was not addressed must still hold nothing but its empty row, which shows
        // that each button works on its own grid.
        QCOMPARE(Raster(raster(!deko)), QStringList{":"});
    }

    // "Neu" opens the line dialog for a new line, "Edit" for the current line; the empty last row
    // holds no line to change.
    void zeilendialog_data() {
        QTest::addColumn<bool>("deko");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<bool>("geoeffnet");
        // The test fills 2 lines, so rows 1 and 2 can be edited and row 3 is the empty one. "Neu"
        // is tried with row 3 current to show that it needs no line there.
        QTest::newRow("Zutat neu") << false << false << 3 << true;
        QTest::newRow("Zutat Edit") << false << true << 1 << true;
        QTest::newRow("Zutat Edit auf der leeren Zeile") << false << true << 3 << false;
        QTest::newRow("Deko neu") << true << false << 3 << true;
        QTest::newRow("Deko Edit") << true << true << 2 << true;
        QTest::newRow("Deko Edit auf der leeren Zeile") << true << true << 3 << false;
    }
    void zeilendialog() {
        QFETCH(bool, deko);
        QFETCH(bool, edit);
        QFETCH(int, aktuell);
        QFETCH(bool, geoeffnet);
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Show();
        Fuellen(raster(deko), 2);
        raster(deko)->SetRow(aktuell);
        ui::CommandButton* knopf = deko ? (edit ? fenster.BDekorationEdit : fenster.BDekorationNeu)
                                        : (edit ? fenster.BZutatenEdit : fenster.BZutatenNeu);
        knopf->click();
        // IstGeladen is asked because Instanz() would load the dialog itself and hide that the
        // button had not opened it.
        QCOMPARE(deko ? MxCocktailDeko::IstGeladen() : MxCocktailZutaten::IstGeladen(), geoeffnet);
        QVERIFY(deko ? !MxCocktailZutaten::IstGeladen() : !MxCocktailDeko::IstGeladen());
        // Two lines and the empty row: opening a dialog must not add or remove a row before OK is
        // pressed.
        QCOMPARE(Raster(raster(deko)).size(), 3);
    }

    // "Abbrechen" and the close box store nothing and ask nothing; the next opening starts empty
    // with the first group chosen again.
    void schliessen_data() {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void schliessen() {
        QFETCH(bool, schliessfeld);
        datenbank_->Gruppe(QStringLiteral("Klassiker"));
        // Klassiker is created first and so is the default; Tiki is entered below, so that the
        // default seen after reopening is not just the old input.
        datenbank_->Gruppe(QStringLiteral("Tiki"));
        datenbank_->Zutat(QStringLiteral("Rum"));
        datenbank_->Deko(QStringLiteral("Minzzweig"));
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Show();
        fenster.ECocktail->SetText(QStringLiteral("Mojito"));
        fenster.CGruppe->SetText(QStringLiteral("Tiki"));
        for (ui::TextBox* feld : {fenster.EBeschreibung, fenster.EZubereitung, fenster.EBewertung,
                                  fenster.EErfunden, fenster.EAdresse})
            feld->SetText(QStringLiteral("etwas"));
        Fuellen(fenster.TZutaten, 2);
        // Has to follow Fuellen, which writes "Zeile 1" into this cell.
        fenster.TZutaten->SetTextMatrix(1, 1, QStringLiteral("Rum"));
        Fuellen(fenster.TDekoration, 1);
        fenster.TDekoration->SetTextMatrix(1, 1, QStringLiteral("Minzzweig"));

        if (schliessfeld)
            fenster.close();
        else
            fenster.BAbbrechen->click();

        QVERIFY(!MxCocktailEingabe::IstGeladen());
        for (const char* tabelle : {"cocktails", "gruppenzugehörigkeit", "zutatenliste", "dekoliste"})
            QCOMPARE(datenbank_->Anzahl(QString::fromUtf8(tabelle)), 0);

        // The closed window is not touched again; Instanz() loads the window anew, and the checks
        // below look at that load.
        MxCocktailEingabe& neu = MxCocktailEingabe::Instanz();
        for (ui::TextBox* feld : {neu.ECocktail, neu.EBeschreibung, neu.EZubereitung, neu.EBewertung,
                                  neu.EErfunden, neu.EAdresse})
            QCOMPARE(feld->Text(), QString());
        QCOMPARE(neu.CGruppe->Text(), QStringLiteral("Klassiker"));
        QCOMPARE(Raster(neu.TZutaten), QStringList{":"});
        QCOMPARE(Raster(neu.TDekoration), QStringList{":"});
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMxCocktailEingabe)
#include "tst_MxCocktailEingabe.moc"
