/*
 * Holds one set of shapes and renders it in two ways: painted into an image of a given size, or
 * written as SVG text. The icon is the painted form at grid size. Both outputs read the same
 * constants, so a changed coordinate or colour reaches them together, but the drawing order is
 * written out in each and must be kept equal by hand.
 */
#include "ui/Programmsymbol.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QString>

namespace ui {

namespace {

// The shapes on a 32 × 32 grid; every size is scaled from it.
constexpr double Raster = 32.0;
constexpr double Linienbreite = 1.5;
const QColor Linie(90, 60, 20);
const QColor Getraenk(255, 190, 40);
const QColor Kirsche(200, 30, 40);
const QPolygonF Kelch({QPointF(4, 4), QPointF(28, 4), QPointF(16, 17)});
// Starts at the tip of the bowl. With square caps the line reaches half its width further, to
// 27.75, and so overlaps the foot, whose upper edge is at 27.25.
const QLineF Stiel(QPointF(16, 17), QPointF(16, 27));
const QLineF Fuss(QPointF(9, 28), QPointF(23, 28));
const QPointF KirscheMitte(21, 7);
constexpr double KirscheRadius = 2.5;

QString Zahl(double wert) { return QString::number(wert, 'g', 6); }

}  // namespace

// QPixmap needs the GUI application object, so the first call has to come after its creation.
QIcon Programmsymbol() {
    // Drawn once: the program ships no icon file.
    static const QIcon symbol(QPixmap::fromImage(ProgrammsymbolBild(static_cast<int>(Raster))));
    return symbol;
}

QImage ProgrammsymbolBild(int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // From here on the painter takes grid units: at 64 pixels the factor is 2, so the point (16,
    // 17) lands on (32, 34) and the outline is 3 pixels wide.
    maler.scale(groesse / Raster, groesse / Raster);
    maler.setPen(QPen(Linie, Linienbreite));
    maler.setBrush(Getraenk);
    maler.drawPolygon(Kelch);
    maler.drawLine(Stiel);
    maler.drawLine(Fuss);
    // The cherry comes last because it lies on top of the filled bowl.
    maler.setBrush(Kirsche);
    maler.drawEllipse(KirscheMitte, KirscheRadius, KirscheRadius);
    return bild;
}

QByteArray ProgrammsymbolSvg() {
    QString punkte;
    // Gives "4,4 28,4 16,17 "; the trailing blank is trimmed below.
    for (const QPointF& p : Kelch) punkte += Zahl(p.x()) + u',' + Zahl(p.y()) + u' ';
    const auto linie = [](const QLineF& l) {
        return QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
            .arg(Zahl(l.x1()), Zahl(l.y1()), Zahl(l.x2()), Zahl(l.y2()));
    };
    // The viewBox spans the grid, so coordinates go in unscaled. Bevel joins and square caps are
    // named because they are QPen's defaults, which the painted version uses, but not those of
    // SVG.
    const QString text =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
            "viewBox=\"0 0 %1 %1\">\n"
            " <g stroke=\"%2\" stroke-width=\"%3\" stroke-linejoin=\"bevel\" stroke-linecap=\"square\">\n"
            "  <polygon points=\"%4\" fill=\"%5\"/>\n")
            .arg(Zahl(Raster), Linie.name(), Zahl(Linienbreite), punkte.trimmed(), Getraenk.name()) +
        linie(Stiel) + linie(Fuss) +
        QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n </g>\n</svg>\n")
            .arg(Zahl(KirscheMitte.x()), Zahl(KirscheMitte.y()), Zahl(KirscheRadius), Kirsche.name());
    return text.toUtf8();
}

}  // namespace ui
