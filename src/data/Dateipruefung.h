#pragma once

#include <QString>

namespace db {
class Database;

// A file cut short, or lengthened by a part of a page, still opens, and the engine reads what is
// there. Its length must be whole pages, and all of them (unless the newest are still in the
// write-ahead log). Empty when it is; otherwise a German finding.
QString Laengenbefund(Database& datenbank);

}  // namespace db
