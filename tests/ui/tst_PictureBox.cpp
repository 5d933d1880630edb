// The picture surface: print position, measures in twips, the print log and the pixels.
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "data/Fehler.h"
#include "ui/Farbe.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"
#include "ui/Twips.h"

namespace {

// The limit is half the grey range, so the smoothed edge of a letter counts once it is mostly
// black. White gives 255 and the pale yellow 255, 255, 223 gives 250, so neither surface is taken
// for type.
bool Dunkel(QRgb farbe) { return qGray(farbe) < 128; }

// The box that holds every dark pixel, empty when there is none.
QRect DunklerBereich(const QImage& bild) {
    // A default QRect is null, and uniting with it yields the other operand: the first dark pixel
    // sets the box and later ones can only widen it.
    QRect bereich;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (Dunkel(bild.pixel(x, y))) bereich |= QRect(x, y, 1, 1);
    return bereich;
}

using Breite = std::function<double(const QString&)>;

// The recipe's line breaking with a given measure: each line takes the most characters whose
// width stays below what is left, ends at the last blank after a word, and is printed without
// the blanks at its ends. The pieces, each with its width.
// How many leading characters stay below the width, tried one character more at a time.
qsizetype Zeichenweise(const QString& zeile, double verfuegbar, const Breite& breite) {
    qsizetype passend = 0;
    while (passend < zeile.size()) {
        qsizetype n = passend + 1;
        if (zeile.at(n - 1).isHighSurrogate() && n < zeile.size()) ++n;
        if (breite(zeile.left(n)) >= verfuegbar) break;
        passend = n;
    }
    return passend;
}

QStringList Umbruch(const QString& text, double verfuegbar, const Breite& breite) {
    QStringList stuecke;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        qsizetype n = Zeichenweise(rest, verfuegbar, breite);
        if (n < rest.size() && rest.at(n) != u' ') {
            qsizetype ende = n;
            while (ende > 0 && rest.at(ende - 1) != u' ') --ende;
            while (ende > 0 && rest.at(ende - 1) == u' ') --ende;
            if (ende > 0) n = ende;
        }
        if (n == 0) n = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;
        const QString stueck = rest.left(n);
        stuecke << QStringLiteral("%1|%2").arg(stueck).arg(breite(stueck), 0, 'f', 6);
        rest = rest.mid(n).trimmed();
    }
    return stuecke;
}

}  // namespace

class TestPictureBox : public QObject {
    Q_OBJECT

private:
    // Holds the window that ausgabe_ is given as its parent. Nothing here deletes ausgabe_ by
    // hand, so the pointer is good only between init() and cleanup().
    std::unique_ptr<QWidget> fenster_;
    ui::PictureBox* ausgabe_ = nullptr;

private slots:
    // Qt Test runs this before each test function and each data row, so no print position, font or
    // log carries over.
    void init() {
        fenster_ = std::make_unique<QWidget>();
        ausgabe_ = new ui::PictureBox(fenster_.get(), 120, 600, 9255, 6495);
        fenster_->show();
    }
    void cleanup() { fenster_.reset(); }

    void entwurfswerte() {
        QCOMPARE(ausgabe_->Width(), 9255);
        QCOMPARE(ausgabe_->Height(), 6495);
        // 120 / 15 = 8, 600 / 15 = 40, 9255 / 15 = 617 and 6495 / 15 = 433.
        QCOMPARE(ausgabe_->geometry(), QRect(8, 40, 617, 433));
        QCOMPARE(ausgabe_->Bild().size(), QSize(617, 433));
        QCOMPARE(ausgabe_->FontSize(), 8.25);
        QVERIFY(!ausgabe_->FontBold());
        QCOMPARE(ausgabe_->CurrentX(), 0.0);
        QCOMPARE(ausgabe_->CurrentY(), 0.0);
        QVERIFY(DunklerBereich(ausgabe_->Bild()).isEmpty());
        QCOMPARE(ausgabe_->Bild().pixelColor(0, 0), QColor(Qt::white));

        // 1500 twips are 100 px, so the pixel at 50, 50 is the middle of the surface.
        ui::PictureBox gelb(fenster_.get(), 0, 0, 1500, 1500, ui::HellGelb);
        QCOMPARE(gelb.Bild().pixelColor(50, 50), QColor(255, 255, 223));
    }

    void printProtokolliertUndRuecktZeileVor() {
        ausgabe_->SetFontSize(14);
        ausgabe_->SetFontBold(true);
        ausgabe_->SetCurrentX(1500);
        // The half twip shows that the position is kept as a fraction and not rounded to twips or
        // pixels.
        ausgabe_->SetCurrentY(300.5);
        // Measured with the font that Print() will use, since the step to the next line depends on
        // it.
        const double hoehe = ausgabe_->TextHeight(QStringLiteral("Mojito"));
        ausgabe_->Print(QStringLiteral("Mojito"));
        QCOMPARE(ausgabe_->CurrentX(), 0.0);
        QCOMPARE(ausgabe_->CurrentY(), 300.5 + hoehe);

        // The font changes between the two calls, so the log must hold the font of its own call
        // for each entry.
        ausgabe_->SetFontSize(9);
        ausgabe_->SetFontBold(false);
        const double y = ausgabe_->CurrentY();
        ausgabe_->Print(QString());  // the empty text is logged and still ends the line
        QCOMPARE(ausgabe_->CurrentY(), y + ausgabe_->TextHeight(QString()));

        // An entry holds the position before its text was printed. The second one starts at x 0
        // because the first ended its line.
        const QVector<ui::Druckaufruf> erwartet{{QStringLiteral("Mojito"), 1500, 300.5, 14, true},
                                                {QString(), 0, 300.5 + hoehe, 9, false}};
        QCOMPARE(ausgabe_->Gedruckt(), erwartet);
    }

    void textHoehe_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeilen");
        QTest::newRow("leer: eine Zeile") << "" << 1;
        QTest::newRow("ein Wort") << "Zubereitung" << 1;
        // CR LF is one line break, so this gives two lines and not three.
        QTest::newRow("CR LF") << "Eis\r\nrühren" << 2;
        QTest::newRow("LF") << "a\nb\nc" << 3;
        QTest::newRow("CR") << "a\rb" << 2;
    }
    void textHoehe() {
        QFETCH(QString, text);
        QFETCH(int, zeilen);
        ausgabe_->SetFontSize(9);
        // One line in the font at hand is the unit, so the expected heights fit whatever font is
        // installed.
        const double zeile = ausgabe_->TextHeight(QStringLiteral("X"));
        // 9 pt at 96 dpi are 12 px; a line is a little more, whatever the screen.
        QVERIFY2(zeile >= 12 * 15 && zeile <= 20 * 15, qPrintable(QString::number(zeile)));
        QCOMPARE(ausgabe_->TextHeight(text), zeilen * zeile);
    }

    void textBreite() {
        ausgabe_->SetFontSize(9);
        const double w = ausgabe_->TextWidth(QStringLiteral("W"));
        QVERIFY(w > 0);
        QCOMPARE(ausgabe_->TextWidth(QString()), 0.0);
        QVERIFY(ausgabe_->TextWidth(QStringLiteral("WW")) > w);
        // Ten letters need only be wider than nine, which leaves room for rounding in the single
        // width.
        QVERIFY(ausgabe_->TextWidth(QStringLiteral("WWWWWWWWWW")) > 9 * w);
        // The width of a text of several lines is that of its widest line.
        QCOMPARE(ausgabe_->TextWidth(QStringLiteral("ab\r\nlängere Zeile\r\nc")),
                 ausgabe_->TextWidth(QStringLiteral("längere Zeile")));
        // Bigger type is wider and higher.
        const double h = ausgabe_->TextHeight(QStringLiteral("W"));
        ausgabe_->SetFontSize(14);
        QVERIFY(ausgabe_->TextWidth(QStringLiteral("W")) > w);
        QVERIFY(ausgabe_->TextHeight(QStringLiteral("W")) > h);
    }

    // The text stands with its top left at the print position, in black.
    void textStehtAnDerDruckposition() {
        ausgabe_->SetFontSize(14);
        ausgabe_->SetCurrentX(1500);  // 100 px
        ausgabe_->SetCurrentY(3000);  // 200 px
        const double breite = ausgabe_->TextWidth(QStringLiteral("HHHH")) / 15;
        const double hoehe = ausgabe_->TextHeight(QStringLiteral("HHHH")) / 15;
        ausgabe_->Print(QStringLiteral("HHHH"));
        const QRect dunkel = DunklerBereich(ausgabe_->Bild());
        QVERIFY(!dunkel.isEmpty());
        // The first stem of the H may stand a little right of the print position, hence up to 3 px
        // of play.
        QVERIFY2(dunkel.left() >= 100 && dunkel.left() <= 103, qPrintable(QString::number(dunkel.left())));
        // A line has room above its capitals, so the ink may begin anywhere in the upper half.
        QVERIFY2(dunkel.top() >= 200 && dunkel.top() <= 200 + hoehe / 2,
                 qPrintable(QString::number(dunkel.top())));
        QVERIFY(dunkel.bottom() < 200 + hoehe);
        QVERIFY(dunkel.right() <= 100 + breite + 1);
        // Dunkel() would also accept a dark grey, so pixels close to black are counted separately.
        int schwarz = 0;  // black type, not a grey one
        for (int y = dunkel.top(); y <= dunkel.bottom(); ++y)
            for (int x = dunkel.left(); x <= dunkel.right(); ++x)
                if (qGray(ausgabe_->Bild().pixel(x, y)) < 30) ++schwarz;
        QVERIFY(schwarz > 0);
    }

    // AutoRedraw: what the widget paints is the kept image.
    void widgetZeigtDasBild() {
        ausgabe_->SetFontSize(14);
        ausgabe_->Print(QStringLiteral("HHHH"));
        const QImage gemalt = ausgabe_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(DunklerBereich(gemalt), DunklerBereich(ausgabe_->Bild()));
    }

    // Printed below the lower edge, the page grows to hold it; the surface shows the part that
    // is scrolled to, never beyond the page.
    void seiteWaechstUndRollt() {
        QSignalSpy geaendert(ausgabe_, &ui::PictureBox::SeiteGeaendert);
        ausgabe_->SetFontSize(14);
        ausgabe_->SetCurrentY(6495);  // just below the surface: 433 px
        ausgabe_->Print(QString());   // the empty text takes no room
        QCOMPARE(ausgabe_->Seitenhoehe(), 433);
        ausgabe_->SetCurrentY(15000);  // 1000 px
        const int unten =
            static_cast<int>(std::ceil((15000 + ausgabe_->TextHeight(QStringLiteral("HHHH"))) / 15));
        ausgabe_->Print(QStringLiteral("HHHH"));
        QCOMPARE(ausgabe_->Seitenhoehe(), unten);
        QVERIFY(ausgabe_->Bild().height() >= unten);
        QVERIFY(geaendert.count() > 0);
        const QRect dunkel = DunklerBereich(ausgabe_->Bild());
        QVERIFY2(dunkel.top() >= 1000 && dunkel.bottom() < unten, qPrintable(QString::number(dunkel.top())));
        QCOMPARE(ausgabe_->Ausschnitt(), 0);
        QVERIFY(DunklerBereich(ausgabe_->grab().toImage().convertToFormat(QImage::Format_RGB32)).isEmpty());

        ausgabe_->SetzeAusschnitt(100000);  // held at the page's end
        QCOMPARE(ausgabe_->Ausschnitt(), unten - 433);
        const QImage gezeigt = ausgabe_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(DunklerBereich(gezeigt), dunkel.translated(0, -ausgabe_->Ausschnitt()));
        ausgabe_->SetzeAusschnitt(-5);
        QCOMPARE(ausgabe_->Ausschnitt(), 0);

        ausgabe_->SetzeAusschnitt(200);
        ausgabe_->Cls();
        QCOMPARE(ausgabe_->Seitenhoehe(), 433);
        QCOMPARE(ausgabe_->Ausschnitt(), 0);
        QCOMPARE(ausgabe_->Bild().size(), QSize(617, 433));
        QVERIFY(DunklerBereich(ausgabe_->Bild()).isEmpty());
    }

    void clsLeertAlles() {
        ausgabe_->SetCurrentX(450);
        ausgabe_->Print(QStringLiteral("Gin Tonic"));
        // Print() has already put X back to 0, so it is set again; otherwise the check after Cls()
        // would prove nothing.
        ausgabe_->SetCurrentX(700);
        ausgabe_->Cls();
        QCOMPARE(ausgabe_->CurrentX(), 0.0);
        QCOMPARE(ausgabe_->CurrentY(), 0.0);
        QVERIFY(ausgabe_->Gedruckt().isEmpty());
        QVERIFY(DunklerBereich(ausgabe_->Bild()).isEmpty());
        ausgabe_->Print(QStringLiteral("x"));
        QCOMPARE(ausgabe_->Gedruckt().size(), 1);
        QCOMPARE(ausgabe_->Gedruckt().at(0).y, 0.0);
    }

    // A page a little longer than the surface keeps its image through Cls; nothing of the page
    // before may show on the next, above or below the surface's edge.
    void clsNachEinerEtwasLaengerenSeite() {
        ausgabe_->SetFontSize(14);
        ausgabe_->SetCurrentY(7500);  // 500 px: the page grows past the surface
        ausgabe_->Print(QStringLiteral("HHHH"));
        ausgabe_->SetCurrentY(1500);
        ausgabe_->Print(QStringLiteral("HHHH"));
        QVERIFY(ausgabe_->Seitenhoehe() > 433);
        ausgabe_->Cls();
        QCOMPARE(ausgabe_->Seitenhoehe(), 433);
        QVERIFY(DunklerBereich(ausgabe_->Bild()).isEmpty());
        QVERIFY(DunklerBereich(ausgabe_->grab().toImage().convertToFormat(QImage::Format_RGB32)).isEmpty());

        ausgabe_->SetCurrentY(6900);  // 460 px
        ausgabe_->Print(QStringLiteral("HHHH"));
        const int unten =
            static_cast<int>(std::ceil((6900 + ausgabe_->TextHeight(QStringLiteral("HHHH"))) / 15));
        QCOMPARE(ausgabe_->Seitenhoehe(), unten);
        const QRect dunkel = DunklerBereich(ausgabe_->Bild());
        QVERIFY2(dunkel.top() >= 460 && dunkel.bottom() < unten, qPrintable(QString::number(dunkel.top())));
    }

    // The widths come from the words and blanks measured once each; the breaks they give are those
    // of measuring every part of the line as a whole, in every font of the recipe.
    void umbruchWieBeimMessenImGanzen_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Zubereitung") << QStringLiteral(
            "Den Rum, den Limettensaft und den Zuckersirup mit Eis kräftig schütteln und in "
            "ein vorgekühltes Glas abseihen. Mit einer Limettenscheibe garnieren!");
        QTest::newRow("Unterschneidungen")
            << QStringLiteral("AV To Wa Ty Yo LT Vo „Tequila“ (Klammer) ff fi fl");
        QTest::newRow("viele Leerzeichen") << QStringLiteral("doppelt  drei   vier    Ende   ");
        QTest::newRow("langes Wort") << QStringLiteral(
            "Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichenhersteller und mehr");
        QTest::newRow("Zeichen außerhalb der Grundebene")
            << QStringLiteral("Eis 🧊🧊🧊 und Zitrone 🍋 dazu 𝄞𝄞");
        QTest::newRow("Akzent nach Leerzeichen") << QStringLiteral("Cafe\u0301 und \u0301 allein a\u0308b");
        QTest::newRow("Mengen") << QStringLiteral(
            "4 cl Weißer Rum – 2 cl Limette; 1 BL Zucker, 2-3 dash (Spritzer)");
    }
    void umbruchWieBeimMessenImGanzen() {
        QFETCH(QString, text);
        const QString mehrmals = text + QLatin1Char(' ') + text + QLatin1Char(' ') + text;
        for (const double groesse : {9.0, 10.0, 17.0, 22.0})
            for (const bool fett : {false, true}) {
                ausgabe_->SetFontSize(groesse);
                ausgabe_->SetFontBold(fett);
                QFont schrift = ui::Schrift(QStringLiteral("MS Sans Serif"), 8.25, false);
                schrift.setPointSizeF(groesse);
                schrift.setBold(fett);
                QImage bild(1, 1, QImage::Format_RGB32);
                bild.setDotsPerMeterX(3780);
                bild.setDotsPerMeterY(3780);
                const QFontMetricsF masse(schrift, &bild);
                const Breite imGanzen = [&](const QString& t) {
                    return ui::twips(masse.horizontalAdvance(t));
                };
                const Breite programm = [&](const QString& t) { return ausgabe_->TextWidth(t); };
                for (const double verfuegbar : {400.0, 1500.0, 4000.0, 9255.0}) {
                    const QStringList erwartet = Umbruch(mehrmals, verfuegbar, imGanzen);
                    QCOMPARE(Umbruch(mehrmals, verfuegbar, programm), erwartet);
                    QVERIFY(erwartet.size() > 1 || verfuegbar > 4000);
                    // The surface's own count, from each place a line may begin.
                    for (qsizetype von = 0; von < mehrmals.size(); ++von) {
                        if (von > 0 && mehrmals.at(von - 1) != u' ') continue;
                        const QString zeile = mehrmals.mid(von);
                        double breiteDavon = -1;
                        const qsizetype n = ausgabe_->PassendeZeichen(zeile, verfuegbar, breiteDavon);
                        QCOMPARE(n, Zeichenweise(zeile, verfuegbar, imGanzen));
                        QCOMPARE(breiteDavon, programm(zeile.left(n)));
                    }
                }
            }
    }

    void ungueltigeSchriftgroesse() {
        // Stays 0 if nothing is thrown, and the comparison with 380 then fails.
        int nummer = 0;
        try {
            ausgabe_->SetFontSize(0);
        } catch (const Fehler& fehler) {
            nummer = fehler.Nummer();
        }
        QCOMPARE(nummer, 380);
        // The refused size leaves the starting size in force.
        QCOMPARE(ausgabe_->FontSize(), 8.25);
    }
};

QTEST_MAIN(TestPictureBox)
#include "tst_PictureBox.moc"
