#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

MsgBoxFunktion& Ersatz() {
    static MsgBoxFunktion ersatz;
    return ersatz;
}

int EchteMsgBox(const QString& prompt, int buttons, const QString& title) {
    QString text = prompt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(13), QChar(10));

    // No parent: a window that is unloaded while the box is open must not take the box with it.
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(title.isEmpty() ? QString::fromUtf8(Anwendungstitel) : title);
    box.setText(text);

    if (buttons == vbAbortRetryIgnore) {
        // All three share one role so that they keep this order on every platform, and none is
        // a reject button: Escape and the close box then do nothing.
        QPushButton* abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::ActionRole);
        QPushButton* wiederholen = box.addButton(QStringLiteral("Wiederholen"), QMessageBox::ActionRole);
        QPushButton* ignorieren = box.addButton(QStringLiteral("Ignorieren"), QMessageBox::ActionRole);
        // An Enter pressed by habit must neither end the program nor skip a step.
        box.setDefaultButton(wiederholen);
        box.exec();
        const QAbstractButton* geklickt = box.clickedButton();
        if (geklickt == abbrechen) return vbAbort;
        if (geklickt == ignorieren) return vbIgnore;
        return vbRetry;
    }

    if ((buttons & 0xFF) == vbYesNo) {
        QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        box.setDefaultButton((buttons & vbDefaultButton2) != 0 ? nein : ja);
        // Escape and the close box answer "Nein": a question closed unanswered changes nothing.
        box.setEscapeButton(nein);
        box.exec();
        return box.clickedButton() == ja ? vbYes : vbNo;
    }

    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return vbOK;
}

}  // namespace

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    if (Ersatz()) return Ersatz()(prompt, buttons, title);
    return EchteMsgBox(prompt, buttons, title);
}

void SetzeMsgBox(MsgBoxFunktion funktion) { Ersatz() = std::move(funktion); }

}  // namespace ui
