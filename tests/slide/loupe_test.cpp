// The loupe's geometry: the picture's point under the pointer stays under it, at one picture
// pixel to a screen pixel.
#include "slide/loupe.h"

#include <gtest/gtest.h>

TEST(Loupe, KeepsThePointUnderThePointer) {
  // A 4000 x 3000 photo fitted into 800 x 600 at (100, 50): five picture pixels to one.
  const QRect onSlide(100, 50, 800, 600);
  const QSize photo(4000, 3000);
  struct Case {
    const char* name;
    QPoint pointer;
    qreal ratio;
    QPoint origin;
  };
  const Case cases[] = {
      {"middle", {500, 350}, 1.0, {500 - 2000, 350 - 1500}},
      {"top-left corner", {100, 50}, 1.0, {100, 50}},
      {"left of the picture: its edge", {20, 50}, 1.0, {20, 50}},
      {"past the bottom-right: its last pixel", {1000, 700}, 1.0, {1000 - 3999, 700 - 2999}},
      {"dense screen: device pixels", {500, 350}, 2.0, {1000 - 2000, 700 - 1500}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(loupeOrigin(c.pointer, onSlide, photo, c.ratio), c.origin) << c.name;
  EXPECT_EQ(loupeOrigin({5, 5}, QRect(), photo, 1.0), QPoint()) << "no picture on the slide";
}

TEST(Loupe, FindsThePictureWhereTheSlideDrawsIt) {
  SlideLook look;
  look.geometry = {12000, 9000, 180, 210};  // 800 x 600
  const QRect fitted = pictureRectOnSlide({4000, 3000}, look);
  EXPECT_NEAR(fitted.width() * 3, fitted.height() * 4, 4) << "fitted, its shape kept";
  look.stretch = false;
  const QRect small = pictureRectOnSlide({100, 80}, look);
  EXPECT_EQ(small.size(), QSize(100, 80)) << "at its own size when not stretched";
  EXPECT_EQ(pictureRectOnSlide({4000, 3000}, look), fitted) << "too large: fitted anyway";
}
