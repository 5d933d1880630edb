// Windows side by side: after each kind of write, every open window shows what a window opened
// anew shows, its choice kept; a change window left open across a merge stores the merge target;
// input is not dropped unasked; a changed cocktail another program deleted is asked about.
#include <QtTest>
#include <functional>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "bar/MxZutatenAuswahl.h"
#include "entry/MxCocktailDeko.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxCocktailWahl.h"
#include "entry/MxCocktailZutaten.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Kataloge.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

using pruefung::Bestand;
using pruefung::Inhalt;

namespace {

using Art = sammlung::Aenderung::Art;
using kataloge::Katalog;

// The fixture's numbers.
enum Zutat { Angostura = 1, Bitters, bitters, Bourbon, Wermut, Gin, Campari, Soda };
// These numbers are assigned by the order of the inserts in init(); adding, removing or moving an
// insert there means adjusting the enumerators here as well. Orangenzeste is the second decoration
// inserted, so it is 2.
enum Deko { Kirsche = 1, Orangenzeste, Zeste };
// Three cocktails exist after init(), so the next one stored gets number 4; the tests that save a
// new cocktail query for exactly that number.
enum Cocktail { Manhattan = 1, Negroni, OldFashioned };
enum Setup { Hausbar = 1, Keller };

// Entries in display order, so comparing two results also compares how the lists are sorted.
QStringList Eintraege(const ui::ComboBox* box) {
    QStringList namen;
    for (int i = 0; i < box->ListCount(); ++i) namen << box->List(i);
    return namen;
}

QStringList Eintraege(const ui::ListBox* liste) {
    QStringList namen;
    for (int i = 0; i < liste->ListCount(); ++i) namen << liste->List(i);
    return namen;
}

// Reduces the page to the texts in the order they were printed; positions and fonts are not
// compared.
QStringList Texte(const ui::PictureBox* flaeche) {
    QStringList texte;
    for (const ui::Druckaufruf& d : flaeche->Gedruckt()) texte << d.text;
    return texte;
}

// What the loaded windows show: their lists ("L …") and the page, and what is chosen ("W …").
struct Anblick {
    // A key is present only if its window was loaded when Ansehen() ran. Frisch() relies on this
    // to know which windows to open again, so each window must put at least one key here.
    QMap<QString, QStringList> listen;
    // Holds fewer or other keys than `listen`: the variation list and the page have no choice
    // recorded, while "Zeile" and "Dekozeile" are table cells without a list.
    QMap<QString, QString> wahl;
};

// Each window is asked IstGeladen() before Instanz(), because Instanz() opens a window that is not
// there yet. Without the check, looking would itself create windows and the result would show all
// of them every time.
Anblick Ansehen() {
    Anblick a;
    if (MxRezepte::IstGeladen()) {
        MxRezepte& f = MxRezepte::Instanz();
        a.listen["Rezepte"] = Eintraege(f.CCocktail);
        // Stays an empty list as long as no recipe was displayed; Frisch() takes that as the sign
        // not to display one either.
        a.listen["Rezept"] = Texte(f.Ausgabe);
        a.wahl["Rezepte"] = f.CCocktail->Text();
    }
    if (MxCocktailWahl::IstGeladen()) {
        MxCocktailWahl& f = MxCocktailWahl::Instanz();
        a.listen["Wahl"] = Eintraege(f.CCocktail);
        a.wahl["Wahl"] = f.CCocktail->Text();
    }
    if (MxZutaten::IstGeladen()) {
        MxZutaten& f = MxZutaten::Instanz();
        a.listen["Setups"] = Eintraege(f.CSetup);
        a.listen["Vorrat"] = Eintraege(f.LZutaten);
        a.listen["Mixbar"] = Eintraege(f.LCocktails);
        a.wahl["Setups"] = f.CSetup->Text();
        a.wahl["Vorrat"] = f.LZutaten->Text();
        a.wahl["Mixbar"] = f.LCocktails->Text();
    }
    if (MxZutatenAuswahl::IstGeladen()) {
        a.listen["Auswahl"] = Eintraege(MxZutatenAuswahl::Instanz().CZutat);
        a.wahl["Auswahl"] = MxZutatenAuswahl::Instanz().CZutat->Text();
    }
    if (MxCocktailEingabe::IstGeladen()) {
        MxCocktailEingabe& f = MxCocktailEingabe::Instanz();
        a.listen["Gruppen"] = Eintraege(f.CGruppe);
        a.wahl["Gruppen"] = f.CGruppe->Text();
        // Row 1 is the first line of the entry and column 1 its name. One row is enough, since
        // fensterOeffnen() adds a single line of each kind.
        a.wahl["Zeile"] = f.TZutaten->TextMatrix(1, 1);
        a.wahl["Dekozeile"] = f.TDekoration->TextMatrix(1, 1);
    }
    if (MxCocktailZutaten::IstGeladen()) {
        a.listen["Zutaten"] = Eintraege(MxCocktailZutaten::Instanz().CZutat);
        a.listen["Variationen"] = Eintraege(MxCocktailZutaten::Instanz().CVariation);
        a.wahl["Zutaten"] = MxCocktailZutaten::Instanz().CZutat->Text();
    }
    if (MxCocktailDeko::IstGeladen()) {
        a.listen["Deko"] = Eintraege(MxCocktailDeko::Instanz().CDeko);
        a.wahl["Deko"] = MxCocktailDeko::Instanz().CDeko->Text();
    }
    return a;
}

// The same windows opened anew on the file, each given the choice the open one shows, so that
// what depends on it (the stock, the mixable list, the page) can be compared.
Anblick Frisch(const Anblick& offen) {
    // The open windows have to go first, otherwise Instanz() would hand back the old ones and they
    // would be compared with themselves. References to windows taken before this call must not be
    // used after it; `offen` holds only strings and stays usable.
    ui::AlleFormenVerwerfen();
    // Looks in `listen` and not in `wahl`, because every window Ansehen() knows leaves a list
    // there under the key asked for below.
    const auto hat = [&offen](const char* fenster) {
        return offen.listen.contains(QString::fromUtf8(fenster));
    };
    if (hat("Rezepte")) {
        MxRezepte& f = MxRezepte::Instanz();
        // Choosing the cocktail does not bring back the page, so it is displayed again separately,
        // and only if the open window had shown one.
        f.CCocktail->SetText(offen.wahl["Rezepte"]);
        if (!offen.listen["Rezept"].isEmpty()) f.Anzeigen(offen.wahl["Rezepte"]);
    }
    if (hat("Wahl")) MxCocktailWahl::Instanz();
    if (hat("Setups")) {
        MxZutaten& f = MxZutaten::Instanz();
        // With an empty choice the new window keeps the setup it opens with.
        if (!offen.wahl["Setups"].isEmpty()) f.CSetup->SetText(offen.wahl["Setups"]);
    }
    // The remaining windows get no choice: the caller compares only `listen` from this result,
    // never `wahl`.
    if (hat("Auswahl")) MxZutatenAuswahl::Instanz();
    if (hat("Gruppen")) MxCocktailEingabe::Instanz();
    if (hat("Zutaten")) MxCocktailZutaten::Instanz();
    if (hat("Deko")) MxCocktailDeko::Instanz();
    return Ansehen();
}

using Schreiben = std::function<void(TestDatenbank&)>;
using Wahl = QMap<QString, QString>;

// A catalogue function as the catalogue window calls it; it announces what it changed itself.
Schreiben Katalogpflege(Katalog katalog, Art art, int nr, int ziel = 0, const QString& name = {}) {
    // Captures by value because the function is stored in a data row and runs long after
    // Katalogpflege() has returned; references to the parameters would dangle by then.
    return [=](TestDatenbank& d) {
        using kataloge::Ergebnis;
        // A failing QCOMPARE returns only from this lambda. The failure is recorded, but the
        // calling test carries on with its own comparisons, so further failures may follow from
        // the first. An Art other than the three handled here does nothing.
        if (art == Art::EintragUmbenannt)
            QCOMPARE(kataloge::Umbenennen(d.Db(), katalog, nr, name), Ergebnis::Erledigt);
        // `nr` is the entry that disappears, `ziel` the one that remains.
        if (art == Art::EintragZusammengefuehrt)
            QCOMPARE(kataloge::Zusammenfuehren(d.Db(), katalog, nr, ziel), Ergebnis::Erledigt);
        if (art == Art::EintragGeloescht)
            QCOMPARE(kataloge::Loeschen(d.Db(), katalog, nr), Ergebnis::Erledigt);
    };
}

}  // namespace

// Makes the types usable as QVariant, which QTest::addColumn and QFETCH need for their columns.
// The macro specialises a Qt template and therefore has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Schreiben)
Q_DECLARE_METATYPE(Wahl)

class TestMitteilung : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    // Every window that shows the collection, each with something chosen that the write below
    // may touch; the entry window (a new cocktail with one line of each kind, both line dialogs
    // open) only where it is not the writer itself.
    void fensterOeffnen(bool eingabe) {
        // The recipe is displayed as well as chosen, so that the page has text and takes part in
        // the comparison.
        MxRezepte& rezepte = MxRezepte::Instanz();
        rezepte.Show();
        rezepte.CCocktail->SetText(QStringLiteral("Manhattan"));
        rezepte.BAnzeigen->click();
        MxCocktailWahl& wahl = MxCocktailWahl::Instanz();
        // Differs from the choice in the recipe window on purpose of coverage: the row that
        // deletes Old Fashioned empties this choice while Manhattan stays chosen over there.
        wahl.CCocktail->SetText(QStringLiteral("Old Fashioned"));
        MxZutaten& bar = MxZutaten::Instanz();
        // No setup is chosen here; the rows that rename or merge Hausbar count on the window
        // opening with Hausbar.
        bar.Show();
        // The list box is set by position, so the position of the name is looked up first. Wermut
        // has to be in Hausbar's stock, otherwise indexOf gives -1.
        bar.LZutaten->SetListIndex(
            static_cast<int>(Eintraege(bar.LZutaten).indexOf(QStringLiteral("Wermut"))));
        // The first entry is Manhattan: Hausbar holds its Bourbon, Wermut and Bitters, whereas
        // Negroni lacks Campari. Rows that leave "Mixbar" out of `gewaehlt` expect Manhattan to
        // stay chosen.
        bar.LCocktails->SetListIndex(0);
        MxZutatenAuswahl::Instanz().CZutat->SetText(QStringLiteral("Wermut"));
        // The rows without the entry window use that same single instance to do their writing, so
        // it must not already hold other input.
        if (!eingabe) return;
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Show();
        fenster.CGruppe->SetText(QStringLiteral("Klassiker"));
        // This first pass puts one line into each table, which Ansehen() reads as "Zeile" and
        // "Dekozeile".
        fenster.BZutatenNeu->click();
        MxCocktailZutaten::Instanz().CZutat->SetText(QStringLiteral("Wermut"));
        MxCocktailZutaten::Instanz().BHinzufuegen->click();
        fenster.BDekorationNeu->click();
        MxCocktailDeko::Instanz().CDeko->SetText(QStringLiteral("Kirsche"));
        MxCocktailDeko::Instanz().BHinzufuegen->click();
        // The second pass opens both dialogs again and leaves them with a choice but not added, so
        // a write meets an entry both in a table line and in an open dialog.
        fenster.BZutatenNeu->click();
        MxCocktailZutaten::Instanz().CZutat->SetText(QStringLiteral("Wermut"));
        fenster.BDekorationNeu->click();
        MxCocktailDeko::Instanz().CDeko->SetText(QStringLiteral("Kirsche"));
    }

private slots:
    // QtTest calls this before each data row too, so every row starts from the same file and may
    // change it freely.
    void init() {
        // Comes first, as `datenbank_` is dereferenced on the next line.
        Aufbauen();
        TestDatenbank& d = *datenbank_;
        // The order gives the numbers of enum Zutat. The second and third names differ only in the
        // case of one letter (Bitters = 2, bitters = 3), which is what the tests about twins
        // depend on.
        for (const char* name : {"Angostura Bitters", "1 dash Angostura Bitters", "1 dash Angostura bitters",
                                 "Bourbon", "Wermut", "Gin", "Campari", "Soda"})
            d.Zutat(QString::fromUtf8(name));
        for (const char* name : {"Kirsche", "Orangenzeste", "Zeste"}) d.Deko(QString::fromUtf8(name));
        // Groups have no enum: Klassiker is 1 and Aperitif 2, used as plain numbers in Mitglied()
        // and in the row that renames a group.
        d.Gruppe(QStringLiteral("Klassiker"));
        d.Gruppe(QStringLiteral("Aperitif"));
        d.Setup(QStringLiteral("Hausbar"));
        d.Setup(QStringLiteral("Keller"));
        d.Cocktail(QStringLiteral("Manhattan"));
        // The order of the lines matters: Bitters is the third, and tests reach it through row 3
        // of the table.
        d.Zutatenzeile(Manhattan, Bourbon, QStringLiteral("5 cl"));
        d.Zutatenzeile(Manhattan, Wermut, QStringLiteral("2 cl"));
        d.Zutatenzeile(Manhattan, Bitters, QStringLiteral(""));
        d.Dekozeile(Manhattan, Kirsche);
        d.Mitglied(1, Manhattan);
        d.Cocktail(QStringLiteral("Negroni"));
        d.Zutatenzeile(Negroni, Gin, QStringLiteral("3 cl"));
        d.Zutatenzeile(Negroni, Campari, QStringLiteral("3 cl"));
        d.Zutatenzeile(Negroni, Wermut, QStringLiteral("3 cl"));
        d.Dekozeile(Negroni, Orangenzeste);
        d.Mitglied(2, Negroni);
        d.Cocktail(QStringLiteral("Old Fashioned"));
        d.Zutatenzeile(OldFashioned, Bourbon, QStringLiteral("6 cl"));
        // Takes the lower-case twin, while Manhattan takes the other, so a mix-up of the two shows
        // in the stored numbers.
        d.Zutatenzeile(OldFashioned, bitters, QStringLiteral(""));
        d.Dekozeile(OldFashioned, Zeste);
        d.Mitglied(1, OldFashioned);
        // Hausbar suffices for Manhattan and Keller for Negroni. Adding Campari to Hausbar makes
        // Negroni mixable, taking Wermut away ends Manhattan, so writes to the stock visibly
        // change the mixable list.
        for (const int zutat : {Bourbon, Wermut, Bitters, Gin}) d.Vorrat(Hausbar, zutat);
        for (const int zutat : {Gin, Campari, Wermut}) d.Vorrat(Keller, zutat);
    }
    void cleanup() { Abbauen(false); }

    // One row per writer: afterwards each open window's lists and page are those of a window
    // opened anew, and what it had chosen is still chosen (`gewaehlt` names the choices a write
    // moves; every other one stays as it was).
    void fensterFolgen_data() {
        QTest::addColumn<Schreiben>("schreiben");
        QTest::addColumn<bool>("eingabe");  // the entry window is open beside the others
        QTest::addColumn<Wahl>("gewaehlt");
        QTest::newRow("Cocktail geändert") << Schreiben([](TestDatenbank&) {
            MxCocktailEingabe& f = MxCocktailEingabe::Instanz();
            f.Aendern(Manhattan);
            f.ECocktail->SetText(QStringLiteral("Manhattan Perfect"));
            // The delete button works on the current row, so the row is set first.
            f.TZutaten->SetRow(3);
            f.BZutatenDel->click();
            f.BHinzufuegen->click();
        }) << false << Wahl{{"Rezepte", "Manhattan Perfect"}, {"Mixbar", "Manhattan Perfect"}};
        QTest::newRow("Cocktail gelöscht") << Schreiben([](TestDatenbank&) {
            // Only the choosing window had Old Fashioned chosen, so only its choice becomes empty.
            MxCocktailEingabe& f = MxCocktailEingabe::Instanz();
            f.Aendern(OldFashioned);
            f.BLoeschen->click();  // answered Ja
        }) << false << Wahl{{"Wahl", ""}};
        // The setup window's own reload after an add chooses the first line, as it always has.
        QTest::newRow("Vorrat hinzugefügt") << Schreiben([](TestDatenbank&) {
            // Campari joins the stock, and of the five names "1 dash Angostura Bitters" sorts
            // first, hence the expected stock line.
            MxZutatenAuswahl::Instanz().CZutat->SetText(QStringLiteral("Campari"));
            MxZutatenAuswahl::Instanz().BHinzufuegen->click();
        }) << true << Wahl{{"Auswahl", "Campari"}, {"Vorrat", "1 dash Angostura Bitters"}, {"Mixbar", ""}};
        // Removes the chosen Wermut. Manhattan needs it and leaves the mixable list, so that
        // choice is emptied too; the dialog for adding stock keeps its Wermut, since the catalogue
        // still has it.
        QTest::newRow("Vorrat entfernt")
            << Schreiben([](TestDatenbank&) { MxZutaten::Instanz().BEntfernen->click(); }) << true
            << Wahl{{"Vorrat", ""}, {"Mixbar", ""}};
        // Wermut is chosen in four places at once, and each has to follow the entry by its number,
        // as the old name no longer exists.
        QTest::newRow("Zutat umbenannt") << Katalogpflege(Katalog::Zutaten, Art::EintragUmbenannt, Wermut, 0,
                                                          QStringLiteral("Wermut rosso"))
                                         << true
                                         << Wahl{{"Vorrat", "Wermut rosso"},
                                                 {"Auswahl", "Wermut rosso"},
                                                 {"Zutaten", "Wermut rosso"},
                                                 {"Zeile", "Wermut rosso"}};
        // Manhattan then needs Bourbon, Campari and Bitters, and Hausbar's Wermut has become
        // Campari as well, so it stays mixable and "Mixbar" is not named here.
        QTest::newRow("Zutat zusammengeführt")
            << Katalogpflege(Katalog::Zutaten, Art::EintragZusammengefuehrt, Wermut, Campari) << true
            << Wahl{{"Vorrat", "Campari"},
                    {"Auswahl", "Campari"},
                    {"Zutaten", "Campari"},
                    {"Zeile", "Campari"}};
        // Soda is in no cocktail, no stock and no window's choice; the lists lose an entry and
        // every choice stays.
        QTest::newRow("Zutat gelöscht")
            << Katalogpflege(Katalog::Zutaten, Art::EintragGeloescht, Soda) << true << Wahl{};
        QTest::newRow("Deko zusammengeführt")
            << Katalogpflege(Katalog::Dekorationen, Art::EintragZusammengefuehrt, Kirsche, Zeste) << true
            << Wahl{{"Deko", "Zeste"}, {"Dekozeile", "Zeste"}};
        // The 1 is Klassiker, the group chosen in the entry window.
        QTest::newRow("Gruppe umbenannt")
            << Katalogpflege(Katalog::Gruppen, Art::EintragUmbenannt, 1, 0, QStringLiteral("Klassisch"))
            << true << Wahl{{"Gruppen", "Klassisch"}};
        QTest::newRow("gewähltes Setup umbenannt")
            << Katalogpflege(Katalog::Setups, Art::EintragUmbenannt, Hausbar, 0, QStringLiteral("Zuhause"))
            << true << Wahl{{"Setups", "Zuhause"}};
        // "Vorrat" and "Mixbar" are not named, so Wermut and Manhattan must still be chosen under
        // Keller. That requires Hausbar's Bourbon and Bitters to have moved into Keller's stock.
        QTest::newRow("gewähltes Setup zusammengeführt")
            << Katalogpflege(Katalog::Setups, Art::EintragZusammengefuehrt, Hausbar, Keller) << true
            << Wahl{{"Setups", "Keller"}};
    }
    void fensterFolgen() {
        QFETCH(Schreiben, schreiben);
        QFETCH(bool, eingabe);
        QFETCH(Wahl, gewaehlt);
        fensterOeffnen(eingabe);
        // Taken before the write, so that each choice not named in `gewaehlt` is expected
        // unchanged. Only the `wahl` part of it is used; the expected lists come from the newly
        // opened windows.
        Anblick erwartet = Ansehen();
        for (auto it = gewaehlt.cbegin(); it != gewaehlt.cend(); ++it) erwartet.wahl[it.key()] = it.value();
        if (!eingabe) {
            erwartet.wahl.remove("Gruppen");
            erwartet.wahl.remove("Zeile");
            erwartet.wahl.remove("Dekozeile");
        }
        // Queued before the write, because the question comes up while the write is running.
        meldungen_->Antworten({ui::vbYes});

        schreiben(*datenbank_);

        const Anblick offen = Ansehen();
        // Compares the whole maps, so a key too many fails as well. In the rows where the entry
        // window writes, it must have closed itself afterwards, or its "Gruppen" key would turn up
        // here.
        QCOMPARE(offen.wahl, erwartet.wahl);
        const Anblick frisch = Frisch(offen);
        // The key is put in front of both sides so that a failure names the list concerned.
        for (auto it = offen.listen.cbegin(); it != offen.listen.cend(); ++it)
            QCOMPARE(it.key() + QStringLiteral(": ") + it.value().join(u'|'),
                     it.key() + QStringLiteral(": ") + frisch.listen.value(it.key()).join(u'|'));
    }

    // A change window shows the line that a merge then takes away; "Speichern" stores the line
    // with the merge target, not with the entry that differs from the merged one in case alone.
    void zusammenfuehrenWaehrendDerAenderung() {
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        // Manhattan's third line is Bitters, number 2, the entry merged away below.
        fenster.Aendern(Manhattan);
        fenster.Show();
        QCOMPARE(fenster.TZutaten->TextMatrix(3, 1), QStringLiteral("1 dash Angostura Bitters"));
        fenster.TZutaten->SetRow(3);
        fenster.BZutatenEdit->click();  // the line dialog holds the line as well

        // The returned function is called at once, with both the entry window and its line dialog
        // open.
        Katalogpflege(Katalog::Zutaten, Art::EintragZusammengefuehrt, Bitters, Angostura)(*datenbank_);

        // The table and the dialog each hold the line, so both have to move to the target. If the
        // dialog kept the old entry, the click that follows would write it back into the table.
        QCOMPARE(fenster.TZutaten->TextMatrix(3, 1), QStringLiteral("Angostura Bitters"));
        QCOMPARE(MxCocktailZutaten::Instanz().CZutat->Text(), QStringLiteral("Angostura Bitters"));
        MxCocktailZutaten::Instanz().BHinzufuegen->click();  // "Ändern", as it stands
        fenster.BHinzufuegen->click();
        QVERIFY(meldungen_->Prompts().isEmpty());
        // The closed window is the sign that the save went through.
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        // Bourbon 4, Wermut 5 and now Angostura 1 instead of Bitters 2; a 3 would mean the case
        // twin was picked. Sorting by rowid also checks that the order of the lines is kept.
        QCOMPARE(Inhalt(datenbank_->Db(), QStringLiteral("SELECT zutat FROM zutatenliste WHERE cocktail = 1 "
                                                         "ORDER BY rowid")),
                 (QStringList{"4", "5", "1"}));
        // Old Fashioned keeps its own line: the case variant was not merged.
        QCOMPARE(Inhalt(datenbank_->Db(), QStringLiteral("SELECT zutat FROM zutatenliste WHERE cocktail = 3 "
                                                         "ORDER BY rowid")),
                 (QStringList{"4", "3"}));
    }

    // "Ändern" in the choosing window while the entry window holds input: Nein keeps both windows
    // and the input, Ja opens the chosen cocktail; with nothing unsaved there is no question.
    void aendernMitUngespeichertem_data() {
        QTest::addColumn<int>("offen");  // 0: a new cocktail, else the cocktail being changed
        QTest::addColumn<bool>("tippen");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("frage");
        QTest::newRow("neu, getippt, Nein") << 0 << true << int(ui::vbNo) << true;
        QTest::newRow("neu, getippt, Ja") << 0 << true << int(ui::vbYes) << true;
        // The 0 as answer stands for no question. It differs from vbNo, so the test takes the
        // branch in which Negroni is opened.
        QTest::newRow("neu, nichts getippt") << 0 << false << 0 << false;
        // The casts are needed because QtTest requires the type of each value to match its column
        // exactly, and an enumerator is not an int.
        QTest::newRow("Änderung, geändert, Nein") << int(Manhattan) << true << int(ui::vbNo) << true;
        QTest::newRow("Änderung, geändert, Ja") << int(Manhattan) << true << int(ui::vbYes) << true;
        QTest::newRow("Änderung, nichts geändert") << int(Manhattan) << false << 0 << false;
    }
    void aendernMitUngespeichertem() {
        QFETCH(int, offen);
        QFETCH(bool, tippen);
        QFETCH(int, antwort);
        QFETCH(bool, frage);
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        if (offen != 0) fenster.Aendern(offen);
        fenster.Show();
        // One typed field is enough to make the window count as unsaved.
        if (tippen) fenster.EBewertung->SetText(QStringLiteral("getippt"));
        // Read before the click, because the question quotes this title and the window may show
        // another cocktail afterwards.
        const QString titel = fenster.windowTitle();
        meldungen_->Antworten({antwort});

        MxCocktailWahl& wahl = MxCocktailWahl::Instanz();
        wahl.Show();
        wahl.CCocktail->SetText(QStringLiteral("Negroni"));
        wahl.BAendern->click();

        QCOMPARE(meldungen_->Prompts(),
                 frage ? QStringList{QStringLiteral("Die Eingaben im Fenster „") + titel +
                                     QStringLiteral("“ sind noch nicht gespeichert. Verwerfen?")}
                       : QStringList{});
        // The second button, Nein, is the default, so a hasty Enter keeps the input.
        if (frage) QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbYesNo + ui::vbDefaultButton2);
        // Checked before Instanz() is called below, which would open a new window and so hide that
        // the old one had closed.
        QVERIFY(MxCocktailWahl::IstGeladen() && MxCocktailEingabe::IstGeladen());
        MxCocktailEingabe& danach = MxCocktailEingabe::Instanz();
        if (antwort == ui::vbNo) {
            // The same address shows that the window was kept and not replaced by one with similar
            // contents.
            QCOMPARE(&danach, &fenster);
            QCOMPARE(danach.AenderungNr(), offen);
            QCOMPARE(danach.EBewertung->Text(), QStringLiteral("getippt"));
            QCOMPARE(wahl.CCocktail->Text(), QStringLiteral("Negroni"));
        } else {
            // Reached after Ja and when there was no question. Negroni has no rating in the
            // fixture, so an empty field shows that nothing typed was carried over.
            QCOMPARE(danach.AenderungNr(), int(Negroni));
            QCOMPARE(danach.EBewertung->Text(), QString());
        }
    }

    // An unchanged save of a cocktail whose every entry has a twin in other letter case leaves the
    // file as it was, row for row and in order.
    void unveraendertMitZwillingen() {
        TestDatenbank& d = *datenbank_;
        // The variable names tell the twins apart: "Bitter" with small letters is inserted first,
        // the capitals second. A lookup that ignores case and takes the first match would find the
        // wrong one for the lines using the capitals.
        const int bitterKlein = d.Zutat(QStringLiteral("Angostura Bitter"));
        const int bitterGross = d.Zutat(QStringLiteral("ANGOSTURA BITTER"));
        const int zesteGross = d.Deko(QStringLiteral("ZESTE"));
        d.Gruppe(QStringLiteral("klassiker"));
        const int gruppeGross = d.Gruppe(QStringLiteral("KLASSIKER"));
        const int tiki = d.Gruppe(QStringLiteral("Tiki"));
        const int cocktail = d.Cocktail(QStringLiteral("Zwilling"));
        // An ingredient number also stands in the fourth place, so each line can go wrong at two
        // points. The second line mixes both twins.
        d.Zutatenzeile(cocktail, bitterGross, QStringLiteral("1 dash"), bitterGross,
                       QStringLiteral("2 dash"));
        d.Zutatenzeile(cocktail, bitterKlein, QStringLiteral("3 dash"), bitterGross, QString(), false);
        d.Dekozeile(cocktail, zesteGross);
        d.Dekozeile(cocktail, Zeste, QStringLiteral("klein"));
        // This link is stored before the one the window shows. Saving must neither drop it nor
        // change the order of the two.
        d.Mitglied(tiki, cocktail);  // the link the window does not show
        d.Mitglied(gruppeGross, cocktail);
        // Taken before the window opens, so that anything written by merely opening it or by the
        // dialogs would show too.
        const QStringList vorher = Bestand(d.Db());

        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Aendern(cocktail);
        fenster.Show();
        QCOMPARE(fenster.CGruppe->Text(), QStringLiteral("KLASSIKER"));
        // Each line through its dialog and back, untouched.
        for (int zeile = 1; zeile <= 2; ++zeile) {
            // The cocktail has two ingredient lines and two decoration lines, so one loop serves
            // both tables.
            fenster.TZutaten->SetRow(zeile);
            fenster.BZutatenEdit->click();
            MxCocktailZutaten::Instanz().BHinzufuegen->click();
            fenster.TDekoration->SetRow(zeile);
            fenster.BDekorationEdit->click();
            MxCocktailDeko::Instanz().BHinzufuegen->click();
        }
        // Taking over a line unchanged must not count as input. This has to be asked before the
        // save, which closes the window.
        QVERIFY(!fenster.Ungespeichert());
        fenster.BHinzufuegen->click();

        QVERIFY(meldungen_->Prompts().isEmpty());
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(Bestand(d.Db()), vorher);
    }

    // A typed name: the exact spelling among twins; several in other case and none exact, the user
    // is asked to choose, and nothing is stored.
    void getippteNamenMitZwillingen_data() {
        QTest::addColumn<QString>("zutat");
        QTest::addColumn<QString>("meldung");  // empty: stored
        QTest::addColumn<int>("nr");
        QTest::newRow("genau die eine") << "1 dash Angostura bitters" << QString() << int(bitters);
        QTest::newRow("genau die andere") << "1 dash Angostura Bitters" << QString() << int(Bitters);
        // Only one entry matches when case is ignored, so it is taken without a question although
        // the spelling differs.
        QTest::newRow("eine in anderer Schreibung") << "bOURBON" << QString() << int(Bourbon);
        QTest::newRow("keine genau")
            << "1 DASH ANGOSTURA BITTERS"
            << "Die Zutat „1 DASH ANGOSTURA BITTERS“ in Zeile 1 ist nicht eindeutig: Es gibt „1 dash "
               "Angostura Bitters“ und „1 dash Angostura bitters“. Wählen Sie eine davon aus der Liste."
            << 0;
    }
    void getippteNamenMitZwillingen() {
        QFETCH(QString, zutat);
        QFETCH(QString, meldung);
        QFETCH(int, nr);
        // Used only by the row that expects a message, to show that neither the cocktail nor any
        // line was stored.
        const QStringList vorher = Bestand(datenbank_->Db());
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Show();
        fenster.ECocktail->SetText(QStringLiteral("Neu"));
        fenster.BZutatenNeu->click();
        MxCocktailZutaten::Instanz().CZutat->setEditText(zutat);  // typed, not chosen
        MxCocktailZutaten::Instanz().BHinzufuegen->click();
        fenster.BHinzufuegen->click();
        if (meldung.isEmpty()) {
            QVERIFY(meldungen_->Prompts().isEmpty());
            // The fixture has three cocktails, so the new one is number 4. The stored number, not
            // the name, tells which twin was taken.
            QCOMPARE(
                Inhalt(datenbank_->Db(), QStringLiteral("SELECT zutat FROM zutatenliste WHERE cocktail = 4")),
                QStringList{QString::number(nr)});
            return;
        }
        // Compares the complete list of messages, so a second one would fail as well.
        QCOMPARE(meldungen_->Prompts(), QStringList{meldung});
        QCOMPARE(Bestand(datenbank_->Db()), vorher);
        QVERIFY(MxCocktailEingabe::IstGeladen());
    }

    // Saving a change to a cocktail that another program deleted meanwhile asks; Ja stores the
    // input as a new cocktail, Nein keeps the window and its input and stores nothing.
    void geaendertUndInzwischenGeloescht_data() {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << int(ui::vbYes);
        QTest::newRow("Nein") << int(ui::vbNo);
    }
    void geaendertUndInzwischenGeloescht() {
        QFETCH(int, antwort);
        MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
        fenster.Aendern(Negroni);
        fenster.Show();
        fenster.EBewertung->SetText(QStringLiteral("bitter"));
        // Written directly as SQL, past the windows and the catalogue functions, as another
        // program would do it; the entry window learns of it only when saving.
        datenbank_->Sql(QStringLiteral("DELETE FROM zutatenliste WHERE cocktail = 2"));
        datenbank_->Sql(QStringLiteral("DELETE FROM cocktails WHERE nr = 2"));
        // Taken after the deletion, so the Nein case compares with a file that no longer contains
        // Negroni.
        const QStringList vorher = Bestand(datenbank_->Db());
        meldungen_->Antworten({antwort});

        fenster.BHinzufuegen->click();

        QCOMPARE(meldungen_->Prompts(),
                 QStringList{QStringLiteral(
                     "Der Cocktail „Negroni“ wurde inzwischen gelöscht. Als neuen Cocktail speichern?")});
        // Here too Nein is the default, so storing a new cocktail takes a deliberate choice.
        QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbYesNo + ui::vbDefaultButton2);
        if (antwort == ui::vbNo) {
            QCOMPARE(Bestand(datenbank_->Db()), vorher);
            QVERIFY(MxCocktailEingabe::IstGeladen());
            QCOMPARE(MxCocktailEingabe::Instanz().EBewertung->Text(), QStringLiteral("bitter"));
            return;
        }
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        // The cocktail comes back under the new number 4, not under the freed 2, and with the
        // rating that was never in the file.
        QCOMPARE(Inhalt(datenbank_->Db(),
                        QStringLiteral("SELECT nr, name, bewertung FROM cocktails WHERE nr > 3")),
                 QStringList{"4|Negroni|bitter"});
        // Gin 6, Campari 7 and Wermut 5 in their old order. The rows had been deleted from the
        // file, so they can only come from the window's own input.
        QCOMPARE(Inhalt(datenbank_->Db(),
                        QStringLiteral("SELECT zutat, menge FROM zutatenliste WHERE cocktail = 4 "
                                       "ORDER BY rowid")),
                 (QStringList{"6|3 cl", "7|3 cl", "5|3 cl"}));
    }
};

// Supplies main() together with the application object the windows need. The .moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMitteilung)
#include "tst_Mitteilung.moc"
