#include "slide/composition.h"

#include <gtest/gtest.h>

namespace {
const ScreenGeometry k800{12000, 9000, 180, 210};
const ScreenGeometry k1024{15360, 11520, 180, 210};
}  // namespace

TEST(Composition, CanvasSizes) {
  EXPECT_EQ(fittedCanvasTwips(k800), QSize(11590, 8685));
  EXPECT_EQ(naturalCanvasTwips(k800), QSize(11640, 8580));
  EXPECT_EQ(fittedCanvasTwips(k1024), QSize(14950, 11205));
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
      {"worked example", {24000, 18000}, {{11580, 8685}, {5, 0}}},
      // Square counts as landscape: the width is taken first, then the height limits it.
      {"square", {9000, 9000}, {{8685, 8685}, {(11590 - 8685) / 2, 0}}},
      {"wide", {30000, 10000}, {{11590, 3863}, {0, (8685 - 3863) / 2}}},
      {"portrait", {6000, 9000}, {{5790, 8685}, {(11590 - 5790) / 2, 0}}},
      {"small picture grows", {1500, 1000}, {{11590, 7727}, {0, (8685 - 7727) / 2}}},
      {"exact canvas", {11590, 8685}, {{11590, 8685}, {0, 0}}},
      // The width rounds up to the canvas width while the height equals it: drawn at (0, 0).
      {"rounds to fill", {115896, 86850}, {{11590, 8685}, {0, 0}}},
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
