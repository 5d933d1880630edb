#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one exception type of the program: a number and a German description, as the error
// reports show them ("Nummer: 3022"). Both layers and every window throw only this.
class Fehler : public std::exception {
public:
    Fehler(int nummer, QString beschreibung);

    int Nummer() const noexcept { return nummer_; }
    const QString& Beschreibung() const noexcept { return beschreibung_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    int nummer_;
    QString beschreibung_;
    QByteArray what_;
};

// Numbers callers rely on; the classic record-set engine's where one fits.
namespace fehlernummer {
inline constexpr int TypenUnvertraeglich = 13;
inline constexpr int UngueltigeVerwendungVonNull = 94;
inline constexpr int EintragFehlt = 327;
inline constexpr int TabelleExistiert = 3010;
inline constexpr int KeinAktuellerDatensatz = 3021;
inline constexpr int DoppelterSchluessel = 3022;
inline constexpr int DateiNichtGefunden = 3024;
inline constexpr int FalschesKennwort = 3031;
inline constexpr int DateiGesperrt = 3045;
inline constexpr int DateiBeschaedigt = 3049;
inline constexpr int TabelleFehlt = 3078;
inline constexpr int DatenbankExistiert = 3204;
inline constexpr int SatzNichtAktualisierbar = 3027;
inline constexpr int FeldFehlt = 3265;
// Engine errors without a classic number: this base plus the engine's primary result code.
inline constexpr int EngineBasis = 40000;
}  // namespace fehlernummer
