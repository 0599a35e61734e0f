#pragma once
// Where the program puts its slide, panels and controls on a screen of a given size, learnt
// from the program's own windows built off screen by the same code, so that the end-to-end
// test points at what the program really shows there.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

struct ScreenLayout {
  QRect slide;
  // A point of each flap's bare surface, and the flap's colour.
  struct FlapSample {
    QPoint at;
    QColor colour;
  };
  FlapSample options, transitions, help;
  QPoint surroundColourOption;  // on the help panel
  QPoint loadOtherPictures;     // on the help panel
  QRect indexPage;              // the index's page area
  QPoint rotateCheck;           // the index's rotate-mode check box
  QSize reminder;
  QSize chooser;
  QPoint chooserCancelFromCorner;  // from the chooser's bottom-right corner, inwards

  static ScreenLayout of(QSize screen);
};
