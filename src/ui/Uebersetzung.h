#pragma once

class QCoreApplication;

namespace ui {

// Qt's own texts in German: the standard dialogs, the context menus of text fields, the button
// boxes. Loads Qt's translation for German from where Qt keeps its translations (Debian:
// qt6-translations-l10n) and installs it on the application; false when it is not there, and
// then those texts stay English.
bool QtTexteAufDeutsch(QCoreApplication& anwendung);

}  // namespace ui
