/*
 * Turns an error number into a finished exception: a number is looked up in a sorted table of
 * German templates, the template's placeholders are filled with the caller's arguments, and the
 * result becomes the exception's description. The lookup is a binary search, so it depends on the
 * table's order, which is verified at compile time. Numbers without an entry still yield a text,
 * so raising an error does not fail for want of one.
 */
#include "data/Fehler.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// One row of the table: the number is the search key, the text a UTF-8 literal that may hold
// placeholders.
struct Eintrag {
    int nummer;
    const char* text;
};

namespace n = fehlernummer;

// Ordered by number; the check below keeps it so.
constexpr Eintrag tabelle[] = {
    {n::UngueltigesArgument, "Ungültiger Prozeduraufruf oder ungültiges Argument"},
    {n::Ueberlauf, "Überlauf"},
    {n::KeinSpeicher, "Nicht genügend Speicher"},
    {n::TypenUnvertraeglich, "Typen unverträglich"},
    {n::DateiFehlt, "Datei nicht gefunden: %1"},
    {n::DatenbankNichtGeoeffnet, "Die Datenbank ist nicht geöffnet."},
    {n::UngueltigeVerwendungVonNull, "Unzulässige Verwendung von Null"},
    {n::UngueltigesDateiformat, "Ungültiges Dateiformat"},
    {n::EintragFehlt, "Das Objekt oder die Eigenschaft \"%1\" wurde nicht gefunden."},
    {n::UngueltigerEigenschaftswert, "Ungültiger Eigenschaftswert"},
    {n::Schreibgeschuetzt, "Die Eigenschaft '%1' ist schreibgeschützt."},
    {n::TabelleExistiert, "Die Tabelle '%1' existiert bereits."},
    {n::OhneAddNew, "Update oder CancelUpdate ohne AddNew."},
    {n::KeinAktuellerDatensatz, "Kein aktueller Datensatz."},
    {n::DoppelterSchluessel,
     "Die Änderungen wurden nicht durchgeführt, weil sie doppelte Werte in einem eindeutigen Schlüssel "
     "erzeugen würden."},
    {n::DateiNichtGefunden, "Die Datei '%1' wurde nicht gefunden."},
    {n::DatentraegerVoll,
     "Auf dem Datenträger ist nicht genügend Platz frei; die Änderung an '%1' wurde nicht gespeichert."},
    {n::SatzNichtAktualisierbar,
     "Die Datensatzgruppe kann nicht aktualisiert werden: sie liest nicht aus genau einer Tabelle."},
    {n::FalschesKennwort, "Falsches Kennwort, oder die Datei '%1' ist keine Datenbank."},
    {n::Datentraegerfehler, "Lese- oder Schreibfehler des Datenträgers bei der Datei '%1'."},
    {n::DateiGesperrt, "Die Datei '%1' wird von einem anderen Programm verwendet und ist gesperrt."},
    {n::DateiBeschaedigt, "Die Datenbank '%1' ist beschädigt."},
    {n::NichtBeschreibbar,
     "Die Datei '%1' ist schreibgeschützt; die Mixothek kann in ihr nichts speichern. Sie braucht "
     "Schreibrecht auf die Datei."},
    {n::TabelleFehlt, "Die Tabelle '%1' wurde nicht gefunden."},
    {n::DatenbankExistiert, "Die Datenbank '%1' existiert bereits."},
    {n::FeldFehlt, "Das Feld '%1' ist in dieser Auflistung nicht vorhanden."},
    {n::ObjektUngueltig, "Objekt ungültig oder nicht mehr festgelegt."},
    {n::UngueltigerZeilenwert, "Ungültiger Zeilenwert"},
    {n::UngueltigerSpaltenwert, "Ungültiger Spaltenwert"},
    {n::ZeileNichtEntfernbar, "Die %1 Zeile kann nicht entfernt werden."},
    {n::EngineBasis, "Datenbankfehler: %1"},
    {n::EngineKeinSpeicher, "Zu wenig Speicher."},
    {n::EngineNichtZuOeffnen, "Die Datei '%1' kann nicht geöffnet werden."},
    {n::UngueltigeBeispiele, "Beispielsammlung: %1"},
    {n::KeineProgrammdatei, "Die Datei ist keine Datenbank der Mixothek: %1"},
    {n::KeineDatei, "„%1“ ist keine Datei, sondern ein Ordner, eine Pipe oder ein Gerät."},
    {n::OffenesJournal,
     "Ein abgebrochener Schreibvorgang hat die Datei '%1' unvollendet hinterlassen (mit dem Journal "
     "'%1-journal'). Erst wenn sie einmal mit Schreibrecht geöffnet wird, etwa beim nächsten Start der "
     "Mixothek, nimmt die Datenbank die halbe Änderung zurück; bis dahin lässt sie sich nicht lesen."},
    {n::OrdnerNichtBeschreibbar,
     "Im Ordner '%1' dürfen keine Dateien angelegt werden; die Mixothek braucht dort beim Speichern "
     "Platz für das Journal ihrer Änderungen. Sie braucht Schreibrecht auf den Ordner der Datenbank."},
    {n::FremdeNebendatei,
     "Neben der Datenbank liegt „%1“, %2. Unter diesem Namen führt die Datenbank %3; beim Öffnen "
     "würde sie es löschen oder überschreiben. Bitte „%1“ umbenennen oder an einen anderen Ort "
     "legen; die Datenbank selbst ist unverändert."},
};

// Compares each entry with its predecessor. Equality counts as a failure too, so a number entered
// twice stops the build just as a misplaced one does.
constexpr bool aufsteigend() {
    for (size_t i = 1; i < std::size(tabelle); ++i)
        if (tabelle[i - 1].nummer >= tabelle[i].nummer) return false;
    return true;
}
static_assert(aufsteigend(), "each number once, in ascending order");

// The result points to a string literal, so it stays valid for the whole run and nobody frees it.
// The fallback to the base number recurses only once, because that number has its own entry.
const char* text(int nummer) {
    // Finds the first entry whose number is not smaller, which need not be a match: 3023 lands on
    // the entry for 3024. Hence the test for equality below, and the one for the end, reached by
    // numbers above the last entry.
    const auto it = std::lower_bound(std::begin(tabelle), std::end(tabelle), nummer,
                                     [](const Eintrag& e, int n) { return e.nummer < n; });
    if (it != std::end(tabelle) && it->nummer == nummer) return it->text;
    // The engine's other codes share the base's text, which carries the engine's message.
    if (nummer > n::EngineBasis && nummer <= n::EngineEnde) return text(n::EngineBasis);
    // Reached by gaps such as 3023 and by numbers past the engine's range, such as 40256.
    return "Anwendungs- oder objektdefinierter Fehler";
}

}  // namespace

// The members are initialised in the order of their declaration, so what_ can be built from the
// two already set. It must read beschreibung_, since the parameter has been moved from by then.
// Keeping the UTF-8 bytes as a member lets what() return a pointer that lives as long as the
// exception.
Fehler::Fehler(int nummer, QString beschreibung, int engineCode)
    : nummer_(nummer),
      beschreibung_(std::move(beschreibung)),
      engineCode_(engineCode),
      what_(QString(QString::number(nummer_) + QStringLiteral(": ") + beschreibung_).toUtf8()) {}

Fehler Fehler::Aus(int nummer, const QStringList& argumente, int engineCode) {
    // The constructor takes the description as it is, so the placeholders have to be filled before
    // this point.
    return Fehler(nummer, Fehlermeldung(nummer, argumente), engineCode);
}

QString Fehlermeldung(int nummer, const QStringList& argumente) {
    return Einsetzen(QString::fromUtf8(text(nummer)), argumente);
}

QString Einsetzen(const QString& vorlage, const QStringList& argumente) {
    QString ergebnis;
    ergebnis.reserve(vorlage.size());
    // Only the template is scanned, never the output: "Datei '%1'" with the argument "a%1.db"
    // gives "Datei 'a%1.db'".
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        const QChar c = vorlage[i];
        // A '%' at the very end has no character after it and is copied like any other.
        if (c == QLatin1Char('%') && i + 1 < vorlage.size()) {
            // Just one digit is read, so "%12" means the first argument followed by a "2". A
            // character that is no digit gives -1, which fails the range check below, as does
            // "%0".
            const int stelle = vorlage[i + 1].digitValue();
            if (stelle >= 1 && stelle <= argumente.size()) {
                ergebnis += argumente[stelle - 1];
                // Steps over the digit; the loop's own increment then moves past it.
                ++i;
                continue;
            }
        }
        ergebnis += c;
    }
    return ergebnis;
}
