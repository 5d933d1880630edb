#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

// The one exception type of the program: a number and a German description, as the error
// reports show them ("Nummer: 3022"), and for an engine failure the engine's own result code.
// Both layers and every window throw only this.
class Fehler : public std::exception {
public:
    // A description of the caller's own; the program's own errors come from Aus().
    Fehler(int nummer, QString beschreibung, int engineCode = 0);

    // The numbered error with its text from the table, see Fehlermeldung().
    static Fehler Aus(int nummer, const QStringList& argumente = {}, int engineCode = 0);

    int Nummer() const noexcept { return nummer_; }
    const QString& Beschreibung() const noexcept { return beschreibung_; }
    // The engine's extended result code when the engine failed, otherwise 0.
    int EngineCode() const noexcept { return engineCode_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int nummer_;
    QString beschreibung_;
    int engineCode_;
    QByteArray what_;
};

// Every number the program raises; each has its text in the table of Fehler.cpp.
// The classic record-set engine's and forms' numbers where one fits.
namespace fehlernummer {
inline constexpr int UngueltigesArgument = 5;
inline constexpr int Ueberlauf = 6;
inline constexpr int KeinSpeicher = 7;
inline constexpr int TypenUnvertraeglich = 13;
inline constexpr int DateiFehlt = 53;  // a file of the forms layer (the stored layout)
inline constexpr int DatenbankNichtGeoeffnet = 91;
inline constexpr int UngueltigeVerwendungVonNull = 94;
inline constexpr int UngueltigesDateiformat = 321;
inline constexpr int EintragFehlt = 327;
inline constexpr int UngueltigerEigenschaftswert = 380;
inline constexpr int Schreibgeschuetzt = 383;
inline constexpr int TabelleExistiert = 3010;
inline constexpr int OhneAddNew = 3020;
inline constexpr int KeinAktuellerDatensatz = 3021;
inline constexpr int DoppelterSchluessel = 3022;
inline constexpr int DateiNichtGefunden = 3024;
inline constexpr int DatentraegerVoll = 3026;
inline constexpr int SatzNichtAktualisierbar = 3027;
inline constexpr int FalschesKennwort = 3031;
inline constexpr int Datentraegerfehler = 3043;
inline constexpr int DateiGesperrt = 3045;
inline constexpr int DateiBeschaedigt = 3049;
inline constexpr int NichtBeschreibbar = 3051;  // a write-protected file
inline constexpr int TabelleFehlt = 3078;
inline constexpr int DatenbankExistiert = 3204;
inline constexpr int FeldFehlt = 3265;
inline constexpr int ObjektUngueltig = 3420;
inline constexpr int UngueltigerZeilenwert = 30009;
inline constexpr int UngueltigerSpaltenwert = 30010;
inline constexpr int ZeileNichtEntfernbar = 30015;
// Engine errors without a classic number: this base plus the engine's primary result code,
// with the engine's message; two of them have a text of their own.
inline constexpr int EngineBasis = 40000;
inline constexpr int EngineKeinSpeicher = EngineBasis + 7;     // SQLITE_NOMEM
inline constexpr int EngineNichtZuOeffnen = EngineBasis + 14;  // SQLITE_CANTOPEN
inline constexpr int EngineEnde = EngineBasis + 255;
// The program's own, above the engine's range.
inline constexpr int UngueltigeBeispiele = 41001;
inline constexpr int KeineProgrammdatei = 41002;       // opens, but lacks the program's tables
inline constexpr int KeineDatei = 41003;               // a folder, a pipe, a device in the file's place
inline constexpr int OffenesJournal = 41004;           // a crashed writer's journal, seen read-only
inline constexpr int OrdnerNichtBeschreibbar = 41005;  // no room for the journal beside the file
inline constexpr int FremdeNebendatei = 41006;         // not the engine's file under a journal's name
}  // namespace fehlernummer

// The text of a number with its placeholders %1…%9 filled in one pass: an argument is put in
// as it stands, so a '%' in a path or name stays as it is. A placeholder without an argument
// stays too. A number the table does not know gives the forms' text for an undefined error.
QString Fehlermeldung(int nummer, const QStringList& argumente = {});

// The one-pass filling, for texts that are not in the table.
QString Einsetzen(const QString& vorlage, const QStringList& argumente);
