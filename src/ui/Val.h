#pragma once

#include <QString>

namespace ui {
// The number at the start of a text, 0 if there is none.
double Val(const QString& text);
}  // namespace ui
