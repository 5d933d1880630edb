/*
 * Builds fixed-size windows from their design values and ends their lives in an orderly way.
 * Formular<T>::Instanz creates a window, enters it in the register, sets vergessen_ and then calls
 * laden. Unload runs the handler, clears the instance slot and leaves deletion to the event loop,
 * whereupon the destructor takes the window out of the register.
 */
#include "ui/Form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <vector>

#include "ui/Ereignis.h"
#include "ui/Farbe.h"
#include "ui/Programmsymbol.h"
#include "ui/Twips.h"

namespace ui {

namespace {

// Every live window, owned here: also those unloaded and waiting for their deferred delete,
// so that AlleFormenVerwerfen leaves nothing behind.
std::vector<std::unique_ptr<QWidget>>& Register() {
    static std::vector<std::unique_ptr<QWidget>> formen;
    return formen;
}

}  // namespace

QFont Schrift(const QString& name, double punkte, bool fett) {
    QFont schrift(name);
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    return schrift;
}

Form::Form(const Formentwurf& entwurf)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint |
                           (entwurf.minimieren ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0))) {
    setWindowTitle(entwurf.caption);
    setFixedSize(px(entwurf.breite), px(entwurf.hoehe));
    QPalette farben = palette();
    farben.setColor(QPalette::Window, Farbe(entwurf.backColor));
    setPalette(farben);
    setAutoFillBackground(true);
    setFont(Schrift(entwurf.schriftart, entwurf.schriftgroesse, entwurf.fett));
    setWindowIcon(Programmsymbol());
}

Form::~Form() {
    if (vergessen_) vergessen_();
    auto& formen = Register();
    const auto eintrag = std::find_if(formen.begin(), formen.end(), [this](const auto& form) {
        return form.get() == static_cast<QWidget*>(this);
    });
    if (eintrag != formen.end()) {
        // Deleted from elsewhere (deferred delete after Unload): the register only lets go.
        static_cast<void>(eintrag->release());
        formen.erase(eintrag);
    }
}

// Kept apart from the constructor, where a virtual call would not reach the derived Form_Load. The
// instance slot is already set by now, so a Form_Load that refers to its own window gets this
// object.
void Form::laden() { Form_Load(); }

void Form::Show() {
    if (entladen_) return;
    show();
    raise();
    activateWindow();
}

void Form::Unload() {
    if (entladen_) return;
    // Set before the handler runs, so that an Unload called from within Form_Unload returns at
    // once.
    entladen_ = true;
    try {
        Form_Unload();
    } catch (...) {
        entladen_ = false;
        throw;
    }
    hide();
    // From here on a reference creates a fresh instance; this one goes with the next event round.
    if (vergessen_) vergessen_();
    // The destructor calls vergessen_ too, and by then the slot may already hold a fresh instance
    // that must stay.
    vergessen_ = nullptr;
    deleteLater();
}

void Form::Move(int links, int oben) { move(px(links), px(oben)); }

void Form::closeEvent(QCloseEvent* ereignis) {
    if (!entladen_) EreignisBehandeln([this] { Unload(); });
    // Still loaded here means that Unload did not go through, so the window stays open.
    if (entladen_)
        ereignis->accept();
    else
        ereignis->ignore();
}

void registriereForm(Form* form) {
    // Stays false while there is no application object, so a later registration tries again.
    static bool nachsorge = false;
    if (!nachsorge && QCoreApplication::instance()) {
        // Nothing may outlive the application object.
        qAddPostRoutine(AlleFormenVerwerfen);
        nachsorge = true;
    }
    Register().emplace_back(form);
}

void AlleFormenVerwerfen() {
    // The windows are moved out first: their destructors search the register and must find no
    // entry to release there.
    auto formen = std::move(Register());
    Register().clear();
    for (auto& widget : formen) {
        auto* form = static_cast<Form*>(widget.get());
        form->entladen_ = true;
        if (form->vergessen_) form->vergessen_();
        form->vergessen_ = nullptr;
    }
    formen.clear();
}

}  // namespace ui
