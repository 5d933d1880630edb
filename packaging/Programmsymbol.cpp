// Draws the program's icon for the desktop: the cocktail glass of the windows' title bars, in
// the sizes of the icon theme and as a scalable picture.
//   programmsymbol ORDNER GRÖSSE...
// writes ORDNER/GRÖSSExGRÖSSE/apps/mixothek.png for every size and ORDNER/scalable/apps/mixothek.svg.
//
// The glass is the one ui::Programmsymbol() paints on 32 × 32 pixels; its shapes are given here on
// that grid and scaled, so that a large icon stays sharp instead of being an enlarged small one.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>
#include <QString>
#include <cstdio>

namespace {

constexpr double Raster = 32.0;

const QColor Linie(90, 60, 20);
const QColor Getraenk(255, 190, 40);
const QColor Kirsche(200, 30, 40);
constexpr double Linienbreite = 1.5;

const QPolygonF Kelch({QPointF(4, 4), QPointF(28, 4), QPointF(16, 17)});
const QLineF Stiel(QPointF(16, 17), QPointF(16, 27));
const QLineF Fuss(QPointF(9, 28), QPointF(23, 28));
const QPointF KirscheMitte(21, 7);
constexpr double KirscheRadius = 2.5;

QImage Bild(int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.scale(groesse / Raster, groesse / Raster);
    maler.setPen(QPen(Linie, Linienbreite));
    maler.setBrush(Getraenk);
    maler.drawPolygon(Kelch);
    maler.drawLine(Stiel);
    maler.drawLine(Fuss);
    maler.setBrush(Kirsche);
    maler.drawEllipse(KirscheMitte, KirscheRadius, KirscheRadius);
    return bild;
}

QString Zahl(double wert) { return QString::number(wert, 'g', 6); }

QByteArray Svg() {
    QString punkte;
    for (const QPointF& p : Kelch) punkte += Zahl(p.x()) + u',' + Zahl(p.y()) + u' ';
    const auto linie = [](const QLineF& l) {
        return QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
            .arg(Zahl(l.x1()), Zahl(l.y1()), Zahl(l.x2()), Zahl(l.y2()));
    };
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

bool Schreiben(const QString& pfad, const QByteArray& inhalt) {
    if (!QDir().mkpath(QFileInfo(pfad).path())) return false;
    QSaveFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size() && datei.commit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: programmsymbol ORDNER GRÖSSE...\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool zahl = false;
        const int groesse = QString::fromLatin1(argv[i]).toInt(&zahl);
        if (!zahl || groesse < 8 || groesse > 1024) {
            std::fprintf(stderr, "Ungültige Größe: %s\n", argv[i]);
            return 2;
        }
        const QString pfad = QStringLiteral("%1/%2x%2/apps/mixothek.png").arg(ordner).arg(groesse);
        if (!QDir().mkpath(QFileInfo(pfad).path()) || !Bild(groesse).save(pfad, "PNG")) {
            std::fprintf(stderr, "Kann %s nicht schreiben.\n", qPrintable(pfad));
            return 1;
        }
    }
    const QString svg = ordner + QStringLiteral("/scalable/apps/mixothek.svg");
    if (!Schreiben(svg, Svg())) {
        std::fprintf(stderr, "Kann %s nicht schreiben.\n", qPrintable(svg));
        return 1;
    }
    return 0;
}
