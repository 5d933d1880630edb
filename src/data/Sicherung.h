#pragma once

#include <QString>

// A consistent copy of a database file through the engine's online backup, while the program
// or another connection may have it open.
namespace db {

// Copies `quelle` into the new file `ziel` (which must not exist yet), keyed with the same
// password, so that the copy is encrypted as the original. A lock held by another connection is
// waited out for at most `wartezeitMs`, then the copy fails. Throws Fehler with a German text.
void Sichern(const QString& quelle, const QString& ziel, const QString& passwort, int wartezeitMs);

}  // namespace db
