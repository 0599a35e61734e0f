#include "input/edgegeometry.h"

EdgeGeometry EdgeGeometry::of(int screenWidth, int screenHeight, int marginX, int marginY) {
  EdgeGeometry g{};
  g.W = screenWidth;
  g.H = screenHeight;
  g.Mx = marginX;
  g.My = marginY;
  g.browserWidth = screenWidth - 2 * marginX;
  g.browserHeight = screenHeight - 2 * marginY;
  g.panelSize = 2775;
  return g;
}
