#pragma once

namespace ui {

// From now on the program shows the wait cursor while the database waits for another program's
// lock or works long on one statement, and the normal one again when the statement is through
// (before any report of its failure). Once, at start-up.
void SanduhrEinrichten();

}  // namespace ui
