// A JPEG turned with the quality untouched keeps every pixel and everything it carries: its
// blocks are moved as jpegtran moves them, from the picture as shown (its EXIF orientation),
// and its EXIF, XMP and colour profile go over upright. A quality the user chose, or a size
// whose partial blocks a move would put inside the picture, re-encodes it, metadata still kept.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "codecs/orientation.h"
#include "corpus/corpus.h"
#include "photofixture.h"
#include "rotation/pictureturn.h"

using namespace fixtures;

namespace {

QImage photoPicture(QSize size) {
  QImage picture = colourBlocks(size);
  for (int y = 0; y < size.height(); y += 7)  // fine detail, so a misplaced block shows
    for (int x = (y * 3) % 11; x < size.width(); x += 11)
      picture.setPixel(x, y, qRgb(250, 250, 250));
  return picture;
}

QByteArray exifOf(const QList<JpegMarker>& markers) {
  for (const JpegMarker& m : markers)
    if (m.code == 0xE1 && m.data.startsWith("Exif")) return m.data;
  return {};
}

// What a turned photo must carry: the source's segments, in order, with only what says how it
// lies set upright.
void expectMetadataKept(const QByteArray& source, const QByteArray& turned, QSize turnedSize) {
  const QList<JpegMarker> before = carriedOf(source), after = carriedOf(turned);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0].data, uprightExif(before[0].data, turnedSize));
  EXPECT_EQ(after[1].data, uprightXmp(before[1].data));
  EXPECT_TRUE(after[1].data.contains("tiff:Orientation=\"1\""));
  EXPECT_EQ(after[2], before[2]) << "the colour profile, byte for byte";
  const QByteArray exif = exifOf(after);
  EXPECT_EQ(exifTransformation(exif), QImageIOHandler::TransformationNone);
  EXPECT_TRUE(exif.contains(kTakenOn));
  EXPECT_TRUE(exif.contains(kLatitude));
  EXPECT_TRUE(exif.contains("Quorvex Q10"));
  EXPECT_FALSE(segmentsOf(turned).isEmpty());
  for (const JpegMarker& m : segmentsOf(turned)) EXPECT_NE(m.code, 0xFE) << "no comment added";
}

// The mean difference of the colour channels over the picture; 255 when the sizes differ.
double meanDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 255;
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
  return total / (3.0 * a.width() * a.height());
}

bool progressiveFile(const QByteArray& bytes) {
  for (const JpegMarker& m : segmentsOf(bytes))
    if (m.code == 0xC2) return true;
  return false;
}

}  // namespace

TEST(LosslessTurn, MovesTheBlocksAsJpegtranDoesFromThePictureAsShown) {
  struct Case {
    const char* what;
    QSize size;
    quint16 orientation;
    bool clockwise;
    bool progressive;
    QStringList jpegtranTurn;  // what jpegtran does to the stored blocks for the same result
  };
  const Case cases[] = {
      {"upright, clockwise", {320, 240}, 1, true, false, {"-rotate", "90"}},
      {"upright, anticlockwise, progressive", {320, 240}, 1, false, true, {"-rotate", "270"}},
      {"shown turned clockwise, turned clockwise", {320, 240}, 6, true, false, {"-rotate", "180"}},
      {"shown turned anticlockwise, turned back", {320, 240}, 8, true, false, {}},
      {"shown transposed, turned anticlockwise",
       {320, 240},
       5,
       false,
       false,
       {"-flip", "vertical"}},
      // The partial blocks at the bottom go to the right edge, where they can lie.
      {"partial blocks kept at the edge", {208, 75}, 1, false, false, {"-rotate", "270"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.path() + "/photo.jpg", source = dir.path() + "/source.jpg";
    const QByteArray original = cameraPhoto(photoPicture(c.size), c.orientation);
    writeAll(path, original);
    writeAll(source, original);
    const QByteArray reference = jpegtran(QStringList{"-copy", "all"} + c.jpegtranTurn, source);
    if (reference.isEmpty()) GTEST_SKIP() << "jpegtran (libjpeg-turbo-progs) is needed";
    writeAll(dir.path() + "/reference.jpg", reference);

    const TurnResult result = turnPicture({path, c.clockwise, std::nullopt, c.progressive});
    EXPECT_EQ(result.outcome, TurnOutcome::Turned);
    EXPECT_TRUE(result.lossless);
    const QImage turned = storedPixels(path);
    ASSERT_FALSE(turned.isNull());
    EXPECT_EQ(turned, storedPixels(dir.path() + "/reference.jpg")) << "pixel for pixel";
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(progressiveFile(bytes), c.progressive);
    expectMetadataKept(original, bytes, turned.size());
  }
}

TEST(LosslessTurn, FourTurnsGiveBackEveryPixel) {
  for (const bool clockwise : {true, false}) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/photo.jpg";
    writeAll(path, cameraPhoto(photoPicture({320, 240}), 1));
    const QImage before = storedPixels(path);
    for (int turn = 1; turn <= 4; ++turn) {
      const TurnResult result = turnPicture({path, clockwise, std::nullopt, turn == 2});
      ASSERT_EQ(result.outcome, TurnOutcome::Turned) << turn;
      EXPECT_TRUE(result.lossless);
    }
    EXPECT_EQ(storedPixels(path), before) << clockwise;
  }
}

// A quality the user chose re-encodes at it; partial blocks a move would put inside the
// picture re-encode at the untouched quality, so no pixel is lost. Either way the picture is
// written upright with its metadata.
TEST(LosslessTurn, ReencodesAtTheChosenQualityOrWhenBlocksCannotMove) {
  struct Case {
    const char* what;
    QSize size;
    quint16 orientation;
    std::optional<int> quality;
    int firstQuantiser;  // of the written file: 1 at quality 100, 13 at 60
  };
  const Case cases[] = {
      {"slider moved to 60", {320, 240}, 6, 60, 13},
      {"partial blocks would move inside", {100, 75}, 1, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString path = dir.path() + "/photo.jpg";
    const QByteArray original = cameraPhoto(photoPicture(c.size), c.orientation);
    writeAll(path, original);
    const QImage upright = loadFullPicture(path);
    const TurnResult result = turnPicture({path, true, c.quality, false});
    EXPECT_EQ(result.outcome, TurnOutcome::Turned);
    EXPECT_FALSE(result.lossless);
    const QImage turned = storedPixels(path);
    const QImage expected = turnedByHand(upright, true);
    EXPECT_LE(meanDifference(turned, expected), c.quality ? 12.0 : 1.0);
    if (!c.quality) {
      EXPECT_LE(largestDifference(turned, expected), 8);
    }
    EXPECT_EQ(jpegFacts(path).firstQuantiser, c.firstQuantiser);
    expectMetadataKept(original, readAll(path), turned.size());
  }
}

TEST(UprightExif, SetsOrientationSizeAndThumbnailAndLeavesEverythingElse) {
  const QByteArray exif = cameraExif(6, {320, 240});
  const QByteArray upright = uprightExif(exif, {240, 320});
  ASSERT_EQ(upright.size(), exif.size());
  EXPECT_EQ(exifTransformation(exif), QImageIOHandler::TransformationRotate90);
  EXPECT_EQ(exifTransformation(upright), QImageIOHandler::TransformationNone);
  // Offsets from the TIFF header, 6 bytes in: orientation value in IFD0's second entry, the
  // link to IFD1, and the pixel size in the EXIF directory.
  QByteArray expected = exif;
  auto put32 = [&](int at, quint32 v) {
    for (int i = 0; i < 4; ++i) expected[6 + at + i] = char((v >> (8 * i)) & 0xFF);
  };
  expected[6 + 10 + 12 + 8] = 1;
  put32(58, 0);
  put32(62 + 2 + 12 + 8, 240);
  put32(62 + 2 + 24 + 8, 320);
  EXPECT_EQ(upright, expected);

  // Damaged blocks are left as they are, never read past their end.
  for (const QByteArray& damaged :
       {QByteArray("Exif\0\0II*\0\xFF\xFF\0\0", 14), exif.left(30), QByteArray("Exif\0\0MM")})
    EXPECT_EQ(uprightExif(damaged, {1, 1}), damaged);
}

TEST(UprightXmp, SetsEveryFormOfTheOrientation) {
  const std::pair<const char*, const char*> cases[] = {
      {"tiff:Orientation=\"6\" a=\"6\"", "tiff:Orientation=\"1\" a=\"6\""},
      {"tiff:Orientation='8'", "tiff:Orientation='1'"},
      {"<tiff:Orientation>3</tiff:Orientation>", "<tiff:Orientation>1</tiff:Orientation>"},
      {"tiff:Orientation=\"12\"", "tiff:Orientation=\"12\""},  // not an orientation
      {"tiff:Orientation=", "tiff:Orientation="},
  };
  for (const auto& [xmp, upright] : cases) EXPECT_EQ(uprightXmp(xmp), QByteArray(upright)) << xmp;
}

// The turn as a process of its own (kavel-turn), measured from outside: a 100-megapixel photo
// is turned without loss within the program's 400 MB.
TEST(LosslessTurn, AHundredMegapixelPhotoTurnsWithin400MB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "memory is measured in the build without sanitizers";
#else
  ScratchDir dir;
  const QString path = dir.path() + "/big.jpg";
  ASSERT_TRUE(corpus::writePhoto(path, {10000, 10000}, qRgb(90, 140, 200), false));
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const QByteArray name = QFile::encodeName(path);
    execl(KAVEL_TURN_TOOL, KAVEL_TURN_TOOL, name.constData(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(out[1]);
  char said[64] = {};
  const ssize_t got = ::read(out[0], said, sizeof said - 1);
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(QByteArray(said, got > 0 ? got : 0), "turned lossless\n");
  const long peakMegabytes = usage.ru_maxrss / 1024;
  EXPECT_LE(peakMegabytes, 400);
  RecordProperty("peak_MB", int(peakMegabytes));
  EXPECT_EQ(probePicture(path).size, QSize(10000, 10000));
#endif
}
