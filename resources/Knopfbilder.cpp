// Draws the ten pictures of the main menu's buttons and writes the menu's stored layout and,
// beside it, the pictures. Both are checked in; run this only to change the pictures:
//   cmake --build BUILD --target knopfbilder_schreiben

#include <QBuffer>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "data/Fehler.h"
#include "ui/Farbe.h"
#include "ui/PropertyBag.h"

namespace {

constexpr int Breite = 99;
constexpr int Hoehe = 42;

struct Flaeche {
    QColor oben, unten;      // face gradient
    QColor licht, schatten;  // bevel
    bool gedrueckt;
};

const Flaeche Normal{QColor(0xFF, 0xFF, 0xEC), QColor(0xFF, 0xF6, 0xC4), QColor(0xFF, 0xFF, 0xFF),
                     QColor(0xB8, 0xA8, 0x60), false};
const Flaeche Gedrueckt{QColor(0xFF, 0xC8, 0x3C), QColor(0xFF, 0xDA, 0x6A), QColor(0xFF, 0xEC, 0xA8),
                        QColor(0xA0, 0x70, 0x10), true};

QFont schrift(int pixel) {
    QFont f;
    f.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(pixel);
    return f;
}

// The largest size up to 14 px at which every line fits inside the bevel.
int passendeGroesse(const QStringList& zeilen) {
    for (int pixel = 14; pixel > 8; --pixel) {
        const QFontMetrics m(schrift(pixel));
        bool passt = m.height() * zeilen.size() <= Hoehe - 8;
        for (const QString& zeile : zeilen) passt = passt && m.horizontalAdvance(zeile) <= Breite - 12;
        if (passt) return pixel;
    }
    return 8;
}

QImage bild(const QStringList& zeilen, int pixel, const Flaeche& flaeche) {
    QImage b(Breite, Hoehe, QImage::Format_RGB32);
    QPainter p(&b);
    const QRectF ganz(0, 0, Breite, Hoehe);

    QLinearGradient verlauf(0, 0, 0, Hoehe);
    verlauf.setColorAt(0, flaeche.oben);
    verlauf.setColorAt(1, flaeche.unten);
    p.fillRect(ganz, verlauf);

    // Bevel: two lines of light and shade inside a dark outline; swapped when pressed.
    const QColor obenLinks = flaeche.gedrueckt ? flaeche.schatten : flaeche.licht;
    const QColor untenRechts = flaeche.gedrueckt ? flaeche.licht : flaeche.schatten;
    for (int i = 1; i <= 2; ++i) {
        p.setPen(obenLinks);
        p.drawLine(i, i, Breite - 1 - i, i);
        p.drawLine(i, i, i, Hoehe - 1 - i);
        p.setPen(untenRechts);
        p.drawLine(i, Hoehe - 1 - i, Breite - 1 - i, Hoehe - 1 - i);
        p.drawLine(Breite - 1 - i, i, Breite - 1 - i, Hoehe - 1 - i);
    }
    p.setPen(QColor(0x40, 0x38, 0x20));
    p.drawRect(0, 0, Breite - 1, Hoehe - 1);

    // The label moves down and right by one pixel when pressed, like a real button's.
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(schrift(pixel));
    p.setPen(Qt::black);
    const int versatz = flaeche.gedrueckt ? 1 : 0;
    p.drawText(ganz.translated(versatz, versatz), Qt::AlignCenter, zeilen.join(QLatin1Char('\n')));
    return b;
}

// The pictures were stored as JPEG at quality 95 for a long time, and the menu showed them as
// decoded from that; they keep exactly that look.
QImage wieGespeichert(const QImage& gezeichnet) {
    QByteArray jpeg;
    QBuffer puffer(&jpeg);
    puffer.open(QIODevice::WriteOnly);
    QImage bild;
    if (!gezeichnet.save(&puffer, "JPEG", 95) || !bild.loadFromData(jpeg, "JPEG"))
        throw Fehler::Aus(fehlernummer::UngueltigesDateiformat);
    return bild;
}

// Binary PPM: a short header and three bytes per pixel, nothing to decode when the menu loads it.
QByteArray alsPpm(const QImage& bild) {
    QByteArray ppm = QStringLiteral("P6\n%1 %2\n255\n").arg(bild.width()).arg(bild.height()).toLatin1();
    ppm.reserve(ppm.size() + 3 * bild.width() * bild.height());
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            ppm += char(qRed(p));
            ppm += char(qGreen(p));
            ppm += char(qBlue(p));
        }
    return ppm;
}

bool schreiben(const QString& pfad, const QByteArray& inhalt) {
    QSaveFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly) && datei.write(inhalt) == inhalt.size() && datei.commit())
        return true;
    std::fprintf(stderr, "Kann %s nicht schreiben.\n", qPrintable(pfad));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication anwendung(argc, argv);
    const QStringList argumente = anwendung.arguments();
    if (argumente.size() != 2) {
        std::fprintf(stderr, "Aufruf: knopfbilder RESSOURCENORDNER\n");
        return 2;
    }

    const QList<QStringList> beschriftungen = {
        {QStringLiteral("Mixothek")},
        {QStringLiteral("Zutatenliste")},
        {QStringLiteral("Erfassen")},
        {QStringLiteral("Ändern")},
        {QStringLiteral("Homepage-"), QStringLiteral("erzeugen")},
    };
    // One size for all one-line labels, so that the row of buttons looks even.
    int einzeilig = 14;
    for (const QStringList& zeilen : beschriftungen)
        if (zeilen.size() == 1) einzeilig = std::min(einzeilig, passendeGroesse(zeilen));

    const QDir ordner(argumente[1]);
    if (!ordner.mkpath(QStringLiteral("Menuebilder"))) {
        std::fprintf(stderr, "Kann %s nicht anlegen.\n",
                     qPrintable(ordner.filePath(QStringLiteral("Menuebilder"))));
        return 1;
    }
    try {
        ui::GespeichertesLayout layout;
        for (int i = 0; i < beschriftungen.size(); ++i) {
            const QStringList& zeilen = beschriftungen[i];
            const int pixel = zeilen.size() == 1 ? einzeilig : passendeGroesse(zeilen);
            ui::PropertyBag bag;
            // Lower-case keys, as the menu's stored instances have always carried them.
            bag.WriteProperty(QStringLiteral("backcolor"), ui::Schaltflaechenfarbe);
            bag.WriteProperty(QStringLiteral("framecolor"), 255);
            layout.Setze(QStringLiteral("BMenüKnopf(%1)").arg(i), bag);
            // The pictures as the menu finds them: ":/Menuebilder/knopfN-bild1.ppm" and "…-bild2.ppm".
            const QString bilder = ordner.filePath(QStringLiteral("Menuebilder/knopf%1-").arg(i));
            if (!schreiben(bilder + QStringLiteral("bild1.ppm"),
                           alsPpm(wieGespeichert(bild(zeilen, pixel, Normal)))) ||
                !schreiben(bilder + QStringLiteral("bild2.ppm"),
                           alsPpm(wieGespeichert(bild(zeilen, pixel, Gedrueckt)))))
                return 1;
        }
        if (!schreiben(ordner.filePath(QStringLiteral("MxMenue.layout")), layout.AlsJson())) return 1;
    } catch (const Fehler& fehler) {
        std::fprintf(stderr, "Fehler %d: %s\n", fehler.Nummer(), qPrintable(fehler.Beschreibung()));
        return 1;
    }
    return 0;
}
