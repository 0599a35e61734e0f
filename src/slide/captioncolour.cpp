#include "slide/captioncolour.h"

#include <algorithm>

namespace {
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

int countIf(std::initializer_list<int> values, bool (*test)(int)) {
  return int(std::count_if(values.begin(), values.end(), test));
}
}  // namespace

int captionTextColour(int backColourValue) {
  // Shift each channel of the background away from it, then settle on black or white where
  // the shifted colour would still be too close to an edge of the range.
  const int b = std::clamp(((backColourValue >> 16) & 0xFF) + 160, 0, 255);
  const int g = std::clamp(((backColourValue >> 8) & 0xFF) + 80, 0, 255);
  const int r = std::clamp((backColourValue & 0xFF) - 150, 0, 255);

  int colour = r | (g << 8) | (b << 16);
  const std::initializer_list<int> bgr{b, g, r};
  if (countIf(bgr, [](int v) { return v == 255; }) > 0) colour = kBlack;
  if (countIf(bgr, [](int v) { return v == 0; }) > 0) colour = kWhite;
  if (countIf(bgr, [](int v) { return v > 200; }) == 3) colour = kBlack;
  if (countIf(bgr, [](int v) { return v < 50; }) == 3) colour = kWhite;
  if (countIf(bgr, [](int v) { return v > 140; }) >= 2) colour = kBlack;
  if (countIf(bgr, [](int v) { return v < 50; }) >= 2) colour = kWhite;
  return colour;
}
