#include "ui/PictureBox.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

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
      hoehe_(hoehe) {
    bild_.setDotsPerMeterX(PunkteProMeter);
    bild_.setDotsPerMeterY(PunkteProMeter);
    bild_.fill(hintergrund_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(rechteck(links, oben, breite, hoehe));
}

void PictureBox::Cls() {
    bild_.fill(hintergrund_);
    gedruckt_.clear();
    x_ = 0;
    y_ = 0;
    update();
}

void PictureBox::SetFontSize(double punkte) {
    if (!(punkte > 0)) throw Fehler::Aus(fehlernummer::UngueltigerEigenschaftswert);
    schrift_.setPointSizeF(punkte);
}

void PictureBox::SetFontBold(bool fett) { schrift_.setBold(fett); }

double PictureBox::TextWidth(const QString& text) const {
    const QFontMetricsF masse(schrift_, &bild_);
    if (EineZeile(text)) return twips(masse.horizontalAdvance(text));
    qreal breiteste = 0;
    for (const QString& zeile : Zeilen(text)) breiteste = std::max(breiteste, masse.horizontalAdvance(zeile));
    return twips(breiteste);
}

double PictureBox::TextHeight(const QString& text) const {
    const QFontMetricsF masse(schrift_, &bild_);
    return twips(masse.height() * (EineZeile(text) ? 1 : Zeilen(text).size()));
}

void PictureBox::Print(const QString& text) {
    gedruckt_.append(Druckaufruf{text, x_, y_, schrift_.pointSizeF(), schrift_.bold()});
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
    y_ += TextHeight(text);
    x_ = 0;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.fillRect(rect(), hintergrund_);
    maler.drawImage(0, 0, bild_);
}

}  // namespace ui
