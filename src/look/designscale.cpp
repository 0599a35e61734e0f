#include "look/designscale.h"

#include <algorithm>
#include <atomic>

namespace {

// Set only through DesignScaleScope, which the program holds from before its first window is
// built until after its last is gone; like a screen's device pixel ratio it is one value for
// every window. Workers that size thumbnails and slides read it too.
std::atomic<double> gDesignScale = 1.0;

constexpr QSize kDesignScreen{800, 600};

bool isDesignScreen(QSize pixels) {
  return pixels.width() == 640 || pixels.width() == 800 || pixels.width() == 1024;
}

}  // namespace

double designScale() {
  return gDesignScale.load();
}

double designScaleFor(QSize screenPixels) {
  if (screenPixels.isEmpty() || isDesignScreen(screenPixels)) return 1.0;
  return std::min(double(screenPixels.width()) / kDesignScreen.width(),
                  double(screenPixels.height()) / kDesignScreen.height());
}

qreal designPoints(qreal points) {
  return points * gDesignScale.load();
}

DesignScaleScope::DesignScaleScope(double scale) : previous_(gDesignScale.load()) {
  gDesignScale = scale > 0 ? scale : 1.0;
}

DesignScaleScope::~DesignScaleScope() {
  gDesignScale = previous_;
}
