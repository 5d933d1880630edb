// Any bytes as an exchange document for `mixothek-db import`.
// The strict reader may refuse what QJsonDocument reads, never the other way round: what it takes
// as an object or a list, QJsonDocument takes too and reads as the same value, every U+FEFF in a
// text is kept, and the value written again reads back the same. A refusal names its place. A
// document the import takes is written into a database in memory and exported; the export must
// be possible and carry the same collection.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Wertaufbau.h"
#include "data/Datenbank.h"
#include "data/Fehler.h"
#include "sammlung/Austausch.h"
#include "sammlung/AustauschJson.h"

namespace {

// The abort is what makes the fuzzer record the input as a crash. The text is cut to 4000 bytes to
// keep the report readable; being noreturn, the function also ends the catch blocks that call it.
[[noreturn]] void verletzt(const char* was, const QByteArray& text) {
    std::fprintf(stderr, "fuzz_Austausch: %s\n  %s\n", was, text.left(4000).constData());
    std::abort();
}

QJsonValue lesen(const QByteArray& text) {
    Wertaufbau aufbau;
    austausch::JsonLesen(text, aufbau);
    return aufbau.wert;
}

using austausch::Verweis;

// Links into nothing may get other numbers; they stay links into nothing or Null.
bool gleich(const Verweis& a, const Verweis& b) {
    // The kind must match first. Links by name compare the name; for other kinds only Null or not
    // Null counts, so 7 and 12 are equal, while 7 and Null differ.
    if (a.art != b.art) return false;
    if (a.art == Verweis::Art::Name) return a.name == b.name;
    return a.nr.IsNull() == b.nr.IsNull();
}

// Compares position by position, so the same entries in another order count as different. The size
// check must come first, because the loop indexes b by the length of a.
template <typename T, typename F>
bool alleGleich(const std::vector<T>& a, const std::vector<T>& b, F&& paar) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!paar(a[i], b[i])) return false;
    return true;
}

bool gleich(const austausch::Eintrag& a, const austausch::Eintrag& b) {
    return a.name == b.name && a.beschreibung == b.beschreibung && a.alkoholisch == b.alkoholisch &&
           a.getraenk == b.getraenk &&
           alleGleich(a.vorrat, b.vorrat, [](const Verweis& x, const Verweis& y) { return gleich(x, y); });
}

bool gleich(const austausch::Cocktail& a, const austausch::Cocktail& b) {
    return a.name == b.name && a.beschreibung == b.beschreibung && a.zubereitung == b.zubereitung &&
           a.bewertung == b.bewertung && a.erfinder == b.erfinder && a.url == b.url &&
           alleGleich(a.gruppen, b.gruppen,
                      [](const Verweis& x, const Verweis& y) { return gleich(x, y); }) &&
           alleGleich(a.zutaten, b.zutaten,
                      [](const austausch::Zutatenzeile& x, const austausch::Zutatenzeile& y) {
                          return gleich(x.zutat, y.zutat) && x.menge == y.menge &&
                                 gleich(x.variation, y.variation) && x.variationsmenge == y.variationsmenge &&
                                 x.pflicht == y.pflicht && x.beschreibung == y.beschreibung;
                      }) &&
           alleGleich(a.deko, b.deko, [](const austausch::Dekozeile& x, const austausch::Dekozeile& y) {
               return gleich(x.deko, y.deko) && x.beschreibung == y.beschreibung;
           });
}

bool gleich(const austausch::Sammlung& a, const austausch::Sammlung& b) {
    // A generic lambda, so that overload resolution picks the right gleich for each list's element
    // type; the overloads for entries and cocktails must be declared above it.
    const auto eintraege = [](const auto& x, const auto& y) { return gleich(x, y); };
    return alleGleich(a.gruppen, b.gruppen, eintraege) && alleGleich(a.zutaten, b.zutaten, eintraege) &&
           alleGleich(a.deko, b.deko, eintraege) && alleGleich(a.setups, b.setups, eintraege) &&
           alleGleich(a.cocktails, b.cocktails, eintraege);
}

qsizetype bomZahl(const QString& text) { return text.count(QChar(0xFEFF)); }

// Walks the value recursively and counts in object keys as well as in strings; numbers, booleans
// and null add 0. An object with one U+FEFF in a key and one in a string of its array value gives
// 2.
qsizetype bomZahl(const QJsonValue& wert) {
    qsizetype n = 0;
    if (wert.isString()) n = bomZahl(wert.toString());
    if (wert.isArray())
        for (const QJsonValue w : wert.toArray()) n += bomZahl(w);
    if (wert.isObject()) {
        // The object is held in a local because toObject returns a new one on each call, and begin
        // and end must belong to the same object.
        const QJsonObject o = wert.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) n += bomZahl(it.key()) + bomZahl(it.value());
    }
    return n;
}

// The same value as Qt reads it; numbers by their value, as Qt keeps whole ones as doubles too.
bool wieQt(const QJsonValue& a, const QJsonValue& b) {
    if (a.isDouble() && b.isDouble()) return a.toDouble() == b.toDouble();
    if (a.type() != b.type()) return false;
    if (a.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size()) return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!wieQt(x.at(i), y.at(i))) return false;
        return true;
    }
    if (a.isObject()) {
        const QJsonObject x = a.toObject(), y = b.toObject();
        if (x.keys() != y.keys()) return false;
        for (const QString& k : x.keys())
            if (!wieQt(x.value(k), y.value(k))) return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray eingabe(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    QJsonValue wert;
    try {
        wert = lesen(eingabe);
    } catch (const Fehler& f) {
        if (!f.Beschreibung().startsWith(QStringLiteral("Kein gültiges JSON bei „$")))
            verletzt("a refusal without its place", f.Beschreibung().toUtf8());
        return 0;
    }
    const qsizetype boms = eingabe.count("\xEF\xBB\xBF") - (eingabe.startsWith("\xEF\xBB\xBF") ? 1 : 0);
    // Without escapes, every U+FEFF of the value stands in the text as it is.
    if (!eingabe.contains("\\u") && bomZahl(wert) != boms) verletzt("a U+FEFF in a text was lost", eingabe);
    if (wert.isObject() || wert.isArray()) {
        // Qt drops a U+FEFF at the start of a text; elsewhere it reads what was taken alike.
        if (boms == 0) {
            QJsonParseError fehler;
            const QJsonDocument qt = QJsonDocument::fromJson(eingabe, &fehler);
            if (fehler.error != QJsonParseError::NoError)
                verletzt("QJsonDocument refuses what was taken", eingabe);
            if (!wieQt(qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array()), wert))
                verletzt("QJsonDocument reads another value", eingabe);
        }
        const QJsonDocument dokument =
            wert.isObject() ? QJsonDocument(wert.toObject()) : QJsonDocument(wert.toArray());
        const QByteArray geschrieben = dokument.toJson(QJsonDocument::Compact);
        try {
            if (!wieQt(lesen(geschrieben), wert))
                verletzt("written and read, the value differs", geschrieben);
        } catch (const Fehler& f) {
            verletzt(("a written value cannot be read back: " + f.Beschreibung()).toUtf8().constData(),
                     geschrieben);
        }
    }

    austausch::Sammlung sammlung;
    try {
        sammlung = austausch::Lesen(eingabe);
    } catch (const Fehler& f) {
        if (!f.Beschreibung().startsWith(QStringLiteral("Ungültige Sammlung bei „$")))
            verletzt("a collection refused without its place", f.Beschreibung().toUtf8());
        return 0;
    }
    try {
        std::shared_ptr<db::Database> datenbank =
            db::DatenbankErstellen(QStringLiteral(":memory:"), QString());
        austausch::Einfuegen(*datenbank, sammlung);
        const austausch::Ausfuhr ausfuhr = austausch::Exportieren(*datenbank);
        if (!gleich(austausch::Lesen(ausfuhr.json), sammlung))
            verletzt("exported, the collection differs", eingabe);
    } catch (const Fehler& f) {
        verletzt(("imported, then not exported: " + f.Beschreibung()).toUtf8().constData(), eingabe);
    }
    return 0;
}
