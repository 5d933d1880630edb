#pragma once

#include <QString>
#include <QtGlobal>

// The pieces of the homepage that must hold for any text a collection may contain.
namespace web {

// Text for HTML content and attribute values: the markup characters as references, and the
// characters HTML does not allow in a document (control characters, non-characters, a lone
// half of a surrogate pair) as U+FFFD.
QString Html(const QString& text);

// A name as part of a file name: lower-case ASCII letters, digits and single hyphens, at most
// 48 characters; umlauts and ß spelled out, accents dropped. Empty when nothing is left.
QString Kennung(const QString& name);

// The page of a row: "cocktail-caipirinha-12.html". The number makes it unique within its
// kind, so names that differ only in case or only in replaced characters get pages of their own.
QString Seitenname(const QString& art, const QString& name, qint64 nr);

}  // namespace web
