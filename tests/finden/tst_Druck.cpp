// Recipe and drinks card as PDF, read back by poppler's pdftotext and pdfinfo: the recipe's lines
// whole and in order (also across pages), a full disk that leaves the earlier file as it was, and
// the card naming exactly what the setup window lists.
#include <QtTest>

#include "Prozesslauf.h"
#include "Testumgebung.h"
#include "VollePlatte.h"
#include "bar/MxZutaten.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "data/Ziele.h"
#include "druck/Druck.h"
#include "recipes/Druckdialoge.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Karte.h"
#include "sammlung/Rezeptinhalt.h"
#include "ui/Steuerelemente.h"

namespace {

// Arguments travel as a list without a shell, so a path with blanks such as "aus dem Fenster.pdf"
// stays one argument.
Lauf Werkzeug(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    return Abwarten(p);
}

// The final "-" sends the text to standard output, where the run collects it. A failing tool only
// logs a warning; the caller then notices by the text it misses.
QString Text(const QString& pdf) {
    const Lauf lauf = Werkzeug(QStringLiteral("pdftotext"),
                               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (lauf.code != 0) qWarning() << lauf.fehler;
    return lauf.aus;
}

// Multiline mode lets ^ and $ match at the "Pages:" line within the whole output. Without such a
// line the result is -1, which satisfies neither the one-page nor the several-page check.
int Seiten(const QString& pdf) {
    const Lauf lauf = Werkzeug(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(lauf.aus);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A file that cannot be opened reads as empty, the same as one without content.
QByteArray Inhalt(const QString& pfad) {
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A preparation of many words, far longer than a page.
QString LangeZubereitung() {
    QStringList woerter;
    // The running number makes each word different, so a word lost or swapped at a page break
    // cannot be hidden by an equal one.
    for (int i = 0; i < 1800; ++i) woerter << QStringLiteral("Schritt%1").arg(i);
    return woerter.join(u' ');
}

}  // namespace

class tst_Druck : public QObject, private Fensterprobe {
    Q_OBJECT

    int Rezept(TestDatenbank& db, const QString& name, const QString& zubereitung) {
        const int gin = db.Zutat(QStringLiteral("Gin"));
        const int wermut = db.Zutat(QStringLiteral("Trockener Wermut"));
        const int olive = db.Deko(QStringLiteral("Olive"));
        const int nr = db.Cocktail(name, QStringLiteral("Der König der Cocktails."), zubereitung,
                                   QStringLiteral("Sehr gut"), QStringLiteral("New York, um 1900"));
        // Both ingredients of this call print as one line. Together with the next call that makes
        // the two ingredient lines counted in the recipe test.
        db.Zutatenzeile(nr, gin, QStringLiteral("6 cl"), wermut, QStringLiteral("6 cl"));
        db.Zutatenzeile(nr, wermut, QStringLiteral("1 cl"), 0, QString(), true, QStringLiteral("sehr kalt"));
        db.Dekozeile(nr, olive, QStringLiteral("am Spieß"));
        return nr;
    }

private slots:
    void init() { Aufbauen(); }
    void cleanup() {
        // The functions set by the tests capture local variables by reference and must not outlive
        // them. QtTest calls cleanup() after a failed check too, so this is the place to drop
        // them.
        druckdialog::SetzeDateiwahl({});
        Abbauen(false);
    }

    void rezeptZeilenGanzUndInOrdnung_data() {
        QTest::addColumn<QString>("zubereitung");
        QTest::addColumn<bool>("mehrereSeiten");
        QTest::newRow("eine Seite") << QStringLiteral("Auf Eis rühren,\nin eine gekühlte Schale abseihen.")
                                    << false;
        QTest::newRow("länger als eine Seite") << LangeZubereitung() << true;
    }

    // Through the recipe window's "Als PDF…", the file chosen in place of the dialog.
    void rezeptZeilenGanzUndInOrdnung() {
        QFETCH(QString, zubereitung);
        QFETCH(bool, mehrereSeiten);
        Rezept(*datenbank_, QStringLiteral("Martini Spezial"), zubereitung);
        const QString ziel = datenbank_->Ordner() + QStringLiteral("/Rezept.pdf");
        QString vorgeschlagen;
        druckdialog::SetzeDateiwahl([&](QWidget*, const QString& vorschlag) {
            // The suggestion is kept for the check below, while the returned path sends the PDF
            // into the test's folder.
            vorgeschlagen = vorschlag;
            return ziel;
        });
        MxRezepte& fenster = MxRezepte::Instanz();
        fenster.Start(QStringLiteral("Martini Spezial"));
        fenster.BPdf->click();
        QVERIFY(vorgeschlagen.endsWith(QStringLiteral("/Martini Spezial.pdf")));
        QVERIFY(meldungen_->Prompts().isEmpty());

        // simplified() turns each run of white space, including line wraps and the form feed
        // between pages, into one blank. The expected lines get the same treatment, so the layout
        // does not affect the comparison.
        const QString gelesen = Text(ziel).simplified();
        const auto rezept = rezept::RezeptVon(datenbank_->Db(), QStringLiteral("Martini Spezial"));
        QVERIFY(rezept);
        qsizetype stelle = 0;
        int zeilen = 0;
        for (const rezept::Zeile& zeile : rezept->zeilen) {
            const QString text = zeile.Text().simplified();
            // An empty text would be found anywhere and would only raise the count.
            if (text.isEmpty()) continue;
            // The search starts where the previous line ended, which checks the order as well. In
            // "Gin Olive", finding "Olive" at 4 moves the position to 4 + 5 = 9, and a search for
            // "Gin" from there gives -1.
            const qsizetype gefunden = gelesen.indexOf(text, stelle);
            QVERIFY2(gefunden >= 0,
                     qPrintable(QStringLiteral("„%1“ fehlt nach Stelle %2").arg(text.left(80)).arg(stelle)));
            stelle = gefunden + text.size();
            ++zeilen;
        }
        // The fixed count keeps the loop from passing with few or no lines to look for.
        QCOMPARE(zeilen,
                 11);  // title, description, 3 headings, 2 ingredients, 1 decoration, preparation, 2 details
        const int seiten = Seiten(ziel);
        QVERIFY2(mehrereSeiten ? seiten > 1 : seiten == 1, qPrintable(QString::number(seiten)));
    }

    // The earlier file stays byte for byte, nothing is left beside it, and the window says why.
    void vollePlatteLaesstFruehereDatei() {
        Rezept(*datenbank_, QStringLiteral("Martini"), LangeZubereitung());
        const QString ziel = datenbank_->Ordner() + QStringLiteral("/Rezept.pdf");
        const auto rezept = rezept::RezeptVon(datenbank_->Db(), QStringLiteral("Martini"));
        // The earlier file is written before the limit applies and read back at once, as the state
        // to compare with at the end.
        druck::PdfAblegen(QByteArray("%PDF-1.4 frühere Datei\n"), ziel, true);
        const QByteArray frueher = Inhalt(ziel);
        const QByteArray pdf = druck::RezeptPdf(*rezept);
        VollePlatte platte;
        // The limit follows from the size of the new PDF: one of 40000 bytes gives 20000, so it
        // cannot be written whole.
        platte.Begrenzen(pdf.size() / 2);
        try {
            druck::PdfAblegen(pdf, ziel, true);
            QFAIL("Die Datei wurde trotz vollem Datenträger geschrieben.");
        } catch (const Fehler& f) {
            QCOMPARE(f.Nummer(), ziele::NichtGeschrieben);
            // The error has to name the target path, so that the user knows which file was meant.
            QVERIFY2(f.Beschreibung().contains(ziel), qPrintable(f.Beschreibung()));
        }
        // The same failure once more through the window, where it must end in a single message
        // instead of an exception.
        druckdialog::SetzeDateiwahl([&](QWidget*, const QString&) { return ziel; });
        MxRezepte::Instanz().Start(QStringLiteral("Martini"));
        MxRezepte::Instanz().BPdf->click();
        QCOMPARE(meldungen_->Prompts().size(), 1);
        QVERIFY(meldungen_->Prompts().first().startsWith(
            QStringLiteral("Die PDF-Datei ließ sich nicht schreiben.")));
        // The limit is lifted before the folder is examined.
        platte.Freigeben();
        QCOMPARE(Inhalt(ziel), frueher);
        // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
        // The database itself lives in this folder and is therefore expected.
        QCOMPARE(QDir(datenbank_->Ordner()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Cocktails.mdb"), QStringLiteral("Rezept.pdf")}));
    }

    // The card from the tool and from the setup window's "Karte…" names what the window lists.
    void karteNenntDieMixbaren() {
        TestDatenbank& db = *datenbank_;
        const int gin = db.Zutat(QStringLiteral("Gin"));
        const int tonic = db.Zutat(QStringLiteral("Tonic"));
        const int rum = db.Zutat(QStringLiteral("Rum"));
        const int sours = db.Gruppe(QStringLiteral("Longdrinks"));
        const auto cocktail = [&](const QString& name, QList<int> pflicht, bool inGruppe) {
            const int nr = db.Cocktail(name);
            // One ingredient line per entry, so a repeated number gives the cocktail two lines
            // with the same ingredient.
            for (const int z : pflicht) db.Zutatenzeile(nr, z, QStringLiteral("4 cl"));
            if (inGruppe) db.Mitglied(sours, nr);
        };
        cocktail(QStringLiteral("Gin Tonic"), {gin, tonic}, true);
        // Belongs to no group and must still appear on the card.
        cocktail(QStringLiteral("Gin pur"), {gin}, false);
        // Gin twice: the stock of gin alone has to be enough for both lines.
        cocktail(QStringLiteral("Äußerst trocken"), {gin, gin}, true);
        // Rum is never added to the stock of "Bar", so this one must be missing. That leaves the
        // three names expected in the window's list.
        cocktail(QStringLiteral("Rum Tonic"), {rum, tonic}, true);
        const int bar = db.Setup(QStringLiteral("Bar"));
        db.Vorrat(bar, gin);
        db.Vorrat(bar, tonic);
        db.Setup(QStringLiteral("Leer"));

        MxZutaten& fenster = MxZutaten::Instanz();
        fenster.Show();
        fenster.CSetup->SetText(QStringLiteral("Bar"));
        QStringList gelistet;
        for (int i = 0; i < fenster.LCocktails->ListCount(); ++i) gelistet << fenster.LCocktails->List(i);
        QCOMPARE(gelistet.size(), 3);

        // Includes "Rum Tonic", so that its wrong appearance on the card is noticed instead of
        // being filtered out.
        const QStringList alle{"Gin Tonic", "Gin pur", "Äußerst trocken", "Rum Tonic"};
        // Only lines that consist of a name alone count, and repeats are kept, so a cocktail
        // printed twice breaks the comparison. Sorting removes the card's own arrangement and
        // leaves the order of the window's list.
        const auto namenAufDerKarte = [&](const QString& pdf) {
            QStringList namen;
            for (const QString& zeile : Text(pdf).split(u'\n'))
                if (alle.contains(zeile.trimmed())) namen << zeile.trimmed();
            std::sort(namen.begin(), namen.end(),
                      [](const QString& a, const QString& b) { return db::Textvergleich(a, b) < 0; });
            return namen;
        };
        const QString ausWerkzeug = db.Ordner() + QStringLiteral("/karte.pdf");
        // A separate process works on the same database file, so the card here rests on what is
        // stored, not on the state of the window.
        const Lauf lauf = Werkzeug(QStringLiteral(MIXOTHEK_DB),
                                   {QStringLiteral("karte"), db.Pfad(), QStringLiteral("Bar"), ausWerkzeug});
        QVERIFY2(lauf.code == 0, qPrintable(lauf.alles()));
        QCOMPARE(namenAufDerKarte(ausWerkzeug), gelistet);
        QVERIFY(Text(ausWerkzeug).contains(QStringLiteral("Getränkekarte")));

        const QString ausFenster = db.Ordner() + QStringLiteral("/aus dem Fenster.pdf");
        druckdialog::SetzeDateiwahl([&](QWidget*, const QString&) { return ausFenster; });
        fenster.BKarte->click();
        QCOMPARE(namenAufDerKarte(ausFenster), gelistet);

        // A setup that mixes nothing: a message, no card.
        const QString leer = db.Ordner() + QStringLiteral("/leer.pdf");
        // With nothing to mix, the tool has to report it on standard error, exit with 1 and leave
        // no file.
        const Lauf leerLauf = Werkzeug(QStringLiteral(MIXOTHEK_DB),
                                       {QStringLiteral("karte"), db.Pfad(), QStringLiteral("Leer"), leer});
        QCOMPARE(leerLauf.code, 1);
        QVERIFY2(leerLauf.fehler.contains(QStringLiteral("lässt sich noch kein Cocktail mixen")),
                 qPrintable(leerLauf.fehler));
        QVERIFY(!QFileInfo::exists(leer));
        fenster.CSetup->SetText(QStringLiteral("Leer"));
        // A target is still supplied, so a card written by mistake would land at this path and be
        // caught below.
        druckdialog::SetzeDateiwahl([&](QWidget*, const QString&) { return leer; });
        fenster.BKarte->click();
        // Compares the whole list of messages, which also shows that the card for "Bar" raised
        // none.
        QCOMPARE(meldungen_->Prompts(), QStringList{karte::LeereKarte(QStringLiteral("Leer"))});
        QVERIFY(!QFileInfo::exists(leer));
    }
};

QTEST_MAIN(tst_Druck)
#include "tst_Druck.moc"
