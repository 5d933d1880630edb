#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "data/Variant.h"

// JSON as RFC 8259 defines it and nothing more, read in one pass by nlohmann-json's SAX parser.
// Two equal keys in one object (also when one is written with escapes), raw control characters
// and unknown escapes in texts, lone surrogates, bytes that are not UTF-8, numbers a double
// cannot hold and anything after the value are refused with their place in the document: an
// import must not guess what such a document means.
namespace austausch {

// Objects and lists nested deeper than this are refused (the exchange format needs six).
inline constexpr int JsonTiefe = 512;

class JsonLeser;

// What a JSON text holds, handed over in the order it stands. A number written as a whole
// number that fits in 64 bits comes as a whole number, any other as a double. A text keeps
// every character, a U+FEFF at its start too.
class JsonEmpfaenger {
public:
    JsonEmpfaenger() = default;
    JsonEmpfaenger(const JsonEmpfaenger&) = delete;
    JsonEmpfaenger& operator=(const JsonEmpfaenger&) = delete;
    virtual ~JsonEmpfaenger() = default;

    virtual void ObjektAnfang() = 0;
    virtual void Schluessel(const std::string& utf8) = 0;  // the key of the value that follows
    virtual void ObjektEnde() = 0;
    virtual void ListeAnfang() = 0;
    virtual void ListeEnde() = 0;
    virtual void Text(const QString& text) = 0;
    virtual void Zahl(const db::Variant& zahl) = 0;
    virtual void JaNein(bool wert) = 0;
    virtual void Null() = 0;

protected:
    // The JSON path of the value at hand ("$.cocktails[2].name") while a call runs; in
    // ObjektAnfang, ObjektEnde, ListeAnfang and ListeEnde that of the object or list itself.
    QString Pfad() const;

private:
    friend class JsonLeser;
    const JsonLeser* leser_ = nullptr;
};

// Reads a JSON text in UTF-8 (a byte order mark before it is ignored) into `empfaenger`.
// Fehler 321 names the JSON path, the line and column (in characters) and what is wrong there;
// what the receiver throws goes through as it is.
void JsonLesen(const QByteArray& text, JsonEmpfaenger& empfaenger);

// UTF-8 as it stands, a U+FEFF at the start too (QString::fromUtf8 drops it): for a key.
QString Utf8Genau(const std::string& utf8);

// The path of an object's entry: "$.zutaten", "$['zwei Wörter']".
QString JsonPfadUnter(const QString& pfad, const QString& schluessel);

}  // namespace austausch
