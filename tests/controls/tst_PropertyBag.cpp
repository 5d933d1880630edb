/*
 * Checks property bags and saved layouts through their public calls: keys that ignore case,
 * conversions to whole numbers and pictures, and the JSON text that carries bags under control
 * names. The table-driven conversion tests run each row through fehlerVon, so one table holds both
 * expected error numbers and expected results, 0 meaning that nothing was thrown. The round-trip
 * test chains the two classes: a filled bag enters a layout by Setze, AlsJson writes the text,
 * AusJson parses it, and Eigenschaften hands back a bag that is read with the same conversions.
 */
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "data/Fehler.h"
#include "ui/PropertyBag.h"

using ui::GespeichertesLayout;
using ui::PropertyBag;

namespace {

// The error number a call throws, 0 if none.
int fehlerVon(const std::function<void()>& aufruf) {
    // Catches Fehler alone. An exception of another type leaves the helper, so it cannot pass for
    // an expected error number.
    try {
        aufruf();
    } catch (const Fehler& fehler) {
        return fehler.Nummer();
    }
    return 0;
}

// Two halves in different colours, so that a picture stored the wrong way round or cropped shows.
QImage zweifarbig(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(255, 255, 223));
    // The unnamed painter is destroyed at the end of this statement, so painting has ended before
    // the picture is returned. For a width of 99 the division gives 49: columns 0 to 48 are red,
    // the rest pale yellow.
    QPainter(&bild).fillRect(0, 0, breite / 2, hoehe, QColor(200, 40, 0));
    return bild;
}

// Each channel may be off by up to 15: red 200 matches 215 but not 216. Alpha is not compared.
bool ungefaehr(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

}  // namespace

// Qt Test finds the private slots by name. A slot ending in _data is no test of its own; it fills
// the table for the slot with the same stem, so the two must be renamed together.
class TestPropertyBag : public QObject {
    Q_OBJECT
private slots:
    void SchluesselOhneGrossKlein();
    void FehlenderEintragIst327();
    void AlsGanzzahl_data();
    void AlsGanzzahl();
    void AlsBild_data();
    void AlsBild();

    void LayoutHinUndZurueck();
    void LayoutBehaeltReihenfolgeImText();
    void LayoutFehlerhaft_data();
    void LayoutFehlerhaft();
    void UnlesbaresBildScheitertNurBeimLesen();
    void LadenOhneDatei();
};

void TestPropertyBag::SchluesselOhneGrossKlein() {
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("BackColor"), 1);
    bag.WriteProperty(QStringLiteral("Bild1"), 2);
    bag.WriteProperty(QStringLiteral("BACKCOLOR"), 3);  // the same entry, not a second one

    QCOMPARE(bag.ReadProperty(QStringLiteral("backcolor")).toInt(), 3);
    QCOMPARE(bag.ReadProperty(QStringLiteral("bild1")).toInt(), 2);
    QVERIFY(bag.Enthaelt(QStringLiteral("bIlD1")));
    QVERIFY(!bag.Enthaelt(QStringLiteral("Bild2")));
    // The list keeps the spelling and place of the first write, so BACKCOLOR does not show up. The
    // outer parentheses stop the macro from splitting the braced list at its comma.
    QCOMPARE(bag.Schluessel(), (QStringList{QStringLiteral("BackColor"), QStringLiteral("Bild1")}));
}

void TestPropertyBag::FehlenderEintragIst327() {
    PropertyBag bag;
    // The bag holds another entry, so the error has to come from the missing key and not from an
    // empty bag.
    bag.WriteProperty(QStringLiteral("Bild1"), QVariant::fromValue(QPixmap()));
    try {
        bag.ReadProperty(QStringLiteral("Bild2"));
        QFAIL("kein Fehler");
    } catch (const Fehler& fehler) {
        QCOMPARE(fehler.Nummer(), 327);
        QVERIFY2(fehler.Beschreibung().contains(QStringLiteral("Bild2")), qPrintable(fehler.Beschreibung()));
    }
}

void TestPropertyBag::AlsGanzzahl_data() {
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<int>("erwartet");

    QTest::newRow("int") << QVariant(255) << 0 << 255;
    QTest::newRow("negativ, Systemfarbe") << QVariant(qlonglong(-2147483633)) << 0 << -2147483633;
    // 0x8000000F is 2147483663 without a sign; minus 4294967296 that is -2147483633. The same 32
    // bits are read as signed, and this does not count as an overflow.
    QTest::newRow("vorzeichenlos, gleiche Systemfarbe") << QVariant(0x8000000Fu) << 0 << -2147483633;
    QTest::newRow("Zahl aus JSON (double)") << QVariant(16777215.0) << 0 << 16777215;
    // A half goes to the even neighbour, 254 and not 255; the 12.6 below goes to the nearest
    // number, 13.
    QTest::newRow("halbe auf gerade") << QVariant(254.5) << 0 << 254;
    QTest::newRow("Zahlentext mit Leerraum") << QVariant(QStringLiteral(" 255 ")) << 0 << 255;
    QTest::newRow("Dezimaltext") << QVariant(QStringLiteral("12.6")) << 0 << 13;
    QTest::newRow("Text") << QVariant(QStringLiteral("rot")) << 13 << 0;
    QTest::newRow("leerer Text") << QVariant(QString()) << 13 << 0;
    QTest::newRow("leer") << QVariant() << 13 << 0;
    QTest::newRow("Bild") << QVariant::fromValue(QPixmap()) << 13 << 0;
    // 2 to the power of 33 is 8589934592. Its low 32 bits are zero, so plain truncation would give
    // 0 instead of error 6.
    QTest::newRow("zu gross") << QVariant(qlonglong(1) << 33) << 6 << 0;
}

void TestPropertyBag::AlsGanzzahl() {
    QFETCH(QVariant, wert);
    QFETCH(int, fehler);
    QFETCH(int, erwartet);
    qint32 ergebnis = 0;
    QCOMPARE(fehlerVon([&] { ergebnis = PropertyBag::AlsGanzzahl(wert); }), fehler);
    // When the call throws, ergebnis still holds its start value, so it is compared only in rows
    // that expect no error.
    if (fehler == 0) QCOMPARE(ergebnis, erwartet);
}

void TestPropertyBag::AlsBild_data() {
    QTest::addColumn<QVariant>("wert");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QSize>("groesse");

    QTest::newRow("QPixmap") << QVariant::fromValue(QPixmap::fromImage(zweifarbig(99, 42))) << 0
                             << QSize(99, 42);
    QTest::newRow("QImage") << QVariant::fromValue(zweifarbig(20, 10)) << 0 << QSize(20, 10);
    // A null pixmap counts as a picture of size 0 by 0, whereas the empty QVariant further down is
    // a type error.
    QTest::newRow("kein Bild") << QVariant::fromValue(QPixmap()) << 0 << QSize(0, 0);
    QTest::newRow("Zahl") << QVariant(255) << 13 << QSize();
    QTest::newRow("Text") << QVariant(QStringLiteral("bild.jpg")) << 13 << QSize();
    QTest::newRow("leer") << QVariant() << 13 << QSize();
}

void TestPropertyBag::AlsBild() {
    QFETCH(QVariant, wert);
    QFETCH(int, fehler);
    QFETCH(QSize, groesse);
    QPixmap bild;
    QCOMPARE(fehlerVon([&] { bild = PropertyBag::AlsBild(wert); }), fehler);
    if (fehler == 0) QCOMPARE(bild.size(), groesse);
}

void TestPropertyBag::LayoutHinUndZurueck() {
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("backcolor"), ui::PropertyBag::AlsGanzzahl(QVariant(0x8000000Fu)));
    bag.WriteProperty(QStringLiteral("framecolor"), 255);
    bag.WriteProperty(QStringLiteral("bild1"), QVariant::fromValue(QPixmap::fromImage(zweifarbig(99, 42))));
    bag.WriteProperty(QStringLiteral("bild2"), QVariant::fromValue(QPixmap()));
    bag.WriteProperty(QStringLiteral("Name"), QStringLiteral("Knopf „Ä“"));
    GespeichertesLayout layout;
    layout.Setze(QStringLiteral("BMenüKnopf(0)"), bag);

    // The layout is rebuilt from its text alone, so what is read below has passed through JSON.
    const GespeichertesLayout geladen = GespeichertesLayout::AusJson(layout.AlsJson());
    QVERIFY(geladen.Hat(QStringLiteral("bmenüknopf(0)")));
    QVERIFY(!geladen.Hat(QStringLiteral("BMenüKnopf(1)")));
    // An unknown control gives an empty bag instead of an error.
    QVERIFY(geladen.Eigenschaften(QStringLiteral("BMenüKnopf(1)")).Schluessel().isEmpty());

    const PropertyBag b = geladen.Eigenschaften(QStringLiteral("BMenüKnopf(0)"));
    QCOMPARE(PropertyBag::AlsGanzzahl(b.ReadProperty(QStringLiteral("BackColor"))), -2147483633);
    QCOMPARE(PropertyBag::AlsGanzzahl(b.ReadProperty(QStringLiteral("FrameColor"))), 255);
    QCOMPARE(b.ReadProperty(QStringLiteral("name")).toString(), QStringLiteral("Knopf „Ä“"));

    // JPEG is lossy: compare size and the colour of each half, not single pixels.
    const QImage bild1 = PropertyBag::AlsBild(b.ReadProperty(QStringLiteral("Bild1"))).toImage();
    QCOMPARE(bild1.size(), QSize(99, 42));
    // Column 10 lies in the red half and column 90 in the pale one, both far from the edge at 49,
    // where JPEG mixes the colours.
    QVERIFY(ungefaehr(bild1.pixelColor(10, 20), QColor(200, 40, 0)));
    QVERIFY(ungefaehr(bild1.pixelColor(90, 20), QColor(255, 255, 223)));
    // "No picture" stays a picture slot: it reads as a picture, and an empty one.
    QVERIFY(PropertyBag::AlsBild(b.ReadProperty(QStringLiteral("Bild2"))).isNull());
}

void TestPropertyBag::LayoutBehaeltReihenfolgeImText() {
    PropertyBag bag;
    for (const char* name : {"BackColor", "FrameColor", "Bild1", "Bild2"}) bag.WriteProperty(name, 0);
    GespeichertesLayout layout;
    // Written before "Erster", although it sorts after it; FrameColor before Bild1 does the same
    // among the keys. A writer that sorts names would fail here.
    layout.Setze(QStringLiteral("Zweiter"), PropertyBag());
    layout.Setze(QStringLiteral("Erster"), bag);
    const QByteArray text = layout.AlsJson();

    // Positions in the raw text are compared because QJsonObject keeps its keys sorted, and
    // parsing would lose the written order.
    QVERIFY(text.indexOf("\"Zweiter\"") < text.indexOf("\"Erster\""));
    QVERIFY(text.indexOf("\"BackColor\"") < text.indexOf("\"FrameColor\""));
    QVERIFY(text.indexOf("\"FrameColor\"") < text.indexOf("\"Bild1\""));
    QVERIFY(text.indexOf("\"Bild1\"") < text.indexOf("\"Bild2\""));
    QVERIFY(QJsonDocument::fromJson(text).isObject());
}

void TestPropertyBag::LayoutFehlerhaft_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("kein JSON") << QByteArray("controls: BMenüKnopf(0)");
    // The braces are never closed, as in a file whose writing broke off.
    QTest::newRow("abgeschnitten") << QByteArray(R"({"controls": {"A": {"backcolor": 1)");
    QTest::newRow("Feld oben") << QByteArray(R"([{"controls": {}}])");
    QTest::newRow("controls kein Objekt") << QByteArray(R"({"controls": [1, 2]})");
    QTest::newRow("Steuerelement kein Objekt") << QByteArray(R"({"controls": {"A": 5}})");
}

void TestPropertyBag::LayoutFehlerhaft() {
    QFETCH(QByteArray, json);
    QCOMPARE(fehlerVon([&] { GespeichertesLayout::AusJson(json); }), 321);
}

void TestPropertyBag::UnlesbaresBildScheitertNurBeimLesen() {
    // Parsing accepts the entry although its jpeg text gives no picture. The error comes from
    // AlsBild, and framecolor of the same control can still be read.
    const GespeichertesLayout layout = GespeichertesLayout::AusJson(
        R"({"controls": {"K": {"bild1": {"jpeg": "bm9jaCBrZWluIEJpbGQ="}, "framecolor": 255}}})");
    const PropertyBag bag = layout.Eigenschaften(QStringLiteral("K"));
    QCOMPARE(fehlerVon([&] { PropertyBag::AlsBild(bag.ReadProperty(QStringLiteral("Bild1"))); }), 13);
    QCOMPARE(PropertyBag::AlsGanzzahl(bag.ReadProperty(QStringLiteral("FrameColor"))), 255);
}

void TestPropertyBag::LadenOhneDatei() {
    // A new temporary folder is empty, so the file asked for cannot exist.
    QTemporaryDir ordner;
    QCOMPARE(fehlerVon([&] { GespeichertesLayout::Laden(ordner.filePath(QStringLiteral("fehlt.layout"))); }),
             53);
}

// QPixmap needs a GUI application object, which this macro creates when the GUI module is linked.
QTEST_MAIN(TestPropertyBag)
#include "tst_PropertyBag.moc"
