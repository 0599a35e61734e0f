/*
 * Checks the twips geometry of thumbnails and index pages at 15 twips per pixel, as twips()
 * converts. A picture is scaled into a box one pixel larger than the 2000x1500-twip thumbnail,
 * 2015x1515, and centred one pixel in. Only pictures at least as large as the box are cached.
 * Index pages hold sixteen slots in four rows of four, each with a caption below of at most 30
 * characters.
 */
#include <gtest/gtest.h>

#include "index/indexpages.h"
#include "thumbnails/thumbgeometry.h"

namespace {
QSize twips(int w, int h) {
  return {w * 15, h * 15};
}
}  // namespace

TEST(ThumbnailGeometry, ScalesIntoTheBoxOnePixelLargerAndOneIn) {
  struct Case {
    QSize picture;
    QSize size;
    QPoint offset;
  };
  const Case cases[] = {
      {twips(640, 480), {2015, 1515}, {15, 15}},   // the box's own proportions fill it exactly
      {twips(480, 640), {1140, 1515}, {452, 15}},  // upright: white on both sides
      {twips(134, 100), {2015, 1507}, {15, 19}},   // just wide enough
      {twips(4000, 1000), {2015, 515}, {15, 515}}, {{2000, 1500}, {2015, 1515}, {15, 15}},
  };
  for (const Case& c : cases) {
    // The offset is 15 plus half the room left in the 2015x1515 box, rounded down: for the upright
    // case 15 + (2015 - 1140) / 2 = 452.
    const ThumbPlacement p = placeInThumbnail(c.picture);
    EXPECT_EQ(p.size, c.size) << c.picture.width() << "x" << c.picture.height();
    EXPECT_EQ(p.offset, c.offset) << c.picture.width() << "x" << c.picture.height();
  }
  EXPECT_EQ(thumbnailBoxPixels(), QSize(133, 100));
  EXPECT_EQ(thumbnailPictureRectPixels(twips(640, 480)), QRect(1, 1, 134, 101));
  // Dividing the upright placement by 15 gives 452 / 15 = 30 after rounding down, and 1140 / 15 =
  // 76.
  EXPECT_EQ(thumbnailPictureRectPixels(twips(480, 640)), QRect(30, 1, 76, 101));
}

TEST(ThumbnailGeometry, OnlyPicturesAtLeastTheBoxAreCached) {
  struct Case {
    QSize picture;
    bool cached;
  };
  // Both sides must reach 2000x1500 twips: 134x100 pixels (2010x1500) passes, 133x100 (1995x1500)
  // fails, and 1999 or 1499 twips fail by a single twip.
  const Case cases[] = {
      {twips(134, 100), true},  {twips(133, 100), false}, {twips(100, 1000), false},
      {twips(1000, 90), false}, {{1999, 1500}, false},    {{2000, 1499}, false},
      {{2000, 1500}, true},     {twips(640, 480), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(makesCachedThumbnail(c.picture), c.cached)
        << c.picture.width() << "x" << c.picture.height();
}

TEST(IndexPages, PageCountAndSlots) {
  // Sixteen pictures fit a page, and even no pictures give one page.
  const std::pair<int, int> pages[] = {{0, 1},  {1, 1},  {16, 1},  {17, 2},
                                       {32, 2}, {33, 3}, {160, 10}};
  for (auto [pictures, count] : pages) EXPECT_EQ(thumbnailPageCount(pictures), count) << pictures;
  // Slots count from 1 on pages counting from 1, so slot s of page n is picture (n - 1) * 16 + s -
  // 1.
  EXPECT_EQ(pictureOfSlot(1, 1), 0);
  EXPECT_EQ(pictureOfSlot(1, 16), 15);
  EXPECT_EQ(pictureOfSlot(2, 1), 16);
  EXPECT_EQ(pictureOfSlot(3, 1), 32);
}

TEST(IndexPages, SlotsInFourRowsOfFour) {
  // Columns step 2340 twips and rows 1740: slot 11 is the third of the third row, at 120 + 2 *
  // 2340 = 4800 and 120 + 2 * 1740 = 3600.
  EXPECT_EQ(slotRect(1), QRect(120, 120, 2000, 1500));
  EXPECT_EQ(slotRect(4).topLeft(), QPoint(7140, 120));
  EXPECT_EQ(slotRect(5).topLeft(), QPoint(120, 1860));
  EXPECT_EQ(slotRect(11).topLeft(), QPoint(4800, 3600));
  EXPECT_EQ(slotRect(16).topLeft(), QPoint(7140, 5340));
  // Captions sit 1560 twips below their slot's top, 60 below its 1500-twip height.
  EXPECT_EQ(captionPosition(1), QPoint(120, 1680));
  EXPECT_EQ(captionPosition(16), QPoint(7140, 6900));
}

TEST(IndexPages, CaptionsKeepTheNamesCaseAndLongOnesKeepTheirEnds) {
  struct Case {
    QString name, caption;
  };
  for (const Case& c : {
           Case{"IMG_0006.JPG", "IMG_0006.JPG"},
           Case{"Beach.jpg", "Beach.jpg"},
           Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ.JPG", "ABCDEFGHIJKLMNOPQRSTUVWXYZ.JPG"},  // 30: whole
           Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1.JPG", "ABCDEFGHIJKLMNOPQRSTUVW***.JPG"},
       }) {
    EXPECT_EQ(thumbnailCaption(c.name), c.caption) << c.name.toStdString();
    EXPECT_LE(thumbnailCaption(c.name).size(), 30);
  }
}
