#pragma once
// Checks on the test pictures the corpus draws (corpus::markedPicture): a black corner at the
// top left on one colour, so a picture shown turned or mirrored is told at a glance.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

inline constexpr QRgb kMarkedColour = qRgb(40, 140, 220);

// Whether two colours are alike, each channel within tolerance (lossy codecs move them).
inline bool near(QRgb a, QRgb b, int tolerance = 24) {
  return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
         qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The black corner at the top left, the colour everywhere far from it.
inline void expectUpright(const QImage& image, QRgb colour = kMarkedColour) {
  ASSERT_FALSE(image.isNull());
  const int w = image.width(), h = image.height();
  EXPECT_LT(qGray(image.pixel(w / 40, h / 40)), 40) << "top left";
  for (const QPoint p : {QPoint(w - 1 - w / 40, h / 40), QPoint(w / 40, h - 1 - h / 40),
                         QPoint(w - 1 - w / 40, h - 1 - h / 40), QPoint(w / 2, h / 2)})
    EXPECT_TRUE(near(image.pixel(p), colour)) << p.x() << "," << p.y();
}
