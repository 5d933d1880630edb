#include <QApplication>
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "controls/OrvoKnopf.h"
#include "entry/MxCocktailEingabe.h"
#include "menu/MxMenü.h"
#include "recipes/MxRezepte.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/Steuerelemente.h"

namespace {

const QString KeinePanik = QStringLiteral("Keine Panik! Diese Funktion ist noch nicht implementiert!");

// Top-level windows that are on screen, the menu included.
int sichtbareFenster() {
    int anzahl = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++anzahl;
    return anzahl;
}

}  // namespace

class TestMxMenue : public QObject, protected Fensterprobe {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void Aufbau();
    void BildknoepfeTragenIhreGespeichertenBilder_data();
    void BildknoepfeTragenIhreGespeichertenBilder();
    void LadenSchiebtNachObenLinks();
    void KnoepfeOhneFenster_data();
    void KnoepfeOhneFenster();
    void ZweimalEinFenster_data();
    void ZweimalEinFenster();
    void SchliessenBeendetDasProgramm();
    void AndereFensterSchliessenBeendetNicht();

private:
    // Clicks one of the two button rows as a user would; the hidden row can only be clicked in code.
    static void klicken(MxMenü& menue, bool bildknopf, int index);
};

void TestMxMenue::init() { Aufbauen(); }

void TestMxMenue::cleanup() {
    ui::AlleFormenVerwerfen();
    QVERIFY(!MxMenü::IstGeladen());
    // Closing the menu ends the program on purpose in some cases, so only the release is shared.
    ende_.reset();
    meldungen_.reset();
    datenbank_.reset();
}

void TestMxMenue::klicken(MxMenü& menue, bool bildknopf, int index) {
    if (bildknopf)
        QTest::mouseClick(menue.BMenüKnopf[index], Qt::LeftButton, {}, QPoint(49, 21));
    else
        menue.BMenü[index]->click();
}

void TestMxMenue::Aufbau() {
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

    QCOMPARE(menue.windowTitle(), QStringLiteral("Mixothek Hauptmenü"));
    QCOMPARE(menue.size(), QSize(802, 49));  // 12030 x 735 twips

    const QStringList beschriftungen = {"Mixothek", "Rezepte Anzeigen", "Cocktail Eingeben",
                                        "Cocktail ändern", "Homepage erzeugen"};
    const int links[5] = {120, 1680, 3240, 4800, 6360};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(menue.BMenü[i]->Caption(), beschriftungen[i]);
        QVERIFY(menue.BMenü[i]->isHidden());
        QCOMPARE(menue.BMenü[i]->geometry(), QRect(links[i] / 15, 8, 97, 97));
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
    for (int i = 0; i < 5; ++i) QTest::addRow("BMenüKnopf(%d)", i) << i << 120 + 1560 * i;
}

void TestMxMenue::BildknoepfeTragenIhreGespeichertenBilder() {
    QFETCH(int, index);
    QFETCH(int, links);
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));
    OrvoKnopf* knopf = menue.BMenüKnopf[index];

    QVERIFY(meldungen_->Aufrufe().isEmpty());  // the stored layout loads without a complaint
    QCOMPARE(knopf->geometry(), QRect(links / 15, 8, 99, 42));
    QVERIFY(knopf->isVisible());
    QCOMPARE(knopf->BackColor(), -2147483633);
    QCOMPARE(knopf->FrameColor(), 255);
    const QImage normal = knopf->Image1().toImage();
    const QImage gedrueckt = knopf->Image2().toImage();
    QCOMPARE(normal.size(), QSize(99, 42));
    QCOMPARE(gedrueckt.size(), QSize(99, 42));
    QVERIFY(normal != gedrueckt);
    // Light face at rest, a deeper one when pressed: the middle of the top edge shows the face.
    QVERIFY(qGray(normal.pixel(49, 4)) > qGray(gedrueckt.pixel(49, 4)));
    QVERIFY(knopf->Gesicht().toImage() == normal);

    // Every button carries its own pictures.
    const int anderer = (index + 1) % 5;
    QVERIFY(menue.BMenüKnopf[anderer]->Image1().toImage() != normal);
}

void TestMxMenue::LadenSchiebtNachObenLinks() {
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));
    QTRY_COMPARE(menue.frameGeometry().topLeft(), QPoint(0, 0));
}

// Button 4 opens no window: it only answers that the function is not implemented yet.
void TestMxMenue::KnoepfeOhneFenster_data() {
    QTest::addColumn<bool>("bildknopf");
    QTest::addColumn<int>("index");
    for (const bool bildknopf : {true, false}) {
        const char* reihe = bildknopf ? "Bildknopf" : "Befehlsknopf";
        QTest::addRow("%s 4", reihe) << bildknopf << 4;
    }
}

void TestMxMenue::KnoepfeOhneFenster() {
    QFETCH(bool, bildknopf);
    QFETCH(int, index);
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

    klicken(menue, bildknopf, index);

    QCOMPARE(meldungen_->Aufrufe().size(), 1);
    QCOMPARE(meldungen_->Aufrufe().first().prompt, KeinePanik);
    QCOMPARE(meldungen_->Aufrufe().first().buttons, 0);
    QVERIFY(meldungen_->Aufrufe().first().title.isEmpty());
    QCOMPARE(sichtbareFenster(), 1);
    QVERIFY(!MxRezepte::IstGeladen());
    QVERIFY(!MxZutaten::IstGeladen());
    QVERIFY(!MxCocktailEingabe::IstGeladen());
    QVERIFY(!ende_->Ausgeloest());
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
        QTest::addRow("%s 3", reihe) << bildknopf << 3 << QStringLiteral("Cocktail ändern");
    }
}

void TestMxMenue::ZweimalEinFenster() {
    QFETCH(bool, bildknopf);
    QFETCH(int, index);
    QFETCH(QString, caption);
    datenbank_->Cocktail(QStringLiteral("Caipirinha"));
    datenbank_->Setup(QStringLiteral("Hausbar"));
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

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

    QCOMPARE(fenster(), QList<QWidget*>{erstes});
    QCOMPARE(sichtbareFenster(), 2);
    QVERIFY(menue.isVisible());  // the menu stays usable
    QVERIFY(meldungen_->Aufrufe().isEmpty());
}

void TestMxMenue::SchliessenBeendetDasProgramm() {
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    MxRezepte::Instanz().Show();
    QVERIFY(QTest::qWaitForWindowExposed(&menue));

    menue.close();

    QCOMPARE(ende_->Anzahl(), 1);
    QVERIFY(!HauptModul::Datenbank);           // released by Programmende
    QVERIFY(meldungen_->Aufrufe().isEmpty());  // nothing asked, also with another window open
}

void TestMxMenue::AndereFensterSchliessenBeendetNicht() {
    MxMenü& menue = MxMenü::Instanz();
    menue.Show();
    MxRezepte::Instanz().Show();
    QVERIFY(QTest::qWaitForWindowExposed(&MxRezepte::Instanz()));

    MxRezepte::Instanz().close();

    QVERIFY(!MxRezepte::IstGeladen());
    QVERIFY(!ende_->Ausgeloest());
    QVERIFY(menue.isVisible());
}

QTEST_MAIN(TestMxMenue)
#include "tst_MxMenue.moc"
