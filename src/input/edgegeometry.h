#pragma once
// Where the flaps and the bands that open and close them lie, in screen twips, from the
// screen size. Pure values; the edge decision tests the cursor against them.

#include "core/layout.h"

struct EdgeGeometry {
  int W, H, Mx, My;  // screen and margins
  int browserWidth, browserHeight;
  int panelSize = layout::kPanelSize;  // width of the side flaps, height of the help flap

  static EdgeGeometry of(int screenWidth, int screenHeight);

  int helpTop() const { return My + browserHeight - panelSize; }
  int optionsInnerEdge() const { return Mx + panelSize; }            // 2955 on 800 x 600
  int transitionsInnerEdge() const { return (W - Mx) - panelSize; }  // 9045 on 800 x 600
  bool inMiddleBand(int x) const { return optionsInnerEdge() < x && x < transitionsInnerEdge(); }
  bool inBottomBand(int y) const { return y > H - 2 * My; }
  bool inRightBand(int x) const { return x > W - 4 * Mx; }
  bool inLeftMargin(int x) const { return x < Mx; }
  bool inTopMargin(int y) const { return y < My; }
  bool aboveHelpPanel(int y) const { return y < (H - My) - panelSize; }
};
