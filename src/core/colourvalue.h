#pragma once
// Colours are stored as 24-bit values with red in the low byte, green in the middle byte and
// blue in the high byte (0 to 16777215).

#include <QColor>

constexpr int kWhiteValue = 0xFFFFFF;

inline QColor colourFromValue(int value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int valueFromColour(const QColor& colour) {
  return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// A value that was never set (-1) or is out of range counts as white, the design colour.
inline QColor colourOrWhite(int value) {
  return (value < 0 || value > kWhiteValue) ? QColor(Qt::white) : colourFromValue(value);
}
