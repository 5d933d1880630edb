/*
 * Drives the main menu as a user would and checks its look, the windows behind its buttons, how
 * the program ends, and the homepage button. Each test starts on a new database; messages and the
 * end of the program are recorded, and questions get answers queued beforehand. These must be
 * queued before the click, because the checks follow as soon as it returns. The homepage cases
 * compare whole folder trees, taken from the menu's run, the command line tool's run or the state
 * before the click.
 */
#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDirIterator>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "Prozesslauf.h"
#include "Rechte.h"
#include "Testumgebung.h"
#include "VollePlatte.h"
#include "bar/MxZutaten.h"
#include "controls/OrvoKnopf.h"
#include "entry/MxCocktailEingabe.h"
#include "menu/MxMenue.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Web.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"
#include "ui/Uebersetzung.h"

namespace {

// Top-level windows that are on screen, the menu included.
int sichtbareFenster() {
    int anzahl = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++anzahl;
    return anzahl;
}

// Every file and folder below `ordner` by its relative path, with its bytes; "<Ordner>" for a
// folder, "→ ziel" for a link.
QMap<QString, QByteArray> baum(const QString& ordner) {
    // The map is sorted by path, so two trees compare equal whatever order the file system lists
    // them in.
    QMap<QString, QByteArray> alles;
    // Hidden entries are included, so that a forgotten work file beginning with a dot shows up in
    // the comparison as well.
    QDirIterator it(ordner, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // The link is asked for first, because isDir() follows a link and would report one to a
        // folder as a folder.
        QByteArray inhalt = info.isSymLink() ? "→ " + info.symLinkTarget().toUtf8()
                            : info.isDir()   ? QByteArray("<Ordner>")
                                             : QByteArray();
        // Only ordinary files get here without content. A file that cannot be opened stays in the
        // map with no bytes, just like an empty one.
        if (inhalt.isEmpty()) {
            QFile datei(info.filePath());
            if (datei.open(QIODevice::ReadOnly)) inhalt = datei.readAll();
        }
        alles.insert(QDir(ordner).relativeFilePath(info.filePath()), inhalt);
    }
    return alles;
}

// A small collection with everything a homepage shows: groups, a setup that mixes one of two
// cocktails, a name that must stay text.
void kleineSammlung(TestDatenbank& t) {
    // Gives six pages: two cocktails, two groups, one setup and the start page. The tests count on
    // that number, so another cocktail, group or setup here changes what they expect.
    const int gin = t.Zutat(QStringLiteral("Gin"), true, true);
    const int tonic = t.Zutat(QStringLiteral("Tonic Water"), false, true);
    const int sahne = t.Zutat(QStringLiteral("Sahne"));
    const int gt =
        t.Cocktail(QStringLiteral("Gin Tonic"), QStringLiteral("klar"), QStringLiteral("Auf Eis."));
    t.Zutatenzeile(gt, gin, QStringLiteral("4 cl"));
    t.Zutatenzeile(gt, tonic, QStringLiteral("10 cl"));
    // In HTML the angle brackets would be read as a tag unless they are escaped.
    const int alex = t.Cocktail(QStringLiteral("<Alexander>"), QString(), QStringLiteral("Schütteln."));
    t.Zutatenzeile(alex, gin, QStringLiteral("2 cl"));
    // "Hausbar" has no Sahne, so of the two cocktails only "Gin Tonic" can be mixed with it.
    t.Zutatenzeile(alex, sahne, QStringLiteral("2 cl"));
    const int longdrinks = t.Gruppe(QStringLiteral("Longdrinks"));
    t.Mitglied(longdrinks, gt);
    // A group without cocktails, which is still counted among the pages.
    t.Gruppe(QStringLiteral("Äpfel"));
    const int bar = t.Setup(QStringLiteral("Hausbar"));
    t.Vorrat(bar, gin);
    t.Vorrat(bar, tonic);
}

// What the progress dialog showed, and the button that stops it pressed after `abbrechenNach`
// pages (never with 0). It runs whenever the program lets events through.
class Fortschrittsprobe {
public:
    explicit Fortschrittsprobe(int abbrechenNach = 0) {
        // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so
        // it also runs while the menu is busy writing but processes events.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, abbrechenNach] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible()) {
                    auto* knopf = dialog->findChild<QPushButton*>();
                    // The caption is kept in the object, because the dialog may be gone when the
                    // test asks for it.
                    if (knopf) knopf_ = knopf->text();
                    const QString text = dialog->labelText();
                    // Only a text that differs from the last one is added, as the timer can fire
                    // many times while one page is being written.
                    if (texte_.isEmpty() || texte_.last() != text) texte_ << text;
                    // At or above the limit, not exactly at it: the dialog may move on by more
                    // than one page between two runs of the timer.
                    if (abbrechenNach > 0 && dialog->value() >= abbrechenNach && knopf) knopf->click();
                }
        });
        timer_.start();
    }
    const QStringList& Texte() const { return texte_; }
    const QString& Knopf() const { return knopf_; }

private:
    QTimer timer_;
    QStringList texte_;
    QString knopf_;
};

Lauf werkzeug(const QStringList& argumente) {
    QProcess p;
    // setProcessEnvironment replaces the whole environment, so the tool starts from a copy of this
    // process's own with one variable set.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), QString());
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(MIXOTHEK_DB), argumente);
    return Abwarten(p);
}

// The pixels of a picture, in a byte order of their own, as a short fingerprint.
QByteArray fingerabdruck(const QImage& bild) {
    // A fixed format of four bytes a pixel makes the result independent of the picture's own
    // format and of the machine's byte order.
    const QImage rgbx = bild.convertToFormat(QImage::Format_RGBX8888);
    QCryptographicHash summe(QCryptographicHash::Sha256);
    // Goes row by row over the pixels alone, 4 × 99 = 396 bytes for a button picture, so that no
    // padding at the end of a row gets in. Width and height are not part of the sum; callers check
    // the size separately.
    for (int y = 0; y < rgbx.height(); ++y)
        summe.addData(QByteArrayView(reinterpret_cast<const char*>(rgbx.constScanLine(y)), 4 * rgbx.width()));
    // 16 hex digits are the first 8 bytes of the sum.
    return summe.result().toHex().left(16);
}

}  // namespace

// QtTest runs the private slots as tests, apart from init(), cleanup() and the _data functions.
// Helpers are therefore ordinary private methods, and geoeffnet() is a public slot.
class TestMxMenue : public QObject, protected Fensterprobe {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void Aufbau();
    void BildknoepfeTragenIhreGespeichertenBilder_data();
    void BildknoepfeTragenIhreGespeichertenBilder();
    void BildAusPpm_data();
    void BildAusPpm();
    void LadenSchiebtNachObenLinks();
    void ZweimalEinFenster_data();
    void ZweimalEinFenster();
    void ErfassenNachAenderung_data();
    void ErfassenNachAenderung();
    void QtTexteDeutsch();
    void SchliessenBeendetDasProgramm();
    void AndereFensterSchliessenBeendetNicht();
    void HomepageWieDasWerkzeug_data();
    void HomepageWieDasWerkzeug();
    void HomepageStartseiteImBrowser();
    void HomepageOhneOrdnerNichts();
    void HomepageAbgebrochen();
    void HomepageScheitert_data();
    void HomepageScheitert();

public slots:
    // Stands in for the browser: QDesktopServices calls it by its name, so it must remain a slot
    // with this one QUrl parameter.
    void geoeffnet(const QUrl& url) { geoeffnet_ << url; }

private:
    // Clicks one of the two button rows as a user would; the hidden row can only be clicked in code.
    static void klicken(MxMenue& menue, bool bildknopf, int index);
    // Button 4 with the folder dialog answering `ordner`; the start folders it was offered.
    QStringList homepage(bool bildknopf, const QString& ordner);
    // An earlier homepage in `ordner`, of a cocktail the collection no longer holds.
    void vorigeHomepage(const QString& ordner);

    // Addresses the program wanted to open, in that order; cleanup() empties the list for the next
    // test.
    QList<QUrl> geoeffnet_;
};

void TestMxMenue::init() { Aufbauen(); }

void TestMxMenue::cleanup() {
    // The folder choice and the URL handler belong to the whole process, not to this test's
    // windows. Left in place, they would still answer in the next test.
    MxMenue::SetzeOrdnerwahl({});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    geoeffnet_.clear();
    // The windows go first, while the database and the message recorder they may use still exist.
    // The check after it makes sure that the next test gets a new menu.
    ui::AlleFormenVerwerfen();
    QVERIFY(!MxMenue::IstGeladen());
    // Closing the menu ends the program on purpose in some cases, so only the release is shared.
    ende_.reset();
    meldungen_.reset();
    datenbank_.reset();
}

void TestMxMenue::klicken(MxMenue& menue, bool bildknopf, int index) {
    // The point (49, 21) is the middle of a picture button of 99 × 42 pixels. A hidden button gets
    // no mouse events from a user, hence click() for the other row.
    if (bildknopf)
        QTest::mouseClick(menue.BMenueKnopf[index], Qt::LeftButton, {}, QPoint(49, 21));
    else
        menue.BMenue[index]->click();
}

void TestMxMenue::Aufbau() {
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

    QCOMPARE(menue.windowTitle(), QStringLiteral("Mixothek Hauptmenü"));
    // 15 twips make one pixel: 12030 / 15 = 802 and 735 / 15 = 49.
    QCOMPARE(menue.size(), QSize(802, 49));  // 12030 x 735 twips

    const QStringList beschriftungen = {"Mixothek", "Rezepte Anzeigen", "Cocktail Eingeben",
                                        "Cocktail ändern", "Homepage erzeugen"};
    // In twips, 1560 apart. Divided by 15 the left edges are 8, 112, 216, 320 and 424, so the
    // buttons of 97 pixels stand 7 apart.
    const int links[5] = {120, 1680, 3240, 4800, 6360};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(menue.BMenue[i]->Caption(), beschriftungen[i]);
        // isHidden() asks whether the button itself was hidden, while isVisible() would also be
        // false merely because its parent is not shown.
        QVERIFY(menue.BMenue[i]->isHidden());
        QCOMPARE(menue.BMenue[i]->geometry(), QRect(links[i] / 15, 8, 97, 97));
    }

    QVERIFY(menue.Label1->isVisible());
    QCOMPARE(menue.Label1->geometry(), QRect(544, 8, 233, 33));
    QVERIFY(menue.Label1->Caption().contains(QStringLiteral("Mixothek")));
    QVERIFY(menue.Label1->Caption().contains(QStringLiteral("1.04")));
    QVERIFY(menue.Label1->alignment() & Qt::AlignHCenter);
    // The whole text must fit into the label's box.
    const QRect bedarf = menue.Label1->fontMetrics().boundingRect(menue.Label1->rect(), Qt::AlignCenter,
                                                                  menue.Label1->Caption());
    QVERIFY2(menue.Label1->rect().contains(bedarf),
             qPrintable(QStringLiteral("%1 x %2").arg(bedarf.width()).arg(bedarf.height())));
}

void TestMxMenue::BildknoepfeTragenIhreGespeichertenBilder_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("links");  // twips
    // The pictures the menu has always shown, pixel for pixel.
    QTest::addColumn<QByteArray>("normal");
    QTest::addColumn<QByteArray>("gedrueckt");
    const char* const bilder[5][2] = {{"c483ed788fd24cc0", "f4963070b096b2f2"},
                                      {"532c03ab4924e066", "804aa10577843111"},
                                      {"da02add358d9762a", "d0b7daf67414f2ff"},
                                      {"c4f35473c885dcd9", "bc72ea31030e7bae"},
                                      {"b893f94b0e12043a", "93285df6c409a006"}};
    for (int i = 0; i < 5; ++i)
        QTest::addRow("BMenüKnopf(%d)", i)
            << i << 120 + 1560 * i << QByteArray(bilder[i][0]) << QByteArray(bilder[i][1]);
}

void TestMxMenue::BildknoepfeTragenIhreGespeichertenBilder() {
    QFETCH(int, index);
    QFETCH(int, links);
    QFETCH(QByteArray, normal);
    QFETCH(QByteArray, gedrueckt);
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));
    OrvoKnopf* knopf = menue.BMenueKnopf[index];

    QVERIFY(meldungen_->Aufrufe().isEmpty());  // the stored layout loads without a complaint
    QCOMPARE(knopf->geometry(), QRect(links / 15, 8, 99, 42));
    QVERIFY(knopf->isVisible());
    QCOMPARE(knopf->BackColor(), -2147483633);
    QCOMPARE(knopf->FrameColor(), 255);
    const QImage bild1 = knopf->Image1().toImage();
    const QImage bild2 = knopf->Image2().toImage();
    // The size is checked before the fingerprints, which would not notice other proportions with
    // the same sequence of bytes.
    QCOMPARE(bild1.size(), QSize(99, 42));
    QCOMPARE(bild2.size(), QSize(99, 42));
    QCOMPARE(fingerabdruck(bild1), normal);
    QCOMPARE(fingerabdruck(bild2), gedrueckt);
    // Light face at rest, a deeper one when pressed: the middle of the top edge shows the face.
    QVERIFY(qGray(bild1.pixel(49, 4)) > qGray(bild2.pixel(49, 4)));
    // On screen at rest: the normal picture covers the whole button, unscaled (without the
    // focus frame, which the first button shows).
    QVERIFY(knopf->Gesicht().toImage() == bild1);
    // The focus frame would be drawn into the captured picture and change its fingerprint, so the
    // focus is taken away first.
    knopf->clearFocus();
    QVERIFY(!knopf->Rahmen->isVisible());
    // Compares what is really painted with the stored picture; scaling, shifting or anything drawn
    // on top would change the sum.
    QCOMPARE(fingerabdruck(knopf->grab().toImage()), normal);
}

void TestMxMenue::BildAusPpm_data() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QSize>("groesse");  // empty: unreadable
    QTest::addColumn<QRgb>("rechtsUnten");
    // Four pixels of three bytes each. The length is given because the data contains zero bytes,
    // at the first of which a plain string literal would end.
    const QByteArray punkte("\x10\x20\x30\xff\x80\x00\x00\x00\x00\x01\x02\x03", 12);
    const QRgb letzter = qRgb(1, 2, 3);
    QTest::newRow("wie geschrieben") << QByteArray("P6\n2 2\n255\n") + punkte << QSize(2, 2) << letzter;
    // The numbers of the header may be separated by a carriage return, a tab or several blanks.
    // The same twelve bytes make one row of four pixels here.
    QTest::newRow("anderer Leerraum") << QByteArray("P6\r\n 4\t1  255 ") + punkte << QSize(4, 1) << letzter;
    QTest::newRow("Hochformat") << QByteArray("P6\n1 4\n255\n") + punkte << QSize(1, 4) << letzter;
    // 2 × 2 × 3 = 12 bytes are needed; this case has 11 and the next 13. Both are refused, so the
    // length must match exactly.
    QTest::newRow("ein Byte zu wenig")
        << QByteArray("P6\n2 2\n255\n") + punkte.chopped(1) << QSize() << QRgb();
    QTest::newRow("ein Byte zu viel") << QByteArray("P6\n2 2\n255\n") + punkte + 'x' << QSize() << QRgb();
    QTest::newRow("nur der Kopf") << QByteArray("P6\n2 2\n255\n") << QSize() << QRgb();
    QTest::newRow("abgeschnittener Kopf") << QByteArray("P6\n2 2") << QSize() << QRgb();
    QTest::newRow("Text statt Bytes") << QByteArray("P3\n2 2\n255\n") + punkte << QSize() << QRgb();
    // 2 × 1 pixels with two bytes a colour are also 12 bytes, so the length fits and only the
    // highest value 65535 can be the reason for refusing.
    QTest::newRow("zwei Bytes je Farbe") << QByteArray("P6\n2 1\n65535\n") + punkte << QSize() << QRgb();
    // The first byte of the pixels follows the 255 directly. It is 0x10, which is no whitespace,
    // so the end of the header is not marked.
    QTest::newRow("ohne Leerraum nach 255") << QByteArray("P6\n2 2\n255") + punkte << QSize() << QRgb();
    QTest::newRow("ohne Leerraum vor der Breite") << QByteArray("P62 2\n255\n") + punkte << QSize() << QRgb();
    // A width of 0 needs no pixel bytes and has none, so comparing the length alone would let it
    // through.
    QTest::newRow("Breite 0") << QByteArray("P6\n0 2\n255\n") << QSize() << QRgb();
    // 100000 × 100000 would overflow a 32-bit size; the digits are refused first.
    QTest::newRow("riesig") << QByteArray("P6\n100000 100000\n255\n") + punkte << QSize() << QRgb();
    QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0", 4) + punkte << QSize() << QRgb();
    QTest::newRow("leer") << QByteArray() << QSize() << QRgb();
}

void TestMxMenue::BildAusPpm() {
    QFETCH(QByteArray, datei);
    QFETCH(QSize, groesse);
    QFETCH(QRgb, rechtsUnten);
    const QImage bild = MxMenue::BildAusPpm(datei);
    // An empty QImage has the size 0 × 0, whereas the QSize() of the table is -1 × -1 and counts
    // as invalid; hence the translation.
    QCOMPARE(bild.size(), groesse.isValid() ? groesse : QSize(0, 0));
    if (!groesse.isValid()) return;
    QVERIFY(!bild.hasAlphaChannel());
    QCOMPARE(bild.pixel(0, 0), qRgb(0x10, 0x20, 0x30));  // bytes in the order red, green, blue
    QCOMPARE(bild.pixel(groesse.width() - 1, groesse.height() - 1), rechtsUnten);
    // The second pixel in reading order: at (1, 0) for the widths 2 and 4, at (0, 1) for the width
    // 1. This would show rows and columns being mixed up.
    QCOMPARE(bild.pixel(1 % groesse.width(), 1 / groesse.width()), qRgb(0xff, 0x80, 0x00));
}

void TestMxMenue::LadenSchiebtNachObenLinks() {
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));
    // A window system may move the window only after it is shown, so the position is asked for
    // repeatedly. The frame counts, not just the area inside it.
    QTRY_COMPARE(menue.frameGeometry().topLeft(), QPoint(0, 0));
}

// Buttons 0 to 3 show their window; a second click shows the same one again.
void TestMxMenue::ZweimalEinFenster_data() {
    QTest::addColumn<bool>("bildknopf");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    for (const bool bildknopf : {true, false}) {
        const char* reihe = bildknopf ? "Bildknopf" : "Befehlsknopf";
        QTest::addRow("%s 0", reihe) << bildknopf << 0 << QStringLiteral("Rezepte anzeigen");
        QTest::addRow("%s 1", reihe) << bildknopf << 1 << QStringLiteral("Mit Zutaten mixbare Cocktails");
        QTest::addRow("%s 2", reihe) << bildknopf << 2 << QStringLiteral("Cocktail");
        QTest::addRow("%s 3", reihe) << bildknopf << 3 << QStringLiteral("Cocktail zum Ändern wählen");
    }
}

void TestMxMenue::ZweimalEinFenster() {
    QFETCH(bool, bildknopf);
    QFETCH(int, index);
    QFETCH(QString, caption);
    datenbank_->Cocktail(QStringLiteral("Caipirinha"));
    datenbank_->Setup(QStringLiteral("Hausbar"));
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

    // Looks the window up by its title and on screen only, so a hidden window is not taken for a
    // second one.
    const auto fenster = [&caption] {
        QList<QWidget*> gefunden;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == caption && w->isVisible()) gefunden << w;
        return gefunden;
    };
    klicken(menue, bildknopf, index);
    QTRY_COMPARE(fenster().size(), 1);
    QWidget* erstes = fenster().first();
    klicken(menue, bildknopf, index);

    // The same pointer, not merely the same number: closing the window and opening another one
    // would fail here.
    QCOMPARE(fenster(), QList<QWidget*>{erstes});
    // The menu and the one window; this also finds an extra window with a different title, which
    // the search by title would miss.
    QCOMPARE(sichtbareFenster(), 2);
    QVERIFY(menue.isVisible());  // the menu stays usable
    QVERIFY(meldungen_->Aufrufe().isEmpty());
}

void TestMxMenue::SchliessenBeendetDasProgramm() {
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    MxRezepte::Instanz().Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

    menue.close();

    // Exactly once, although a second window was still open when the menu closed.
    QCOMPARE(ende_->Anzahl(), 1);
    QVERIFY(!HauptModul::Datenbank);           // released by Programmende
    QVERIFY(meldungen_->Aufrufe().isEmpty());  // nothing asked, also with another window open
}

void TestMxMenue::AndereFensterSchliessenBeendetNicht() {
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    MxRezepte::Instanz().Show();
    QVERIFY(QTest::qWaitForWindowExposed(&MxRezepte::Instanz()));

    MxRezepte::Instanz().close();

    QVERIFY(!MxRezepte::IstGeladen());
    // Only the menu ends the program; closing the recipe window just unloads that window.
    QVERIFY(!ende_->Ausgeloest());
    QVERIFY(menue.isVisible());
}

QStringList TestMxMenue::homepage(bool bildknopf, const QString& ordner) {
    QStringList angeboten;
    // The lambda refers to locals of this call. It is therefore set anew on every call and dropped
    // in cleanup(), and must not be used for a click made outside this method.
    MxMenue::SetzeOrdnerwahl([&](QWidget*, const QString& start) {
        angeboten << start;
        return ordner;
    });
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    // The click runs the whole homepage job, with dialog and message, before it returns, so the
    // offered folders are complete here and callers can check the result at once.
    klicken(menue, bildknopf, 4);
    return angeboten;
}

void TestMxMenue::vorigeHomepage(const QString& ordner) {
    // Must run on the new database, before kleineSammlung(): the file name expected below ends in
    // the number 1, and the DELETE at the end takes all cocktails with it. A failed check in here
    // leaves only this helper; the calling test goes on.
    datenbank_->Cocktail(QStringLiteral("Verschwunden"));
    web::HomepageSchreiben(datenbank_->Db(), ordner);
    QVERIFY(QFile::exists(QDir(ordner).filePath(QStringLiteral("cocktail-verschwunden-1.html"))));
    datenbank_->Sql(QStringLiteral("DELETE FROM cocktails"));
}

void TestMxMenue::HomepageWieDasWerkzeug_data() {
    QTest::addColumn<bool>("bildknopf");
    QTest::addColumn<bool>("frueher");  // an earlier homepage of another collection in the folder
    QTest::newRow("Bildknopf, leerer Ordner") << true << false;
    QTest::newRow("Befehlsknopf, leerer Ordner") << false << false;
    QTest::newRow("Bildknopf, über eine frühere Homepage") << true << true;
}

// The same files, byte for byte, as "mixothek-db homepage" writes for the same file; the
// progress shows the pages, and the end tells how many.
void TestMxMenue::HomepageWieDasWerkzeug() {
    QFETCH(bool, bildknopf);
    QFETCH(bool, frueher);
    QTemporaryDir ziele;
    const QString vomMenue = ziele.filePath(QStringLiteral("menü"));
    const QString vomWerkzeug = ziele.filePath(QStringLiteral("werkzeug"));
    // The menu's folder exists beforehand, as one picked in a dialog would. The tool's folder does
    // not and has to be made by the tool.
    QVERIFY(QDir().mkpath(vomMenue));
    if (frueher) vorigeHomepage(vomMenue);
    kleineSammlung(*datenbank_);
    // "Nein" to the question at the end, so no browser is started.
    meldungen_->Antworten({ui::vbNo});

    // Has to exist before the click, since the progress dialog is there only while the pages are
    // being written.
    const Fortschrittsprobe probe;
    // With no folder used yet the dialog starts in the home folder, and it is asked exactly once.
    QCOMPARE(homepage(bildknopf, vomMenue), QStringList{QDir::homePath()});

    const Lauf lauf = werkzeug({QStringLiteral("homepage"), datenbank_->Pfad(), vomWerkzeug});
    QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
    const QMap<QString, QByteArray> erwartet = baum(vomWerkzeug);
    QCOMPARE(erwartet.size(), 2 + 2 + 1 + 2);  // cocktails, groups, setup, index and style sheet
    // With an earlier homepage in the folder this also proves that its page for "Verschwunden" is
    // gone, because the tool's fresh folder has no such file.
    QCOMPARE(baum(vomMenue), erwartet);
    // Nothing may be left next to the two targets, hidden entries included, such as a work folder
    // used while writing.
    QCOMPARE(QDir(ziele.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"menü", "werkzeug"}));

    QCOMPARE(meldungen_->Aufrufe().size(), 1);
    QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbYesNo);
    // Six pages against seven files: the style sheet is not counted as a page.
    QCOMPARE(meldungen_->Aufrufe().first().prompt,
             QStringLiteral("Die Homepage ist geschrieben: 6 Seiten in „") + vomMenue + QStringLiteral("“.") +
                 QChar(13) + QStringLiteral("Die Startseite im Browser öffnen?"));
    QVERIFY(geoeffnet_.isEmpty());
    QCOMPARE(probe.Knopf(), QStringLiteral("Abbrechen"));
    QVERIFY2(probe.Texte().contains(QStringLiteral("1 von 6 Seiten geschrieben")),
             qPrintable(probe.Texte().join(u'|')));
    QVERIFY(!ende_->Ausgeloest());
}

// "Ja" opens the start page; the next run offers the folder used last.
void TestMxMenue::HomepageStartseiteImBrowser() {
    kleineSammlung(*datenbank_);
    // From here on, file addresses go to geoeffnet() instead of a real browser; cleanup() takes
    // the handler away again.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "geoeffnet");
    QTemporaryDir ziel;
    // One answer for each of the two runs, in the order of the questions.
    meldungen_->Antworten({ui::vbYes, ui::vbNo});

    homepage(true, ziel.path());
    QCOMPARE(geoeffnet_, QList<QUrl>{QUrl::fromLocalFile(ziel.filePath(QStringLiteral("index.html")))});
    QVERIFY(QFile::exists(ziel.filePath(QStringLiteral("index.html"))));

    // The second run uses the other row of buttons, so both rows share the remembered folder. It
    // also writes over the homepage of the first run without objection.
    QCOMPARE(homepage(false, ziel.path()), QStringList{ziel.path()});
    // Still the one address from the first run, since the second question was answered with
    // "Nein".
    QCOMPARE(geoeffnet_.size(), 1);
    QCOMPARE(meldungen_->Aufrufe().size(), 2);
}

void TestMxMenue::HomepageOhneOrdnerNichts() {
    kleineSammlung(*datenbank_);
    homepage(true, QString());
    QVERIFY(meldungen_->Aufrufe().isEmpty());
    // Only the menu is left; no progress dialog was opened or stayed behind.
    QCOMPARE(sichtbareFenster(), 1);
}

// Stopped half-way, the folder keeps the earlier homepage exactly, with nothing beside it, and
// nothing is reported: the user chose it.
void TestMxMenue::HomepageAbgebrochen() {
    QTemporaryDir ziele;
    const QString ordner = ziele.filePath(QStringLiteral("seite"));
    vorigeHomepage(ordner);
    kleineSammlung(*datenbank_);
    // Taken from the folder above the target, so that anything left beside the homepage would show
    // up too.
    const QMap<QString, QByteArray> davor = baum(ziele.path());

    // Presses the button once two of the six pages are done, when there is already something to
    // undo.
    const Fortschrittsprobe probe(2);
    homepage(true, ordner);

    QCOMPARE(baum(ziele.path()), davor);
    // Without this check the test would also pass if nothing had been written and no dialog had
    // ever appeared.
    QVERIFY2(!probe.Texte().isEmpty(), "the progress dialog was shown");
    QVERIFY(meldungen_->Aufrufe().isEmpty());
    QCOMPARE(sichtbareFenster(), 1);
    QVERIFY(!ende_->Ausgeloest());
}

void TestMxMenue::HomepageScheitert_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("grund");  // a part of the message
    QTest::newRow("fremde Datei im Ordner") << "fremd"
                                            << "nicht von einer Homepage der Mixothek stammt";
    QTest::newRow("Datenträger voll") << "voll"
                                      << "Der Datenträger ist voll.";
    QTest::newRow("schreibgeschützter Ordner") << "geschützt"
                                               << "";
}

// A German message that names the folder, and the folder as it was.
void TestMxMenue::HomepageScheitert() {
    QFETCH(QString, fall);
    QFETCH(QString, grund);
    kleineSammlung(*datenbank_);
    QTemporaryDir ziele;
    const QString ordner = ziele.filePath(QStringLiteral("seite"));
    QVERIFY(QDir().mkpath(ordner));
    VollePlatte platte;
    if (fall == QLatin1String("fremd")) {
        QFile datei(QDir(ordner).filePath(QStringLiteral("urlaub.txt")));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("meins");
    }
    // Set only after the test's own file is written, so that the limit affects the homepage alone.
    if (fall == QLatin1String("voll")) platte.Begrenzen(2000);
    OhneUmgehungDerDateirechte ohneUmgehung;
    if (fall == QStringLiteral("geschützt")) {
        // Takes the write permission from the folder above the target, not from the target.
        // Reading stays possible for the comparison of the trees.
        QVERIFY(QFile::setPermissions(ziele.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Taken after the preparations, so the foreign file belongs to the state that must be kept.
    const QMap<QString, QByteArray> davor = baum(ziele.path());
    if (fall == QStringLiteral("geschützt"))
        QVERIFY(OhneUmgehungDerDateirechte::SchutzWirkt(ziele.filePath(QStringLiteral("neu"))) ||
                !QFile(ziele.filePath(QStringLiteral("neu"))).open(QIODevice::WriteOnly));

    homepage(true, ordner);
    // Limit and permissions are lifted before the first comparison, because a failed one leaves
    // the function at once. The temporary folder could not be removed without its write
    // permission.
    platte.Freigeben();
    const QMap<QString, QByteArray> danach = baum(ziele.path());
    QFile::setPermissions(ziele.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(danach, davor);
    QCOMPARE(meldungen_->Aufrufe().size(), 1);
    const QString meldung = meldungen_->Aufrufe().first().prompt;
    // The beginning is the same for all three causes and names the folder; the cause itself
    // follows after the line break.
    QVERIFY2(meldung.startsWith(QStringLiteral("Die Homepage in „") + ordner +
                                QStringLiteral("“ ließ sich nicht schreiben.") + QChar(13)),
             qPrintable(meldung));
    QVERIFY2(meldung.contains(grund), qPrintable(meldung));
    QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbOKOnly);
    QVERIFY(!ende_->Ausgeloest());
}

// "Erfassen" is for a new cocktail: a change open in the entry window gives way, unsaved input
// only after a question (Nein keeps it); a new cocktail being typed is shown as it is.
void TestMxMenue::ErfassenNachAenderung_data() {
    QTest::addColumn<bool>("aendern");
    QTest::addColumn<bool>("tippen");
    QTest::addColumn<int>("antwort");  // 0: no question
    QTest::addColumn<bool>("neu");     // afterwards the window holds a new cocktail
    QTest::newRow("Änderung unverändert") << true << false << 0 << true;
    QTest::newRow("Änderung getippt, Nein") << true << true << int(ui::vbNo) << false;
    QTest::newRow("Änderung getippt, Ja") << true << true << int(ui::vbYes) << true;
    // Only a change has to give way. A new cocktail with text already typed is brought to the
    // front without a question and keeps its text.
    QTest::newRow("neuer Cocktail getippt") << false << true << 0 << true;
}

void TestMxMenue::ErfassenNachAenderung() {
    QFETCH(bool, aendern);
    QFETCH(bool, tippen);
    QFETCH(int, antwort);
    QFETCH(bool, neu);
    const int nr = datenbank_->Cocktail(QStringLiteral("Caipirinha"));
    MxMenue& menue = MxMenue::Instanz();
    menue.Show();
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    if (aendern) fenster.Aendern(nr);
    fenster.Show();
    // Text in one field is enough to make the input count as unsaved.
    if (tippen) fenster.EBewertung->SetText(QStringLiteral("getippt"));
    meldungen_->Antworten({antwort});

    klicken(menue, true, 2);

    QCOMPARE(meldungen_->Prompts(),
             antwort == 0 ? QStringList{}
                          : QStringList{QStringLiteral("Die Eingaben im Fenster „Cocktail ändern“ sind noch "
                                                       "nicht gespeichert. Verwerfen?")});
    QVERIFY(MxCocktailEingabe::IstGeladen());
    // Fetched again instead of using the earlier reference: if the change gave way, the old window
    // may no longer exist.
    MxCocktailEingabe& danach = MxCocktailEingabe::Instanz();
    QVERIFY(danach.isVisible());
    // AenderungNr() is 0 for a new cocktail and otherwise the number of the one being changed.
    QCOMPARE(danach.AenderungNr(), neu ? 0 : nr);
    QCOMPARE(danach.windowTitle(), neu ? QStringLiteral("Cocktail") : QStringLiteral("Cocktail ändern"));
    // Kept is kept whole; a change that gave way leaves an empty window.
    QCOMPARE(danach.EBewertung->Text(),
             tippen && (!aendern || antwort == ui::vbNo) ? QStringLiteral("getippt") : QString());
}

// Qt's standard dialogs (the folder dialog of the homepage, the list dialog of "Z. Übern.") and
// the text fields' context menus read German.
void TestMxMenue::QtTexteDeutsch() {
    QVERIFY(ui::QtTexteAufDeutsch(*QCoreApplication::instance()));
    // Without a matching entry translate() returns the English text unchanged, so a missing
    // translation fails here. The three contexts stand for the file dialog, the standard buttons
    // and the context menu.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Kopieren"));
}

QTEST_MAIN(TestMxMenue)
#include "tst_MxMenue.moc"
