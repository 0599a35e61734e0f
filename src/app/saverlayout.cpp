/*
 * Pure geometry and choice for the screen saver: splits the window by monitor, places the slide in
 * each part, and picks a step's effect.
 */
#include "app/saverlayout.h"

#include <algorithm>

#include "core/layout.h"
#include "core/twips.h"
#include "slide/slide.h"

QList<QRect> saverAreas(QRect windowOnScreen, const QList<QRect>& monitors) {
  QList<QRect> areas;
  for (const QRect& monitor : monitors) {
    const QRect part = monitor.intersected(windowOnScreen);
    if (!part.isEmpty() && !areas.contains(part)) areas << part;
  }
  // Under two distinct overlaps the whole window is one area at the origin, even when it meets no
  // monitor.
  if (areas.size() < 2) return {QRect(QPoint(0, 0), windowOnScreen.size())};
  for (QRect& area : areas) area.translate(-windowOnScreen.topLeft());
  return areas;
}

QRect saverSlideRect(QSize area) {
  const layout::SlideArea slide =
      layout::slideArea(pixelsToTwips(area.width()), pixelsToTwips(area.height()));
  return layout::mainWindowLayout(slide).slide;
}

std::optional<int> saverEffect(TransitionPolicy mode, const QList<int>& ticked, double r) {
  // The screen saver is the automatic show; a mode never read shows pictures without effect
  // rather than none at all.
  if (!transitionFor(mode, true).value_or(false)) return std::nullopt;
  if (ticked.isEmpty()) return 0;
  // E.g. r 0.6 with 3 ticked gives position 1; the clamp keeps any r outside [0, 1) inside the
  // list.
  const int position = std::clamp(int(r * ticked.size()), 0, int(ticked.size()) - 1);
  return ticked[position];
}
