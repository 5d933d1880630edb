// A disk that fills up in the middle of a save: the cocktail save through the entry window,
// adding to a setup's stock and the search, each with the space running out after a share of
// the bytes it needs (so that the refused write falls on the journal as a page is first changed,
// or on the file itself at the commit). The procedure's report appears once, in German, with
// the number of a full disk; the file stays sound and keeps what was stored before; nothing of
// the save is half there; and Retry once the space is back stores it whole. The catalogue's
// writes (new entry, rename, merge, delete) are held to the same, and Abort there leaves the
// file as it was with the program going on.
#include <sys/resource.h>

#include <QtTest>
#include <csignal>
#include <functional>
#include <memory>

#include "Testumgebung.h"
#include "VollePlatte.h"
#include "bar/MxZutaten.h"
#include "data/Dateipruefung.h"
#include "data/Fehler.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxKatalog.h"
#include "entry/MxNeu.h"
#include "ui/Ereignis.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// What the file holds of everything but the search's scratch tables, one line per row.
QStringList Bestand(db::Database& d) {
    QStringList zeilen;
    for (const char* sql :
         {"SELECT 'C', nr, name, zubereitung FROM cocktails ORDER BY nr",
          "SELECT 'G', gruppe, cocktail FROM gruppenzugehörigkeit ORDER BY cocktail, gruppe",
          "SELECT 'Z', cocktail, zutat, menge, pflicht FROM zutatenliste ORDER BY cocktail, zutat",
          "SELECT 'D', cocktail, deko, beschreibung FROM dekoliste ORDER BY cocktail, deko",
          "SELECT 'V', setup, zutat FROM zutatensetupvorrat ORDER BY setup, zutat",
          "SELECT 'K', nr, name FROM zutaten ORDER BY nr", "SELECT 'K', nr, name FROM deko ORDER BY nr",
          "SELECT 'K', nr, name FROM cocktailgruppen ORDER BY nr",
          "SELECT 'K', nr, name FROM zutatensetup ORDER BY nr"}) {
        for (db::Recordset satz = d.OpenRecordset(QString::fromUtf8(sql)); !satz.Eof(); satz.MoveNext()) {
            QStringList felder;
            for (int i = 0; i < satz.FieldCount(); ++i) {
                const QString wert = satz.Fields(i).Value().toString();
                felder << (wert.size() > 40 ? QStringLiteral("%1 Zeichen").arg(wert.size()) : wert);
            }
            zeilen << felder.join(u'|');
        }
    }
    return zeilen;
}

// The file as another program finds it, read-only: the whole check, then its rows. `nummer`
// takes the error number when it cannot even be read.
QStringList Pruefen(const QString& pfad, QStringList* bestand, int* nummer = nullptr) {
    try {
        auto d = db::CreateWorkspace(QStringLiteral("Prüfung"), QStringLiteral("Admin"), QString())
                     ->OpenDatabase(pfad, false, true, QStringLiteral(";pwd="));
        QStringList befunde = db::Pruefbefunde(*d);
        if (befunde.isEmpty() && bestand) *bestand = Bestand(*d);
        return befunde;
    } catch (const Fehler& f) {
        if (nummer) *nummer = f.Nummer();
        return {QString::fromUtf8(f.what())};
    }
}

// A limit on the size of every file this process writes, with the signal for it ignored, so
// that the write comes back short or refused, as the system does it; lifted on Aufheben() and
// at the end.
class Dateigrenze {
public:
    explicit Dateigrenze(qint64 bytes) {
        getrlimit(RLIMIT_FSIZE, &alt_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        neu.rlim_cur = static_cast<rlim_t>(bytes);
        gesetzt_ = setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~Dateigrenze() {
        Aufheben();
        std::signal(SIGXFSZ, signal_);
    }
    bool Gesetzt() const { return gesetzt_; }
    void Aufheben() { setrlimit(RLIMIT_FSIZE, &alt_); }

private:
    rlimit alt_{};
    void (*signal_)(int) = SIG_DFL;
    bool gesetzt_ = false;
};

const QString Zubereitung = QStringLiteral("Minze mit Zucker und Limette zerdrücken, Rum, Eis, Soda. ")
                                .repeated(150);  // long enough to need pages of its own

}  // namespace

class TestSchreibfehler : public QObject {
    Q_OBJECT

private:
    VollePlatte platte_;
    QHash<QString, qint64> bedarf_;  // space each procedure takes when nothing fails
    QHash<QString, int> orte_;       // where the first refused write fell, over all cases
    int faelle_ = 0;
    int cowFaelle_ = 0;
    int journaleBeimBericht_ = 0;           // reports while a refused rollback had left a journal
    QHash<QString, qint64> katalogBedarf_;  // space each catalogue write takes

    // The file every case starts from: a cocktail with its line and group, a setup with rum in
    // stock, the catalogue rows the saves use.
    static void Fuellen(TestDatenbank& d) {
        d.Gruppe(QStringLiteral("Klassiker"));
        const int rum = d.Zutat(QStringLiteral("Rum"));
        d.Zutat(QStringLiteral("Limettensaft"));
        d.Zutat(QStringLiteral("Minze"));
        d.Deko(QStringLiteral("Minzzweig"));
        const int daiquiri = d.Cocktail(QStringLiteral("Daiquiri"));
        d.Zutatenzeile(daiquiri, rum, QStringLiteral("6 cl"));
        d.Mitglied(1, daiquiri);
        d.Setup(QStringLiteral("Hausbar"));
        d.Vorrat(1, rum);
    }

    // Made ready up to the moment the procedure writes (the bar window's first search included).
    static void Vorbereiten(const QString& was) {
        if (was == QLatin1String("Speichern")) {
            MxCocktailEingabe& e = MxCocktailEingabe::Instanz();
            e.Show();
            e.ECocktail->SetText(QStringLiteral("Mojito"));
            e.CGruppe->SetText(QStringLiteral("Klassiker"));
            e.EZubereitung->SetText(Zubereitung);
            e.TZutaten->SetRows(4);
            const QStringList zutaten{QStringLiteral("Rum"), QStringLiteral("Minze")};
            for (int z = 1; z <= 2; ++z) {
                e.TZutaten->SetTextMatrix(z, 0, QString::number(z));
                e.TZutaten->SetTextMatrix(z, 1, zutaten[z - 1]);
                e.TZutaten->SetTextMatrix(z, 2, QStringLiteral("%1 cl").arg(z * 2));
                e.TZutaten->SetTextMatrix(z, 5, QStringLiteral("Pflicht"));
            }
            e.TDekoration->SetRows(3);
            e.TDekoration->SetTextMatrix(1, 0, QStringLiteral("1"));
            e.TDekoration->SetTextMatrix(1, 1, QStringLiteral("Minzzweig"));
            e.TDekoration->SetTextMatrix(1, 2, QStringLiteral("oben"));
        } else {
            QCOMPARE(MxZutaten::Instanz().LCocktails->ListCount(), 1);
        }
    }

    static void ProzedurAusloesen(const QString& was) {
        if (was == QLatin1String("Speichern"))
            MxCocktailEingabe::Instanz().BHinzufuegen->click();
        else if (was == QLatin1String("Vorrat"))
            MxZutaten::Instanz().Add(QStringLiteral("Limettensaft"));
        else
            MxZutaten::Instanz().AGetraenke->click();
    }

    // What the procedure added to the file and shows, once it is through.
    static QStringList Ergebnis(const QString& was) {
        if (was == QLatin1String("Speichern"))
            return {QStringLiteral("C|2|Mojito|%1 Zeichen").arg(Zubereitung.size()), QStringLiteral("G|1|2"),
                    QStringLiteral("Z|2|1|2 cl|Wahr"), QStringLiteral("Z|2|3|4 cl|Wahr"),
                    QStringLiteral("D|2|1|oben")};
        if (was == QLatin1String("Vorrat")) return {QStringLiteral("V|1|2")};
        return {};
    }

    static void Angezeigt(const QString& was) {
        if (was == QLatin1String("Speichern")) {
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            return;
        }
        MxZutaten& bar = MxZutaten::Instanz();
        if (was == QLatin1String("Vorrat")) {
            QCOMPARE(bar.LZutaten->ListCount(), 2);
            QCOMPARE((QStringList{bar.LZutaten->List(0), bar.LZutaten->List(1)}),
                     (QStringList{QStringLiteral("Limettensaft"), QStringLiteral("Rum")}));
        }
        QCOMPARE(bar.LCocktails->ListCount(), 1);
        QCOMPARE(bar.LCocktails->List(0), QStringLiteral("Daiquiri"));
    }

    qint64 Bedarf(const QString& was, VollePlatte::Art art) {
        const QString schluessel = was + QString::number(int(art));
        if (!bedarf_.contains(schluessel)) {
            TestDatenbank d;
            Fuellen(d);
            Vorbereiten(was);
            platte_.Zuruecksetzen();
            MsgBoxRecorder meldungen;
            ProzedurAusloesen(was);
            if (!meldungen.Aufrufe().isEmpty()) {
                qWarning("%s", qPrintable(meldungen.Prompts().join(u'\n')));
                return 0;
            }
            bedarf_.insert(schluessel, platte_.Verbraucht(art));
        }
        return bedarf_.value(schluessel);
    }

private slots:
    void cleanupTestCase() {
        qInfo(
            "%d Schreibfehlerfälle (Datenträger voll) überstanden, %d davon auf einer Copy-on-Write-Platte "
            "(%d-mal blieb beim Bericht ein Journal); erster verweigerter Schreibvorgang: %d im Journal, "
            "%d in der Datenbankdatei",
            faelle_, cowFaelle_, journaleBeimBericht_, orte_.value(QStringLiteral("Journal")),
            orte_.value(QStringLiteral("Datei")));
    }

    // The same through the system's own limit on the size of a file, as a full quota would
    // refuse it: the commit must lengthen the file, and the write that would is refused at once
    // or after the part that fits. The user is told that there is not enough space.
    void dateigrenze_data() {
        QTest::addColumn<qint64>("spielraum");  // bytes the file may still grow
        QTest::newRow("an der Dateilänge") << qint64(0);
        QTest::newRow("100 Bytes dahinter") << qint64(100);
    }
    void dateigrenze() {
        QFETCH(qint64, spielraum);
        const int nummer = fehlernummer::DatentraegerVoll;
        TestDatenbank datenbank;
        ProgrammendeBeobachter ende;
        Fuellen(datenbank);
        Vorbereiten(QStringLiteral("Speichern"));
        QStringList vorher;
        QVERIFY(Pruefen(datenbank.Pfad(), &vorher).isEmpty());

        QStringList berichte;
        {
            Dateigrenze grenze(QFileInfo(datenbank.Pfad()).size() + spielraum);
            QVERIFY(grenze.Gesetzt());
            ui::SetzeMsgBox([&](const QString& prompt, int, const QString& titel) {
                berichte << titel + u'/' + QString(prompt).replace(QChar(13), u'/');
                grenze.Aufheben();
                return berichte.size() < 5 ? ui::vbRetry : ui::vbAbort;
            });
            try {
                ProzedurAusloesen(QStringLiteral("Speichern"));
            } catch (const ui::ProgrammBeendet&) {
            }
            ui::SetzeMsgBox({});
        }
        QVERIFY2(berichte.size() == 1, qPrintable(berichte.join(u'\n')));
        QVERIFY2(berichte.first().startsWith(QStringLiteral("Fehler!/")), qPrintable(berichte.first()));
        QVERIFY2(berichte.first().endsWith(QStringLiteral("Nummer: %1/").arg(nummer) +
                                           Fehler::Aus(nummer, {datenbank.Pfad()}).Beschreibung()),
                 qPrintable(berichte.first()));
        QVERIFY(!ende.Ausgeloest());
        Angezeigt(QStringLiteral("Speichern"));
        QStringList nachher;
        const QStringList befunde = Pruefen(datenbank.Pfad(), &nachher);
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
        QStringList erwartet = vorher + Ergebnis(QStringLiteral("Speichern"));
        erwartet.sort();
        nachher.sort();
        QCOMPARE(nachher, erwartet);
        ++faelle_;
    }

    void vollePlatte_data() {
        QTest::addColumn<QString>("was");
        QTest::addColumn<int>("promille");  // the share of the procedure's need that is free
        QTest::addColumn<bool>("cow");      // every byte written takes space, overwriting included
        for (const char* was : {"Speichern", "Vorrat", "Suche"}) {
            for (int promille : {0, 1, 100, 250, 400, 500, 600, 750, 900, 999, 1000})
                QTest::addRow("%s, %d ‰ frei", was, promille) << QString::fromUtf8(was) << promille << false;
            for (int promille : {0, 200, 500, 800, 950, 990, 999, 1000})
                QTest::addRow("%s, Copy-on-Write, %d ‰ frei", was, promille)
                    << QString::fromUtf8(was) << promille << true;
        }
    }
    void vollePlatte() {
        QFETCH(QString, was);
        QFETCH(int, promille);
        QFETCH(bool, cow);
        const VollePlatte::Art art = cow ? VollePlatte::Art::JedesByte : VollePlatte::Art::Zuwachs;
        const qint64 bedarf = Bedarf(was, art);
        QVERIFY(bedarf > 0);
        // 1000 ‰ is all it needs, and must go through without a report; below that a byte less.
        const qint64 frei = promille == 1000 ? bedarf : qMin(bedarf - 1, bedarf * promille / 1000);

        TestDatenbank datenbank;
        ProgrammendeBeobachter ende;
        Fuellen(datenbank);
        Vorbereiten(was);
        QStringList vorher;
        QVERIFY(Pruefen(datenbank.Pfad(), &vorher).isEmpty());

        struct Bericht {
            QString titel, prompt;
            QStringList befunde, bestand;
            int nummer = 0;
        };
        QList<Bericht> berichte;
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString& titel) {
            Bericht b{titel, prompt, {}, {}, 0};
            // While the disk is still full: the file as another program (or the next start
            // after a crash right now) would find it.
            if (berichte.isEmpty()) b.befunde = Pruefen(datenbank.Pfad(), &b.bestand, &b.nummer);
            berichte << b;
            platte_.Freigeben();
            return berichte.size() < 5 ? ui::vbRetry : ui::vbAbort;  // no endless reports
        });
        platte_.Begrenzen(frei, art);
        try {
            ProzedurAusloesen(was);
        } catch (const ui::ProgrammBeendet&) {
        }
        platte_.Freigeben();
        ui::SetzeMsgBox({});
        const int verweigert = platte_.Verweigert();
        const QString ort = platte_.ErsterOrt();

        QStringList nachher;
        const QStringList befunde = Pruefen(datenbank.Pfad(), &nachher);
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
        QStringList erwartet = vorher + Ergebnis(was);
        erwartet.sort();
        nachher.sort();
        QStringList prompts;
        for (const Bericht& b : berichte) prompts << QString(b.prompt).replace(QChar(13), u'/');
        QVERIFY2(nachher == erwartet, qPrintable(QStringLiteral("im Ergebnis:\n%1\nBerichte:\n%2")
                                                     .arg(nachher.join(u'\n'), prompts.join(u'\n'))));
        QVERIFY2(!ende.Ausgeloest(), qPrintable(prompts.join(u'\n')));
        Angezeigt(was);

        if (promille == 1000) {
            QCOMPARE(verweigert, 0);
            QCOMPARE(berichte.size(), 0);
            return;
        }
        QVERIFY2(verweigert > 0, "the limit was never reached");
        // Both places a full disk meets: the journal takes the first bytes of a change; the last
        // ones of a save with a long preparation lengthen the file at the commit.
        if (promille == 0) QCOMPARE(ort, QStringLiteral("Journal"));
        if (was == QLatin1String("Speichern") && promille == 999) QCOMPARE(ort, QStringLiteral("Datei"));
        ++faelle_;
        cowFaelle_ += cow ? 1 : 0;
        ++orte_[ort];
        qInfo("%s%s: %lld von %lld Bytes frei, erster verweigerter Schreibvorgang: %s", qPrintable(was),
              cow ? " (Copy-on-Write)" : "", frei, bedarf, qPrintable(ort));
        QVERIFY2(berichte.size() == 1, qPrintable(prompts.join(u'\n')));
        const Bericht& b = berichte.first();
        QCOMPARE(b.titel, QStringLiteral("Fehler!"));
        const QStringList teile = b.prompt.split(QChar(13));
        QCOMPARE(teile.size(), 3);
        QVERIFY2(teile[1].endsWith(QStringLiteral("Nummer: 3026")), qPrintable(teile[1]));
        QCOMPARE(teile[2], Fehler::Aus(fehlernummer::DatentraegerVoll, {datenbank.Pfad()}).Beschreibung());
        // Where even the rollback was refused, the engine leaves the journal that takes it back
        // on the next open with write access; a reader must refuse the file until then.
        if (cow && b.nummer == fehlernummer::OffenesJournal) {
            ++journaleBeimBericht_;
            return;
        }
        QVERIFY2(b.befunde.isEmpty(), qPrintable(b.befunde.join(u'\n')));
        // Nothing before it lost; of the procedure's own rows all or none (a stock row is stored
        // before the search that follows it).
        QStringList damals = b.bestand;
        damals.sort();
        vorher.sort();
        QVERIFY2(damals == vorher || damals == erwartet, qPrintable(damals.join(u'\n')));
    }
    // Ignore on every report while the disk stays full: the save ends with nothing of it stored
    // (never the later rows without the earlier ones), the window keeps the input, and the next
    // click, once there is space, stores the cocktail whole.
    void vollePlatteIgnoriert_data() {
        QTest::addColumn<int>("promille");
        for (int promille : {0, 250, 500, 750, 999}) QTest::addRow("%d ‰ frei", promille) << promille;
    }
    void vollePlatteIgnoriert() {
        QFETCH(int, promille);
        const QString was = QStringLiteral("Speichern");
        const qint64 bedarf = Bedarf(was, VollePlatte::Art::Zuwachs);
        QVERIFY(bedarf > 0);
        TestDatenbank datenbank;
        ProgrammendeBeobachter ende;
        Fuellen(datenbank);
        Vorbereiten(was);
        QStringList vorher;
        QVERIFY(Pruefen(datenbank.Pfad(), &vorher).isEmpty());

        QStringList berichte;
        ui::SetzeMsgBox([&](const QString& prompt, int, const QString&) {
            berichte << QString(prompt).replace(QChar(13), u'/');
            return berichte.size() < 100 ? ui::vbIgnore : ui::vbAbort;
        });
        platte_.Begrenzen(qMin(bedarf - 1, bedarf * promille / 1000), VollePlatte::Art::Zuwachs);
        try {
            ProzedurAusloesen(was);
        } catch (const ui::ProgrammBeendet&) {
        }
        platte_.Freigeben();
        ui::SetzeMsgBox({});
        QVERIFY2(!ende.Ausgeloest(), qPrintable(berichte.join(u'\n')));
        QVERIFY(!berichte.isEmpty());
        for (const QString& b : berichte)
            QVERIFY2(b.contains(QStringLiteral("Nummer: 3026/")), qPrintable(b));
        QStringList nachher;
        QVERIFY(Pruefen(datenbank.Pfad(), &nachher).isEmpty());
        nachher.sort();
        vorher.sort();
        QVERIFY2(nachher == vorher, qPrintable(nachher.join(u'\n')));
        QVERIFY(MxCocktailEingabe::IstGeladen());
        QCOMPARE(MxCocktailEingabe::Instanz().ECocktail->Text(), QStringLiteral("Mojito"));

        MsgBoxRecorder keine;
        ProzedurAusloesen(was);
        QVERIFY2(keine.Aufrufe().isEmpty(), qPrintable(keine.Prompts().join(u'\n')));
        Angezeigt(was);
        QStringList erwartet = vorher + Ergebnis(was);
        erwartet.sort();
        QVERIFY(Pruefen(datenbank.Pfad(), &nachher).isEmpty());
        nachher.sort();
        QCOMPARE(nachher, erwartet);
    }

    // ---- the catalogue ----

    // Clicks the catalogue write `was` in its window, the question before it answered Ja.
    static void KatalogAusloesen(const QString& was) {
        if (was == QLatin1String("Neu")) {
            MxNeu& neu = MxNeu::Instanz();
            neu.Start(kataloge::Katalog::Zutaten);
            neu.EName->SetText(QStringLiteral("Cachaça"));
            neu.EBeschreibung->SetText(Zubereitung.left(120));
            neu.BHinzufuegen->click();
            return;
        }
        MxKatalog& katalog = MxKatalog::Instanz();
        const QString eintrag =
            was == QStringLiteral("Löschen") ? QStringLiteral("Limettensaft") : QStringLiteral("Rum");
        for (int i = 0; i < katalog.LEintrag->ListCount(); ++i)
            if (katalog.LEintrag->List(i) == eintrag) katalog.LEintrag->SetListIndex(i);
        if (was == QLatin1String("Umbenennen")) {
            katalog.ENeuerName->SetText(QStringLiteral("Weißer Rum"));
            katalog.BUmbenennen->click();
        } else if (was == QStringLiteral("Zusammenführen")) {
            katalog.CZiel->SetText(QStringLiteral("Minze"));
            katalog.BZusammenfuehren->click();
        } else {
            katalog.BLoeschen->click();
        }
    }

    // The file's rows after the write, from those before it.
    static QStringList KatalogErgebnis(const QString& was, QStringList zeilen) {
        if (was == QLatin1String("Neu")) {
            zeilen << QStringLiteral("K|4|Cachaça");
        } else if (was == QLatin1String("Umbenennen")) {
            zeilen.replaceInStrings(QRegularExpression(QStringLiteral("^K\\|1\\|Rum$")),
                                    QStringLiteral("K|1|Weißer Rum"));
        } else if (was == QStringLiteral("Zusammenführen")) {
            zeilen.removeOne(QStringLiteral("K|1|Rum"));
            zeilen.replaceInStrings(QRegularExpression(QStringLiteral("^Z\\|1\\|1\\|")),
                                    QStringLiteral("Z|1|3|"));
            zeilen.replaceInStrings(QRegularExpression(QStringLiteral("^V\\|1\\|1$")),
                                    QStringLiteral("V|1|3"));
        } else {
            zeilen.removeOne(QStringLiteral("K|2|Limettensaft"));
        }
        zeilen.sort();
        return zeilen;
    }

    // The disk full after a share of what the write needs: one report with the number of a full
    // disk; while it shows, the file is sound and holds all of the write or nothing of it; Retry
    // once there is space again completes it, Abort leaves the file as it was; the program goes on.
    void katalogVollePlatte_data() {
        QTest::addColumn<QString>("was");
        QTest::addColumn<int>("promille");
        QTest::addColumn<int>("antwort");
        for (const char* was : {"Neu", "Umbenennen", "Zusammenführen", "Löschen"}) {
            for (int promille : {0, 250, 500, 900, 999})
                QTest::addRow("%s, %d ‰ frei", was, promille)
                    << QString::fromUtf8(was) << promille << ui::vbRetry;
            QTest::addRow("%s, 500 ‰ frei, Abbrechen", was) << QString::fromUtf8(was) << 500 << ui::vbAbort;
        }
    }
    void katalogVollePlatte() {
        QFETCH(QString, was);
        QFETCH(int, promille);
        QFETCH(int, antwort);
        const auto vorbereitet = [&](TestDatenbank& d) {
            ui::AlleFormenVerwerfen();  // no window keeps the lists of an earlier case's file
            Fuellen(d);
            MxKatalog::Instanz().Show();  // the ingredients listed
        };
        qint64& bedarf = katalogBedarf_[was];
        if (bedarf == 0) {
            TestDatenbank d;
            vorbereitet(d);
            QStringList vor, nach;
            QVERIFY(Pruefen(d.Pfad(), &vor).isEmpty());
            MsgBoxRecorder meldungen;
            meldungen.Antworten({ui::vbYes});
            platte_.Zuruecksetzen();
            KatalogAusloesen(was);
            bedarf = platte_.Verbraucht();
            QVERIFY(Pruefen(d.Pfad(), &nach).isEmpty());
            nach.sort();
            QVERIFY2(nach == KatalogErgebnis(was, vor), qPrintable(meldungen.Prompts().join(u'\n')));
        }
        QVERIFY(bedarf > 0);

        TestDatenbank datenbank;
        ProgrammendeBeobachter ende;
        vorbereitet(datenbank);
        QStringList vorher;
        QVERIFY(Pruefen(datenbank.Pfad(), &vorher).isEmpty());
        vorher.sort();
        const QStringList erwartet = KatalogErgebnis(was, vorher);
        QVERIFY(erwartet != vorher);

        QStringList berichte, damals;
        QStringList befunde;
        ui::SetzeMsgBox([&](const QString& prompt, int knoepfe, const QString& titel) {
            if (knoepfe == ui::vbYesNo + ui::vbDefaultButton2) return ui::vbYes;
            berichte << titel + u'/' + QString(prompt).replace(QChar(13), u'/');
            if (berichte.size() == 1) befunde = Pruefen(datenbank.Pfad(), &damals);
            platte_.Freigeben();
            return berichte.size() < 5 ? antwort : ui::vbAbort;
        });
        platte_.Begrenzen(qMin(bedarf - 1, bedarf * promille / 1000));
        try {
            KatalogAusloesen(was);
        } catch (const ui::ProgrammBeendet&) {
        }
        platte_.Freigeben();
        ui::SetzeMsgBox({});

        QVERIFY2(!ende.Ausgeloest(), qPrintable(berichte.join(u'\n')));
        QVERIFY2(berichte.size() == 1, qPrintable(berichte.join(u'\n')));
        QVERIFY2(berichte.first().startsWith(QStringLiteral("Fehler!/Es trat ein Fehler während des ")) &&
                     berichte.first().contains(QStringLiteral("/Nummer: 3026/")),
                 qPrintable(berichte.first()));
        QVERIFY2(befunde.isEmpty(), qPrintable(befunde.join(u'\n')));
        damals.sort();
        QVERIFY2(damals == vorher || damals == erwartet, qPrintable(damals.join(u'\n')));
        QStringList nachher;
        QVERIFY(Pruefen(datenbank.Pfad(), &nachher).isEmpty());
        nachher.sort();
        QCOMPARE(nachher, antwort == ui::vbRetry ? erwartet : vorher);
        // The program goes on; Abort leaves the new-name dialog with its input.
        QVERIFY(MxKatalog::IstGeladen());
        if (was == QLatin1String("Neu")) QCOMPARE(MxNeu::IstGeladen(), antwort == ui::vbAbort);
        ++faelle_;
    }
};

QTEST_MAIN(TestSchreibfehler)
#include "tst_Schreibfehler.moc"
