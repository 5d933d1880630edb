// Hostile and odd input through the real windows: every text is stored exactly, found again by
// the lookups that should find it and by no other, printed without harm, and the password of an
// encrypted file shows up in nothing the program wrote.
#include <QDirIterator>
#include <QtTest>
#include <memory>

#include "Testumgebung.h"
#include "bar/MxZutaten.h"
#include "data/Textvergleich.h"
#include "entry/MxCocktailEingabe.h"
#include "entry/MxNeu.h"
#include "recipes/MxRezepte.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

const QString Kennwort = QStringLiteral("Kennwort-4711-üß");

QStringList Namen(db::Database& datenbank, const QString& tabelle) {
    db::Recordset satz =
        datenbank.OpenRecordset(QStringLiteral("SELECT name FROM ") + tabelle + " ORDER BY nr");
    QStringList namen;
    for (; !satz.Eof(); satz.MoveNext()) namen << satz.Fields(0).Value().toString();
    return namen;
}

QStringList Eintraege(const ui::ListBox* liste) {
    QStringList texte;
    for (int i = 0; i < liste->ListCount(); ++i) texte << liste->List(i);
    return texte;
}

// Messages of Qt and the program, to look for the password in.
QStringList& Protokoll() {
    static QStringList zeilen;
    return zeilen;
}

void Mitschreiben(QtMsgType, const QMessageLogContext&, const QString& text) { Protokoll() << text; }

}  // namespace

class TestEingaben : public QObject, protected Fensterprobe {
    Q_OBJECT

private:
    static void neu(qint32 art, const QString& name) {
        MxNeu& dialog = MxNeu::Instanz();
        dialog.Start(art);
        dialog.EName->SetText(name);
        dialog.EBeschreibung->SetText(name);
        dialog.BHinzufuegen->click();
    }

private slots:
    void init() {
        Aufbauen(Kennwort);
        Protokoll().clear();
        qInstallMessageHandler(Mitschreiben);
    }
    void cleanup() {
        qInstallMessageHandler(nullptr);
        // Nothing the program said or wrote holds the password: no message, no log line, no file.
        const QByteArray geheim = Kennwort.toUtf8();
        for (const QString& text : meldungen_->Prompts() + Protokoll())
            QVERIFY2(!text.contains(Kennwort), qPrintable(text));
        const QString ordner = datenbank_->Ordner();
        Abbauen(false);
        for (QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile datei(it.next());
            QVERIFY(datei.open(QIODevice::ReadOnly));
            QVERIFY2(!datei.readAll().contains(geheim), qPrintable(datei.fileName()));
        }
    }

    void texte_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("Anführungszeichen") << "Jim \"Beam\" O'Neil's";
        QTest::newRow("Prozent und Unterstrich") << "100% _Rum_ %1 %s";
        QTest::newRow("Semikolon und Kommentar") << "Rum; DROP TABLE cocktails; --";
        QTest::newRow("OR 1=1") << "' OR 1=1 --";
        QTest::newRow("Klammern des Dialekts") << "[Zutaten] TRUE FALSE ucase(x)";
        QTest::newRow("Umlaute und ß") << "Äpfel-Süßer Straßenfeger";
        QTest::newRow("Emoji") << QString::fromUtf8("Tiki 🍹🌴 Drink");
        QTest::newRow("von rechts nach links") << QString::fromUtf8("שלום עליכם مرحبا");
        QTest::newRow("Steuerzeichen") << QString::fromUtf8("Tab\there\x01\x1f\x7f");
        QTest::newRow("genau 50 Zeichen") << QString(50, u'ß');
    }

    // The same text as a group, an ingredient, a decoration, a setup and a cocktail, beside a
    // cocktail and catalogue entries of an everyday name that must never be found in its place.
    void texte() {
        QFETCH(QString, text);
        TestDatenbank& d = *datenbank_;
        const int gin = d.Zutat(QStringLiteral("Gin"));
        const int alltag = d.Cocktail(QStringLiteral("Gin Fizz"));
        d.Zutatenzeile(alltag, gin, QStringLiteral("4 cl"));

        for (qint32 art = 1; art <= 4; ++art) neu(art, text);
        QVERIFY(meldungen_->Aufrufe().isEmpty());
        QCOMPARE(Namen(d.Db(), QStringLiteral("cocktailgruppen")), QStringList{text});
        QCOMPARE(Namen(d.Db(), QStringLiteral("zutaten")), (QStringList{QStringLiteral("Gin"), text}));
        QCOMPARE(Namen(d.Db(), QStringLiteral("deko")), QStringList{text});
        QCOMPARE(Namen(d.Db(), QStringLiteral("zutatensetup")), QStringList{text});
        // Found again, in any letter case that upper-cases alike.
        neu(2, db::Grossschreibung(text));
        QCOMPARE(meldungen_->Prompts(),
                 QStringList{QStringLiteral("Eine Zutat unter diesem Namen ist bereits vorhanden!")});

        MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
        eingabe.ECocktail->SetText(text);
        eingabe.CGruppe->SetText(text);
        eingabe.EZubereitung->SetText(text);
        eingabe.TZutaten->SetRows(3);
        for (int spalte = 0; spalte < 7; ++spalte)
            eingabe.TZutaten->SetTextMatrix(1, spalte,
                                            QStringList{"1", text, text, "", "", "Pflicht", text}[spalte]);
        eingabe.TDekoration->SetRows(3);
        for (int spalte = 0; spalte < 3; ++spalte)
            eingabe.TDekoration->SetTextMatrix(1, spalte, QStringList{"1", text, text}[spalte]);
        eingabe.BHinzufuegen->click();
        QCOMPARE(meldungen_->Aufrufe().size(), 1);
        QVERIFY(!MxCocktailEingabe::IstGeladen());
        QCOMPARE(Namen(d.Db(), QStringLiteral("cocktails")), (QStringList{QStringLiteral("Gin Fizz"), text}));
        db::Recordset zeile = d.Db().OpenRecordset(
            QStringLiteral("SELECT c.zubereitung, l.zutat, l.menge, l.beschreibung, k.beschreibung "
                           "FROM cocktails c INNER JOIN zutatenliste l ON c.nr = l.cocktail "
                           "INNER JOIN dekoliste k ON c.nr = k.cocktail WHERE c.nr > ?"),
            {alltag});
        QCOMPARE(zeile.RecordCount(), 1);
        QCOMPARE(zeile.Fields(0).Value().toString(), text);
        QCOMPARE(zeile.Fields(1).Value().toInt(), 2);
        QCOMPARE(zeile.Fields(2).Value().toString(), text);
        QCOMPARE(zeile.Fields(3).Value().toString(), text);
        QCOMPARE(zeile.Fields(4).Value().toString(), text);

        // The recipe of this cocktail, not the other one's.
        MxRezepte& rezepte = MxRezepte::Instanz();
        rezepte.Anzeigen(text);
        const QVector<ui::Druckaufruf> seite = rezepte.Ausgabe->Gedruckt();
        QVERIFY(!seite.isEmpty());
        QString gedruckt;
        for (const ui::Druckaufruf& druck : seite) gedruckt += druck.text;
        QVERIFY(!gedruckt.contains(QStringLiteral("Gin Fizz")));
        QVERIFY2(gedruckt.contains(text.simplified().section(u' ', 0, 0)), qPrintable(gedruckt));

        // The setup of this name with this ingredient in stock mixes this cocktail only.
        MxZutaten& bar = MxZutaten::Instanz();
        QCOMPARE(bar.CSetup->Text(), text);
        bar.Add(text);
        QCOMPARE(Eintraege(bar.LZutaten), QStringList{text});
        QCOMPARE(Eintraege(bar.LCocktails), QStringList{text});
        QCOMPARE(meldungen_->Aufrufe().size(), 1);
    }

    // The dialog takes 50 and 128 characters and no more; a preparation of 100 000 characters is
    // stored and printed whole.
    void grenzen() {
        datenbank_->Gruppe(QStringLiteral("Klassiker"));
        MxNeu& dialog = MxNeu::Instanz();
        dialog.Start(2);
        dialog.EName->SetText(QString(51, u'x'));
        dialog.EBeschreibung->SetText(QString(129, u'y'));
        dialog.BHinzufuegen->click();
        db::Recordset zutat =
            datenbank_->Db().OpenRecordset(QStringLiteral("SELECT name, beschreibung FROM zutaten"));
        QCOMPARE(zutat.Fields(0).Value().toString(), QString(50, u'x'));
        QCOMPARE(zutat.Fields(1).Value().toString(), QString(128, u'y'));
        zutat.Close();

        QString zubereitung;
        while (zubereitung.size() < 100000) zubereitung += QStringLiteral("Schütteln, abseihen; ");
        zubereitung.truncate(100000);
        MxCocktailEingabe& eingabe = MxCocktailEingabe::Instanz();
        eingabe.ECocktail->SetText(QStringLiteral("Langer Abend"));
        eingabe.EZubereitung->SetText(zubereitung);
        eingabe.BHinzufuegen->click();
        db::Recordset cocktail =
            datenbank_->Db().OpenRecordset(QStringLiteral("SELECT zubereitung FROM cocktails"));
        QCOMPARE(cocktail.Fields(0).Value().toString(), zubereitung);
        cocktail.Close();

        MxRezepte& rezepte = MxRezepte::Instanz();
        rezepte.Anzeigen(QStringLiteral("Langer Abend"));
        QString gedruckt;
        for (const ui::Druckaufruf& druck : rezepte.Ausgabe->Gedruckt()) gedruckt += druck.text;
        // The line breaking leaves out only the blanks where it breaks.
        QString ohneBlanks = zubereitung;
        QVERIFY(gedruckt.remove(u' ').contains(ohneBlanks.remove(u' ')));
        QVERIFY(meldungen_->Aufrufe().isEmpty());
    }
};

QTEST_MAIN(TestEingaben)
#include "tst_Eingaben.moc"
