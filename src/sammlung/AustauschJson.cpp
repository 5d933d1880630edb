#include "sammlung/AustauschJson.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Fehler.h"

// nlohmann-json checks the syntax, UTF-8 and escapes; this adds what RFC 8259 leaves open (a key
// twice in one object, the depth, a NUL that the parser takes for the end) and says every
// refusal in German, at the place where the old checker of this program put it.
namespace austausch {

namespace {

QString zeichenName(char32_t z) {
    return QStringLiteral("U+%1").arg(
        QString::number(static_cast<uint>(z), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// A byte as the message shows it: printable ASCII as it is, anything else by its code.
QString hex(unsigned char b) {
    return QStringLiteral("0x%1").arg(QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

QString zeigen(unsigned char b) {
    if (b > 0x20 && b < 0x7f) return QStringLiteral("„%1“").arg(QLatin1Char(static_cast<char>(b)));
    if (b < 0x80) return zeichenName(b);
    return QStringLiteral("das Byte ") + hex(b);
}

QString vierStellen(uint z) { return QStringLiteral("%1").arg(z, 4, 16, QLatin1Char('0')); }

bool istZiffer(char c) { return c >= '0' && c <= '9'; }
bool istHex(char c) { return istZiffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool zahlzeichen(char c) { return istZiffer(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }
bool leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Hands the bytes to the parser and keeps where it stands: the place of a key, of an error.
class Zeiger {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Zeiger(const char* p, const char** stand) : p_(p), stand_(stand) {}
    reference operator*() const { return *p_; }
    Zeiger& operator++() {
        *stand_ = ++p_;
        return *this;
    }
    Zeiger operator++(int) {
        Zeiger vorher = *this;
        ++*this;
        return vorher;
    }
    bool operator==(const Zeiger& anderer) const { return p_ == anderer.p_; }
    bool operator!=(const Zeiger& anderer) const { return p_ != anderer.p_; }

private:
    const char* p_;
    const char** stand_;
};

// Below this many entries an object's keys are compared one by one; above, through a hash.
constexpr size_t WenigeEintraege = 16;

// One open object or list: where the value at hand stands in it.
struct Ebene {
    bool liste = false;
    qsizetype index = 0;     // a list: the values before the one at hand
    std::string schluessel;  // an object: the key of the value at hand, or the last one
    bool offen = false;      // an object: a value for `schluessel` is being read
    // The keys so far, as their texts mean them ("a" and "\u0061" are one), each with the place
    // just after it.
    std::vector<std::pair<std::string, const char*>> wenige;
    std::unordered_map<std::string, const char*> viele;
};

}  // namespace

class JsonLeser {
public:
    JsonLeser(const QByteArray& text, JsonEmpfaenger& empfaenger)
        : anfang_(text.constData()),
          ende_(text.constData() + text.size()),
          stand_(anfang_),
          empfaenger_(empfaenger) {
        empfaenger_.leser_ = this;
    }
    ~JsonLeser() { empfaenger_.leser_ = nullptr; }
    JsonLeser(const JsonLeser&) = delete;
    JsonLeser& operator=(const JsonLeser&) = delete;

    void Lesen() {
        nlohmann::json::sax_parse(Zeiger(anfang_, &stand_), Zeiger(ende_, &stand_), this);
        // The parser takes a NUL for the end of the text; what stands after it is not JSON.
        if (stand_ > anfang_ && stand_[-1] == '\0') {
            ebenen_ = 0;
            falsch(stand_ - 1, QStringLiteral("nach dem Ende des Dokuments folgt noch %1").arg(zeigen(0)));
        }
    }

    QString Pfad() const {
        QString text = QStringLiteral("$");
        for (int i = 0; i < ebenen_; ++i) {
            const Ebene& e = stapel_[static_cast<size_t>(i)];
            if (e.liste)
                text += QStringLiteral("[%1]").arg(e.index);
            else if (e.offen)
                text = JsonPfadUnter(text, Utf8Genau(e.schluessel));
        }
        return text;
    }

    // ---- the parser's events ----

    bool null() {
        empfaenger_.Null();
        return wertFertig();
    }
    bool boolean(bool wert) {
        empfaenger_.JaNein(wert);
        return wertFertig();
    }
    bool number_integer(std::int64_t zahl) {
        empfaenger_.Zahl(db::Variant(static_cast<qint64>(zahl)));
        return zahlFertig(ganzzahlEnde(zahl == 0));
    }
    bool number_unsigned(std::uint64_t zahl) {
        empfaenger_.Zahl(zahl <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                             ? db::Variant(static_cast<qint64>(zahl))
                             : db::Variant(static_cast<double>(zahl)));
        return zahlFertig(ganzzahlEnde(zahl == 0));
    }
    bool number_float(double zahl, const std::string& text) {
        // The parser reads 1e-400 as 0; that would be a guess as well.
        if (zahl == 0 &&
            std::any_of(text.begin(),
                        std::find_if(text.begin(), text.end(), [](char c) { return c == 'e' || c == 'E'; }),
                        [](char c) { return c >= '1' && c <= '9'; }))
            zuGross(kommazahlEnde(text) - text.size(), text);
        empfaenger_.Zahl(db::Variant(zahl));
        return zahlFertig(kommazahlEnde(text));
    }
    bool string(std::string& text) {
        empfaenger_.Text(Utf8Genau(text));
        return wertFertig();
    }
    bool binary(nlohmann::json::binary_t&) { return false; }  // JSON text has none

    bool start_object(std::size_t) {
        anfangen(false);
        return true;
    }
    bool key(std::string& schluessel) {
        Ebene& e = stapel_[static_cast<size_t>(ebenen_ - 1)];
        e.schluessel = schluessel;
        e.offen = true;
        letztesEnde_ = stand_;
        nachAnfang_ = false;
        const char* frueher = nullptr;
        if (e.viele.empty()) {
            for (const auto& [k, wo] : e.wenige)
                if (k == schluessel) frueher = wo;
            if (!frueher && e.wenige.size() >= WenigeEintraege) {
                for (auto& [k, wo] : e.wenige) e.viele.emplace(std::move(k), wo);
                e.wenige.clear();
            }
        } else if (const auto it = e.viele.find(schluessel); it != e.viele.end()) {
            frueher = it->second;
        }
        if (frueher)
            falsch(textAnfang(stand_ - 1),
                   QStringLiteral("der Eintrag steht in diesem Objekt zweimal (zuerst in %1); welcher gelten "
                                  "soll, wäre geraten")
                       .arg(stelleText(textAnfang(frueher - 1))));
        if (e.viele.empty())
            e.wenige.emplace_back(schluessel, stand_);
        else
            e.viele.emplace(schluessel, stand_);
        empfaenger_.Schluessel(e.schluessel);
        return true;
    }
    bool end_object() {
        --ebenen_;
        empfaenger_.ObjektEnde();
        return wertFertig();
    }
    bool start_array(std::size_t) {
        anfangen(true);
        return true;
    }
    bool end_array() {
        --ebenen_;
        empfaenger_.ListeEnde();
        return wertFertig();
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fehler);

private:
    const char* anfang_;
    const char* ende_;
    const char* stand_;  // just after the last byte the parser has taken
    JsonEmpfaenger& empfaenger_;
    std::vector<Ebene> stapel_;  // kept between objects, so that their keys need no new memory
    int ebenen_ = 0;
    bool begonnen_ = false;
    bool wurzelFertig_ = false;
    const char* letztesEnde_ = nullptr;  // just after the last value, key or opening bracket
    bool nachAnfang_ = false;            // that was an opening bracket

    enum class Kontext { Wert, Schluessel, Doppelpunkt, Objekt, Liste };

    [[noreturn]] void falsch(const char* wo, const QString& befund) const {
        throw Fehler(
            fehlernummer::UngueltigesDateiformat,
            QStringLiteral("Kein gültiges JSON bei „%1“ (%2): %3.").arg(Pfad(), stelleText(wo), befund));
    }

    [[noreturn]] void zuGross(const char* wo, std::string_view zahl) const {
        falsch(wo, QStringLiteral("die Zahl %1 liegt außerhalb dessen, was sich als Zahl speichern lässt")
                       .arg(QString::fromLatin1(zahl.data(), static_cast<qsizetype>(zahl.size())).left(40)));
    }

    // Line and column of a place, the column counted in characters.
    QString stelleText(const char* wo) const {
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
        return QStringLiteral("Zeile %1, Spalte %2").arg(zeile).arg(spalte);
    }

    void anfangen(bool liste) {
        begonnen_ = true;
        if (ebenen_ >= JsonTiefe)
            falsch(
                stand_ - 1,
                QStringLiteral("Objekte und Listen sind tiefer als %1 Ebenen verschachtelt").arg(JsonTiefe));
        if (liste)
            empfaenger_.ListeAnfang();
        else
            empfaenger_.ObjektAnfang();
        letztesEnde_ = stand_;
        nachAnfang_ = true;
        if (stapel_.size() <= static_cast<size_t>(ebenen_)) stapel_.emplace_back();
        Ebene& e = stapel_[static_cast<size_t>(ebenen_++)];
        e.liste = liste;
        e.index = 0;
        e.offen = false;
        e.wenige.clear();
        e.viele.clear();
    }

    bool wertFertig() {
        begonnen_ = true;
        letztesEnde_ = stand_;
        nachAnfang_ = false;
        if (ebenen_ == 0) {
            wurzelFertig_ = true;
            return true;
        }
        Ebene& e = stapel_[static_cast<size_t>(ebenen_ - 1)];
        if (e.liste)
            ++e.index;
        else
            e.offen = false;
        return true;
    }

    // After a number the parser has read one byte ahead, unless the text ends with the number.
    // That byte cannot go on with the number, except a digit after a 0.
    const char* ganzzahlEnde(bool null) const {
        if (null) return stand_ - anfang_ >= 2 && stand_[-2] == '0' ? stand_ - 1 : stand_;
        return stand_ == ende_ && istZiffer(stand_[-1]) ? stand_ : stand_ - 1;
    }
    const char* kommazahlEnde(const std::string& text) const {
        const auto n = static_cast<std::ptrdiff_t>(text.size());
        if (stand_ - anfang_ > n && std::string_view(stand_ - 1 - n, text.size()) == text) return stand_ - 1;
        return stand_;
    }
    bool zahlFertig(const char* ende) {
        wertFertig();
        letztesEnde_ = ende;
        return true;
    }

    // The opening quote of the text that runs up to `vor` (excluded): the nearest quote before it
    // that no backslash escapes.
    const char* textAnfang(const char* vor) const {
        for (const char* q = vor - 1; q >= anfang_; --q) {
            if (*q != '"') continue;
            qsizetype striche = 0;
            for (const char* r = q - 1; r >= anfang_ && *r == '\\'; --r) ++striche;
            if (striche % 2 == 0) return q;
        }
        return anfang_;
    }

    const char* leerraum(const char* p) const {
        while (p < ende_ && leer(*p)) ++p;
        return p;
    }

    // The first byte of the next token after the last value, key or opening bracket.
    const char* naechstes() const {
        if (!letztesEnde_) {
            const bool bom = ende_ - anfang_ >= 3 && std::string_view(anfang_, 3) == "\xEF\xBB\xBF";
            return leerraum(bom ? anfang_ + 3 : anfang_);
        }
        return leerraum(letztesEnde_);
    }

    // Where a value or a key should begin: after the comma or colon that followed the last one.
    const char* erwartetes() const {
        const char* p = naechstes();
        if (letztesEnde_ && !nachAnfang_ && p < ende_ && (*p == ',' || *p == ':')) p = leerraum(p + 1);
        return p;
    }

    [[noreturn]] void textFalsch(const char* o, std::string_view meldung) const;

    // Where a value or a key should begin.
    [[noreturn]] void unerwartet(const char* t, bool schluessel) const {
        if (t >= ende_) {
            if (schluessel) falsch(t, QStringLiteral("das Dokument endet in einem Objekt"));
            falsch(t, begonnen_ ? QStringLiteral("das Dokument endet, wo ein Wert stehen müsste")
                                : QStringLiteral("das Dokument ist leer"));
        }
        falsch(t, (schluessel
                       ? QStringLiteral("hier muss der Name eines Eintrags in Anführungszeichen stehen, es "
                                        "steht aber %1")
                       : QStringLiteral("hier muss ein Wert stehen (ein Objekt, eine Liste, ein Text in "
                                        "Anführungszeichen, eine Zahl, true, false oder null), es steht aber "
                                        "%1"))
                      .arg(zeigen(static_cast<unsigned char>(*t))));
    }
};

QString Utf8Genau(const std::string& utf8) {
    const auto groesse = static_cast<qsizetype>(utf8.size());
    if (utf8.size() < 3 || utf8.compare(0, 3, "\xEF\xBB\xBF") != 0)
        return QString::fromUtf8(utf8.data(), groesse);
    QStringDecoder dekoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return dekoder(QByteArrayView(utf8.data(), groesse));
}

QString JsonEmpfaenger::Pfad() const { return leser_ ? leser_->Pfad() : QStringLiteral("$"); }

// What the parser found, said as this program says it. `position` counts the bytes the parser
// has taken, the end of the text counting as one.
bool JsonLeser::parse_error(std::size_t position, const std::string&,
                            const nlohmann::detail::exception& fehler) {
    const auto groesse = static_cast<std::size_t>(ende_ - anfang_);
    // The last byte taken: where a lexer error stands (at the end of the text, the end itself).
    const char* o = anfang_ + std::min(position > 0 ? position - 1 : 0, groesse);
    const auto amEnde = [&](const char* p) { return p >= ende_; };

    if (fehler.id == 406) {
        // The number as JSON writes one: -, digits, a fraction, an exponent.
        const char* z = erwartetes();
        const char* e = z;
        const auto ziffern = [&] {
            while (e < ende_ && istZiffer(*e)) ++e;
        };
        if (e < ende_ && *e == '-') ++e;
        ziffern();
        if (e < ende_ && *e == '.') ++e, ziffern();
        if (e < ende_ && (*e == 'e' || *e == 'E')) {
            ++e;
            if (e < ende_ && (*e == '+' || *e == '-')) ++e;
            ziffern();
        }
        zuGross(z, std::string_view(z, static_cast<size_t>(e - z)));
    }

    // "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error while
    // parsing value - invalid literal; last read: 'x'"
    const std::string_view was(fehler.what());
    constexpr std::string_view einleitung = "syntax error while parsing ";
    std::string_view rest = was.substr(std::min(was.find(einleitung), was.size()));
    rest.remove_prefix(std::min(rest.size(), einleitung.size()));
    Kontext kontext = Kontext::Wert;
    for (const auto& [name, k] : {std::pair{std::string_view("object key - "), Kontext::Schluessel},
                                  std::pair{std::string_view("object separator - "), Kontext::Doppelpunkt},
                                  std::pair{std::string_view("object - "), Kontext::Objekt},
                                  std::pair{std::string_view("array - "), Kontext::Liste},
                                  std::pair{std::string_view("value - "), Kontext::Wert}})
        if (rest.substr(0, name.size()) == name) {
            kontext = k;
            rest.remove_prefix(name.size());
            break;
        }
    const bool lexer = rest.substr(0, 8) == "invalid ";

    // After a value: the next token, found from where the value ended.
    if (wurzelFertig_ || kontext == Kontext::Objekt || kontext == Kontext::Liste ||
        kontext == Kontext::Doppelpunkt) {
        const char* t = naechstes();
        // "01": the parser reads 0 and then 1.
        if (!amEnde(t) && t == letztesEnde_ && istZiffer(*t) && kontext != Kontext::Doppelpunkt) {
            const char* z = t;
            while (z > anfang_ && zahlzeichen(z[-1])) --z;
            const std::string_view vorher(z, static_cast<size_t>(t - z));
            if (vorher == "0" || vorher == "-0") {
                if (!wurzelFertig_) {
                    Ebene& e = stapel_[static_cast<size_t>(ebenen_ - 1)];
                    if (e.liste)
                        --e.index;
                    else
                        e.offen = true;
                }
                falsch(z,
                       QStringLiteral("eine Zahl beginnt nicht mit einer 0, außer sie ist 0 oder hat einen "
                                      "Dezimalpunkt danach"));
            }
        }
        if (wurzelFertig_) {
            ebenen_ = 0;
            falsch(t, QStringLiteral("nach dem Ende des Dokuments folgt noch %1").arg(zeigen(*t)));
        }
        if (kontext == Kontext::Doppelpunkt)
            falsch(t, amEnde(t) ? QStringLiteral("das Dokument endet nach dem Namen eines Eintrags")
                                : QStringLiteral("nach dem Namen eines Eintrags muss ein Doppelpunkt stehen, "
                                                 "es steht aber %1")
                                      .arg(zeigen(*t)));
        if (kontext == Kontext::Liste) --stapel_[static_cast<size_t>(ebenen_ - 1)].index;
        const QString schluss = kontext == Kontext::Liste ? QStringLiteral("„]“") : QStringLiteral("„}“");
        if (amEnde(t))
            falsch(t, QStringLiteral("das Dokument endet in %1 (es fehlt %2)")
                          .arg(kontext == Kontext::Liste ? QStringLiteral("einer Liste")
                                                         : QStringLiteral("einem Objekt"),
                               schluss));
        falsch(t, QStringLiteral("nach %1 muss ein Komma oder %2 stehen, es steht aber %3")
                      .arg(kontext == Kontext::Liste ? QStringLiteral("einem Wert der Liste")
                                                     : QStringLiteral("einem Eintrag"),
                           schluss, zeigen(*t)));
    }

    // A whole token that does not belong here; a NUL is taken for the end of the text.
    if (!lexer) unerwartet(erwartetes(), kontext == Kontext::Schluessel);
    const std::string_view meldung = rest.substr(0, rest.find("; last read: '"));
    if (meldung.substr(0, 15) == "invalid string:") textFalsch(o, meldung);
    // Not a text: a number, true, false or null begun and not finished, or no token at all.
    const char* t = erwartetes();
    if (kontext == Kontext::Wert && meldung.substr(0, 14) == "invalid number")
        falsch(t, meldung.find("after '-'") != std::string_view::npos
                      ? QStringLiteral("nach dem Minuszeichen muss eine Ziffer stehen")
                  : meldung.find("after '.'") != std::string_view::npos
                      ? QStringLiteral("nach dem Dezimalpunkt einer Zahl muss eine Ziffer stehen")
                      : QStringLiteral("nach dem Exponentenzeichen einer Zahl muss eine Ziffer stehen"));
    if (kontext == Kontext::Wert && t < o && (*t == 't' || *t == 'f' || *t == 'n')) {
        const std::string_view wort = *t == 't' ? "true" : *t == 'f' ? "false" : "null";
        const std::string_view gelesen(t, static_cast<size_t>(o - t));
        if (gelesen.size() < wort.size() && wort.substr(0, gelesen.size()) == gelesen)
            falsch(t, QStringLiteral("erwartet wird „%1“ (in JSON klein geschrieben)")
                          .arg(QLatin1String(wort.data(), static_cast<qsizetype>(wort.size()))));
    }
    unerwartet(t, kontext == Kontext::Schluessel);
}

void JsonLeser::textFalsch(const char* o, std::string_view meldung) const {
    const auto amEnde = [&](const char* p) { return p >= ende_; };
    if (meldung.find("missing closing quote") != std::string_view::npos)
        falsch(textAnfang(o), QStringLiteral("ein Text ist nicht abgeschlossen (es fehlt das schließende "
                                             "Anführungszeichen)"));
    if (meldung.find("control character") != std::string_view::npos) {
        const auto b = static_cast<unsigned char>(*o);
        falsch(o, QStringLiteral("das Steuerzeichen %1 steht ungeschützt in einem Text; in JSON muss es als "
                                 "Escape-Folge (etwa \\n oder \\u%2) stehen")
                      .arg(zeichenName(b), vierStellen(b)));
    }
    if (meldung.find("forbidden character after backslash") != std::string_view::npos) {
        if (amEnde(o)) falsch(o - 1, QStringLiteral("ein Text endet mitten in einer Escape-Folge"));
        const auto b = static_cast<unsigned char>(*o);
        const QString was = b > 0x20 && b < 0x7f
                                ? QStringLiteral("die Escape-Folge „\\%1“ gibt es in JSON nicht")
                                      .arg(QLatin1Char(static_cast<char>(b)))
                                : QStringLiteral("nach einem „\\“ steht %1").arg(zeigen(b));
        falsch(o - 1,
               was + QStringLiteral("; erlaubt sind \\\", \\\\, \\/, \\b, \\f, \\n, \\r, \\t und \\u mit "
                                    "vier Hexadezimalziffern"));
    }
    const auto wert = [](const char* ziffern) { return QByteArray(ziffern, 4).toUInt(nullptr, 16); };
    if (meldung.find("must be followed by 4 hex digits") != std::string_view::npos) {
        const char* u = o - 1;
        while (u > anfang_ && u >= o - 4 && istHex(*u)) --u;
        falsch(u - 1, QStringLiteral("nach „\\u“ müssen vier Hexadezimalziffern stehen"));
    }
    if (meldung.find("must follow U+D800..U+DBFF") != std::string_view::npos)
        falsch(o - 5,
               QStringLiteral("„\\u%1“ ist die zweite Hälfte eines Ersatzzeichenpaars ohne die erste; das "
                              "ist kein Zeichen")
                   .arg(vierStellen(wert(o - 3))));
    if (meldung.find("must be followed by U+DC00..U+DFFF") != std::string_view::npos) {
        // Either a second \u that is no second half, or none at all.
        if (!amEnde(o) && o - 11 >= anfang_ && o[-5] == '\\' && o[-4] == 'u' && o[-11] == '\\' &&
            o[-10] == 'u')
            falsch(o - 5, QStringLiteral("auf „\\u%1“ muss die zweite Hälfte des Ersatzzeichenpaars folgen "
                                         "(\\uDC00 bis \\uDFFF), es folgt aber „\\u%2“")
                              .arg(vierStellen(wert(o - 9)), vierStellen(wert(o - 3))));
        const char* hoch = o[-1] == '\\' ? o - 7 : o - 6;
        falsch(hoch, QStringLiteral("auf „\\u%1“ muss die zweite Hälfte des Ersatzzeichenpaars folgen "
                                    "(\\uDC00 bis \\uDFFF); allein ist es kein Zeichen")
                         .arg(vierStellen(wert(hoch + 2))));
    }
    // Bytes that are not UTF-8: named from the first byte of the run of non-ASCII ones.
    const char* lauf = amEnde(o) || static_cast<unsigned char>(*o) < 0x80 ? o - 1 : o;
    while (lauf > anfang_ && static_cast<unsigned char>(lauf[-1]) >= 0x80) --lauf;
    falsch(lauf, QStringLiteral("ein Text ist kein gültiges UTF-8 (eine unvollständige oder unzulässige "
                                "Bytefolge ab dem Byte %1)")
                     .arg(hex(static_cast<unsigned char>(*lauf))));
}

void JsonLesen(const QByteArray& text, JsonEmpfaenger& empfaenger) {
    JsonLeser leser(text, empfaenger);
    leser.Lesen();
}

namespace {

bool einfacherName(const QString& schluessel) {
    if (schluessel.isEmpty() || schluessel.front().isDigit()) return false;
    return std::all_of(schluessel.begin(), schluessel.end(),
                       [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); });
}

}  // namespace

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
    return QStringLiteral("%1['%2']").arg(pfad, zitiert);
}

}  // namespace austausch
