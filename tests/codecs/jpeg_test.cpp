// The direct JPEG decoder against Qt's own decode, damaged data, orientation, and the BMP writer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "codecs/jpegdecode.h"
#include "codecs/orientation.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"
#include "writers/bmpwriter.h"

namespace {

// Smooth colour ramps with a few hard shapes, so both flat areas and edges are compared.
QImage scene(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  // Red rises with x and green with y, each from 0 to just under 255; at 320 wide, x = 160 gives
  // red 127, so a shifted or flipped row shows up as a different ramp.
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128));
  QPainter p(&image);
  p.fillRect(size.width() / 8, size.height() / 8, size.width() / 4, size.height() / 3, Qt::black);
  p.setBrush(Qt::yellow);
  p.drawEllipse(QRect(size.width() / 2, size.height() / 3, size.width() / 3, size.height() / 2));
  // std::max keeps the step at 1 or more, so a picture under 7 rows high, such as the 3 x 2 BMP
  // case, still ends the loop instead of adding 0 to y forever.
  const int bandStep = std::max(1, size.height() / 7);  // bands show rows out of place
  for (int y = size.height() / 10; y < size.height(); y += bandStep)
    p.fillRect(0, y, size.width(), std::max(2, size.height() / 40), Qt::darkBlue);
  return image;
}

// Encodes with Qt's JPEG writer at quality 90. With progressive off there is one baseline scan,
// which the damaged-data test needs in order to find the baseline frame marker.
QByteArray encode(const QImage& image, bool progressive) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return bytes;
}

QString saved(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.path() + "/" + name;
  fixtures::writeAll(path, bytes);
  return path;
}

// Qt's own decode of the file, upright and reduced to exactly target.
QImage qtDecode(const QString& path, QSize target) {
  // Auto-transform applies the file's EXIF orientation, so Qt's result is upright like ours.
  QImageReader reader(path);
  reader.setAutoTransform(true);
  QSize stored = target;
  // The scaled size applies before the turn, so a quarter turn needs the target swapped: an
  // upright 100 x 160 is asked for as 160 x 100. testFlag also matches Rotate270, which holds the
  // Rotate90 bit.
  if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)) stored.transpose();
  reader.setScaledSize(stored);
  // Qt decodes a grey JPEG as a grey image, so converting to RGB32 lets it be compared channel by
  // channel with ours.
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The mean difference per colour channel of the worst row: resampling differs a little along
// sharp edges, rows out of place differ by far more.
double worstRowDifference(const QImage& a, const QImage& b) {
  // Both images must be the same size; every caller asserts the sizes first.
  double worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    double total = 0;
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
    // The row total is divided by 3 x width: a 100-wide row whose channels differ by 4800 in all
    // averages 16, the limit the reduction test allows.
    worst = std::max(worst, total / (3.0 * a.width()));
  }
  return worst;
}

// The temporary folder and its file are removed on return, after decodeJpeg has already read them
// into the returned image.
QImage decodeBytes(const QByteArray& bytes, QSize atLeast) {
  QTemporaryDir dir;
  return decodeJpeg(saved(dir, "picture.jpg", bytes), atLeast);
}

// Takes the bytes by value because QBuffer needs a non-const QByteArray to point at.
std::optional<JpegHeader> headerOf(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return readJpegHeader(buffer);
}

}  // namespace

TEST(JpegDecode, ReducedPicturesMatchQtsOwnDecode) {
  struct Case {
    const char* name;
    QSize stored;
    bool progressive;
    bool grey;
    QSize target;
  };
  const Case cases[] = {
      {"baseline", {1280, 720}, false, false, {997, 561}},
      {"large, in two parts", {2000, 1200}, false, false, {480, 288}},
      {"large grey, in two parts", {1800, 1350}, false, true, {400, 300}},
      {"progressive", {1280, 720}, true, false, {400, 225}},
      {"grey", {800, 600}, false, true, {333, 250}},
      {"odd sizes", {1001, 667}, false, false, {123, 81}},
      {"odd progressive grey", {517, 389}, true, true, {301, 227}},
      {"progressive, an eighth", {1600, 1200}, true, false, {200, 150}},
      {"odd progressive grey, an eighth", {517, 389}, true, true, {65, 49}},
      {"tiny target", {640, 480}, false, false, {3, 2}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    QImage image = scene(c.stored);
    // Grey is made before encoding, so the JPEG has one channel while our decode must still come
    // back as RGB32.
    if (c.grey) image = image.convertToFormat(QImage::Format_Grayscale8);
    const QString path = saved(dir, QString(c.name) + ".jpg", encode(image, c.progressive));
    const QImage ours = loadPicture(path, c.target);
    ASSERT_EQ(ours.size(), c.target) << c.name;
    EXPECT_EQ(ours.format(), QImage::Format_RGB32) << c.name;
    const QImage theirs = qtDecode(path, c.target);
    ASSERT_EQ(theirs.size(), c.target) << c.name;
    // A limit of 16 per channel on the worst row allows resampling differences along edges, but
    // not a row out of place.
    EXPECT_LT(worstRowDifference(ours, theirs), 16.0) << c.name;
  }
}

TEST(JpegDecode, DecodesAtTheSmallestEighthCoveringTheWantedSize) {
  struct Case {
    QSize stored, atLeast, expected;
  };
  const Case cases[] = {
      {{640, 480}, {80, 60}, {80, 60}},      // exactly an eighth
      {{640, 480}, {81, 60}, {160, 120}},    // one pixel more needs two eighths
      {{640, 480}, {1, 1}, {80, 60}},        // never below an eighth
      {{333, 201}, {100, 50}, {125, 76}},    // three eighths, rounded up
      {{640, 480}, {640, 480}, {640, 480}},  // whole size
  };
  // Sizes come in eighths of the stored picture, rounded up. For 333 x 201 at least 100 x 50, two
  // eighths give only 84 wide, so three eighths give 125 x 76.
  for (const Case& c : cases) {
    const QImage image = decodeBytes(encode(scene(c.stored), false), c.atLeast);
    EXPECT_EQ(image.size(), c.expected) << c.atLeast.width() << "x" << c.atLeast.height();
  }
}

// 2000 x 1200 reduced to cover 480 x 288 takes a quarter, 500 x 300. The last argument picks one
// or two threads, and the two images must match pixel for pixel.
TEST(JpegDecode, OneThreadGivesTheSamePixelsAsTwo) {
  QTemporaryDir dir;
  const QString path = saved(dir, "large.jpg", encode(scene({2000, 1200}), false));
  const QImage two = decodeJpeg(path, {480, 288}, true);
  ASSERT_EQ(two.size(), QSize(500, 300));
  EXPECT_EQ(decodeJpeg(path, {480, 288}, false), two);
}

TEST(JpegDecode, DamagedDataGivesNullWithoutCrashing) {
  const QByteArray whole = encode(scene({320, 240}), false);
  const QByteArray progressive = encode(scene({320, 240}), true);
  QByteArray scrambled = whole;
  // Overwrites every 97th byte from a third of the way in, stopping two bytes short of the end so
  // the closing marker stays.
  for (qsizetype i = scrambled.size() / 3; i < scrambled.size() - 2; i += 97) scrambled[i] = 0x5a;
  // A frame header announcing 30000 x 30000 pixels.
  QByteArray absurd = whole;
  const qsizetype frame = absurd.indexOf("\xFF\xC0");
  ASSERT_GT(frame, 0);
  // In a JPEG frame header the marker is followed by a 2-byte length and a precision byte, then
  // height and width, each high byte first; both become 30000.
  absurd[frame + 5] = absurd[frame + 7] = char(30000 >> 8);
  absurd[frame + 6] = absurd[frame + 8] = char(30000 & 0xFF);

  // Empty data, a lone start-of-image marker, a cut inside the headers, filler with no markers,
  // and the 30000 x 30000 frame must each give a null image.
  for (const QByteArray& bad : {QByteArray(), QByteArray("\xFF\xD8", 2), whole.left(120),
                                QByteArray(4000, '\x5a'), absurd}) {
    EXPECT_TRUE(decodeBytes(bad, {100, 100}).isNull()) << bad.size();
  }
  // Reading the header fails on the 120-byte cut but succeeds on the absurd frame, so that frame
  // is refused by size, not by the parser.
  EXPECT_FALSE(headerOf(whole.left(120)));
  const std::optional<JpegHeader> absurdHeader = headerOf(absurd);
  ASSERT_TRUE(absurdHeader);
  EXPECT_EQ(absurdHeader->size, QSize(30000, 30000));  // the loader's size guard refuses it

  // Data cut short or scrambled inside the scans decodes to the full size, the rest grey; also
  // when the picture is large enough to be decoded in two parts.
  for (const QByteArray& partial :
       {whole.left(whole.size() / 2), progressive.left(progressive.size() / 2), scrambled})
    EXPECT_EQ(decodeBytes(partial, {100, 100}).size(), QSize(160, 120));
  // The same at an eighth, where a progressive picture is read from its first scans only.
  for (const QByteArray& partial :
       {progressive.left(progressive.size() / 2), progressive.left(progressive.size() / 20)})
    EXPECT_EQ(decodeBytes(partial, {40, 30}).size(), QSize(40, 30));
  // A 1600 x 1200 picture cut in half still decodes at a quarter, 400 x 300, the size that covers
  // what was asked.
  const QByteArray large = encode(scene({1600, 1200}), false);
  EXPECT_EQ(decodeBytes(large.left(large.size() / 2), {400, 300}).size(), QSize(400, 300));

  QTemporaryDir dir;
  const QString path = saved(dir, "absurd.jpg", absurd);
  // Through the file loader the same frame is unreadable to the probe, and loading it gives a null
  // image.
  EXPECT_FALSE(probePicture(path).readable);
  EXPECT_TRUE(loadPicture(path, {100, 100}).isNull());
}

TEST(JpegDecode, EveryExifOrientationComesOutUprightAsQtShowsIt) {
  QTemporaryDir dir;
  const QByteArray jpeg = encode(scene({320, 200}), false);
  for (quint16 orientation = 1; orientation <= 8; ++orientation) {
    const QString path = saved(dir, QString("o%1.jpg").arg(orientation),
                               fixtures::withExifOrientation(jpeg, orientation));
    // EXIF orientations 5 to 8 swap width and height, so 320 x 200 shows as 200 x 320.
    const bool sideways = orientation >= 5;
    const QSize upright = sideways ? QSize(200, 320) : QSize(320, 200);
    EXPECT_EQ(probePicture(path).size, upright) << orientation;
    const QSize target = upright / 2;
    const QImage ours = loadPicture(path, target);
    ASSERT_EQ(ours.size(), target) << orientation;
    // This limit of 4 per channel is tighter than the reduction test's, so our turn must match
    // Qt's almost exactly.
    EXPECT_LT(worstRowDifference(ours, qtDecode(path, target)), 4.0) << orientation;
  }
}

TEST(JpegDecode, ExifBlocksInBothByteOrdersAndDamagedOnes) {
  const QByteArray little("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0",
                          32);
  const QByteArray big = fixtures::withExifOrientation("\xFF\xD8", 8).mid(6);
  // The little-endian block and the fixture's block for orientation 8 each give a quarter turn, in
  // opposite directions.
  EXPECT_EQ(exifTransformation(little), QImageIOHandler::TransformationRotate90);
  EXPECT_EQ(exifTransformation(big), QImageIOHandler::TransformationRotate270);
  // Changing byte 6 or byte 10 spoils the block. These two, two cuts and a JFIF block must all
  // give no transformation rather than an error.
  QByteArray badOrder = little;
  badOrder[6] = 'X';
  QByteArray farDirectory = little;
  farDirectory[10] = '\x7f';
  for (const QByteArray& bad :
       {little.left(20), little.left(8), badOrder, farDirectory, QByteArray("JFIF\0", 5)})
    EXPECT_EQ(exifTransformation(bad), QImageIOHandler::TransformationNone) << bad.toHex().data();
}

TEST(BmpWriter, WritesTheSameBytesAsQt) {
  for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(997, 5), QSize(64, 48)}) {
    const QImage image = scene(size);
    QByteArray ours, theirs;
    QBuffer oursBuffer(&ours), theirsBuffer(&theirs);
    oursBuffer.open(QIODevice::WriteOnly);
    theirsBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeBmp(oursBuffer, image));
    // Each size must give exactly Qt's bytes, header included.
    ASSERT_TRUE(QImageWriter(&theirsBuffer, "bmp").write(image));
    EXPECT_EQ(ours, theirs) << size.width() << "x" << size.height();
  }
  // A buffer that was never opened cannot be written, and writeBmp reports this by returning
  // false.
  QBuffer closed;
  EXPECT_FALSE(writeBmp(closed, scene({4, 4})));
}
