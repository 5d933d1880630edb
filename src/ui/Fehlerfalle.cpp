#include "ui/Fehlerfalle.h"

#include <optional>
#include <utility>

#include "data/Fehler.h"
#include "ui/MsgBox.h"

namespace ui {

namespace {

// Leaves the procedure after Abort; Lauf catches it, nothing else may.
struct Abbruch {};
// The caller's rule ended the procedure silently.
struct Beendet {};
// Retry after a step whose rule asked for the procedure to begin again.
struct Neubeginn {};

}  // namespace

Fehlerfalle::Fehlerfalle(QString eroeffnung, RegelFunktion regel)
    : eroeffnung_(std::move(eroeffnung)), regel_(std::move(regel)) {}

void Fehlerfalle::Lauf(const std::function<void()>& prozedur) {
    abgebrochen_ = false;
    for (;;) {
        try {
            prozedur();
        } catch (const Neubeginn&) {
            continue;
        } catch (const Beendet&) {
        } catch (const Abbruch&) {
            abgebrochen_ = true;
        }
        return;
    }
}

bool Fehlerfalle::Schritt(const std::function<void()>& schritt) {
    for (;;) {
        try {
            schritt();
            return true;
        } catch (const Fehler& fehler) {
            // The rule's own work may fail too (a scratch table that cannot be dropped while another
            // program holds the file): that failure is reported in the step's place, and Retry runs
            // the step, and with it the rule, again.
            Regel regel = Regel::Melden;
            std::optional<Fehler> regelfehler;
            try {
                if (regel_) regel = regel_(fehler);
            } catch (const Fehler& f) {
                regelfehler = f;
                regel = Regel::Melden;
            }
            if (regel == Regel::Wiederholen) continue;
            if (regel == Regel::Beenden) throw Beendet{};
            const int antwort = MsgBox(bericht(regelfehler ? *regelfehler : fehler), vbAbortRetryIgnore,
                                       QStringLiteral("Fehler!"));
            if (antwort == vbIgnore) {
                // Going on would store the later rows without the earlier ones.
                if (regel == Regel::Neubeginn) throw Beendet{};
                return false;
            }
            if (antwort == vbAbort) {
                if (vorDemEnde_) vorDemEnde_();
                throw Abbruch{};
            }
            if (regel == Regel::Neubeginn) throw Neubeginn{};
            // Retry, and any other answer: the same step again.
        }
    }
}

bool Fehlerfalle::Test(const std::function<bool()>& test) {
    bool wert = true;
    Schritt([&] { wert = test(); });
    return wert;
}

QString Fehlerfalle::bericht(const Fehler& fehler) const {
    QString text = eroeffnung_ + QChar(13);
    if (pos_) text += QStringLiteral("Pos: ") + QString::number(*pos_) + u' ';
    return text + QStringLiteral("Nummer: ") + QString::number(fehler.Nummer()) + QChar(13) +
           fehler.Beschreibung();
}

}  // namespace ui
