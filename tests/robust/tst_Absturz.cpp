// The program killed at any moment: a child process saves cocktails through the entry window,
// puts ingredients into a setup's stock and takes them out, runs the search and adds catalogue
// entries, all against one real file, and is killed with SIGKILL at random moments. After each
// kill the file passes the check, everything whose save had returned is there, taken-out stock
// stays out, and no cocktail is stored without all its lines.
//
// MIXOTHEK_ABSTURZ_ANZAHL raises the number of kills (default 200); MIXOTHEK_ABSTURZ_SAAT
// repeats a run with the seed it printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <cstdio>

#include "Prozesslauf.h"
#include "Pruefhilfen.h"
#include "bar/MxZutaten.h"
#include "bar/MxZutatenAuswahl.h"
#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxNeu.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/MsgBox.h"
#include "ui/Steuerelemente.h"

namespace {

// The child's settings, passed in its environment.
constexpr const char* KindOrdner = "MIXOTHEK_TEST_ABSTURZ_ORDNER";
constexpr const char* KindSaat = "MIXOTHEK_TEST_ABSTURZ_SAAT";
constexpr const char* KindLauf = "MIXOTHEK_TEST_ABSTURZ_LAUF";
constexpr const char* KindSchritte = "MIXOTHEK_TEST_ABSTURZ_SCHRITTE";

constexpr int ZutatenAnfangs = 12;
constexpr int DekoAnfangs = 3;

QString Zutatname(int i) { return QStringLiteral("Zutat %1").arg(i); }
QString Dekoname(int i) { return QStringLiteral("Deko %1").arg(i); }

// ---- the child ----

// Written and flushed at once: what the parent has read was done before the kill.
void Melden(const QString& zeile) {
    std::fputs((zeile + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void Abbrechen(const QString& grund) {
    Melden(QStringLiteral("FEHLER ") + grund);
    std::fflush(nullptr);
    std::_Exit(2);
}

void Speichern(QRandomGenerator& zufall, const QString& name) {
    MxCocktailEingabe& fenster = MxCocktailEingabe::Instanz();
    fenster.Show();
    fenster.ECocktail->SetText(name);
    fenster.CGruppe->SetText(QStringLiteral("Klassiker"));
    fenster.EZubereitung->SetText(QStringLiteral("Auf Eis rühren."));
    const int zutaten = 1 + zufall.bounded(5);
    const int deko = zufall.bounded(3);
    QList<int> frei;
    for (int i = 1; i <= ZutatenAnfangs; ++i) frei << i;
    fenster.TZutaten->SetRows(zutaten + 2);
    for (int zeile = 1; zeile <= zutaten; ++zeile) {
        const int zutat = frei.takeAt(zufall.bounded(static_cast<int>(frei.size())));
        fenster.TZutaten->SetTextMatrix(zeile, 0, QString::number(zeile));
        fenster.TZutaten->SetTextMatrix(zeile, 1, Zutatname(zutat));
        fenster.TZutaten->SetTextMatrix(zeile, 2, QStringLiteral("%1 cl").arg(zeile));
        fenster.TZutaten->SetTextMatrix(zeile, 5, zufall.bounded(2) ? QStringLiteral("Pflicht") : QString());
    }
    fenster.TDekoration->SetRows(deko + 2);
    for (int zeile = 1; zeile <= deko; ++zeile) {
        fenster.TDekoration->SetTextMatrix(zeile, 0, QString::number(zeile));
        fenster.TDekoration->SetTextMatrix(zeile, 1, Dekoname(zeile));
        fenster.TDekoration->SetTextMatrix(zeile, 2, QStringLiteral("am Rand"));
    }
    Melden(QStringLiteral("+ C %1\t%2\t%3").arg(name).arg(zutaten).arg(deko));
    fenster.BHinzufügen->click();
    if (MxCocktailEingabe::IstGeladen()) Abbrechen(QStringLiteral("nicht gespeichert: ") + name);
    Melden(QStringLiteral("= C ") + name);
}

void Hinzufuegen(QRandomGenerator& zufall, MxZutaten& bar) {
    bar.CSetup->SetListIndex(zufall.bounded(bar.CSetup->ListCount()));
    MxZutatenAuswahl& auswahl = MxZutatenAuswahl::Instanz();
    auswahl.CZutat->SetListIndex(zufall.bounded(auswahl.CZutat->ListCount()));
    const QString paar = bar.CSetup->Text() + QLatin1Char('\t') + auswahl.CZutat->Text();
    Melden(QStringLiteral("+ V+ ") + paar);
    auswahl.BHinzufügen->click();
    Melden(QStringLiteral("= V+ ") + paar);
}

void Entfernen(QRandomGenerator& zufall, MxZutaten& bar) {
    bar.CSetup->SetListIndex(zufall.bounded(bar.CSetup->ListCount()));
    if (bar.LZutaten->ListCount() == 0) return Hinzufuegen(zufall, bar);
    bar.LZutaten->SetListIndex(zufall.bounded(bar.LZutaten->ListCount()));
    const QString paar = bar.CSetup->Text() + QLatin1Char('\t') + bar.LZutaten->Text();
    Melden(QStringLiteral("+ V- ") + paar);
    bar.BEntfernen->click();
    Melden(QStringLiteral("= V- ") + paar);
}

void Katalog(int art, const QString& name) {
    const QString kuerzel = art == 2 ? QStringLiteral("Z") : QStringLiteral("D");
    MxNeu& neu = MxNeu::Instanz();
    neu.Start(art);
    neu.EName->SetText(name);
    neu.EBeschreibung->SetText(QStringLiteral("neu"));
    Melden(QStringLiteral("+ %1 %2").arg(kuerzel, name));
    neu.BHinzufügen->click();
    Melden(QStringLiteral("= %1 %2").arg(kuerzel, name));
}

int Kind() {
    const QString ordner = qEnvironmentVariable(KindOrdner);
    const int lauf = qEnvironmentVariableIntValue(KindLauf);
    const int schritte = qEnvironmentVariableIntValue(KindSchritte);
    QRandomGenerator zufall(static_cast<quint32>(qEnvironmentVariable(KindSaat).toUInt()));
    HauptModul::FehlerendeEinrichten();
    // Any report is a failure here: it is passed on to the parent, and Abort ends what failed.
    ui::SetzeMsgBox([](const QString& prompt, int, const QString& titel) {
        Melden(QStringLiteral("BERICHT %1: %2")
                   .arg(titel, QString(prompt).replace(QChar(13), QLatin1Char(' '))));
        return ui::vbAbort;
    });
    HauptModul::Datenbankpasswort = [](const QString&) { return QString(); };
    try {
        HauptModul::Starten(ordner);
    } catch (const Fehler& f) {
        Abbrechen(QStringLiteral("Start: ") + QString::fromUtf8(f.what()));
    }
    Melden(QStringLiteral("bereit"));
    MxZutaten& bar = MxZutaten::Instanz();  // its load runs the first search
    for (int i = 0; schritte == 0 || i < schritte; ++i) {
        const int wahl = zufall.bounded(100);
        if (wahl < 45)
            Speichern(zufall, QStringLiteral("K%1-%2").arg(lauf).arg(i));
        else if (wahl < 60)
            Hinzufuegen(zufall, bar);
        else if (wahl < 72)
            Entfernen(zufall, bar);
        else if (wahl < 87) {
            Melden(QStringLiteral("+ S"));
            bar.InitCocktails();
            Melden(QStringLiteral("= S"));
        } else if (wahl < 94)
            Katalog(2, QStringLiteral("N%1-%2").arg(lauf).arg(i));
        else
            Katalog(3, QStringLiteral("E%1-%2").arg(lauf).arg(i));
    }
    Melden(QStringLiteral("fertig"));
    return 0;
}

// ---- the parent ----

struct Plan {
    int zutaten = 0;
    int deko = 0;
};

// What the file must hold, from the child's reports: a save reported done is certain; one
// begun and not reported done may or may not be there, whole.
struct Erwartung {
    QHash<QString, Plan> plaene;   // every cocktail a child began to save
    QSet<QString> cocktails;       // reported saved
    QHash<QString, bool> vorrat;   // setup\tingredient: must be there (true) or gone (false)
    QSet<QString> vorratUnsicher;  // begun, not reported done
    QSet<QString> zutaten, deko;   // catalogue rows reported added
};

struct Auswertung {
    int gemeldet = 0;  // completed steps read from the child
    bool fertig = false;
    QString fehler;  // a report or failure in the child
};

Auswertung Lesen(const QByteArray& ausgabe, Erwartung& e) {
    Auswertung a;
    QList<QByteArray> zeilen = ausgabe.split('\n');
    zeilen.removeLast();  // empty after the last newline, or a line the kill cut short
    for (const QByteArray& roh : zeilen) {
        const QString zeile = QString::fromUtf8(roh);
        if (zeile.isEmpty() || zeile == QLatin1String("bereit")) continue;
        if (zeile == QLatin1String("fertig")) {
            a.fertig = true;
            continue;
        }
        if (zeile.startsWith(QLatin1String("FEHLER")) || zeile.startsWith(QLatin1String("BERICHT"))) {
            a.fehler += zeile + QLatin1Char('\n');
            continue;
        }
        const bool begonnen = zeile.startsWith(QLatin1String("+ "));
        const QString art = zeile.section(QLatin1Char(' '), 1, 1);
        const QString rest = zeile.section(QLatin1Char(' '), 2);
        if (!begonnen) ++a.gemeldet;
        if (art == QLatin1String("C")) {
            if (begonnen)
                e.plaene.insert(rest.section(QLatin1Char('\t'), 0, 0),
                                {rest.section(QLatin1Char('\t'), 1, 1).toInt(),
                                 rest.section(QLatin1Char('\t'), 2, 2).toInt()});
            else
                e.cocktails.insert(rest);
        } else if (art == QLatin1String("V+") || art == QLatin1String("V-")) {
            if (begonnen) {
                e.vorratUnsicher.insert(rest);
            } else {
                e.vorratUnsicher.remove(rest);
                e.vorrat.insert(rest, art == QLatin1String("V+"));
            }
        } else if (art == QLatin1String("Z") && !begonnen) {
            e.zutaten.insert(rest);
        } else if (art == QLatin1String("D") && !begonnen) {
            e.deko.insert(rest);
        }
    }
    return a;
}

QSet<QString> Namen(db::Database& d, const QString& sql) {
    QSet<QString> namen;
    for (db::Recordset satz = d.OpenRecordset(sql); !satz.Eof(); satz.MoveNext())
        namen.insert(satz.Fields(0).Value().toString());
    return namen;
}

QHash<QString, int> Zaehlung(db::Database& d, const QString& tabelle) {
    QHash<QString, int> anzahl;
    for (db::Recordset satz = d.OpenRecordset(
             QStringLiteral("SELECT c.name, count(*) FROM cocktails c INNER JOIN %1 l ON c.nr = l.cocktail "
                            "GROUP BY c.name")
                 .arg(tabelle));
         !satz.Eof(); satz.MoveNext())
        anzahl.insert(satz.Fields(0).Value().toString(), satz.Fields(1).Value().toInt());
    return anzahl;
}

const QString Vorratsabfrage = QStringLiteral(
    "SELECT s.name, z.name FROM zutatensetup s INNER JOIN (zutatensetupvorrat v INNER JOIN zutaten z ON "
    "v.zutat = z.nr) ON s.nr = v.setup");

QSet<QString> Vorrat(db::Database& d) {
    QSet<QString> paare;
    for (db::Recordset satz = d.OpenRecordset(Vorratsabfrage); !satz.Eof(); satz.MoveNext())
        paare.insert(satz.Fields(0).Value().toString() + QLatin1Char('\t') +
                     satz.Fields(1).Value().toString());
    return paare;
}

Lauf Pruefen(const QString& pfad) {
    QProcess p;
    p.start(QStringLiteral(MIXOTHEK_DB), {QStringLiteral("pruefen"), pfad});
    return Abwarten(p);
}

}  // namespace

class TestAbsturz : public QObject {
    Q_OBJECT

private:
    QTemporaryDir ordner_;
    QString pfad_;
    Erwartung erwartung_;
    int lauf_ = 0;

    void anlegen() {
        pfad_ = ordner_.filePath(QStringLiteral("Cocktails.mdb"));
        auto d = db::DatenbankErstellen(pfad_, QString());
        const auto sql = [&](const char* text, std::initializer_list<db::Variant> werte) {
            d->Execute(QString::fromUtf8(text), werte);
        };
        sql("INSERT INTO cocktailgruppen (name, beschreibung) VALUES (?, '')", {QStringLiteral("Klassiker")});
        for (int i = 1; i <= ZutatenAnfangs; ++i)
            sql("INSERT INTO zutaten (name, beschreibung, alkoholisch, getränk) VALUES (?, '', 0, 1)",
                {Zutatname(i)});
        for (int i = 1; i <= DekoAnfangs; ++i)
            sql("INSERT INTO deko (name, beschreibung) VALUES (?, '')", {Dekoname(i)});
        for (const char* setup : {"Hausbar", "Kleine Bar"})
            sql("INSERT INTO zutatensetup (name, beschreibung) VALUES (?, '')", {QString::fromUtf8(setup)});
        for (int i = 1; i <= 4; ++i) sql("INSERT INTO zutatensetupvorrat (setup, zutat) VALUES (1, ?)", {i});
        for (const QString& paar : Vorrat(*d)) erwartung_.vorrat.insert(paar, true);
    }

    QProcess* starten(QProcess& kind, quint32 saat, int schritte) {
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromUtf8(KindOrdner), ordner_.path());
        umgebung.insert(QString::fromUtf8(KindSaat), QString::number(saat));
        umgebung.insert(QString::fromUtf8(KindLauf), QString::number(++lauf_));
        umgebung.insert(QString::fromUtf8(KindSchritte), QString::number(schritte));
        kind.setProcessEnvironment(umgebung);
        kind.setProcessChannelMode(QProcess::SeparateChannels);
        kind.start(QCoreApplication::applicationFilePath(), {});
        return &kind;
    }

    // The file after a kill: as left, it is sound or holds a crashed writer's journal (which a
    // check that only reads must refuse); the next start takes the journal back; then the
    // check passes and everything that had returned is there.
    void pruefen(int versuch, bool mitWerkzeug, int& journale) {
        const QString wo = QStringLiteral("Kill %1: ").arg(versuch);
        {
            int nummer = 0;
            QStringList befunde;
            try {
                auto d = db::CreateWorkspace(QStringLiteral("Prüfung"), QStringLiteral("Admin"), QString())
                             ->OpenDatabase(pfad_, false, true, QStringLiteral(";pwd="));
                befunde = db::Pruefbefunde(*d);
            } catch (const Fehler& f) {
                nummer = f.Nummer();
                befunde << QString::fromUtf8(f.what());
            }
            if (nummer == fehlernummer::OffenesJournal) ++journale;
            QVERIFY2(befunde.isEmpty() || nummer == fehlernummer::OffenesJournal,
                     qPrintable(wo + befunde.join(QLatin1Char('\n'))));
        }
        if (mitWerkzeug) {
            const Lauf w = Pruefen(pfad_);
            QVERIFY2(w.code == 0 || (w.code == 1 && w.alles().contains(QStringLiteral("Nummer: 41004"))),
                     qPrintable(wo + w.alles()));
        }

        HauptModul::Datenbankpasswort = [](const QString&) { return QString(); };
        const int start = Fehlernummer([&] { HauptModul::Starten(ordner_.path()); });
        QVERIFY2(start == 0, qPrintable(wo + QStringLiteral("Start %1").arg(start)));
        db::Database& d = *HauptModul::Datenbank;
        const QStringList befunde = db::Pruefbefunde(d);
        QVERIFY2(befunde.isEmpty(), qPrintable(wo + befunde.join(QLatin1Char('\n'))));

        // Cocktails: each one whole, each one that was reported saved there.
        const QSet<QString> cocktails = Namen(d, QStringLiteral("SELECT name FROM cocktails"));
        const QHash<QString, int> zutaten = Zaehlung(d, QStringLiteral("zutatenliste"));
        const QHash<QString, int> deko = Zaehlung(d, QStringLiteral("dekoliste"));
        const QHash<QString, int> gruppe = Zaehlung(d, QStringLiteral("gruppenzugehörigkeit"));
        for (const QString& name : erwartung_.cocktails)
            QVERIFY2(cocktails.contains(name), qPrintable(wo + QStringLiteral("%1 fehlt").arg(name)));
        for (const QString& name : cocktails) {
            QVERIFY2(erwartung_.plaene.contains(name),
                     qPrintable(wo + QStringLiteral("%1 unbekannt").arg(name)));
            const Plan plan = erwartung_.plaene.value(name);
            const QString halb =
                wo + QStringLiteral("%1 halb gespeichert: %2/%3 Zutaten, %4/%5 Deko, %6 Gruppe")
                         .arg(name)
                         .arg(zutaten.value(name))
                         .arg(plan.zutaten)
                         .arg(deko.value(name))
                         .arg(plan.deko)
                         .arg(gruppe.value(name));
            QVERIFY2(zutaten.value(name) == plan.zutaten && deko.value(name) == plan.deko &&
                         gruppe.value(name) == 1,
                     qPrintable(halb));
            erwartung_.cocktails.insert(name);  // from now on it must stay
        }

        // Stock: what was put in is there, what was taken out stays out.
        const QSet<QString> vorrat = Vorrat(d);
        for (auto it = erwartung_.vorrat.cbegin(); it != erwartung_.vorrat.cend(); ++it) {
            if (erwartung_.vorratUnsicher.contains(it.key())) continue;
            QVERIFY2(
                vorrat.contains(it.key()) == it.value(),
                qPrintable(wo +
                           QStringLiteral("Vorrat %1 %2").arg(it.key(), it.value() ? "fehlt" : "wieder da")));
        }
        erwartung_.vorrat.clear();
        erwartung_.vorratUnsicher.clear();
        for (const QString& paar : vorrat) erwartung_.vorrat.insert(paar, true);

        // Catalogue rows.
        const QSet<QString> katalogZutaten = Namen(d, QStringLiteral("SELECT name FROM zutaten"));
        const QSet<QString> katalogDeko = Namen(d, QStringLiteral("SELECT name FROM deko"));
        for (const QString& name : erwartung_.zutaten)
            QVERIFY2(katalogZutaten.contains(name),
                     qPrintable(wo + QStringLiteral("Zutat %1 fehlt").arg(name)));
        for (const QString& name : erwartung_.deko)
            QVERIFY2(katalogDeko.contains(name), qPrintable(wo + QStringLiteral("Deko %1 fehlt").arg(name)));

        HauptModul::Datenbank.reset();
        HauptModul::Arbeitsbereich.reset();
        if (mitWerkzeug) {
            const Lauf w = Pruefen(pfad_);
            QVERIFY2(w.code == 0, qPrintable(wo + w.alles()));
        }
    }

private slots:
    void jederzeitAbgebrochen() {
        const quint32 saat = qEnvironmentVariableIsSet("MIXOTHEK_ABSTURZ_SAAT")
                                 ? qEnvironmentVariable("MIXOTHEK_ABSTURZ_SAAT").toUInt()
                                 : QRandomGenerator::global()->generate();
        const int kills = qMax(200, qEnvironmentVariableIntValue("MIXOTHEK_ABSTURZ_ANZAHL"));
        qInfo("Saat %u, %d Kills", saat, kills);
        QRandomGenerator zufall(saat);
        anlegen();
        QElapsedTimer gesamt;
        gesamt.start();

        // One whole run first, without a kill: every step succeeds, and its length (start-up
        // included, however fast this build is) sets the span of the kill moments.
        constexpr int Schritte = 30;
        QElapsedTimer uhr;
        uhr.start();
        {
            QProcess kind;
            starten(kind, zufall.generate(), Schritte);
            QVERIFY(kind.waitForFinished(120000));
            const QByteArray ausgabe = kind.readAllStandardOutput();
            const Auswertung a = Lesen(ausgabe, erwartung_);
            QVERIFY2(kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0 && a.fertig &&
                         a.fehler.isEmpty(),
                     qPrintable(QString::fromUtf8(ausgabe + kind.readAllStandardError())));
            QCOMPARE(a.gemeldet, Schritte);
        }
        const qint64 spanne = uhr.nsecsElapsed() / 1000 * 11 / 10 + 1;  // microseconds
        int journale = 0;
        pruefen(0, true, journale);
        if (QTest::currentTestFailed()) return;
        qInfo("ein ganzer Lauf von %d Schritten: %lld ms", Schritte, spanne / 1100);

        // Each child does the steps of the whole run at most: the file, and with it the time each
        // check takes, then grows with the kills alone, also when the machine was busy during the
        // measured run and the span came out long. A child that got through before its kill is
        // no kill; the span then shrinks towards the length of a run as it is now.
        int schritte = 0;
        int mitWerkzeug = 0;
        int durchgelaufen = 0;
        qint64 kuerzer = spanne;
        for (int versuch = 1; versuch <= kills;) {
            QVERIFY2(durchgelaufen < kills, "the children keep finishing before their kill");
            QProcess kind;
            starten(kind, zufall.generate(), Schritte);
            QVERIFY(kind.waitForStarted());
            QThread::usleep(static_cast<unsigned long>(zufall.bounded(kuerzer)));
            kind.kill();
            QVERIFY(kind.waitForFinished(60000));
            const Auswertung a = Lesen(kind.readAllStandardOutput(), erwartung_);
            QVERIFY2(a.fehler.isEmpty(),
                     qPrintable(QStringLiteral("Kill %1: %2").arg(versuch).arg(a.fehler)));
            schritte += a.gemeldet;
            if (a.fertig) {
                ++durchgelaufen;
                kuerzer = qMax<qint64>(kuerzer * 9 / 10, 1000);
                pruefen(versuch, false, journale);
                if (QTest::currentTestFailed()) return;
                continue;
            }
            // The tool itself now and then, and whenever a journal was left early on.
            const bool werkzeug =
                versuch % 10 == 0 || (QFile::exists(pfad_ + QStringLiteral("-journal")) && mitWerkzeug < 5);
            mitWerkzeug += werkzeug ? 1 : 0;
            pruefen(versuch, werkzeug, journale);
            if (QTest::currentTestFailed()) return;
            ++versuch;
        }
        qInfo(
            "%d Kills überstanden (Saat %u) in %lld s: %d Schritte fertig gemeldet, %d Cocktails, %d-mal "
            "ein Journal eines abgebrochenen Schreibvorgangs, %d Prüfungen mit mixothek-db, %d Läufe ohne "
            "Kill zu Ende",
            kills, saat, gesamt.elapsed() / 1000, schritte, int(erwartung_.cocktails.size()), journale,
            mitWerkzeug, durchgelaufen);
        QVERIFY2(journale > 0, "no kill hit a write: the moments miss the saves");
    }
};

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    if (qEnvironmentVariableIsSet(KindOrdner)) return Kind();
    TestAbsturz test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Absturz.moc"
