// The kinds beside BMP, JPEG and GIF: PNG, WebP, TIFF, HEIC, AVIF and JPEG XL, each made here
// by its own library from a picture with a marked corner.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTransform>
#include <QtEndian>

#include "codecs/avifsequence.h"
#include "codecs/orientation.h"
#include "codecs/picturedecoder.h"
#include "codecs/pngchunks.h"
#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "files/filenames.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"
#include "support/kavellines.h"
#include "support/upright.h"

namespace {

using corpus::HeifCodec;

constexpr QRgb kColour = kMarkedColour;
const QSize kShown(160, 120);

struct Kind {
  const char* name;
  QByteArray bytes;
};

// Every kind, most of them stored turned or mirrored with the orientation that brings them
// upright, as cameras and phones write them.
std::vector<Kind> everyKind() {
  const QImage shown = corpus::markedPicture(kShown, kColour);
  // Animations show their first frame, as a GIF does.
  const QList<QImage> frames = {shown, corpus::markedPicture(kShown, qRgb(250, 0, 0))};
  return {
      {"plain.png", corpus::pngBytes(kShown, kColour)},
      {"camera-exif.png", corpus::pngWithOrientation(shown, 6)},
      {"lossless.webp", corpus::webpBytes(shown)},
      {"lossy-exif.webp", corpus::webpWithOrientation(shown, 8)},
      {"moving.webp", corpus::webpAnimation(frames)},
      {"moving.png", corpus::apngBytes(frames)},
      {"scan.tif", corpus::tiffBytes(shown, 3)},
      {"phone.heic", corpus::heifBytes(shown, HeifCodec::Hevc, 6)},
      {"mirrored.heic", corpus::heifBytes(shown, HeifCodec::Hevc, 2)},
      {"still.avif", corpus::heifBytes(shown, HeifCodec::Av1, 8)},
      // Only a track, which libheif cannot read: turned, and turned and mirrored.
      {"sequence.avif", corpus::avifSequence(frames, 6)},
      {"transverse-sequence.avif", corpus::avifSequence(frames, 7)},
      {"sequence-with-still.avif", corpus::avifSequence(frames, 2, true)},
      {"modern.jxl", corpus::jxlBytes(shown, 6)},
      {"transposed.jxl", corpus::jxlBytes(shown, 5)},
  };
}

}  // namespace

TEST(PictureKinds, EachShowsUprightWholeAndReduced) {
  QTemporaryDir dir;
  for (const Kind& kind : everyKind()) {
    SCOPED_TRACE(kind.name);
    ASSERT_FALSE(kind.bytes.isEmpty());
    const QString path = dir.path() + "/" + kind.name;
    fixtures::writeAll(path, kind.bytes);
    const PictureInfo info = probePicture(path);
    ASSERT_TRUE(info.readable);
    EXPECT_EQ(info.size, kShown);
    const QImage whole = loadPicture(path);
    EXPECT_EQ(whole.size(), kShown);
    expectUpright(whole);
    const QImage reduced = loadPicture(path, {80, 60}, DecodeThreads::One);
    EXPECT_EQ(reduced.size(), QSize(80, 60));
    expectUpright(reduced);
  }
}

// One row of the table reads each kind, told from the content alone: Qt's readers take what
// no other row does.
TEST(PictureKinds, EachKindIsReadByTheRowForItsContent) {
  const QImage shown = corpus::markedPicture(kShown, kColour);
  const struct {
    QByteArray bytes;
    const char* row;
  } cases[] = {
      {corpus::jpegBytes(kShown, kColour, false), "JPEG"},
      {corpus::jpegBytes(kShown, kColour, true), "JPEG"},
      {corpus::heifBytes(shown, HeifCodec::Hevc), "HEIF"},
      {corpus::heifBytes(shown, HeifCodec::Av1), "HEIF"},
      {corpus::avifSequence({shown, shown}), "HEIF"},  // which hands it to libavif
      {corpus::jxlBytes(shown), "JPEG XL"},
      {corpus::webpBytes(shown), "WebP"},
      {corpus::pngBytes(kShown, kColour), "Qt"},
      {corpus::apngBytes({shown, shown}), "Qt"},
      {corpus::gifBytes(kShown, kColour), "Qt"},
      {corpus::bmpBytes(kShown, kColour), "Qt"},
      {corpus::tiffBytes(shown), "Qt"},
      {QByteArray("not a picture at all"), "Qt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_STREQ(pictureDecoderFor(c.bytes.left(kCodecSniffBytes)).name, c.row);
  }
}

// A picture opened once is decoded from that open file: another picture put in its place
// under its name meanwhile is not the one shown, whatever the kind and however it is decoded
// (a large JPEG reduced on two threads among them).
TEST(PictureKinds, TheFileDescribedIsTheFileDecoded) {
  constexpr QRgb kOther = qRgb(230, 30, 160);
  const QSize large(1600, 1200);
  const struct {
    const char* name;
    QByteArray first, second;
    QSize target;
  } cases[] = {
      {"large.jpg",
       corpus::jpegBytes(large, kColour, false),
       corpus::jpegBytes(large, kOther, false),
       {400, 300}},
      {"plain.png", corpus::pngBytes(kShown, kColour), corpus::pngBytes(kShown, kOther), {}},
      {"still.webp",
       corpus::webpBytes(corpus::markedPicture(kShown, kColour)),
       corpus::webpBytes(corpus::markedPicture(kShown, kOther)),
       {80, 60}},
      {"phone.heic",
       corpus::heifBytes(corpus::markedPicture(kShown, kColour), HeifCodec::Hevc),
       corpus::heifBytes(corpus::markedPicture(kShown, kOther), HeifCodec::Hevc),
       {80, 60}},
      {"sequence.avif",
       corpus::avifSequence(QList<QImage>(2, corpus::markedPicture(kShown, kColour))),
       corpus::avifSequence(QList<QImage>(2, corpus::markedPicture(kShown, kOther))),
       {80, 60}},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path() + "/" + c.name, replacement = path + ".new";
    fixtures::writeAll(path, c.first);
    fixtures::writeAll(replacement, c.second);
    PictureFile picture(path);
    ASSERT_TRUE(picture.info().readable);
    ASSERT_TRUE(QFile::rename(path, path + ".old") && QFile::rename(replacement, path));
    for (int pass = 0; pass < 2; ++pass) {  // and again, from the same file
      const QImage image = picture.load(c.target, DecodeThreads::UpToTwo);
      ASSERT_FALSE(image.isNull());
      // The middle, and the bottom rows a second thread decodes.
      EXPECT_TRUE(near(image.pixel(image.width() / 2, image.height() / 2), kColour));
      EXPECT_TRUE(near(image.pixel(image.width() / 2, image.height() - 3), kColour));
    }
  }
}

// A header claiming a size beyond the guard, or a decode beyond the memory budget, is refused
// before any pixel is decoded: the files hold no pixels, and the log says why.
TEST(PictureKinds, BombsAreRefusedFromTheirHeader) {
  struct Bomb {
    const char* name;
    QByteArray bytes;
    const char* why;
  };
  // A PNG whose EXIF chunk claims a gigabyte, which libpng would allocate before reading it.
  QByteArray exifGigabyte = corpus::pngWithOrientation(corpus::markedPicture({16, 24}, kColour), 6);
  qToBigEndian(quint32(0x4000001A), exifGigabyte.data() + exifGigabyte.indexOf("eXIf") - 4);
  const Bomb bombs[] = {
      {"exif-gigabyte.png", exifGigabyte, "PNG chunks beyond the limits"},
      // A million of them kept libpng reading for seconds, a few bytes at a time.
      {"many-chunks.png", corpus::pngWithEmptyChunks({16, 24}, kColour, kMaxPngChunks),
       "PNG chunks beyond the limits"},
      // 8 bytes a pixel, and the same again to reduce it: 5000 x 5000 at 8 bits fits, not at 16.
      {"budget-16-bit.png", corpus::pngClaiming({5000, 5000}, 16, 6), "memory budget"},
      {"budget-16-bit-grey.png", corpus::pngClaiming({4000, 4000}, 16, 0), "memory budget"},
      // libtiff reads a strip whole, as large as the directory says, before decoding it.
      {"strip-gigabytes.tif", corpus::tiffClaiming({64, 64}, 1'300'000'000),
       "TIFF strip larger than its pixels"},
      {"huge.heic", corpus::heifClaiming({19999, 12999}, HeifCodec::Hevc), "size out of bounds"},
      {"budget.heic", corpus::heifClaiming({9000, 7000}, HeifCodec::Hevc), "memory budget"},
      {"huge.avif", corpus::heifClaiming({20001, 100}, HeifCodec::Av1), "size out of bounds"},
      {"budget.avif", corpus::heifClaiming({9000, 7000}, HeifCodec::Av1), "memory budget"},
      // libavif's own guard, set to ours, refuses it as it reads the track.
      {"huge-sequence.avif", corpus::avifSequenceClaiming({19999, 12999}), "too large"},
      {"budget-sequence.avif", corpus::avifSequenceClaiming({9000, 7000}), "memory budget"},
      {"huge.jxl", corpus::jxlClaiming({19999, 12999}), "size out of bounds"},
      {"budget.jxl", corpus::jxlClaiming({9000, 7000}), "memory budget"},
      {"huge.webp", corpus::webpClaiming({16384, 16384}), "size out of bounds"},
      {"budget.webp", corpus::webpClaiming({16000, 15000}), "memory budget"},
      {"huge.tif", corpus::tiffClaiming({19999, 12999}), "size out of bounds"},
      {"budget.tif", corpus::tiffClaiming({8000, 6000}), "memory budget"},
  };
  QTemporaryDir dir;
  for (const Bomb& bomb : bombs) {
    SCOPED_TRACE(bomb.name);
    ASSERT_FALSE(bomb.bytes.isEmpty());
    const QString path = dir.path() + "/" + bomb.name;
    fixtures::writeAll(path, bomb.bytes);
    const KavelLines log;
    EXPECT_FALSE(probePicture(path).readable);
    EXPECT_TRUE(loadPicture(path, {97, 61}).isNull());
    EXPECT_TRUE(log.lines().join('\n').contains(bomb.why)) << log.lines().join('\n').toStdString();
  }
}

// The budget counts what Qt's reader really decodes to, by the header's depth and channels,
// and the copy it makes to reduce a picture not in a format it scales in. Each of these is
// beside a refused one in the table above.
TEST(PictureKinds, BudgetCountsTheDepthOfEachPicture) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case fits[] = {
      {"rgba-8-bit.png", corpus::pngClaiming({5000, 5000}, 8, 6)},
      {"grey-16-bit.png", corpus::pngClaiming({3000, 3000}, 16, 0)},
      {"rgba-16-bit.png", corpus::pngClaiming({3500, 3500}, 16, 6)},
      {"many-chunks.png", corpus::pngWithEmptyChunks({16, 24}, kColour, kMaxPngChunks - 10)},
      {"strip.tif", corpus::tiffClaiming({64, 64}, 64 * 64)},
  };
  QTemporaryDir dir;
  for (const Case& c : fits) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path() + "/" + c.name;
    fixtures::writeAll(path, c.bytes);
    EXPECT_TRUE(probePicture(path).readable);
  }
}

// A file cut short shows as unreadable or as what it holds, never as memory another picture
// left behind: one of another colour is decoded just before each.
TEST(PictureKinds, CutFilesShowNothingOfAnotherPicture) {
  constexpr QRgb kOther = qRgb(230, 30, 160);
  QTemporaryDir dir;
  for (const Kind& kind : everyKind()) {
    SCOPED_TRACE(kind.name);
    const QString before = dir.path() + "/before";
    const QString cut = dir.path() + "/cut-" + kind.name;
    fixtures::writeAll(before, corpus::pngBytes(kShown, kOther));
    fixtures::writeAll(cut, kind.bytes.left(kind.bytes.size() * 2 / 3));
    for (QSize target : {QSize(), QSize(80, 60)}) {
      ASSERT_FALSE(loadPicture(before, target).isNull());
      const QImage image = loadPicture(cut, target);
      if (image.isNull()) continue;
      int otherPixels = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) otherPixels += near(image.pixel(x, y), kOther, 12);
      EXPECT_EQ(otherPixels, 0);
    }
    fixtures::writeAll(cut,
                       kind.bytes.left(3));  // cut inside the header (a JPEG XL one is a few bytes)
    EXPECT_FALSE(probePicture(cut).readable);
  }
}

// The hostile corpus the end-to-end run steps through, loaded as the slide loads it: each
// picture that shows is its colour, each unreadable file is refused, and no damaged one shows
// any picture's colour.
TEST(HostileCorpus, EachFileLoadsAsItsEntrySays) {
  const fixtures::ScratchDir dir;
  const QList<corpus::Entry> entries =
      corpus::makeHostile(dir.path() + "/pictures", dir.path() + "/outside");
  QList<QRgb> colours;
  for (const corpus::Entry& e : entries)
    if (e.expect == corpus::Expect::Shows) colours << e.colour;
  for (const corpus::Entry& e : entries) {
    if (e.expect == corpus::Expect::Unlisted) continue;
    const QString path = dir.path() + "/pictures/" + decodedFileName(e.name);
    SCOPED_TRACE(path.toStdString());
    const QImage image = loadPicture(path, {200, 150});
    const QRgb centre = image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
    switch (e.expect) {
      case corpus::Expect::Shows:
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(near(centre, e.colour, 14));
        break;
      case corpus::Expect::Unreadable:
        EXPECT_TRUE(image.isNull());
        break;
      case corpus::Expect::Partial:
        for (QRgb colour : colours) EXPECT_TRUE(image.isNull() || !near(centre, colour, 14));
        break;
      case corpus::Expect::Unlisted:
        break;
    }
  }
}

// A HEIF container turns its picture anticlockwise first, then mirrors it: every combination
// comes out as those two steps would leave it.
TEST(HeifOrientation, TurnThenMirrorAsTheContainerSays) {
  QImage stored(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) stored.setPixel(x, y, qRgb(x * 80, y * 200, 30));
  for (int quarters = 0; quarters < 4; ++quarters)
    for (int mirror : {-1, 0, 1}) {
      const QImage expected = stored.transformed(QTransform().rotate(-90 * quarters))
                                  .mirrored(mirror == 1, mirror == 0);
      EXPECT_EQ(applyTransformation(stored, heifTransformation(quarters, mirror)), expected)
          << quarters << " quarters, mirror " << mirror;
    }
}
