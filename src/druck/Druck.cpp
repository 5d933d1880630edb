#include "druck/Druck.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <functional>

#include "data/Fehler.h"
#include "data/Ziele.h"
#include "sammlung/Karte.h"
#include "sammlung/Rezeptinhalt.h"

namespace druck {

namespace {

// The windows' face, or the system's sans-serif face where it is missing.
QFont Schrift(double punkte, bool fett) {
    QFont schrift(QStringLiteral("MS Sans Serif"));
    if (!QFontInfo(schrift).exactMatch()) schrift = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    return schrift;
}

// Lines set one below the other on the device's pages, measured in the device's own resolution.
// A paragraph is broken between words (inside a word only when it is wider than a line); a line
// that would cross the bottom starts the next page, so that none is split and none printed twice.
class Satz {
public:
    explicit Satz(QPagedPaintDevice& geraet)
        : geraet_(geraet), maler_(&geraet), breite_(geraet.width()), hoehe_(geraet.height()) {}

    // One paragraph in its font; an empty text is one empty line of that font. `abstandDavor` in
    // points.
    void Zeile(const QString& text, double punkte, bool fett, bool mittig, double abstandDavor = 0) {
        const QFont schrift = Schrift(punkte, fett);
        if (y_ > 0) y_ += abstandDavor * geraet_.logicalDpiY() / 72.0;
        if (text.isEmpty()) {
            const qreal hoehe = QFontMetricsF(schrift, &geraet_).height();
            Platz(hoehe);
            y_ += hoehe;
            return;
        }
        // Line breaks inside a text stay line breaks in the same paragraph.
        static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
        QString t = text;
        t.replace(umbruch, QString(QChar::LineSeparator));
        QTextLayout satz(t, schrift, &geraet_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(option);
        satz.beginLayout();
        for (QTextLine zeile = satz.createLine(); zeile.isValid(); zeile = satz.createLine())
            zeile.setLineWidth(breite_);
        satz.endLayout();
        for (int i = 0; i < satz.lineCount(); ++i) {
            const QTextLine zeile = satz.lineAt(i);
            Platz(zeile.height());
            const qreal x = mittig ? (breite_ - zeile.naturalTextWidth()) / 2 : 0;
            zeile.draw(&maler_, QPointF(x, y_) - zeile.position());
            y_ += zeile.height();
        }
    }

private:
    void Platz(qreal hoehe) {
        if (y_ > 0 && y_ + hoehe > hoehe_) {
            geraet_.newPage();
            y_ = 0;
        }
    }

    QPagedPaintDevice& geraet_;
    QPainter maler_;
    qreal breite_;
    qreal hoehe_;
    qreal y_ = 0;
};

// A4, upright, margins of 20 mm.
QByteArray Pdf(const QString& titel, const std::function<void(QPagedPaintDevice&)>& setzen) {
    QByteArray pdf;
    {
        QBuffer puffer(&pdf);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter schreiber(&puffer);
        schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        schreiber.setTitle(titel);
        schreiber.setCreator(QStringLiteral("Mixothek"));
        setzen(schreiber);
    }
    return pdf;
}

}  // namespace

void RezeptSetzen(const rezept::Rezept& rezept, QPagedPaintDevice& geraet) {
    Satz satz(geraet);
    for (const rezept::Zeile& zeile : rezept.zeilen)
        satz.Zeile(zeile.Text(), zeile.stil.groesse + 8, zeile.stil.fett, zeile.stil.zentriert == 1);
}

void KarteSetzen(const karte::Karte& karte, const QDate& datum, QPagedPaintDevice& geraet) {
    Satz satz(geraet);
    satz.Zeile(QStringLiteral("Getränkekarte"), 22, true, true);
    satz.Zeile(karte.setup, 14, false, true);
    satz.Zeile(QLocale(QLocale::German, QLocale::Germany).toString(datum, QStringLiteral("d. MMMM yyyy")), 10,
               false, true);
    for (const karte::Abschnitt& abschnitt : karte.abschnitte) {
        satz.Zeile(abschnitt.gruppe, 15, true, false, 24);
        for (const karte::Getraenk& getraenk : abschnitt.getraenke) {
            satz.Zeile(getraenk.name, 11, true, false, 8);
            if (!getraenk.zutaten.isEmpty())
                satz.Zeile(getraenk.zutaten.join(QStringLiteral(", ")), 9, false, false);
        }
    }
}

QByteArray RezeptPdf(const rezept::Rezept& rezept) {
    QString titel;
    for (const rezept::Zeile& zeile : rezept.zeilen)
        if (zeile.rolle == rezept::Rolle::Titel) titel = zeile.Text();
    return Pdf(titel, [&](QPagedPaintDevice& geraet) { RezeptSetzen(rezept, geraet); });
}

QByteArray KartePdf(const karte::Karte& karte, const QDate& datum) {
    return Pdf(QStringLiteral("Getränkekarte ") + karte.setup,
               [&](QPagedPaintDevice& geraet) { KarteSetzen(karte, datum, geraet); });
}

void PdfAblegen(const QByteArray& pdf, const QString& ziel, bool ersetzen) {
    if (ziel.isEmpty())
        throw ziele::NichtGeschriebenFehler(ziel, QStringLiteral("Es ist kein Dateiname angegeben."));
    const QString echt = ziele::Aufgeloest(ziel);
    const QString bau = ziele::Bauname(echt);
    QFile::remove(bau);  // of a dead run that had this process's number
    ziele::Rohbau rohbau(bau, ziele::Art::Datei);
    ziele::DateiSchreiben(bau, pdf, ziel);
    if (const int fehler =
            ziele::Umbenennen(bau, echt, ersetzen ? ziele::Weise::Ersetzen : ziele::Weise::Neu))
        throw ziele::NichtGeschriebenFehler(ziel, ziele::Systemgrund(fehler));
    rohbau.Fertig();
    ziele::OrdnerSichern(QFileInfo(echt).absolutePath());
}

}  // namespace druck
