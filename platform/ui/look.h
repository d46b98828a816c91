#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace ostravel {

constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) {
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

/// A colour from its blue-green-red number, such as 0xC0FFFF for light yellow.
constexpr QColor bgr(unsigned number) {
    return {int(number & 0xFF), int(number >> 8 & 0xFF), int(number >> 16 & 0xFF)};
}

namespace colours {
constexpr QColor accent(0x1F, 0x4E, 0x79);
constexpr QColor window(0xF1, 0xF4, 0xF7);
constexpr QColor shaded(0xE4, 0xEA, 0xF0);
constexpr QColor hint(0xB0, 0x20, 0x20);
} // namespace colours

QFont windowFont();
QPalette windowPalette();

void setBold(QWidget* widget);
void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour);

bool hasDisplay();

/// Makes the application object when the program has none. Fails where windows cannot be shown.
void requireWindows();

} // namespace ostravel
