#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;

// A file cut short, or lengthened by a part of a page, still opens, and the engine reads what is
// there. Its length must be whole pages, and all of them (unless the newest are still in the
// write-ahead log). Empty when it is; otherwise a German finding.
QString Laengenbefund(Database& datenbank);

// A plain file's header names the format versions the engine must write and read; another
// version makes the file read-only to it, or unreadable. Empty when both are 1 or 2, when the
// file is encrypted (its header is part of the first page, which the key checks) or unreadable
// (the opening reports that); otherwise a German finding.
QString Kopfbefund(const QString& pfad);

// The cheapest check that finds every damage the engine can tell, for the start-up. A changed
// byte of an encrypted page fails the page's check sum when the page is read, so the engine's
// quick check, which reads every page of every table and index once, finds all of them (about
// 0.13 s for 10 000 cocktails, 1.1 s for 100 000). In a plain file only the full integrity check
// sees damage inside rows and index entries (a fifth of all flipped bytes), and it costs less
// there (about 0.1 s for 10 000 cocktails, 2 s for 100 000). Empty when it passed; otherwise a
// German finding, or Fehler 3049 where the engine cannot read a page at all. Changes nothing.
QString Schadensbefund(Database& datenbank);

// The whole check of an open file, in German, empty when it passed: the schema exactly, the
// length, the header, the engine's full integrity check (its first findings) and every row read once (a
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
