/*
 * Picks a monitor index: a valid asked number, then the one holding the pointer, then the primary.
 */
#include "desktop/screenchoice.h"

int screenToOpenOn(const QList<QRect>& screens, std::optional<int> asked,
                   std::optional<QPoint> pointer, int primary) {
  if (screens.isEmpty()) return -1;
  if (asked && *asked >= 0 && *asked < screens.size()) return *asked;
  if (pointer)
    for (int i = 0; i < screens.size(); ++i)
      if (screens[i].contains(*pointer)) return i;
  // An out-of-range primary falls back to the first monitor.
  return primary >= 0 && primary < screens.size() ? primary : 0;
}
