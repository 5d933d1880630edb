#include "sammlung/Mengenangabe.h"

#include <QLocale>

#include "sammlung/Trim.h"

namespace {

bool IstZiffer(QChar zeichen) { return zeichen >= u'0' && zeichen <= u'9'; }

bool IstDezimalzahlMitPunkt(const QString& menge) {
    qsizetype punkte = 0;
    for (const QChar zeichen : menge) {
        if (zeichen == u'.')
            ++punkte;
        else if (!IstZiffer(zeichen))
            return false;
    }
    return punkte == 1 && menge.size() > 1;
}

}  // namespace

QString MengeUndEinheit(const QString& menge, const QString& einheit) {
    const QString getrimmt = sammlung::Trim(menge);
    if (getrimmt.isEmpty()) return einheit;
    return getrimmt + u' ' + einheit;
}

// A cell with an amount is that amount, one blank and the unit, and the amount neither begins
// nor ends with a blank. So the amount taken here is the run of leading words that begin with a
// digit and end in a blank ("1 1/2 cl" gives 1 1/2 and cl); the blank after the last of them is
// the separator, and everything behind it, blanks included, is the unit. Any other cell ("4",
// "zum Auffüllen", " 4 cl") can only have been written as a unit without an amount.
Mengenangabe Zerlegt(const QString& zelle) {
    qsizetype mengenende = 0;
    qsizetype wortanfang = 0;
    while (wortanfang < zelle.size() && IstZiffer(zelle.at(wortanfang))) {
        const qsizetype leerzeichen = zelle.indexOf(u' ', wortanfang);
        if (leerzeichen < 0) break;
        mengenende = leerzeichen;
        wortanfang = leerzeichen + 1;
    }
    if (mengenende == 0) return {QString(), zelle};

    QString menge = zelle.left(mengenende);
    if (IstDezimalzahlMitPunkt(menge)) menge.replace(u'.', QLocale().decimalPoint());
    return {menge, zelle.mid(mengenende + 1)};
}
