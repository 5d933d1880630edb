#pragma once

#include <QObject>
#include <functional>
#include <utility>

class Fehler;

namespace ui {

// Thrown by the test hook in place of ending the process; the dispatcher lets it end the handler.
struct ProgrammBeendet {};

// What ends the program after the standard report of an untrapped error (HauptModul sets
// Programmende here at start-up).
void SetzeProgrammende(std::function<void()> programmende);
std::function<void()> AktuellesProgrammende();  // what SetzeProgrammende installed last

// The standard report of an untrapped error: number and description, application title.
void Standardfehlerbericht(const Fehler& fehler);

// Runs one event handler: an error no handler trapped is reported, then the program ends.
// ProgrammBeendet ends the handler silently; when runs are nested, only the innermost one
// sees it, and the outer handler goes on (in the real program the process has ended by then).
void EreignisBehandeln(const std::function<void()>& handler) noexcept;

// Connects a signal to a handler that runs through the dispatcher.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection Verbinde(Sender* sender, Signal signal, QObject* kontext, Handler handler) {
    return QObject::connect(sender, signal, kontext, [handler = std::move(handler)](auto&&... argumente) {
        EreignisBehandeln([&] { handler(std::forward<decltype(argumente)>(argumente)...); });
    });
}

// Lets pending painting and events run first.
void DoEvents();

// The executable's folder; a trailing separator only at the root.
QString AppPath();

}  // namespace ui
