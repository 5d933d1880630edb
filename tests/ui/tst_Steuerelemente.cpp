// The controls: geometry in twips and the semantics the windows rely on.
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "Pruefhilfen.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

namespace {

// Reads through ListCount() and List(), not through Qt's items. In a sorted box such a read brings
// newly added entries into place, so a test may compare straight after AddItem() without running
// the event loop.
QStringList Eintraege(const ui::ListBox& liste) {
    QStringList texte;
    for (int i = 0; i < liste.ListCount(); ++i) texte.append(liste.List(i));
    return texte;
}

// A click at a point of the grid's fixed row (inside the frame, at the height of row 0), in the
// middle of a column, into whatever child is drawn there.
void KlickInDieKopfzeile(ui::FlexGrid& grid, int spalte) {
    // The column's position is in viewport coordinates, so the middle is mapped to the grid's own
    // before it is used together with a height measured from the grid's top edge.
    const int mitte = grid.columnViewportPosition(spalte) + grid.columnWidth(spalte) / 2;
    const QPoint stelle(grid.viewport()->mapTo(&grid, QPoint(mitte, 0)).x(),
                        grid.frameWidth() + grid.verticalHeader()->defaultSectionSize() / 2);
    // QTest sends the event straight to the widget it is given and looks for no child under the
    // point. The child drawn there must therefore be found first, and the point mapped into its
    // coordinates.
    QWidget* ziel = grid.childAt(stelle);
    // A failed check leaves only this helper; the calling test goes on, but is marked as failed.
    QVERIFY(ziel);
    QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->mapFrom(&grid, stelle));
}

}  // namespace

// The tests build their control in the window of init(), mostly on the stack, fill it, then act on
// it in code or with simulated keys and clicks. They compare what the properties return and,
// through QSignalSpy, how often a signal came. Where a spy is made after the filling or the first
// choice, the signals of that preparation are left out of the count on purpose. Calls that must be
// refused are compared by their error number.
class TestSteuerelemente : public QObject {
    Q_OBJECT

private:
    // Parent of the controls. Those on the stack are gone before cleanup() runs, while those made
    // with new in geometrieInTwips() are left for this window to delete.
    std::unique_ptr<QWidget> fenster_;

private slots:
    // The window is visible before a control is made. Qt does not by itself show a child added to
    // a visible window, which is why tests that click or grab call show() on their control.
    void init() {
        fenster_ = std::make_unique<QWidget>();
        fenster_->resize(800, 600);
        fenster_->show();
    }
    void cleanup() { fenster_.reset(); }

    // Each row gives a control, its design rectangle and the pixels expected at 15 twips to the
    // pixel.
    void geometrieInTwips_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QRect>("pixel");
        // 120 / 15 = 8, 1575 / 15 = 105 and 255 / 15 = 17, with nothing left over.
        QTest::newRow("Label 120,120 1575x255")
            << "Label" << QRect(120, 120, 1575, 255) << QRect(8, 8, 105, 17);
        QTest::newRow("ComboBox 1680,120 3015x360")
            << "ComboBox" << QRect(1680, 120, 3015, 360) << QRect(112, 8, 201, 24);
        QTest::newRow("TextBox 1680,600 855x360")
            << "TextBox" << QRect(1680, 600, 855, 360) << QRect(112, 40, 57, 24);
        QTest::newRow("MultiLine 120,1800 7335x1575")
            << "MultiLine" << QRect(120, 1800, 7335, 1575) << QRect(8, 120, 489, 105);
        QTest::newRow("CommandButton 4800,600 975x375")
            << "CommandButton" << QRect(4800, 600, 975, 375) << QRect(320, 40, 65, 25);
        QTest::newRow("CheckBox 120,2520 4575x255")
            << "CheckBox" << QRect(120, 2520, 4575, 255) << QRect(8, 168, 305, 17);
        QTest::newRow("ListBox 4080,600 3855x3420")
            << "ListBox" << QRect(4080, 600, 3855, 3420) << QRect(272, 40, 257, 228);
        QTest::newRow("FlexGrid 120,3720 7335x1575")
            << "FlexGrid" << QRect(120, 3720, 7335, 1575) << QRect(8, 248, 489, 105);
        // To the nearest pixel: 7 twips are 0.47 px, 8 are 0.53 px, 22 are 1.47 px, 23 are 1.53 px.
        QTest::newRow("Rundung abwärts") << "Label" << QRect(7, 22, 1507, 37) << QRect(0, 1, 100, 2);
        // Width and height are rounded by themselves and not taken from rounded edges. Here 1508 /
        // 15 = 100.53 gives 101, while the right edge at 1516 twips (101.07 px) less the rounded
        // left edge at 1 would give only 100.
        QTest::newRow("Rundung aufwärts") << "Label" << QRect(8, 23, 1508, 38) << QRect(1, 2, 101, 3);
    }
    void geometrieInTwips() {
        QFETCH(QString, art);
        QFETCH(QRect, twips);
        QFETCH(QRect, pixel);
        const int l = twips.x(), t = twips.y(), b = twips.width(), h = twips.height();
        // Stays null when a row names a control that no line below knows, so the QVERIFY reports a
        // misspelt row before the pointer is used.
        QWidget* w = nullptr;
        QWidget* p = fenster_.get();
        if (art == "Label") w = new ui::Label(p, l, t, b, h, QStringLiteral("x"));
        if (art == "ComboBox") w = new ui::ComboBox(p, l, t, b, h);
        if (art == "TextBox") w = new ui::TextBox(p, l, t, b, h);
        if (art == "MultiLine") w = new ui::TextBox(p, l, t, b, h, true);
        if (art == "CommandButton") w = new ui::CommandButton(p, l, t, b, h, QStringLiteral("OK"));
        if (art == "CheckBox") w = new ui::CheckBox(p, l, t, b, h, QStringLiteral("x"));
        if (art == "ListBox") w = new ui::ListBox(p, l, t, b, h);
        if (art == "FlexGrid") w = new ui::FlexGrid(p, l, t, b, h, 2, 7);
        QVERIFY(w);
        // The geometry is compared only after showing, so a control that changes its size when it
        // appears would be caught.
        w->show();
        QCOMPARE(w->geometry(), pixel);
    }

    // --- ComboBox -----------------------------------------------------------------------------

    void comboNichtsGewaehltNachAddItem_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("Style 2") << 2;
        QTest::newRow("Style 0") << 0;
    }
    void comboNichtsGewaehltNachAddItem() {
        QFETCH(int, style);
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, style);
        QSignalSpy klicks(&combo, &ui::ComboBox::Click);
        // A plain QComboBox makes the first item added to an empty box its current one. This box
        // must stay at -1 with no text and raise no Click until something is chosen.
        combo.AddItem(QStringLiteral("Gin"));
        combo.AddItem(QStringLiteral("Rum"));
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(combo.Text(), QString());
        QCOMPARE(combo.ListCount(), 2);
        QCOMPARE(combo.List(1), QStringLiteral("Rum"));
        QCOMPARE(klicks.count(), 0);
    }

    void comboClearLeertText_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("Style 2, gewählt") << 2;
        QTest::newRow("Style 0, getippt") << 0;
    }
    void comboClearLeertText() {
        QFETCH(int, style);
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, style);
        combo.AddItem(QStringLiteral("Gin"));
        combo.SetListIndex(0);
        // Wodka is no entry, so the editable box holds text without a choice. Clear() must empty
        // that too, not only the text of a chosen entry.
        if (style == 0) combo.SetText(QStringLiteral("Wodka"));
        // Makes sure there is something to clear; with an empty box the checks below would pass
        // without Clear() doing anything.
        QVERIFY(!combo.Text().isEmpty());
        combo.Clear();
        QCOMPARE(combo.Text(), QString());
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(combo.ListCount(), 0);
    }

    void comboEditierbarBehaeltTextBeimFuellen() {
        ui::ComboBox combo(fenster_.get(), 0, 0, 2055, 360, 0);
        // The text stands in the box before an equal entry exists. Adding that entry later neither
        // changes the text nor chooses it; only a later SetText() would look for it.
        combo.SetText(QStringLiteral("cl"));
        combo.AddItem(QStringLiteral("cl"));
        combo.AddItem(QStringLiteral("Barlöffel"));
        QCOMPARE(combo.Text(), QStringLiteral("cl"));
        QCOMPARE(combo.ListIndex(), -1);
    }

    // Filling in one go leaves the box as the same items added one by one would: the items in
    // their order, the choice and what stands in an editable box, and no Click.
    void comboAddItemsWieEinzeln_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("vorher");  // "": nothing; "wahl": Gin chosen; else typed
        QTest::newRow("Style 2, leer") << 2 << "";
        QTest::newRow("Style 2, gewählt") << 2 << "wahl";
        QTest::newRow("Style 0, leer") << 0 << "";
        QTest::newRow("Style 0, gewählt") << 0 << "wahl";
        QTest::newRow("Style 0, getippt") << 0 << "cl";
    }
    void comboAddItemsWieEinzeln() {
        QFETCH(int, style);
        QFETCH(QString, vorher);
        // Chosen to collide: Zombie comes twice, Gin equals the entry chosen beforehand and cl
        // equals the typed text. None of them may move the choice, and the duplicate must be kept.
        const QStringList neu{"Zombie", "cl", "Äpfel", "Gin", "Zombie"};
        // Builds a fresh box, fills it one way or the other and flattens its state into one list:
        // the entries in order, then ListIndex(), Text() and the number of Clicks. One comparison
        // of two such lists then covers the whole state.
        const auto zustand = [&](bool aufEinmal) {
            ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, style);
            if (vorher == QLatin1String("wahl")) {
                combo.AddItem(QStringLiteral("Gin"));
                combo.SetListIndex(0);
            } else if (!vorher.isEmpty()) {
                combo.SetText(vorher);
            }
            // Made after the preparation, because SetListIndex(0) raises a Click of its own that
            // does not belong to the filling.
            QSignalSpy klicks(&combo, &ui::ComboBox::Click);
            if (aufEinmal) {
                combo.AddItems(neu);
            } else {
                for (const QString& eintrag : neu) combo.AddItem(eintrag);
            }
            QStringList bild;
            for (int i = 0; i < combo.ListCount(); ++i) bild << combo.List(i);
            bild << QString::number(combo.ListIndex()) << combo.Text() << QString::number(klicks.count());
            return bild;
        };
        const QStringList einzeln = zustand(false);
        QCOMPARE(zustand(true), einzeln);
        // Guards against both ways being wrong alike. Third from the end stands the ListIndex: 0
        // if Gin was chosen before, otherwise -1, even when cl was typed and an entry cl has been
        // added.
        QCOMPARE(einzeln.at(einzeln.size() - 3), QString::number(vorher == QLatin1String("wahl") ? 0 : -1));
    }

    void comboListIndexImCodeLoestClickAus() {
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360);
        combo.AddItem(QStringLiteral("Standard"));
        combo.AddItem(QStringLiteral("Party"));
        QSignalSpy klicks(&combo, &ui::ComboBox::Click);
        // No ListIndex() can be -2, so this value would show that the handler never ran.
        int indexImClick = -2;
        connect(&combo, &ui::ComboBox::Click, this, [&] { indexImClick = combo.ListIndex(); });
        combo.SetListIndex(1);
        QCOMPARE(klicks.count(), 1);
        QCOMPARE(indexImClick, 1);  // the handler already sees the new choice
        QCOMPARE(combo.Text(), QStringLiteral("Party"));
        combo.SetListIndex(1);  // the same again: still a Click
        QCOMPARE(klicks.count(), 2);
        // Taking the choice away is a change and raises a Click. Repeating -1 raises none, unlike
        // repeating a real index.
        combo.SetListIndex(-1);
        QCOMPARE(klicks.count(), 3);
        QCOMPARE(combo.Text(), QString());
        combo.SetListIndex(-1);  // nothing changes: no Click
        QCOMPARE(klicks.count(), 3);
        // With two entries the valid range is -1 to 1. Values on either side of it raise error 380
        // and, as the last count shows, no Click.
        QCOMPARE(Fehlernummer([&] { combo.SetListIndex(2); }), 380);
        QCOMPARE(Fehlernummer([&] { combo.SetListIndex(-2); }), 380);
        QCOMPARE(klicks.count(), 3);
    }

    // The drop-down is a list of eight rows below the box, not a menu over it as tall as all its
    // entries (which Qt would measure one by one each time it opens), in every style.
    void comboKlapptAchtZeilenUnterDemKastenAuf_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("Style 0") << 0;
        QTest::newRow("Style 2") << 2;
    }
    void comboKlapptAchtZeilenUnterDemKastenAuf() {
        QFETCH(int, style);
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, style);
        QStringList namen;
        // Far more entries than eight rows, so a drop-down sized to its whole content would fail
        // the height check.
        for (int i = 0; i < 50; ++i) namen << QStringLiteral("Eintrag %1").arg(i);
        combo.AddItems(namen);
        // Row 20 lies well outside the first eight rows, so the check below shows that opening
        // keeps the choice current.
        combo.SetListIndex(20);
        combo.showPopup();
        // Qt puts the list into a window of its own, so height and position are read from that
        // window and not from the box.
        QWidget* aufgeklappt = combo.view()->window();
        // Runs the event loop until the list is up, as it need not be visible at once when
        // showPopup() returns.
        QTRY_VERIFY(aufgeklappt->isVisible());
        const int zeile = combo.view()->sizeHintForRow(0);
        // At least eight rows high, with less than two rows of play for frame and margins.
        QVERIFY2(aufgeklappt->height() >= 8 * zeile && aufgeklappt->height() < 10 * zeile,
                 qPrintable(QStringLiteral("%1 bei Zeilen von %2").arg(aufgeklappt->height()).arg(zeile)));
        // The box's lower edge is mapped to the screen, where the drop-down has its coordinates.
        // One pixel of overlap is allowed.
        QVERIFY(aufgeklappt->geometry().top() >= combo.mapToGlobal(QPoint(0, combo.height())).y() - 1);
        QCOMPARE(combo.view()->currentIndex().row(), 20);
        combo.hidePopup();
    }

    // An open list longer than its eight rows shows its scroll bar, so that a user sees there is
    // more; one of eight rows or fewer needs none.
    void comboAufgeklapptMitRollbalken_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("rollbalken");
        // 9 and 8 names stand on the two sides of the limit: the ninth is the first that no longer
        // fits.
        for (const int style : {0, 2}) {
            const QString art = QStringLiteral("Style %1, ").arg(style);
            QTest::newRow(qPrintable(art + "50 Namen")) << style << 50 << true;
            QTest::newRow(qPrintable(art + "9 Namen")) << style << 9 << true;
            QTest::newRow(qPrintable(art + "8 Namen")) << style << 8 << false;
            QTest::newRow(qPrintable(art + "3 Namen")) << style << 3 << false;
        }
    }
    void comboAufgeklapptMitRollbalken() {
        QFETCH(int, style);
        QFETCH(int, anzahl);
        QFETCH(bool, rollbalken);
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, style);
        QStringList namen;
        for (int i = 0; i < anzahl; ++i) namen << QStringLiteral("Eintrag %1").arg(i);
        combo.AddItems(namen);
        combo.showPopup();
        QTRY_VERIFY(combo.view()->window()->isVisible());
        QCOMPARE(combo.view()->verticalScrollBar()->isVisible(), rollbalken);
        if (rollbalken) {
            // The bar reaches the last name, and the names are not hidden under it.
            QScrollBar* balken = combo.view()->verticalScrollBar();
            // Scrolled to its end, the list must show the last name; a range that is too short
            // would leave it below the edge.
            balken->setValue(balken->maximum());
            const QRect letzter = combo.view()->visualRect(combo.model()->index(anzahl - 1, 0));
            // Only the lower left corner is checked, so a name wider than the list does not
            // matter.
            QVERIFY(combo.view()->viewport()->rect().contains(letzter.bottomLeft()));
            // Viewport and bar side by side fit into the view, so the bar takes its own room and
            // covers no names.
            QVERIFY(combo.view()->viewport()->width() + balken->width() <= combo.view()->width());
        }
        combo.hidePopup();
    }

    void comboNurListeImStyle2() {
        // Without a style argument the box is a pure list, as isEditable() confirms.
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360);
        combo.AddItem(QStringLiteral("Gin"));
        QVERIFY(!combo.isEditable());
        // Keys may at most search the entries here; they must never put a text into the box that
        // is not in its list.
        QTest::keyClicks(&combo, QStringLiteral("Wodka"));
        QVERIFY(combo.Text() != QStringLiteral("Wodka"));
        // Text that is no entry raises error 383, while the text of an entry chooses it.
        QCOMPARE(Fehlernummer([&] { combo.SetText(QStringLiteral("Wodka")); }), 383);
        combo.SetText(QStringLiteral("Gin"));
        QCOMPARE(combo.ListIndex(), 0);
    }

    void comboBenutzerwahlLoestClickAus() {
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360);
        combo.AddItem(QStringLiteral("Standard"));
        combo.AddItem(QStringLiteral("Party"));
        // Done before the spy exists, so the count below holds only the Click from the arrow key.
        combo.SetListIndex(0);
        QSignalSpy klicks(&combo, &ui::ComboBox::Click);
        QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(combo.ListIndex(), 1);
        QCOMPARE(klicks.count(), 1);
    }

    // An editable box: what stands in it decides the choice, typed or set in code.
    void comboEditierbarTextUndWahl() {
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, 0);
        combo.AddItem(QStringLiteral("Gin"));
        combo.AddItem(QStringLiteral("Rum"));
        QSignalSpy klicks(&combo, &ui::ComboBox::Click);
        // Setting a text equal to an entry chooses that entry, but raises no Click.
        combo.SetText(QStringLiteral("Rum"));
        QCOMPARE(combo.ListIndex(), 1);
        combo.SetText(QStringLiteral("rum"));  // case counts
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(combo.Text(), QStringLiteral("rum"));
        combo.SetListIndex(0);
        // The key is pressed without Shift, so a small x is added behind Gin. The new text equals
        // no entry, and the choice is lost.
        QTest::keyClick(&combo, Qt::Key_X);
        QCOMPARE(combo.Text(), QStringLiteral("Ginx"));
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(klicks.count(), 1);  // only SetListIndex
    }

    void comboEditierbarOhneVervollstaendigung() {
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, 0);
        // Qt's editable combo boxes complete what is typed from their entries by default. With
        // that left on, Gin would turn into Gin Tonic.
        combo.AddItem(QStringLiteral("Gin Tonic"));
        combo.setFocus();
        QTest::keyClicks(&combo, QStringLiteral("Gin"));
        QCOMPARE(combo.Text(), QStringLiteral("Gin"));
    }

    void comboKeyPress_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("code");
        // Return and the keypad's Enter are two different keys in Qt but must both arrive as code
        // 13.
        QTest::newRow("Style 0, Enter") << 0 << int(Qt::Key_Return) << 13;
        QTest::newRow("Style 0, Ziffernblock-Enter") << 0 << int(Qt::Key_Enter) << 13;
        QTest::newRow("Style 0, a") << 0 << int(Qt::Key_A) << int('a');
        QTest::newRow("Style 2, Enter") << 2 << int(Qt::Key_Return) << 13;
        QTest::newRow("Style 2, Ziffernblock-Enter") << 2 << int(Qt::Key_Enter) << 13;
    }
    void comboKeyPress() {
        QFETCH(int, style);
        QFETCH(int, taste);
        QFETCH(int, code);
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, style);
        QList<int> codes;
        // The handler gets the code by reference and only notes it. The list must then hold
        // exactly one entry, so a key reported twice would fail as well.
        connect(&combo, &ui::ComboBox::KeyPress, this, [&](int& k) { codes.append(k); });
        QTest::keyClick(&combo, Qt::Key(taste));
        QCOMPARE(codes, QList<int>{code});
    }

    void comboKeyPressNullVerschluckt() {
        ui::ComboBox combo(fenster_.get(), 0, 0, 3015, 360, 0);
        // Setting the code to 0 swallows the key: of axb only a and b reach the text.
        connect(&combo, &ui::ComboBox::KeyPress, this, [](int& k) {
            if (k == 'x') k = 0;
        });
        QTest::keyClicks(&combo, QStringLiteral("axb"));
        QCOMPARE(combo.Text(), QStringLiteral("ab"));
    }

    // A one-line label whose caption is wider than its box grows to the right; one of several
    // lines keeps its box, and a caption that fits keeps it too.
    void labelWaechstFuerSeinenText_data() {
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("waechst");
        QTest::newRow("einzeilig, zu lang") << 255 << "Erfunden wann/von und noch viel mehr" << true;
        QTest::newRow("einzeilig, passt") << 255 << "Url:" << false;
        // The same caption as in the first row; only the height differs. 495 twips are 33 px, room
        // for two lines, so the width must stay.
        QTest::newRow("zweizeilig") << 495 << "Erfunden wann/von und noch viel mehr" << false;
    }
    void labelWaechstFuerSeinenText() {
        QFETCH(int, hoehe);
        QFETCH(QString, caption);
        QFETCH(bool, waechst);
        // The caption comes once from the constructor and once through SetCaption(), as growing
        // must work both ways.
        for (const bool spaeter : {false, true}) {
            ui::Label label(fenster_.get(), 120, 120, 1575, hoehe, spaeter ? QString() : caption);
            if (spaeter) label.SetCaption(caption);
            // The upper left corner stays at 120 / 15 = 8 px, so the label can grow only to the
            // right.
            QCOMPARE(label.geometry().topLeft(), QPoint(8, 8));
            QCOMPARE(label.height(), ui::px(hoehe));
            // Compared with the width of the text and not with a fixed number, which would depend
            // on the font. A label that does not grow keeps 1575 / 15 = 105 px.
            if (waechst)
                QVERIFY(label.width() > label.fontMetrics().horizontalAdvance(caption));
            else
                QCOMPARE(label.width(), 105);
        }
    }

    // --- ListBox ------------------------------------------------------------------------------

    void sortierteListe_data() {
        QTest::addColumn<QStringList>("eingaben");
        QTest::addColumn<QStringList>("erwartet");
        // By character code the capitals would come first: Birne, Zombie, apfel.
        QTest::newRow("Groß/klein egal, Z zuletzt")
            << QStringList{"Zombie", "apfel", "Birne"} << QStringList{"apfel", "Birne", "Zombie"};
        // Ö sorts like O, so Öl stands before Orange because l comes before r. By character code
        // both umlauts would follow Zombie.
        QTest::newRow("Umlaut neben Grundbuchstaben")
            << QStringList{"Zombie", "Birne", "Äpfel", "Orange", "Öl"}
            << QStringList{"Äpfel", "Birne", "Öl", "Orange", "Zombie"};
        // The comparison treats the two as equal, so the one added first stays first.
        QTest::newRow("gleich bis auf Groß/klein: Reihenfolge des Einfügens")
            << QStringList{"apfel", "Apfel"} << QStringList{"apfel", "Apfel"};
        QTest::newRow("ß wie ss") << QStringList{"Sour", "Süß", "Strauß"}
                                  << QStringList{"Sour", "Strauß", "Süß"};
        // An empty text is an entry like others: it is kept and sorts to the front.
        QTest::newRow("leer zuerst") << QStringList{"Gin", ""} << QStringList{"", "Gin"};
    }
    void sortierteListe() {
        QFETCH(QStringList, eingaben);
        QFETCH(QStringList, erwartet);
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, true);
        for (const QString& e : eingaben) liste.AddItem(e);
        QCOMPARE(Eintraege(liste), erwartet);
        QVERIFY(liste.Sorted());
    }

    // Whatever the order of adding, the list reads as a stable sort by the program's comparison.
    void sortierteListeWieTextvergleich() {
        // Holds groups that differ only in case, such as Gin, gin and GIN, so the order of adding
        // shows in the result.
        const QStringList namen{"Zombie", "apfel",   "Äpfel",       "Apfel", "Öl",  "Orange",
                                "Birne",  "äpfel",   "Gin",         "gin",   "GIN", "Übersee",
                                "Uhu",    "Zitrone", "Zuckersirup", "Eis"};
        QStringList erwartet = namen;
        // A stable sort is needed: std::sort may swap names that compare as equal, and the
        // expected order would then not be fixed.
        std::stable_sort(erwartet.begin(), erwartet.end(),
                         [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, true);
        for (const QString& name : namen) liste.AddItem(name);
        QCOMPARE(Eintraege(liste), erwartet);
    }

    // Entries added between reads are merged into those shown: the result is the same stable sort
    // however often the list is read while it fills, and the chosen entry stays chosen.
    void sortierteListeInTeilen_data() {
        // How often the list is read while it fills: 0 is not before the end, 97 is after entries
        // 1, 98, 195 and so on, 1 is after each entry.
        QTest::addColumn<int>("leseAlle");
        QTest::newRow("in einem Zug") << 0;
        QTest::newRow("jede 97. gelesen") << 97;
        QTest::newRow("jede gelesen") << 1;
    }
    void sortierteListeInTeilen() {
        QFETCH(int, leseAlle);
        const QStringList stamm{"Äpfel", "apfel",  "Apfel",   "Zombie",  "Öl",  "Orange", "Gin",
                                "gin",   "Straße", "Strasse", "Übersee", "Uhu", "",       "Eis"};
        QStringList namen;
        // A fixed start value gives the same names on every run, so a failure can be repeated. The
        // unsigned arithmetic wraps round by definition.
        quint32 zufall = 12345;
        for (int i = 0; i < 3000; ++i) {
            zufall = zufall * 1103515245u + 12345u;
            // 14 stems and 7 digits make at most 98 different names, so 3000 entries hold a great
            // many equal ones and the merging must keep their order.
            namen << stamm.at((zufall >> 16) % stamm.size()) + QString::number((zufall >> 8) % 7);
        }
        QStringList erwartet = namen;
        std::stable_sort(erwartet.begin(), erwartet.end(),
                         [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });

        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, true);
        QString gewaehlt;
        for (int i = 0; i < namen.size(); ++i) {
            liste.AddItem(namen.at(i));
            // The test for 0 must come first, as it keeps the remainder from dividing by zero.
            if (leseAlle > 0 && i % leseAlle == 0) {
                QCOMPARE(liste.ListCount(), i + 1);
                // True only at the first read: a name ends in a digit and so is never empty. The
                // entry chosen then has to survive the later merges.
                if (gewaehlt.isEmpty()) {
                    liste.SetListIndex(0);
                    gewaehlt = liste.Text();
                }
            }
        }
        QCOMPARE(Eintraege(liste), erwartet);
        // Only the text is compared, as the index moves while entries are sorted in ahead of it.
        // In the row that never reads, nothing was chosen.
        if (!gewaehlt.isEmpty()) QCOMPARE(liste.Text(), gewaehlt);
    }

    // What the list shows is in order once the event loop has run, also when no one read it.
    void sortierteListeZeigtOhneLesen() {
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, true);
        for (const char* e : {"Zombie", "apfel", "Birne"}) liste.AddItem(QString::fromUtf8(e));
        // Lets the sorting that waits for the event loop take place.
        QCoreApplication::processEvents();
        // Uses Qt's count() and item() on purpose. ListCount() and List() would be reads, and
        // would put the entries in order themselves.
        QCOMPARE(liste.count(), 3);
        QCOMPARE(liste.item(0)->text(), QStringLiteral("apfel"));
        QCOMPARE(liste.item(2)->text(), QStringLiteral("Zombie"));
    }

    // Removing the chosen entry leaves none chosen; removing another keeps the choice.
    void entfernenUndWahl_data() {
        QTest::addColumn<bool>("sortiert");
        QTest::addColumn<int>("entfernt");
        QTest::addColumn<QString>("danach");
        // Birne at index 1 is the chosen entry in these rows. The last column is the text of the
        // choice afterwards, empty for none.
        QTest::newRow("gewählter, unsortiert") << false << 1 << "";
        QTest::newRow("gewählter, sortiert") << true << 1 << "";
        QTest::newRow("davor, sortiert") << true << 0 << "Birne";
        QTest::newRow("dahinter, unsortiert") << false << 2 << "Birne";
    }
    void entfernenUndWahl() {
        QFETCH(bool, sortiert);
        QFETCH(int, entfernt);
        QFETCH(QString, danach);
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, sortiert);
        // Already in sorted order, so index 1 is Birne in the sorted and the unsorted box alike.
        for (const char* e : {"Apfel", "Birne", "Zitrone"}) liste.AddItem(QString::fromUtf8(e));
        liste.SetListIndex(1);
        // Made after the choice, so the 0 below says that removing raises no Click, even when the
        // choice is lost.
        QSignalSpy klicks(&liste, &ui::ListBox::Click);
        liste.RemoveItem(entfernt);
        QCOMPARE(liste.Text(), danach);
        // Left to itself, Qt's list would make a neighbour of the removed entry current.
        if (danach.isEmpty()) QCOMPARE(liste.ListIndex(), -1);
        QCOMPARE(liste.ListCount(), 2);
        QCOMPARE(klicks.count(), 0);
    }

    void unsortierteListeBehaeltReihenfolge() {
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420);
        for (const char* e : {"Zombie", "apfel", "Birne"}) liste.AddItem(QString::fromUtf8(e));
        QCOMPARE(Eintraege(liste), QStringList({"Zombie", "apfel", "Birne"}));
        liste.RemoveItem(1);
        QCOMPARE(Eintraege(liste), QStringList({"Zombie", "Birne"}));
        // Two entries are left, so index 2 is just past the end and raises error 5. Reading past
        // the end gives an empty text instead.
        QCOMPARE(Fehlernummer([&] { liste.RemoveItem(2); }), 5);
        QCOMPARE(liste.List(7), QString());
    }

    void listeClickUndDblClick() {
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, true);
        QSignalSpy klicks(&liste, &ui::ListBox::Click);
        QSignalSpy doppel(&liste, &ui::ListBox::DblClick);
        liste.AddItem(QStringLiteral("Mojito"));
        liste.AddItem(QStringLiteral("Caipirinha"));
        QCOMPARE(liste.ListIndex(), -1);
        QCOMPARE(klicks.count(), 0);  // filling raises nothing

        // Mojito was added first, but Caipirinha sorts before it, so index 1 is Mojito.
        liste.SetListIndex(1);
        QCOMPARE(klicks.count(), 1);
        QCOMPARE(liste.Text(), QStringLiteral("Mojito"));

        // The rectangle is in viewport coordinates, so the clicks below go to the viewport and not
        // to the list itself.
        const QRect zeile0 = liste.visualItemRect(liste.item(0));
        QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, zeile0.center());
        QCOMPARE(liste.ListIndex(), 0);
        QCOMPARE(klicks.count(), 2);
        QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, zeile0.center());
        // Only DblClick is counted here; how many Clicks a double click brings is left open.
        QCOMPARE(doppel.count(), 1);
        QCOMPARE(liste.Text(), QStringLiteral("Caipirinha"));

        liste.Clear();
        QCOMPARE(liste.ListCount(), 0);
        QCOMPARE(liste.ListIndex(), -1);
        QCOMPARE(liste.Text(), QString());
    }

    void listeEinfuegenVorGewaehltemVerschiebtWahl() {
        ui::ListBox liste(fenster_.get(), 0, 0, 3855, 3420, true);
        liste.AddItem(QStringLiteral("Mojito"));
        liste.SetListIndex(0);
        QSignalSpy klicks(&liste, &ui::ListBox::Click);
        // Americano sorts ahead of Mojito and pushes it from index 0 to 1. The choice follows the
        // entry, not the number, and no Click is raised.
        liste.AddItem(QStringLiteral("Americano"));
        QCOMPARE(liste.Text(), QStringLiteral("Mojito"));
        QCOMPARE(liste.ListIndex(), 1);
        QCOMPARE(klicks.count(), 0);
    }

    // --- TextBox ------------------------------------------------------------------------------

    void textBoxKeyPress_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("code");
        QTest::newRow("einzeilig Enter") << false << int(Qt::Key_Return) << 13;
        QTest::newRow("einzeilig Ziffernblock-Enter") << false << int(Qt::Key_Enter) << 13;
        QTest::newRow("einzeilig a") << false << int(Qt::Key_A) << int('a');
        // The backspace key has a character code, 8, and so raises KeyPress, unlike the arrow and
        // Delete keys in textBoxKeinCodeFuerPfeile().
        QTest::newRow("einzeilig Rücktaste") << false << int(Qt::Key_Backspace) << 8;
        QTest::newRow("mehrzeilig Enter") << true << int(Qt::Key_Return) << 13;
        QTest::newRow("mehrzeilig Ziffernblock-Enter") << true << int(Qt::Key_Enter) << 13;
        QTest::newRow("mehrzeilig 7") << true << int(Qt::Key_7) << int('7');
    }
    void textBoxKeyPress() {
        QFETCH(bool, multiLine);
        QFETCH(int, taste);
        QFETCH(int, code);
        ui::TextBox feld(fenster_.get(), 0, 0, 1500, 360, multiLine);
        QCOMPARE(feld.MultiLine(), multiLine);
        QList<int> codes;
        connect(&feld, &ui::TextBox::KeyPress, this, [&](int& k) { codes.append(k); });
        // The key goes to the inner input widget, because QTest delivers to the widget it is given
        // and does not look for one that has the focus.
        QTest::keyClick(feld.Eingabefeld(), Qt::Key(taste));
        QCOMPARE(codes, QList<int>{code});
    }

    void textBoxKeinCodeFuerPfeile() {
        ui::TextBox feld(fenster_.get(), 0, 0, 1500, 360);
        int anzahl = 0;
        connect(&feld, &ui::TextBox::KeyPress, this, [&](int&) { ++anzahl; });
        // Left and Delete stand for no character, so there is no code to report and the handler
        // must not be called.
        QTest::keyClick(feld.Eingabefeld(), Qt::Key_Left);
        QTest::keyClick(feld.Eingabefeld(), Qt::Key_Delete);
        QCOMPARE(anzahl, 0);
    }

    void textBoxVerschluckenUndErsetzen_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("einzeilig") << false;
        QTest::newRow("mehrzeilig") << true;
    }
    void textBoxVerschluckenUndErsetzen() {
        QFETCH(bool, multiLine);
        ui::TextBox feld(fenster_.get(), 0, 0, 1500, 360, multiLine);
        // Code 0 swallows the key, another code replaces it. From axb the a (97) becomes A (65), x
        // is dropped and b becomes B. A code already set to 0 is out of range for the second
        // condition.
        connect(&feld, &ui::TextBox::KeyPress, this, [](int& k) {
            if (k == 13 || k == 'x') k = 0;
            if (k >= 'a' && k <= 'z') k -= 32;
        });
        QTest::keyClicks(feld.Eingabefeld(), QStringLiteral("axb"));
        // In the field of several lines an Enter that got through would add a line break to the
        // text.
        QTest::keyClick(feld.Eingabefeld(), Qt::Key_Return);
        QCOMPARE(feld.Text(), QStringLiteral("AB"));
    }

    void textBoxTextUndZeilen() {
        ui::TextBox zeile(fenster_.get(), 0, 0, 1500, 360);
        QTest::keyClicks(zeile.Eingabefeld(), QStringLiteral("Gin"));
        // A one-line field takes Enter without changing its text.
        QTest::keyClick(zeile.Eingabefeld(), Qt::Key_Return);
        QCOMPARE(zeile.Text(), QStringLiteral("Gin"));

        ui::TextBox mehr(fenster_.get(), 0, 600, 1500, 1500, true);
        QSignalSpy aenderungen(&mehr, &ui::TextBox::Change);
        mehr.SetText(QStringLiteral("Eis\r\nrühren"));
        // CR LF comes back as a plain LF, so callers must not expect the text exactly as they set
        // it.
        QCOMPARE(mehr.Text(), QStringLiteral("Eis\nrühren"));
        QVERIFY(aenderungen.count() >= 1);
        // Emptied first, so the result below comes from the keys alone; there Enter does make a
        // line break.
        mehr.SetText(QString());
        QTest::keyClicks(mehr.Eingabefeld(), QStringLiteral("a"));
        QTest::keyClick(mehr.Eingabefeld(), Qt::Key_Return);
        QTest::keyClicks(mehr.Eingabefeld(), QStringLiteral("b"));
        QCOMPARE(mehr.Text(), QStringLiteral("a\nb"));
    }

    void textBoxMaxLength_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("einzeilig 3") << false << 3 << "abc";
        // A limit of 0 means none, not that nothing may be typed.
        QTest::newRow("einzeilig ohne Grenze") << false << 0 << "abcdef";
        QTest::newRow("mehrzeilig 3") << true << 3 << "abc";
        QTest::newRow("mehrzeilig ohne Grenze") << true << 0 << "abcdef";
    }
    void textBoxMaxLength() {
        QFETCH(bool, multiLine);
        QFETCH(int, laenge);
        QFETCH(QString, erwartet);
        ui::TextBox feld(fenster_.get(), 0, 0, 3000, 360, multiLine);
        // Set before typing. Qt's multi-line editors have no such limit of their own, so the field
        // has to enforce it in both forms: of six letters only the first three are kept.
        feld.SetMaxLength(laenge);
        QCOMPARE(feld.MaxLength(), laenge);
        QTest::keyClicks(feld.Eingabefeld(), QStringLiteral("abcdef"));
        QCOMPARE(feld.Text(), erwartet);
    }

    // --- CheckBox, Label, CommandButton -------------------------------------------------------

    void checkBoxValueUndClick() {
        ui::CheckBox box(fenster_.get(), 120, 2520, 4575, 255, QStringLiteral("Pflichtzutat"));
        QSignalSpy klicks(&box, &ui::CheckBox::Click);
        QCOMPARE(box.Value(), 0);
        // Setting the value in code raises a Click just as the mouse does, but only if the value
        // changes.
        box.SetValue(1);
        QCOMPARE(box.Value(), 1);
        QCOMPARE(klicks.count(), 1);
        box.SetValue(1);  // unchanged: no Click
        QCOMPARE(klicks.count(), 1);
        // 6 px from the left at half height is on the little square itself.
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
        QCOMPARE(box.Value(), 0);
        QCOMPARE(klicks.count(), 2);
        box.SetValue(7);  // any non-zero value checks
        QCOMPARE(box.Value(), 1);
    }

    // A click anywhere in the box's rectangle toggles it, also far right of a short caption; a
    // press let go outside the rectangle does not. Sizes and captions of the windows' boxes.
    void checkBoxKlickImGanzenRechteck_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("breite");
        QTest::addColumn<QString>("stelle");
        QTest::addColumn<bool>("umgeschaltet");
        // Captions of different length in boxes of different width. The loop makes two rows from
        // each: a click right of the caption and one in the lower right corner.
        const struct {
            const char* caption;
            int breite;
        } kaesten[] = {{"Pflichtzutat", 4575},
                       {"nur Getränke beachten", 3855},
                       {"Alkoholisch", 4455},
                       {"ist ein Getränk", 4455}};
        for (const auto& kasten : kaesten) {
            const QString name = QString::fromUtf8(kasten.caption);
            QTest::newRow(qPrintable(name + ", rechts neben der Beschriftung"))
                << name << kasten.breite << "rechts" << true;
            QTest::newRow(qPrintable(name + ", Ecke unten rechts"))
                << name << kasten.breite << "ecke" << true;
        }
        QTest::newRow("Pflichtzutat, auf dem Kästchen") << "Pflichtzutat" << 4575 << "kaestchen" << true;
        // The button goes down inside and up outside the rectangle, which must leave the value
        // alone.
        QTest::newRow("Pflichtzutat, gedrückt und außerhalb losgelassen")
            << "Pflichtzutat" << 4575 << "hinaus" << false;
    }
    void checkBoxKlickImGanzenRechteck() {
        QFETCH(QString, caption);
        QFETCH(int, breite);
        QFETCH(QString, stelle);
        QFETCH(bool, umgeschaltet);
        ui::CheckBox box(fenster_.get(), 120, 2520, breite, 255, caption);
        box.show();
        QSignalSpy klicks(&box, &ui::CheckBox::Click);
        const int mitte = box.height() / 2;
        // 3 px inside the right edge: for 4575 twips, or 305 px, that is x = 302.
        const QPoint rechts(box.width() - 3, mitte);
        // The point lies well right of the caption, where the box alone answered no click.
        QVERIFY(rechts.x() > 40 + box.fontMetrics().horizontalAdvance(caption));
        if (stelle == "rechts") QTest::mouseClick(&box, Qt::LeftButton, {}, rechts);
        // The last pixel inside the rectangle, as coordinates run from 0 to width - 1 and height -
        // 1.
        if (stelle == "ecke")
            QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 1, box.height() - 1));
        if (stelle == "kaestchen") QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, mitte));
        if (stelle == "hinaus") {
            QTest::mousePress(&box, Qt::LeftButton, {}, rechts);
            // The release lies 20 px beyond the right edge, yet is sent to the box, as Qt does
            // with a real mouse while the button is held.
            QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(box.width() + 20, mitte));
        }
        QCOMPARE(box.Value(), umgeschaltet ? 1 : 0);
        QCOMPARE(klicks.count(), umgeschaltet ? 1 : 0);
        // The rest tests switching back, which makes sense only if the first click switched the
        // box on.
        if (!umgeschaltet) return;
        QTest::mouseClick(&box, Qt::LeftButton, {}, rechts);  // and back
        QCOMPARE(box.Value(), 0);
        QCOMPARE(klicks.count(), 2);
    }

    void labelDurchsichtigMitClick() {
        ui::Label label(fenster_.get(), 120, 120, 1575, 255, QStringLiteral("Zutat"));
        // The label paints no background of its own, so what lies behind it shows through.
        QVERIFY(!label.autoFillBackground());
        QCOMPARE(label.Caption(), QStringLiteral("Zutat"));
        QSignalSpy klicks(&label, &ui::Label::Click);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(klicks.count(), 1);
        // Only the left button makes a Click, so the count stays at 1.
        QTest::mouseClick(&label, Qt::RightButton);
        QCOMPARE(klicks.count(), 1);
    }

    void knopfClick_data() {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Maus") << "Maus";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Leertaste") << "Leertaste";
    }
    void knopfClick() {
        QFETCH(QString, weg);
        ui::CommandButton knopf(fenster_.get(), 120, 3000, 1575, 375, QStringLiteral("Hinzufügen"));
        knopf.show();
        QSignalSpy klicks(&knopf, &ui::CommandButton::Click);
        if (weg == "Maus") QTest::mouseClick(&knopf, Qt::LeftButton);
        // The window is a plain QWidget and no dialog, so no default button of a dialog helps
        // here: the button has to answer Enter itself.
        if (weg == "Enter") QTest::keyClick(&knopf, Qt::Key_Return);
        if (weg == "Leertaste") QTest::keyClick(&knopf, Qt::Key_Space);
        // Exactly one Click for each way, so a key must not count once when pressed and again when
        // released.
        QCOMPARE(klicks.count(), 1);
        knopf.SetCaption(QStringLiteral("Ändern"));
        QCOMPARE(knopf.Caption(), QStringLiteral("Ändern"));
    }

    // --- FlexGrid -----------------------------------------------------------------------------

    void gridNeuUndZeilenAmEnde() {
        // The two rows and seven columns include the fixed ones: row 0 and column 0.
        ui::FlexGrid grid(fenster_.get(), 120, 1800, 7335, 1575, 2, 7);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 7);
        QCOMPARE(grid.Row(), 1);  // the first cell beyond the fixed row and column
        QCOMPARE(grid.Col(), 1);
        QCOMPARE(grid.Text(), QString());

        grid.SetRows(3);
        grid.SetRow(1);
        grid.SetCol(1);
        // SetText() writes into the cell given by Row and Col. Below only the row is changed, so
        // Tonic lands in column 1 as well.
        grid.SetText(QStringLiteral("Gin"));
        grid.SetRow(2);
        grid.SetText(QStringLiteral("Tonic"));
        grid.SetRows(5);  // added at the end, the lines stay
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("Gin"));
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("Tonic"));
        QCOMPARE(grid.TextMatrix(4, 1), QString());
        grid.SetRows(2);  // dropped at the end; the current row moves into the grid
        QCOMPARE(grid.Rows(), 2);
        // The current row was 2, and rows 0 and 1 are left, so it is drawn back to the last one.
        QCOMPARE(grid.Row(), 1);
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("Gin"));
        grid.SetRows(3);
        QCOMPARE(grid.TextMatrix(2, 1), QString());  // a dropped row does not come back
    }

    void gridRemoveItem() {
        ui::FlexGrid grid(fenster_.get(), 120, 1800, 7335, 1575, 5, 7);
        // Numbers rows 1 to 3 in the fixed column and leaves row 4 empty, so one can see
        // afterwards which line went where.
        for (int zeile = 1; zeile <= 3; ++zeile) grid.SetTextMatrix(zeile, 0, QString::number(zeile));
        grid.RemoveItem(1);
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("2"));  // not renumbered
        QCOMPARE(grid.TextMatrix(2, 0), QStringLiteral("3"));
        // The empty row 4 has moved up to 3.
        QCOMPARE(grid.TextMatrix(3, 0), QString());
        // Row 3 is the last of the four. Once it is removed, the current row must fall back to 2,
        // the new last one.
        grid.SetRow(3);
        grid.RemoveItem(3);
        QCOMPARE(grid.Row(), 2);
        // Row 0 is fixed and may not be removed, which has an error number of its own; a row that
        // does not exist raises 30009.
        QCOMPARE(Fehlernummer([&] { grid.RemoveItem(0); }), 30015);
        QCOMPARE(Fehlernummer([&] { grid.RemoveItem(9); }), 30009);
    }

    void gridUngueltigeZelle_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("nummer");
        QTest::newRow("Row = Rows") << 0 << 30009;
        QTest::newRow("Row negativ") << 1 << 30009;
        QTest::newRow("Col = Cols") << 2 << 30010;
        QTest::newRow("TextMatrix außerhalb") << 3 << 30009;
        // No rows at all would leave no place for the fixed row, so the call is refused.
        QTest::newRow("Rows 0") << 4 << 30009;
    }
    void gridUngueltigeZelle() {
        QFETCH(int, art);
        QFETCH(int, nummer);
        ui::FlexGrid grid(fenster_.get(), 0, 0, 3000, 1500, 2, 3);
        QCOMPARE(Fehlernummer([&] {
                     // With two rows and three columns the highest valid values are 1 and 2, so
                     // these calls go just one step too far.
                     if (art == 0) grid.SetRow(2);
                     if (art == 1) grid.SetRow(-1);
                     if (art == 2) grid.SetCol(3);
                     if (art == 3) grid.TextMatrix(2, 0);
                     if (art == 4) grid.SetRows(0);
                 }),
                 nummer);
        // A refused call must leave the size of the grid as it was.
        QCOMPARE(grid.Rows(), 2);
    }

    void gridKlickSetztZelle() {
        ui::FlexGrid grid(fenster_.get(), 0, 0, 7335, 1575, 4, 3);
        grid.show();
        QSignalSpy klicks(&grid, &ui::FlexGrid::Click);
        // The rectangle is in viewport coordinates, which is why the click is sent to the
        // viewport.
        const QRect zelle = grid.visualRect(grid.model()->index(2, 2));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, zelle.center());
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Col(), 2);
        QCOMPARE(klicks.count(), 1);
        // A click into the fixed row is a Click, but no fixed cell becomes current.
        KlickInDieKopfzeile(grid, 1);
        QCOMPARE(klicks.count(), 2);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Col(), 2);
    }

    // With more lines than fit, the fixed row stays at the top while the lines below it scroll:
    // what is drawn in the top row's band is the same before and after scrolling to the end, the
    // band below it is not, and a click into the band hits the fixed row, not a line.
    void gridFixierteZeileRolltNicht_data() {
        // At 1575 twips the grid is only 105 px high, too low for 12 lines as well as for 30.
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("TZutaten, 12 Zeilen") << 7 << 12;
        QTest::newRow("TDekoration, 30 Zeilen") << 3 << 30;
    }
    void gridFixierteZeileRolltNicht() {
        QFETCH(int, spalten);
        QFETCH(int, zeilen);
        ui::FlexGrid grid(fenster_.get(), 120, 1800, 7335, 1575, 2, spalten);
        grid.show();
        // The lines are added after the grid is shown, so the fixed row must also hold in a grid
        // that grows while visible.
        grid.SetRows(zeilen);
        for (int spalte = 0; spalte < spalten; ++spalte)
            grid.SetTextMatrix(0, spalte, QStringLiteral("Kopf %1").arg(spalte));
        for (int zeile = 1; zeile < zeilen; ++zeile) {
            grid.SetTextMatrix(zeile, 0, QString::number(zeile));
            grid.SetTextMatrix(zeile, 1, QStringLiteral("Zutat %1").arg(zeile));
        }
        // Lets the pending layout finish before the picture is taken; otherwise the two pictures
        // could differ for that reason alone.
        QCoreApplication::processEvents();
        const int hoehe = grid.verticalHeader()->defaultSectionSize();
        // Left of the scroll bar, whose handle moves.
        const int breite = grid.viewport()->geometry().right() + 1;
        const QRect kopfband(0, 0, breite, hoehe + grid.frameWidth());
        // Begins one pixel below the band, as bottom() still belongs to it, and is one line high.
        const QRect darunter(0, kopfband.bottom() + 1, breite, hoehe);
        const QImage vorher = grid.grab().toImage();

        grid.SetRow(zeilen - 1);  // the last line is made visible
        QCoreApplication::processEvents();
        // Without real scrolling the equal bands below would prove nothing.
        QVERIFY(grid.verticalScrollBar()->value() > 0);
        const QImage nachher = grid.grab().toImage();
        QCOMPARE(nachher.copy(kopfband), vorher.copy(kopfband));
        // The counterpart: the lines under the fixed row must have changed, which shows that the
        // pictures are not simply the same.
        QVERIFY(nachher.copy(darunter) != vorher.copy(darunter));
        const QRect letzte = grid.visualRect(grid.model()->index(zeilen - 1, 1));
        // The last line has to be wholly in view, not cut off at the lower edge.
        QVERIFY(grid.viewport()->rect().contains(letzte));

        QSignalSpy klicks(&grid, &ui::FlexGrid::Click);
        KlickInDieKopfzeile(grid, 1);
        QCOMPARE(klicks.count(), 1);
        // Had the click reached a line scrolled under the band, the current row would have
        // changed. The scroll position has to stay at the end too.
        QCOMPARE(grid.Row(), zeilen - 1);
        QCOMPARE(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
    }

    void gridNichtDurchTippenEditierbar() {
        ui::FlexGrid grid(fenster_.get(), 0, 0, 7335, 1575, 3, 3);
        grid.show();
        grid.SetTextMatrix(1, 1, QStringLiteral("Gin"));
        grid.setFocus();
        const QRect zelle = grid.visualRect(grid.model()->index(1, 1));
        // A double click, typing and Enter are the usual ways to start or finish editing in a
        // table; none of them may alter the cell.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, zelle.center());
        QTest::keyClicks(grid.viewport(), QStringLiteral("xyz"));
        QTest::keyClick(grid.viewport(), Qt::Key_Return);
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("Gin"));
        // Qt edits text cells in a line edit that it makes as a child of the table, so finding
        // none at any depth means no editor is open.
        QVERIFY(grid.findChildren<QLineEdit*>().isEmpty());  // no cell editor was opened
    }

    // The fixed row is as high as a line and shows what row 0 holds, nothing else (no column
    // numbers), also in columns added later; the fixed column is drawn like a header too.
    void gridKopfzeileSiehtWieKopfAus() {
        ui::FlexGrid grid(fenster_.get(), 0, 0, 10005, 1575, 2, 7);
        grid.show();
        // Rows and columns are added after construction, so the checks below also cover header
        // cells and fixed cells that the constructor did not make.
        grid.SetRows(4);
        grid.SetCols(9);
        grid.SetTextMatrix(0, 2, QStringLiteral("Menge"));
        QCoreApplication::processEvents();
        const QHeaderView* kopf = grid.horizontalHeader();
        QVERIFY(kopf->isVisible());
        // Row 0 is drawn by Qt's horizontal header, which must be as high as a normal line to look
        // like one.
        QCOMPARE(kopf->height(), grid.verticalHeader()->defaultSectionSize());
        // Where no header text is set, Qt shows the column's number. Comparing with row 0 demands
        // an empty header over the columns that hold nothing there, including 7 and 8.
        for (int spalte = 0; spalte < 9; ++spalte)
            QCOMPARE(grid.model()->headerData(spalte, Qt::Horizontal).toString(), grid.TextMatrix(0, spalte));
        QCOMPARE(grid.TextMatrix(0, 2), QStringLiteral("Menge"));
        const QColor knopffarbe = grid.palette().color(QPalette::Button);
        QVERIFY(grid.item(3, 0));  // the fixed column also in rows added later
        QCOMPARE(grid.item(3, 0)->background().color(), knopffarbe);
        // A fixed cell must not be selectable, in keeping with the rule that none becomes the
        // current cell.
        QVERIFY(!(grid.item(3, 0)->flags() & Qt::ItemIsSelectable));
        // Right of the last column the fixed row's band is the colour of the empty lines below.
        const QImage bild = grid.grab().toImage();
        const int rechts = grid.viewport()->geometry().right() - 2;
        // Makes sure that the sampled point really lies beyond the last column; otherwise the
        // colour of a header cell would be compared.
        QVERIFY(rechts > grid.columnViewportPosition(8) + grid.columnWidth(8));
        // One pixel from the middle of the header band and one just above the lower frame, where
        // no line reaches.
        QCOMPARE(bild.pixelColor(rechts, grid.frameWidth() + kopf->height() / 2),
                 bild.pixelColor(rechts, grid.height() - grid.frameWidth() - 3));
        // 1500 / 15 = 100 px. The header section must follow the column, or the heads would no
        // longer stand above their cells.
        grid.SetColWidth(1, 1500);
        QCOMPARE(grid.columnWidth(1), 100);
        QCOMPARE(kopf->sectionSize(1), 100);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestSteuerelemente)
#include "tst_Steuerelemente.moc"
