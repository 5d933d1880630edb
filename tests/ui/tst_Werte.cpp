// Trimming a text, and the 32-bit colour values.
#include <QApplication>
#include <QPalette>
#include <QtTest>

#include "sammlung/Trim.h"
#include "ui/Farbe.h"

// Table-driven checks of three functions: trimming, fixed colour values and system colours. QtTest
// runs each slot once for every row of its partner ending in _data. Trimming and fixed colours
// compare a plain result; the system colours also depend on the application palette, so that test
// swaps the shared palette and puts it back before comparing.
class TestWerte : public QObject {
    Q_OBJECT

private slots:
    // Only blanks go, at the ends only.
    void trim_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("beide Enden") << "  4 cl  "
                                     << "4 cl";
        // Tab and newline are not blanks. The blank after the 4 stays too, because the newline
        // behind it is the last character.
        QTest::newRow("Tab bleibt") << "\t4 \n"
                                    << "\t4 \n";
        QTest::newRow("nur Blanks") << "   "
                                    << "";
        QTest::newRow("leer") << ""
                              << "";
    }
    void trim() {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        QCOMPARE(sammlung::Trim(text), ergebnis);
    }

    void rgb_data() {
        QTest::addColumn<qint32>("wert");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("HellGelb") << ui::HellGelb << QColor(255, 255, 223);
        QTest::newRow("Weiss") << ui::Weiss << QColor(255, 255, 255);
        QTest::newRow("255 ist Rot") << qint32(255) << QColor(255, 0, 0);
        QTest::newRow("Grün") << qint32(0x0000FF00) << QColor(0, 255, 0);
        QTest::newRow("Blau") << qint32(0x00FF0000) << QColor(0, 0, 255);
        // Red sits in the lowest byte: 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
        QTest::newRow("gemischt BBGGRR") << qint32(0x00123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("schwarz") << qint32(0) << QColor(0, 0, 0);
    }
    void rgb() {
        QFETCH(qint32, wert);
        QFETCH(QColor, farbe);
        QCOMPARE(ui::Farbe(wert), farbe);
    }

    // System colours follow the application palette, not fixed values.
    void systemfarbe_data() {
        // A set top bit marks a system colour and the low part is its index: 0x80000012 is index
        // 18, the button text.
        QTest::addColumn<qint32>("wert");
        QTest::addColumn<int>("rolle");
        QTest::newRow("15 Schaltfläche") << ui::Schaltflaechenfarbe << int(QPalette::Button);
        QTest::newRow("5 Fensterhintergrund") << qint32(0x80000005) << int(QPalette::Base);
        QTest::newRow("8 Fenstertext") << qint32(0x80000008) << int(QPalette::Text);
        QTest::newRow("18 Schaltflächentext") << qint32(0x80000012) << int(QPalette::ButtonText);
        QTest::newRow("16 Schaltflächenschatten") << qint32(0x80000010) << int(QPalette::Dark);
        QTest::newRow("20 3D-Hervorhebung") << qint32(0x80000014) << int(QPalette::Light);
        QTest::newRow("13 Markierung") << qint32(0x8000000D) << int(QPalette::Highlight);
    }
    void systemfarbe() {
        QFETCH(qint32, wert);
        QFETCH(int, rolle);
        const QPalette vorher = QApplication::palette();
        QPalette palette = vorher;
        // Every role its own colour, so that a wrong mapping cannot pass by chance.
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            palette.setColor(QPalette::All, QPalette::ColorRole(r),
                             QColor(10 + r * 9, 200 - r * 7, 30 + r * 5));
        QApplication::setPalette(palette);
        const QColor farbe = ui::Farbe(wert);
        // The palette goes back before the comparison, because a failing QCOMPARE returns at once
        // and would leave the altered palette to later tests.
        QApplication::setPalette(vorher);
        QCOMPARE(farbe, palette.color(QPalette::ColorRole(rolle)));
    }
};

QTEST_MAIN(TestWerte)
#include "tst_Werte.moc"
