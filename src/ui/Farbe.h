#pragma once

#include <QColor>
#include <QtGlobal>

namespace ui {

// 32-bit colour values: 0x00BBGGRR for RGB, 0x80000000 + index for a system colour.
QColor Farbe(qint32 wert);

inline constexpr qint32 HellGelb = 0x00DFFFFF;
inline constexpr qint32 Weiss = 0x00FFFFFF;
inline constexpr qint32 Schaltflaechenfarbe = static_cast<qint32>(0x8000000F);  // -2147483633

}  // namespace ui
