// Damaged and foreign files, through the start-up and through mixothek-db pruefen: each gets the
// start-up report or the check's German verdict, and each stays byte-identical. What the start-up
// can tell before the menu keeps the menu away; damage inside the pages is found by the check
// beside the work, and from then on nothing is written into the file.
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "Absturz.h"
#include "LangsameLesung.h"
#include "Prozesslauf.h"
#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "data/Fehler.h"
#include "entry/MxCocktailEingabe.h"
#include "menu/MxMenue.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

using Schaden = std::function<void(const QString& pfad)>;

void Aendern(const QString& pfad, qint64 stelle, const QByteArray& bytes) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadWrite));
    QVERIFY(datei.seek(stelle));
    QCOMPARE(datei.write(bytes), bytes.size());
}

void Kippen(const QString& pfad, qint64 stelle) {
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::ReadWrite));
    QVERIFY(datei.seek(stelle));
    char byte = 0;
    QVERIFY(datei.getChar(&byte));
    QVERIFY(datei.seek(stelle));
    QVERIFY(datei.putChar(static_cast<char>(byte ^ 0x5a)));
}

// Plain SQL on the file, as another tool would run it.
void Sql(const QString& pfad, const QString& kennwort, const QString& sql) {
    db::CreateWorkspace(QStringLiteral("Werkzeug"), QStringLiteral("Admin"), QString())
        ->OpenDatabase(pfad, false, false, QStringLiteral(";pwd=") + kennwort)
        ->SqlAusfuehren(sql);
}

Lauf Pruefen(const QString& pfad, const QString& kennwort) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("MIXOTHEK_DATENBANKPASSWORT"), kennwort);
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(MIXOTHEK_DB), {QStringLiteral("pruefen"), pfad});
    return Abwarten(p);
}

// What each damage must give: the start refused and the check failed; the same for a damaged
// page, which the check names as such; or either verdict (a flipped byte in a plain file's free
// space or text changes nothing checkable).
enum Erwartung { StartUndPruefung, Seitenschaden, Beliebig };

}  // namespace

Q_DECLARE_METATYPE(Schaden)

class TestBeschaedigteDateien : public QObject {
    Q_OBJECT

private:
    // One sound file per password, copied for every case, and its page size.
    QTemporaryDir vorlagen_;
    QMap<QString, qint64> seitengroesse_;
    QString vorlage(const QString& kennwort) const {
        return vorlagen_.filePath(kennwort.isEmpty() ? QStringLiteral("klar.mdb")
                                                     : QStringLiteral("geheim.mdb"));
    }

private slots:
    void initTestCase() {
        for (const QString& kennwort : {QString(), QStringLiteral("Geheim-4711")}) {
            TestDatenbank datei(kennwort);
            {
                db::Transaktion schreiben(datei.Db());
                for (int i = 0; i < 300; ++i)
                    datei.Sql(QStringLiteral("INSERT INTO cocktails (name, beschreibung) VALUES (?, ?)"),
                              {QStringLiteral("Cocktail %1").arg(i), QString(200, u'x')});
                schreiben.Commit();
            }
            seitengroesse_[kennwort] =
                datei.Db().OpenRecordset(QStringLiteral("PRAGMA page_size")).Fields(0).Value().toLongLong();
            QVERIFY(QFile::copy(datei.Pfad(), vorlage(kennwort)));
        }
    }

    void faelle_data() {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<Schaden>("schaden");
        QTest::addColumn<int>("erwartung");
        // Negative places and lengths count from the end of the file.
        const auto stelleIn = [](const QString& pfad, qint64 stelle) {
            return stelle >= 0 ? stelle : QFileInfo(pfad).size() + stelle;
        };
        const auto kuerzen = [stelleIn](qint64 laenge) {
            return Schaden(
                [=](const QString& pfad) { QVERIFY(QFile::resize(pfad, stelleIn(pfad, laenge))); });
        };
        const auto kippen = [stelleIn](qint64 stelle) {
            return Schaden([=](const QString& pfad) { Kippen(pfad, stelleIn(pfad, stelle)); });
        };
        const auto nullen = [stelleIn](qint64 stelle, qint64 laenge) {
            return Schaden([=](const QString& pfad) {
                Aendern(pfad, stelleIn(pfad, stelle), QByteArray(laenge, '\0'));
            });
        };
        for (const QString& kennwort : {QString(), QStringLiteral("Geheim-4711")}) {
            const bool plain = kennwort.isEmpty();
            const qint64 seite = seitengroesse_.value(kennwort);
            QVERIFY(seite >= 512);
            const QString art = plain ? QStringLiteral("unverschlüsselt") : QStringLiteral("verschlüsselt");
            for (const qint64 laenge : {qint64(0), qint64(100), qint64(1023), qint64(4096), qint64(8192),
                                        qint64(-1), qint64(-4096)})
                QTest::addRow("%s, gekürzt auf %lld", qPrintable(art), laenge)
                    << kennwort << kuerzen(laenge) << int(StartUndPruefung);
            // The header: magic text, page size, reserved bytes.
            for (const qint64 stelle : {qint64(0), qint64(16), qint64(20)})
                QTest::addRow("%s, Kopf-Byte %lld gekippt", qPrintable(art), stelle)
                    << kennwort << kippen(stelle) << int(StartUndPruefung);
            // The schema page's own header, and data pages', which the start-up reads only in its
            // check: a damaged page must keep the file from being written to.
            QTest::addRow("%s, Schemaseite gekippt", qPrintable(art))
                << kennwort << kippen(plain ? 100 : 200) << int(StartUndPruefung);
            QTest::addRow("%s, Datenseite gekippt", qPrintable(art))
                << kennwort << kippen(plain ? 8192 : 8300) << int(Seitenschaden);
            QTest::addRow("%s, Seite 2 genullt", qPrintable(art))
                << kennwort << nullen(seite, seite) << int(Seitenschaden);
            QTest::addRow("%s, Seite 3 genullt", qPrintable(art))
                << kennwort << nullen(2 * seite, seite) << int(Seitenschaden);
            QTest::addRow("%s, letzte Seite genullt", qPrintable(art))
                << kennwort << nullen(-seite, seite) << int(Seitenschaden);
            // Any byte of an encrypted page that the engine reads is checked, also the last page's
            // check sum (20 bytes from its end; the last 12 bytes of a page are unused padding).
            for (const qint64 stelle : {qint64(40), qint64(1500), qint64(12000), qint64(40000), qint64(-20)})
                QTest::addRow("%s, Byte %lld gekippt", qPrintable(art), stelle)
                    << kennwort << kippen(stelle) << int(plain ? Beliebig : Seitenschaden);
        }
        // A name that stands once in its row and once in the index on the names: a changed byte
        // in either is damage that only the full check sees (the pages stay sound).
        for (const bool zuletzt : {false, true}) {
            const QByteArray name("Cocktail 150");
            QTest::addRow("unverschlüsselt, Name %s gekippt", zuletzt ? "hinten" : "vorn")
                << QString() << Schaden([=](const QString& pfad) {
                       QFile datei(pfad);
                       QVERIFY(datei.open(QIODevice::ReadOnly));
                       const QByteArray inhalt = datei.readAll();
                       const qsizetype stelle = zuletzt ? inhalt.lastIndexOf(name) : inhalt.indexOf(name);
                       QVERIFY(stelle >= 0 && inhalt.indexOf(name) != inhalt.lastIndexOf(name));
                       datei.close();
                       Kippen(pfad, stelle + name.size() - 2);
                   })
                << int(Seitenschaden);
        }
        const auto umbau = [](const QString& sql) {
            return Schaden([sql](const QString& pfad) { Sql(pfad, QString(), sql); });
        };
        QTest::newRow("Tabelle fehlt")
            << QString() << umbau(QStringLiteral("DROP TABLE dekoliste")) << int(StartUndPruefung);
        QTest::newRow("Spalte fehlt")
            << QString()
            << umbau(QStringLiteral(
                   "DROP TABLE dekoliste; CREATE TABLE dekoliste (cocktail INTEGER, deko INTEGER)"))
            << int(StartUndPruefung);
        QTest::newRow("falscher Typ")
            << QString()
            << umbau(QStringLiteral(
                   "DROP TABLE zutatensetupvorrat; CREATE TABLE zutatensetupvorrat (setup TEXT, "
                   "zutat TEXT, UNIQUE (setup, zutat))"))
            << int(StartUndPruefung);
        QTest::newRow("Sicht statt Tabelle")
            << QString()
            << umbau(QStringLiteral("DROP TABLE deko; CREATE VIEW deko AS SELECT nr, name, beschreibung FROM "
                                    "cocktailgruppen"))
            << int(StartUndPruefung);
    }

    void faelle() {
        QFETCH(QString, kennwort);
        QFETCH(Schaden, schaden);
        QFETCH(int, erwartung);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        QVERIFY(QFile::copy(vorlage(kennwort), pfad));
        schaden(pfad);
        if (QTest::currentTestFailed()) return;
        const QByteArray vorher = Pruefsumme(pfad);

        const Lauf pruefung = Pruefen(pfad, kennwort);
        QVERIFY2(pruefung.code == 0 || pruefung.code == 1, qPrintable(pruefung.alles()));
        if (erwartung != Beliebig) QVERIFY2(pruefung.code == 1, qPrintable(pruefung.alles()));
        QVERIFY2(pruefung.alles().contains(pruefung.code == 0 ? QStringLiteral("Prüfung bestanden.")
                                                              : QStringLiteral("Prüfung nicht bestanden.")),
                 qPrintable(pruefung.alles()));
        QCOMPARE(Pruefsumme(pfad), vorher);
        // The engine's errors have German texts: none of them may show as a bare engine number
        // with its English message ("SQL logic error or missing database" for a damaged page of
        // an encrypted file), and a damaged page is a damaged file, encrypted or not. Only the
        // first page of an encrypted file, which the key unlocks, cannot tell damage from a wrong key.
        static const QRegularExpression engineNummer(QStringLiteral("Nummer: 40\\d\\d\\d\\b"));
        QVERIFY2(!engineNummer.match(pruefung.alles()).hasMatch(), qPrintable(pruefung.alles()));
        if (erwartung == Seitenschaden)
            QVERIFY2(pruefung.alles().contains(QStringLiteral("Integrität: beschädigt")) ||
                         pruefung.alles().contains(QStringLiteral("Nummer: 3049")) ||
                         pruefung.alles().contains(QStringLiteral("Nummer: 3031")),
                     qPrintable(pruefung.alles()));

        int menue = 0;
        HauptModul::Datenbankpasswort = [kennwort](const QString&) { return kennwort; };
        MsgBoxRecorder meldungen;
        const int nummer = Fehlernummer([&] { HauptModul::Starten(ordner.path(), [&menue] { ++menue; }); });
        QVERIFY2(nummer < fehlernummer::EngineBasis || nummer > fehlernummer::EngineEnde,
                 qPrintable(QString::number(nummer)));
        // Each of these files is writable: none may be reported as write-protected.
        QVERIFY(nummer != fehlernummer::NichtBeschreibbar);
        QCOMPARE(menue, nummer == 0 ? 1 : 0);
        bool gefunden = nummer != 0;
        if (nummer == 0) {
            QVERIFY(!HauptModul::Datenbank->NurLesbar());
            // The menu is there; the check beside it decides whether anything may be written.
            QTRY_VERIFY_WITH_TIMEOUT(!HauptModul::Datenbank->PruefungLaeuft(), 20000);
            gefunden = !HauptModul::Datenbank->Beschreibbar();
            QTest::qWait(20);  // its report comes through the event loop
            QCOMPARE(meldungen.Prompts().size(), gefunden ? 1 : 0);
            if (gefunden)
                QVERIFY2(meldungen.Prompts().first().contains(QStringLiteral("Fehler 3049")) &&
                             meldungen.Prompts().first().contains(QStringLiteral("Sicherungskopie")),
                         qPrintable(meldungen.Prompts().first()));
        }
        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
        if (erwartung == StartUndPruefung) {
            QVERIFY2(nummer != 0, "the main menu on a file that cannot work");
        } else if (erwartung == Seitenschaden) {
            QVERIFY2(gefunden, "damage neither refused at start nor found by the check");
            // Only the first page of an encrypted file cannot tell damage from a wrong key.
            if (nummer != 0)
                QVERIFY2(nummer == fehlernummer::DateiBeschaedigt || nummer == fehlernummer::FalschesKennwort,
                         qPrintable(QString::number(nummer)));
        }
        QCOMPARE(Pruefsumme(pfad), vorher);
    }

    // Damage the start-up does not see (the check finds it): a save, a stock change and a search
    // begun while the check is still reading wait for it and are refused with its report; the
    // window keeps what was typed, and the file stays byte-identical. On a sound file the save
    // waits and then stores everything.
    void schreibenWaehrendDerPruefung_data() {
        QTest::addColumn<QString>("kennwort");
        QTest::addColumn<bool>("beschaedigt");
        QTest::addColumn<QString>("was");
        for (const QString& kennwort : {QString(), QStringLiteral("Geheim-4711")})
            for (const char* was : {"Speichern", "Vorrat", "Suche"})
                QTest::addRow("%s, beschädigt, %s", kennwort.isEmpty() ? "unverschlüsselt" : "verschlüsselt",
                              was)
                    << kennwort << true << QString::fromUtf8(was);
        QTest::newRow("unverschlüsselt, heil, Speichern")
            << QString() << false << QStringLiteral("Speichern");
        QTest::newRow("verschlüsselt, heil, Speichern")
            << QStringLiteral("Geheim-4711") << false << QStringLiteral("Speichern");
    }
    void schreibenWaehrendDerPruefung() {
        QFETCH(QString, kennwort);
        QFETCH(bool, beschaedigt);
        QFETCH(QString, was);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        qint64 seite = 0;
        {
            TestDatenbank datei(kennwort);
            datei.Gruppe(QStringLiteral("Klassiker"));
            const int rum = datei.Zutat(QStringLiteral("Rum"));
            datei.Zutatenzeile(datei.Cocktail(QStringLiteral("Daiquiri")), rum, QStringLiteral("6 cl"));
            datei.Setup(QStringLiteral("Hausbar"));
            db::Transaktion schreiben(datei.Db());
            for (int i = 0; i < 300; ++i)
                datei.Sql(QStringLiteral("INSERT INTO cocktails (name, beschreibung) VALUES (?, ?)"),
                          {QStringLiteral("Cocktail %1").arg(i), QString(200, u'x')});
            schreiben.Commit();
            seite =
                datei.Db().OpenRecordset(QStringLiteral("PRAGMA page_size")).Fields(0).Value().toLongLong();
            QVERIFY(QFile::copy(datei.Pfad(), pfad));
        }
        HauptModul::Datenbank.reset();
        const qint64 laenge = QFileInfo(pfad).size();
        if (beschaedigt) {
            // A byte inside a name of a plain file, which only the full check sees (reading the
            // row goes on unharmed); a byte of the last page of an encrypted one.
            if (kennwort.isEmpty()) {
                QFile datei(pfad);
                QVERIFY(datei.open(QIODevice::ReadOnly));
                const QByteArray inhalt = datei.readAll();
                const qsizetype stelle = inhalt.lastIndexOf(QByteArray("Cocktail 150"));
                QVERIFY(stelle > 0);
                datei.close();
                Kippen(pfad, stelle + 10);
            } else {
                Kippen(pfad, laenge - 100);
            }
        }
        const QByteArray vorher = Pruefsumme(pfad);
        MsgBoxRecorder meldungen;
        meldungen.Antworten({ui::vbAbort});
        ProgrammendeBeobachter ende;
        HauptModul::Datenbankpasswort = [kennwort](const QString&) { return kennwort; };
        // The check reads the file's last pages slowly; the start-up reads none of them.
        LangsameLesung langsam(laenge - 4 * seite);
        QCOMPARE(Fehlernummer([&] { HauptModul::Starten(ordner.path()); }), 0);
        QVERIFY(HauptModul::Datenbank);
        QTRY_VERIFY_WITH_TIMEOUT(LangsameLesung::Wartet(), 10000);
        QVERIFY(HauptModul::Datenbank->PruefungLaeuft());

        // The entry window only reads when it loads: it is there at once. The setup window's
        // search writes its scratch tables, so opening it is the search begun during the check;
        // a stock change can only follow it.
        MxCocktailEingabe* eingabe = nullptr;
        if (was == QLatin1String("Speichern")) {
            eingabe = &MxCocktailEingabe::Instanz();
            eingabe->Show();
            eingabe->ECocktail->SetText(QStringLiteral("Mojito"));
            QVERIFY(HauptModul::Datenbank->PruefungLaeuft());
        }
        QElapsedTimer uhr;
        std::thread loslassen = langsam.LoslassenNach(std::chrono::milliseconds(300));
        uhr.start();
        MxZutaten* bar = nullptr;
        if (eingabe) {
            eingabe->BHinzufuegen->click();
        } else {
            bar = &MxZutaten::Instanz();
            bar->Show();
        }
        const qint64 gewartet = uhr.elapsed();
        loslassen.join();
        QTest::qWait(20);  // a report of the check's own would come through the event loop
        QVERIFY(!ende.Ausgeloest());
        QVERIFY2(gewartet >= 250, qPrintable(QString::number(gewartet)));
        QVERIFY(!HauptModul::Datenbank->PruefungLaeuft());
        const auto berichtet = [&meldungen](int anzahl) {
            QCOMPARE(meldungen.Prompts().size(), anzahl);
            QVERIFY2(meldungen.Prompts().last().contains(QStringLiteral("Nummer: 3049")) &&
                         meldungen.Prompts().last().contains(QStringLiteral("Sicherungskopie")),
                     qPrintable(meldungen.Prompts().last()));
        };
        if (beschaedigt) {
            QVERIFY(!HauptModul::Datenbank->Beschreibbar());
            berichtet(1);
            if (eingabe) {
                QVERIFY(MxCocktailEingabe::IstGeladen());
                QCOMPARE(eingabe->ECocktail->Text(), QStringLiteral("Mojito"));
            } else if (was == QLatin1String("Vorrat")) {
                // Refused at once now, with the same report.
                meldungen.Antworten({ui::vbAbort});
                bar->Add(QStringLiteral("Rum"));
                berichtet(2);
            } else {
                // Once the damage is known, the list comes from reading alone, without a report.
                bar->AGetraenke->click();
                QCOMPARE(bar->LCocktails->ListCount(), 0);
                QCOMPARE(meldungen.Prompts().size(), 1);
            }
        } else {
            QVERIFY(HauptModul::Datenbank->Beschreibbar());
            QVERIFY2(meldungen.Prompts().isEmpty(), qPrintable(meldungen.Prompts().join(u'|')));
            QVERIFY(!MxCocktailEingabe::IstGeladen());
            QCOMPARE(
                HauptModul::Datenbank
                    ->OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails WHERE name = 'Mojito'"))
                    .Fields(0)
                    .Value()
                    .toInt(),
                1);
        }
        ui::AlleFormenVerwerfen();
        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
        if (beschaedigt) QCOMPARE(Pruefsumme(pfad), vorher);
    }

    // Closing the menu while the check still reads ends the program at once: the check holds a
    // read transaction only and is not waited for.
    void schliessenWaehrendDerPruefung() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("Cocktails.mdb"));
        QVERIFY(QFile::copy(vorlage(QString()), pfad));
        MsgBoxRecorder meldungen;
        ProgrammendeBeobachter ende;
        HauptModul::Datenbankpasswort = [](const QString&) { return QString(); };
        LangsameLesung langsam(QFileInfo(pfad).size() - seitengroesse_.value(QString()));
        QCOMPARE(Fehlernummer([&] { HauptModul::Starten(ordner.path(), [] { MxMenue::Instanz().Show(); }); }),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(LangsameLesung::Wartet(), 10000);
        QElapsedTimer uhr;
        uhr.start();
        MxMenue::Instanz().close();
        QCOMPARE(ende.Anzahl(), 1);
        QVERIFY2(uhr.elapsed() < 3000, qPrintable(QString::number(uhr.elapsed())));
        QVERIFY(!HauptModul::Datenbank);
        QVERIFY(LangsameLesung::Wartet());  // the check was still reading when the program ended
        langsam.Loslassen();
        QVERIFY(meldungen.Prompts().isEmpty());
        ui::AlleFormenVerwerfen();
        HauptModul::Arbeitsbereich.reset();
    }

    // A writer that crashed after it began to write into the file leaves its journal. The check,
    // which opens for reading only and changes nothing, cannot take the half change back: it
    // says so in German and leaves both files as they are. The next start takes it back, and
    // then the check passes.
    void journalEinesAbsturzes() {
        QTemporaryDir ordner;
        QString kopie;
        {
            TestDatenbank datei;
            datei.Cocktail(QStringLiteral("Negroni"));
            kopie = AbgestuerzteKopie(datei.Db(), ordner.path());
        }
        QVERIFY(!kopie.isEmpty());
        const QString journal = kopie + QStringLiteral("-journal");
        const QByteArray vorher = Pruefsumme(kopie);
        const QByteArray journalVorher = Pruefsumme(journal);

        const Lauf pruefung = Pruefen(kopie, QString());
        QCOMPARE(pruefung.code, 1);
        QVERIFY2(pruefung.alles().contains(QStringLiteral("Nummer: 41004")) &&
                     pruefung.alles().contains(QStringLiteral("abgebrochener Schreibvorgang")) &&
                     !pruefung.alles().contains(QStringLiteral("readonly")),
                 qPrintable(pruefung.alles()));
        QCOMPARE(Pruefsumme(kopie), vorher);
        QCOMPARE(Pruefsumme(journal), journalVorher);

        HauptModul::Datenbankpasswort = [](const QString&) { return QString(); };
        QCOMPARE(Fehlernummer([&] { HauptModul::Starten(ordner.path()); }), 0);
        QCOMPARE(HauptModul::Datenbank->OpenRecordset(QStringLiteral("SELECT name FROM cocktails"))
                     .Fields(0)
                     .Value()
                     .toString(),
                 QStringLiteral("Negroni"));
        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
        QVERIFY(!QFile::exists(journal));
        const Lauf danach = Pruefen(kopie, QString());
        QVERIFY2(danach.code == 0, qPrintable(danach.alles()));
    }
};

QTEST_MAIN(TestBeschaedigteDateien)
#include "tst_BeschaedigteDateien.moc"
