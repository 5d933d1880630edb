// mixothek-bench: the program's figures on synthetic collections of 10 000 and 100 000
// cocktails, each beside the least work that gives the same result on the same file, and the
// table of ratios. The real windows are driven on the offscreen platform; start-up and memory
// are measured as whole processes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <thread>

#include "Finden.h"
#include "Messung.h"
#include "Rohzugriff.h"
#include "Sammlungsgenerator.h"
#include "Sortierung.h"
#include "bar/MxZutaten.h"
#include "data/Dateipruefung.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "data/Textvergleich.h"
#include "entry/MxCocktailEingabe.h"
#include "recipes/MxRezepte.h"
#include "sammlung/Web.h"
#include "start/HauptModul.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"

namespace {

// The number a lookup by name finds, 0 for none; the statement is ready for the next lookup.
int nummer(bench::RohAnweisung& a, const QString& name) {
    a.Binden(1, name);
    const int nr = a.Schritt() ? a.Ganzzahl(0) : 0;
    a.Zuruecksetzen();
    return nr;
}

using bench::Ablauf;
using bench::Ergebnis;

const QString Kennwort = QStringLiteral("Mess-Kennwort 1");
// Bumped whenever the generator writes other rows, so that a kept file is never stale.
constexpr int Generatorstand = 1;

QTextStream& meldung() {
    static QTextStream s(stderr);
    return s;
}

// The schema as the program writes it today: a kept file made with another one (before an index
// was added, say) would measure the old plans, so it is made anew.
QString Schemakennung() {
    QTemporaryDir ordner;
    auto leer = db::DatenbankErstellen(ordner.filePath(QStringLiteral("leer.mdb")), QString());
    db::Recordset satz = leer->OpenRecordset(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY type, name"));
    QByteArray alles;
    for (; !satz.Eof(); satz.MoveNext()) alles += satz.Fields(0).Value().toString().toUtf8() + '\n';
    return QString::fromLatin1(QCryptographicHash::hash(alles, QCryptographicHash::Sha256).toHex().left(8));
}

// The key of a collection written encrypted or not.
QString KennwortFuer(bool verschluesselt) { return verschluesselt ? Kennwort : QString(); }

// Made once per generator version, schema and encryption and kept in the build folder; each run
// works on a copy, since the save figure adds cocktails.
QString Sammlung(const QString& vorrat, const QString& arbeit, int n, bench::Sammlungsangaben& angaben,
                 bool verschluesselt = true) {
    static const QString schema = Schemakennung();
    const QString name = QStringLiteral("sammlung-%1-v%2-%3%4.mdb")
                             .arg(n)
                             .arg(Generatorstand)
                             .arg(schema, verschluesselt ? QString() : QStringLiteral("-offen"));
    const QString gespeichert = QDir(vorrat).filePath(name);
    bench::Sammlungsauftrag auftrag;
    auftrag.cocktails = n;
    auftrag.kennwort = KennwortFuer(verschluesselt);
    if (!QFileInfo::exists(gespeichert)) {
        meldung() << "Erzeuge " << n << " Cocktails …" << Qt::endl;
        QDir().mkpath(vorrat);
        // Written under another name first: a run broken off leaves no half file to be kept.
        const QString neu = gespeichert + QStringLiteral(".neu");
        QFile::remove(neu);
        bench::SammlungErzeugen(neu, auftrag);
        QFile::rename(neu, gespeichert);
    }
    angaben = bench::Festnamen();
    angaben.cocktails = n;
    const QString kopie =
        QDir(arbeit).filePath(QStringLiteral("Cocktails-%1%2.mdb")
                                  .arg(n)
                                  .arg(verschluesselt ? QString() : QStringLiteral("-offen")));
    QFile::remove(kopie);
    if (!QFile::copy(gespeichert, kopie))
        throw Fehler(fehlernummer::DateiFehlt, QStringLiteral("Kopie von %1 misslang.").arg(gespeichert));
    return kopie;
}

void Oeffnen(const QString& pfad, const QString& kennwort = Kennwort) {
    ui::AlleFormenVerwerfen();
    HauptModul::Datenbank.reset();
    HauptModul::Arbeitsbereich =
        db::CreateWorkspace(QStringLiteral("#Default Workspace#"), QStringLiteral("admin"), QString());
    HauptModul::Datenbank = HauptModul::Arbeitsbereich->OpenDatabase(
        pfad, false, false, kennwort.isEmpty() ? QString() : QStringLiteral(";pwd=") + kennwort);
}

// --nur A,B: only these figures (for profiling one of them); the others read 0.
QStringList& Auswahl() {
    static QStringList auswahl;
    return auswahl;
}
bool Gewaehlt(const QString& teil) { return Auswahl().isEmpty() || Auswahl().contains(teil); }

QString ms(double wert) { return QString::number(wert, 'f', wert < 10 ? 2 : 1) + QStringLiteral(" ms"); }

// ---- the figures at one size ----

struct Groesse {
    int n = 0;
    Ergebnis rezeptfenster;
    Ergebnis anzeigen;
    Ergebnis langtext;  // 100 000 against 10 000 characters, both the program's
    std::vector<std::pair<QString, Ergebnis>> suche;
    std::vector<std::pair<QString, Ergebnis>> sucheGezeigt;  // until the list has been drawn
    // Whole, against a baseline that also writes tempA and tempB with plain statements.
    std::vector<std::pair<QString, Ergebnis>> sucheMitTabellen;
    Ergebnis aufklappen;
    Ergebnis speichern;
    Ergebnis aendern;    // the probe opened for change
    Ergebnis aenderung;  // the changed probe saved
    Ergebnis pruefung;
    Ergebnis hintergrund;  // the check beside the menu, until it has passed
    Ergebnis homepage;     // only at 10 000 cocktails
};

class Lauf {
public:
    Lauf(QString pfad, bench::Sammlungsangaben angaben, int runden, const QString& kennwort = Kennwort)
        : pfad_(std::move(pfad)),
          a_(std::move(angaben)),
          runden_(runden),
          kennwort_(kennwort),
          roh_(pfad_, kennwort, false) {
        Oeffnen(pfad_, kennwort);
    }

    Groesse Alles() {
        Groesse g;
        g.n = a_.cocktails;
        const auto teil = [&](const char* name) {
            if (!Gewaehlt(QString::fromLatin1(name))) return false;
            meldung() << "N = " << g.n << ": " << name << Qt::endl;
            return true;
        };
        if (teil("rezeptfenster")) g.rezeptfenster = Rezeptfenster();
        if (teil("anzeigen")) g.anzeigen = Anzeigen();
        if (teil("langtext")) g.langtext = Langtext();
        if (teil("aufklappen")) g.aufklappen = Aufklappen();
        if (teil("suche"))
            Suchen(g);
        else
            for (const QString& setup : a_.setups) g.suche.emplace_back(setup, Ergebnis{});
        if (teil("speichern")) g.speichern = Speichern();
        if (teil("aendern")) g.aendern = AendernOeffnen();
        if (teil("aenderung")) g.aenderung = AenderungSpeichern();
        if (teil("pruefung")) g.pruefung = Pruefung();
        if (teil("pruefung")) g.hintergrund = Hintergrundpruefung();
        if (a_.cocktails == 10000 && teil("homepage")) g.homepage = Homepage();
        ui::AlleFormenVerwerfen();
        return g;
    }

    // The search for every setup: whole and until the list is shown.
    void Suchen(Groesse& g) {
        for (const QString& setup : a_.setups) {
            Ergebnis mitTabellen;
            const auto [ganz, gezeigt] = Suche(setup, mitTabellen);
            g.suche.emplace_back(setup, ganz);
            g.sucheGezeigt.emplace_back(setup, gezeigt);
            g.sucheMitTabellen.emplace_back(setup, mitTabellen);
        }
    }

private:
    // Opening the recipe window: load (all names into CCocktail), show, idle.
    Ergebnis Rezeptfenster() {
        const Ablauf programm{{},
                              [] {
                                  MxRezepte::Instanz().Show();
                                  bench::BisLeerlauf();
                              },
                              [] {
                                  MxRezepte::Instanz().Unload();
                                  bench::BisLeerlauf();
                              }};
        std::unique_ptr<QWidget> fenster;
        const Ablauf grundlinie{{},
                                [&] {
                                    fenster = std::make_unique<QWidget>();
                                    fenster->resize(629, 480);  // the recipe window's 9435 × 7200 twips
                                    auto* modell = new QStringListModel(fenster.get());
                                    auto* liste = new QComboBox(fenster.get());
                                    liste->setGeometry(112, 8, 201, 24);
                                    bench::RohAnweisung namen(roh_, "SELECT name FROM cocktails");
                                    QStringList alle;
                                    while (namen.Schritt()) alle << namen.Text(0);
                                    modell->setStringList(bench::SortiertNachSchluessel(alle));
                                    liste->setModel(modell);
                                    fenster->show();
                                    bench::BisLeerlauf();
                                },
                                [&] {
                                    fenster.reset();
                                    bench::BisLeerlauf();
                                }};
        return bench::Vergleichen(runden_, programm, grundlinie);
    }

    // One line of the recipe as the window prints it: points, centred, bold.
    struct Rezeptzeile {
        QString text;
        double punkte;
        bool mittig;
        bool fett;
    };

    // The recipe's rows by indexed lookups, in the lines and fonts the recipe window prints.
    std::vector<Rezeptzeile> RezeptRoh(const QString& name) {
        bench::RohAnweisung cocktail(
            roh_,
            "SELECT nr, name, beschreibung, zubereitung, bewertung, erfinder, url, "
            "bewertung IS NULL, erfinder IS NULL, url IS NULL FROM cocktails WHERE name = ?");
        cocktail.Binden(1, name);
        if (!cocktail.Schritt()) throw Fehler(fehlernummer::KeinAktuellerDatensatz, name);
        const int nr = cocktail.Ganzzahl(0);
        std::vector<Rezeptzeile> z;
        const auto leer = [&z] { z.push_back({QString(), 9, false, false}); };
        const auto text = [&z](const QString& t) { z.push_back({t, 9, false, false}); };
        const auto ueberschrift = [&z](const char* t, bool mittig) {
            z.push_back({QString::fromUtf8(t), 10, mittig, true});
        };
        z.push_back({cocktail.Text(1), 14, true, true});
        leer();
        if (const QString beschreibung = cocktail.Text(2); !beschreibung.isEmpty()) {
            z.push_back({beschreibung, 9, false, true});
            leer();
        }
        QStringList details;
        for (int spalte = 4; spalte <= 6; ++spalte)
            if (cocktail.Ganzzahl(spalte + 3) == 0) details << cocktail.Text(spalte);
        const QString zubereitung = cocktail.Text(3);
        cocktail.Zuruecksetzen();
        ueberschrift("Zutaten", false);
        leer();
        bench::RohAnweisung zeilen(
            roh_,
            "SELECT a.name, b.menge, b.variation, b.variationsmenge, b.beschreibung FROM "
            "zutaten a INNER JOIN zutatenliste b ON a.nr = b.zutat WHERE b.cocktail = ?");
        bench::RohAnweisung variation(roh_, "SELECT name FROM zutaten WHERE nr = ?");
        zeilen.Binden(1, nr);
        while (zeilen.Schritt()) {
            QString zeile = zeilen.Text(1) + QLatin1Char(' ') + zeilen.Text(0);
            if (zeilen.Ganzzahl(2) != 0) {
                variation.Binden(1, zeilen.Ganzzahl(2));
                if (variation.Schritt())
                    zeile += QStringLiteral(" oder ") + variation.Text(0) + QLatin1Char(' ') + zeilen.Text(3);
                variation.Zuruecksetzen();
            }
            if (!zeilen.Text(4).isEmpty()) zeile += QStringLiteral(" (") + zeilen.Text(4) + QLatin1Char(')');
            text(zeile);
        }
        leer();
        leer();
        ueberschrift("Dekoration", false);
        leer();
        bench::RohAnweisung dekos(
            roh_,
            "SELECT a.name, b.beschreibung FROM deko a INNER JOIN dekoliste b ON a.nr = b.deko "
            "WHERE b.cocktail = ?");
        dekos.Binden(1, nr);
        while (dekos.Schritt())
            text(dekos.Text(0) + (dekos.Text(1).isEmpty()
                                      ? QString()
                                      : QStringLiteral(" (") + dekos.Text(1) + QStringLiteral(") ")));
        leer();
        leer();
        ueberschrift("Zubereitung", true);
        leer();
        text(zubereitung);
        leer();
        for (const QString& d : details) text(d);
        return z;
    }

    // The least surface that shows such lines: each line laid out with word wrap in its font,
    // drawn on a white widget of the printing surface's size, the part shown moved by a scroll
    // bar beside it when the page is taller.
    class Rezeptflaeche final : public QWidget {
    public:
        explicit Rezeptflaeche(QWidget* eltern) : QWidget(eltern), leiste_(Qt::Vertical, eltern) {
            setAttribute(Qt::WA_OpaquePaintEvent);
            setGeometry(8, 40, 617, 433);  // Ausgabe's 9255 × 6495 twips
            leiste_.setGeometry(625, 40, style()->pixelMetric(QStyle::PM_ScrollBarExtent), 433);
            leiste_.hide();
            QObject::connect(&leiste_, &QScrollBar::valueChanged, this, [this] { update(); });
        }
        void Zeigen(std::vector<Rezeptzeile> zeilen) {
            zeilen_ = std::move(zeilen);
            orte_.clear();
            schriften_.clear();
            qreal y = 0;
            for (const Rezeptzeile& z : zeilen_) {
                schriften_.push_back(ui::Schrift(QStringLiteral("MS Sans Serif"), z.punkte, z.fett));
                const QFontMetricsF masse(schriften_.back(), this);
                const QRectF ort =
                    z.text.isEmpty() ? QRectF(0, y, width(), masse.height())
                                     : masse.boundingRect(QRectF(0, y, width(), 1e6), Ausrichtung(z), z.text);
                orte_.push_back(QRectF(0, y, width(), ort.height()));
                y += ort.height();
            }
            const int mehr = std::max(0, static_cast<int>(std::ceil(y)) - height());
            leiste_.setRange(0, mehr);
            leiste_.setPageStep(height());
            leiste_.setValue(0);
            leiste_.setVisible(mehr > 0);
            update();
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter maler(this);
            maler.fillRect(rect(), Qt::white);
            maler.translate(0, -leiste_.value());
            const QRectF sichtbar(0, leiste_.value(), width(), height());
            for (size_t i = 0; i < zeilen_.size(); ++i) {
                if (!orte_[i].intersects(sichtbar) || zeilen_[i].text.isEmpty()) continue;
                maler.setFont(schriften_[i]);
                maler.drawText(orte_[i], Ausrichtung(zeilen_[i]), zeilen_[i].text);
            }
        }

    private:
        static int Ausrichtung(const Rezeptzeile& z) {
            return Qt::TextWordWrap | Qt::AlignTop | (z.mittig ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        QScrollBar leiste_;
        std::vector<Rezeptzeile> zeilen_;
        std::vector<QRectF> orte_;
        std::vector<QFont> schriften_;
    };

    Ablauf RezeptGrundlinie(const QString& name, Rezeptflaeche& flaeche) {
        return {{},
                [this, name, &flaeche] {
                    flaeche.Zeigen(RezeptRoh(name));
                    bench::BisLeerlauf();
                },
                {}};
    }

    static Ablauf RezeptProgramm(const QString& name) {
        return {{},
                [name] {
                    MxRezepte::Instanz().Anzeigen(name);
                    bench::BisLeerlauf();
                },
                {}};
    }

    void RezeptfensterBereit() {
        MxRezepte::Instanz().Show();
        bench::BisLeerlauf();
    }

    Ergebnis Anzeigen() {
        RezeptfensterBereit();
        QWidget fenster;
        fenster.resize(MxRezepte::Instanz().size());  // with room for the scroll bar
        Rezeptflaeche flaeche(&fenster);
        fenster.show();
        bench::BisLeerlauf();
        return bench::Vergleichen(runden_ * 3, RezeptProgramm(a_.probe), RezeptGrundlinie(a_.probe, flaeche));
    }

    Ergebnis Langtext() {
        RezeptfensterBereit();
        return bench::Vergleichen(runden_, RezeptProgramm(a_.probeLang100000),
                                  RezeptProgramm(a_.probeLang10000));
    }

    // The recipe window's drop-down with all names against a plain QComboBox on a list model of
    // the same items, set as the program's box is: the list below the box (not the menu-like
    // popup that sizes itself to every item), items of one height, eight rows, a scroll bar.
    Ergebnis Aufklappen() {
        RezeptfensterBereit();
        QComboBox* programmliste = MxRezepte::Instanz().CCocktail;
        QStringList eintraege;
        eintraege.reserve(programmliste->count());
        for (int i = 0; i < programmliste->count(); ++i) eintraege << programmliste->itemText(i);
        class Listenstil final : public QProxyStyle {
        public:
            int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* antwort) const override {
                if (hinweis == QStyle::SH_ComboBox_Popup) return 0;
                return QProxyStyle::styleHint(hinweis, option, widget, antwort);
            }
        };
        // Declared before the box, so that they outlive it.
        Listenstil stil;
        QStringListModel modell(eintraege);
        QWidget fenster;
        fenster.resize(629, 480);
        QComboBox schlicht(&fenster);
        schlicht.setStyle(&stil);
        schlicht.setModel(&modell);
        schlicht.setMaxVisibleItems(8);
        if (auto* liste = qobject_cast<QListView*>(schlicht.view())) liste->setUniformItemSizes(true);
        schlicht.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        schlicht.setGeometry(112, 8, 201, 24);
        fenster.show();
        bench::BisLeerlauf();
        const auto aufklappen = [](QComboBox* liste) {
            return Ablauf{{},
                          [liste] {
                              liste->showPopup();
                              bench::BisLeerlauf();
                              // A list that did not open would measure nothing.
                              if (!liste->view()->isVisible() || liste->view()->model()->rowCount() < 2)
                                  throw Fehler(fehlernummer::UngueltigesArgument,
                                               QStringLiteral("Die Liste ging nicht auf."));
                          },
                          [liste] {
                              liste->hidePopup();
                              bench::BisLeerlauf();
                          }};
        };
        return bench::Vergleichen(runden_ * 2, aufklappen(programmliste), aufklappen(&schlicht));
    }

    // The times at which a list view was drawn during one run, with the entries it held then.
    struct Zeichnungen : QObject {
        QElapsedTimer uhr;
        std::vector<std::pair<double, int>> marken;
        std::function<int()> anzahl;
        Zeichnungen(QAbstractItemView* ansicht, std::function<int()> zaehlen) : anzahl(std::move(zaehlen)) {
            ansicht->viewport()->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* ereignis) override {
            if (ereignis->type() == QEvent::Paint)
                marken.emplace_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6, anzahl());
            return false;
        }
        void Beginnen() {
            marken.clear();
            uhr.start();
        }
        // When the list was first drawn whole (the run's total when it never was).
        double Gezeigt(int eintraege) const {
            for (const auto& [ms, n] : marken)
                if (n == eintraege) return ms;
            return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        }
    };

    // The setup window's search (the scratch tables written, LCocktails filled and drawn) for one
    // setup, against one read-only statement giving the same names, sorted into a plain list view
    // and drawn. Both whole (until idle) and until the list was first drawn in full, each against
    // the baseline's whole run.
    std::pair<Ergebnis, Ergebnis> Suche(const QString& setup, Ergebnis& mitTabellen) {
        MxZutaten& fenster = MxZutaten::Instanz();
        fenster.Show();
        bench::BisLeerlauf();
        for (int i = 0; i < fenster.CSetup->count(); ++i)
            if (fenster.CSetup->List(i) == setup) fenster.CSetup->SetListIndex(i);
        bench::BisLeerlauf();
        QListView ansicht;
        QStringListModel modell;
        ansicht.setModel(&modell);
        ansicht.resize(257, 228);
        ansicht.show();
        bench::BisLeerlauf();
        QStringList gefunden;
        Zeichnungen imFensterGezeichnet(fenster.LCocktails,
                                        [&fenster] { return fenster.LCocktails->count(); });
        std::vector<double> gezeigt;
        const Ablauf programm{{},
                              [&] {
                                  imFensterGezeichnet.Beginnen();
                                  fenster.InitCocktails();
                                  bench::BisLeerlauf();
                                  gezeigt.push_back(imFensterGezeichnet.Gezeigt(fenster.LCocktails->count()));
                              },
                              {}};
        const Ablauf grundlinie{
            {},
            [&] {
                bench::RohAnweisung abfrage(
                    roh_,
                    // Grouped along the index on zutatenliste.cocktail: a cocktail is mixable
                    // when every mandatory line has its ingredient in stock.
                    "SELECT c.name FROM cocktails c INNER JOIN (SELECT b.cocktail FROM zutatenliste b "
                    "LEFT JOIN zutatensetupvorrat d ON d.zutat = b.zutat AND d.setup = "
                    "(SELECT nr FROM zutatensetup WHERE name = ?) WHERE b.pflicht = 1 "
                    "GROUP BY b.cocktail HAVING count(d.zutat) = count(*)) m ON c.nr = m.cocktail");
                abfrage.Binden(1, setup);
                QStringList namen;
                while (abfrage.Schritt()) namen << abfrage.Text(0);
                gefunden = bench::SortiertNachSchluessel(namen);
                modell.setStringList(gefunden);
                bench::BisLeerlauf();
            },
            {}};
        const Ergebnis ganz = bench::Vergleichen(runden_, programm, grundlinie);
        // The first run is not counted, as in the comparison.
        gezeigt.erase(gezeigt.begin());
        const Ergebnis bisGezeigt{bench::Median(gezeigt), ganz.grundlinie};
        // The same list, and the two scratch tables the program keeps, each written by one plain
        // statement after dropping the last search's.
        const Ablauf mitSchreiben{
            {},
            [&] {
                grundlinie.messen();
                roh_.Ausfuehren("DROP TABLE IF EXISTS tempA");
                bench::RohAnweisung a(
                    roh_,
                    "CREATE TABLE tempA AS SELECT a.name, count(*) AS Zutaten FROM zutatensetup c JOIN "
                    "zutatensetupvorrat d ON d.setup = c.nr JOIN zutatenliste b ON b.zutat = d.zutat AND "
                    "b.pflicht = 1 JOIN cocktails a ON a.nr = b.cocktail WHERE c.name = ? GROUP BY a.name");
                a.Binden(1, setup).Ausfuehren();
                roh_.Ausfuehren("DROP TABLE IF EXISTS tempB");
                roh_.Ausfuehren(
                    "CREATE TABLE tempB AS SELECT a.name, count(b.zutat) AS Zutaten FROM cocktails a JOIN "
                    "zutatenliste b ON b.cocktail = a.nr WHERE b.pflicht = 1 GROUP BY a.name");
            },
            {}};
        mitTabellen = bench::Vergleichen(runden_, programm, mitSchreiben);
        // Both must have found the same cocktails, or the ratio means nothing.
        QStringList imFenster;
        for (int i = 0; i < fenster.LCocktails->count(); ++i)
            imFenster << fenster.LCocktails->item(i)->text();
        if (imFenster != gefunden)
            throw Fehler(
                fehlernummer::UngueltigesArgument,
                QStringLiteral("Die Suche für „%1“ fand %2 Cocktails, die Grundlinie %3.")
                    .arg(setup, QString::number(imFenster.size()), QString::number(gefunden.size())));
        meldung() << "  " << setup << ": " << gefunden.size() << " mixbare Cocktails" << Qt::endl;
        return {ganz, bisGezeigt};
    }

    // The lines of one new cocktail: 10 ingredients (2 with a variation), 3 decorations.
    struct Eingabe {
        QStringList zutaten, dekos;
    };
    Eingabe EingabeZeilen() {
        Eingabe e;
        bench::RohAnweisung z(
            roh_,
            "SELECT name FROM zutaten WHERE nr IN (3, 17, 29, 41, 58, 77, 90, 123, 150, 222, 301, 333)");
        while (z.Schritt()) e.zutaten << z.Text(0);
        bench::RohAnweisung d(roh_, "SELECT name FROM deko WHERE nr IN (2, 5, 9)");
        while (d.Schritt()) e.dekos << d.Text(0);
        return e;
    }

    // The program's save closes the entry window: the baselines close a shown window of its
    // size (9945 × 8025 twips) after the commit, until the event loop is idle.
    static std::unique_ptr<QWidget> EingabefensterZeigen() {
        auto fenster = std::make_unique<QWidget>();
        fenster->resize(663, 535);
        fenster->show();
        bench::BisLeerlauf();
        return fenster;
    }
    static void EingabefensterSchliessen(std::unique_ptr<QWidget>& fenster) {
        fenster.reset();
        bench::BisLeerlauf();
    }

    // The numbers a saved cocktail's rows refer to, looked up by name case-blind as the program must
    // look them up (each table's names read once per save, upper-cased as the program does it),
    // and its group link.
    struct Verweise {
        explicit Verweise(bench::RohDatenbank& roh)
            : roh_(roh), glied(roh, "INSERT INTO gruppenzugehörigkeit (gruppe, cocktail) VALUES (?, ?)") {}
        void Vergessen() { namen_.clear(); }  // before each save: another program may have changed them
        int Nr(const char* tabelle, const QString& name) {
            auto gefunden = namen_.find(tabelle);
            if (gefunden == namen_.end()) {
                QHash<QString, int> karte;
                bench::RohAnweisung alle(roh_, QStringLiteral("SELECT nr, name FROM %1 ORDER BY nr")
                                                   .arg(QLatin1String(tabelle))
                                                   .toUtf8()
                                                   .constData());
                while (alle.Schritt()) karte.insert(db::Grossschreibung(alle.Text(1)), alle.Ganzzahl(0));
                gefunden = namen_.emplace(tabelle, std::move(karte)).first;
            }
            return gefunden->second.value(db::Grossschreibung(name));
        }
        bench::RohDatenbank& roh_;
        bench::RohAnweisung glied;
        std::map<std::string, QHash<QString, int>> namen_;
    };

    Ergebnis Speichern() {
        const Eingabe e = EingabeZeilen();
        const QString gruppe = a_.gruppen.first();
        int laufend = 0;
        const auto neuerName = [&laufend] {
            return QStringLiteral("Messcocktail Nr. %1 süß").arg(++laufend);
        };
        const Ablauf programm{
            [&] {
                MxCocktailEingabe& f = MxCocktailEingabe::Instanz();
                f.Show();
                f.ECocktail->SetText(neuerName());
                f.EZubereitung->SetText(
                    QStringLiteral("Alles kräftig schütteln und in ein gekühltes Glas abseihen."));
                f.TZutaten->SetRows(12);
                for (int i = 0; i < 10; ++i) {
                    f.TZutaten->SetTextMatrix(i + 1, 1, e.zutaten[i]);
                    f.TZutaten->SetTextMatrix(i + 1, 2, QStringLiteral("2 cl"));
                    f.TZutaten->SetTextMatrix(i + 1, 3, i < 2 ? e.zutaten[10 + i] : QString());
                    f.TZutaten->SetTextMatrix(i + 1, 4, i < 2 ? QStringLiteral("1 cl") : QString());
                    f.TZutaten->SetTextMatrix(i + 1, 5,
                                              i % 3 ? QStringLiteral("Pflicht") : QStringLiteral("optional"));
                    f.TZutaten->SetTextMatrix(i + 1, 6, i == 4 ? QStringLiteral("gut gekühlt") : QString());
                }
                f.TDekoration->SetRows(5);
                for (int i = 0; i < 3; ++i) {
                    f.TDekoration->SetTextMatrix(i + 1, 1, e.dekos[i]);
                    f.TDekoration->SetTextMatrix(i + 1, 2, QString());
                }
                bench::BisLeerlauf();
            },
            [] {
                MxCocktailEingabe::Instanz().BHinzufuegen->click();
                bench::BisLeerlauf();
            },
            [] {
                // A stored cocktail closes the window; an open one means nothing was stored.
                if (MxCocktailEingabe::IstGeladen())
                    throw Fehler(fehlernummer::UngueltigesArgument,
                                 QStringLiteral("Der Cocktail wurde nicht gespeichert."));
            }};
        // The cocktail's own name along the index on the names, as the program finds it and its
        // twins in other letter case.
        bench::RohAnweisung gibtEs(roh_, "SELECT nr FROM cocktails WHERE name = ?");
        Verweise v(roh_);
        bench::RohAnweisung cocktail(roh_,
                                     "INSERT INTO cocktails (name, beschreibung, zubereitung, bewertung, "
                                     "erfinder, url) VALUES (?, '', ?, '', '', '')");
        bench::RohAnweisung zeile(
            roh_,
            "INSERT INTO zutatenliste (cocktail, zutat, menge, variation, variationsmenge, "
            "pflicht, beschreibung) VALUES (?, ?, '2 cl', ?, ?, ?, ?)");
        bench::RohAnweisung dekozeile(
            roh_, "INSERT INTO dekoliste (cocktail, deko, beschreibung) VALUES (?, ?, '')");
        std::unique_ptr<QWidget> fenster;
        const Ablauf grundlinie{
            [&] { fenster = EingabefensterZeigen(); },
            [&] {
                bench::RohTransaktion t(roh_);
                v.Vergessen();
                const QString name = neuerName();
                if (nummer(gibtEs, name) != 0) throw Fehler(fehlernummer::DoppelterSchluessel, name);
                cocktail.Binden(1, name)
                    .Binden(2, QStringLiteral("Alles kräftig schütteln und in ein gekühltes Glas abseihen."))
                    .Ausfuehren();
                const int nr = static_cast<int>(sqlite3_last_insert_rowid(roh_.roh()));
                v.glied.Binden(1, v.Nr("cocktailgruppen", gruppe)).Binden(2, nr).Ausfuehren();
                for (int i = 0; i < 10; ++i) {
                    zeile.Binden(1, nr).Binden(2, v.Nr("zutaten", e.zutaten[i]));
                    zeile.Binden(3, i < 2 ? v.Nr("zutaten", e.zutaten[10 + i]) : 0);
                    zeile.Binden(4, i < 2 ? QStringLiteral("1 cl") : QString());
                    zeile.Binden(5, i % 3 ? 1 : 0)
                        .Binden(6, i == 4 ? QStringLiteral("gut gekühlt") : QString());
                    zeile.Ausfuehren();
                }
                for (int i = 0; i < 3; ++i)
                    dekozeile.Binden(1, nr).Binden(2, v.Nr("deko", e.dekos[i])).Ausfuehren();
                t.Commit();
                EingabefensterSchliessen(fenster);
            },
            {}};
        return bench::Vergleichen(runden_ * 2, programm, grundlinie);
    }

    qint32 ProbeNr() {
        bench::RohAnweisung nr(roh_, "SELECT nr FROM cocktails WHERE name = ?");
        nr.Binden(1, a_.probe);
        if (!nr.Schritt()) throw Fehler(fehlernummer::KeinAktuellerDatensatz, a_.probe);
        return nr.Ganzzahl(0);
    }

    // The entry window, shown, filled with the probe for change; as the choosing window opens it.
    MxCocktailEingabe& AendernBereit(qint32 nr) {
        if (MxCocktailEingabe::IstGeladen()) MxCocktailEingabe::Instanz().Unload();
        MxCocktailEingabe& f = MxCocktailEingabe::Instanz();
        f.Aendern(nr);
        f.Show();
        bench::BisLeerlauf();
        return f;
    }

    // The probe (10 lines, 2 variations, 2 decorations) into the shown entry window, against the
    // same rows read by the engine (the cocktail row, the group list and link, the lines with the
    // names of their ingredients and variations, the decoration lines) put into plain widgets.
    Ergebnis AendernOeffnen() {
        const qint32 nr = ProbeNr();
        AendernBereit(nr);
        const Ablauf programm{{},
                              [nr] {
                                  MxCocktailEingabe::Instanz().Aendern(nr);
                                  bench::BisLeerlauf();
                              },
                              {}};
        QStringList gelesen;
        // What the window shows of it, in plain widgets of a shown window of its size: the six
        // texts, the groups with the cocktail's one chosen, both tables of lines.
        QWidget fenster;
        fenster.resize(663, 535);
        std::vector<QLineEdit*> felder;
        for (int i = 0; i < 6; ++i) {
            felder.push_back(new QLineEdit(&fenster));
            felder.back()->setGeometry(120, 8 + 26 * i, 300, 22);
        }
        auto* gruppenliste = new QComboBox(&fenster);
        gruppenliste->setGeometry(440, 8, 200, 22);
        auto* zeilentabelle = new QTableWidget(&fenster);
        zeilentabelle->setGeometry(8, 170, 647, 200);
        auto* dekotabelle = new QTableWidget(&fenster);
        dekotabelle->setGeometry(8, 380, 647, 140);
        fenster.show();
        bench::BisLeerlauf();
        const auto tabelleFuellen = [](QTableWidget* tabelle, const QStringList& texte, int spalten) {
            tabelle->clear();
            tabelle->setColumnCount(spalten);
            tabelle->setRowCount(static_cast<int>(texte.size() / spalten));
            for (qsizetype i = 0; i < texte.size(); ++i)
                tabelle->setItem(static_cast<int>(i / spalten), static_cast<int>(i % spalten),
                                 new QTableWidgetItem(texte[i]));
        };
        const Ablauf grundlinie{
            {},
            [&] {
                gelesen.clear();
                const auto alle = [&gelesen](bench::RohAnweisung& a, int spalten) {
                    while (a.Schritt())
                        for (int i = 0; i < spalten; ++i) gelesen << a.Text(i);
                };
                bench::RohAnweisung cocktail(roh_,
                                             "SELECT name, beschreibung, zubereitung, bewertung, erfinder, "
                                             "url FROM cocktails WHERE nr = ?");
                alle(cocktail.Binden(1, nr), 6);
                bench::RohAnweisung gruppen(roh_, "SELECT name FROM cocktailgruppen ORDER BY nr");
                alle(gruppen, 1);
                bench::RohAnweisung gruppe(roh_,
                                           "SELECT g.name FROM gruppenzugehörigkeit m INNER JOIN "
                                           "cocktailgruppen g ON g.nr = m.gruppe WHERE m.cocktail = ? "
                                           "ORDER BY g.nr LIMIT 1");
                alle(gruppe.Binden(1, nr), 1);
                bench::RohAnweisung zeilen(
                    roh_,
                    "SELECT z.name, l.menge, v.name, l.variationsmenge, l.pflicht, l.beschreibung FROM "
                    "zutatenliste l LEFT JOIN zutaten z ON z.nr = l.zutat LEFT JOIN zutaten v ON v.nr = "
                    "l.variation WHERE l.cocktail = ? ORDER BY l.rowid");
                alle(zeilen.Binden(1, nr), 6);
                bench::RohAnweisung dekos(roh_,
                                          "SELECT d.name, l.beschreibung FROM dekoliste l LEFT JOIN deko d "
                                          "ON d.nr = l.deko WHERE l.cocktail = ? ORDER BY l.rowid");
                alle(dekos.Binden(1, nr), 2);
                for (int i = 0; i < 6; ++i) felder[i]->setText(gelesen[i]);
                const qsizetype anzahl = a_.gruppen.size();
                gruppenliste->clear();
                gruppenliste->addItems(gelesen.mid(6, anzahl));
                gruppenliste->setCurrentText(gelesen[6 + anzahl]);
                tabelleFuellen(zeilentabelle, gelesen.mid(7 + anzahl, 6 * bench::ProbeZeilen), 6);
                tabelleFuellen(dekotabelle, gelesen.mid(7 + anzahl + 6 * bench::ProbeZeilen), 2);
                bench::BisLeerlauf();
            },
            {}};
        Ergebnis e = bench::Vergleichen(runden_ * 3, programm, grundlinie);
        // Both must have read the probe's lines, or the ratio means nothing.
        MxCocktailEingabe& f = MxCocktailEingabe::Instanz();
        if (f.TZutaten->Rows() - 2 != bench::ProbeZeilen || f.TDekoration->Rows() - 2 != bench::ProbeDekos ||
            gelesen.size() != 6 + 1 + static_cast<qsizetype>(a_.gruppen.size()) + 6 * bench::ProbeZeilen +
                                  2 * bench::ProbeDekos)
            throw Fehler(fehlernummer::UngueltigesArgument,
                         QStringLiteral("Der Prüfcocktail kam nicht ganz ins Fenster."));
        f.Unload();
        bench::BisLeerlauf();
        return e;
    }

    // "Speichern" of the probe opened for change, its description changed, against one transaction
    // on the engine that checks the name, looks up the names of the lines, updates the row and
    // replaces the lines and the group link with the same rows.
    Ergebnis AenderungSpeichern() {
        const qint32 nr = ProbeNr();
        int laufend = 0;
        const auto neueBeschreibung = [&laufend] {
            return QStringLiteral("Geändert zum %1. Mal").arg(++laufend);
        };
        const Ablauf programm{[&] { AendernBereit(nr).EBeschreibung->SetText(neueBeschreibung()); },
                              [] {
                                  MxCocktailEingabe::Instanz().BHinzufuegen->click();
                                  bench::BisLeerlauf();
                              },
                              [] {
                                  // A stored cocktail closes the window; an open one means nothing
                                  // was stored.
                                  if (MxCocktailEingabe::IstGeladen())
                                      throw Fehler(fehlernummer::UngueltigesArgument,
                                                   QStringLiteral("Die Änderung wurde nicht gespeichert."));
                              }};

        // The input as the window holds it.
        MxCocktailEingabe& f = AendernBereit(nr);
        const QString name = f.ECocktail->Text();
        const QStringList kopf{f.EZubereitung->Text(), f.EBewertung->Text(), f.EErfunden->Text(),
                               f.EAdresse->Text()};
        const QString gruppe = f.CGruppe->Text();
        std::vector<QStringList> zutaten;
        for (int z = 1; z <= f.TZutaten->Rows() - 2; ++z) {
            QStringList zellen;
            for (int s = 1; s <= 6; ++s) zellen << f.TZutaten->TextMatrix(z, s);
            zutaten.push_back(zellen);
        }
        std::vector<QStringList> dekos;
        for (int z = 1; z <= f.TDekoration->Rows() - 2; ++z)
            dekos.push_back({f.TDekoration->TextMatrix(z, 1), f.TDekoration->TextMatrix(z, 2)});
        f.Unload();
        bench::BisLeerlauf();

        bench::RohAnweisung gibtEs(roh_, "SELECT nr FROM cocktails WHERE name = ? AND nr <> ?");
        Verweise v(roh_);
        bench::RohAnweisung weg[] = {{roh_, "DELETE FROM zutatenliste WHERE cocktail = ?"},
                                     {roh_, "DELETE FROM dekoliste WHERE cocktail = ?"},
                                     {roh_, "DELETE FROM gruppenzugehörigkeit WHERE cocktail = ?"}};
        bench::RohAnweisung cocktail(roh_,
                                     "UPDATE cocktails SET name = ?, beschreibung = ?, zubereitung = ?, "
                                     "bewertung = ?, erfinder = ?, url = ? WHERE nr = ?");
        bench::RohAnweisung zeile(
            roh_,
            "INSERT INTO zutatenliste (cocktail, zutat, menge, variation, variationsmenge, "
            "pflicht, beschreibung) VALUES (?, ?, ?, ?, ?, ?, ?)");
        bench::RohAnweisung dekozeile(
            roh_, "INSERT INTO dekoliste (cocktail, deko, beschreibung) VALUES (?, ?, ?)");
        std::unique_ptr<QWidget> fenster;
        const Ablauf grundlinie{
            [&] { fenster = EingabefensterZeigen(); },
            [&] {
                bench::RohTransaktion t(roh_);
                v.Vergessen();
                gibtEs.Binden(1, name).Binden(2, nr);
                const bool doppelt = gibtEs.Schritt();
                gibtEs.Zuruecksetzen();
                if (doppelt) throw Fehler(fehlernummer::DoppelterSchluessel, name);
                for (bench::RohAnweisung& a : weg) a.Binden(1, nr).Ausfuehren();
                cocktail.Binden(1, name).Binden(2, neueBeschreibung());
                for (int i = 0; i < kopf.size(); ++i) cocktail.Binden(3 + i, kopf[i]);
                cocktail.Binden(7, nr).Ausfuehren();
                v.glied.Binden(1, v.Nr("cocktailgruppen", gruppe)).Binden(2, nr).Ausfuehren();
                for (const QStringList& z : zutaten) {
                    zeile.Binden(1, nr).Binden(2, v.Nr("zutaten", z[0])).Binden(3, z[1]);
                    zeile.Binden(4, z[2].isEmpty() ? 0 : v.Nr("zutaten", z[2])).Binden(5, z[3]);
                    zeile.Binden(6, z[4] == QLatin1String("Pflicht") ? 1 : 0).Binden(7, z[5]).Ausfuehren();
                }
                for (const QStringList& d : dekos)
                    dekozeile.Binden(1, nr).Binden(2, v.Nr("deko", d[0])).Binden(3, d[1]).Ausfuehren();
                t.Commit();
                EingabefensterSchliessen(fenster);
            },
            {}};
        Ergebnis e = bench::Vergleichen(runden_ * 2, programm, grundlinie);
        // Both must have left the probe whole: its lines, decorations and one group link.
        bench::RohAnweisung zaehlen(roh_,
                                    "SELECT (SELECT count(*) FROM zutatenliste WHERE cocktail = ?1), "
                                    "(SELECT count(*) FROM dekoliste WHERE cocktail = ?1), "
                                    "(SELECT count(*) FROM gruppenzugehörigkeit WHERE cocktail = ?1)");
        zaehlen.Binden(1, nr);
        if (!zaehlen.Schritt() || zaehlen.Ganzzahl(0) != bench::ProbeZeilen ||
            zaehlen.Ganzzahl(1) != bench::ProbeDekos || zaehlen.Ganzzahl(2) != 1)
            throw Fehler(fehlernummer::UngueltigesArgument,
                         QStringLiteral("Der geänderte Prüfcocktail ist nicht mehr ganz."));
        return e;
    }

    // The damage check (the quick check of an encrypted file, the full check of a plain one)
    // against reading every page of the file once through a connection of the same kind: every
    // row of every table with all its columns, every index from end to end. That is the least
    // work that touches what the check touches; what the check does beyond it is its checking.
    Ergebnis Pruefung() {
        // At start-up the engine's page cache is empty.
        const auto leeren = [this] {
            HauptModul::Datenbank->SqlAusfuehren(QStringLiteral("PRAGMA shrink_memory"));
            roh_.Ausfuehren("PRAGMA shrink_memory");
        };
        const auto heil = [](bool bestanden) {
            if (!bestanden)
                throw Fehler(fehlernummer::DateiBeschaedigt, QStringLiteral("Die Sammlung ist beschädigt."));
        };
        QStringList lesen;
        {
            bench::RohAnweisung teile(
                roh_,
                "SELECT type, name, tbl_name FROM sqlite_master WHERE type IN ('table', "
                "'index') AND name NOT LIKE 'sqlite_sequence'");
            std::vector<std::array<QString, 3>> alle;
            while (teile.Schritt()) alle.push_back({teile.Text(0), teile.Text(1), teile.Text(2)});
            for (const auto& [art, name, tabelle] : alle) {
                if (art == QLatin1String("table")) {
                    lesen << QStringLiteral("SELECT * FROM \"%1\"").arg(name);
                    continue;
                }
                bench::RohAnweisung spalten(
                    roh_, QStringLiteral("PRAGMA index_info(\"%1\")").arg(name).toUtf8().constData());
                QStringList namen;
                while (spalten.Schritt()) namen << QLatin1Char('"') + spalten.Text(2) + QLatin1Char('"');
                lesen << QStringLiteral("SELECT %1 FROM \"%2\" INDEXED BY \"%3\" ORDER BY %1")
                             .arg(namen.join(QStringLiteral(", ")), tabelle, name);
            }
        }
        const Ablauf programm{
            leeren, [heil] { heil(db::Schadensbefund(*HauptModul::Datenbank).isEmpty()); }, {}};
        const Ablauf grundlinie{leeren,
                                [this, &lesen] {
                                    qint64 bytes = 0;
                                    for (const QString& sql : lesen) {
                                        bench::RohAnweisung a(roh_, sql.toUtf8().constData());
                                        while (a.Schritt()) bytes += a.Bytes();
                                    }
                                    if (bytes == 0) throw Fehler(fehlernummer::DateiBeschaedigt, pfad_);
                                },
                                {}};
        return bench::Vergleichen(runden_ * 2, programm, grundlinie);
    }

    // "Homepage erzeugen" into a new folder, until it is in place. Against writing the same files
    // (taken from a run of the program) into a folder with plain writes, one sync of the file
    // system and the rename into place.
    Ergebnis Homepage() {
        QTemporaryDir ziele(QFileInfo(pfad_).absolutePath() + QStringLiteral("/homepage-XXXXXX"));
        const QString ziel = ziele.filePath(QStringLiteral("seite"));
        web::HomepageSchreiben(*HauptModul::Datenbank, ziel);
        std::vector<std::pair<QByteArray, QByteArray>> dateien;
        for (const QString& name : QDir(ziel).entryList(QDir::Files)) {
            QFile f(QDir(ziel).filePath(name));
            if (!f.open(QIODevice::ReadOnly)) throw Fehler(fehlernummer::DateiFehlt, name);
            dateien.emplace_back(name.toUtf8(), f.readAll());
        }
        const auto wegraeumen = [&] { QDir(ziel).removeRecursively(); };
        wegraeumen();
        const Ablauf programm{{}, [&] { web::HomepageSchreiben(*HauptModul::Datenbank, ziel); }, wegraeumen};
        const Ablauf grundlinie{
            {},
            [&] {
                const QByteArray bau = QFile::encodeName(ziele.filePath(QStringLiteral(".bau")));
                ::mkdir(bau.constData(), 0777);
                const int ordner = ::open(bau.constData(), O_RDONLY | O_DIRECTORY);
                for (const auto& [name, inhalt] : dateien) {
                    const int fd = ::openat(ordner, name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
                    if (fd < 0 || ::write(fd, inhalt.constData(), size_t(inhalt.size())) != inhalt.size())
                        throw Fehler(fehlernummer::DatentraegerVoll, QString::fromUtf8(name));
                    ::close(fd);
                }
                ::syncfs(ordner);
                ::close(ordner);
                ::rename(bau.constData(), QFile::encodeName(ziel).constData());
            },
            wegraeumen};
        return bench::Vergleichen(runden_, programm, grundlinie);
    }

    // The check as start-up runs it beside the menu: the collection opened, the check begun on its
    // own connection, until it has passed. Against the check alone: the file opened with its key
    // on one connection and the same check run there.
    Ergebnis Hintergrundpruefung() {
        const bool klar = [this] {
            QFile kopf(pfad_);
            return kopf.open(QIODevice::ReadOnly) && kopf.read(16) == QByteArray("SQLite format 3\0", 16);
        }();
        const QString kennwort = kennwort_;
        const Ablauf programm{
            {},
            [this, &kennwort] {
                auto d = db::CreateWorkspace(QStringLiteral("Messung"), QStringLiteral("Admin"), QString())
                             ->OpenSammlung(pfad_, QStringLiteral(";pwd=") + kennwort);
                d->PruefungStarten([](db::Database& p) { return db::Schadensbefund(p); });
                while (d->PruefungLaeuft()) std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (!d->Beschreibbar())
                    throw Fehler(fehlernummer::DateiBeschaedigt, QStringLiteral("beschädigt"));
            },
            {}};
        const Ablauf grundlinie{{},
                                [this, &kennwort, klar] {
                                    bench::RohDatenbank d(pfad_, kennwort, true);
                                    bench::RohAnweisung p(
                                        d, klar ? "PRAGMA integrity_check" : "PRAGMA quick_check");
                                    if (!p.Schritt() || p.Text(0) != QLatin1String("ok"))
                                        throw Fehler(fehlernummer::DateiBeschaedigt, pfad_);
                                },
                                {}};
        return bench::Vergleichen(runden_ * 2, programm, grundlinie);
    }

    QString pfad_;
    bench::Sammlungsangaben a_;
    int runden_;
    QString kennwort_;
    bench::RohDatenbank roh_;
};

// ---- growth: the same figure on both files in turns ----

struct Wachstum {
    Ergebnis rezeptfenster, anzeigen, langtext;
    std::vector<Ergebnis> suche;
};

// The windows read HauptModul::Datenbank at each call, so switching it before each run measures
// the program on the large and on the small file in turns; "grundlinie" is the small one.
Wachstum WachstumMessen(const QString& klein, const QString& gross, const bench::Sammlungsangaben& a,
                        int runden) {
    ui::AlleFormenVerwerfen();
    Oeffnen(klein);
    const std::shared_ptr<db::Database> dKlein = HauptModul::Datenbank;
    Oeffnen(gross);
    const std::shared_ptr<db::Database> dGross = HauptModul::Datenbank;
    const auto auf = [](const std::shared_ptr<db::Database>& d) {
        return [d] { HauptModul::Datenbank = d; };
    };
    const auto beide = [&](const std::function<void()>& messen, const std::function<void()>& nachher = {}) {
        return bench::Vergleichen(runden, Ablauf{auf(dGross), messen, nachher},
                                  Ablauf{auf(dKlein), messen, nachher});
    };
    Wachstum w;
    meldung() << "Wachstum: rezeptfenster" << Qt::endl;
    w.rezeptfenster = beide(
        [] {
            MxRezepte::Instanz().Show();
            bench::BisLeerlauf();
        },
        [] {
            MxRezepte::Instanz().Unload();
            bench::BisLeerlauf();
        });
    meldung() << "Wachstum: anzeigen" << Qt::endl;
    MxRezepte::Instanz().Show();
    bench::BisLeerlauf();
    const auto anzeigen = [](const QString& name) {
        return [name] {
            MxRezepte::Instanz().Anzeigen(name);
            bench::BisLeerlauf();
        };
    };
    w.anzeigen = beide(anzeigen(a.probe));
    w.langtext = beide(anzeigen(a.probeLang100000));
    meldung() << "Wachstum: suche" << Qt::endl;
    MxZutaten& fenster = MxZutaten::Instanz();
    fenster.Show();
    bench::BisLeerlauf();
    for (const QString& setup : a.setups) {
        for (int i = 0; i < fenster.CSetup->count(); ++i)
            if (fenster.CSetup->List(i) == setup) fenster.CSetup->SetListIndex(i);
        bench::BisLeerlauf();
        w.suche.push_back(beide([&fenster] {
            fenster.InitCocktails();
            bench::BisLeerlauf();
        }));
    }
    ui::AlleFormenVerwerfen();
    HauptModul::Datenbank.reset();
    return w;
}

// ---- whole processes ----

// One start-up figure: the program and its baseline on one collection.
struct Startfall {
    int n = 0;
    bool verschluesselt = true;
    QString datei;
    bool kalt = false;  // the file's pages dropped from the system's cache before each run
    double wert = 0, grund = 0;
};

// As after a reboot: the system forgets the file's pages, so the next start reads them from disk.
void SeitenVergessen(const QString& datei) {
    const int fd = ::open(QFile::encodeName(datei).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

struct Prozesse {
    std::vector<Startfall> starts;
    double speicher = 0, speicherGrund = 0;  // KiB
};

// The measuring program as main.cpp starts it, copied beside `sammlung` under the name the
// program opens, in a folder of its own per file, so that no file in the build folder is touched.
QString Programmordner(const QString& binordner, const QString& ordner, const QString& sammlung) {
    QDir().mkpath(ordner);
    const QString programm = QDir(ordner).filePath(QStringLiteral("mixothek-startmessung"));
    QFile::remove(programm);
    QFile::copy(QDir(binordner).filePath(QStringLiteral("mixothek-startmessung")), programm);
    QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner);
    const QString datei = QDir(ordner).filePath(QStringLiteral("Cocktails.mdb"));
    QFile::remove(datei);
    if (!QFile::link(sammlung, datei)) QFile::copy(sammlung, datei);
    return programm;
}

// The start-up on the encrypted and on the plain file, each in turns with the baseline that
// opens the same file with the same key, runs the same check and shows the menu's pictures.
// Start-up on every collection of `starts` (the first is also the one of the memory figure,
// encrypted), then the peak memory.
Prozesse ProzesseMessen(const QString& binordner, const QString& arbeit, std::vector<Startfall> starts,
                        int runden) {
    const QString sammlung = starts.front().datei;
    const QString programm =
        Programmordner(binordner, QDir(arbeit).filePath(QStringLiteral("programm")), sammlung);
    const QString grund = QDir(binordner).filePath(QStringLiteral("mixothek-grundprogramm"));
    const QStringList umgebung{QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                               QStringLiteral("MIXOTHEK_DATENBANKPASSWORT=") + Kennwort};
    const auto start = [&](const QString& prog, const Startfall& f, const QStringList& env, double& wert,
                           double& grundwert) {
        const QStringList argumente{QStringLiteral("start"), f.datei};
        const auto programmlauf = [&] {
            if (f.kalt) SeitenVergessen(f.datei);
            return bench::ProzessMessen(prog, {}, env).millisekunden;
        };
        const auto grundlauf = [&] {
            if (f.kalt) SeitenVergessen(f.datei);
            return bench::ProzessMessen(grund, argumente, env).millisekunden;
        };
        programmlauf();
        grundlauf();
        std::vector<double> s, sg;
        // Alternating which goes first evens out a slow-down that follows the other.
        for (int i = 0; i < runden; ++i) {
            if (i % 2) {
                sg.push_back(grundlauf());
                s.push_back(programmlauf());
            } else {
                s.push_back(programmlauf());
                sg.push_back(grundlauf());
            }
        }
        wert = bench::Median(s);
        grundwert = bench::Median(sg);
    };
    Prozesse p;
    for (size_t i = 0; i < starts.size(); ++i) {
        Startfall& f = starts[i];
        const QString ordner = QDir(arbeit).filePath(QStringLiteral("programm-%1").arg(i));
        start(i == 0 ? programm : Programmordner(binordner, ordner, f.datei), f,
              {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
               QStringLiteral("MIXOTHEK_DATENBANKPASSWORT=") + KennwortFuer(f.verschluesselt)},
              f.wert, f.grund);
    }
    p.starts = std::move(starts);

    std::vector<double> m, mg;
    for (int i = 0; i < 3; ++i) {
        m.push_back(static_cast<double>(
            bench::ProzessMessen(programm, {QStringLiteral("fenster")}, umgebung).spitzeKiB));
        mg.push_back(static_cast<double>(
            bench::ProzessMessen(grund, {QStringLiteral("namen"), sammlung}, umgebung).spitzeKiB));
    }
    p.speicher = bench::Median(m);
    p.speicherGrund = bench::Median(mg);
    return p;
}

// The offscreen platform says for every popup what it cannot do; that hides the progress.
void Meldungsfilter(QtMsgType typ, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    if (typ == QtDebugMsg && !qEnvironmentVariableIsSet("MIXOTHEK_BENCH_DEBUG")) return;
    meldung() << text << Qt::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Meldungsfilter);
    QApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    // --klein: 1 000 and 10 000 cocktails, for trying the suite quickly. --nur rezeptfenster,
    // anzeigen, langtext, aufklappen, suche, speichern, aendern, aenderung, pruefung, homepage, finden,
    // wachstum, prozesse: only those figures.
    const bool klein = argumente.contains(QStringLiteral("--klein"));
    const int gross = klein ? 10000 : 100000;
    const int mittel = klein ? 1000 : 10000;
    const qsizetype nur = argumente.indexOf(QStringLiteral("--nur"));
    if (nur > 0 && nur + 1 < argumente.size()) Auswahl() = argumente[nur + 1].split(QLatin1Char(','));

    ui::SetzeMsgBox([](const QString& prompt, int, const QString&) -> int {
        // A message box in a measurement is a failure of the run, not something to wait for.
        throw Fehler(fehlernummer::UngueltigesArgument, QStringLiteral("Unerwartete Meldung: ") + prompt);
    });

    const QString binordner = QCoreApplication::applicationDirPath();
    const QString vorrat = QDir(binordner).filePath(QStringLiteral("../sammlungen"));
    QTemporaryDir arbeit;
    try {
        std::map<int, Groesse> ergebnisse;
        std::map<int, QString> pfade;
        bench::Sammlungsangaben angabenGross;
        for (const int n : {mittel, gross}) {
            bench::Sammlungsangaben angaben;
            const QString pfad = Sammlung(vorrat, arbeit.path(), n, angaben);
            Lauf lauf(pfad, angaben, n >= 100000 ? 5 : 9);
            ergebnisse[n] = lauf.Alles();
            pfade[n] = pfad;
            angabenGross = angaben;
        }
        // The search once more on the same collection written plain.
        Groesse offen;
        if (Gewaehlt(QStringLiteral("suche"))) {
            bench::Sammlungsangaben angaben;
            const QString pfad = Sammlung(vorrat, arbeit.path(), gross, angaben, false);
            meldung() << "N = " << gross << ", unverschlüsselt: suche" << Qt::endl;
            Lauf(pfad, angaben, 5, KennwortFuer(false)).Suchen(offen);
        }
        // Finding, planning, printing on the large collection.
        std::vector<bench::Zeile> finden;
        if (Gewaehlt(QStringLiteral("finden"))) {
            Oeffnen(pfade[gross]);
            finden = bench::FindenMessen(pfade[gross], Kennwort, 5);
            ui::AlleFormenVerwerfen();
        }
        Wachstum w;
        if (Gewaehlt(QStringLiteral("wachstum")))
            w = WachstumMessen(pfade[mittel], pfade[gross], angabenGross, 5);
        ui::AlleFormenVerwerfen();
        HauptModul::Datenbank.reset();
        if (Gewaehlt(QStringLiteral("prozesse")))
            meldung() << "Start und Speicher als ganze Prozesse" << Qt::endl;
        // A fresh copy: the save figure added cocktails to the one the windows used.
        bench::Sammlungsangaben angaben;
        // At the large size the check for damage is most of the start; the middle one shows the
        // program's own work beside it.
        Prozesse p;
        if (Gewaehlt(QStringLiteral("prozesse"))) {
            std::vector<Startfall> starts;
            for (const int n : {gross, mittel, mittel / 10})
                for (const bool verschluesselt : {true, false})
                    starts.push_back(
                        {n, verschluesselt, Sammlung(vorrat, arbeit.path(), n, angaben, verschluesselt)});
            for (const bool verschluesselt : {true, false})
                starts.push_back({gross, verschluesselt,
                                  Sammlung(vorrat, arbeit.path(), gross, angaben, verschluesselt), true});
            p = ProzesseMessen(binordner, arbeit.path(), std::move(starts), 9);
        }

        const Groesse& g = ergebnisse[gross];
        const QString bei = QStringLiteral(" (N = %1)").arg(gross);
        std::vector<bench::Zeile> zeilen;
        const auto paar = [&](const QString& was, const Ergebnis& e, double ziel) {
            zeilen.push_back({was, ms(e.programm), ms(e.grundlinie), e.Verhaeltnis(), ziel});
        };
        const auto wachstum = [&](const QString& was, const Ergebnis& e) {
            zeilen.push_back({QStringLiteral("Wachstum %1, %2 → %3").arg(was).arg(mittel).arg(gross),
                              ms(e.programm), ms(e.grundlinie), e.Verhaeltnis(), 11});
        };
        paar(QStringLiteral("Rezeptfenster öffnen") + bei, g.rezeptfenster, 1.2);
        paar(QStringLiteral("Anzeigen, 10 Zeilen, 2 Variationen, 2 Dekos") + bei, g.anzeigen, 2);
        paar(QStringLiteral("Anzeigen, Zubereitung 100 000 gegen 10 000 Zeichen") + bei, g.langtext, 11);
        for (size_t i = 0; i < g.suche.size(); ++i) {
            const QString setup = g.suche[i].first;
            paar(QStringLiteral("Suche „%1“, ganz").arg(setup) + bei, g.suche[i].second, 2);
            if (i < g.sucheGezeigt.size())
                paar(QStringLiteral("Suche „%1“, Liste gezeigt").arg(setup) + bei, g.sucheGezeigt[i].second,
                     1.3);
        }
        for (size_t i = 0; i < g.sucheMitTabellen.size(); ++i)
            paar(QStringLiteral("Suche „%1“, ganz, gegen Grundlinie mit tempA und tempB")
                         .arg(g.sucheMitTabellen[i].first) +
                     bei,
                 g.sucheMitTabellen[i].second, 2);
        for (size_t i = 0; i < offen.suche.size(); ++i) {
            const QString setup = offen.suche[i].first;
            paar(QStringLiteral("Suche „%1“, ganz, unverschlüsselt").arg(setup) + bei, offen.suche[i].second,
                 2);
            paar(QStringLiteral("Suche „%1“, Liste gezeigt, unverschlüsselt").arg(setup) + bei,
                 offen.sucheGezeigt[i].second, 1.3);
        }
        wachstum(QStringLiteral("Rezeptfenster öffnen"), w.rezeptfenster);
        wachstum(QStringLiteral("Anzeigen"), w.anzeigen);
        wachstum(QStringLiteral("Anzeigen 100 000 Zeichen"), w.langtext);
        for (size_t i = 0; i < w.suche.size(); ++i)
            wachstum(QStringLiteral("Suche „%1“").arg(angabenGross.setups[i]), w.suche[i]);
        paar(QStringLiteral("Aufklappen, %1 Namen").arg(gross), g.aufklappen, 1.2);
        paar(QStringLiteral("Speichern, 10 Zutaten, 3 Dekos") + bei, g.speichern, 3);
        paar(QStringLiteral("Ändern öffnen, 10 Zeilen, 2 Variationen, 2 Dekos") + bei, g.aendern, 3);
        paar(QStringLiteral("Änderung speichern, 10 Zeilen, 2 Dekos") + bei, g.aenderung, 3);
        zeilen.push_back({QStringLiteral("Schadensprüfung gegen jede Seite einmal lesen") + bei,
                          ms(g.pruefung.programm), ms(g.pruefung.grundlinie), g.pruefung.Verhaeltnis(), 0});
        paar(QStringLiteral("Schadensprüfung neben dem Hauptmenü, bis bestanden") + bei, g.hintergrund, 1.1);
        for (const auto& [n, e] : ergebnisse)
            if (e.homepage.grundlinie > 0)
                paar(QStringLiteral("Homepage erzeugen (N = %1)").arg(n), e.homepage, 1.5);
        for (const Startfall& f : p.starts)
            zeilen.push_back({QStringLiteral("Start bis Hauptmenü im Leerlauf (Prozess), %1%2 (N = %3)")
                                  .arg(f.verschluesselt ? QStringLiteral("verschlüsselt")
                                                        : QStringLiteral("unverschlüsselt"))
                                  .arg(f.kalt ? QStringLiteral(", kalt") : QString())
                                  .arg(f.n),
                              ms(f.wert), ms(f.grund), f.grund > 0 ? f.wert / f.grund : 0,
                              f.kalt ? 1.5 : 1.2});
        zeilen.push_back({QStringLiteral("Speicherspitze, Rezept- und Setupfenster offen") + bei,
                          QString::number(p.speicher / 1024, 'f', 1) + QStringLiteral(" MiB"),
                          QString::number(p.speicherGrund / 1024, 'f', 1) + QStringLiteral(" MiB"),
                          p.speicherGrund > 0 ? p.speicher / p.speicherGrund : 0, 1.3});
        zeilen.insert(zeilen.end(), finden.begin(), finden.end());
        bench::TabelleDrucken(
            zeilen, QStringLiteral("Messlauf vom %1, %2 Kerne, verschlüsselte Sammlung")
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                        .arg(QThread::idealThreadCount()));
    } catch (const Fehler& f) {
        meldung() << "Nummer: " << f.Nummer() << '\n' << f.Beschreibung() << Qt::endl;
        ui::AlleFormenVerwerfen();
        HauptModul::Datenbank.reset();
        return 1;
    }
    ui::AlleFormenVerwerfen();
    HauptModul::Datenbank.reset();
    return 0;
}
