/*
 * Works out, in twips, where a picture lands on the slide. Both canvases are the screen less a
 * margin on each side. fitPicture scales the picture to the canvas, keeping its aspect ratio, and
 * centres it along one axis. planNatural decides whether a picture kept at its own size is
 * centred, copied as it is or handed over to fitting.
 */
#include "slide/composition.h"

#include <cmath>

QSize fittedCanvasTwips(const ScreenGeometry& g) {
  return naturalCanvasTwips(g);
}

QSize naturalCanvasTwips(const ScreenGeometry& g) {
  return QSize(g.screenWidth - 2 * g.marginX, g.screenHeight - 2 * g.marginY);
}

int roundTwips(double value) {
  const double whole = std::trunc(value);
  const double fraction = value - whole;
  if (fraction == 0.0) return int(whole);
  // For positive values a half rounds up, so 2.5 gives 3; for -2.5 the fraction is -0.5, which is
  // below 0.5, so it gives -2.
  return fraction < 0.5 ? int(whole) : int(whole) + 1;
}

Placement fitPicture(QSize picture, QSize canvas) {
  const double picW = picture.width(), picH = picture.height();
  const double canvasW = canvas.width(), canvasH = canvas.height();
  double w, h;
  if (picW >= picH) {  // landscape or square: the width first
    w = canvasW;
    h = picH * (canvasW / picW);
  } else {
    h = canvasH;
    w = picW * (canvasH / picH);
  }
  const double w0 = w, h0 = h;
  if (w > canvasW) {
    w = canvasW;
    h = h0 * (canvasW / w0);
  }
  // The first pass can overshoot the other side. A 4000 x 3000 picture on a 1000 x 600 canvas
  // first gets 1000 x 750; here the height is cut to 600 and the width to 800, and the offset x
  // becomes 100.
  if (h > canvasH) {
    h = canvasH;
    w = w0 * (canvasH / h0);
  }
  const QSize size(roundTwips(w), roundTwips(h));
  QPoint offset(0, 0);
  if (size.width() < canvas.width())
    offset.setX((canvas.width() - size.width()) / 2);
  else if (size.height() < canvas.height())
    offset.setY((canvas.height() - size.height()) / 2);
  return {size, offset};
}

NaturalPlan planNatural(QSize picture, QSize area) {
  if (picture.width() > area.width() || picture.height() > area.height())
    return {NaturalMode::HandOverToFitted, {}};
  if (picture == area) return {NaturalMode::CopyFile, {}};
  return {NaturalMode::Centre,
          QPoint((area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2)};
}
