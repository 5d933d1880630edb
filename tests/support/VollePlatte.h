#pragma once

#include <QString>
#include <QtGlobal>

// A disk that fills up: the engine's file layer is wrapped, in this process, by one that counts
// the new space every write takes and, once limited, refuses the write that would take more than
// is left with SQLITE_FULL, after writing the part that still fits. On an ordinary disk only the
// bytes by which a write lengthens a file take space; on a copy-on-write file system every byte
// written does, overwriting included (then even the engine's rollback can be refused). Nothing
// else changes: reading, locking, syncing and deleting go straight to the engine's own layer.
//
// It is the process's default file layer from the first VollePlatte on, so every connection
// the program opens goes through it. While no limit is set it only counts.
class VollePlatte {
public:
    VollePlatte();   // installs the layer (once per process) and lifts any limit
    ~VollePlatte();  // lifts the limit; the layer stays, counting only

    enum class Art { Zuwachs, JedesByte };
    // From now on `bytes` bytes of new space are free; the counts start again.
    void Begrenzen(qint64 bytes, Art art = Art::Zuwachs);
    // The space is back: no limit from now on.
    void Freigeben();

    // Space taken since the last Begrenzen (or Zuruecksetzen), counted in the given way.
    qint64 Verbraucht(Art art = Art::Zuwachs) const;
    int Verweigert() const;  // writes refused since then
    // Where the first refused write went: "Datei" (the database), "Journal", or "andere".
    QString ErsterOrt() const;
    void Zuruecksetzen();  // the counts start again, the limit stays
};
