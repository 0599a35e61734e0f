// Files that would keep a reader busy: JPEGs of endless scans, files of gigabytes that start
// like a JPEG. Each is given up after a bounded amount of work and reading, whatever it holds.
#include <gtest/gtest.h>

#include <QFile>

#include "corpus/corpus.h"
#include "platform/pictureloader.h"
#include "support/fixtures.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include "platform/jpeglimits.h"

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

// The limit itself, at the edge: scans without data read as grey, and one scan more than any
// real picture has makes the file unreadable, whichever way it is decoded.
TEST(JpegLimits, APictureOfMoreScansThanTheLimitIsUnreadable) {
  fixtures::ScratchDir dir;
  struct Case {
    int scans;
    bool shows;
  };
  for (const Case c : {Case{kMaxJpegScans, true}, Case{kMaxJpegScans + 1, false}}) {
    SCOPED_TRACE(c.scans);
    const QString path = put(dir, "scans.jpg", corpus::jpegScanBomb({256, 256}, c.scans));
    EXPECT_TRUE(probePicture(path).readable) << "its header is sound";
    EXPECT_EQ(!loadPicture(path, {32, 32}).isNull(), c.shows) << "reduced, from its first scans";
    EXPECT_EQ(!loadPicture(path).isNull(), c.shows) << "at its own size";
    EXPECT_EQ(!loadFullPicture(path).isNull(), c.shows) << "whole, as turning needs it";
  }
  // A larger picture reaches the bound on the passes over its blocks first.
  const QString large = put(dir, "large.jpg", corpus::jpegScanBomb({5000, 5000}, 90));
  EXPECT_TRUE(loadPicture(large, {100, 100}).isNull());
  EXPECT_FALSE(
      loadPicture(put(dir, "small.jpg", corpus::jpegScanBomb({256, 256}, 90)), {32, 32}).isNull());
  // Ordinary progressive pictures are far below it.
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
