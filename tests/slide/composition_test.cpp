#include "slide/composition.h"

#include <gtest/gtest.h>

namespace {
const ScreenGeometry k800{12000, 9000, 180, 210};
const ScreenGeometry k1024{15360, 11520, 180, 210};
}  // namespace

// Both canvases are the slide area: no strip of the page's background beside a fitted picture,
// no rows of it under the caption strip.
TEST(Composition, CanvasSizes) {
  EXPECT_EQ(fittedCanvasTwips(k800), QSize(11640, 8580));
  EXPECT_EQ(naturalCanvasTwips(k800), QSize(11640, 8580));
  EXPECT_EQ(fittedCanvasTwips(k1024), QSize(15000, 11100));
}

TEST(Composition, RoundsHalfUp) {
  struct Case {
    double value;
    int expected;
  };
  for (const Case& c : {Case{7.0, 7}, Case{7.49, 7}, Case{7.5, 8}, Case{7.99, 8}, Case{0.5, 1}})
    EXPECT_EQ(roundTwips(c.value), c.expected) << c.value;
}

TEST(Composition, FitsPictures) {
  struct Case {
    const char* what;
    QSize picture;
    Placement expected;
  };
  const QSize canvas = fittedCanvasTwips(k800);
  const Case cases[] = {
      // 4:3 landscape: first size too tall, brought back by the height.
      {"4:3 photo", {24000, 18000}, {{11440, 8580}, {100, 0}}},
      // Square counts as landscape: the width is taken first, then the height limits it.
      {"square", {9000, 9000}, {{8580, 8580}, {(11640 - 8580) / 2, 0}}},
      {"wide", {30000, 10000}, {{11640, 3880}, {0, (8580 - 3880) / 2}}},
      {"portrait", {6000, 9000}, {{5720, 8580}, {(11640 - 5720) / 2, 0}}},
      {"small picture grows", {1500, 1000}, {{11640, 7760}, {0, (8580 - 7760) / 2}}},
      {"exact canvas", {11640, 8580}, {{11640, 8580}, {0, 0}}},
      // The width rounds up to the canvas width while the height equals it: drawn at (0, 0).
      {"rounds to fill", {116396, 85800}, {{11640, 8580}, {0, 0}}},
  };
  for (const Case& c : cases) {
    const Placement p = fitPicture(c.picture, canvas);
    EXPECT_EQ(p.size, c.expected.size) << c.what;
    EXPECT_EQ(p.offset, c.expected.offset) << c.what;
  }
}

TEST(Composition, NaturalPlans) {
  const QSize area = naturalCanvasTwips(k800);
  EXPECT_EQ(planNatural(area, area).mode, NaturalMode::CopyFile);
  EXPECT_EQ(planNatural({11641, 8580}, area).mode, NaturalMode::HandOverToFitted);
  EXPECT_EQ(planNatural({11640, 8581}, area).mode, NaturalMode::HandOverToFitted);
  const NaturalPlan small = planNatural({3000, 1500}, area);
  EXPECT_EQ(small.mode, NaturalMode::Centre);
  EXPECT_EQ(small.offset, QPoint((11640 - 3000) / 2, (8580 - 1500) / 2));
}
