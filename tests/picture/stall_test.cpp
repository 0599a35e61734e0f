// Files that would keep a reader busy: JPEGs of endless scans, files of gigabytes that start
// like a JPEG. Each is given up after a bounded amount of work and reading, whatever it holds.
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include "codecs/jpeglimits.h"

namespace {

// Bytes this process has read from files so far.
qint64 bytesRead() {
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

QString put(const fixtures::ScratchDir& dir, const char* name, const QByteArray& bytes) {
  fixtures::writeAll(dir.path() + "/" + name, bytes);
  return dir.path() + "/" + name;
}

}  // namespace

// A file of empty scans in an order no encoder keeps is damaged from its first scan, which the
// header read already sees.
TEST(JpegLimits, ScansOutOfEveryEncodersOrderAreDamage) {
  fixtures::ScratchDir dir;
  const QString path = put(dir, "bomb.jpg", corpus::jpegScanBomb({8000, 8000}, 20000));
  jpegMostScansStarted = 0;
  EXPECT_FALSE(probePicture(path).readable) << "seen from the header";
  EXPECT_TRUE(loadPicture(path, {100, 100}).isNull());
  EXPECT_TRUE(loadPicture(path, {2000, 2000}).isNull());
  EXPECT_LE(jpegMostScansStarted, 1) << "given up at the first scan";
}

// The limits themselves, at the edge, on scans in the usual order: a decode that needs every
// scan gives up at the first past the limit; one that needs the first coefficients only (a
// picture shown at an eighth of its size) stops reading after them and shows grey.
TEST(JpegLimits, DecodesPastTheScanLimitsAreGivenUp) {
  fixtures::ScratchDir dir;
  struct Case {
    QSize size;
    int scans;
    bool whole;  // whether the decodes that need every scan succeed
  };
  const Case cases[] = {
      {{256, 256}, kMaxJpegScans, true},
      {{256, 256}, kMaxJpegScans + 1, false},
      // Here the passes over the blocks reach their bound before the scans theirs.
      {{5000, 5000}, 90, false},
      {{256, 256}, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width() << " " << c.scans);
    const QString path = put(dir, "scans.jpg", corpus::jpegScanBomb(c.size, c.scans, true));
    jpegMostScansStarted = 0;
    EXPECT_EQ(!loadPicture(path, c.size / 2).isNull(), c.whole) << "at half size";
    EXPECT_LE(jpegMostScansStarted, kMaxJpegScans + 1);
    if (c.size.width() <= 256) {
      EXPECT_EQ(!loadPicture(path).isNull(), c.whole) << "at its own size";
      EXPECT_EQ(!loadFullPicture(path).isNull(), c.whole) << "whole, as turning needs it";
    }
    jpegMostScansStarted = 0;
    EXPECT_FALSE(loadPicture(path, c.size / 8).isNull()) << "from its first scan";
    EXPECT_LE(jpegMostScansStarted, 2) << "and no further than the start of the second";
  }
  // Ordinary progressive pictures are far below the limits.
  const QRgb colour = corpus::paletteColour(5);
  const QString photo = put(dir, "photo.jpg", corpus::jpegBytes({640, 480}, colour, true));
  const QImage shown = loadPicture(photo, {160, 120});
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixel(120, 90) & 0xF0F0F0, colour & 0xF0F0F0);
}

// 50 GB of nothing after a JPEG's first marker, and after a whole JPEG header: the header is
// looked for in the first megabytes only, and the data read no further than the picture's
// blocks could need.
TEST(JpegLimits, AFileOfGigabytesIsNeverReadThrough) {
  fixtures::ScratchDir dir;
  constexpr qint64 kSparse = 50LL * 1024 * 1024 * 1024;
  const QByteArray photo = corpus::jpegBytes({64, 48}, corpus::paletteColour(3), false);
  const QByteArray header = photo.left(photo.indexOf("\xFF\xDA") + 14);  // up to the data
  for (const QByteArray& head : {QByteArray("\xFF\xD8\xFF", 3), header}) {
    ASSERT_TRUE(corpus::writeSparse(dir.path(), "sparse.jpg", head, kSparse))
        << "no sparse files here";
    const QString path = dir.path() + "/sparse.jpg";
    const qint64 before = bytesRead();
    probePicture(path);
    loadPicture(path, {32, 24});
    loadPicture(path);
    EXPECT_LT(bytesRead() - before, 4 * (kMaxJpegHeaderBytes + kJpegMarkerRoom));
    QFile::remove(path);
  }
}

// A WebP whose RIFF header claims 4 GB, its picture followed by gigabytes of nothing: it is read
// no further than its pixels could need, and shows, whole and reduced, lossless and lossy.
TEST(WebpLimits, AHeaderClaimingGigabytesIsReadNoFurtherThanThePixels) {
  fixtures::ScratchDir dir;
  const QRgb colour = corpus::paletteColour(4);
  const QImage picture = corpus::markedPicture({64, 48}, colour);
  for (const bool lossless : {true, false}) {
    SCOPED_TRACE(lossless);
    QByteArray head = corpus::webpBytes(picture, lossless);
    qToLittleEndian(quint32(0xFFFFFFF0), head.data() + 4);
    ASSERT_TRUE(corpus::writeSparse(dir.path(), "riff.webp", head, 3500LL * 1024 * 1024))
        << "no sparse files here";
    const QString path = dir.path() + "/riff.webp";
    const qint64 before = bytesRead();
    EXPECT_TRUE(probePicture(path).readable);
    for (const QImage& image : {loadPicture(path), loadPicture(path, {32, 24})}) {
      ASSERT_FALSE(image.isNull());
      const QRgb centre = image.pixel(image.width() * 3 / 4, image.height() * 3 / 4);
      EXPECT_NEAR(qRed(centre), qRed(colour), 8);
      EXPECT_NEAR(qBlue(centre), qBlue(colour), 8);
    }
    EXPECT_LT(bytesRead() - before, 3 * 20 * 1024 * 1024);
    QFile::remove(path);
  }
}

// CMYK pictures (as Adobe's programs write them) go through the same bounded reader.
TEST(JpegLimits, CmykPicturesShowInTheirColours) {
  fixtures::ScratchDir dir;
  const QRgb colour = corpus::paletteColour(9);
  const QString path = put(dir, "cmyk.jpg", corpus::jpegBytes({400, 300}, colour, false, 4));
  for (const QImage& image : {loadPicture(path), loadPicture(path, {100, 75})}) {
    ASSERT_FALSE(image.isNull());
    const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
    EXPECT_NEAR(qRed(centre), qRed(colour), 8);
    EXPECT_NEAR(qGreen(centre), qGreen(colour), 8);
    EXPECT_NEAR(qBlue(centre), qBlue(colour), 8);
  }
}
