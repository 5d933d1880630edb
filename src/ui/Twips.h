#pragma once

#include <QRect>
#include <cmath>

namespace ui {

// The windows are laid out in twips; the screen is taken at 96 dpi, 15 twips to a pixel.
inline constexpr double TwipsProPixel = 15.0;

inline int px(double twips) { return static_cast<int>(std::lround(twips / TwipsProPixel)); }
inline double twips(double pixel) { return pixel * TwipsProPixel; }
inline QRect rechteck(int links, int oben, int breite, int hoehe) {
    return QRect(px(links), px(oben), px(breite), px(hoehe));
}

}  // namespace ui
