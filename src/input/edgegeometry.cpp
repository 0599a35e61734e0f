/*
 * Fills the edge geometry from layout::slideArea: the slide area's left and top become the
 * margins, and its size becomes the browser size.
 */
#include "input/edgegeometry.h"

EdgeGeometry EdgeGeometry::of(int screenWidth, int screenHeight) {
  const layout::SlideArea area = layout::slideArea(screenWidth, screenHeight);
  EdgeGeometry g{};
  g.W = screenWidth;
  g.H = screenHeight;
  g.Mx = area.left;
  g.My = area.top;
  g.browserWidth = area.width;
  g.browserHeight = area.height;
  g.panelSize = layout::kPanelSize;
  return g;
}
