/*
 * Turns arbitrary text into two forms a web page can carry: escaped HTML and file names. Html
 * walks the UTF-16 units, joins surrogate pairs into one code point and asks Erlaubt about each
 * before escaping it. Seitenname builds on Kennung and appends the row number. Nothing is shared
 * between calls.
 */
#include "sammlung/Html.h"

namespace web {

namespace {

bool Erlaubt(char32_t c) {
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
    if (c >= 0x7F && c < 0xA0) return false;
    if (c >= 0xFDD0 && c <= 0xFDEF) return false;
    // Catches the last two code points of each plane: 0x1FFFF & 0xFFFE gives 0xFFFE, as does
    // 0xFFFE itself.
    if ((c & 0xFFFE) == 0xFFFE) return false;
    return c <= 0x10FFFF;
}

}  // namespace

// Escapes exactly once: text that already holds "&amp;" comes out as "&amp;amp;", so pass raw text
// only.
QString Html(const QString& text) {
    QString aus;
    aus.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text.at(i);
        if (z.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(z, text.at(i + 1));
            if (Erlaubt(c))
                aus.append(z).append(text.at(i + 1));
            else
                aus.append(QChar::ReplacementCharacter);
            // The low half was handled with its partner; without this step it would be taken for a
            // lone one.
            ++i;
            continue;
        }
        // A surrogate that gets here has no partner. It needs its own test because Erlaubt would
        // accept 0xD800.
        if (z.isSurrogate() || !Erlaubt(z.unicode())) {
            aus.append(QChar::ReplacementCharacter);
            continue;
        }
        switch (z.unicode()) {
            case u'&':
                aus.append(QLatin1String("&amp;"));
                break;
            case u'<':
                aus.append(QLatin1String("&lt;"));
                break;
            case u'>':
                aus.append(QLatin1String("&gt;"));
                break;
            case u'"':
                aus.append(QLatin1String("&quot;"));
                break;
            case u'\'':
                aus.append(QLatin1String("&#39;"));
                break;
            default:
                aus.append(z);
        }
    }
    return aus;
}

QString Kennung(const QString& name) {
    constexpr qsizetype Hoechstens = 48;
    QString aus;
    // Separators only set this flag, so a run gives one hyphen and none stands at either end:
    // "Piña  Colada!" becomes "pina-colada".
    bool strich = false;  // a hyphen is owed before the next letter
    const auto anhaengen = [&](QStringView teil) {
        for (const QChar z : teil) {
            if (aus.size() >= Hoechstens) return;
            if (strich && !aus.isEmpty()) aus.append(u'-');
            strich = false;
            aus.append(z);
        }
    };
    for (const QChar z : name) {
        switch (z.unicode()) {
            case u'ä':
            case u'Ä':
                anhaengen(u"ae");
                continue;
            case u'ö':
            case u'Ö':
                anhaengen(u"oe");
                continue;
            case u'ü':
            case u'Ü':
                anhaengen(u"ue");
                continue;
            case u'ß':
            case u'ẞ':
                anhaengen(u"ss");
                continue;
            default:
                break;
        }
        // An accented letter keeps its base letter; everything else outside a–z, 0–9 separates.
        const QString zerlegt = QString(z).normalized(QString::NormalizationForm_KD);
        // Decomposition puts the base letter first: "é" becomes "e" plus an accent, and only the
        // "e" is kept.
        const QChar basis = zerlegt.isEmpty() ? z : zerlegt.at(0);
        const char16_t c = basis.toLower().unicode();
        // A combining mark neither adds a character nor separates, so an accent stored on its own
        // does not split the word.
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            anhaengen(QStringView(&c, 1));
        else if (!QChar(c).isMark())
            strich = true;
        if (aus.size() >= Hoechstens) break;
    }
    while (aus.endsWith(u'-')) aus.chop(1);
    return aus;
}

QString Seitenname(const QString& art, const QString& name, qint64 nr) {
    const QString kennung = Kennung(name);
    return art + u'-' + (kennung.isEmpty() ? QString() : kennung + u'-') + QString::number(nr) +
           QStringLiteral(".html");
}

}  // namespace web
