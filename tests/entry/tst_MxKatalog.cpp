// The catalogue window, driven once per button as a user would: the kind, the list in name
// order, rename (also refused: empty, blank, taken), merge and delete with their questions,
// the target list's width, and the lists following changes made elsewhere.
#include <QAbstractItemView>
#include <QFile>
#include <QScreen>
#include <QtTest>

#include "Testumgebung.h"
#include "entry/MxKatalog.h"
#include "entry/MxNeu.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// Checks the catalogue window by setting its controls and clicking its buttons, then comparing the
// list shown, the messages recorded and the rows in the database. The init slot runs before each
// test and stores the same small data set, so the tests do not depend on one another. Eintraege
// reads a list box from top to bottom, and Index turns a name into a position in that reading, so
// a test selects by name and not by a fixed row. Index gives -1 for a name that is not listed.
QStringList Eintraege(const ui::ListBox& liste) {
    QStringList namen;
    for (int i = 0; i < liste.ListCount(); ++i) namen << liste.List(i);
    return namen;
}

int Index(const ui::ListBox& liste, const QString& name) { return Eintraege(liste).indexOf(name); }

QByteArray Datei(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

const int JaNeinNein = ui::vbYesNo + ui::vbDefaultButton2;

}  // namespace

class TestMxKatalog : public QObject, protected Fensterprobe {
    Q_OBJECT

private slots:
    // Two ingredients differ only in the case of one letter. The recipe line uses the lower-case
    // one and the setup stocks both, so a merge must move one line and join two stock rows. Wasser
    // is used nowhere, which makes it the entry that can be deleted.
    void init() {
        Aufbauen();
        const int bitters = datenbank_->Zutat(QStringLiteral("Angostura Bitters"));
        const int bitters2 = datenbank_->Zutat(QStringLiteral("Angostura bitters"));
        datenbank_->Zutat(QStringLiteral("Wasser"));
        const int cocktail = datenbank_->Cocktail(QStringLiteral("Manhattan"));
        datenbank_->Zutatenzeile(cocktail, bitters2, QStringLiteral("2 dash"));
        const int setup = datenbank_->Setup(QStringLiteral("Bar"));
        datenbank_->Vorrat(setup, bitters);
        datenbank_->Vorrat(setup, bitters2);
        datenbank_->Deko(QStringLiteral("Kirsche"));
    }
    void cleanup() { Abbauen(false); }

    void entwurfUndArten() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.Show();
        QCOMPARE(katalog.windowTitle(), QStringLiteral("Kataloge pflegen"));
        QCOMPARE(katalog.size(), QSize(441, 297));
        QCOMPARE(katalog.CKatalog->Text(), QStringLiteral("Zutaten"));
        QCOMPARE(Eintraege(*katalog.LEintrag),
                 QStringList({"Angostura Bitters", "Angostura bitters", "Wasser"}));
        // Changing the kind refills the entry list at once, with no further call. Position 1 shows
        // the decorations and position 3 the setups.
        katalog.CKatalog->SetListIndex(1);
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList{"Kirsche"});
        katalog.CKatalog->SetListIndex(3);
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList{"Bar"});
        QVERIFY(meldungen_->Prompts().isEmpty());
    }

    void umbenennen() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
        QCOMPARE(katalog.ENeuerName->Text(), QStringLiteral("Wasser"));
        // This differs from both stored bitters in letter case only, so the duplicate check has to
        // ignore case to refuse it.
        katalog.ENeuerName->SetText(QStringLiteral("ANGOSTURA BITTERS"));
        katalog.BUmbenennen->click();
        QCOMPARE(meldungen_->Prompts(), QStringList{"Eine Zutat unter diesem Namen ist bereits vorhanden!"});
        katalog.ENeuerName->SetText(QStringLiteral("Sodawasser"));
        katalog.BUmbenennen->click();
        QCOMPARE(Eintraege(*katalog.LEintrag),
                 QStringList({"Angostura Bitters", "Angostura bitters", "Sodawasser"}));
        QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Sodawasser"));
        db::Recordset satz =
            datenbank_->Db().OpenRecordset(QStringLiteral("SELECT name FROM zutaten ORDER BY nr"));
        // Wasser was the last ingredient created, so in order of nr its row comes last and must
        // now hold the new name.
        satz.MoveLast();
        QCOMPARE(satz.Fields(0).Value().toString(), QStringLiteral("Sodawasser"));
    }

    // The question names what happens, "Nein" is its default and leaves the file as it was to
    // the byte; "Ja" merges and chooses the target.
    void zusammenfuehren() {
        MxKatalog& katalog = MxKatalog::Instanz();
        const QByteArray vorher = Datei(datenbank_->Pfad());
        const QString frage = QStringLiteral(
            "„Angostura bitters“ in „Angostura Bitters“ zusammenführen? 1 Cocktail und 1 Bar-Setup werden "
            "umgestellt. Das lässt sich nicht rückgängig machen.");
        for (const int antwort : {ui::vbNo, ui::vbYes}) {
            katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Angostura bitters"));
            katalog.CZiel->SetText(QStringLiteral("Angostura Bitters"));
            meldungen_->Antworten({antwort});
            katalog.BZusammenfuehren->click();
            if (antwort == ui::vbNo) {
                QVERIFY(Datei(datenbank_->Pfad()) == vorher);
                QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Angostura bitters"));
            }
        }
        QCOMPARE(meldungen_->Prompts(), QStringList({frage, frage}));
        for (const auto& aufruf : meldungen_->Aufrufe()) QCOMPARE(aufruf.buttons, JaNeinNein);
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList({"Angostura Bitters", "Wasser"}));
        QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Angostura Bitters"));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutatensetupvorrat")), 1);
        db::Recordset zeile = datenbank_->Db().OpenRecordset(
            QStringLiteral("SELECT z.name FROM zutatenliste l INNER JOIN zutaten z ON l.zutat = z.nr"));
        QCOMPARE(zeile.Fields(0).Value().toString(), QStringLiteral("Angostura Bitters"));
    }

    // A used entry is refused without a question; an unused one is asked about, "Nein" leaves
    // the file byte-identical, "Ja" deletes it.
    void loeschen() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Angostura bitters"));
        katalog.BLoeschen->click();
        const QByteArray vorher = Datei(datenbank_->Pfad());
        for (const int antwort : {ui::vbNo, ui::vbYes}) {
            katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
            meldungen_->Antworten({antwort});
            katalog.BLoeschen->click();
            if (antwort == ui::vbNo) QVERIFY(Datei(datenbank_->Pfad()) == vorher);
        }
        const QString frage = QStringLiteral(
            "„Wasser“ aus dem Katalog „Zutaten“ löschen? Das lässt sich nicht rückgängig machen.");
        QCOMPARE(
            meldungen_->Prompts(),
            QStringList({"„Angostura bitters“ wird von 1 Cocktail und 1 Bar-Setup verwendet und kann nicht "
                         "gelöscht werden.",
                         frage, frage}));
        QCOMPARE(meldungen_->Aufrufe().at(1).buttons, JaNeinNein);
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList({"Angostura Bitters", "Angostura bitters"}));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutaten")), 2);
    }

    // One table over the four catalogues: an empty or blank new name, or one another entry has in
    // another spelling, is refused with a message in the window's own words; the file stays as it
    // was to the byte.
    void umbenennenAbgelehnt_data() {
        QTest::addColumn<int>("katalog");  // index of the kind box
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("meldung");
        const QString leer = QStringLiteral("Der Name darf nicht leer sein!");
        const struct {
            int katalog;
            const char* eintrag;
            const char* vergeben;
            const char* meldung;
        } arten[] = {
            {0, "Wasser", "angostura bitters ", "Eine Zutat unter diesem Namen ist bereits vorhanden!"},
            {1, "Kirsche", "MINZZWEIG", "Eine Dekoration unter diesem Namen ist bereits vorhanden!"},
            {2, "Sour", "klassiker", "Eine Gruppe unter diesem Namen ist bereits vorhanden!"},
            {3, "Bar", "Zuhause", "Ein Bar-Setup unter diesem Namen ist bereits vorhanden!"}};
        for (const auto& a : arten) {
            QTest::addRow("%s: leer", a.eintrag) << a.katalog << a.eintrag << "" << leer;
            QTest::addRow("%s: Leerzeichen", a.eintrag) << a.katalog << a.eintrag << "  " << leer;
            QTest::addRow("%s: vergeben", a.eintrag)
                << a.katalog << a.eintrag << a.vergeben << QString::fromUtf8(a.meldung);
        }
    }
    void umbenennenAbgelehnt() {
        QFETCH(int, katalog);
        QFETCH(QString, eintrag);
        QFETCH(QString, eingabe);
        QFETCH(QString, meldung);
        datenbank_->Deko(QStringLiteral("Minzzweig"));
        datenbank_->Gruppe(QStringLiteral("Klassiker"));
        datenbank_->Gruppe(QStringLiteral("Sour"));
        datenbank_->Setup(QStringLiteral("Zuhause"));
        const QByteArray vorher = Datei(datenbank_->Pfad());
        MxKatalog& fenster = MxKatalog::Instanz();
        fenster.CKatalog->SetListIndex(katalog);
        const QStringList liste = Eintraege(*fenster.LEintrag);
        fenster.LEintrag->SetListIndex(Index(*fenster.LEintrag, eintrag));
        fenster.ENeuerName->SetText(eingabe);
        fenster.BUmbenennen->click();
        QCOMPARE(meldungen_->Prompts(), QStringList{meldung});
        QVERIFY(Datei(datenbank_->Pfad()) == vorher);
        QCOMPARE(Eintraege(*fenster.LEintrag), liste);
        QCOMPARE(fenster.LEintrag->Text(), eintrag);
        QCOMPARE(fenster.ENeuerName->Text(), eingabe);  // left for the user to mend
    }

    // The new name is stored trimmed; the list shows it chosen.
    void umbenennenGetrimmt() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
        katalog.ENeuerName->SetText(QStringLiteral("  Sodawasser "));
        katalog.BUmbenennen->click();
        QVERIFY(meldungen_->Prompts().isEmpty());
        QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Sodawasser"));
        QCOMPARE(Eintraege(*katalog.LEintrag),
                 QStringList({"Angostura Bitters", "Angostura bitters", "Sodawasser"}));
    }

    // The target list opens as wide as its longest name, so that near-duplicates can be told
    // apart, and no wider than the screen.
    void zielZeigtGanzeNamen() {
        const QString lang = QStringLiteral("1 dash Angostura Bitters aus der Flasche mit dem gelben Deckel");
        datenbank_->Zutat(lang);
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&katalog));
        katalog.CZiel->showPopup();
        QAbstractItemView* liste = katalog.CZiel->view();
        QTRY_VERIFY(liste->isVisible());
        const int text = liste->fontMetrics().horizontalAdvance(lang);
        QVERIFY2(liste->viewport()->width() >= text,
                 qPrintable(QStringLiteral("%1 < %2").arg(liste->viewport()->width()).arg(text)));
        QVERIFY(liste->window()->width() <= katalog.screen()->availableGeometry().width());
        QCOMPARE(liste->textElideMode(), Qt::ElideNone);
        katalog.CZiel->hidePopup();

        datenbank_->Zutat(QString(2000, u'W'));
        katalog.CKatalog->SetListIndex(0);
        katalog.CZiel->showPopup();
        QTRY_VERIFY(liste->isVisible());
        QVERIFY(liste->window()->width() <= katalog.screen()->availableGeometry().width());
        katalog.CZiel->hidePopup();
    }

    // What the new-name dialog adds shows in the open window at once; the chosen entry, the
    // chosen target and a typed new name stay.
    void folgtAnderenFenstern() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
        katalog.CZiel->SetText(QStringLiteral("Angostura bitters"));
        katalog.ENeuerName->SetText(QStringLiteral("Sodaw"));
        MxNeu::Instanz().Start(2);
        MxNeu::Instanz().EName->SetText(QStringLiteral("Cachaça"));
        MxNeu::Instanz().BHinzufuegen->click();
        QCOMPARE(Eintraege(*katalog.LEintrag),
                 QStringList({"Angostura Bitters", "Angostura bitters", "Cachaça", "Wasser"}));
        QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Wasser"));
        QCOMPARE(katalog.CZiel->Text(), QStringLiteral("Angostura bitters"));
        QCOMPARE(katalog.ENeuerName->Text(), QStringLiteral("Sodaw"));
        // Another kind shown: the list is not touched.
        katalog.CKatalog->SetListIndex(1);
        MxNeu::Instanz().Start(2);
        MxNeu::Instanz().EName->SetText(QStringLiteral("Pisco"));
        MxNeu::Instanz().BHinzufuegen->click();
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList{"Kirsche"});
        QVERIFY(meldungen_->Prompts().isEmpty());
    }

    // A target that another program deleted after the list was read: the merge says so naming it,
    // changes nothing, and the lists no longer offer it.
    void zielInzwischenGeloescht() {
        const int kirschwasser = datenbank_->Zutat(QStringLiteral("Kirschwasser"));
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
        katalog.CZiel->SetText(QStringLiteral("Kirschwasser"));
        {
            auto anderes = db::CreateWorkspace(QStringLiteral("Fremd"), QStringLiteral("Admin"), QString())
                               ->OpenDatabase(datenbank_->Pfad(), false, false, QStringLiteral(";pwd="));
            anderes->Execute(QStringLiteral("DELETE FROM zutaten WHERE nr = ?"), {kirschwasser});
        }
        const QByteArray vorher = Datei(datenbank_->Pfad());
        meldungen_->Antworten({ui::vbYes});
        katalog.BZusammenfuehren->click();
        QCOMPARE(meldungen_->Prompts().size(), 2);
        QCOMPARE(
            meldungen_->Prompts().at(1),
            QStringLiteral("Den Eintrag „Kirschwasser“ gibt es nicht mehr, er wurde inzwischen gelöscht. Es "
                           "wurde nichts geändert."));
        QVERIFY(Datei(datenbank_->Pfad()) == vorher);
        QCOMPARE(Eintraege(*katalog.LEintrag),
                 QStringList({"Angostura Bitters", "Angostura bitters", "Wasser"}));
        QCOMPARE(katalog.CZiel->ListCount(), 3);
        QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Wasser"));
    }

    // Nothing chosen, no target, or the entry itself as target: a message, nothing changes.
    void ohneWahlNichts() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.BUmbenennen->click();
        katalog.BLoeschen->click();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
        katalog.BZusammenfuehren->click();
        katalog.CZiel->SetText(QStringLiteral("Wasser"));
        katalog.BZusammenfuehren->click();
        QCOMPARE(meldungen_->Prompts(),
                 QStringList({"Bitte zuerst einen Eintrag wählen!", "Bitte zuerst einen Eintrag wählen!",
                              "Bitte ein Ziel wählen!",
                              "Ein Eintrag kann nicht mit sich selbst zusammengeführt werden!"}));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutaten")), 3);
    }
};

// Supplies main with the application object that widgets need and runs the private slots as tests.
QTEST_MAIN(TestMxKatalog)
#include "tst_MxKatalog.moc"
