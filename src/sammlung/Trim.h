#pragma once

#include <QString>

namespace sammlung {
// The text without blanks at either end; tabs and line feeds stay, as the forms' Trim has it.
QString Trim(const QString& text);
}  // namespace sammlung
