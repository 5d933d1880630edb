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
    if (bild_.height() != flaeche) {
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
    if (!(punkte > 0)) throw Fehler::Aus(fehlernummer::UngueltigerEigenschaftswert);
    schrift_.setPointSizeF(punkte);
}

void PictureBox::SetFontBold(bool fett) { schrift_.setBold(fett); }

// The line breaker asks for the width of many texts that share their words (each try a longer
// part of the same line). A line is as wide as its words and runs of blanks side by side, so
// each is measured once per font and the widths are summed. A part never begins with a mark
// (it belongs to the character before it) or inside a surrogate pair.
double PictureBox::Zeilenbreite(QStringView zeile) const {
    QHash<QString, qreal>& bekannt =
        breiten_[QString::number(schrift_.pointSizeF()) + (schrift_.bold() ? u'f' : u'n')];
    // Beyond this many, the parts of lines long gone (prefixes cut off in a word) are forgotten.
    if (bekannt.size() > 20000) bekannt.clear();
    std::optional<QFontMetricsF> masse;
    qreal summe = 0;
    qsizetype anfang = 0;
    const qsizetype laenge = zeile.size();
    while (anfang < laenge) {
        const bool leer = zeile.at(anfang) == u' ';
        qsizetype ende = anfang + 1;
        while (ende < laenge && (zeile.at(ende) == u' ') == leer) ++ende;
        while (ende < laenge && (zeile.at(ende).isMark() || zeile.at(ende).isLowSurrogate())) {
            // A mark after a blank joins the blank's part and ends it there.
            ++ende;
        }
        const QString teil = zeile.sliced(anfang, ende - anfang).toString();
        auto gefunden = bekannt.constFind(teil);
        if (gefunden == bekannt.cend()) {
            if (!masse) masse.emplace(schrift_, &bild_);
            gefunden = bekannt.insert(teil, masse->horizontalAdvance(teil));
        }
        summe += *gefunden;
        anfang = ende;
    }
    return summe;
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
