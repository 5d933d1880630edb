// The one message box (scripted and real) and the event dispatcher with its standard report.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "Testumgebung.h"
#include "data/Fehler.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// What a test saw while the box was open. The box is gone once MsgBox returns, and a failing
// QCOMPARE inside the callback would leave just the callback, so the values are collected here and
// checked afterwards.
struct Befund {
    // Stays false if the timer never met a visible box; the tests check it first, before they
    // trust the other fields.
    bool gefunden = false;
    QString titel;
    QString text;
    QStringList knoepfe;  // left to right
    QString standard;
    // Set in jaNein after whichever operation the row names, not just after Escape.
    bool nachEscapeOffen = false;
    bool nachSchliessenOffen = false;
};

// Sorts by position on the screen, since the order of buttons() need not be the order in which the
// style lays them out. The box must already be shown, or the positions mean nothing. mapTo brings
// the buttons into the coordinates of the box, as their own x counts from their parent.
QStringList KnoepfeVonLinks(QMessageBox* box) {
    QList<QAbstractButton*> knoepfe = box->buttons();
    std::sort(knoepfe.begin(), knoepfe.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    QStringList texte;
    for (QAbstractButton* knopf : knoepfe) texte.append(knopf->text());
    return texte;
}

// Returns nullptr if no button bears exactly this text.
QAbstractButton* KnopfMitText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* knopf : box->buttons())
        if (knopf->text() == text) return knopf;
    return nullptr;
}

// Runs a real MsgBox while a timer inspects and operates the box; whatever the operation does,
// the box is closed in the end, so that a failing check cannot leave the test hanging.
int MitEchterBox(const std::function<int()>& aufruf, const std::function<void(QMessageBox*)>& bedienen) {
    // MsgBox blocks in its own event loop, so the test can reach the box only from there. The
    // timer keeps firing in that loop, every 10 ms.
    QTimer timer;
    timer.setInterval(10);
    bool bedient = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet; the next tick looks again.
        if (!box || !box->isVisible()) return;
        if (!bedient) {
            // Set before the operation, not after it: the callback may let events through, and a
            // tick arriving meanwhile would operate the box a second time.
            bedient = true;
            bedienen(box);
        }
        // The operation may have closed the box, and handling events may delete it; the QPointer
        // then turns null instead of dangling.
        QPointer<QMessageBox> wache(box);
        QCoreApplication::processEvents();
        // If the box is still open, its last button is clicked, so the call returns with that
        // button's answer and a test that operated the box wrongly fails on its checks. An
        // operation must therefore take its readings before it returns.
        if (wache && wache->isVisible() && !wache->buttons().isEmpty()) wache->buttons().last()->click();
    });
    timer.start();
    // Returns only when the box is closed; the timer goes out of scope after that.
    return aufruf();
}

}  // namespace

class TestMsgBox : public QObject {
    Q_OBJECT

private:
    int endeAufrufe_ = 0;
    // -1 means that the ending never ran, as opposed to 0, an ending that ran before anything was
    // reported.
    int meldungenBeimEnde_ = -1;

private slots:
    void init() {
        endeAufrufe_ = 0;
        meldungenBeimEnde_ = -1;
    }
    // Both hooks are global. A scripted message box left in place would answer at once, and
    // MitEchterBox would wait for a real box that never opens.
    void cleanup() {
        ui::SetzeProgrammende({});
        ui::SetzeMsgBox({});
    }

    void recorderAntwortetNachSkript() {
        MsgBoxRecorder recorder;
        // Two answers for three calls: the third shows what comes when the script has run out.
        recorder.Antworten({ui::vbAbort, ui::vbIgnore});
        QCOMPARE(ui::MsgBox(QStringLiteral("eins"), ui::vbAbortRetryIgnore, QStringLiteral("Fehler!")),
                 ui::vbAbort);
        QCOMPARE(ui::MsgBox(QStringLiteral("zwei"), ui::vbAbortRetryIgnore), ui::vbIgnore);
        QCOMPARE(ui::MsgBox(QStringLiteral("drei")), ui::vbOK);  // script used up
        QCOMPARE(recorder.Prompts(), QStringList({"eins", "zwei", "drei"}));
        QCOMPARE(recorder.Aufrufe().at(0).title, QStringLiteral("Fehler!"));
        QCOMPARE(recorder.Aufrufe().at(1).buttons, ui::vbAbortRetryIgnore);
        QCOMPARE(recorder.Aufrufe().at(2).buttons, ui::vbOKOnly);
    }

    void okBoxSchliesstMitTaste_data() {
        QTest::addColumn<int>("taste");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    // With nothing but an OK button, Enter and Escape both give vbOK. The prompt also checks the
    // line break: "\r" in the argument must appear as "\n" in the box.
    void okBoxSchliesstMitTaste() {
        QFETCH(int, taste);
        Befund befund;
        bool zuNachTaste = false;
        const int antwort = MitEchterBox([] { return ui::MsgBox(QStringLiteral("Zeile 1\rZeile 2")); },
                                         [&](QMessageBox* box) {
                                             befund.gefunden = true;
                                             befund.titel = box->windowTitle();
                                             befund.text = box->text();
                                             befund.knoepfe = KnoepfeVonLinks(box);
                                             QTest::keyClick(box, Qt::Key(taste));
                                             // Read inside the callback, because MitEchterBox
                                             // closes a box that is still open and would hide a
                                             // key that had no effect.
                                             zuNachTaste = !box->isVisible();
                                         });
        QVERIFY(befund.gefunden);
        QCOMPARE(befund.titel, QStringLiteral("Mixothek"));
        QCOMPARE(befund.text, QStringLiteral("Zeile 1\nZeile 2"));
        QCOMPARE(befund.knoepfe, QStringList{QStringLiteral("OK")});
        QVERIFY(zuNachTaste);
        QCOMPARE(antwort, ui::vbOK);
    }

    // A title passed in is shown as it is, where the test above gets the default one. The answer
    // does not matter here, so the helper is left to close the box.
    void eigenerTitelBleibt() {
        QString titel;
        MitEchterBox([] { return ui::MsgBox(QStringLiteral("x"), ui::vbOKOnly, QStringLiteral("Fehler!")); },
                     [&](QMessageBox* box) { titel = box->windowTitle(); });
        QCOMPARE(titel, QStringLiteral("Fehler!"));
    }

    // The first column is the text of the button to click, or "Enter" for the key. The Enter row
    // must end like a click on the default button, Wiederholen.
    void abbrechenWiederholenIgnorieren_data() {
        QTest::addColumn<QString>("bedienung");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Abbrechen → 3") << "Abbrechen" << ui::vbAbort;
        QTest::newRow("Wiederholen → 4") << "Wiederholen" << ui::vbRetry;
        QTest::newRow("Ignorieren → 5") << "Ignorieren" << ui::vbIgnore;
        QTest::newRow("Enter → Wiederholen") << "Enter" << ui::vbRetry;
    }
    void abbrechenWiederholenIgnorieren() {
        QFETCH(QString, bedienung);
        QFETCH(int, antwort);
        Befund befund;
        const int ergebnis = MitEchterBox(
            [] {
                return ui::MsgBox(QStringLiteral("Es ging schief"), ui::vbAbortRetryIgnore,
                                  QStringLiteral("Fehler!"));
            },
            [&](QMessageBox* box) {
                befund.gefunden = true;
                befund.knoepfe = KnoepfeVonLinks(box);
                // Without a default button the text stays empty and the comparison below fails,
                // instead of the callback crashing on a null pointer.
                befund.standard = box->defaultButton() ? box->defaultButton()->text() : QString();
                // Escape and the close box are tried in every row before the real answer. Neither
                // may close the report, since an error needs a deliberate choice; the answer that
                // follows also shows that the box still works after both attempts.
                QTest::keyClick(box, Qt::Key_Escape);
                befund.nachEscapeOffen = box->isVisible();
                box->close();  // the close box
                befund.nachSchliessenOffen = box->isVisible();
                if (bedienung == QLatin1String("Enter"))
                    QTest::keyClick(box, Qt::Key_Return);
                else if (QAbstractButton* knopf = KnopfMitText(box, bedienung))
                    knopf->click();
            });
        QVERIFY(befund.gefunden);
        // The order counts here, unlike in jaNein: the buttons must stand in this order from left
        // to right.
        QCOMPARE(befund.knoepfe, QStringList({"Abbrechen", "Wiederholen", "Ignorieren"}));
        QCOMPARE(befund.standard, QStringLiteral("Wiederholen"));
        QVERIFY2(befund.nachEscapeOffen, "Escape darf den Fehlerbericht nicht schließen");
        QVERIFY2(befund.nachSchliessenOffen, "das Schließfeld darf nicht als Abbrechen gelten");
        QCOMPARE(ergebnis, antwort);
    }

    // Ja/Nein: each button answers for itself, Enter takes the default, Escape and the close box
    // say "Nein".
    void jaNein_data() {
        // The first column decides whether vbDefaultButton2 is added. "Enter", "Escape" and
        // "Schließen" name operations, anything else is the text of a button.
        QTest::addColumn<bool>("neinVorgegeben");
        QTest::addColumn<QString>("bedienung");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Ja") << false << "Ja" << ui::vbYes;
        QTest::newRow("Nein") << false << "Nein" << ui::vbNo;
        QTest::newRow("Enter → Ja") << false << "Enter" << ui::vbYes;
        QTest::newRow("Enter mit vbDefaultButton2 → Nein") << true << "Enter" << ui::vbNo;
        QTest::newRow("Escape → Nein") << false << "Escape" << ui::vbNo;
        QTest::newRow("Schließfeld → Nein") << false << "Schließen" << ui::vbNo;
    }
    void jaNein() {
        QFETCH(bool, neinVorgegeben);
        QFETCH(QString, bedienung);
        QFETCH(int, antwort);
        Befund befund;
        // The button set and the default are separate parts of one number, so they can be added.
        // With 0 added the first button, Ja, is the default.
        const int knoepfe = ui::vbYesNo + (neinVorgegeben ? ui::vbDefaultButton2 : 0);
        const int ergebnis = MitEchterBox([&] { return ui::MsgBox(QStringLiteral("Ersetzen?"), knoepfe); },
                                          [&](QMessageBox* box) {
                                              befund.gefunden = true;
                                              befund.knoepfe = KnoepfeVonLinks(box);
                                              befund.standard = box->defaultButton()->text();
                                              if (bedienung == QLatin1String("Enter"))
                                                  QTest::keyClick(box, Qt::Key_Return);
                                              else if (bedienung == QLatin1String("Escape"))
                                                  QTest::keyClick(box, Qt::Key_Escape);
                                              else if (bedienung == QStringLiteral("Schließen"))
                                                  box->close();
                                              else
                                                  KnopfMitText(box, bedienung)->click();
                                              // Read after the operation: each of them has to
                                              // close the box by itself, without the helper's
                                              // final click.
                                              befund.nachEscapeOffen = box->isVisible();
                                          });
        QVERIFY(befund.gefunden);
        // Sorted by name, so this test says nothing about which button stands on the left.
        befund.knoepfe.sort();
        QCOMPARE(befund.knoepfe, QStringList({"Ja", "Nein"}));
        QCOMPARE(befund.standard, neinVorgegeben ? QStringLiteral("Nein") : QStringLiteral("Ja"));
        QVERIFY2(!befund.nachEscapeOffen, "die Antwort schließt die Box");
        QCOMPARE(ergebnis, antwort);
    }

    // --- the dispatcher -----------------------------------------------------------------------

    void unbehandelterFehlerWirdGemeldetUndBeendet_data() {
        // The column selects what the handler throws: 0 a Fehler, 1 a std::exception, 2 something
        // that is neither. The last two are both reported as error 5, and the text of the
        // exception, "kaputt", does not appear.
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Fehler") << 0 << QStringLiteral("Laufzeitfehler '3022':\r\rDoppelter Schlüssel %1");
        QTest::newRow("std::exception")
            << 1
            << QStringLiteral(
                   "Laufzeitfehler '5':\r\rUngültiger Prozeduraufruf oder ungültiges "
                   "Argument");
        QTest::newRow("anderes")
            << 2
            << QStringLiteral("Laufzeitfehler '5':\r\rUngültiger Prozeduraufruf oder ungültiges Argument");
    }
    void unbehandelterFehlerWirdGemeldetUndBeendet() {
        QFETCH(int, art);
        QFETCH(QString, erwartet);
        MsgBoxRecorder recorder;
        // Records how many messages had been shown when the ending was reached. 1 proves the order
        // report, then end; 0 would mean that the program ended before the user saw anything.
        ui::SetzeProgrammende([&] {
            ++endeAufrufe_;
            meldungenBeimEnde_ = int(recorder.Aufrufe().size());
        });
        bool weiter = false;
        ui::EreignisBehandeln([&] {
            // "%1" in the description must arrive as it stands.
            if (art == 0) throw Fehler(3022, QStringLiteral("Doppelter Schlüssel %1"));
            if (art == 1) throw std::runtime_error("kaputt");
            // An int has no common base with the other two, so only a catch-all handler can take
            // it.
            if (art == 2) throw 42;
            // Not reached in any row; the check below confirms that the dispatcher does not resume
            // a handler that has thrown.
            weiter = true;
        });
        QVERIFY(!weiter);
        QCOMPARE(recorder.Prompts(), QStringList{erwartet});
        QCOMPARE(recorder.Aufrufe().at(0).buttons, ui::vbOKOnly);
        QCOMPARE(recorder.Aufrufe().at(0).title, QStringLiteral("Mixothek"));
        QCOMPARE(endeAufrufe_, 1);
        QCOMPARE(meldungenBeimEnde_, 1);  // reported first, then ended
    }

    // ProgrammBeendet is not an error but the sign that the program is already ending. The
    // dispatcher takes it silently: no report, and no second call of the ending.
    void ohneFehlerUndBeiProgrammBeendetStill() {
        MsgBoxRecorder recorder;
        ui::SetzeProgrammende([&] { ++endeAufrufe_; });
        int gelaufen = 0;
        ui::EreignisBehandeln([&] { ++gelaufen; });
        ui::EreignisBehandeln([&] {
            ++gelaufen;
            throw ui::ProgrammBeendet{};
        });
        QCOMPARE(gelaufen, 2);
        QVERIFY(recorder.Aufrufe().isEmpty());
        QCOMPARE(endeAufrufe_, 0);
    }

    void ohneProgrammendeNurBericht() {
        MsgBoxRecorder recorder;
        // With no ending set, the dispatcher still reports and then simply returns to its caller.
        ui::SetzeProgrammende({});
        ui::EreignisBehandeln([] { throw Fehler(91, QStringLiteral("Objektvariable nicht festgelegt")); });
        QCOMPARE(recorder.Aufrufe().size(), 1);
    }

    // The ending itself may throw (the test hook does): it must not escape the dispatcher.
    void werfendesProgrammendeBleibtDrin() {
        MsgBoxRecorder recorder;
        ui::SetzeProgrammende([&] {
            ++endeAufrufe_;
            // This throw comes while the dispatcher is already dealing with an error. Reaching the
            // check below is the proof that it was caught there; otherwise it would leave the test
            // function.
            throw ui::ProgrammBeendet{};
        });
        ui::EreignisBehandeln([] { throw Fehler(13, QStringLiteral("Typen unverträglich")); });
        QCOMPARE(endeAufrufe_, 1);
    }

    // A signal connected through Verbinde: the handler's error is reported instead of reaching
    // Qt, and an int& argument reaches the handler as a reference.
    void verbindeLeitetDurchDenDispatcher() {
        MsgBoxRecorder recorder;
        ui::SetzeProgrammende([&] { ++endeAufrufe_; });
        // Declared before its child controls, which are also locals. Locals are destroyed in
        // reverse order, so the children go first and the window does not try to delete objects on
        // the stack.
        QWidget fenster;
        ui::CommandButton knopf(&fenster, 0, 0, 1500, 375, QStringLiteral("OK"));
        ui::Verbinde(&knopf, &ui::CommandButton::Click, &fenster,
                     [] { throw Fehler(3021, QStringLiteral("Kein aktueller Datensatz.")); });
        // click() emits the signal directly, so the report and the ending are complete when it
        // returns.
        knopf.click();
        QCOMPARE(recorder.Prompts(),
                 QStringList{QStringLiteral("Laufzeitfehler '3021':\r\rKein aktueller Datensatz.")});
        QCOMPARE(endeAufrufe_, 1);

        ui::TextBox feld(&fenster, 0, 600, 1500, 360);
        // Setting the code to 0 swallows the key. Of "axb" the field keeps "ab", which could not
        // happen if the handler were given a copy of the argument.
        ui::Verbinde(&feld, &ui::TextBox::KeyPress, &fenster, [](int& keyAscii) {
            if (keyAscii == 'x') keyAscii = 0;
        });
        // The keys go to the inner input widget, not to the TextBox around it.
        QTest::keyClicks(feld.Eingabefeld(), QStringLiteral("axb"));
        QCOMPARE(feld.Text(), QStringLiteral("ab"));
    }

    // The fixture's observer: the dispatcher ends through HauptModul::Programmende, which
    // releases the database and reaches the observed process end.
    void beobachterSiehtProgrammende() {
        MsgBoxRecorder recorder;
        // Must exist before the observer: the check that follows needs an open database, or its
        // release by the ending would prove nothing.
        TestDatenbank datenbank;
        {
            // Lives in a block of its own, so that its destructor restores the previous ending
            // while the test can still look at the result.
            ProgrammendeBeobachter beobachter;
            QVERIFY(HauptModul::Datenbank);
            ui::EreignisBehandeln([] { throw Fehler(3022, QStringLiteral("Doppelt")); });
            QCOMPARE(beobachter.Anzahl(), 1);
            QVERIFY(beobachter.Ausgeloest());
            QVERIFY(!HauptModul::Datenbank);
            QCOMPARE(recorder.Aufrufe().size(), 1);
        }
        // Restored: the dispatcher's ending is what it was before the observer.
        ui::EreignisBehandeln([] { throw Fehler(3022, QStringLiteral("Doppelt")); });
        // The second error is reported as before, making two reports in all, but it no longer
        // reaches the observer.
        QCOMPARE(recorder.Aufrufe().size(), 2);
    }

    void doEventsLaesstWartendesLaufen() {
        bool gelaufen = false;
        // The queued connection just posts the call, even within the same thread. gelaufen
        // therefore stays false until DoEvents handles the waiting events.
        QMetaObject::invokeMethod(
            qApp, [&] { gelaufen = true; }, Qt::QueuedConnection);
        ui::DoEvents();
        QVERIFY(gelaufen);
    }

    void appPathIstDerProgrammordner() {
        const QString pfad = ui::AppPath();
        QVERIFY(QFileInfo(pfad).isDir());
        // Callers append "/name" themselves, as the next line does with the name of this test
        // program.
        QVERIFY(!pfad.endsWith(u'/'));
        QVERIFY(QFileInfo::exists(pfad + QStringLiteral("/tst_MsgBox")));
    }
};

// Supplies the QApplication that the widgets, the message boxes and qApp need, and runs the
// private slots as tests, with init and cleanup around each one.
QTEST_MAIN(TestMsgBox)
#include "tst_MsgBox.moc"
