#pragma once
// Lengths in the program are twips, 15 to a logical pixel. Positions become pixels by integer
// division; sizes are rounded to the nearest pixel so a 14950-twip canvas is 997 pixels wide.

#include <QRect>

constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
  return twips / kTwipsPerPixel;
}
constexpr int twipSizeToPixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}
constexpr int pixelsToTwips(int pixels) {
  return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipSizeToPixels(width),
               twipSizeToPixels(height));
}
