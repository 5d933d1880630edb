#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Keeping the database password out of places where it outlives its use: core dumps, the
// environment, copies that are no longer needed.
namespace db {

// The first call in main(), before anything else reads the environment: the process writes no
// core dump and cannot be read by another process of the same user (as password managers do),
// and the password moves from MIXOTHEK_DATENBANKPASSWORT into the process (Umgebungskennwort),
// its value overwritten in place, so that neither the environment block nor a child keeps it.
void ProzessSchuetzen();

// MIXOTHEK_DATENBANKPASSWORT as it was set: taken out of the environment at the first call, or
// again when it has been set since; nullopt when it was not set (an empty value is set).
std::optional<QString> Umgebungskennwort();

// Overwrites the password taken from the environment; Umgebungskennwort() is nullopt after it.
void UmgebungskennwortVergessen();

// Overwrite a copy of the password in place and empty it. A text shared with another copy is
// only let go: overwriting it would reach the other one, which is still in use.
void Ueberschreiben(QString& text);
void Ueberschreiben(QByteArray& bytes);

}  // namespace db
