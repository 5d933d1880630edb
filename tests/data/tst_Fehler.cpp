// The table of error numbers and texts: placeholders filled in one step, the engine's range,
// and what a thrown error carries.
#include <QtTest>

#include "data/Fehler.h"

// Compares whole error texts with what Fehlermeldung builds from a number and its arguments. For
// each table row the same input then goes through Fehler::Aus, so that the thrown object and the
// plain function cannot drift apart. The remaining tests call Einsetzen and the Fehler constructor
// directly, with no entry of the table involved.
class TestFehler : public QObject {
    Q_OBJECT

private slots:
    void meldungen_data() {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Pfad mit Platzhalter darin")
            << fehlernummer::DateiNichtGefunden << QStringList{"/opt/100%2 Mix/Cocktails.mdb"}
            << "Die Datei '/opt/100%2 Mix/Cocktails.mdb' wurde nicht gefunden.";
        QTest::newRow("Prozent am Ende") << fehlernummer::TabelleExistiert << QStringList{"temp%"}
                                         << "Die Tabelle 'temp%' existiert bereits.";
        QTest::newRow("Teil des Satzes")
            << fehlernummer::ZeileNichtEntfernbar << QStringList{"letzte nicht fixierte"}
            << "Die letzte nicht fixierte Zeile kann nicht entfernt werden.";
        QTest::newRow("ohne Platzhalter")
            << fehlernummer::KeinAktuellerDatensatz << QStringList{} << "Kein aktueller Datensatz.";
        QTest::newRow("Platzhalter ohne Argument bleibt")
            << fehlernummer::EintragFehlt << QStringList{}
            << "Das Objekt oder die Eigenschaft \"%1\" wurde nicht gefunden.";
        // A number inside the engine's range gets a general prefix, and the engine's own words
        // follow; a %1 in those words has to survive.
        QTest::newRow("Meldung der Engine")
            << fehlernummer::EngineBasis + 1 << QStringList{"near \"%1\": syntax error"}
            << "Datenbankfehler: near \"%1\": syntax error";
        QTest::newRow("Engine-Code mit eigenem Text")
            << fehlernummer::EngineNichtZuOeffnen << QStringList{"/tmp/a b"}
            << "Die Datei '/tmp/a b' kann nicht geöffnet werden.";
        QTest::newRow("unbekannte Nummer")
            << 12345 << QStringList{} << "Anwendungs- oder objektdefinierter Fehler";
        // One past EngineEnde the engine prefix must be gone. The argument x vanishes because the
        // general text has no place for it.
        QTest::newRow("knapp über der Engine") << fehlernummer::EngineEnde + 1 << QStringList{"x"}
                                               << "Anwendungs- oder objektdefinierter Fehler";
    }
    void meldungen() {
        QFETCH(int, nummer);
        QFETCH(QStringList, argumente);
        QFETCH(QString, meldung);
        QCOMPARE(Fehlermeldung(nummer, argumente), meldung);
        const Fehler fehler = Fehler::Aus(nummer, argumente, 2067);
        QCOMPARE(fehler.Nummer(), nummer);
        QCOMPARE(fehler.Beschreibung(), meldung);
        QCOMPARE(fehler.EngineCode(), 2067);
        // Decoding as UTF-8 matters for rows with umlauts, such as "geöffnet".
        QCOMPARE(QString::fromUtf8(fehler.what()), QString::number(nummer) + QStringLiteral(": ") + meldung);
    }

    void einsetzenInEinemSchritt() {
        // What an argument brings along is not looked at again.
        QCOMPARE(Einsetzen(QStringLiteral("%2 vor %1"), {QStringLiteral("%2"), QStringLiteral("x%1")}),
                 QStringLiteral("x%1 vor %2"));
        // A percent sign without a digit, %0 and a percent sign at the very end are plain text.
        QCOMPARE(Einsetzen(QStringLiteral("100% %1 %0 %"), {QStringLiteral("Saft")}),
                 QStringLiteral("100% Saft %0 %"));
    }

    // The constructor takes a finished text, so %1 stays even though it looks like a placeholder;
    // without a third argument the engine code is 0.
    void eigenerTextBleibt() {
        const Fehler fehler(fehlernummer::DoppelterSchluessel, QStringLiteral("Doppelter Schlüssel %1"));
        QCOMPARE(fehler.Beschreibung(), QStringLiteral("Doppelter Schlüssel %1"));
        QCOMPARE(fehler.EngineCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFehler)
#include "tst_Fehler.moc"
