// The catalogue window, driven once per button as a user would: the kind, the list in name
// order, rename (also refused as the new-name dialog refuses), merge and delete.
#include <QtTest>

#include "Testumgebung.h"
#include "entry/MxKatalog.h"
#include "ui/Steuerelemente.h"

namespace {

QStringList Eintraege(const ui::ListBox& liste) {
    QStringList namen;
    for (int i = 0; i < liste.ListCount(); ++i) namen << liste.List(i);
    return namen;
}

int Index(const ui::ListBox& liste, const QString& name) { return Eintraege(liste).indexOf(name); }

}  // namespace

class TestMxKatalog : public QObject, protected Fensterprobe {
    Q_OBJECT

private slots:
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
        satz.MoveLast();
        QCOMPARE(satz.Fields(0).Value().toString(), QStringLiteral("Sodawasser"));
    }

    void zusammenfuehren() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Angostura bitters"));
        katalog.CZiel->SetText(QStringLiteral("Angostura Bitters"));
        katalog.BZusammenfuehren->click();
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList({"Angostura Bitters", "Wasser"}));
        QCOMPARE(katalog.LEintrag->Text(), QStringLiteral("Angostura Bitters"));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutatensetupvorrat")), 1);
        db::Recordset zeile = datenbank_->Db().OpenRecordset(
            QStringLiteral("SELECT z.name FROM zutatenliste l INNER JOIN zutaten z ON l.zutat = z.nr"));
        QCOMPARE(zeile.Fields(0).Value().toString(), QStringLiteral("Angostura Bitters"));
        QVERIFY(meldungen_->Prompts().isEmpty());
    }

    void loeschen() {
        MxKatalog& katalog = MxKatalog::Instanz();
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Angostura bitters"));
        katalog.BLoeschen->click();
        QCOMPARE(
            meldungen_->Prompts(),
            QStringList{"„Angostura bitters“ wird von 1 Cocktail und 1 Bar-Setup verwendet und kann nicht "
                        "gelöscht werden."});
        katalog.LEintrag->SetListIndex(Index(*katalog.LEintrag, "Wasser"));
        katalog.BLoeschen->click();
        QCOMPARE(Eintraege(*katalog.LEintrag), QStringList({"Angostura Bitters", "Angostura bitters"}));
        QCOMPARE(datenbank_->Anzahl(QStringLiteral("zutaten")), 2);
        QCOMPARE(meldungen_->Prompts().size(), 1);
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

QTEST_MAIN(TestMxKatalog)
#include "tst_MxKatalog.moc"
