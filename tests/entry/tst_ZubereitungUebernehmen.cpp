// "Z. Übern." in the entry window: the preparation of a stored cocktail, chosen from all of them,
// fills the field; text already typed goes only when the user says so.
#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Testumgebung.h"
#include "entry/MxCocktailEingabe.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// Answers the choice when it appears: picks `wahl` (empty: cancels) and records what was offered.
class Auswahlprobe {
public:
    // The probe has to exist before the click that opens the choice: the click returns only once
    // the dialog is closed, so the answer must come from a timer tick inside the dialog's own
    // event loop. An interval of 0 fires whenever that loop has nothing else to do.
    explicit Auswahlprobe(QString wahl) : wahl_(std::move(wahl)) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // Ticks that find no modal widget, or one that is not an input dialog, do nothing and
            // leave the timer running for the next try.
            if (!dialog || !dialog->isVisible()) return;
            angeboten_ = dialog->comboBoxItems();
            titel_ = dialog->windowTitle();
            // Counted per tick that meets a visible dialog, so 1 means that it was offered once
            // and closed at the first answer.
            ++gezeigt_;
            if (wahl_.isEmpty()) {
                dialog->reject();
                return;
            }
            // The value goes in before accept(), because accepting closes the dialog with whatever
            // is selected at that moment.
            dialog->setTextValue(wahl_);
            dialog->accept();
        });
        timer_.start();
    }
    const QStringList& Angeboten() const { return angeboten_; }
    const QString& Titel() const { return titel_; }
    int Gezeigt() const { return gezeigt_; }

private:
    QString wahl_;
    QTimer timer_;
    QStringList angeboten_;
    QString titel_;
    int gezeigt_ = 0;
};

}  // namespace

class TestZubereitungUebernehmen : public QObject, protected Fensterprobe {
    Q_OBJECT

private slots:
    // QtTest runs this before every data row as well as before every test function, so each row
    // starts from the same six cocktails. Their order matters: the two Gimlets are stored fourth
    // and fifth, which gives the "Nr. 4" and "Nr. 5" the tests expect.
    void init() {
        Aufbauen();
        // Stored with CR LF; the first data row expects a plain LF in the field.
        datenbank_->Cocktail(QStringLiteral("Zombie"), QString(), QStringLiteral("Alles mixen.\r\nAuf Eis."));
        datenbank_->Cocktail(QStringLiteral("apfelkorn"), QString(), QStringLiteral("Kalt servieren."));
        datenbank_->Cocktail(QStringLiteral("Äpfeltraum"), QString(), QStringLiteral("Rühren."));
        datenbank_->Cocktail(QStringLiteral("Gimlet"), QString(), QStringLiteral("Schütteln."));
        datenbank_->Cocktail(QStringLiteral("Gimlet"), QString(), QStringLiteral("Rühren, nicht schütteln."));
        // A default-built variant instead of a text gives a cocktail without a preparation.
        datenbank_->Cocktail(QStringLiteral("Leer"), QString(), db::Variant());
    }
    void cleanup() { Abbauen(false); }

    void uebernehmen_data() {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("wahl");
        // Empty in rows where no question may appear; uebernehmen() then also checks that no
        // message came up.
        QTest::addColumn<QList<int>>("antworten");  // to the question whether to replace
        QTest::addColumn<QString>("danach");
        QTest::addColumn<bool>("gefragt");
        QTest::newRow("leeres Feld") << QString() << "Zombie" << QList<int>{} << "Alles mixen.\nAuf Eis."
                                     << false;
        QTest::newRow("getippt, Ja") << "meins"
                                     << "apfelkorn" << QList<int>{ui::vbYes} << "Kalt servieren." << true;
        QTest::newRow("getippt, Nein") << "meins"
                                       << "apfelkorn" << QList<int>{ui::vbNo} << "meins" << true;
        QTest::newRow("gleicher Name, der zweite")
            << QString() << "Gimlet (Nr. 5)" << QList<int>{} << "Rühren, nicht schütteln." << false;
        // Agreeing to replace is taken literally: the typed text gives way to an empty field.
        QTest::newRow("ohne gespeicherte Zubereitung, Ja") << "meins"
                                                           << "Leer" << QList<int>{ui::vbYes} << "" << true;
        // The empty choice makes the probe reject the dialog. Although text was typed, the
        // question must not follow.
        QTest::newRow("Auswahl abgebrochen") << "meins" << QString() << QList<int>{} << "meins" << false;
    }
    void uebernehmen() {
        QFETCH(QString, getippt);
        QFETCH(QString, wahl);
        QFETCH(QList<int>, antworten);
        QFETCH(QString, danach);
        QFETCH(bool, gefragt);
        MxCocktailEingabe& form = MxCocktailEingabe::Instanz();
        form.Show();
        form.EZubereitung->SetText(getippt);
        // Queued before the click, since the question is asked while the click is still being
        // handled.
        meldungen_->Antworten(antworten);

        const Auswahlprobe probe(wahl);
        QTest::mouseClick(form.BZubereitungUebernehmen, Qt::LeftButton);

        QCOMPARE(probe.Gezeigt(), 1);
        QCOMPARE(probe.Titel(), QStringLiteral("Zubereitung übernehmen"));
        // every cocktail in German order; a name held twice shows each one's number
        QCOMPARE(probe.Angeboten(), QStringList({"apfelkorn", "Äpfeltraum", "Gimlet (Nr. 4)",
                                                 "Gimlet (Nr. 5)", "Leer", "Zombie"}));
        QCOMPARE(form.EZubereitung->Text(), danach);
        if (gefragt) {
            QCOMPARE(meldungen_->Aufrufe().size(), 1);
            // Rows that ask use names stored once, so the entry picked from the list and the name
            // in the prompt are the same text.
            QCOMPARE(meldungen_->Aufrufe().first().prompt,
                     QStringLiteral("Die eingegebene Zubereitung durch die von „") + wahl +
                         QStringLiteral("“ ersetzen?"));
            // The second button, No, is the default, so a hasty Enter keeps the typed text.
            QCOMPARE(meldungen_->Aufrufe().first().buttons, ui::vbYesNo + ui::vbDefaultButton2);
        } else {
            QVERIFY(meldungen_->Aufrufe().isEmpty());
        }
        // the rest of the window stays as it was
        QVERIFY(form.ECocktail->Text().isEmpty());
        // Taking over a preparation only fills the field; the table still holds the six rows from
        // init().
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("cocktails")), 6);
    }

    void ohneCocktails() {
        // Undoes what init() stored, so the button finds nothing to offer.
        datenbank_->Sql(QStringLiteral("DELETE FROM cocktails"));
        MxCocktailEingabe& form = MxCocktailEingabe::Instanz();
        form.Show();
        form.EZubereitung->SetText(QStringLiteral("meins"));
        const Auswahlprobe probe(QStringLiteral("Zombie"));
        QTest::mouseClick(form.BZubereitungUebernehmen, Qt::LeftButton);
        // The probe would have answered a dialog; a count of 0 shows that the message came in its
        // place.
        QCOMPARE(probe.Gezeigt(), 0);
        QCOMPARE(
            meldungen_->Prompts(),
            QStringList{"Es ist noch kein Cocktail gespeichert, dessen Zubereitung sich übernehmen ließe."});
        QCOMPARE(form.EZubereitung->Text(), QStringLiteral("meins"));
    }
};

QTEST_MAIN(TestZubereitungUebernehmen)
#include "tst_ZubereitungUebernehmen.moc"
