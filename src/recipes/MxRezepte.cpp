#include "recipes/MxRezepte.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStringView>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "data/Datenbank.h"
#include "entry/Aenderungsempfang.h"
#include "recipes/Druckdialoge.h"
#include "recipes/MxSuche.h"
#include "sammlung/Aenderung.h"
#include "sammlung/Rezeptinhalt.h"
#include "start/HauptModul.h"
#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/PictureBox.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

namespace {

// Whole twips, halves to the even neighbour; written out so that it does not hang on the
// floating-point rounding mode of the moment.
double Gerundet(double wert) {
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    if (rest < 0.5) return unten;
    if (rest > 0.5) return unten + 1;
    return std::fmod(unten, 2.0) == 0.0 ? unten : unten + 1;
}

qsizetype ErstesZeichen(QStringView text) { return text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1; }

// Where a line of `text` ends when its first `passend` characters fit: at the last blank that
// still follows a word, so that no word is split. 0 when not even the first word fits whole.
qsizetype Wortende(QStringView text, qsizetype passend) {
    if (passend >= text.size() || text.at(passend) == u' ') return passend;
    qsizetype ende = passend;
    while (ende > 0 && text.at(ende - 1) != u' ') --ende;  // back to the start of the cut word
    while (ende > 0 && text.at(ende - 1) == u' ') --ende;  // and over the blanks before it
    return ende;
}

// Without the blanks at both ends, as ui::Trim; a view, so that a long text is not copied per line.
QStringView OhneRaender(QStringView text) {
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang) == u' ') ++anfang;
    while (ende > anfang && text.at(ende - 1) == u' ') --ende;
    return text.mid(anfang, ende - anfang);
}

// The surface keeps its place; the scroll bar stands right of it, and the window is that much
// wider.
constexpr int AusgabeLinks = 120;
constexpr int AusgabeOben = 600;
constexpr int AusgabeBreite = 9255;
constexpr int AusgabeHoehe = 6495;
constexpr int RandRechts = 60;

int Leistenbreite() {
    return static_cast<int>(ui::twips(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
}

}  // namespace

MxRezepte::MxRezepte()
    : Formular({.caption = QStringLiteral("Rezepte anzeigen"),
                .breite = AusgabeLinks + AusgabeBreite + Leistenbreite() + RandRechts,
                .hoehe = 7200,
                .backColor = ui::HellGelb,
                .schriftart = QStringLiteral("MS Sans Serif"),
                .schriftgroesse = 9.75,
                .fett = true}) {
    LCocktail = new ui::Label(this, 120, 120, 1575, 255, QStringLiteral("Cocktail"));
    CCocktail = new ui::ComboBox(this, 1680, 120, 3015, 360, 2);
    BAnzeigen = new ui::CommandButton(this, 4800, 120, 1575, 375, QStringLiteral("Anzeigen"));
    Ausgabe = new ui::PictureBox(this, AusgabeLinks, AusgabeOben, AusgabeBreite, AusgabeHoehe, ui::Weiss);
    Bildlauf = new QScrollBar(Qt::Vertical, this);
    Bildlauf->setGeometry(
        ui::rechteck(AusgabeLinks + AusgabeBreite, AusgabeOben, Leistenbreite(), AusgabeHoehe));
    Bildlauf->hide();
    ui::Verbinde(BAnzeigen, &ui::CommandButton::Click, this, [this] { BAnzeigen_Click(); });
    // Search, print and PDF in the free space right of "Anzeigen".
    BSuchen = new ui::CommandButton(this, 6480, 120, 975, 375, QStringLiteral("Suchen…"));
    BDrucken = new ui::CommandButton(this, 7515, 120, 975, 375, QStringLiteral("Drucken…"));
    BPdf = new ui::CommandButton(this, 8550, 120, 975, 375, QStringLiteral("Als PDF…"));
    for (ui::CommandButton* knopf : {BSuchen, BDrucken, BPdf}) {
        QFont schrift = knopf->font();
        schrift.setPointSizeF(8);  // three captions in the room of two
        knopf->setFont(schrift);
    }
    ui::Verbinde(BSuchen, &ui::CommandButton::Click, this, [] { MxSuche::Instanz().Show(); });
    ui::Verbinde(BDrucken, &ui::CommandButton::Click, this,
                 [this] { druckdialog::RezeptDrucken(this, GezeigterName()); });
    ui::Verbinde(BPdf, &ui::CommandButton::Click, this,
                 [this] { druckdialog::RezeptAlsPdf(this, GezeigterName()); });
    ui::Verbinde(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
                 [this] { BSuchen->click(); });
    ui::Verbinde(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this,
                 [this] { BDrucken->click(); });
    ui::Verbinde(Ausgabe, &ui::PictureBox::SeiteGeaendert, this, [this] { BildlaufAnpassen(); });
    ui::Verbinde(Bildlauf, &QScrollBar::valueChanged, this,
                 [this](int zeile) { Ausgabe->SetzeAusschnitt(zeile); });
    AenderungenEmpfangen(this, [this](const sammlung::Aenderung& aenderung) { Geaendert(aenderung); });
}

struct MxRezepte::Seitendruck {
    explicit Seitendruck(MxRezepte& fenster) : form(fenster), vorher(fenster.druckt_) { form.druckt_ = true; }
    ~Seitendruck() {
        form.druckt_ = vorher;
        if (!vorher) form.BildlaufAnpassen();
    }
    Seitendruck(const Seitendruck&) = delete;
    Seitendruck& operator=(const Seitendruck&) = delete;
    MxRezepte& form;
    const bool vorher;
};

void MxRezepte::BildlaufAnpassen() {
    if (druckt_) return;
    const int sichtbar = Ausgabe->height();
    const int mehr = std::max(0, Ausgabe->Seitenhoehe() - sichtbar);
    const QSignalBlocker still(Bildlauf);  // the surface already shows this part
    Bildlauf->setRange(0, mehr);
    Bildlauf->setPageStep(sichtbar);
    Bildlauf->setSingleStep(std::max(1, ui::px(Ausgabe->TextHeight(QString()))));
    Bildlauf->setValue(Ausgabe->Ausschnitt());
    Bildlauf->setVisible(mehr > 0);
}

void MxRezepte::Form_Load() { InitCocktail(); }

void MxRezepte::InitCocktail() {
    CCocktail->Clear();
    db::Recordset namen =
        Datenbank().OpenRecordset(QStringLiteral("SELECT name FROM cocktails ORDER BY name"));
    if (!namen.Eof()) {
        // The set's own list of names goes into the box as it is: no name is copied.
        CCocktail->AddItems(namen.Spaltentexte(0));
        if (CCocktail->ListCount() > 0) CCocktail->SetListIndex(0);
    }
    namen.Close();
}

void MxRezepte::BAnzeigen_Click() { Anzeigen(CCocktail->Text()); }

void MxRezepte::Start(QString name) {
    Show();
    ui::DoEvents();  // the window is drawn before the recipe is printed
    for (int i = 0; i < CCocktail->ListCount(); ++i) {
        if (CCocktail->List(i) == name) {
            CCocktail->SetListIndex(i);
            Anzeigen(CCocktail->Text());
            return;
        }
    }
}

void MxRezepte::Anzeigen(QString name) {
    if (CCocktail->ListIndex() >= 0) {
        const Seitendruck druck(*this);
        Ausgabe->Cls();
        gezeigtNr_ = 0;
        if (const std::optional<rezept::Rezept> inhalt = rezept::RezeptVon(Datenbank(), name))
            Drucken(*inhalt);
        else
            Hinweis(QStringLiteral("Den Cocktail „") + name +
                    QStringLiteral("“ gibt es nicht in der Sammlung."));
    }
    Show();
}

void MxRezepte::Drucken(const rezept::Rezept& inhalt) {
    gezeigtNr_ = inhalt.nr;
    gezeigtName_ = inhalt.zeilen.isEmpty() ? QString() : inhalt.zeilen.first().Text();
    for (const rezept::Zeile& zeile : inhalt.zeilen) {
        const rezept::Stil& s = zeile.stil;
        const qsizetype letztes = zeile.stuecke.size() - 1;
        for (qsizetype i = 0; i < letztes; ++i)
            DruckeText(zeile.stuecke.at(i), s.groesse, s.zentriert, s.fett);
        DruckeZeile(zeile.stuecke.at(letztes), s.groesse, s.zentriert, s.fett);
    }
}

void MxRezepte::Hinweis(const QString& text) {
    const rezept::Stil& s = rezept::TextStil;
    DruckeZeile(text, s.groesse, s.zentriert, s.fett);
}

// The recipe shown is printed anew when its cocktail or an ingredient or decoration it may name
// changed; groups and setups it does not show.
void MxRezepte::Geaendert(const sammlung::Aenderung& aenderung) {
    if (aenderung.IstCocktail()) {
        ListeAuffrischen(aenderung);
        if (gezeigtNr_ == 0 || aenderung.nr != gezeigtNr_) return;
        if (aenderung.art == sammlung::Aenderung::Art::CocktailGeloescht) {
            const Seitendruck druck(*this);
            Ausgabe->Cls();
            gezeigtNr_ = 0;
            Hinweis(QStringLiteral("Der Cocktail „") + gezeigtName_ + QStringLiteral("“ wurde gelöscht."));
            return;
        }
        NeuDrucken();
        return;
    }
    if (aenderung.IstKatalog() && gezeigtNr_ != 0 &&
        (aenderung.katalog == kataloge::Katalog::Zutaten ||
         aenderung.katalog == kataloge::Katalog::Dekorationen))
        NeuDrucken();
}

// The list anew; the cocktail chosen stays chosen, under its new name after a change, and a list
// whose chosen cocktail is gone chooses its first one, as on opening.
void MxRezepte::ListeAuffrischen(const sammlung::Aenderung& aenderung) {
    const int vorher = CCocktail->ListIndex();
    const QString gewaehlt = CCocktail->Text();
    InitCocktail();
    if (vorher < 0) {
        CCocktail->SetListIndex(-1);
        return;
    }
    int index = CCocktail->findText(gewaehlt, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0 && aenderung.art == sammlung::Aenderung::Art::CocktailGeaendert) {
        db::Recordset satz = Datenbank().OpenRecordset(
            QStringLiteral("SELECT name FROM cocktails WHERE nr = ") + QString::number(aenderung.nr));
        if (!satz.Eof())
            index = CCocktail->findText(satz.Fields(0).Value().toString(),
                                        Qt::MatchFixedString | Qt::MatchCaseSensitive);
    }
    if (index > 0) CCocktail->SetListIndex(index);
}

void MxRezepte::NeuDrucken() {
    const int ausschnitt = Ausgabe->Ausschnitt();
    const Seitendruck druck(*this);
    db::Recordset cocktail = Datenbank().OpenRecordset(QStringLiteral("SELECT * FROM cocktails WHERE nr = ") +
                                                       QString::number(gezeigtNr_));
    Ausgabe->Cls();
    if (cocktail.Eof()) {
        gezeigtNr_ = 0;
        Hinweis(QStringLiteral("Der Cocktail „") + gezeigtName_ + QStringLiteral("“ wurde gelöscht."));
        return;
    }
    Drucken(rezept::RezeptAus(Datenbank(), cocktail));
    cocktail.Close();
    Ausgabe->SetzeAusschnitt(ausschnitt);
}

QString MxRezepte::GetName(qint32 nr) { return rezept::ZutatName(Datenbank(), nr); }

void MxRezepte::DruckeText(QString text, qint32 groesse, qint32 zentriert, bool fett) {
    static const QRegularExpression zeilenumbruch(QStringLiteral("\r\n|\r|\n"));
    ui::PictureBox& flaeche = *Ausgabe;
    const double x0 = Gerundet(flaeche.CurrentX());
    double y = Gerundet(flaeche.CurrentY());
    flaeche.SetFontSize(groesse + 8);
    flaeche.SetFontBold(fett);

    const double breite = flaeche.Width();
    const double zeilenhoehe = flaeche.TextHeight(QString());
    const bool mittig = zentriert == 1;

    // Every line of the text is broken on its own; a text that starts in the middle of a line
    // only has the rest of that line, so nothing reaches past the right edge.
    double anfang = x0;  // where the current line's text may start
    double ende = x0;    // where the print position stays behind the text
    const QStringList absaetze = text.split(zeilenumbruch);
    for (qsizetype i = 0; i < absaetze.size(); ++i) {
        if (i > 0) {
            y = Gerundet(y + zeilenhoehe);
            anfang = 0;
        }
        ende = anfang;
        QStringView rest = absaetze.at(i);
        while (!rest.isEmpty()) {
            double stueckbreite = 0;
            qsizetype n = flaeche.PassendeZeichen(rest, breite - anfang, stueckbreite);
            if (const qsizetype wort = Wortende(rest, n); wort != n) {
                if (wort > 0) {
                    n = wort;
                    stueckbreite = flaeche.TextWidth(rest.left(n).toString());
                } else if (anfang > 0) {
                    n = 0;  // the word starts a line of its own
                }
            }
            if (n == 0 && anfang > 0) {
                // Not one character, or not the first word, fits behind what stands on this line.
                rest = OhneRaender(rest);
                if (rest.isEmpty()) break;
                y = Gerundet(y + zeilenhoehe);
                anfang = 0;
                ende = 0;
                continue;
            }
            const bool gemessen = n > 0;
            if (n == 0) n = ErstesZeichen(rest);  // wider than the surface: it still has to end
            const QString stueck = rest.left(n).toString();
            if (!gemessen) stueckbreite = flaeche.TextWidth(stueck);
            const double x = mittig ? Gerundet((breite - anfang - stueckbreite) / 2) : anfang;
            flaeche.SetCurrentX(x);
            flaeche.SetCurrentY(y);
            flaeche.Print(stueck);
            ende = x + stueckbreite;
            rest = OhneRaender(rest.mid(n));
            if (!rest.isEmpty()) {
                y = Gerundet(y + zeilenhoehe);
                anfang = 0;
                ende = 0;
            }
        }
    }
    flaeche.SetCurrentX(ende);
    flaeche.SetCurrentY(y);
}

void MxRezepte::DruckeZeile(QString text, qint32 groesse, qint32 zentriert, bool fett) {
    DruckeText(text, groesse, zentriert, fett);
    // One line, also after a text of several lines: the position stands on its last line.
    Ausgabe->SetCurrentY(Ausgabe->CurrentY() + Ausgabe->TextHeight(QString()));
    Ausgabe->SetCurrentX(0);
}
