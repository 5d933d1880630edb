#include "ui/Ereignis.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>
#include <new>

#include "data/Fehler.h"
#include "ui/MsgBox.h"

namespace ui {

namespace {

std::function<void()>& Programmende() {
    static std::function<void()> programmende;
    return programmende;
}

// Nothing may leave here: the caller is Qt's event delivery. The report is made inside, so
// that a failure to make it (no memory left) still ends the program.
template <class Bericht>
void MeldenUndBeenden(const Bericht& bericht) noexcept {
    try {
        Standardfehlerbericht(bericht());
    } catch (...) {
        // The report itself failed; the program still has to end.
    }
    try {
        if (Programmende()) Programmende()();
    } catch (...) {
        // ProgrammBeendet from a test's ending, or a failing ending: either way the handler is over.
    }
}

}  // namespace

void SetzeProgrammende(std::function<void()> programmende) { Programmende() = std::move(programmende); }

std::function<void()> AktuellesProgrammende() { return Programmende(); }

void Standardfehlerbericht(const Fehler& fehler) {
    MsgBox(QStringLiteral("Laufzeitfehler '%1':\r\r%2")
               .arg(QString::number(fehler.Nummer()), fehler.Beschreibung()),
           vbOKOnly, QString::fromUtf8(Anwendungstitel));
}

void EreignisBehandeln(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const ProgrammBeendet&) {
        // The test hook ended the program; nothing is reported.
    } catch (const Fehler& fehler) {
        MeldenUndBeenden([&]() -> const Fehler& { return fehler; });
    } catch (const std::bad_alloc&) {
        MeldenUndBeenden([] { return Fehler::Aus(fehlernummer::KeinSpeicher); });
    } catch (...) {
        MeldenUndBeenden([] { return Fehler::Aus(fehlernummer::UngueltigesArgument); });
    }
}

void DoEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString AppPath() {
    QString pfad = QCoreApplication::applicationDirPath();
    // The root keeps its separator; every other folder is given without one.
    while (pfad.size() > 1 && pfad.endsWith(u'/')) pfad.chop(1);
    return pfad;
}

}  // namespace ui
