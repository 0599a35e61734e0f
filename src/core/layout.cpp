#include "core/layout.h"

#include "core/twips.h"

namespace layout {

SlideArea slideArea(int screenWidth, int screenHeight) {
  return {kMarginX, kMarginY, screenWidth - 2 * kMarginX, screenHeight - 2 * kMarginY};
}

MainWindowLayout mainWindowLayout(const SlideArea& area) {
  // Positions are truncated to pixels, sizes rounded: the slide then ends where the caption
  // and the flaps expect it.
  const int left = twipsToPixels(area.left), top = twipsToPixels(area.top);
  const int width = twipSizeToPixels(area.width), height = twipSizeToPixels(area.height);
  const int panel = twipSizeToPixels(kPanelSize);
  MainWindowLayout l;
  l.slide = QRect(left, top, width, height);
  // The caption strip reaches the screen's last row whatever the rounding above: at a design
  // scale of 3.6 the margin's 50.4 pixels would otherwise leave that row to nothing.
  const int screenBottom = twipSizeToPixels(area.height + 2 * area.top);
  l.caption = QRect(left, top + height, width, screenBottom - (top + height));
  l.helpFlap = QRect(left, top + height - panel, width, panel);
  l.transitionsFlap = QRect(left + width - panel, top, panel, height);
  l.optionsFlap = QRect(left, top, panel, height);
  l.hourGlass = QPoint(twipsToPixels(area.left + kHourGlassOffset.x()),
                       twipsToPixels(area.top + kHourGlassOffset.y()));
  return l;
}

}  // namespace layout
