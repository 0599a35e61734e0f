/*
 * Turns twips into logical pixels and back through designScale(), with positions truncated and
 * sizes rounded; twipsRect applies both to one rectangle.
 */
#include "core/twips.h"

#include <cmath>

// At scale 1 the design's own integer arithmetic, exactly.
int twipsToPixels(int twips) {
  const double scale = designScale();
  if (scale == 1.0) return twips / kTwipsPerPixel;
  return int(std::floor(twips * scale / kTwipsPerPixel));
}

int twipSizeToPixels(int twips) {
  const double scale = designScale();
  // Adding half a pixel (7 twips) first rounds to the nearest pixel: 22 twips give 29 / 15 = 1
  // pixel, 23 give 2.
  if (scale == 1.0) return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
  return int(std::lround(twips * scale / kTwipsPerPixel));
}

int pixelsToTwips(int pixels) {
  const double scale = designScale();
  if (scale == 1.0) return pixels * kTwipsPerPixel;
  // Divides by the scale so that it undoes twipsToPixels: 10 pixels at scale 2 become lround(150 /
  // 2) = 75 twips.
  return int(std::lround(pixels * kTwipsPerPixel / scale));
}

double twipsToPixelsF(double twips) {
  return twips * designScale() / kTwipsPerPixel;
}

QRect twipsRect(int left, int top, int width, int height) {
  return QRect(twipsToPixels(left), twipsToPixels(top), twipSizeToPixels(width),
               twipSizeToPixels(height));
}
