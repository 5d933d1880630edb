#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;

// A file cut short, or lengthened by a part of a page, still opens, and the engine reads what is
// there. Its length must be whole pages, and all of them (unless the newest are still in the
// write-ahead log). Empty when it is; otherwise a German finding.
QString Laengenbefund(Database& datenbank);

// The whole check of an open file, in German, empty when it passed: the schema exactly, the
// length, the engine's full integrity check (its first findings) and every row read once (a
// damaged page of an encrypted file shows only when it is read). Changes nothing.
QStringList Pruefbefunde(Database& datenbank);

}  // namespace db
