// Field values as the windows convert them, and the errors they rely on.
#include <QtTest>

#include "Sammlung.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "data/Variant.h"

using db::Variant;
// Test data columns and QFETCH handle values through their meta type, so the type has to be
// declared before its first use in addColumn.
Q_DECLARE_METATYPE(db::Variant)

class TestVariant : public QObject {
    Q_OBJECT

private slots:
    void zuText_data() {
        QTest::addColumn<Variant>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("Null ist leer") << Variant() << "";
        QTest::newRow("Ganzzahl") << Variant(-42) << "-42";
        // 2^40 does not fit into 32 bits; a detour through int would lose the value.
        QTest::newRow("64 Bit") << Variant(qint64(1) << 40) << "1099511627776";
        // In binary the sum is slightly more than 0.3 and would show as 0.30000000000000004 with
        // all its digits. The text form has to be the short one.
        QTest::newRow("Kommazahl kurz") << Variant(0.1 + 0.2) << "0.3";
        QTest::newRow("wahr") << Variant(true) << "Wahr";
        QTest::newRow("falsch") << Variant(false) << "Falsch";
        QTest::newRow("Text bleibt") << Variant(" Grüne Fee ") << " Grüne Fee ";
    }
    void zuText() {
        QFETCH(Variant, wert);
        QFETCH(QString, text);
        QCOMPARE(wert.toString(), text);
    }

    // A fehler of 0 stands for success. Where an error is expected, ganz is 0, because the
    // variable in the test keeps its initial value.
    void zuZahl_data() {
        QTest::addColumn<Variant>("wert");
        QTest::addColumn<int>("ganz");
        QTest::addColumn<int>("fehler");
        QTest::newRow("Ganzzahl") << Variant(7) << 7 << 0;
        // A half goes to the even neighbour: 2.5 becomes 2, while 3.5 becomes 4. The usual
        // rounding away from zero would give 3 for the first.
        QTest::newRow("halb auf gerade ab") << Variant(2.5) << 2 << 0;
        QTest::newRow("halb auf gerade auf") << Variant(3.5) << 4 << 0;
        // Rounded to the nearest number; cutting off the fraction would give -1.
        QTest::newRow("negativ gerundet") << Variant(-1.6) << -2 << 0;
        QTest::newRow("Zahl als Text") << Variant(" 12 ") << 12 << 0;
        QTest::newRow("wahr ist 1") << Variant(true) << 1 << 0;
        QTest::newRow("Text ohne Zahl") << Variant("Gin") << 0 << fehlernummer::TypenUnvertraeglich;
        QTest::newRow("leerer Text") << Variant("") << 0 << fehlernummer::TypenUnvertraeglich;
        // Null and the empty text raise different errors, although both turn into the same empty
        // text in toString.
        QTest::newRow("Null") << Variant() << 0 << fehlernummer::UngueltigeVerwendungVonNull;
        // 2^33 = 8589934592 exceeds the largest int, 2147483647. It is reported as error 6 and not
        // cut down to its lower bits.
        QTest::newRow("zu groß für 32 Bit") << Variant(qint64(1) << 33) << 0 << 6;
    }
    void zuZahl() {
        QFETCH(Variant, wert);
        QFETCH(int, ganz);
        QFETCH(int, fehler);
        int gelesen = 0;
        // When toInt throws, the assignment does not take place and gelesen stays 0.
        QCOMPARE(Fehlernummer([&] { gelesen = wert.toInt(); }), fehler);
        QCOMPARE(gelesen, ganz);
    }

    void fehlertexteSindDeutsch() {
        try {
            Variant().toDouble();
            QFAIL("Null als Zahl muss scheitern");
        } catch (const Fehler& f) {
            // The number is written out here and not taken from a constant, so a renumbered
            // constant would be noticed.
            QCOMPARE(f.Nummer(), 94);
            QCOMPARE(f.Beschreibung(), QStringLiteral("Unzulässige Verwendung von Null"));
            QVERIFY(QByteArray(f.what()).contains("94"));
        }
        try {
            Variant("x").toBool();
            QFAIL("Text als Wahrheitswert muss scheitern");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), 13);
            QCOMPARE(f.Beschreibung(), QStringLiteral("Typen unverträglich"));
        }
    }

    // Every number other than 0 is true, also -1. Text is understood as a German or English truth
    // word or as a number; other text such as "x" raises error 13.
    void wahrheitswerte_data() {
        QTest::addColumn<Variant>("wert");
        QTest::addColumn<bool>("wahr");
        QTest::newRow("0") << Variant(0) << false;
        QTest::newRow("1") << Variant(1) << true;
        QTest::newRow("5 ist wahr") << Variant(5) << true;
        QTest::newRow("-1 ist wahr") << Variant(-1) << true;
        QTest::newRow("Text Wahr") << Variant("Wahr") << true;
        QTest::newRow("Text False") << Variant("False") << false;
        QTest::newRow("Text 0") << Variant("0") << false;
    }
    void wahrheitswerte() {
        QFETCH(Variant, wert);
        QFETCH(bool, wahr);
        QCOMPARE(wert.toBool(), wahr);
    }

    // Numbers and truth values compare by value across their types, but a text never equals a
    // number, even with the same digits. Unlike in SQL, Null equals Null; it does not equal the
    // empty text. Texts are compared with regard to case.
    void gleichheit() {
        QVERIFY(Variant(1) == Variant(qint64(1)));
        QVERIFY(Variant(2) == Variant(2.0));
        QVERIFY(Variant(true) == Variant(1));
        QVERIFY(!(Variant("1") == Variant(1)));
        QVERIFY(!(Variant() == Variant("")));
        QVERIFY(Variant() == Variant(nullptr));
        QVERIFY(!(Variant("gin") == Variant("Gin")));
    }

    // Character by character, as the forms' language upper-cases: the length never changes.
    void grossschreibung_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gross");
        QTest::newRow("Umlaute") << "äöü grüne fee"
                                 << "ÄÖÜ GRÜNE FEE";
        // The full Unicode rule would turn ß into SS and make the text longer by one character.
        QTest::newRow("ß bleibt ß") << "Straßenfeger"
                                    << "STRAßENFEGER";
        QTest::newRow("gemischt, mit Ziffern") << "GiN tOnIc 4cl"
                                               << "GIN TONIC 4CL";
        // The upper form lies outside Latin-1, at U+0178, so a fixed offset within that range
        // cannot find it.
        QTest::newRow("ÿ hat sein Großes anderswo") << "ÿ"
                                                    << "Ÿ";
        QTest::newRow("Ligatur bleibt ein Zeichen") << "ﬁzz"
                                                    << "ﬁZZ";
        QTest::newRow("Emoji") << "🍹 mojito 🍋"
                               << "🍹 MOJITO 🍋";
        // The letter takes two UTF-16 units, so the pair has to be upper-cased as one character.
        QTest::newRow("Buchstabe außerhalb der ersten Ebene") << "𐐨a"
                                                              << "𐐀A";
        // Half a pair on its own passes through unchanged, and the letter after it is still
        // upper-cased.
        QTest::newRow("einzelnes Surrogat") << QString(QChar(0xD83C)) + "a" << QString(QChar(0xD83C)) + "A";
        QTest::newRow("leer") << ""
                              << "";
    }
    void grossschreibung() {
        QFETCH(QString, text);
        QFETCH(QString, gross);
        QCOMPARE(db::Grossschreibung(text), gross);
    }

    void deutscheSortierung_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("vorzeichen");
        // By code point Ä would come after Z; here it sorts with A and so before B.
        QTest::newRow("Äpfel vor Birne") << "Äpfel"
                                         << "Birne" << -1;
        // Ä and A count as the same letter at first, p equals p, and then f comes before r.
        QTest::newRow("Apfel vor Äpfel vor Aprikose") << "Äpfel"
                                                      << "Aprikose" << -1;
        QTest::newRow("klein vor Zombie") << "apfel"
                                          << "Zombie" << -1;
        // A difference in case alone gives 0, so such names count as equal when sorting, though
        // not in the == of Variant.
        QTest::newRow("Groß/klein gleich") << "apfel"
                                           << "Apfel" << 0;
        QTest::newRow("Öl nach Obst") << "Öl"
                                      << "Obst" << 1;
        QTest::newRow("Zucker nach zitrone") << "Zucker"
                                             << "zitrone" << 1;
    }
    void deutscheSortierung() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, vorzeichen);
        QCOMPARE(db::Textvergleich(a, b), vorzeichen);
        // Swapping the sides has to flip the sign; a comparison without this symmetry would make
        // sorting unreliable. The results are compared as exactly -1, 0 or 1.
        QCOMPARE(db::Textvergleich(b, a), -vorzeichen);
    }
};

QTEST_GUILESS_MAIN(TestVariant)
#include "tst_Variant.moc"
