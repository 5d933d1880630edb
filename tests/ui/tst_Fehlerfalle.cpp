// The error trap of the larger database procedures: the report, and what Abort, Retry, Ignore
// and the caller's rule make of a failed step.
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "Testumgebung.h"
#include "data/Fehler.h"
#include "ui/Ereignis.h"
#include "ui/Fehlerfalle.h"
#include "ui/MsgBox.h"

namespace {

const QString Eroeffnung = QStringLiteral("Es trat ein Fehler während des Durchsuchens der Cocktails auf! ");

// A procedure of three steps; step 2 fails `fehlschlaege` times with error 3021, then runs.
// The log shows which steps ran to their end ("1 2 3"), and "x" for each step that was left.
struct Ablauf {
    explicit Ablauf(int n) : fehlschlaege(n) {}
    int fehlschlaege;
    QStringList protokoll;
    int versuche = 0;

    void lauf(ui::Fehlerfalle& falle) {
        falle.Lauf([&] {
            falle.SetzePos(1);
            protokoll << (falle.Schritt([&] {}) ? QStringLiteral("1") : QStringLiteral("x"));
            falle.SetzePos(2);
            protokoll << (falle.Schritt([&] {
                ++versuche;
                if (versuche <= fehlschlaege) throw Fehler(3021, QStringLiteral("Kein aktueller Datensatz."));
            })
                              ? QStringLiteral("2")
                              : QStringLiteral("x"));
            falle.SetzePos(3);
            protokoll << (falle.Schritt([&] {}) ? QStringLiteral("3") : QStringLiteral("x"));
        });
    }
};

}  // namespace

class TestFehlerfalle : public QObject {
    Q_OBJECT

private:
    int enden_ = 0;

private slots:
    void init() {
        enden_ = 0;
        // The ending of a test: counted, and it returns, so the trap itself must stop the procedure.
        ui::SetzeProgrammende([this] { ++enden_; });
    }
    void cleanup() { ui::SetzeProgrammende({}); }

    void bericht_data() {
        QTest::addColumn<bool>("mitPos");
        QTest::addColumn<QString>("text");
        QTest::newRow("mit Pos") << true
                                 << Eroeffnung +
                                        QStringLiteral("\rPos: 2 Nummer: 3021\rKein aktueller Datensatz.");
        QTest::newRow("ohne Pos") << false
                                  << Eroeffnung + QStringLiteral("\rNummer: 3021\rKein aktueller Datensatz.");
    }
    void bericht() {
        QFETCH(bool, mitPos);
        QFETCH(QString, text);
        MsgBoxRecorder boxen;
        boxen.Antworten({ui::vbIgnore});
        ui::Fehlerfalle falle(Eroeffnung);
        falle.Lauf([&] {
            if (mitPos) falle.SetzePos(2);
            falle.Schritt([] { throw Fehler(3021, QStringLiteral("Kein aktueller Datensatz.")); });
        });
        QCOMPARE(boxen.Aufrufe().size(), 1);
        QCOMPARE(boxen.Aufrufe().at(0).prompt, text);
        QCOMPARE(boxen.Aufrufe().at(0).buttons, ui::vbAbortRetryIgnore);
        QCOMPARE(boxen.Aufrufe().at(0).title, QStringLiteral("Fehler!"));
    }

    // Answers given to the reports in turn, and how far the procedure came. Abort ends the
    // procedure only: the program's ending is never run, Lauf returns.
    void antworten_data() {
        QTest::addColumn<int>("fehlschlaege");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QStringList>("protokoll");
        QTest::addColumn<int>("versuche");
        QTest::addColumn<bool>("abgebrochen");
        QTest::newRow("kein Fehler") << 0 << QList<int>{} << QStringList{"1", "2", "3"} << 1 << false;
        QTest::newRow("Wiederholen, dann gelingt es")
            << 1 << QList<int>{ui::vbRetry} << QStringList{"1", "2", "3"} << 2 << false;
        QTest::newRow("Wiederholen zweimal")
            << 2 << QList<int>{ui::vbRetry, ui::vbRetry} << QStringList{"1", "2", "3"} << 3 << false;
        QTest::newRow("andere Antwort wiederholt")
            << 1 << QList<int>{ui::vbOK} << QStringList{"1", "2", "3"} << 2 << false;
        QTest::newRow("Ignorieren geht weiter")
            << 5 << QList<int>{ui::vbIgnore} << QStringList{"1", "x", "3"} << 1 << false;
        QTest::newRow("Wiederholen, dann Ignorieren")
            << 5 << QList<int>{ui::vbRetry, ui::vbIgnore} << QStringList{"1", "x", "3"} << 2 << false;
        QTest::newRow("Abbrechen beendet die Prozedur")
            << 5 << QList<int>{ui::vbAbort} << QStringList{"1"} << 1 << true;
        QTest::newRow("Wiederholen, dann Abbrechen")
            << 5 << QList<int>{ui::vbRetry, ui::vbAbort} << QStringList{"1"} << 2 << true;
    }
    void antworten() {
        QFETCH(int, fehlschlaege);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, protokoll);
        QFETCH(int, versuche);
        QFETCH(bool, abgebrochen);
        MsgBoxRecorder boxen;
        boxen.Antworten(antworten);
        ui::Fehlerfalle falle(Eroeffnung);
        Ablauf ablauf(fehlschlaege);
        ablauf.lauf(falle);
        QCOMPARE(ablauf.protokoll, protokoll);
        QCOMPARE(ablauf.versuche, versuche);
        QCOMPARE(boxen.Aufrufe().size(), antworten.size());
        QCOMPARE(falle.Abgebrochen(), abgebrochen);
        QCOMPARE(enden_, 0);
    }

    // Abort takes back what the procedure began, and nothing ends the program.
    void abbrechenNimmtZurueck() {
        MsgBoxRecorder boxen;
        boxen.Antworten({ui::vbAbort});
        QStringList folge;
        ui::SetzeProgrammende([&] { folge << QStringLiteral("Ende"); });
        ui::Fehlerfalle falle(Eroeffnung);
        falle.VorDemEnde([&] { folge << QStringLiteral("zurücknehmen"); });
        Ablauf ablauf(1);
        ablauf.lauf(falle);
        folge << QStringLiteral("weiter");
        QCOMPARE(folge, (QStringList{"zurücknehmen", "weiter"}));
    }

    // The real ending does not return and a test's ending throws: neither is reached on Abort,
    // the caller goes on, and the next run of the same trap starts unaborted.
    void abbrechenErreichtKeinEnde() {
        MsgBoxRecorder boxen;
        boxen.Antworten({ui::vbAbort});
        ui::SetzeProgrammende([] { throw ui::ProgrammBeendet{}; });
        ui::Fehlerfalle falle(Eroeffnung);
        Ablauf ablauf(1);
        ablauf.lauf(falle);
        QCOMPARE(ablauf.protokoll, QStringList{"1"});
        QVERIFY(falle.Abgebrochen());
        ablauf.lauf(falle);
        QCOMPARE(ablauf.protokoll, (QStringList{"1", "1", "2", "3"}));
        QVERIFY(!falle.Abgebrochen());
    }

    // A trapped procedure inside a step of another (adding to a stock runs the search): Abort in
    // the inner one ends only that one, the outer goes on with its next step.
    void abbrechenInnenEndetNurInnen() {
        MsgBoxRecorder boxen;
        boxen.Antworten({ui::vbAbort});
        ui::Fehlerfalle aussen(Eroeffnung);
        ui::Fehlerfalle innen(Eroeffnung);
        Ablauf innerer(1);
        QStringList folge;
        aussen.Lauf([&] {
            aussen.Schritt([&] { innerer.lauf(innen); });
            folge << QStringLiteral("weiter");
        });
        QCOMPARE(innerer.protokoll, QStringList{"1"});
        QVERIFY(innen.Abgebrochen());
        QVERIFY(!aussen.Abgebrochen());
        QCOMPARE(folge, QStringList{"weiter"});
        QCOMPARE(boxen.Aufrufe().size(), 1);
    }

    void regel_data() {
        QTest::addColumn<int>("regel");
        QTest::addColumn<QStringList>("protokoll");
        QTest::addColumn<int>("versuche");
        QTest::newRow("Wiederholen still")
            << int(ui::Fehlerfalle::Regel::Wiederholen) << QStringList{"1", "2", "3"} << 3;
        QTest::newRow("Beenden still") << int(ui::Fehlerfalle::Regel::Beenden) << QStringList{"1"} << 1;
    }
    void regel() {
        QFETCH(int, regel);
        QFETCH(QStringList, protokoll);
        QFETCH(int, versuche);
        MsgBoxRecorder boxen;
        QList<int> gesehen;
        ui::Fehlerfalle falle(Eroeffnung, [&](const Fehler& f) {
            gesehen << f.Nummer();
            return static_cast<ui::Fehlerfalle::Regel>(regel);
        });
        Ablauf ablauf(2);
        ablauf.lauf(falle);
        QCOMPARE(ablauf.protokoll, protokoll);
        QCOMPARE(ablauf.versuche, versuche);
        QVERIFY(boxen.Aufrufe().isEmpty());
        QCOMPARE(gesehen.value(0), 3021);
    }

    // What the earlier steps did is gone: Retry runs the procedure from its first step, Ignore
    // ends it, and the later steps never run on their own.
    void neubeginn_data() {
        QTest::addColumn<int>("fehlschlaege");
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<QStringList>("protokoll");
        QTest::addColumn<bool>("abgebrochen");
        QTest::newRow("Wiederholen beginnt neu")
            << 1 << QList<int>{ui::vbRetry} << QStringList{"1", "1", "2", "3"} << false;
        QTest::newRow("zweimal neu") << 2 << QList<int>{ui::vbRetry, ui::vbRetry}
                                     << QStringList{"1", "1", "1", "2", "3"} << false;
        QTest::newRow("Ignorieren beendet") << 5 << QList<int>{ui::vbIgnore} << QStringList{"1"} << false;
        QTest::newRow("neu, dann Ignorieren")
            << 5 << QList<int>{ui::vbRetry, ui::vbIgnore} << QStringList{"1", "1"} << false;
        QTest::newRow("Abbrechen beendet die Prozedur")
            << 5 << QList<int>{ui::vbAbort} << QStringList{"1"} << true;
    }
    void neubeginn() {
        QFETCH(int, fehlschlaege);
        QFETCH(QList<int>, antworten);
        QFETCH(QStringList, protokoll);
        QFETCH(bool, abgebrochen);
        MsgBoxRecorder boxen;
        boxen.Antworten(antworten);
        ui::Fehlerfalle falle(Eroeffnung, [](const Fehler&) { return ui::Fehlerfalle::Regel::Neubeginn; });
        Ablauf ablauf(fehlschlaege);
        ablauf.lauf(falle);
        QCOMPARE(ablauf.protokoll, protokoll);
        QCOMPARE(boxen.Aufrufe().size(), antworten.size());
        QVERIFY(boxen.Prompts().value(0).contains(QStringLiteral("Nummer: 3021")));
        QCOMPARE(falle.Abgebrochen(), abgebrochen);
        QCOMPARE(enden_, 0);
    }

    // A rule that fails itself (a DROP TABLE that cannot run while another program holds the
    // file) gets its own failure reported; Retry runs the step and the rule again.
    void fehlerDerRegelWirdGemeldet() {
        MsgBoxRecorder boxen;
        boxen.Antworten({ui::vbRetry});
        int regeln = 0;
        ui::Fehlerfalle falle(Eroeffnung, [&](const Fehler&) {
            if (++regeln == 1)
                throw Fehler(3045,
                             QStringLiteral("Die Datei 'x' wird von einem anderen Programm verwendet."));
            return ui::Fehlerfalle::Regel::Wiederholen;
        });
        Ablauf ablauf(2);
        ablauf.lauf(falle);
        QCOMPARE(ablauf.protokoll, (QStringList{"1", "2", "3"}));
        QCOMPARE(regeln, 2);
        QCOMPARE(boxen.Prompts(),
                 QStringList{
                     Eroeffnung +
                     QStringLiteral(
                         "\rPos: 2 Nummer: 3045\rDie Datei 'x' wird von einem anderen Programm verwendet.")});
    }

    void test_data() {
        QTest::addColumn<bool>("wirft");
        QTest::addColumn<bool>("wert");
        QTest::addColumn<bool>("ergebnis");
        QTest::newRow("wahr") << false << true << true;
        QTest::newRow("falsch") << false << false << false;
        QTest::newRow("fehlgeschlagen gilt als bestanden") << true << false << true;
    }
    void test() {
        QFETCH(bool, wirft);
        QFETCH(bool, wert);
        QFETCH(bool, ergebnis);
        MsgBoxRecorder boxen;
        boxen.Antworten({ui::vbIgnore});
        ui::Fehlerfalle falle(Eroeffnung);
        bool gelesen = !ergebnis;
        falle.Lauf([&] {
            gelesen = falle.Test([&] {
                if (wirft) throw Fehler(3420, QStringLiteral("Objekt ungültig oder nicht mehr festgelegt."));
                return wert;
            });
        });
        QCOMPARE(gelesen, ergebnis);
        QCOMPARE(boxen.Aufrufe().size(), wirft ? 1 : 0);
    }
};

QTEST_MAIN(TestFehlerfalle)
#include "tst_Fehlerfalle.moc"
