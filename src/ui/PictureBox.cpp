#include "ui/PictureBox.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "data/Fehler.h"
#include "ui/Farbe.h"
#include "ui/Form.h"
#include "ui/Twips.h"

namespace ui {

namespace {

// 96 dpi, so that measures in twips do not depend on the screen.
constexpr int PunkteProMeter = 3780;

// The pair CR LF comes first in the pattern so that it counts as one break: "a\r\nb" gives two
// lines, not three. A text without breaks gives one line, even when it is empty.
QStringList Zeilen(const QString& text) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return text.split(umbruch);
}

// Most texts measured are one line; they need no splitting.
bool EineZeile(const QString& text) { return !text.contains(u'\n') && !text.contains(u'\r'); }

}  // namespace

PictureBox::PictureBox(QWidget* parent, int links, int oben, int breite, int hoehe, qint32 backColor)
    : QWidget(parent),
      bild_(std::max(1, px(breite)), std::max(1, px(hoehe)), QImage::Format_RGB32),
      schrift_(Schrift(QStringLiteral("MS Sans Serif"), 8.25, false)),
      hintergrund_(Farbe(backColor)),
      breite_(breite),
      hoehe_(hoehe),
      seitenhoehe_(bild_.height()) {
    bild_.setDotsPerMeterX(PunkteProMeter);
    bild_.setDotsPerMeterY(PunkteProMeter);
    bild_.fill(hintergrund_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(rechteck(links, oben, breite, hoehe));
}

void PictureBox::Cls() {
    const int flaeche = std::max(1, px(hoehe_));
    // A page up to twice the surface keeps its image, so that the next one of that length does
    // not grow it again line by line; a longer one gives its memory back.
    if (bild_.height() < flaeche || bild_.height() > 2 * flaeche) {
        bild_ = QImage(bild_.width(), flaeche, QImage::Format_RGB32);
        bild_.setDotsPerMeterX(PunkteProMeter);
        bild_.setDotsPerMeterY(PunkteProMeter);
    }
    bild_.fill(hintergrund_);
    seitenhoehe_ = flaeche;
    ausschnitt_ = 0;
    gedruckt_.clear();
    x_ = 0;
    y_ = 0;
    update();
    emit SeiteGeaendert();
}

// Image height and page height grow separately. With both at 200 pixels, a print down to 210 makes
// the image 400 high and the page 210; a next one down to 230 just raises the page height.
void PictureBox::Platz(double untenTwips) {
    const int unten = std::min(MaxSeitenhoehe, static_cast<int>(std::ceil(untenTwips / TwipsProPixel)));
    if (unten <= seitenhoehe_) return;
    if (unten > bild_.height()) {
        // Doubling keeps a long text from copying the page once per line.
        QImage groesser(bild_.width(), std::min(MaxSeitenhoehe, std::max(unten, 2 * bild_.height())),
                        QImage::Format_RGB32);
        groesser.setDotsPerMeterX(PunkteProMeter);
        groesser.setDotsPerMeterY(PunkteProMeter);
        groesser.fill(hintergrund_);
        QPainter(&groesser).drawImage(0, 0, bild_);
        bild_ = std::move(groesser);
    }
    seitenhoehe_ = unten;
    emit SeiteGeaendert();
}

void PictureBox::SetzeAusschnitt(int zeile) {
    zeile = std::clamp(zeile, 0, std::max(0, seitenhoehe_ - height()));
    if (zeile == ausschnitt_) return;
    ausschnitt_ = zeile;
    update();
    emit SeiteGeaendert();
}

void PictureBox::SetFontSize(double punkte) {
    // Written as a negation so that NaN is refused as well.
    if (!(punkte > 0)) throw Fehler::Aus(fehlernummer::UngueltigerEigenschaftswert);
    schrift_.setPointSizeF(punkte);
}

void PictureBox::SetFontBold(bool fett) { schrift_.setBold(fett); }

namespace {

// Where the part of a line that begins at `anfang` ends: a run of blanks or a run of other
// characters, with the marks and low surrogates that follow it (a mark after a blank joins the
// blank's part and ends it there). A part never begins with a mark or inside a surrogate pair.
qsizetype Teilende(QStringView zeile, qsizetype anfang) {
    const qsizetype laenge = zeile.size();
    const bool leer = zeile.at(anfang) == u' ';
    qsizetype ende = anfang + 1;
    while (ende < laenge && (zeile.at(ende) == u' ') == leer) ++ende;
    while (ende < laenge && (zeile.at(ende).isMark() || zeile.at(ende).isLowSurrogate())) ++ende;
    return ende;
}

}  // namespace

// A line is as wide as its words and runs of blanks side by side, so each is measured once per
// font and the widths are summed; the line breaker and the recipe's many lines share the words.
struct PictureBox::Teilbreiten {
    explicit Teilbreiten(const PictureBox& von)
        : flaeche(von),
          bekannt(von.breiten_[QString::number(von.schrift_.pointSizeF()) +
                               (von.schrift_.bold() ? u'f' : u'n')]) {
        // Beyond this many, the parts of lines long gone (words cut off at a line's end) are
        // forgotten.
        if (bekannt.size() > 20000) bekannt.clear();
    }
    qreal operator()(QStringView teil) {
        const QString text = teil.toString();
        auto gefunden = bekannt.constFind(text);
        if (gefunden == bekannt.cend()) {
            if (!masse) masse.emplace(flaeche.schrift_, &flaeche.bild_);
            gefunden = bekannt.insert(text, masse->horizontalAdvance(text));
        }
        return *gefunden;
    }

    const PictureBox& flaeche;
    QHash<QString, qreal>& bekannt;
    std::optional<QFontMetricsF> masse;
};

double PictureBox::Zeilenbreite(QStringView zeile) const {
    Teilbreiten breite(*this);
    qreal summe = 0;
    for (qsizetype anfang = 0; anfang < zeile.size();) {
        const qsizetype ende = Teilende(zeile, anfang);
        summe += breite(zeile.sliced(anfang, ende - anfang));
        anfang = ende;
    }
    return summe;
}

qsizetype PictureBox::PassendeZeichen(QStringView zeile, double verfuegbar, double& breiteDavon) const {
    Teilbreiten breite(*this);
    const qsizetype laenge = zeile.size();
    // Whole parts while they fit: a prefix is as wide as the parts before it and its own piece
    // of the next, summed in this order, so the widths compared are the ones TextWidth gives.
    qreal summe = 0;
    qsizetype anfang = 0;
    qsizetype ende = 0;
    for (; anfang < laenge; anfang = ende) {
        ende = Teilende(zeile, anfang);
        const qreal teil = breite(zeile.sliced(anfang, ende - anfang));
        if (twips(summe + teil) >= verfuegbar) break;
        summe += teil;
    }
    breiteDavon = twips(summe);
    if (anfang == laenge) return laenge;
    // The part that does not fit whole: its longest piece that does, found by halving.
    qsizetype passend = anfang;
    qsizetype zuViel = ende;
    while (zuViel - passend > 1) {
        qsizetype mitte = passend + (zuViel - passend) / 2;
        if (zeile.at(mitte - 1).isHighSurrogate()) {
            if (mitte + 1 < zuViel)
                ++mitte;
            else if (mitte - 1 > passend)
                --mitte;
            else
                break;
        }
        const double mitStueck = twips(summe + breite(zeile.sliced(anfang, mitte - anfang)));
        if (mitStueck < verfuegbar) {
            passend = mitte;
            breiteDavon = mitStueck;
        } else {
            zuViel = mitte;
        }
    }
    return passend;
}

double PictureBox::TextWidth(const QString& text) const {
    if (EineZeile(text)) return twips(Zeilenbreite(text));
    qreal breiteste = 0;
    for (const QString& zeile : Zeilen(text)) breiteste = std::max(breiteste, Zeilenbreite(zeile));
    return twips(breiteste);
}

double PictureBox::TextHeight(const QString& text) const {
    const QFontMetricsF masse(schrift_, &bild_);
    return twips(masse.height() * (EineZeile(text) ? 1 : Zeilen(text).size()));
}

void PictureBox::Print(const QString& text) {
    gedruckt_.append(Druckaufruf{text, x_, y_, schrift_.pointSizeF(), schrift_.bold()});
    const double hoehe = TextHeight(text);
    // Has to come before the painter is opened, since Platz may replace bild_. An empty text moves
    // the position down one line but does not lengthen the page.
    if (!text.isEmpty()) Platz(y_ + hoehe);
    {
        QPainter maler(&bild_);
        maler.setFont(schrift_);
        maler.setPen(Qt::black);
        const QFontMetricsF masse(schrift_, &bild_);
        double oben = y_ / TwipsProPixel;
        for (const QString& zeile : Zeilen(text)) {
            // The text's top, not its base line, stands at the print position.
            maler.drawText(QPointF(x_ / TwipsProPixel, oben + masse.ascent()), zeile);
            oben += masse.height();
        }
    }
    y_ += hoehe;
    x_ = 0;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.fillRect(rect(), hintergrund_);
    maler.drawImage(QPoint(0, 0), bild_, QRect(0, ausschnitt_, width(), height()));
    // Where the keys go: a dotted frame inside the edge, drawn over the page, not into it.
    if (hasFocus()) {
        maler.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        maler.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void PictureBox::keyPressEvent(QKeyEvent* ereignis) {
    const int zeile = static_cast<int>(std::lround(QFontMetricsF(schrift_, &bild_).height()));
    const int seite = std::max(zeile, height() - zeile);  // a page keeps one line in view
    switch (ereignis->key()) {
        case Qt::Key_Down:
            SetzeAusschnitt(ausschnitt_ + zeile);
            break;
        case Qt::Key_Up:
            SetzeAusschnitt(ausschnitt_ - zeile);
            break;
        case Qt::Key_PageDown:
            SetzeAusschnitt(ausschnitt_ + seite);
            break;
        case Qt::Key_PageUp:
            SetzeAusschnitt(ausschnitt_ - seite);
            break;
        case Qt::Key_Home:
            SetzeAusschnitt(0);
            break;
        case Qt::Key_End:
            SetzeAusschnitt(seitenhoehe_);
            break;
        default:
            QWidget::keyPressEvent(ereignis);
            return;
    }
    ereignis->accept();
}

void PictureBox::focusInEvent(QFocusEvent* ereignis) {
    QWidget::focusInEvent(ereignis);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* ereignis) {
    QWidget::focusOutEvent(ereignis);
    update();
}

void PictureBox::wheelEvent(QWheelEvent* ereignis) {
    // Three lines of the current font per notch, as text views scroll.
    const QFontMetricsF masse(schrift_, &bild_);
    const int schritt = ereignis->angleDelta().y() * 3 * static_cast<int>(std::lround(masse.height())) / 120;
    const int vorher = ausschnitt_;
    SetzeAusschnitt(ausschnitt_ - schritt);
    ereignis->setAccepted(ausschnitt_ != vorher);
}

}  // namespace ui
