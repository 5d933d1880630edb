#include "ui/Farbe.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

// The classic system colour indices, mapped onto the roles of the application palette.
QColor Systemfarbe(int index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
        case 0:  // scroll bars
            return palette.color(QPalette::Button);
        case 1:   // desktop
        case 12:  // application workspace
            return palette.color(QPalette::Dark);
        case 2:   // active caption
        case 13:  // highlight
            return palette.color(QPalette::Highlight);
        case 3:  // inactive caption
            return palette.color(QPalette::Inactive, QPalette::Highlight);
        case 4:  // menu bar
            return palette.color(QPalette::Window);
        case 5:  // window background
            return palette.color(QPalette::Base);
        case 6:   // window frame
        case 21:  // 3D dark shadow
            return palette.color(QPalette::Shadow);
        case 7:  // menu text
            return palette.color(QPalette::WindowText);
        case 8:  // window text
            return palette.color(QPalette::Text);
        case 9:   // caption text
        case 14:  // highlighted text
            return palette.color(QPalette::HighlightedText);
        case 10:  // active border
        case 11:  // inactive border
        case 15:  // button face
            return palette.color(QPalette::Button);
        case 16:  // button shadow
            return palette.color(QPalette::Dark);
        case 17:  // grey text
            return palette.color(QPalette::Disabled, QPalette::Text);
        case 18:  // button text
            return palette.color(QPalette::ButtonText);
        case 19:  // inactive caption text
            return palette.color(QPalette::Inactive, QPalette::HighlightedText);
        case 20:  // 3D highlight
            return palette.color(QPalette::Light);
        case 22:  // 3D light
            return palette.color(QPalette::Midlight);
        case 23:  // tool tip text
            return palette.color(QPalette::ToolTipText);
        case 24:  // tool tip background
            return palette.color(QPalette::ToolTipBase);
        default:
            return palette.color(QPalette::Window);
    }
}

}  // namespace

QColor Farbe(qint32 wert) {
    const auto bits = static_cast<quint32>(wert);
    if (bits & 0x80000000u) return Systemfarbe(static_cast<int>(bits & 0xFFu));
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

}  // namespace ui
