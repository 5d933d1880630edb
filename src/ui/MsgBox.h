#pragma once

#include <QString>
#include <functional>

namespace ui {

inline constexpr int vbOKOnly = 0;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNo = 4;
inline constexpr int vbDefaultButton2 = 256;  // added to the buttons: the second one is the default
inline constexpr int vbOK = 1;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

inline constexpr const char* Anwendungstitel = "Mixothek";

// Every message box of the program goes through here. An empty title shows "Mixothek".
// Prompts may hold carriage returns (character 13); they are shown as line breaks.
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// Tests put a scripted responder in place of the real box; an empty function restores it.
using MsgBoxFunktion = std::function<int(const QString& prompt, int buttons, const QString& title)>;
void SetzeMsgBox(MsgBoxFunktion funktion);

}  // namespace ui
