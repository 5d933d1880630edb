#include "data/SqlDialekt.h"

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <vector>

#include "data/Textvergleich.h"

namespace db {

namespace {

enum class Art {
    Leer,  // blanks and comments
    Wort,  // bare identifier or keyword
    Name,  // "quoted identifier" (brackets are turned into this)
    Text,  // 'string literal'
    Zahl,
    Parameter,  // ?, ?1, :name
    Zeichen,    // one punctuation character
};

struct Token {
    Art art;
    QString text;
    int tiefe = 0;  // parentheses around the token; '(' and ')' count to the outer level
};

bool istWortAnfang(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool istWortZeichen(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool hatNichtAscii(const QString& s) {
    for (const QChar c : s)
        if (c.unicode() > 127) return true;
    return false;
}

// Reads up to the closing character; a doubled closing character stands for itself.
int bisEnde(const QString& sql, int start, QChar ende) {
    int i = start + 1;
    while (i < sql.size()) {
        if (sql[i] == ende) {
            if (ende != QLatin1Char(']') && i + 1 < sql.size() && sql[i + 1] == ende) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;  // unterminated: the engine reports it
}

std::vector<Token> zerlegen(const QString& sql) {
    std::vector<Token> tokens;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        int j = i + 1;
        Art art = Art::Zeichen;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace()) ++j;
            art = Art::Leer;
        } else if (c == QLatin1Char('-') && j < n && sql[j] == QLatin1Char('-')) {
            while (j < n && sql[j] != QLatin1Char('\n')) ++j;
            art = Art::Leer;
        } else if (c == QLatin1Char('/') && j < n && sql[j] == QLatin1Char('*')) {
            const int ende = sql.indexOf(QLatin1String("*/"), j + 1);
            j = ende < 0 ? n : ende + 2;
            art = Art::Leer;
        } else if (c == QLatin1Char('\'')) {
            j = bisEnde(sql, i, c);
            art = Art::Text;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            j = bisEnde(sql, i, c);
            art = Art::Name;
        } else if (c == QLatin1Char('[')) {
            j = bisEnde(sql, i, QLatin1Char(']'));
            art = Art::Name;
        } else if (c == QLatin1Char('?') ||
                   ((c == QLatin1Char(':') || c == QLatin1Char('@')) && j < n && istWortAnfang(sql[j]))) {
            while (j < n && istWortZeichen(sql[j])) ++j;
            art = Art::Parameter;
        } else if (c.isDigit() || (c == QLatin1Char('.') && j < n && sql[j].isDigit())) {
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('.'))) {
                if ((sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E')) && j + 1 < n &&
                    (sql[j + 1] == QLatin1Char('+') || sql[j + 1] == QLatin1Char('-')))
                    ++j;
                ++j;
            }
            art = Art::Zahl;
        } else if (istWortAnfang(c)) {
            while (j < n && istWortZeichen(sql[j])) ++j;
            art = Art::Wort;
        }
        tokens.push_back({art, sql.mid(i, j - i)});
        i = j;
    }
    int tiefe = 0;
    for (Token& t : tokens) {
        if (t.art == Art::Zeichen && t.text == QLatin1String(")") && tiefe > 0) --tiefe;
        t.tiefe = tiefe;
        if (t.art == Art::Zeichen && t.text == QLatin1String("(")) ++tiefe;
    }
    return tokens;
}

// The identifier without its quotes.
QString nameVon(const Token& t) {
    if (t.art != Art::Name) return t.text;
    QString innen = t.text.mid(1, t.text.size() - 2);
    if (t.text.startsWith(QLatin1Char('['))) return innen;
    const QString ende = t.text.left(1);
    return innen.replace(ende + ende, ende);
}

class Uebersetzer {
public:
    explicit Uebersetzer(const QString& dialekt) : tokens_(zerlegen(dialekt)) {
        for (size_t i = 0; i < tokens_.size(); ++i)
            if (tokens_[i].art != Art::Leer) sig_.push_back(static_cast<int>(i));
        vor_.resize(tokens_.size());
        nach_.resize(tokens_.size());
        ersatz_.resize(tokens_.size());
        ersetzt_.assign(tokens_.size(), false);
    }

    UebersetztesSql los() {
        namenUndLiterale();
        sortierungen();
        UebersetztesSql ergebnis;
        if (istWort(0, "SELECT")) auswahl(ergebnis);
        ergebnis.sql = text();
        if (!ergebnis.einzelTabelle.isEmpty()) {
            vor_[sig_[fromPos_]] += QStringLiteral(", rowid AS %1 ").arg(QLatin1String(ZeilenSpalte));
            ergebnis.sqlMitZeile = text();
            namenssuche(ergebnis);
            sortierungImLayer(ergebnis);
        }
        return ergebnis;
    }

private:
    std::vector<Token> tokens_;
    std::vector<int> sig_;  // indexes of the tokens that are not blanks
    std::vector<QString> vor_, nach_, ersatz_;
    std::vector<bool> ersetzt_;
    int fromPos_ = -1;  // in sig_

    const Token& s(int k) const { return tokens_[sig_[k]]; }
    int anzahl() const { return static_cast<int>(sig_.size()); }
    bool istWort(int k, const char* wort) const {
        return k >= 0 && k < anzahl() && s(k).art == Art::Wort &&
               s(k).text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
    }
    bool istZeichen(int k, const char* z) const {
        return k >= 0 && k < anzahl() && s(k).art == Art::Zeichen && s(k).text == QLatin1String(z);
    }
    bool istBezeichner(int k) const {
        return k >= 0 && k < anzahl() && (s(k).art == Art::Wort || s(k).art == Art::Name);
    }
    void ersetze(int k, const QString& neu) {
        ersatz_[sig_[k]] = neu;
        ersetzt_[sig_[k]] = true;
    }
    QString aktuell(int k) const { return ersetzt_[sig_[k]] ? ersatz_[sig_[k]] : s(k).text; }

    QString text() const {
        QString out;
        for (size_t i = 0; i < tokens_.size(); ++i)
            out += vor_[i] + (ersetzt_[i] ? ersatz_[i] : tokens_[i].text) + nach_[i];
        return out;
    }

    // [x] becomes "x"; the engine folds only ASCII letters when it matches names, so names
    // with other letters are lower-cased here, as the schema writes them (a name in quotes is
    // taken as written); TRUE and FALSE
    // become numbers for an engine that has no such literals.
    void namenUndLiterale() {
        for (int k = 0; k < anzahl(); ++k) {
            const Token& t = s(k);
            if (t.art == Art::Name) {
                // A quoted name stays as written: the engine may take "…" for a text, and a text is
                // never altered.
                if (!t.text.startsWith(QLatin1Char('['))) continue;
                QString name = nameVon(t);
                if (hatNichtAscii(name)) name = name.toLower();
                ersetze(k, Zitiert(name));
            } else if (t.art == Art::Wort) {
                const bool qualifiziert = istZeichen(k - 1, ".") || istZeichen(k + 1, ".");
                if (!qualifiziert && !istZeichen(k + 1, "(") && istWort(k, "TRUE"))
                    ersetze(k, QStringLiteral("1"));
                else if (!qualifiziert && !istZeichen(k + 1, "(") && istWort(k, "FALSE"))
                    ersetze(k, QStringLiteral("0"));
                else if (hatNichtAscii(t.text))
                    ersetze(k, t.text.toLower());
            }
        }
    }

    // Every ORDER BY term sorts text the German way; numbers are not affected by a collation.
    void sortierungen() {
        for (int k = 0; k + 1 < anzahl(); ++k) {
            if (!istWort(k, "ORDER") || !istWort(k + 1, "BY")) continue;
            const int tiefe = s(k).tiefe;
            int anfang = k + 2;
            int j = anfang;
            for (;; ++j) {
                const bool ende = j >= anzahl() || s(j).tiefe < tiefe ||
                                  (s(j).tiefe == tiefe &&
                                   (istZeichen(j, ";") || istWort(j, "LIMIT") || istWort(j, "OFFSET") ||
                                    istWort(j, "UNION") || istWort(j, "EXCEPT") || istWort(j, "INTERSECT")));
                if (ende || (s(j).tiefe == tiefe && istZeichen(j, ","))) {
                    sortierbegriff(anfang, j, tiefe);
                    anfang = j + 1;
                }
                if (ende) break;
            }
            k = j;
        }
    }

    void sortierbegriff(int anfang, int ende, int tiefe) {
        if (anfang >= ende) return;
        for (int j = anfang; j < ende; ++j)
            if (s(j).tiefe == tiefe && istWort(j, "COLLATE")) return;
        const QString kollation = QStringLiteral(" COLLATE ") + QLatin1String(SortierKollation);
        const int letzter = ende - 1;
        if ((istWort(letzter, "ASC") || istWort(letzter, "DESC")) && letzter > anfang)
            nach_[sig_[letzter - 1]] += kollation;
        else
            nach_[sig_[letzter]] += kollation;
    }

    // "WHERE ucase(c) = ?" or "WHERE ucase(c) = ucase(?)" as the whole WHERE clause, one plain
    // parameter, nothing after it.
    void namenssuche(UebersetztesSql& ergebnis) {
        int wo = -1;
        for (int k = fromPos_; k < anzahl(); ++k)
            if (s(k).tiefe == 0 && istWort(k, "WHERE")) {
                wo = k;
                break;
            }
        if (wo < 0 || !istWort(wo + 1, "UCASE") || !istZeichen(wo + 2, "(") || !istBezeichner(wo + 3) ||
            istZeichen(wo + 4, ".") || !istZeichen(wo + 4, ")") || !istZeichen(wo + 5, "="))
            return;
        int k = wo + 6;
        const bool gross = istWort(k, "UCASE") && istZeichen(k + 1, "(");
        if (gross) k += 2;
        if (k >= anzahl() || s(k).art != Art::Parameter || s(k).text != QLatin1String("?")) return;
        ++k;
        if (gross) {
            if (!istZeichen(k, ")")) return;
            ++k;
        }
        if (istZeichen(k, ";")) ++k;
        if (k != anzahl()) return;

        QString spalte = nameVon(s(wo + 3));
        if (hatNichtAscii(spalte)) spalte = spalte.toLower();
        ergebnis.namensSpalte = spalte;
        ergebnis.namensParameterGross = gross;
        QString vor;
        for (int i = 0; i < sig_[wo]; ++i)
            vor += vor_[i] + (ersetzt_[i] ? ersatz_[i] : tokens_[i].text) + nach_[i];
        const QString c = aktuell(wo + 3);
        ergebnis.namensVor = vor + vor_[sig_[wo]] + QStringLiteral("WHERE rowid IN (SELECT rowid FROM ") +
                             aktuell(fromPos_ + 1) + QStringLiteral(" WHERE (");
        ergebnis.namensNach = QStringLiteral(") AND ucase(") + c + QStringLiteral(") = ") +
                              (gross ? QStringLiteral("ucase(?1)") : QStringLiteral("?1")) +
                              QStringLiteral(") ORDER BY rowid");
    }

    // Only a whole table: the engine reads it in row-id order, which decides between texts
    // that sort alike; with a WHERE it may read the rows through an index in another order.
    void sortierungImLayer(UebersetztesSql& ergebnis) {
        int order = -1;
        for (int k = fromPos_; k < anzahl(); ++k) {
            if (s(k).tiefe != 0) continue;
            if (istWort(k, "WHERE")) return;
            if (istWort(k, "ORDER") && istWort(k + 1, "BY")) {
                order = k;
                break;
            }
        }
        if (order < 0) return;
        const int spalte = order + 2;
        if (!istBezeichner(spalte) || istKlauselWort(spalte) || istWort(spalte, "ASC") ||
            istWort(spalte, "DESC"))
            return;
        int ende = spalte + 1;
        const bool absteigend = istWort(ende, "DESC");
        if (absteigend || istWort(ende, "ASC")) ++ende;
        if (ende < anzahl() && !(istZeichen(ende, ";") && ende + 1 == anzahl())) return;

        QString name = nameVon(s(spalte));
        if (hatNichtAscii(name)) name = name.toLower();
        ergebnis.sortierSpalte = name;
        ergebnis.absteigend = absteigend;
        for (int k = order; k < ende; ++k) ersetze(k, QString());
        nach_[sig_[spalte]].clear();
        for (int i = sig_[order - 1] + 1; i < sig_[ende - 1]; ++i) {
            if (tokens_[i].art != Art::Leer) continue;
            ersatz_[i] = QString();
            ersetzt_[i] = true;
        }
        ergebnis.sqlMitZeileUnsortiert = text();
    }

    // The clause words that end a table reference in FROM.
    bool istKlauselWort(int k) const {
        static const char* const woerter[] = {
            "WHERE", "ORDER", "GROUP", "HAVING",  "LIMIT", "UNION", "EXCEPT", "INTERSECT", "JOIN",  "INNER",
            "LEFT",  "RIGHT", "CROSS", "NATURAL", "OUTER", "ON",    "USING",  "FULL",      "WINDOW"};
        for (const char* w : woerter)
            if (istWort(k, w)) return true;
        return false;
    }

    // A select-list item that names a table column: "*", "c", "a.c", "a.*", each with an alias or not.
    bool istSpaltenVerweis(int anfang, int ende) const {
        int k = anfang;
        if (istZeichen(k, "*")) return k + 1 == ende;
        if (!istBezeichner(k)) return false;
        ++k;
        if (istZeichen(k, ".")) {
            if (istZeichen(k + 1, "*")) return k + 2 == ende;
            if (!istBezeichner(k + 1)) return false;
            k += 2;
        }
        if (istWort(k, "AS")) ++k;
        if (k < ende && istBezeichner(k)) ++k;
        return k == ende;
    }

    void auswahl(UebersetztesSql& ergebnis) {
        int listenAnfang = 1;
        bool einfach = true;
        if (istWort(listenAnfang, "DISTINCT") || istWort(listenAnfang, "ALL")) {
            einfach = false;
            ++listenAnfang;
        }
        int into = -1;
        int from = -1;
        for (int k = listenAnfang; k < anzahl(); ++k) {
            if (s(k).tiefe != 0) continue;
            if (into < 0 && from < 0 && istWort(k, "INTO")) into = k;
            if (from < 0 && istWort(k, "FROM")) from = k;
            if (istWort(k, "GROUP") || istWort(k, "HAVING") || istWort(k, "UNION") || istWort(k, "EXCEPT") ||
                istWort(k, "INTERSECT"))
                einfach = false;
        }
        const int listenEnde = into >= 0 ? into : (from >= 0 ? from : anzahl());

        // A qualified column without alias gets its bare name: a table made from the
        // result would otherwise name its column "a.name".
        int anfang = listenAnfang;
        for (int k = listenAnfang; k <= listenEnde; ++k) {
            if (k < listenEnde && !(s(k).tiefe == 0 && istZeichen(k, ","))) continue;
            if (!istSpaltenVerweis(anfang, k)) einfach = false;
            if (k - anfang == 3 && istBezeichner(anfang) && istZeichen(anfang + 1, ".") &&
                istBezeichner(anfang + 2)) {
                QString spalte = nameVon(s(anfang + 2));
                if (hatNichtAscii(spalte)) spalte = spalte.toLower();
                nach_[sig_[anfang + 2]] += QStringLiteral(" AS ") + Zitiert(spalte);
            }
            anfang = k + 1;
        }

        if (into >= 0) {
            if (!istBezeichner(into + 1)) return;  // the engine reports the syntax error
            QString ziel = nameVon(s(into + 1));
            if (hatNichtAscii(ziel)) ziel = ziel.toLower();
            ergebnis.zielTabelle = ziel;
            vor_[sig_[0]] = QStringLiteral("CREATE TABLE ") + aktuell(into + 1) + QStringLiteral(" AS ");
            ersetze(into, QString());
            ersetze(into + 1, QString());
            // the blanks around the removed words go too, so the text stays tidy
            for (int i = sig_[into] + 1; i <= sig_[into + 1] + 1 && i < static_cast<int>(tokens_.size());
                 ++i) {
                if (tokens_[i].art != Art::Leer) continue;
                ersatz_[i] = QString();
                ersetzt_[i] = true;
            }
            return;
        }

        if (from < 0 || !einfach || !istBezeichner(from + 1) || istKlauselWort(from + 1)) return;
        int k = from + 2;
        if (istZeichen(k, ".")) return;  // schema-qualified: not ours
        if (istWort(k, "AS")) ++k;
        if (k < anzahl() && istBezeichner(k) && !istKlauselWort(k)) ++k;
        const bool endeOk = k >= anzahl() || istZeichen(k, ";") || istWort(k, "WHERE") ||
                            istWort(k, "ORDER") || istWort(k, "LIMIT");
        // The FROM clause is the one table: a comma further on (ORDER BY name, nr) is no join.
        if (!endeOk) return;
        QString tabelle = nameVon(s(from + 1));
        if (hatNichtAscii(tabelle)) tabelle = tabelle.toLower();
        ergebnis.einzelTabelle = tabelle;
        fromPos_ = from;
    }
};

}  // namespace

QString Zitiert(const QString& bezeichner) {
    QString s = bezeichner;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

namespace {

// The least text above every text that begins with p, in code-point order (which is the byte
// order of UTF-8); none when p is only the highest code point.
std::optional<QString> nachfolger(std::u32string p) {
    while (!p.empty() && p.back() == 0x10FFFF) p.pop_back();
    if (p.empty()) return std::nullopt;
    p.back() = p.back() == 0xD7FF ? 0xE000 : p.back() + 1;
    return QString::fromUcs4(p.data(), static_cast<qsizetype>(p.size()));
}

QString ausUcs4(const std::u32string& p) {
    return QString::fromUcs4(p.data(), static_cast<qsizetype>(p.size()));
}

}  // namespace

std::optional<Namenssuche> NamenssucheBauen(const UebersetztesSql& u, const QString& wert) {
    if (u.namensSpalte.isEmpty()) return std::nullopt;
    // The text as the engine receives it, upper-cased as the statement does.
    const QString gebunden = QString::fromUtf8(wert.toUtf8());
    const QString gesucht = u.namensParameterGross ? Grossschreibung(gebunden) : gebunden;
    std::u32string zeichen;
    for (const char32_t z : gesucht.toUcs4()) zeichen.push_back(z);
    if (zeichen.find(char32_t(0xFFFD)) != std::u32string::npos) return std::nullopt;

    // As many leading characters as keep the prefixes few; all of them when they do.
    constexpr size_t Grenze = 8;
    std::vector<std::u32string> praefixe{std::u32string()};
    size_t laenge = 0;
    for (; laenge < zeichen.size(); ++laenge) {
        const std::vector<char32_t> urbilder = Urbilder(zeichen[laenge]);
        if (urbilder.empty()) {
            praefixe.clear();  // no text upper-cases to this one
            break;
        }
        if (praefixe.size() * urbilder.size() > Grenze) break;
        std::vector<std::u32string> laenger;
        for (const std::u32string& p : praefixe)
            for (const char32_t z : urbilder) laenger.push_back(p + z);
        praefixe = std::move(laenger);
    }
    const bool ganz = laenge == zeichen.size();

    Namenssuche suche;
    suche.parameter.push_back(Variant(wert));
    const QString c = Zitiert(u.namensSpalte) + QStringLiteral(" COLLATE BINARY ");
    QStringList bereiche{c + QStringLiteral("< ''"), c + QStringLiteral(">= x''")};
    const auto stelle = [&](const QString& text) {
        suche.parameter.push_back(Variant(text));
        return QStringLiteral("?%1").arg(suche.parameter.size());
    };
    for (const std::u32string& p : praefixe) {
        if (ganz) {
            bereiche << c + QStringLiteral("= ") + stelle(ausUcs4(p));
            continue;
        }
        QString bereich = c + QStringLiteral(">= ") + stelle(ausUcs4(p));
        if (const std::optional<QString> bis = nachfolger(p))
            bereich += QStringLiteral(" AND ") + c + QStringLiteral("< ") + stelle(*bis);
        bereiche << bereich;
    }
    suche.sql = u.namensVor + bereiche.join(QStringLiteral(" OR ")) + u.namensNach;
    return suche;
}

UebersetztesSql UebersetzeSql(const QString& dialekt) {
    // The windows mostly use fixed texts, so each is translated once per run.
    static QMutex sperre;
    static QHash<QString, UebersetztesSql> zwischenspeicher;
    {
        QMutexLocker halten(&sperre);
        const auto it = zwischenspeicher.constFind(dialekt);
        if (it != zwischenspeicher.cend()) return it.value();
    }
    UebersetztesSql ergebnis = Uebersetzer(dialekt).los();
    QMutexLocker halten(&sperre);
    // Some texts carry record numbers, so the set of texts is not fixed: keep it bounded.
    if (zwischenspeicher.size() >= 2000) zwischenspeicher.clear();
    zwischenspeicher.insert(dialekt, ergebnis);
    return ergebnis;
}

}  // namespace db
