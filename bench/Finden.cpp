/*
 * Times the search, the shopping list, the recipe PDF and the drinks card against baselines that
 * do the same job with raw SQL or a bare QPdfWriter. Vergleichen runs both sides in turns, and the
 * lambda paar turns its medians into a table row; typing has no second side and is held against a
 * fixed 100 ms. The program side uses HauptModul::Datenbank, which must already be open, the
 * baselines a second, read-only connection. Where both sides leave a list or a count in outer
 * variables, these are compared, and a difference throws, so that no rows are returned.
 */
#include "Finden.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

#include "Rohzugriff.h"
#include "Sammlungsgenerator.h"
#include "Sortierung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "druck/Druck.h"
#include "recipes/MxSuche.h"
#include "sammlung/Einkaufsliste.h"
#include "sammlung/Karte.h"
#include "sammlung/Mixbarkeit.h"
#include "sammlung/Rezeptinhalt.h"
#include "sammlung/Suche.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/Steuerelemente.h"

namespace bench {

namespace {

QString ms(double wert) { return QString::number(wert, 'f', wert < 10 ? 2 : 1) + QStringLiteral(" ms"); }

// Compares entry by entry, order included, so a baseline has to sort as the program does. The
// message gives just the two lengths; equal numbers in it mean that names or their order differ.
void Gleich(const QStringList& programm, const QStringList& grundlinie, const QString& was) {
    if (programm != grundlinie)
        throw Fehler(fehlernummer::UngueltigesArgument,
                     QStringLiteral("%1: das Programm fand %2, die Grundlinie %3.")
                         .arg(was, QString::number(programm.size()), QString::number(grundlinie.size())));
}

// Steps the statement to its end and keeps column 0, so the name must be selected first and
// parameters bound before the call.
QStringList Namen(RohAnweisung& a) {
    QStringList namen;
    while (a.Schritt()) namen << a.Text(0);
    return namen;
}

// The most used ingredient: a search by it lists the most cocktails.
int HaeufigsteZutat(RohDatenbank& roh) {
    // An empty zutatenliste gives 0. Lines with a NULL zutat form a group of their own, which
    // SQLite also reads as the integer 0.
    RohAnweisung a(roh, "SELECT zutat FROM zutatenliste GROUP BY zutat ORDER BY count(*) DESC LIMIT 1");
    return a.Schritt() ? a.Ganzzahl(0) : 0;
}

// The lines of a recipe drawn on A4 by QPdfWriter straight into a file: each line in its font,
// wrapped at words, a new page where the next line does not fit.
void PdfDirekt(const rezept::Rezept& r, const QString& pfad) {
    QPdfWriter schreiber(pfad);
    // Size and margins are set before the painter starts, so that width() and height() describe
    // the area inside the margins from the first page on. maler is declared after schreiber and
    // thus destroyed first, which ends the painting while the writer still exists.
    schreiber.setPageSize(QPageSize(QPageSize::A4));
    schreiber.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    QPainter maler(&schreiber);
    const int breite = schreiber.width();
    qreal y = 0;
    for (const rezept::Zeile& z : r.zeilen) {
        QFont schrift(QStringLiteral("DejaVu Sans"));
        // The style holds an offset to 8 points: the card's title with 14 is set in 22 points, its
        // ingredients with 1 in 9.
        schrift.setPointSizeF(z.stil.groesse + 8);
        schrift.setBold(z.stil.fett);
        maler.setFont(schrift);
        const int ausrichtung = Qt::TextWordWrap | (z.stil.zentriert == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
        // An empty line is set as a space, so that it takes the height of its font and keeps the
        // gap.
        const QString text = z.Text().isEmpty() ? QStringLiteral(" ") : z.Text();
        // The rectangle has practically no lower end, so wrapped text is measured in full. Just
        // the height is used later, which still holds when y goes back to 0.
        const QRectF ort = maler.boundingRect(QRectF(0, y, breite, 1e9), ausrichtung, text);
        // Without y > 0 a line taller than the page would leave a blank page before it when it
        // already stands at the top.
        if (y > 0 && y + ort.height() > schreiber.height()) {
            schreiber.newPage();
            y = 0;
        }
        maler.drawText(QRectF(0, y, breite, ort.height()), ausrichtung, text);
        y += ort.height();
    }
}

// The card's lines the same way: title, setup, date, groups, names, ingredients.
void KarteDirekt(const karte::Karte& k, const QString& pfad) {
    // The card becomes the lines of a recipe, so that PdfDirekt can draw both; the font offsets
    // below are the ones it adds to 8.
    rezept::Rezept r;
    const auto zeile = [&r](const QString& text, qint32 groesse, bool mittig, bool fett) {
        r.zeilen.push_back({rezept::Rolle::Zubereitung, {groesse, mittig ? 1 : 0, fett}, {text}});
    };
    zeile(QStringLiteral("Getränkekarte"), 14, true, true);
    zeile(k.setup, 6, true, false);
    zeile(QDate::currentDate().toString(), 2, true, false);
    for (const karte::Abschnitt& a : k.abschnitte) {
        zeile(a.gruppe, 7, false, true);
        for (const karte::Getraenk& g : a.getraenke) {
            zeile(g.name, 3, false, true);
            zeile(g.zutaten.join(QStringLiteral(", ")), 1, false, false);
        }
    }
    PdfDirekt(r, pfad);
}

// How long the window went without handling an event while `schritte` ran one after the other,
// each followed by a wait longer than the typing delay: the longest gap between the ticks of a
// timer that asks to run every millisecond.
double LaengsteSperre(const std::vector<std::function<void()>>& schritte) {
    QElapsedTimer uhr;
    uhr.start();
    double letzte = 0, laengste = 0;
    // takt comes after the values its handler writes and is destroyed before them. It ticks only
    // while an event loop runs, so work that does not return to the loop shows as a gap.
    QTimer takt;
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        const double jetzt = double(uhr.nsecsElapsed()) / 1e6;
        laengste = std::max(laengste, jetzt - letzte);
        letzte = jetzt;
    });
    takt.start();
    for (const auto& schritt : schritte) {
        // Counts from the start of the step, not from the last tick: with a tick at 10 ms, a step
        // from 12 to 42 ms and the next tick at 42 ms, the gap is 30 ms and not 32.
        letzte = double(uhr.nsecsElapsed()) / 1e6;
        schritt();
        QEventLoop warten;
        // Work that the step put off runs inside this wait while takt ticks, so its blocking is
        // counted too.
        QTimer::singleShot(MxSuche::Verzoegerung * 3, &warten, &QEventLoop::quit);
        warten.exec();
    }
    return laengste;
}

}  // namespace

std::vector<Zeile> FindenMessen(const QString& pfad, const QString& kennwort, int runden) {
    // Progress goes to stderr, which leaves stdout to the table.
    QTextStream meldung(stderr);
    RohDatenbank roh(pfad, kennwort, true);
    db::Database& datenbank = *HauptModul::Datenbank;
    std::vector<Zeile> zeilen;
    // ziel is the highest ratio that counts as reached: with 1.3, 25 ms against 20 ms (1.25)
    // passes and 27 ms (1.35) does not.
    const auto paar = [&](const QString& was, const Ergebnis& e, double ziel) {
        zeilen.push_back({was, ms(e.programm), ms(e.grundlinie), e.Verhaeltnis(), ziel});
    };
    db::Recordset anzahl = datenbank.OpenRecordset(QStringLiteral("SELECT count(*) FROM cocktails"));
    const QString bei = QStringLiteral(" (N = %1)").arg(anzahl.Fields(0).Value().toLongLong());
    anzahl.Close();

    // The search: by a part of the name, and by an ingredient as ingredient or variation.
    meldung << "finden: suche" << Qt::endl;
    const int zutat = HaeufigsteZutat(roh);
    // The variable hides the namespace of the same name, but not in front of ::, where C++ ignores
    // variables; so suche::Kriterien below still compiles. The same goes for rezept and karte.
    suche::Suche suche(datenbank);
    struct Suchfall {
        QString was;
        suche::Kriterien kriterien;
        // Borrowed: a literal or the bytes of zutatSql, which therefore has to outlive faelle.
        const char* sql;
    };
    suche::Kriterien nachName;
    // Belongs to the 'ER' in the baseline's instr; change both together. SQLite's built-in upper()
    // folds ASCII letters alone, which is enough for these two.
    nachName.name = QStringLiteral("er");
    suche::Kriterien nachZutat;
    nachZutat.zutaten << zutat;
    const QByteArray zutatSql =
        QStringLiteral(
            "SELECT name FROM cocktails WHERE nr IN (SELECT cocktail FROM zutatenliste WHERE zutat = "
            "%1 UNION SELECT cocktail FROM zutatenliste WHERE variation = %1)")
            .arg(zutat)
            .toUtf8();
    const std::vector<Suchfall> faelle = {
        {QStringLiteral("Suchliste, Name enthält „er“"), nachName,
         "SELECT name FROM cocktails WHERE instr(upper(name), 'ER') > 0"},
        {QStringLiteral("Suchliste, eine Zutat (als Zutat oder Variation)"), nachZutat, zutatSql.constData()},
    };
    for (const Suchfall& f : faelle) {
        QStringList programm, grundlinie;
        // Each lambda runs runden + 1 times and overwrites its list, so the check below sees the
        // last run of both sides.
        const Ergebnis e = Vergleichen(runden, {{}, [&] { programm = suche.Namen(f.kriterien); }, {}},
                                       {{},
                                        [&] {
                                            // Preparing the statement and sorting the names are
                                            // part of the timed work, as the program's list has to
                                            // arrive in the same order.
                                            RohAnweisung a(roh, f.sql);
                                            grundlinie = SortiertNachSchluessel(Namen(a));
                                        },
                                        {}});
        Gleich(programm, grundlinie, f.was);
        meldung << "  " << f.was << ": " << programm.size() << " Cocktails" << Qt::endl;
        paar(f.was + bei, e, 1.3);
    }

    // Typing into the real window: a part of a name letter by letter, then the field emptied,
    // which lists every cocktail.
    meldung << "finden: tippen" << Qt::endl;
    MxSuche& fenster = MxSuche::Instanz();
    fenster.Show();
    std::vector<std::function<void()>> tippen;
    // The texts live in a temporary list, so each step keeps its own copy. The second "sou" takes
    // a letter back.
    for (const QString& text : {QStringLiteral("s"), QStringLiteral("so"), QStringLiteral("sou"),
                                QStringLiteral("sour"), QStringLiteral("sou"), QString()})
        tippen.push_back([&fenster, text] { fenster.EName->SetText(text); });
    std::vector<double> sperren;
    for (int i = 0; i < 3; ++i) sperren.push_back(LaengsteSperre(tippen));
    // The worst of three passes, not a median, since a single long stall is what the figure is
    // about.
    const double sperre = *std::max_element(sperren.begin(), sperren.end());
    // The baseline is a fixed limit, not a measurement: a stall of 80 ms gives the ratio 0.80 and
    // meets the goal 1, one of 130 ms gives 1.30 and misses it.
    zeilen.push_back({QStringLiteral("Tippen im Suchfenster, längste Sperre bis zur Liste") + bei, ms(sperre),
                      ms(100), sperre / 100, 1});
    // Comes after the last pass, because the steps in tippen reach the window through a reference.
    ui::AlleFormenVerwerfen();

    // The shopping list against the grouped statement of its ranking alone.
    for (const QString& setup : {QStringLiteral("Hausbar"), QStringLiteral("Große Bar")}) {
        meldung << "finden: einkaufsliste " << setup << Qt::endl;
        qsizetype programm = 0, grundlinie = 0;
        const Ergebnis e = Vergleichen(
            runden,
            {{},
             [&] { programm = qsizetype(einkauf::Einkaufsliste(datenbank, setup).eineFehlt.size()); },
             {}},
            {{},
             [&] {
                 // The inner query keeps the required lines whose ingredient is not in stock; min
                 // = max then leaves the cocktails that lack exactly one ingredient. Missing 7 and
                 // 7 counts, missing 7 and 9 does not. The IS NOT NULL matters: one NULL in the
                 // list would make NOT IN true for no row, and the result would be empty.
                 RohAnweisung a(roh,
                                "SELECT z.name, g.anzahl FROM (SELECT m.zutat, count(*) AS anzahl FROM "
                                "(SELECT min(b.zutat) AS "
                                "zutat FROM cocktails a INNER JOIN zutatenliste b ON a.nr = b.cocktail WHERE "
                                "b.pflicht = 1 AND "
                                "b.zutat NOT IN (SELECT d.zutat FROM zutatensetup c INNER JOIN "
                                "zutatensetupvorrat d ON c.nr = "
                                "d.setup WHERE c.name = ? AND d.zutat IS NOT NULL) GROUP BY b.cocktail "
                                "HAVING min(b.zutat) = "
                                "max(b.zutat)) m GROUP BY m.zutat) g INNER JOIN zutaten z ON g.zutat = z.nr "
                                "ORDER BY g.anzahl "
                                "DESC");
                 a.Binden(1, setup);
                 // The lambda runs many times and adds up, so without the reset the sum would grow
                 // with each run. Ganzzahl(1) is the second column, the number of cocktails per
                 // missing ingredient.
                 grundlinie = 0;
                 while (a.Schritt()) grundlinie += a.Ganzzahl(1);
             },
             {}});
        // Compares totals alone: the baseline's counts summed over the ingredients against the
        // program's single entries.
        if (programm != grundlinie)
            throw Fehler(fehlernummer::UngueltigesArgument,
                         QStringLiteral("Einkaufsliste %1: %2 gegen %3 fast mixbare Cocktails.")
                             .arg(setup)
                             .arg(programm)
                             .arg(grundlinie));
        paar(QStringLiteral("Einkaufsliste „%1“").arg(setup) + bei, e, 2);
    }

    // The probe's recipe and the card of the setup with about a thousand mixable cocktails.
    QTemporaryDir ordner;
    // The PDFs lie in a temporary directory that is deleted with its contents when ordner goes out
    // of scope, also after a throw.
    const QString rezeptPdf = ordner.filePath(QStringLiteral("rezept.pdf"));
    const QString direktPdf = ordner.filePath(QStringLiteral("direkt.pdf"));
    meldung << "finden: pdf" << Qt::endl;
    const QString probeName = Festnamen().probe;
    // Read once before the timing, so the figure covers setting and writing, not the database. The
    // name is fixed for generated collections; one without this recipe ends the run here.
    const std::optional<rezept::Rezept> rezept = rezept::RezeptVon(datenbank, probeName);
    if (!rezept) throw Fehler(fehlernummer::KeinAktuellerDatensatz, probeName);
    // Three times the rounds: runden = 5 gives 15 timed runs of each side.
    paar(QStringLiteral("Rezept als PDF") + bei,
         Vergleichen(runden * 3,
                     {{}, [&] { druck::PdfAblegen(druck::RezeptPdf(*rezept), rezeptPdf, true); }, {}},
                     {[&] { QFile::remove(direktPdf); }, [&] { PdfDirekt(*rezept, direktPdf); }, {}}),
         1.5);
    // The card of the setup with about a thousand mixable cocktails: set and written against the
    // same text drawn by a QPdfWriter straight into its file; and whole, read from the collection
    // too, against one read-only statement of the mixable names and the same drawing.
    meldung << "finden: karte" << Qt::endl;
    // Read outside the timing and shared by both card figures: it is what the baselines draw and
    // the count they are checked against.
    const karte::Karte karte = karte::KarteLesen(datenbank, QStringLiteral("Hausbar"));
    const QString kartePdf = ordner.filePath(QStringLiteral("karte.pdf"));
    // Captures karte and direktPdf by reference; both live to the end of the function. The old
    // file is removed untimed.
    const Ablauf direkt{[&] { QFile::remove(direktPdf); }, [&] { KarteDirekt(karte, direktPdf); }, {}};
    paar(QStringLiteral("Getränkekarte „Hausbar“ setzen und schreiben, %1 Cocktails").arg(karte.Anzahl()) +
             bei,
         Vergleichen(
             runden,
             {[&] { QFile::remove(kartePdf); },
              [&] { druck::PdfAblegen(druck::KartePdf(karte, QDate::currentDate()), kartePdf, false); },
              {}},
             direkt),
         2);
    paar(QStringLiteral("Getränkekarte „Hausbar“ ganz, mit dem Lesen") + bei,
         Vergleichen(
             runden,
             {[&] { QFile::remove(kartePdf); },
              [&] {
                  druck::PdfAblegen(druck::KartePdf(karte::KarteLesen(datenbank, QStringLiteral("Hausbar")),
                                                    QDate::currentDate()),
                                    kartePdf, false);
              },
              {}},
             {[&] { QFile::remove(direktPdf); },
              [&] {
                  // A cocktail is mixable when each required line finds its ingredient in stock:
                  // of 4 lines with 3 matches, count(d.zutat) is 3 and count(*) is 4, so it drops
                  // out. The setup condition has to stay in ON; in WHERE it would remove the
                  // unmatched lines, and the counts would always agree.
                  RohAnweisung a(
                      roh,
                      "SELECT c.name FROM cocktails c INNER JOIN (SELECT b.cocktail FROM zutatenliste b "
                      "LEFT JOIN zutatensetupvorrat d ON d.zutat = b.zutat AND d.setup = (SELECT nr FROM "
                      "zutatensetup WHERE name = ?) WHERE b.pflicht = 1 GROUP BY b.cocktail HAVING "
                      "count(d.zutat) = count(*)) m ON c.nr = m.cocktail");
                  a.Binden(1, QStringLiteral("Hausbar"));
                  // Checked in every run and inside the timed part; it compares the number of
                  // names, not the names themselves.
                  if (Namen(a).size() != karte.Anzahl())
                      throw Fehler(fehlernummer::UngueltigesArgument,
                                   QStringLiteral("Karte: andere Cocktails."));
                  KarteDirekt(karte, direktPdf);
              },
              {}}),
         2);
    return zeilen;
}

}  // namespace bench
