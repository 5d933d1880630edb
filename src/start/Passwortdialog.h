#pragma once

#include <QString>

namespace HauptModul {

// True when the file exists and does not start like a plain SQLite file, so it needs a key.
bool DateiIstVerschluesselt(const QString& dateipfad);

// The setting Datenbankpasswort: MIXOTHEK_DATENBANKPASSWORT when set (read once: the process
// keeps no copy of it afterwards); otherwise, for an encrypted file, the masked prompt; otherwise
// empty. Cancelling the prompt raises Fehler 3031.
QString PasswortAusEinstellung(const QString& dateipfad);

// The masked German prompt; false when the user cancels.
bool PasswortErfragen(const QString& dateipfad, QString& passwort);

}  // namespace HauptModul
