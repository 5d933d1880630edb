// Windows: one instance per class, Load and Unload, the close box, the design values.
#include <QPointer>
#include <QtTest>

#include "Testumgebung.h"
#include "data/Fehler.h"
#include "ui/Ereignis.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// Design values of the first test form. Colour and font stay unset, so the defaults of Formentwurf
// apply; entwurfswerte expects them as QColor(255, 255, 223), 9.75 points and bold. The caption
// doubles as the key by which Fenster finds these windows.
ui::Formentwurf Zutatenentwurf() {
    ui::Formentwurf entwurf;
    entwurf.caption = QStringLiteral("Zutaten für Ä-Test");
    entwurf.breite = 5895;
    entwurf.hoehe = 3495;
    return entwurf;
}

class Probeform : public ui::Formular<Probeform> {
public:
    // The controls get the form as their parent and are deleted with it, so a new instance always
    // starts with freshly built ones.
    Probeform() : Formular(Zutatenentwurf()) {
        EMenge = new ui::TextBox(this, 1680, 600, 855, 360);
        APflicht = new ui::CheckBox(this, 120, 2520, 4575, 255, QStringLiteral("Pflichtzutat"));
        // This is the state a reloaded form must show again; nachUnloadNeuMitEntwurfswerten sets
        // it to 0 first and expects 1 afterwards.
        APflicht->SetValue(1);
    }
    ui::TextBox* EMenge;
    ui::CheckBox* APflicht;
    // Static, because the tests still read the counters when the instance they describe is gone.
    // They carry over from one test to the next unless init resets them.
    static inline int geladen = 0;
    static inline int entladen = 0;
    static inline bool unloadWirft = false;

protected:
    void Form_Load() override { ++geladen; }
    void Form_Unload() override {
        // Counted before the throw, so a failing handler shows up as one call too.
        ++entladen;
        if (unloadWirft) throw Fehler(3021, QStringLiteral("Kein aktueller Datensatz."));
    }
};

// A second form class, to show that instances are kept per class. It sets colour and font itself,
// where Probeform relies on the defaults. White has equal channels, so this form says nothing
// about their order in backColor.
class Zweitform : public ui::Formular<Zweitform> {
public:
    Zweitform() : Formular(entwurf()) {}
    // Static, because it is called for the base constructor's argument, before the object exists.
    static ui::Formentwurf entwurf() {
        ui::Formentwurf e;
        e.caption = QStringLiteral("Rezepte anzeigen");
        e.breite = 9435;
        e.hoehe = 7200;
        e.backColor = 0x00FFFFFF;
        e.schriftgroesse = 8.25;
        e.fett = false;
        return e;
    }
};

// Counts hidden windows too, since topLevelWidgets lists them as well. A form that was unloaded
// but not yet deleted therefore still counts.
int Fenster(const QString& titel) {
    int anzahl = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == titel) ++anzahl;
    return anzahl;
}

// Carries out pending deleteLater calls at once. The test functions do not return to an event loop
// between their steps, so without this an unloaded form would stay in memory until the test is
// over.
void VerzoegertesLoeschen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class TestFormen : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Probeform::geladen = 0;
        Probeform::entladen = 0;
        Probeform::unloadWirft = false;
    }
    // The forms go first and without their Unload handlers, so a test that left unloadWirft set
    // cannot fail here. The count at the end then catches a Probeform window that survived its
    // test.
    void cleanup() {
        ui::AlleFormenVerwerfen();
        ui::SetzeProgrammende({});
        VerzoegertesLoeschen();
        QCOMPARE(Fenster(Zutatenentwurf().caption), 0);
    }

    void eineInstanzEinLoad() {
        QVERIFY(!Probeform::IstGeladen());
        Probeform& a = Probeform::Instanz();
        Probeform& b = Probeform::Instanz();
        // Compares addresses: both calls must yield the same object, and the counter below shows
        // that Form_Load ran for the first call alone.
        QCOMPARE(&a, &b);
        QVERIFY(Probeform::IstGeladen());
        QCOMPARE(Probeform::geladen, 1);
        a.Show();
        b.Show();  // a second Show only raises
        QCOMPARE(Fenster(Zutatenentwurf().caption), 1);
        QVERIFY(a.isVisible());
        QVERIFY(!Zweitform::IstGeladen());  // each class its own instance
    }

    void nachUnloadNeuMitEntwurfswerten() {
        Probeform& alt = Probeform::Instanz();
        alt.Show();
        // Moves both controls away from their design values, so that an old instance handed out
        // again would be noticed below.
        alt.EMenge->SetText(QStringLiteral("4"));
        alt.APflicht->SetValue(0);
        QPointer<Probeform> altZeiger(&alt);
        alt.Unload();
        QCOMPARE(Probeform::entladen, 1);
        QVERIFY(!Probeform::IstGeladen());
        // The reference is still valid here because Unload merely hides the form and defers its
        // deletion. After the next line it dangles, and just the QPointer may be asked.
        QVERIFY(!alt.isVisible());
        VerzoegertesLoeschen();
        QVERIFY(altZeiger.isNull());

        Probeform& neu = Probeform::Instanz();
        QCOMPARE(Probeform::geladen, 2);
        QCOMPARE(neu.EMenge->Text(), QString());
        QCOMPARE(neu.APflicht->Value(), 1);
        QCOMPARE(Probeform::entladen, 1);
    }

    // Unload and a reference in the same handler: the new instance must not be forgotten when
    // the old one is finally deleted.
    void altesLoeschenVergisstNeueInstanzNicht() {
        Probeform::Instanz().Unload();
        // The old form is still waiting for its deletion, so two Probeform objects exist for a
        // moment. The destructor of the old one runs in the next line and must leave the
        // registration of the new one alone.
        Probeform& neu = Probeform::Instanz();
        VerzoegertesLoeschen();
        QVERIFY(Probeform::IstGeladen());
        QCOMPARE(&Probeform::Instanz(), &neu);
        QCOMPARE(Probeform::geladen, 2);
    }

    void schliessfeldEntlaedt() {
        Probeform& form = Probeform::Instanz();
        form.Show();
        // close() returns true when the close event was accepted, so the close box takes the same
        // way as Unload: handler run, instance forgotten.
        QVERIFY(form.close());
        QCOMPARE(Probeform::entladen, 1);
        QVERIFY(!Probeform::IstGeladen());
        // Called for its effect alone: it has to create and load a second instance, which raises
        // the counter to 2.
        Probeform::Instanz();
        QCOMPARE(Probeform::geladen, 2);
    }

    // An error in the Unload handler reached by the close box goes to the standard report and
    // the program's end, and never into Qt's event loop.
    void fehlerImUnloadBeimSchliessfeld() {
        MsgBoxRecorder recorder;
        int beendet = 0;
        // This ending returns, unlike a real one, so the state of the form can be examined after
        // the failure.
        ui::SetzeProgrammende([&] { ++beendet; });
        Probeform::unloadWirft = true;
        Probeform& form = Probeform::Instanz();
        form.Show();
        // false means that the close event was refused. The failed handler keeps the form loaded
        // and visible, as the last two checks confirm.
        QVERIFY(!form.close());
        QCOMPARE(recorder.Prompts(),
                 QStringList{QStringLiteral("Laufzeitfehler '3021':\r\rKein aktueller Datensatz.")});
        QCOMPARE(beendet, 1);
        QVERIFY(Probeform::IstGeladen());
        QVERIFY(form.isVisible());
    }

    void verwerfenOhneHandler() {
        Probeform& form = Probeform::Instanz();
        form.Show();
        QPointer<Probeform> zeiger(&form);
        Zweitform::Instanz().Show();
        ui::AlleFormenVerwerfen();
        QVERIFY(zeiger.isNull());  // at once, not at the next event round
        QVERIFY(!Probeform::IstGeladen());
        QVERIFY(!Zweitform::IstGeladen());
        // The handlers did not run, which sets discarding apart from Unload.
        QCOMPARE(Probeform::entladen, 0);
        // Also a window already unloaded and waiting for its deletion goes.
        Probeform& zweite = Probeform::Instanz();
        QPointer<Probeform> wartend(&zweite);
        // Now the form is forgotten but its deletion is pending. Discarding has to find it all the
        // same, although IstGeladen no longer reports it.
        zweite.Unload();
        ui::AlleFormenVerwerfen();
        QVERIFY(wartend.isNull());
    }

    void entwurfswerte_data() {
        QTest::addColumn<int>("welche");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("groesse");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<double>("punkte");
        QTest::addColumn<bool>("fett");
        // Sizes are given in twips, 15 to the pixel: 5895 / 15 = 393 and 3495 / 15 = 233. The
        // second row gives 9435 / 15 = 629 and 7200 / 15 = 480.
        QTest::newRow("Zutaten 5895x3495")
            << 0 << Zutatenentwurf().caption << QSize(393, 233) << QColor(255, 255, 223) << 9.75 << true;
        QTest::newRow("Rezepte 9435x7200") << 1 << QStringLiteral("Rezepte anzeigen") << QSize(629, 480)
                                           << QColor(255, 255, 255) << 8.25 << false;
    }
    void entwurfswerte() {
        QFETCH(int, welche);
        QFETCH(QString, caption);
        QFETCH(QSize, groesse);
        QFETCH(QColor, farbe);
        QFETCH(double, punkte);
        QFETCH(bool, fett);
        // The cast gives both branches the common type ui::Form. Just the chosen branch is
        // evaluated, so the other class is not loaded.
        ui::Form& form = welche == 0 ? static_cast<ui::Form&>(Probeform::Instanz()) : Zweitform::Instanz();
        form.Show();
        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.size(), groesse);
        QCOMPARE(form.minimumSize(), groesse);  // fixed border: not resizable
        QCOMPARE(form.maximumSize(), groesse);
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(form.font().pointSizeF(), punkte);
        QCOMPARE(form.font().bold(), fett);
        // The back colour is what is really drawn, not only a palette entry.
        const QImage bild = form.grab().toImage();
        // Samples a point near the lower right corner, clear of the controls: those of Probeform
        // end at x = 313 and y = 185 pixels, while the window measures 393 by 233.
        QCOMPARE(bild.pixelColor(bild.width() - 2, bild.height() - 2), farbe);
    }

    void moveInTwips() {
        Probeform& form = Probeform::Instanz();
        form.Show();
        // 1500 / 15 = 100 and 3000 / 15 = 200 pixels.
        form.Move(1500, 3000);
        QCOMPARE(form.pos(), QPoint(100, 200));
    }

    void schriftFaelltAufSansSerifZurueck() {
        const QFont schrift = ui::Schrift(QStringLiteral("MS Sans Serif"), 9.75, true);
        // The hint steers Qt's choice of a substitute where the named family is not installed.
        // QFontInfo below asks for the font really used, so the test does not depend on which
        // fonts the machine has.
        QCOMPARE(schrift.styleHint(), QFont::SansSerif);
        QCOMPARE(schrift.pointSizeF(), 9.75);
        QVERIFY(schrift.bold());
        QVERIFY(!QFontInfo(schrift).family().isEmpty());
    }
};

QTEST_MAIN(TestFormen)
#include "tst_Formen.moc"
