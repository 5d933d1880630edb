#pragma once

#include <QString>

namespace sammlung {
// The number at the start of a text, 0 if there is none.
double Val(const QString& text);

// The text without blanks at either end; tabs and line feeds stay, as the forms' Trim has it.
QString Trim(const QString& text);
}  // namespace sammlung
