#include "controls/OrvoKnopf.h"

#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "data/Fehler.h"
#include "ui/Farbe.h"
#include "ui/MsgBox.h"
#include "ui/PropertyBag.h"
#include "ui/Steuerelemente.h"
#include "ui/Twips.h"

namespace {

// A shape's line colour before anything is set: the system's window text colour.
constexpr qint32 Fenstertextfarbe = static_cast<qint32>(0x80000008);

}  // namespace

OrvoKnopf::Shape::Shape(QWidget* parent, int links, int oben, int breite, int hoehe)
    : QWidget(parent), borderColor_(Fenstertextfarbe) {
    setGeometry(ui::rechteck(links, oben, breite, hoehe));
    // The frame lies over the whole button; clicks must reach the button underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OrvoKnopf::Shape::SetBorderColor(qint32 farbe) {
    borderColor_ = farbe;
    update();
}

void OrvoKnopf::Shape::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    QPen stift(ui::Farbe(borderColor_), 0, Qt::DotLine);
    maler.setPen(stift);
    maler.setBrush(Qt::NoBrush);
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}

OrvoKnopf::Image::Image(QWidget* parent, int links, int oben, int breite, int hoehe) : QWidget(parent) {
    setGeometry(ui::rechteck(links, oben, breite, hoehe));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

OrvoKnopf::OrvoKnopf(QWidget* parent, int links, int oben, int breite, int hoehe)
    : QWidget(parent),
      Rahmen(new Shape(this, 0, 0, 1455, 615)),
      Bild2(new Image(this, 840, 2040, 855, 615)),
      Bild1(new Image(this, 840, 1320, 855, 615)),
      backColor_(ui::Schaltflaechenfarbe) {
    Rahmen->hide();
    Bild2->hide();
    Bild1->hide();
    // Reachable by Tab and by clicking, so that the frame can show the focus; no key presses it.
    setFocusPolicy(Qt::StrongFocus);
    ui::SetzeGeometrie(this, links, oben, breite, hoehe);
}

void OrvoKnopf::SetBackColor(qint32 farbe) {
    backColor_ = farbe;
    update();
}

qint32 OrvoKnopf::FrameColor() const { return Rahmen->BorderColor(); }

void OrvoKnopf::SetFrameColor(qint32 farbe) { Rahmen->SetBorderColor(farbe); }

QPixmap OrvoKnopf::Image1() const { return Bild1->Picture(); }

void OrvoKnopf::SetImage1(const QPixmap& bild) {
    Bild1->SetPicture(bild);
    setzeGesicht(Bild1->Picture());
}

QPixmap OrvoKnopf::Image2() const { return Bild2->Picture(); }

void OrvoKnopf::SetImage2(const QPixmap& bild) { Bild2->SetPicture(bild); }

void OrvoKnopf::ReadProperties(const ui::PropertyBag& bag) {
    using ui::PropertyBag;
    const std::function<void()> schritte[] = {
        [&] { SetBackColor(PropertyBag::AlsGanzzahl(bag.ReadProperty(QStringLiteral("BackColor")))); },
        [&] { SetFrameColor(PropertyBag::AlsGanzzahl(bag.ReadProperty(QStringLiteral("FrameColor")))); },
        // Loading only fills the holders; the face follows when the button is shown.
        [&] { Bild1->SetPicture(PropertyBag::AlsBild(bag.ReadProperty(QStringLiteral("Bild1")))); },
        [&] { Bild2->SetPicture(PropertyBag::AlsBild(bag.ReadProperty(QStringLiteral("Bild2")))); },
    };
    // A failed step keeps its old value and loading goes on with the next one; a missing entry
    // is expected (an older layout) and passes silently.
    for (const auto& schritt : schritte) {
        try {
            schritt();
        } catch (const Fehler& fehler) {
            if (fehler.Nummer() == fehlernummer::EintragFehlt) continue;
            ui::MsgBox(QStringLiteral("Unbekannter Fehler in OrvoBeschriftung ") + QChar(13) +
                           QString::number(fehler.Nummer()) + QLatin1Char(' ') + fehler.Beschreibung(),
                       ui::vbOKOnly);
        }
    }
}

void OrvoKnopf::WriteProperties(ui::PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BackColor"), BackColor());
    bag.WriteProperty(QStringLiteral("FrameColor"), FrameColor());
    bag.WriteProperty(QStringLiteral("Bild1"), QVariant::fromValue(Bild1->Picture()));
    bag.WriteProperty(QStringLiteral("Bild2"), QVariant::fromValue(Bild2->Picture()));
}

void OrvoKnopf::setzeGesicht(const QPixmap& bild) {
    gesicht_ = bild;
    update();
}

void OrvoKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.fillRect(rect(), ui::Farbe(backColor_));
    // Natural size from the top-left corner, never scaled.
    if (!gesicht_.isNull()) maler.drawPixmap(QPoint(0, 0), gesicht_);
}

void OrvoKnopf::mousePressEvent(QMouseEvent* ereignis) {
    setzeGesicht(Bild2->Picture());
    if (ereignis->button() == Qt::LeftButton) linksGedrueckt_ = true;
    ereignis->accept();
}

void OrvoKnopf::mouseReleaseEvent(QMouseEvent* ereignis) {
    setzeGesicht(Bild1->Picture());
    ereignis->accept();
    // A click as Qt's own buttons count it: left button pressed and released inside.
    if (ereignis->button() != Qt::LeftButton) return;
    const bool klick = linksGedrueckt_ && rect().contains(ereignis->position().toPoint());
    linksGedrueckt_ = false;
    if (klick) emit Click();
}

void OrvoKnopf::focusInEvent(QFocusEvent* ereignis) {
    Rahmen->show();
    QWidget::focusInEvent(ereignis);
}

void OrvoKnopf::focusOutEvent(QFocusEvent* ereignis) {
    Rahmen->hide();
    QWidget::focusOutEvent(ereignis);
}

void OrvoKnopf::resizeEvent(QResizeEvent* ereignis) {
    Rahmen->setGeometry(0, 0, width(), height());
    QWidget::resizeEvent(ereignis);
}

void OrvoKnopf::showEvent(QShowEvent* ereignis) {
    setzeGesicht(Bild1->Picture());
    QWidget::showEvent(ereignis);
}
