#pragma once

#include <utility>

#include "sammlung/Aenderung.h"
#include "ui/Ereignis.h"

// How a window listens to the collection notice: the handler runs through the event dispatcher,
// and only while the window is the loaded instance of its class. An unloaded window still exists
// until the event loop deletes it and must not refill itself meanwhile; Qt disconnects it then.
template <class Fenster, class Handler>
void AenderungenEmpfangen(Fenster* fenster, Handler handler) {
    ui::Verbinde(&sammlung::Aenderungen::Instanz(), &sammlung::Aenderungen::Geaendert, fenster,
                 [fenster, handler = std::move(handler)](const sammlung::Aenderung& aenderung) {
                     if (!Fenster::IstGeladen() || &Fenster::Instanz() != fenster) return;
                     handler(aenderung);
                 });
}
