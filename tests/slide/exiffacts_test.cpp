// What the info line is made of: the facts of EXIF blocks as cameras write them, and of blocks
// that are missing, cut short or lie.
#include "codecs/exiffacts.h"

#include <gtest/gtest.h>

#include "support/exifblock.h"

using namespace fixtures;

TEST(ExifFacts, ReadsWhenWithWhatHowAndWhere) {
  const ExifFacts f = readExifFacts(cameraFactsBlock(true));
  EXPECT_EQ(f.taken, "2007:08:06 14:03:00");
  EXPECT_EQ(f.camera, "Q10 Mark II");
  ASSERT_TRUE(f.exposure);
  EXPECT_EQ(*f.exposure, std::make_pair(1u, 250u));
  EXPECT_DOUBLE_EQ(f.fNumber.value_or(0), 5.6);
  EXPECT_EQ(f.iso.value_or(0), 200);
  EXPECT_DOUBLE_EQ(f.focalMm.value_or(0), 35.0);
  // The degrees, minutes and seconds 48, 8 and 30.5 are summed as 48 + 8/60 + 30.5/3600, about
  // 48.1418.
  EXPECT_NEAR(f.latitude.value_or(0), 48.0 + 8.0 / 60 + 30.5 / 3600, 1e-9);
  EXPECT_NEAR(f.longitude.value_or(0), -(11.0 + 34.0 / 60 + 30.0 / 3600), 1e-9) << "W is west";
}

TEST(ExifFacts, WhatIsMissingOrDamagedIsLeftOut) {
  const QByteArray full = cameraFactsBlock(true);
  // Dropping the first six bytes removes the "Exif" start, leaving the block to begin at its TIFF
  // header.
  const QByteArray tiffOnly = full.mid(6);
  struct Case {
    const char* name;
    QByteArray block;
    bool hasCamera;
    bool hasPlace;
  };
  const Case cases[] = {
      {"no GPS", cameraFactsBlock(false), true, false},
      {"without the Exif start", tiffOnly, true, true},
      {"no block", QByteArray(), false, false},
      {"not TIFF", QByteArray("Exif\0\0XX*\0", 10), false, false},
      // Cut inside the GPS values: the directories are whole, the place is not.
      {"cut short", full.left(full.size() - 20), true, false},
      {"only the main directory's start", full.left(20), false, false},
      {"GPS with one coordinate",
       exifBlock({exifText(0x0110, "X")}, {},
                 {exifText(0x0001, "N"), exifRationals(0x0002, {{1, 1}, {0, 1}, {0, 1}})}),
       true, false},
      {"a latitude past the pole",
       exifBlock({}, {},
                 {exifRationals(0x0002, {{95, 1}, {0, 1}, {0, 1}}),
                  exifRationals(0x0004, {{1, 1}, {0, 1}, {0, 1}})}),
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExifFacts f = readExifFacts(c.block);
    // "Has camera" is judged by a non-empty camera string.
    EXPECT_EQ(!f.camera.isEmpty(), c.hasCamera);
    // A place needs both coordinates. The one-coordinate case has latitude only, and a latitude of
    // 95 degrees, past the pole, is refused.
    EXPECT_EQ(f.latitude.has_value() && f.longitude.has_value(), c.hasPlace);
  }
}

TEST(ExifFacts, TextIsPrintableAndShortAndFractionsHaveADenominator) {
  const QByteArray long100(100, 'M');
  const ExifFacts f =
      readExifFacts(exifBlock({exifText(0x0110, "Q\x01\x1b[31mX" + long100)},
                              {exifRationals(0x829A, {{1, 0}}), exifRationals(0x920A, {{35, 0}})}));
  // The bytes 0x01 and ESC are dropped, so "Q\x01\x1b[31mX" keeps only "Q[31mX". The extra 100
  // letters are cut to keep the text at 64 characters at most.
  EXPECT_EQ(f.camera.left(6), "Q[31mX");
  EXPECT_LE(f.camera.size(), 64);
  // A zero denominator leaves the exposure and the focal length out instead of dividing by it.
  EXPECT_FALSE(f.exposure);
  EXPECT_FALSE(f.focalMm);
}
