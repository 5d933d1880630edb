// The decoration line dialog: its design values, the decoration list, and the line it writes in
// add and change mode.
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxNeu.h"
#include "ui/Farbe.h"
#include "ui/Steuerelemente.h"

namespace {

QStringList Liste(const ui::ComboBox* combo) {
    QStringList eintraege;
    for (int i = 0; i < combo->ListCount(); ++i) eintraege << combo->List(i);
    return eintraege;
}

MxCocktailEingabe& Eingabe() {
    MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
    eingabe.Show();
    return eingabe;
}

QStringList Zeile(int zeile) {
    ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TDekoration;
    return {raster->TextMatrix(zeile, 0), raster->TextMatrix(zeile, 1), raster->TextMatrix(zeile, 2)};
}

}  // namespace

class TestMxCocktailDeko : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // "Neu" on the entry window, the two fields, OK.
    static void zeileHinzufuegen(const QString& deko, const QString& beschreibung) {
        Eingabe().BDekorationNeu->click();
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        dialog.CDeko->SetText(deko);
        dialog.EBeschreibung->SetText(beschreibung);
        dialog.BHinzufuegen->click();
    }

private slots:
    void init() { Aufbauen(); }
    void cleanup() { Abbauen(true); }

    void entwurf() {
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dekoration"));
        QCOMPARE(dialog.size(), QSize(392, 111));
        QCOMPARE(dialog.palette().color(QPalette::Window), ui::Farbe(ui::HellGelb));
        QCOMPARE(dialog.LDeko->geometry(), QRect(8, 8, 105, 17));
        QCOMPARE(dialog.CDeko->geometry(), QRect(112, 8, 201, 24));
        QCOMPARE(dialog.BDekoNeu->geometry(), QRect(320, 8, 65, 25));
        QCOMPARE(dialog.EBeschreibung->geometry(), QRect(112, 40, 201, 24));
        QCOMPARE(dialog.BHinzufuegen->geometry(), QRect(8, 80, 105, 25));
        QCOMPARE(dialog.BAbbrechen->geometry(), QRect(120, 80, 105, 25));
        const QStringList beschriftungen{dialog.LDeko->Caption(), dialog.LBeschreibung->Caption(),
                                         dialog.BDekoNeu->Caption(), dialog.BHinzufuegen->Caption(),
                                         dialog.BAbbrechen->Caption()};
        QCOMPARE(beschriftungen,
                 (QStringList{"Dekoration", "Beschreibung", "Neu", "Hinzufügen", "Abbrechen"}));
        QCOMPARE(dialog.CDeko->Style(), 0);
        QCOMPARE(dialog.CDeko->Text(), QString());
        QCOMPARE(dialog.EBeschreibung->Text(), QString());
        QCOMPARE(dialog.EBeschreibung->MaxLength(), 0);
    }

    // Every decoration in the program's text order, nothing chosen.
    void initDeko() {
        for (const char* name :
             {"Zitronenscheibe", "minzzweig", "Ölivenspieß", "Cocktailkirsche", "Orangenzeste"})
            datenbank_->Deko(QString::fromUtf8(name));
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        QCOMPARE(Liste(dialog.CDeko), (QStringList{"Cocktailkirsche", "minzzweig", "Ölivenspieß",
                                                   "Orangenzeste", "Zitronenscheibe"}));
        QCOMPARE(dialog.CDeko->ListIndex(), -1);
        QCOMPARE(dialog.CDeko->Text(), QString());
    }

    // "Neu" adds a decoration through the new-name dialog: the list is refilled with nothing
    // chosen; the description and the change mode stay.
    void neueDeko() {
        datenbank_->Deko(QStringLiteral("Minzzweig"));
        zeileHinzufuegen(QStringLiteral("Minzzweig"), QStringLiteral("frisch"));
        Eingabe().BDekorationEdit->click();
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        QCOMPARE(dialog.CDeko->ListIndex(), 0);

        dialog.BDekoNeu->click();
        MxNeu& neu = MxNeu::Instanz();
        QVERIFY(neu.isVisible());
        QCOMPARE(neu.AName->Caption(), QStringLiteral("Deko"));
        QVERIFY(!neu.AAlkohol->isVisibleTo(&neu));
        neu.EName->SetText(QStringLiteral("Limettenrad"));
        neu.BHinzufuegen->click();

        QCOMPARE(&MxCocktailDeko::Instanz(), &dialog);
        QCOMPARE(Liste(dialog.CDeko), (QStringList{"Limettenrad", "Minzzweig"}));
        QCOMPARE(dialog.CDeko->ListIndex(), -1);
        QCOMPARE(dialog.CDeko->Text(), QString());
        QCOMPARE(dialog.EBeschreibung->Text(), QStringLiteral("frisch"));
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
    }

    // The first line of an empty grid goes into row 1; a new empty last row follows.
    void ersteZeile() {
        QCOMPARE(Eingabe().TDekoration->Rows(), 2);
        zeileHinzufuegen(QStringLiteral("Minzzweig"), QStringLiteral("oben drauf"));
        QVERIFY(!MxCocktailDeko::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().TDekoration->Rows(), 3);
        QCOMPARE(Zeile(1), (QStringList{"1", "Minzzweig", "oben drauf"}));
        QCOMPARE(Zeile(2), (QStringList{"", "", ""}));
    }

    // Name and description go into the grid as they stand, names not in the list included.
    void textUnveraendert() {
        zeileHinzufuegen(QStringLiteral(" Kein Eintrag "), QStringLiteral("  "));
        QCOMPARE(Zeile(1), (QStringList{"1", " Kein Eintrag ", "  "}));
    }

    // A change shows the line of the current row and writes it back with that row's number in
    // column 0, also where removing a line left another number there.
    void aendern() {
        zeileHinzufuegen(QStringLiteral("Minzzweig"), QStringLiteral("eins"));
        zeileHinzufuegen(QStringLiteral("Kirsche"), QStringLiteral("zwei"));
        zeileHinzufuegen(QStringLiteral("Zeste"), QStringLiteral("drei"));
        ui::FlexGrid* raster = MxCocktailEingabe::Instanz().TDekoration;
        raster->SetRow(1);
        Eingabe().BDekorationDel->click();
        QCOMPARE(Zeile(1), (QStringList{"2", "Kirsche", "zwei"}));

        raster->SetRow(1);
        Eingabe().BDekorationEdit->click();
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        QCOMPARE(dialog.CDeko->Text(), QStringLiteral("Kirsche"));
        QCOMPARE(dialog.EBeschreibung->Text(), QStringLiteral("zwei"));
        QCOMPARE(dialog.BHinzufuegen->Caption(), QStringLiteral("Ändern"));
        dialog.CDeko->SetText(QStringLiteral("Amarenakirsche"));
        dialog.BHinzufuegen->click();

        QCOMPARE(raster->Rows(), 4);
        QCOMPARE(Zeile(1), (QStringList{"1", "Amarenakirsche", "zwei"}));
        QCOMPARE(Zeile(2), (QStringList{"3", "Zeste", "drei"}));
    }

    // Abbrechen closes without writing, as the close box does; the next opening is a fresh
    // add mode.
    void abbrechen_data() {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void abbrechen() {
        QFETCH(bool, schliessfeld);
        zeileHinzufuegen(QStringLiteral("Minzzweig"), QStringLiteral("eins"));
        MxCocktailEingabe::Instanz().TDekoration->SetRow(1);
        Eingabe().BDekorationEdit->click();
        MxCocktailDeko& dialog = MxCocktailDeko::Instanz();
        dialog.CDeko->SetText(QStringLiteral("Kirsche"));
        if (schliessfeld)
            dialog.close();
        else
            dialog.BAbbrechen->click();
        QVERIFY(!MxCocktailDeko::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().TDekoration->Rows(), 3);
        QCOMPARE(Zeile(1), (QStringList{"1", "Minzzweig", "eins"}));

        Eingabe().BDekorationNeu->click();
        QCOMPARE(MxCocktailDeko::Instanz().BHinzufuegen->Caption(), QStringLiteral("Hinzufügen"));
        QCOMPARE(MxCocktailDeko::Instanz().CDeko->Text(), QString());
    }
};

QTEST_MAIN(TestMxCocktailDeko)
#include "tst_MxCocktailDeko.moc"
