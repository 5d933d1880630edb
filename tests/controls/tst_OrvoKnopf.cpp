/*
 * Drives a picture button through loading, pressing, focus, drawing and saving. For each test
 * init() builds a fresh button with a line edit beside it, and zeigen() shows both and parks the
 * focus on the line edit. The loading tests fill a property bag through bag(), hand it to
 * ReadProperties() and read the values back. Behaviour is then judged in two ways: by Gesicht(),
 * the picture the button holds at that moment, and by pixels grabbed from the widget. A message
 * recorder stands by, so that load errors can be counted and compared.
 */
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "controls/OrvoKnopf.h"
#include "ui/Farbe.h"
#include "ui/PropertyBag.h"

using ui::PropertyBag;

namespace {

// The default size is that of the button made in init(), so such a picture covers it exactly.
QPixmap einfarbig(QColor farbe, int breite = 99, int hoehe = 42) {
    QPixmap bild(breite, hoehe);
    bild.fill(farbe);
    return bild;
}

// Compares size and pixels, not the identity of the pixmaps, so a copy counts as equal. Two empty
// pictures are equal as well, which the tests with missing entries rely on.
bool gleich(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

// Grabbed and filled pictures may differ in format; only their colours count.
QImage rgb(const QImage& bild) { return bild.convertToFormat(QImage::Format_RGB32); }
// QColor made from a pixel value drops the alpha, so the result can be compared with a plain
// opaque colour.
QColor farbe(const QImage& bild, int x, int y) { return QColor(bild.pixel(x, y)); }

// The four entries with the given spellings of their keys; an empty spelling leaves it out.
PropertyBag bag(const QStringList& schluessel, qint32 back, qint32 frame, const QPixmap& bild1,
                const QPixmap& bild2) {
    // In the order of Kanonisch, so one index picks both a key and its value.
    const QVariant werte[4] = {back, frame, QVariant::fromValue(bild1), QVariant::fromValue(bild2)};
    PropertyBag b;
    for (int i = 0; i < 4; ++i)
        if (!schluessel[i].isEmpty()) b.WriteProperty(schluessel[i], werte[i]);
    return b;
}

// The order matters: FalscherTypMeldetUndLaedtWeiter() picks the broken entry by its index, and
// saving has to write the keys in this sequence.
const QStringList Kanonisch = {"BackColor", "FrameColor", "Bild1", "Bild2"};

// Counts exact matches along one line of pixels: a row if zeile is true, else a column. In a
// picture of 150 by 60, (true, 59) walks the 150 pixels of the bottom row and (false, 149) the 60
// of the right edge.
int pixelInFarbe(const QImage& bild, QColor farbe, bool zeile, int index) {
    int anzahl = 0;
    const int laenge = zeile ? bild.width() : bild.height();
    for (int i = 0; i < laenge; ++i)
        if (QColor(bild.pixel(zeile ? i : index, zeile ? index : i)) == farbe) ++anzahl;
    return anzahl;
}

}  // namespace

class TestOrvoKnopf : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void LadenNimmtDieVierEintraege_data();
    void LadenNimmtDieVierEintraege();
    void FehlendeEintraegeLadenStill_data();
    void FehlendeEintraegeLadenStill();
    void FalscherTypMeldetUndLaedtWeiter_data();
    void FalscherTypMeldetUndLaedtWeiter();

    void Image1SofortImage2ErstBeimDruecken();
    void JedeMaustasteDruecktUndLaesstLos_data();
    void JedeMaustasteDruecktUndLaesstLos();
    void ClickEinmalProKlick();
    void KeineTasteDrueckt_data();
    void KeineTasteDrueckt();
    void GesichtUnskaliertObenLinks();
    void FokusrahmenUeberDieGanzeFlaeche();

    void SpeichernSchreibtAlleVierAuchOhneBilder();
    void SpeichernUndWiederLaden();

private:
    void zeigen();

    // Owns the button and the line edit as their Qt parent; the two plain pointers below are valid
    // only from init() to cleanup().
    std::unique_ptr<QWidget> behaelter_;
    OrvoKnopf* knopf_ = nullptr;
    QLineEdit* nachbar_ = nullptr;
    std::unique_ptr<MsgBoxRecorder> meldungen_;
    // The two pictures differ in green alone, 255 against 128, which is what
    // SpeichernUndWiederLaden() looks at after the JPEG.
    const QPixmap normal_ = einfarbig(QColor(255, 255, 0));
    const QPixmap gedrueckt_ = einfarbig(QColor(255, 128, 0));
};

void TestOrvoKnopf::init() {
    meldungen_ = std::make_unique<MsgBoxRecorder>();
    behaelter_ = std::make_unique<QWidget>();
    behaelter_->resize(400, 100);
    // Position and size are given in twips, 15 to the pixel: 1485 by 630 makes 99 by 42 pixels.
    knopf_ = new OrvoKnopf(behaelter_.get(), 0, 0, 1485, 630);
    nachbar_ = new QLineEdit(behaelter_.get());
    // Starts at pixel 200, clear of the button even when a test widens it to 150.
    nachbar_->setGeometry(200, 0, 100, 30);
}

void TestOrvoKnopf::cleanup() {
    // Deletes the button and the line edit too. The recorder goes after them, so it is still there
    // while they are torn down.
    behaelter_.reset();
    meldungen_.reset();
}

// Shown and active, the focus on the neighbour: the window would give it to the button first.
void TestOrvoKnopf::zeigen() {
    behaelter_->show();
    behaelter_->activateWindow();
    // Keyboard focus takes effect only in an active window, hence the wait before setFocus(). A
    // failed check in here marks the test as failed but returns only from this helper; the calling
    // test runs on.
    QVERIFY(QTest::qWaitForWindowActive(behaelter_.get()));
    nachbar_->setFocus();
    QTRY_VERIFY(nachbar_->hasFocus());
}

void TestOrvoKnopf::LadenNimmtDieVierEintraege_data() {
    QTest::addColumn<QStringList>("schluessel");
    QTest::newRow("wie geschrieben") << Kanonisch;
    // The keys must be found whatever their letter case.
    QTest::newRow("klein, wie im Hauptmenü") << QStringList{"backcolor", "framecolor", "bild1", "bild2"};
    QTest::newRow("gross") << QStringList{"BACKCOLOR", "FRAMECOLOR", "BILD1", "BILD2"};
}

void TestOrvoKnopf::LadenNimmtDieVierEintraege() {
    QFETCH(QStringList, schluessel);
    knopf_->ReadProperties(bag(schluessel, ui::Schaltflaechenfarbe, 255, normal_, gedrueckt_));

    QVERIFY(meldungen_->Aufrufe().isEmpty());
    QCOMPARE(knopf_->BackColor(), ui::Schaltflaechenfarbe);
    QCOMPARE(knopf_->FrameColor(), 255);
    QVERIFY(gleich(knopf_->Image1(), normal_));
    QVERIFY(gleich(knopf_->Image2(), gedrueckt_));
    // Loading fills only the holders; the face follows when the button is shown.
    QVERIFY(knopf_->Gesicht().isNull());
    zeigen();
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
}

void TestOrvoKnopf::FehlendeEintraegeLadenStill_data() {
    QTest::addColumn<QStringList>("schluessel");
    QTest::newRow("ohne Bild2") << QStringList{"BackColor", "FrameColor", "Bild1", ""};
    QTest::newRow("ohne Bild1") << QStringList{"BackColor", "FrameColor", "", "Bild2"};
    QTest::newRow("ohne Farben") << QStringList{"", "", "Bild1", "Bild2"};
    QTest::newRow("leer") << QStringList{"", "", "", ""};
}

void TestOrvoKnopf::FehlendeEintraegeLadenStill() {
    QFETCH(QStringList, schluessel);
    // Taken from the new button rather than written down as numbers, so the test holds whatever
    // the default colours are.
    const qint32 backVorher = knopf_->BackColor();
    const qint32 frameVorher = knopf_->FrameColor();
    knopf_->ReadProperties(bag(schluessel, 0x00C0FFEE, 255, normal_, gedrueckt_));

    QVERIFY(meldungen_->Aufrufe().isEmpty());
    QCOMPARE(knopf_->BackColor(), schluessel[0].isEmpty() ? backVorher : 0x00C0FFEE);
    QCOMPARE(knopf_->FrameColor(), schluessel[1].isEmpty() ? frameVorher : 255);
    // For a left-out picture an empty one is expected, which is also what a new button has.
    const QPixmap bild1 = schluessel[2].isEmpty() ? QPixmap() : normal_;
    const QPixmap bild2 = schluessel[3].isEmpty() ? QPixmap() : gedrueckt_;
    QVERIFY(gleich(knopf_->Image1(), bild1));
    QVERIFY(gleich(knopf_->Image2(), bild2));

    // Without a pressed picture the face is empty while held, and the normal one comes back.
    zeigen();
    QTest::mousePress(knopf_, Qt::LeftButton, {}, QPoint(10, 10));
    // With Bild2 left out this compares two empty pictures; with Bild1 left out it is the check
    // after the release that does.
    QVERIFY(gleich(knopf_->Gesicht(), bild2));
    QTest::mouseRelease(knopf_, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(gleich(knopf_->Gesicht(), bild1));
}

void TestOrvoKnopf::FalscherTypMeldetUndLaedtWeiter_data() {
    QTest::addColumn<int>("falsch");  // index of the broken entry
    QTest::addColumn<QVariant>("wert");
    // Text stands where a number belongs, and further down a number or text where a picture
    // belongs.
    QTest::newRow("BackColor ist Text") << 0 << QVariant(QStringLiteral("gelb"));
    QTest::newRow("FrameColor ist Text") << 1 << QVariant(QStringLiteral("rot"));
    QTest::newRow("Bild1 ist eine Zahl") << 2 << QVariant(5);
    QTest::newRow("Bild2 ist Text") << 3 << QVariant(QStringLiteral("bild2.jpg"));
}

void TestOrvoKnopf::FalscherTypMeldetUndLaedtWeiter() {
    QFETCH(int, falsch);
    QFETCH(QVariant, wert);
    // Values unlike those in the bag, so that an entry that kept its old value can be told from
    // one that was loaded.
    const QPixmap alt1 = einfarbig(Qt::gray), alt2 = einfarbig(Qt::darkGray);
    knopf_->SetBackColor(0x00112233);
    knopf_->SetFrameColor(0x00445566);
    knopf_->SetImage1(alt1);
    knopf_->SetImage2(alt2);

    PropertyBag b = bag(Kanonisch, ui::Schaltflaechenfarbe, 255, normal_, gedrueckt_);
    // Written a second time under the same key, the wrong value has to replace the right one.
    b.WriteProperty(Kanonisch[falsch], wert);
    knopf_->ReadProperties(b);

    // One broken entry, one message. The check also guards first() below, which needs a list that
    // is not empty.
    QCOMPARE(meldungen_->Aufrufe().size(), 1);
    const MsgBoxRecorder::Aufruf& meldung = meldungen_->Aufrufe().first();
    // The escape ends at \r, a carriage return; the 13 after it is part of the text, the number of
    // the type mismatch.
    QCOMPARE(meldung.prompt,
             QStringLiteral("Unbekannter Fehler in OrvoBeschriftung \r13 Typen unverträglich"));
    QCOMPARE(meldung.buttons, 0);
    QVERIFY(meldung.title.isEmpty());

    // The broken entry keeps the value it had, the other three are loaded.
    QCOMPARE(knopf_->BackColor(), falsch == 0 ? 0x00112233 : ui::Schaltflaechenfarbe);
    QCOMPARE(knopf_->FrameColor(), falsch == 1 ? 0x00445566 : 255);
    QVERIFY(gleich(knopf_->Image1(), falsch == 2 ? alt1 : normal_));
    QVERIFY(gleich(knopf_->Image2(), falsch == 3 ? alt2 : gedrueckt_));
}

void TestOrvoKnopf::Image1SofortImage2ErstBeimDruecken() {
    zeigen();
    QVERIFY(knopf_->Gesicht().isNull());  // a new instance has no pictures

    knopf_->SetImage1(normal_);
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
    // Grabs the widget itself, as Gesicht() would not reveal a missing repaint.
    QCOMPARE(rgb(knopf_->grab().toImage().copy(0, 0, 99, 42)),
             rgb(normal_.toImage()));  // drawn, not only held

    knopf_->SetImage2(gedrueckt_);
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
    QTest::mousePress(knopf_, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(gleich(knopf_->Gesicht(), gedrueckt_));

    // A new normal picture while held shows at once as well.
    const QPixmap neu = einfarbig(Qt::cyan);
    knopf_->SetImage1(neu);
    // From here the pressed picture is gone although the button is still down; the release then
    // sets the normal picture again, now the new one.
    QVERIFY(gleich(knopf_->Gesicht(), neu));
    QTest::mouseRelease(knopf_, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(gleich(knopf_->Gesicht(), neu));
}

void TestOrvoKnopf::JedeMaustasteDruecktUndLaesstLos_data() {
    QTest::addColumn<Qt::MouseButton>("taste");
    QTest::addColumn<int>("klicks");
    // Only the left button makes a click, as with Qt's own buttons; every button shows the face.
    QTest::newRow("links") << Qt::LeftButton << 1;
    QTest::newRow("rechts") << Qt::RightButton << 0;
    QTest::newRow("Mitte") << Qt::MiddleButton << 0;
}

void TestOrvoKnopf::JedeMaustasteDruecktUndLaesstLos() {
    QFETCH(Qt::MouseButton, taste);
    QFETCH(int, klicks);
    knopf_->SetImage1(normal_);
    knopf_->SetImage2(gedrueckt_);
    QSignalSpy click(knopf_, &OrvoKnopf::Click);
    zeigen();

    // The point lies just inside the lower right corner of 99 by 42, and Shift is held: neither
    // may make a difference.
    QTest::mousePress(knopf_, taste, Qt::ShiftModifier, QPoint(90, 40));
    QVERIFY(gleich(knopf_->Gesicht(), gedrueckt_));
    QTest::mouseRelease(knopf_, taste, Qt::ShiftModifier, QPoint(90, 40));
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
    QCOMPARE(click.size(), klicks);
}

void TestOrvoKnopf::ClickEinmalProKlick() {
    knopf_->SetImage1(normal_);
    knopf_->SetImage2(gedrueckt_);
    int klicks = 0;
    bool gesichtNormalBeimClick = true;
    // The lambda runs inside the release, so it sees the face as a receiver of Click would. The
    // flag is combined with its old value, so one wrong face stays recorded through later clicks.
    connect(knopf_, &OrvoKnopf::Click, this, [&] {
        ++klicks;
        gesichtNormalBeimClick = gesichtNormalBeimClick && gleich(knopf_->Gesicht(), normal_);
    });
    zeigen();

    QTest::mouseClick(knopf_, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(knopf_, Qt::LeftButton, {}, QPoint(60, 30));
    QCOMPARE(klicks, 2);
    QVERIFY2(gesichtNormalBeimClick, "Click vor dem Loslassen");

    // Pressed on the button, let go beside it: no click, but the normal face is back.
    QTest::mousePress(knopf_, Qt::LeftButton, {}, QPoint(20, 20));
    // x = 150 is past the button's 99 pixels, yet the release still goes to the button that was
    // pressed.
    QTest::mouseRelease(knopf_, Qt::LeftButton, {}, QPoint(150, 20));
    QCOMPARE(klicks, 2);
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
}

void TestOrvoKnopf::KeineTasteDrueckt_data() {
    // Held as int and turned back into Qt::Key where it is used.
    QTest::addColumn<int>("taste");
    QTest::newRow("Leertaste") << int(Qt::Key_Space);
    QTest::newRow("Eingabe") << int(Qt::Key_Return);
    QTest::newRow("Enter am Ziffernblock") << int(Qt::Key_Enter);
}

void TestOrvoKnopf::KeineTasteDrueckt() {
    QFETCH(int, taste);
    knopf_->SetImage1(normal_);
    knopf_->SetImage2(gedrueckt_);
    QSignalSpy click(knopf_, &OrvoKnopf::Click);
    zeigen();
    knopf_->setFocus();
    QTRY_VERIFY(knopf_->hasFocus());

    QTest::keyPress(knopf_, Qt::Key(taste));
    // Checked while the key is still down, since a button that reacted to it would show its
    // pressed face now and the normal one again after the release.
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
    QTest::keyRelease(knopf_, Qt::Key(taste));
    QCOMPARE(click.size(), 0);
    QVERIFY(gleich(knopf_->Gesicht(), normal_));
}

void TestOrvoKnopf::GesichtUnskaliertObenLinks() {
    const QColor gruen(0, 128, 0);
    knopf_->resize(120, 60);           // larger than the picture
    knopf_->SetBackColor(0x00FF0000);  // BGR: blue
    knopf_->SetImage1(einfarbig(gruen));
    zeigen();

    const QImage bild = knopf_->grab().toImage();
    QCOMPARE(bild.size(), QSize(120, 60));
    // The picture covers x 0 to 98 and y 0 to 41. Centred, it would leave this corner blue;
    // stretched, it would turn the pixels at x = 99 and y = 42 green.
    QCOMPARE(farbe(bild, 0, 0), gruen);
    QCOMPARE(farbe(bild, 98, 41), gruen);
    QCOMPARE(farbe(bild, 99, 0), QColor(0, 0, 255));
    QCOMPARE(farbe(bild, 0, 42), QColor(0, 0, 255));
    QCOMPARE(farbe(bild, 119, 59), QColor(0, 0, 255));
}

void TestOrvoKnopf::FokusrahmenUeberDieGanzeFlaeche() {
    knopf_->SetBackColor(0x00FFFFFF);
    knopf_->SetFrameColor(255);
    zeigen();
    // Resized only once shown, so the frame has to follow the new size and cannot keep that of
    // init().
    knopf_->resize(150, 60);
    const QColor rot(255, 0, 0);

    QVERIFY(knopf_->Rahmen->isHidden());
    // The line edit was made after the button, so Tab wraps round from the last widget to the
    // first.
    QTest::keyClick(nachbar_, Qt::Key_Tab);  // reachable by Tab
    QTRY_VERIFY(knopf_->hasFocus());
    QVERIFY(knopf_->Rahmen->isVisible());
    QCOMPARE(knopf_->Rahmen->geometry(), QRect(0, 0, 150, 60));

    // Dotted: some pixels of every edge in the frame colour, not all.
    const QImage mitFokus = knopf_->grab().toImage();
    // Top, bottom, left and right edge of 150 by 60: the last row is 59, the last column 149.
    for (const auto& [zeile, index] : {std::pair{true, 0}, {true, 59}, {false, 0}, {false, 149}}) {
        const int anzahl = pixelInFarbe(mitFokus, rot, zeile, index);
        // More than none shows the frame reaches this edge in its colour; fewer than the full
        // length shows it has gaps. The count is printed on failure.
        QVERIFY2(anzahl > 0 && anzahl < (zeile ? 150 : 60), qPrintable(QString::number(anzahl)));
    }

    nachbar_->setFocus();
    QTRY_VERIFY(knopf_->Rahmen->isHidden());
    QCOMPARE(pixelInFarbe(knopf_->grab().toImage(), rot, true, 0), 0);

    // The frame follows a later resize as well.
    knopf_->resize(80, 30);
    knopf_->setFocus();
    QTRY_VERIFY(knopf_->Rahmen->isVisible());
    QCOMPARE(knopf_->Rahmen->geometry(), QRect(0, 0, 80, 30));
}

void TestOrvoKnopf::SpeichernSchreibtAlleVierAuchOhneBilder() {
    PropertyBag b;
    knopf_->WriteProperties(b);
    // Compares names and order, so a picture entry may not be left out just because it is empty.
    QCOMPARE(b.Schluessel(), Kanonisch);
    QCOMPARE(PropertyBag::AlsGanzzahl(b.ReadProperty("BackColor")), knopf_->BackColor());
    QCOMPARE(PropertyBag::AlsGanzzahl(b.ReadProperty("FrameColor")), knopf_->FrameColor());
    QVERIFY(PropertyBag::AlsBild(b.ReadProperty("Bild1")).isNull());
    QVERIFY(PropertyBag::AlsBild(b.ReadProperty("Bild2")).isNull());
}

void TestOrvoKnopf::SpeichernUndWiederLaden() {
    knopf_->ReadProperties(bag(Kanonisch, ui::Schaltflaechenfarbe, 255, normal_, gedrueckt_));
    PropertyBag geschrieben;
    knopf_->WriteProperties(geschrieben);
    ui::GespeichertesLayout layout;
    layout.Setze(QStringLiteral("Knopf"), geschrieben);

    // Through the layout file's text, as the container stores it.
    const auto geladen = ui::GespeichertesLayout::AusJson(layout.AlsJson());
    // A local child of the container: it is destroyed at the end of this test and leaves its
    // parent then, so cleanup() does not delete it a second time.
    OrvoKnopf zweiter(behaelter_.get(), 0, 900, 1485, 630);
    zweiter.ReadProperties(geladen.Eigenschaften(QStringLiteral("Knopf")));

    QVERIFY(meldungen_->Aufrufe().isEmpty());
    QCOMPARE(zweiter.BackColor(), ui::Schaltflaechenfarbe);
    QCOMPARE(zweiter.FrameColor(), 255);
    QCOMPARE(zweiter.Image1().size(), QSize(99, 42));
    QCOMPARE(zweiter.Image2().size(), QSize(99, 42));
    // JPEG keeps the colours closely enough to tell the two pictures apart.
    const QColor n = zweiter.Image1().toImage().pixelColor(50, 20);
    const QColor g = zweiter.Image2().toImage().pixelColor(50, 20);
    // With 12 as the limit the first green stays above 243 and the second below 140, so swapped or
    // equal pictures fail.
    QVERIFY2(qAbs(n.green() - 255) < 12 && qAbs(g.green() - 128) < 12,
             qPrintable(n.name() + QLatin1Char(' ') + g.name()));
}

QTEST_MAIN(TestOrvoKnopf)
#include "tst_OrvoKnopf.moc"
