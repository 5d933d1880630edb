#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class Fehler;

namespace ui {

// The error trap of the larger database procedures (saving a cocktail, adding to a stock, the
// search). The procedure runs inside Lauf as a sequence of steps; a step that fails is handed
// to the caller's rule first, and what the rule leaves is reported in the "Fehler!" box with
// Abort, Retry and Ignore:
//   Abort   ends the procedure: what it began is taken back (VorDemEnde) and Lauf returns; the
//           program goes on with its windows and their input;
//   Retry   runs the same step again (also for any answer other than Abort and Ignore);
//   Ignore  goes on with the next step.
// The report reads: opening, CR, ["Pos: " n " "] "Nummer: " number, CR, description.
class Fehlerfalle {
public:
    // What the caller's rule makes of a failed step before anything is reported.
    enum class Regel {
        Melden,       // the report above
        Wiederholen,  // silently run the step again (the rule has mended the cause)
        Beenden,      // silently end the procedure: Lauf returns
        Neubeginn,    // the report above, but Retry runs the whole procedure again from its start
                      // and Ignore ends it silently (what the earlier steps did is gone, so the
                      // step alone can neither be redone nor skipped)
    };
    using RegelFunktion = std::function<Regel(const Fehler&)>;

    // `eroeffnung` is the report's fixed opening text, its trailing blank included.
    explicit Fehlerfalle(QString eroeffnung, RegelFunktion regel = {});
    Fehlerfalle(const Fehlerfalle&) = delete;
    Fehlerfalle& operator=(const Fehlerfalle&) = delete;

    // From now on the report shows "Pos: " with this value.
    void SetzePos(qint32 pos) { pos_ = pos; }
    qint32 Pos() const { return pos_.value_or(0); }

    // Runs on Abort before the procedure ends: takes back what it began (a save rolls back its
    // transaction there).
    void VorDemEnde(std::function<void()> aufraeumen) { vorDemEnde_ = std::move(aufraeumen); }

    // Runs the procedure; returns when it is through, when the rule ended it, or after Abort.
    // An error thrown by the rule itself is reported in place of the step's.
    void Lauf(const std::function<void()>& prozedur);

    // The user ended the last Lauf with Abort.
    bool Abgebrochen() const { return abgebrochen_; }

    // One step. True when it ran through, false when it failed and the user chose Ignore.
    bool Schritt(const std::function<void()>& schritt);

    // A test as one step: its value, or true when it failed and was ignored (a failed test
    // counts as passed, so the steps it guards follow).
    bool Test(const std::function<bool()>& test);

private:
    QString bericht(const Fehler& fehler) const;
    QString eroeffnung_;
    RegelFunktion regel_;
    std::optional<qint32> pos_;
    std::function<void()> vorDemEnde_;
    bool abgebrochen_ = false;
};

}  // namespace ui
