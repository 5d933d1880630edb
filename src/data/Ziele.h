#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class Fehler;

// How mixothek-db puts what it writes in place: under a name of its own beside the target,
// every write checked, renamed when complete; what a killed run leaves is removed by the next;
// and the targets it refuses before any work.
namespace ziele {

inline constexpr int NichtGeschrieben = 41101;  // a file or folder could not be written

// "„ZIEL“ kann nicht geschrieben werden: GRUND".
Fehler NichtGeschriebenFehler(const QString& ziel, const QString& grund);

// What the system's error number means, as a German sentence.
QString Systemgrund(int fehlernummer);

// The path a name designates: links followed (also one that leads nowhere yet), every folder
// as it really is. Two names of one file give the same path.
QString Aufgeloest(const QString& pfad);

// The name under which `ziel` is built, in its folder: ".NAME.entsteht-PID".
QString Bauname(const QString& ziel);

enum class Art {
    Datei,
    Datenbank,  // with the files the engine makes beside it
    Ordner,     // a folder of files, without subfolders
};

// A file or folder under construction. Until Fertig() it is removed when this goes, and also
// when the tool is ended by SIGINT, SIGTERM or SIGHUP once SignaleAbfangen() has run.
class Rohbau {
public:
    Rohbau(QString pfad, Art art);
    ~Rohbau();
    Rohbau(const Rohbau&) = delete;
    Rohbau& operator=(const Rohbau&) = delete;
    const QString& Pfad() const { return pfad_; }
    void Fertig();  // it has its place now (or is gone): nothing more to remove

private:
    QString pfad_;
    Art art_;
    int platz_ = -1;
};

// From now on SIGINT, SIGTERM and SIGHUP first remove what is under construction, then end the
// process as the signal does; a file-size limit (SIGXFSZ) makes a write fail instead.
void SignaleAbfangen();

// Removes from `ordner` what runs of the tool that no longer exist left behind: each
// ".NAME.entsteht-PID" file with the engine's files beside it, and each such folder through
// `ordnerLeeren`, which knows what in it was written by the tool.
void Aufraeumen(const QString& ordner, const std::function<void(const QString&)>& ordnerLeeren);

// Why `ziel` must not be written, as a German sentence naming it; empty when it may. Refused:
// an empty name; one of `quellen` itself, also by another name or through a link; a name under
// which the engine keeps a file beside an existing file (a journal, a log); for a database, a
// name beside which such a file lies already; a folder that is missing (for a folder: none of
// it exists), is no folder or cannot be written.
QString Zielbefund(const QString& ziel, const QStringList& quellen, Art art);

// Writes `inhalt` as the new file `pfad`, which must not exist, through the engine's file layer:
// every write, the sync to disk (unless `sichern` is false: a folder of many files is made
// durable once, with OrdnerDauerhaft) and the close checked. Throws NichtGeschrieben with a German
// reason naming `name` (the final name, not the temporary one).
void DateiSchreiben(const QString& pfad, const QByteArray& inhalt, const QString& name, bool sichern = true);

// Makes a folder of files written without their own sync durable, each file and the folder: the
// file system it lies on is synced once (on this machine 0.3 to 0.6 s for 10 000 pages, against
// 1.8 s syncing each file afterwards and 2.6 to 6.5 s syncing each as it is written). Throws
// NichtGeschrieben naming `name` when the system reports that something did not reach the disk.
void OrdnerDauerhaft(const QString& ordner, const QString& name);

// Makes a rename in the folder durable.
void OrdnerSichern(const QString& ordner);

enum class Weise {
    Neu,       // never over something that is there, also when it appears meanwhile
    Ersetzen,  // over a file
    Tauschen,  // two folders change places in one step
};
// 0, or the system's error number.
int Umbenennen(const QString& von, const QString& nach, Weise weise);

}  // namespace ziele
