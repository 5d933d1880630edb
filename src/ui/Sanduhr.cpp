#include "ui/Sanduhr.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include "data/Datenbank.h"

namespace ui {

namespace {

// The event loop does not run while the engine waits: the cursor is sent to the window system
// at once. Another thread's connection (a test's other program) has no cursor to show.
class Sanduhr final : public db::Warteanzeige {
public:
    void Beginn() noexcept override {
        if (!aufDemFensterfaden()) return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        QGuiApplication::sync();
    }
    void Ende() noexcept override {
        if (!aufDemFensterfaden()) return;
        QGuiApplication::restoreOverrideCursor();
        QGuiApplication::sync();
    }

private:
    static bool aufDemFensterfaden() { return qGuiApp && QThread::currentThread() == qGuiApp->thread(); }
};

}  // namespace

void SanduhrEinrichten() {
    static Sanduhr sanduhr;
    db::Workspace::SetzeWarteanzeige(&sanduhr);
}

}  // namespace ui
