/*
 * Reads a JSON text strictly: a recursive checker walks the bytes once, and only a text that
 * passes goes to QJsonDocument for its values. The checker moves one pointer, p_, through the
 * text; a method that checks a piece starts on its first byte and leaves p_ behind it. Alongside,
 * it keeps the path of keys and list places, from which a refusal makes its message. Dokument has
 * to run before the checker is asked what it found, because JsonLesen adapts the bytes for
 * QJsonDocument by those findings.
 */
#include "sammlung/StrengesJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Fehler.h"

namespace austausch {

namespace {

// One step of the path to the value being read: a key of an object (in UTF-8) or a place in a list.
struct Schritt {
    std::string schluessel;
    // Negative marks a key, 0 or more a place in a list. The path is built by this alone, so an
    // empty key still counts as a key.
    qsizetype index = -1;
};

// UTF-8 as it stands: QString::fromUtf8 would drop a U+FEFF at the start.
QString genau(const std::string& utf8) {
    QStringDecoder dekoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return dekoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// At least four digits, in capitals: 0x0A gives U+000A.
QString zeichenName(char32_t z) {
    return QStringLiteral("U+%1").arg(
        QString::number(static_cast<uint>(z), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// A byte as the message shows it: printable ASCII as it is, anything else by its code.
QString hex(unsigned char b) {
    return QStringLiteral("0x%1").arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

QString zeigen(unsigned char b) {
    // The blank is left out of the quoted form, where it would hardly be seen, and comes out as
    // U+0020. A byte from 0x80 on is only a part of a character in UTF-8, so it is named as a
    // byte: 0xC3 gives „das Byte 0xC3“.
    if (b > 0x20 && b < 0x7f) return QStringLiteral("„%1“").arg(QLatin1Char(static_cast<char>(b)));
    if (b < 0x80) return zeichenName(b);
    return QStringLiteral("das Byte ") + hex(b);
}

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for anything but a hex digit, which hexLesen takes as the sign to refuse.
int hexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A code point in UTF-8, for the key of an escape sequence.
void anhaengen(std::string& text, char32_t z) {
    const QByteArray utf8 = QStringView(QChar::fromUcs4(z)).toUtf8();
    text.append(utf8.constData(), static_cast<size_t>(utf8.size()));
}

// Below this many entries an object's keys are compared one by one; above, through a hash.
constexpr size_t WenigeEintraege = 16;

// Walks a JSON text once and refuses it at the first place where it is not RFC 8259 JSON or is
// ambiguous. It builds no values; QJsonDocument does that for a text that passed.
class Pruefer {
public:
    // Keeps pointers into the text and no copy, so the caller's QByteArray must outlive the
    // checker and stay unchanged while it is used, falsch() included.
    explicit Pruefer(const QByteArray& text)
        : anfang_(text.constData()), p_(text.constData()), ende_(text.constData() + text.size()) {}

    void Dokument() {
        if (MitBom()) p_ += 3;
        leerraum();
        if (p_ == ende_) falsch(p_, QStringLiteral("das Dokument ist leer"));
        // Depth 0 marks the top value. Only white space may follow it, so a second value behind
        // the first is refused.
        wertPruefen(0);
        leerraum();
        if (p_ != ende_)
            falsch(p_, QStringLiteral("nach dem Ende des Dokuments folgt noch %1").arg(zeigen(*p_)));
    }

    // RFC 8259 lets a reader ignore a byte order mark before the text; editors on some systems
    // write one.
    bool MitBom() const {
        // The casts matter where char is signed: there the byte 0xEF would be a negative number
        // and never equal the constant.
        return ende_ - anfang_ >= 3 && static_cast<unsigned char>(anfang_[0]) == 0xEF &&
               static_cast<unsigned char>(anfang_[1]) == 0xBB &&
               static_cast<unsigned char>(anfang_[2]) == 0xBF;
    }
    // A text (a key among them) holds U+FEFF as it stands.
    bool BomImText() const { return bomImText_; }
    // Set when the top value is reached, so it means something only after Dokument().
    bool Behaelter() const { return behaelter_; }

    // The message takes the path as it stands at the call. Callers therefore push a step before
    // they check what belongs to it and pop it only afterwards.
    [[noreturn]] void falsch(const char* wo, const QString& befund) const {
        throw Fehler(
            fehlernummer::UngueltigesDateiformat,
            QStringLiteral("Kein gültiges JSON bei „%1“ (%2): %3.").arg(pfad(), stelleText(wo), befund));
    }

private:
    const char* anfang_;
    const char* p_;
    const char* ende_;
    std::vector<Schritt> pfad_;
    bool bomImText_ = false;
    bool behaelter_ = false;

    // For the x in {"a":[1,x]} this gives $.a[1]: list places count from 0.
    QString pfad() const {
        QString text = QStringLiteral("$");
        for (const Schritt& s : pfad_)
            text = s.index >= 0 ? QStringLiteral("%1[%2]").arg(text).arg(s.index)
                                : JsonPfadUnter(text, genau(s.schluessel));
        return text;
    }

    // Line and column of a place, the column counted in characters.
    QString stelleText(const char* wo) const {
        // Counted from the start of the text each time, which costs something only when a message
        // is made. Only \n ends a line, so \r\n counts as one break.
        qsizetype zeile = 1;
        const char* zeilenanfang = anfang_;
        for (const char* q = anfang_; q < wo; ++q)
            if (*q == '\n') {
                ++zeile;
                zeilenanfang = q + 1;
            }
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are passed over: „ä“ (C3 A4)
        // adds one column, not two.
        qsizetype spalte = 1;
        for (const char* q = zeilenanfang; q < wo; ++q)
            if ((static_cast<unsigned char>(*q) & 0xC0) != 0x80) ++spalte;
        return QStringLiteral("Zeile %1, Spalte %2").arg(zeile).arg(spalte);
    }

    void leerraum() {
        while (p_ < ende_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // `tiefe` is the number of objects and lists around the value: 0 at the top, while a container
    // checks itself with one more.
    void wertPruefen(int tiefe) {
        if (p_ == ende_) falsch(p_, QStringLiteral("das Dokument endet, wo ein Wert stehen müsste"));
        if (tiefe == 0) behaelter_ = *p_ == '{' || *p_ == '[';
        switch (*p_) {
            case '{':
                return objektPruefen(tiefe + 1);
            case '[':
                return listePruefen(tiefe + 1);
            case '"':
                return textPruefen(nullptr);
            case 't':
                return wortPruefen("true");
            case 'f':
                return wortPruefen("false");
            case 'n':
                return wortPruefen("null");
            default:
                if (*p_ == '-' || istZiffer(*p_)) return zahlPruefen();
        }
        // Reached through the default branch by a byte that starts no value. The bracket in [1,]
        // ends up here too, which is how a comma after the last value is refused.
        falsch(p_, QStringLiteral("hier muss ein Wert stehen (ein Objekt, eine Liste, ein Text in "
                                  "Anführungszeichen, eine Zahl, true, false oder null), es steht aber %1")
                       .arg(zeigen(*p_)));
    }

    void wortPruefen(const char* wort) {
        const char* beginn = p_;
        // Compares the letters of the word and nothing behind them: in „truex“ the x is left to
        // the caller, which finds neither a comma nor an end there.
        for (const char* w = wort; *w; ++w, ++p_)
            if (p_ == ende_ || *p_ != *w)
                falsch(beginn, QStringLiteral("erwartet wird „%1“ (in JSON klein geschrieben)")
                                   .arg(QLatin1String(wort)));
    }

    void tiefePruefen(int tiefe) const {
        // Bounds the recursion through wertPruefen, objektPruefen and listePruefen, and with it
        // the stack that a deeply nested text can use.
        if (tiefe > JsonTiefe)
            falsch(
                p_,
                QStringLiteral("Objekte und Listen sind tiefer als %1 Ebenen verschachtelt").arg(JsonTiefe));
    }

    void objektPruefen(int tiefe) {
        tiefePruefen(tiefe);
        ++p_;
        // The keys as their texts mean them ("a" and "\u0061" are one), and where each stands.
        std::vector<std::pair<std::string, const char*>> schluessel;
        // Empty until the object has outgrown the list above; whether it is empty tells which of
        // the two holds the keys.
        std::unordered_map<std::string, const char*> viele;
        leerraum();
        // The empty object is settled before the loop, so that inside it a key is required after
        // each comma and {"a":1,} is refused.
        if (p_ < ende_ && *p_ == '}') {
            ++p_;
            return;
        }
        for (;;) {
            leerraum();
            if (p_ == ende_ || *p_ != '"')
                falsch(p_, p_ == ende_
                               ? QStringLiteral("das Dokument endet in einem Objekt")
                               : QStringLiteral("hier muss der Name eines Eintrags in Anführungszeichen "
                                                "stehen, es steht aber %1")
                                     .arg(zeigen(*p_)));
            const char* ort = p_;
            std::string name;
            textPruefen(&name);
            const char* frueher = nullptr;
            if (viele.empty()) {
                for (const auto& [k, wo] : schluessel)
                    if (k == name) frueher = wo;
                // When the 17th key arrives, the list holds 16: they move into the hash, the list
                // is cleared, and the new key joins them further down. Objects of up to 16 keys do
                // without hashing.
                if (!frueher && schluessel.size() >= WenigeEintraege) {
                    for (auto& [k, wo] : schluessel) viele.emplace(std::move(k), wo);
                    schluessel.clear();
                }
            } else if (const auto it = viele.find(name); it != viele.end()) {
                frueher = it->second;
            }
            // Pushed before a duplicate is refused, so that the path in the message names the key.
            // The step takes a copy, since `name` itself is moved away below.
            pfad_.push_back({name, -1});
            if (frueher)
                falsch(ort, QStringLiteral("der Eintrag steht in diesem Objekt zweimal (zuerst in %1); "
                                           "welcher gelten soll, wäre geraten")
                                .arg(stelleText(frueher)));
            if (viele.empty())
                schluessel.emplace_back(std::move(name), ort);
            else
                viele.emplace(std::move(name), ort);
            leerraum();
            if (p_ == ende_ || *p_ != ':')
                falsch(p_, p_ == ende_ ? QStringLiteral("das Dokument endet nach dem Namen eines Eintrags")
                                       : QStringLiteral("nach dem Namen eines Eintrags muss ein Doppelpunkt "
                                                        "stehen, es steht aber %1")
                                             .arg(zeigen(*p_)));
            ++p_;
            leerraum();
            wertPruefen(tiefe);
            // Removed before the separator is checked, so a missing comma is reported at the
            // object and not at the entry already finished.
            pfad_.pop_back();
            if (!weiter('}', "einem Objekt", "einem Eintrag")) return;
        }
    }

    // After a value in an object or a list: true after a comma, false after its end.
    bool weiter(char schluss, const char* worin, const char* wonach) {
        leerraum();
        // Steps over the comma or the closing character and tells by the result which of them it
        // was.
        if (p_ < ende_ && (*p_ == ',' || *p_ == schluss)) return *p_++ == ',';
        if (p_ == ende_)
            falsch(p_, QStringLiteral("das Dokument endet in %1 (es fehlt „%2“)")
                           .arg(QString::fromUtf8(worin), QString(QLatin1Char(schluss))));
        falsch(p_, QStringLiteral("nach %1 muss ein Komma oder „%2“ stehen, es steht aber %3")
                       .arg(QString::fromUtf8(wonach), QString(QLatin1Char(schluss)), zeigen(*p_)));
    }

    void listePruefen(int tiefe) {
        tiefePruefen(tiefe);
        ++p_;
        leerraum();
        if (p_ < ende_ && *p_ == ']') {
            ++p_;
            return;
        }
        // The step holds the place of the current value. Nested values pop what they push, so
        // back() is this list's step again when the place is counted up.
        pfad_.push_back({std::string(), 0});
        for (;;) {
            leerraum();
            wertPruefen(tiefe);
            // Unlike in an object, the step is still on the path here, so a missing comma is
            // reported at the value before it.
            if (!weiter(']', "einer Liste", "einem Wert der Liste")) break;
            ++pfad_.back().index;
        }
        pfad_.pop_back();
    }

    // Four hex digits after "\u".
    char32_t hexLesen(const char* folge) {
        char32_t z = 0;
        for (int i = 0; i < 4; ++i, ++p_) {
            // The end of the text counts as a wrong digit. The digits „00e4“ take z through 0, 0,
            // 14 and 228, which is U+00E4.
            const int h = p_ < ende_ ? hexWert(*p_) : -1;
            if (h < 0) falsch(folge, QStringLiteral("nach „\\u“ müssen vier Hexadezimalziffern stehen"));
            z = z * 16 + static_cast<char32_t>(h);
        }
        return z;
    }

    // A text in quotes; `name`, when given, receives what it means, in UTF-8.
    void textPruefen(std::string* name) {
        // Kept for the message: an unclosed text is reported at its opening quote, not at the end
        // of the document where the lack is noticed.
        const char* beginn = p_;
        ++p_;
        for (;;) {
            if (p_ == ende_)
                falsch(beginn, QStringLiteral("ein Text ist nicht abgeschlossen (es fehlt das "
                                              "schließende Anführungszeichen)"));
            const auto b = static_cast<unsigned char>(*p_);
            if (b == '"') {
                ++p_;
                return;
            }
            if (b == '\\') {
                escapePruefen(name);
            } else if (b < 0x20) {
                falsch(p_, QStringLiteral("das Steuerzeichen %1 steht ungeschützt in einem Text; in JSON "
                                          "muss es als Escape-Folge (etwa \\n oder \\u%2) stehen")
                               .arg(zeichenName(b))
                               .arg(static_cast<uint>(b), 4, 16, QLatin1Char('0')));
            } else if (b < 0x80) {
                // A run of plain characters in one step.
                const char* lauf = p_;
                // Stops at a quote, a backslash, a control character or a byte from 0x80 on; the
                // outer loop decides about each of these.
                while (p_ < ende_ && static_cast<unsigned char>(*p_) >= 0x20 &&
                       static_cast<unsigned char>(*p_) < 0x80 && *p_ != '"' && *p_ != '\\')
                    ++p_;
                if (name) name->append(lauf, static_cast<size_t>(p_ - lauf));
            } else {
                // A run of other characters, checked as UTF-8 in one step (Qt's check refuses
                // overlong forms, surrogates and anything above U+10FFFF).
                const char* lauf = p_;
                while (p_ < ende_ && static_cast<unsigned char>(*p_) >= 0x80) ++p_;
                // The run reaches to the next ASCII byte, so a sequence cut short by the closing
                // quote lies in it with its gap and fails the check.
                const QByteArrayView bytes(lauf, p_ - lauf);
                if (!bytes.isValidUtf8())
                    falsch(lauf, QStringLiteral("ein Text ist kein gültiges UTF-8 (eine unvollständige oder "
                                                "unzulässige Bytefolge ab dem Byte %1)")
                                     .arg(hex(static_cast<unsigned char>(*lauf))));
                // Noted with or without `name`, because JsonLesen has to treat values and keys
                // alike.
                if (bytes.contains("\xEF\xBB\xBF")) bomImText_ = true;
                if (name) name->append(lauf, static_cast<size_t>(p_ - lauf));
            }
        }
    }

    void escapePruefen(std::string* name) {
        const char* folge = p_;
        ++p_;
        if (p_ == ende_) falsch(folge, QStringLiteral("ein Text endet mitten in einer Escape-Folge"));
        const char c = *p_++;
        char einfach = 0;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                einfach = c;
                break;
            case 'b':
                einfach = '\b';
                break;
            case 'f':
                einfach = '\f';
                break;
            case 'n':
                einfach = '\n';
                break;
            case 'r':
                einfach = '\r';
                break;
            case 't':
                einfach = '\t';
                break;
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
        if (einfach) {
            if (name) *name += einfach;
            return;
        }
        const char32_t z = hexLesen(folge);
        // A second half (DC00 to DFFF) is read further down, right behind its first half; one that
        // turns up here has none before it.
        if (QChar::isLowSurrogate(z))
            falsch(folge, QStringLiteral("„\\u%1“ ist die zweite Hälfte eines Ersatzzeichenpaars ohne die "
                                         "erste; das ist kein Zeichen")
                              .arg(static_cast<uint>(z), 4, 16, QLatin1Char('0')));
        if (!QChar::isHighSurrogate(z)) {
            if (name) anhaengen(*name, z);
            return;
        }
        const char* zweite = p_;
        // The remaining length is compared first, so that the two bytes are read only where the
        // text still has them.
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
        // D83C and DF79 make 0x10000 + 0x3C * 0x400 + 0x379, which is U+1F379.
        if (name)
            anhaengen(*name, QChar::surrogateToUcs4(static_cast<char16_t>(z), static_cast<char16_t>(tief)));
    }

    void zahlPruefen() {
        const char* beginn = p_;
        if (*p_ == '-') ++p_;
        // wertPruefen comes here only with a minus sign or a digit, so a digit can be lacking at
        // this place only after a minus, as the message says.
        if (p_ == ende_ || !istZiffer(*p_))
            falsch(beginn, QStringLiteral("nach dem Minuszeichen muss eine Ziffer stehen"));
        // After a leading 0 the whole part is over: 0.5, 0e1 and -0 pass, 01 does not.
        if (*p_ == '0') {
            ++p_;
            if (p_ < ende_ && istZiffer(*p_))
                falsch(beginn, QStringLiteral("eine Zahl beginnt nicht mit einer 0, außer sie ist 0 oder hat "
                                              "einen Dezimalpunkt danach"));
        } else {
            while (p_ < ende_ && istZiffer(*p_)) ++p_;
        }
        if (p_ < ende_ && *p_ == '.') {
            ++p_;
            if (p_ == ende_ || !istZiffer(*p_))
                falsch(beginn, QStringLiteral("nach dem Dezimalpunkt einer Zahl muss eine Ziffer stehen"));
            while (p_ < ende_ && istZiffer(*p_)) ++p_;
        }
        if (p_ < ende_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ < ende_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == ende_ || !istZiffer(*p_))
                falsch(beginn,
                       QStringLiteral("nach dem Exponentenzeichen einer Zahl muss eine Ziffer stehen"));
            while (p_ < ende_ && istZiffer(*p_)) ++p_;
        }
        // A number a double cannot hold: QJsonDocument refuses it too.
        double wert = 0;
        // from_chars does not depend on the locale and has to end exactly where the walk above
        // ended. A number such as 1e400 passes the grammar but comes back as out of range.
        const auto [rest, fehler] = std::from_chars(beginn, p_, wert);
        if (fehler != std::errc() || rest != p_ || !std::isfinite(wert))
            falsch(beginn,
                   QStringLiteral("die Zahl %1 liegt außerhalb dessen, was sich als Zahl speichern lässt")
                       .arg(QString::fromLatin1(beginn, p_ - beginn).left(40)));
    }
};

// Decides whether a key can stand behind a point in a path. Letters of any script count, so
// „größe“ is simple, while an empty key, one with a blank and one that starts with a digit are
// not.
bool einfacherName(const QString& schluessel) {
    if (schluessel.isEmpty() || schluessel.front().isDigit()) return false;
    return std::all_of(schluessel.begin(), schluessel.end(),
                       [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

}  // namespace

QJsonValue JsonLesen(const QByteArray& text) {
    Pruefer pruefer(text);
    pruefer.Dokument();
    // QJsonDocument drops a U+FEFF at the start of a text; written as an escape, it keeps it. In
    // a text that passed, the three bytes stand nowhere but in a text.
    QByteArray json = text;
    // Comes before the replacement, which would otherwise turn the leading mark into an escape
    // outside of any text.
    if (pruefer.MitBom()) json.remove(0, 3);
    // The new escape cannot merge with a backslash before it: escapePruefen has refused an escape
    // made of a backslash and this character, so such a backslash already belongs to a finished
    // one.
    if (pruefer.BomImText()) json.replace("\xEF\xBB\xBF", "\\ufeff");
    // QJsonDocument reads only an object or a list at the top.
    if (!pruefer.Behaelter()) json = '[' + json + ']';
    QJsonParseError fehler;
    const QJsonDocument dokument = QJsonDocument::fromJson(json, &fehler);
    if (fehler.error != QJsonParseError::NoError)
        pruefer.falsch(text.constData(),
                       QStringLiteral("QJsonDocument liest es nicht (Lesefehler %1)").arg(fehler.error));
    // Undoes the wrapping: a lone 5 was read as [5], and its first element is the value.
    if (!pruefer.Behaelter()) return dokument.array().at(0);
    return dokument.isObject() ? QJsonValue(dokument.object()) : QJsonValue(dokument.array());
}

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
    // Both texts go in with one call of arg, so a %2 inside a key in `pfad` is not mistaken for
    // the second place.
    return QStringLiteral("%1['%2']").arg(pfad, zitiert);
}

}  // namespace austausch
