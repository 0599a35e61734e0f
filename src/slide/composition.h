#pragma once
// The arithmetic of composing a picture into the slide bitmap, in twips. Pure functions: the
// composers call them and do the drawing and the file work.

#include <QPoint>
#include <QSize>

struct ScreenGeometry {
  int screenWidth = 0;  // twips
  int screenHeight = 0;
  int marginX = 180;
  int marginY = 210;

  bool operator==(const ScreenGeometry&) const = default;
};

// The fitted canvas is the slide area too: a canvas narrower than the area would leave a strip
// of the page's background at its right edge, and a taller one would hide the picture's
// bottom rows under the caption strip.
QSize fittedCanvasTwips(const ScreenGeometry& g);
// The natural canvas is the slide area itself.
QSize naturalCanvasTwips(const ScreenGeometry& g);

// Whole twips: a fraction below one half is dropped, one half or more rounds up.
int roundTwips(double value);

struct Placement {
  QSize size;     // twips
  QPoint offset;  // twips
};

// Largest size with the picture's aspect ratio that fits the canvas (small pictures grow
// too), centred along the side it does not fill.
Placement fitPicture(QSize pictureTwips, QSize canvasTwips);

enum class NaturalMode { HandOverToFitted, CopyFile, Centre };
struct NaturalPlan {
  NaturalMode mode;
  QPoint offset;  // twips, for Centre
};
NaturalPlan planNatural(QSize pictureTwips, QSize areaTwips);
