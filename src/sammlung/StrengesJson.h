#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// JSON as RFC 8259 defines it and nothing more. QJsonDocument lets the last of two equal keys
// win, takes raw control characters in texts, reads "\x41" as "x41" and drops a U+FEFF at the
// start of a text; an import must not guess what such a document means, so it is refused here
// with the place in the document.
namespace austausch {

// Objects and lists nested deeper than this are refused (the exchange format needs five).
inline constexpr int JsonTiefe = 512;

// The value of a JSON text in UTF-8; a byte order mark before it is ignored. The text is walked
// once by a check of its own and then read by QJsonDocument. Fehler 321 names the JSON path, line
// and column (in characters) and what is wrong there.
QJsonValue JsonLesen(const QByteArray& text);

// The path of an object's entry: "$.zutaten", "$['zwei Wörter']".
QString JsonPfadUnter(const QString& pfad, const QString& schluessel);

}  // namespace austausch
