// The pieces of a turn on their own: the exact quarter turns, the white under transparent
// parts, the names a turned picture gets, and decoding a picture whole past Qt's limit.
#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include "rotation/quarterturn.h"
#include "rotation/rotatednames.h"
#include "rotationfixture.h"

using fixtures::colourBlocks;
using fixtures::turnedByHand;

TEST(QuarterTurn, MovesEveryPixelAndNothingElse) {
  const QImage picture = colourBlocks({80, 60});
  const QImage clockwise = quarterTurn(picture, 90);
  EXPECT_EQ(clockwise.size(), QSize(60, 80));
  EXPECT_EQ(clockwise, turnedByHand(picture, true));
  EXPECT_EQ(quarterTurn(picture, -90), turnedByHand(picture, false));
  EXPECT_EQ(quarterTurn(clockwise, -90), picture);
  EXPECT_EQ(quarterTurn(picture, 45), picture) << "only quarter turns are made";
}

TEST(QuarterTurn, TransparentPartsLieOnWhite) {
  QImage picture(4, 2, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  picture.setPixel(0, 0, qRgba(0, 0, 255, 255));
  const QImage sheet = onWhite(picture);
  EXPECT_EQ(sheet.format(), QImage::Format_RGB32);
  EXPECT_EQ(sheet.pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(sheet.pixelColor(3, 1), QColor(Qt::white));
}

TEST(RotatedNames, OnlyBmpAndGifGetANewLowerCaseJpegName) {
  const std::pair<const char*, const char*> cases[] = {
      {"IMG_0001.JPG", "IMG_0001.JPG"},  // a JPEG is turned in place under its own name
      {"Beach.jpeg", "Beach.jpeg"},     {"Photo.GIF", "photo.jpg"}, {"My Scan.Bmp", "my scan.jpg"},
      {"old.gif.jpg", "old.gif.jpg"},   {"x.bmp.gif", "x.bmp.jpg"},
  };
  for (const auto& [name, turned] : cases) {
    EXPECT_EQ(rotatedPictureName(name), turned) << name;
    EXPECT_EQ(becomesJpeg(name), QString(name) != turned) << name;
  }
}

// Qt's limit is one for the whole process, read by its readers on every thread: set once, high
// enough for the largest turn, it is never changed by a read.
TEST(FullPicture, ReadsWithoutChangingQtsLimitForOthers) {
  QTemporaryDir dir;
  const QImage blocks = colourBlocks({1000, 1000});  // 4 MB decoded
  const QString bmp = dir.path() + "/big.bmp", jpeg = dir.path() + "/big.jpg";
  ASSERT_TRUE(blocks.save(bmp, "BMP"));
  fixtures::writeAll(jpeg, fixtures::withExifOrientation(
                               [&] {
                                 QByteArray bytes;
                                 QBuffer buffer(&bytes);
                                 buffer.open(QIODevice::WriteOnly);
                                 writeJpeg(buffer, blocks.copy(0, 0, 1000, 800), {100, false});
                                 return bytes;
                               }(),
                               8));  // shown turned anticlockwise
  const int limit = QImageReader::allocationLimit();
  EXPECT_GE(limit, 512) << "megabytes: a turn of the largest picture allowed fits";
  EXPECT_EQ(fixtures::largestDifference(loadFullPicture(bmp), blocks), 0);
  const QImage upright = loadFullPicture(jpeg);
  EXPECT_EQ(upright.size(), QSize(800, 1000));
  EXPECT_LE(fixtures::largestDifference(upright, turnedByHand(blocks.copy(0, 0, 1000, 800), false)),
            8);
  EXPECT_EQ(QImageReader::allocationLimit(), limit);
}

// A 48-megapixel photo is four times past Qt's own limit; the turn goes through all the same.
TEST(Rotation, AFortyEightMegapixelPhotoIsTurned) {
  fixtures::RotationFixture f;
  QImage photo(8000, 6000, QImage::Format_RGB32);
  photo.fill(QColor(90, 140, 200));
  QPainter(&photo).fillRect(0, 0, 2000, 1500, Qt::black);
  ASSERT_TRUE(fixtures::saveJpeg(f.path("big.jpg"), photo, 90));
  f.start();
  f.rotateMode(true);
  f.clickThumbnail(1);
  EXPECT_TRUE(f.platform.messages.empty());
  const PictureInfo turned = probePicture(f.path("big.jpg"));
  EXPECT_TRUE(turned.readable);
  EXPECT_EQ(turned.size, QSize(6000, 8000));
  const QImage small = loadPicture(f.path("big.jpg"), {600, 800});
  EXPECT_LT(small.pixelColor(590, 10).value(), 40) << "the black corner is now top right";
  EXPECT_GT(small.pixelColor(10, 790).value(), 150);
}
