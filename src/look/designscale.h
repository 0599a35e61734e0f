#pragma once
// The screen's design scale. The windows were designed for three screens (640 x 480,
// 800 x 600, 1024 x 768); on those a design pixel is a logical pixel. On any other screen the
// 800 x 600 design is drawn larger or smaller by one factor so that it fills the screen as it
// fills 800 x 600: lengths (twips), font sizes and artwork are all multiplied by it and laid
// out at the screen's own pixels, never drawn small and enlarged.

#include <QSize>
#include <QtGlobal>

// Logical pixels to one design pixel; 1 unless a program for a screen of another size set it.
double designScale();

// The design scale of a screen of this many logical pixels: 1 on the three design sizes (told
// apart by their width alone, as the design did); otherwise the factor that makes 800 x 600
// meet the screen's height or width, whichever it meets first.
double designScaleFor(QSize screenPixels);

// A font size of the design at the screen's design scale.
qreal designPoints(qreal points);

// Sets the design scale for its lifetime and puts back the one before it: the program holds
// one while its windows exist.
class DesignScaleScope {
 public:
  explicit DesignScaleScope(double scale);
  ~DesignScaleScope();
  DesignScaleScope(const DesignScaleScope&) = delete;
  DesignScaleScope& operator=(const DesignScaleScope&) = delete;

 private:
  double previous_;
};
