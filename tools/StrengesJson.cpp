/*
 * Reads a JSON text in one pass into a QJsonValue and refuses departures from the grammar,
 * repeated keys and too deep nesting, naming line, column and path. JsonLesen hands the bytes to a
 * Leser, whose wertLesen looks at one byte and passes on to the reader for an object, a list, a
 * text, a word or a number; objects and lists call back into it one level deeper. The readers
 * share the position p_, left just behind what was read, and the path pfad_, which goes into the
 * message. The first fault throws a Fehler, so no partial value comes back.
 */
#include "StrengesJson.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "data/Fehler.h"

namespace austausch {

namespace {

// One step of the path to the value being read: a key of an object or a place in a list.
struct Schritt {
    QString schluessel;
    // Decides which kind of step this is: from 0 on a place in a list, -1 a key. An empty key is
    // therefore still a key.
    qsizetype index = -1;
};

// Pads to at least four hex digits: a tab (9) becomes U+0009.
QString zeichenName(char32_t z) {
    return QStringLiteral("U+%1").arg(
        QString::number(static_cast<uint>(z), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// A byte as the message shows it: printable ASCII as it is, anything else by its code.
QString zeigen(unsigned char b) {
    // The space is left out on purpose, since between quotation marks it would hardly be seen; it
    // appears as U+0020. From 0x80 on a single byte is no character in UTF-8, so 0xC3 is shown as
    // a byte and not as U+00C3.
    if (b > 0x20 && b < 0x7f) return QStringLiteral("„%1“").arg(QLatin1Char(static_cast<char>(b)));
    if (b < 0x80) return zeichenName(b);
    return QStringLiteral("das Byte 0x%1")
        .arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// The digit's value from 0 to 15, or -1 for anything else, which hexLesen takes as the sign of a
// fault.
int hexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// QString holds UTF-16, so a character from U+10000 on takes two units: U+1F378 goes in as D83C
// DF78.
void anhaengen(QString& text, char32_t z) {
    if (z < 0x10000) {
        text += QChar(static_cast<char16_t>(z));
    } else {
        text += QChar(QChar::highSurrogate(z));
        text += QChar(QChar::lowSurrogate(z));
    }
}

// Below this many entries an object's keys are compared one by one; above, through a hash.
constexpr qsizetype WenigeEintraege = 16;

// Keeps pointers into the caller's bytes and no copy, so the QByteArray must outlive the reader.
// The position is not reset, which makes a reader good for one document.
class Leser {
public:
    explicit Leser(const QByteArray& text)
        : anfang_(text.constData()), p_(text.constData()), ende_(text.constData() + text.size()) {}

    // Accepts exactly one value with whitespace around it. Anything after it is an error, so two
    // documents in a row are refused and not cut off after the first.
    QJsonValue Dokument() {
        // RFC 8259 lets a reader ignore a byte order mark; editors on some systems write one.
        if (ende_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF &&
            static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF)
            p_ += 3;
        leerraum();
        if (p_ == ende_) falsch(p_, QStringLiteral("das Dokument ist leer"));
        QJsonValue wert = wertLesen(0);
        leerraum();
        if (p_ != ende_)
            falsch(p_, QStringLiteral("nach dem Ende des Dokuments folgt noch %1").arg(zeigen(*p_)));
        return wert;
    }

private:
    // Needed after the start only to count lines and columns for a message.
    const char* anfang_;
    const char* p_;
    const char* ende_;
    // The way to the value being read. A step is pushed before its value and popped after it; when
    // a reader throws, the steps stay, and that is how the message knows where it happened.
    std::vector<Schritt> pfad_;

    QString pfad() const {
        QString text = QStringLiteral("$");
        for (const Schritt& s : pfad_)
            text = s.index >= 0 ? QStringLiteral("%1[%2]").arg(text).arg(s.index)
                                : JsonPfadUnter(text, s.schluessel);
        return text;
    }

    // Line and column of a place, the column counted in characters.
    std::pair<qsizetype, qsizetype> stelle(const char* wo) const {
        // Counted from the start of the text on each call, which costs nothing while the document
        // is well formed because only messages ask for it. Continuation bytes (10xxxxxx) are
        // passed over, so an "ä" of two bytes moves the column by one.
        qsizetype zeile = 1;
        const char* zeilenanfang = anfang_;
        for (const char* q = anfang_; q < wo; ++q)
            if (*q == '\n') {
                ++zeile;
                zeilenanfang = q + 1;
            }
        qsizetype spalte = 1;
        for (const char* q = zeilenanfang; q < wo; ++q)
            if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) ++spalte;
        return {zeile, spalte};
    }

    QString stelleText(const char* wo) const {
        const auto [zeile, spalte] = stelle(wo);
        return QStringLiteral("Zeile %1, Spalte %2").arg(zeile).arg(spalte);
    }

    // Does not return, so callers need no return value after it. The place comes from the
    // argument, but the path is that of the moment: a step has to be on pfad_ before the call if
    // the message is to name it.
    [[noreturn]] void falsch(const char* wo, const QString& befund) const {
        throw Fehler(
            fehlernummer::UngueltigesDateiformat,
            QStringLiteral("Kein gültiges JSON bei „%1“ (%2): %3.").arg(pfad(), stelleText(wo), befund));
    }

    // Skips just the four whitespace characters of JSON. It may stop at ende_, so callers compare
    // with ende_ before they look at *p_.
    void leerraum() {
        while (p_ < ende_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // Expects the whitespace before the value to be skipped already. The depth passed in is that
    // of the surrounding object or list, 0 for the document itself; only "{" and "[" raise it.
    QJsonValue wertLesen(int tiefe) {
        if (p_ == ende_) falsch(p_, QStringLiteral("das Dokument endet, wo ein Wert stehen müsste"));
        switch (*p_) {
            case '{':
                return objektLesen(tiefe + 1);
            case '[':
                return listeLesen(tiefe + 1);
            case '"':
                return textLesen();
            case 't':
                return wortLesen("true", QJsonValue(true));
            case 'f':
                return wortLesen("false", QJsonValue(false));
            case 'n':
                return wortLesen("null", QJsonValue(QJsonValue::Null));
            default:
                if (*p_ == '-' || istZiffer(*p_)) return zahlLesen();
        }
        falsch(p_, QStringLiteral("hier muss ein Wert stehen (ein Objekt, eine Liste, ein Text in "
                                  "Anführungszeichen, eine Zahl, true, false oder null), es steht aber %1")
                       .arg(zeigen(*p_)));
    }

    // Does not look at what follows the word. In "truex" the word is taken and the "x" then fails
    // in the caller, which accepts only a comma, a closing bracket or the end there.
    QJsonValue wortLesen(const char* wort, QJsonValue wert) {
        const char* beginn = p_;
        for (const char* w = wort; *w; ++w, ++p_)
            if (p_ == ende_ || *p_ != *w)
                falsch(beginn, QStringLiteral("erwartet wird „%1“ (in JSON klein geschrieben)")
                                   .arg(QLatin1String(wort)));
        return wert;
    }

    // Called before the bracket is consumed, so the message points at it. The readers call each
    // other recursively, and this limit keeps a text of nothing but "[" from using up the stack.
    // The outermost bracket is level 1; level JsonTiefe is still accepted.
    void tiefePruefen(int tiefe) const {
        if (tiefe > JsonTiefe)
            falsch(
                p_,
                QStringLiteral("Objekte und Listen sind tiefer als %1 Ebenen verschachtelt").arg(JsonTiefe));
    }

    QJsonValue objektLesen(int tiefe) {
        tiefePruefen(tiefe);
        ++p_;
        struct Eintrag {
            QString schluessel;
            QJsonValue wert;
        };
        std::vector<Eintrag> eintraege;
        // Runs parallel to eintraege, the same index meaning the same key. That holds only until
        // the sorting below, which moves the entries but not the places, so look up places before
        // it.
        std::vector<const char*> orte;      // where each key stands, for the message on a second one
        QHash<QString, qsizetype> gesehen;  // key: its entry, once there are many
        leerraum();
        // The empty object is handled here alone. After a comma the loop insists on another key,
        // which is why {"a":1,} is refused at its brace.
        if (p_ < ende_ && *p_ == '}') {
            ++p_;
            return QJsonObject();
        }
        for (;;) {
            leerraum();
            if (p_ == ende_ || *p_ != '"')
                falsch(p_, p_ == ende_
                               ? QStringLiteral("das Dokument endet in einem Objekt")
                               : QStringLiteral("hier muss der Name eines Eintrags in Anführungszeichen "
                                                "stehen, es steht aber %1")
                                     .arg(zeigen(*p_)));
            // Remembered now because textLesen moves p_ behind the key, while a message about a
            // repeated key has to point at its opening quotation mark.
            const char* ort = p_;
            QString schluessel = textLesen();
            qsizetype frueher = -1;
            // The first 16 keys are compared with those before them one by one. At the 17th the
            // hash is still empty, so it is filled with the 16 entries there are and then asked;
            // from then on each new key needs one lookup. This keeps small objects cheap and large
            // ones from taking quadratic time.
            if (eintraege.size() < WenigeEintraege) {
                for (size_t i = 0; i < eintraege.size() && frueher < 0; ++i)
                    if (eintraege[i].schluessel == schluessel) frueher = static_cast<qsizetype>(i);
            } else {
                if (gesehen.isEmpty())
                    for (size_t i = 0; i < eintraege.size(); ++i)
                        gesehen.insert(eintraege[i].schluessel, static_cast<qsizetype>(i));
                frueher = gesehen.value(schluessel, -1);
            }
            // Pushed before the check for a repeated key, so that the path in that message ends in
            // the key itself.
            pfad_.push_back({schluessel, -1});
            if (frueher >= 0)
                falsch(ort, QStringLiteral("der Eintrag steht in diesem Objekt zweimal (zuerst in %1); "
                                           "welcher gelten soll, wäre geraten")
                                .arg(stelleText(orte[frueher])));
            // Stores the index the entry will get when it is appended below. An empty hash means
            // it is not in use yet; putting a key in here too early would keep the earlier ones
            // from being filled in.
            if (!gesehen.isEmpty()) gesehen.insert(schluessel, static_cast<qsizetype>(eintraege.size()));
            leerraum();
            if (p_ == ende_ || *p_ != ':')
                falsch(p_, p_ == ende_ ? QStringLiteral("das Dokument endet nach dem Namen eines Eintrags")
                                       : QStringLiteral("nach dem Namen eines Eintrags muss ein Doppelpunkt "
                                                        "stehen, es steht aber %1")
                                             .arg(zeigen(*p_)));
            ++p_;
            leerraum();
            // The depth goes on unchanged, since wertLesen adds the level when the value opens a
            // bracket of its own.
            QJsonValue wert = wertLesen(tiefe);
            pfad_.pop_back();
            eintraege.push_back({std::move(schluessel), std::move(wert)});
            orte.push_back(ort);
            leerraum();
            if (p_ < ende_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < ende_ && *p_ == '}') {
                ++p_;
                break;
            }
            falsch(p_, p_ == ende_
                           ? QStringLiteral("das Dokument endet in einem Objekt (es fehlt „}“)")
                           : QStringLiteral("nach einem Eintrag muss ein Komma oder „}“ stehen, es steht "
                                            "aber %1")
                                 .arg(zeigen(*p_)));
        }
        // The object keeps its keys sorted; inserted in that order, each goes at the end.
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const Eintrag& a, const Eintrag& b) { return a.schluessel < b.schluessel; });
        QJsonObject objekt;
        for (Eintrag& e : eintraege) objekt.insert(e.schluessel, std::move(e.wert));
        return objekt;
    }

    QJsonValue listeLesen(int tiefe) {
        tiefePruefen(tiefe);
        ++p_;
        QJsonArray liste;
        leerraum();
        if (p_ < ende_ && *p_ == ']') {
            ++p_;
            return liste;
        }
        // Each round reads one value under its place in the list. As the empty list is dealt with
        // above, a value must follow every comma: [1,] fails at the closing bracket with the path
        // $[1].
        for (qsizetype i = 0;; ++i) {
            leerraum();
            pfad_.push_back({QString(), i});
            liste.append(wertLesen(tiefe));
            pfad_.pop_back();
            leerraum();
            if (p_ < ende_ && *p_ == ',') {
                ++p_;
                continue;
            }
            if (p_ < ende_ && *p_ == ']') {
                ++p_;
                return liste;
            }
            falsch(p_, p_ == ende_
                           ? QStringLiteral("das Dokument endet in einer Liste (es fehlt „]“)")
                           : QStringLiteral("nach einem Wert der Liste muss ein Komma oder „]“ stehen, es "
                                            "steht aber %1")
                                 .arg(zeigen(*p_)));
        }
    }

    // Four hex digits after "\u".
    char32_t hexLesen(const char* folge) {
        // Each digit shifts the value by four bits: 00e4 gives 0, 0, 0xe and then 0xe4. The end of
        // the text counts as a wrong digit. The message points at the start of the sequence, not
        // at the digit.
        char32_t z = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            const int h = p_ < ende_ ? hexWert(*p_) : -1;
            if (h < 0) falsch(folge, QStringLiteral("nach „\\u“ müssen vier Hexadezimalziffern stehen"));
            z = z * 16 + static_cast<char32_t>(h);
        }
        return z;
    }

    // Reads keys and values alike, from the opening quotation mark to just behind the closing one.
    // An unfinished text is reported at its opening mark, because the end of the document would
    // not tell which text it was.
    QString textLesen() {
        const char* beginn = p_;
        ++p_;
        QString text;
        for (;;) {
            if (p_ == ende_)
                falsch(beginn, QStringLiteral("ein Text ist nicht abgeschlossen (es fehlt das "
                                              "schließende Anführungszeichen)"));
            const auto b = static_cast<unsigned char>(*p_);
            if (b == '"') {
                ++p_;
                return text;
            }
            if (b == '\\') {
                escapeLesen(text);
            } else if (b < 0x20) {
                falsch(p_, QStringLiteral("das Steuerzeichen %1 steht ungeschützt in einem Text; in JSON "
                                          "muss es als Escape-Folge (etwa \\n oder \\u%2) stehen")
                               .arg(zeichenName(b))
                               .arg(static_cast<uint>(b), 4, 16, QLatin1Char('0')));
            } else if (b < 0x80) {
                // A run of plain characters in one step.
                const char* lauf = p_;
                // Stops at the bytes the other branches handle. The current byte has passed those
                // tests already, so a run has at least one byte and the outer loop moves on. ASCII
                // alone is in it, which makes the Latin-1 view below exact.
                while (p_ < ende_ && static_cast<unsigned char>(*p_) >= 0x20 &&
                       static_cast<unsigned char>(*p_) < 0x80 && *p_ != '"' && *p_ != '\\')
                    ++p_;
                text += QLatin1StringView(lauf, p_ - lauf);
            } else {
                anhaengen(text, utf8Lesen());
            }
        }
    }

    void escapeLesen(QString& text) {
        const char* folge = p_;
        ++p_;
        if (p_ == ende_) falsch(folge, QStringLiteral("ein Text endet mitten in einer Escape-Folge"));
        const char c = *p_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                text += QLatin1Char(c);
                return;
            case 'b':
                text += QLatin1Char('\b');
                return;
            case 'f':
                text += QLatin1Char('\f');
                return;
            case 'n':
                text += QLatin1Char('\n');
                return;
            case 'r':
                text += QLatin1Char('\r');
                return;
            case 't':
                text += QLatin1Char('\t');
                return;
            case 'u':
                break;
            default: {
                const auto b = static_cast<unsigned char>(c);
                const QString was =
                    b > 0x20 && b < 0x7f
                        ? QStringLiteral("die Escape-Folge „\\%1“ gibt es in JSON nicht").arg(QLatin1Char(c))
                        : QStringLiteral("nach einem „\\“ steht %1").arg(zeigen(b));
                falsch(folge,
                       was + QStringLiteral("; erlaubt sind \\\", \\\\, \\/, \\b, \\f, \\n, \\r, \\t und "
                                            "\\u mit vier Hexadezimalziffern"));
            }
        }
        const char32_t z = hexLesen(folge);
        // A second half is refused here because a correct one is consumed together with its first
        // half further down and does not come by this way.
        if (QChar::isLowSurrogate(z))
            falsch(folge,
                   QStringLiteral("„\\u%1“ ist die zweite Hälfte eines Ersatzzeichenpaars ohne die erste; "
                                  "das ist kein Zeichen")
                       .arg(static_cast<uint>(z), 4, 16, QLatin1Char('0')));
        if (!QChar::isHighSurrogate(z)) {
            text += QChar(static_cast<char16_t>(z));
            return;
        }
        const char* zweite = p_;
        // Compares the remaining length first, as the two bytes may lie behind the end.
        if (ende_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
            falsch(folge, QStringLiteral("auf „\\u%1“ muss die zweite Hälfte des Ersatzzeichenpaars folgen "
                                         "(\\uDC00 bis \\uDFFF); allein ist es kein Zeichen")
                              .arg(static_cast<uint>(z), 4, 16, QLatin1Char('0')));
        p_ += 2;
        const char32_t tief = hexLesen(zweite);
        if (!QChar::isLowSurrogate(tief))
            falsch(zweite, QStringLiteral("auf „\\u%1“ muss die zweite Hälfte des Ersatzzeichenpaars folgen "
                                          "(\\uDC00 bis \\uDFFF), es folgt aber „\\u%2“")
                               .arg(static_cast<uint>(z), 4, 16, QLatin1Char('0'))
                               .arg(static_cast<uint>(tief), 4, 16, QLatin1Char('0')));
        text += QChar(static_cast<char16_t>(z));
        text += QChar(static_cast<char16_t>(tief));
    }

    // One character of well-formed UTF-8 (no overlong form, no surrogate, nothing above
    // U+10FFFF), as the Unicode standard's table of well-formed byte sequences gives it.
    char32_t utf8Lesen() {
        const char* beginn = p_;
        const auto b = static_cast<unsigned char>(*p_);
        int folgebytes = 0;
        // Bounds of the next continuation byte. Some lead bytes narrow them: E0 to rule out
        // overlong forms, ED to rule out surrogates, F0 and F4 for the two ends of the four-byte
        // range.
        unsigned char min = 0x80, max = 0xBF;
        char32_t z = 0;
        // Lead bytes C0 and C1 could only begin overlong forms and end in the error below, as do
        // stray continuation bytes and everything from F5 on.
        if (b >= 0xC2 && b <= 0xDF) {
            folgebytes = 1;
            z = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folgebytes = 2;
            z = b & 0x0F;
            if (b == 0xE0) min = 0xA0;
            if (b == 0xED) max = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            folgebytes = 3;
            z = b & 0x07;
            if (b == 0xF0) min = 0x90;
            if (b == 0xF4) max = 0x8F;
        } else {
            falsch(beginn, QStringLiteral("ein Text ist kein gültiges UTF-8 (%1)").arg(zeigen(b)));
        }
        ++p_;
        for (int i = 0; i < folgebytes; ++i, ++p_) {
            const auto f = p_ < ende_ ? static_cast<unsigned char>(*p_) : 0;
            if (p_ == ende_ || f < min || f > max)
                falsch(beginn, QStringLiteral("ein Text ist kein gültiges UTF-8 (eine unvollständige oder "
                                              "unzulässige Bytefolge ab %1)")
                                   .arg(zeigen(b)));
            // Six more bits for each continuation byte: E2 82 AC gives 0x2, then 0x82, then
            // 0x20AC, the euro sign.
            z = (z << 6) | (f & 0x3F);
            // The narrowed bounds hold for the first continuation byte alone; the later ones may
            // use the full range again.
            min = 0x80;
            max = 0xBF;
        }
        return z;
    }

    // Walks through the grammar by hand before converting, because std::from_chars on its own
    // would also take forms that JSON forbids, such as 01 or "1.". The conversion then gets
    // exactly the bytes walked over.
    QJsonValue zahlLesen() {
        const char* beginn = p_;
        bool ganz = true;
        if (*p_ == '-') ++p_;
        if (p_ == ende_ || !istZiffer(*p_))
            falsch(beginn, QStringLiteral("nach dem Minuszeichen muss eine Ziffer stehen"));
        // A leading zero stands alone: 0, -0 and 0.5 pass, 007 does not.
        if (*p_ == '0') {
            ++p_;
            if (p_ < ende_ && istZiffer(*p_))
                falsch(beginn, QStringLiteral("eine Zahl beginnt nicht mit einer 0, außer sie ist 0 oder hat "
                                              "einen Dezimalpunkt danach"));
        } else {
            while (p_ < ende_ && istZiffer(*p_)) ++p_;
        }
        if (p_ < ende_ && *p_ == '.') {
            ganz = false;
            ++p_;
            if (p_ == ende_ || !istZiffer(*p_))
                falsch(beginn, QStringLiteral("nach dem Dezimalpunkt einer Zahl muss eine Ziffer stehen"));
            while (p_ < ende_ && istZiffer(*p_)) ++p_;
        }
        if (p_ < ende_ && (*p_ == 'e' || *p_ == 'E')) {
            ganz = false;
            ++p_;
            if (p_ < ende_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == ende_ || !istZiffer(*p_))
                falsch(beginn,
                       QStringLiteral("nach dem Exponentenzeichen einer Zahl muss eine Ziffer stehen"));
            while (p_ < ende_ && istZiffer(*p_)) ++p_;
        }
        // Whole numbers stay whole numbers as far as 64 bits go, as QJsonDocument keeps them.
        if (ganz) {
            // Fails for whole numbers beyond 64 bits, which then go on as a double instead of
            // being refused.
            qint64 wert = 0;
            const auto [rest, fehler] = std::from_chars(beginn, p_, wert);
            if (fehler == std::errc() && rest == p_) return QJsonValue(wert);
        }
        // 1e400 does not fit and is an error. A whole value within 64 bits becomes an integer, so
        // 1.0 and 1e3 are stored as 1 and 1000. The upper bound is exclusive: 9223372036854775808
        // is 2^63, one more than qint64 holds, and stays a double.
        double wert = 0;
        const auto [rest, fehler] = std::from_chars(beginn, p_, wert);
        if (fehler != std::errc() || rest != p_ || !std::isfinite(wert))
            falsch(beginn,
                   QStringLiteral("die Zahl %1 liegt außerhalb dessen, was sich als Zahl speichern lässt")
                       .arg(QString::fromLatin1(beginn, p_ - beginn).left(40)));
        // QJsonDocument keeps a whole value as a whole number too; equal documents compare equal.
        if (wert == std::floor(wert) && wert >= -9.2233720368547758e18 && wert < 9.2233720368547758e18)
            return QJsonValue(static_cast<qint64>(wert));
        return QJsonValue(wert);
    }
};

// Letters are those of Unicode, so "Größe" is a plain name, while an empty key, "2cl" and "a b"
// need quoting.
bool einfacherName(const QString& schluessel) {
    if (schluessel.isEmpty() || schluessel.front().isDigit()) return false;
    return std::all_of(schluessel.begin(), schluessel.end(),
                       [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

}  // namespace

// The reader lives only for this expression, within the lifetime of the text it points into.
// Faults leave as a Fehler.
QJsonValue JsonLesen(const QByteArray& text) { return Leser(text).Dokument(); }

QString JsonPfadUnter(const QString& pfad, const QString& schluessel) {
    if (einfacherName(schluessel)) return pfad + QLatin1Char('.') + schluessel;
    QString zitiert;
    for (const QChar c : schluessel) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            zitiert += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            zitiert += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            zitiert += c;
    }
    // One call fills both places, so a "%2" inside a key is not taken for a placeholder.
    return QStringLiteral("%1['%2']").arg(pfad, zitiert);
}

}  // namespace austausch
