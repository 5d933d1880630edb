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

// The files the engine keeps beside a database under its name: the journal of an unfinished
// change, and in write-ahead mode the log and its shared memory. Beside the name given and, when
// that is a link, beside the file it leads to, where the engine keeps them.
QStringList Nebendateien(const QString& datei);

// Before a database is opened: under one of those names there must be nothing, or what the
// engine writes there. The engine takes anything it finds for its own, deletes it or writes
// over it (a backup saved under such a name, a folder, a link). Throws FremdeNebendatei naming
// the file and changes nothing.
void NebendateienPruefen(const QString& datei);

}  // namespace db
