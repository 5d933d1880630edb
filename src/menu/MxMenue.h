#pragma once

#include <QByteArrayView>
#include <QImage>
#include <functional>

#include "ui/Form.h"

class OrvoKnopf;
namespace ui {
class CommandButton;
class Label;
}  // namespace ui

// The main menu: a strip at the top left of the screen with five picture buttons. Closing it
// ends the program.
// No Q_OBJECT: moc cannot read the umlaut in the class name, and the menu needs no signals.
class MxMenue final : public ui::Formular<MxMenue> {
public:
    MxMenue();

    // Where the picture buttons' stored settings come from (compiled into the program); their
    // pictures lie beside it, one binary PPM per button and entry ("bild1", "bild2").
    static inline const QString Layoutdatei = QStringLiteral(":/MxMenue.layout");
    static QString Bilddatei(int knopf, const QString& eintrag);
    // A binary PPM ("P6", width, height and 255 with white space between, one white space, three
    // bytes per pixel, nothing after them) as an opaque image; a null image for anything else.
    static QImage BildAusPpm(QByteArrayView daten);

    // Asks for the homepage's folder, starting at `start`; empty when the user declines. Tests
    // put an answer of their own in place of the desktop's folder dialog.
    using Ordnerwahl = std::function<QString(QWidget* fenster, const QString& start)>;
    static void SetzeOrdnerwahl(Ordnerwahl wahl);

    OrvoKnopf* BMenueKnopf[5] = {};
    ui::CommandButton* BMenue[5] = {};  // not visible; the same commands as the picture buttons
    ui::Label* Label1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void BMenueKnopf_Click(int index);
    void BMenue_Click(int index);
    void MenuepunktOeffnen(int index);
    void HomepageErzeugen();

    QString letzterOrdner_;  // where the folder dialog starts next time
};
