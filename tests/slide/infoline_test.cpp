// The info line: its text from the facts, and from real files whose header holds them (JPEG,
// PNG) or not (the file's time then stands for the date taken).
#include "slide/infoline.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "support/exifblock.h"
#include "support/fixtures.h"

using namespace fixtures;

TEST(InfoLine, ShowsEachFactThatIsKnown) {
  const QDateTime fileTime(QDate(2021, 3, 4), QTime(5, 6, 7));
  ExifFacts camera = readExifFacts(cameraFactsBlock(true));
  ExifFacts longExposure;
  longExposure.exposure = std::pair{5u, 2u};
  longExposure.fNumber = 8.0;
  longExposure.focalMm = 4.25;
  struct Case {
    const char* name;
    ExifFacts facts;
    QString expected;
  };
  const Case cases[] = {
      {"camera with GPS", camera,
       "2007-08-06 14:03  ·  Q10 Mark II  ·  1/250 s  f/5.6  ISO 200  ·  35 mm  ·  "
       "6000 × 4000  ·  48.14181° N, 11.575° W"},
      {"no EXIF: the file's time", {}, "2021-03-04 05:06  ·  6000 × 4000"},
      {"seconds and decimals", longExposure,
       "2021-03-04 05:06  ·  2.5 s  f/8  ·  4.3 mm  ·  6000 × 4000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(infoLineText(c.facts, {6000, 4000}, fileTime), c.expected) << c.name;
  camera.taken = "not a date";
  EXPECT_TRUE(infoLineText(camera, {1, 1}, fileTime).startsWith("2021-03-04 05:06  ·  Q10"))
      << "a date that is no date gives way to the file's";
}

TEST(InfoLine, ComesFromTheHeaderOfEachKind) {
  QTemporaryDir dir;
  const QImage picture = flatPicture({64, 48}, Qt::darkCyan);
  const QDateTime fileTime(QDate(2020, 1, 2), QTime(3, 4));
  struct Case {
    const char* name;
    QByteArray bytes;
    QString expected;
  };
  const QByteArray jpeg = corpus::jpegBytes({64, 48}, qRgb(0, 128, 128), false);
  const Case cases[] = {
      {"photo.jpg", withExifSegment(jpeg, cameraFactsBlock(true)),
       "2007-08-06 14:03  ·  Q10 Mark II  ·  1/250 s  f/5.6  ISO 200  ·  35 mm  ·  64 × 48  ·  "
       "48.14181° N, 11.575° W"},
      {"nogps.jpg", withExifSegment(jpeg, cameraFactsBlock(false)),
       "2007-08-06 14:03  ·  Q10 Mark II  ·  1/250 s  f/5.6  ISO 200  ·  35 mm  ·  64 × 48"},
      {"plain.jpg", jpeg, "2020-01-02 03:04  ·  64 × 48"},
      {"screen.png", corpus::pngWithExif(picture, cameraFactsBlock(false)),
       "2007-08-06 14:03  ·  Q10 Mark II  ·  1/250 s  f/5.6  ISO 200  ·  35 mm  ·  64 × 48"},
  };
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    writeAll(path, c.bytes);
    ASSERT_TRUE(setChangedTime(path, fileTime));
    EXPECT_EQ(infoLineText(PictureFile(path).info()), c.expected) << c.name;
  }
  writeAll(dir.filePath("broken.jpg"), "\xFF\xD8 nothing more");
  EXPECT_EQ(infoLineText(PictureFile(dir.filePath("broken.jpg")).info()), QString());
}
