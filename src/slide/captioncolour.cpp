#include "slide/captioncolour.h"

#include <QString>
#include <algorithm>

namespace {
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

int countIf(std::initializer_list<int> values, bool (*test)(int)) {
  return int(std::count_if(values.begin(), values.end(), test));
}
}  // namespace

int captionTextColour(int backColourValue) {
  // Six hex digits BBGGRR, as the value is written.
  const QString hex =
      QString::number(backColourValue & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
  int b = hex.mid(0, 2).toInt(nullptr, 16) + 160;
  int g = hex.mid(2, 2).toInt(nullptr, 16) + 80;
  int r = hex.mid(4, 2).toInt(nullptr, 16) - 150;
  b = std::clamp(b, 0, 255);
  g = std::clamp(g, 0, 255);
  r = std::clamp(r, 0, 255);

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
