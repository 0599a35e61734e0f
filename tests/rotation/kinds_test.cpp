// Each kind of picture is turned its own way or refused with everything left as it was: PNG
// and TIFF in their own format, pixel for pixel with their text and colour profile; what we do
// not write (HEIC, AVIF, WebP, JPEG XL), animations, damaged and read-only files not at all.
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>

#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "gif.h"
#include "photofixture.h"
#include "rotation/picturekind.h"
#include "rotation/pictureturn.h"

using namespace fixtures;

namespace {

// Every pixel moved as a quarter turn moves it, at the picture's own depth.
void expectTurnedExactly(const QImage& before, const QImage& after, bool clockwise) {
  ASSERT_EQ(after.size(), before.size().transposed());
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const QPoint to =
          clockwise ? QPoint(before.height() - 1 - y, x) : QPoint(y, before.width() - 1 - x);
      if (after.pixelColor(to).rgba64() != before.pixelColor(x, y).rgba64()) {
        ADD_FAILURE() << "pixel " << x << "," << y << " differs";
        return;
      }
    }
}

QByteArray isoMedia(const char* major, QByteArrayView compatible = {}) {
  QByteArray box =
      QByteArray("\0\0\0\0ftyp", 8) + major + QByteArray("\0\0\0\0", 4) + compatible.toByteArray();
  box[3] = char(box.size());
  return box + QByteArray(40, '\0');
}

}  // namespace

TEST(PictureKind, ToldFromTheFirstBytes) {
  const std::pair<QByteArray, PictureKind> cases[] = {
      {QByteArray("\xFF\xD8\xFF\xE0", 4), PictureKind::Jpeg},
      {QByteArray("\x89PNG\r\n\x1A\n"), PictureKind::Png},
      {QByteArray("II*\0", 4), PictureKind::Tiff},
      {QByteArray("MM\0*", 4), PictureKind::Tiff},
      {"BM", PictureKind::Bmp},
      {"GIF89a", PictureKind::Gif},
      {QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16), PictureKind::WebP},
      {QByteArray("\xFF\x0A", 2), PictureKind::JpegXl},
      {QByteArray("\0\0\0\x0CJXL \r\n\x87\n", 12), PictureKind::JpegXl},
      {isoMedia("heic"), PictureKind::Heic},
      {isoMedia("mif1", "heic"), PictureKind::Heic},
      {isoMedia("mif1"), PictureKind::Heif},
      {isoMedia("avif"), PictureKind::Avif},
      {isoMedia("mif1", "avif"), PictureKind::Avif},
      {isoMedia("mp42"), PictureKind::Unknown},
      {"plain text", PictureKind::Unknown},
      {{}, PictureKind::Unknown},
  };
  for (const auto& [head, kind] : cases)
    EXPECT_EQ(pictureKindOf(head), kind) << head.toHex().constData();
}

TEST(OwnFormatTurn, PngAndTiffKeepEveryPixelTheirDepthAndTheirText) {
  struct Case {
    const char* format;
    QImage::Format pixels;
    bool clockwise;
  };
  const Case cases[] = {
      {"png", QImage::Format_ARGB32, true},   // with transparency, kept
      {"png", QImage::Format_RGBA64, false},  // 16 bits a channel
      {"png", QImage::Format_Grayscale8, true}, {"tiff", QImage::Format_RGB32, false},
      {"tiff", QImage::Format_ARGB32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(int(c.pixels)));
    QTemporaryDir dir;
    const QString path = dir.path() + "/picture." + c.format;
    QImage picture = colourBlocks({64, 48}).convertToFormat(c.pixels);
    if (picture.hasAlphaChannel()) picture.setPixelColor(5, 7, QColor(10, 200, 30, 90));
    picture.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    QImageWriter writer(path, c.format);
    writer.setText("Title", "Harbour at dusk");
    ASSERT_TRUE(writer.write(picture));
    const QImage before = QImage(path);

    const TurnResult result = turnPicture({path, c.clockwise, std::nullopt, false});
    EXPECT_EQ(result.outcome, TurnOutcome::Turned);
    EXPECT_EQ(result.writtenPath, path);
    EXPECT_EQ(pictureKindOf(readAll(path)),
              pictureKindOf(QByteArray(c.format) == "png" ? QByteArray("\x89PNG\r\n\x1A\n")
                                                          : QByteArray("II*\0", 4)));
    const QImage after(path);
    EXPECT_EQ(after.format(), before.format());
    expectTurnedExactly(before, after, c.clockwise);
    EXPECT_EQ(after.colorSpace(), before.colorSpace());
    if (QByteArray(c.format) == "png") {
      EXPECT_EQ(after.text("Title"), "Harbour at dusk");
    }
  }
}

// A PNG a camera or phone stored turned, with an EXIF chunk that brings it upright, is turned
// from the picture as shown: written upright and turned, with no chunk left to turn it again.
TEST(OwnFormatTurn, APngTurnsFromThePictureItsExifShows) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/camera.png";
  const QImage shown = colourBlocks({64, 48});
  writeAll(path, corpus::pngWithOrientation(shown, 6));
  const TurnResult result = turnPicture({path, true, std::nullopt, false});
  ASSERT_EQ(result.outcome, TurnOutcome::Turned);
  EXPECT_FALSE(readAll(path).contains("eXIf"));
  expectTurnedExactly(shown.convertToFormat(QImage::Format_RGB32),
                      QImage(path).convertToFormat(QImage::Format_RGB32), true);
}

// Nothing written or removed, and the reason known for the message.
TEST(TurnRefused, LeavesTheFolderAsItWasAndSaysWhy) {
  const QByteArray photo = cameraPhoto(colourBlocks({400, 300}), 1, 95);
  const QList<QImage> frames = {colourBlocks({32, 24}), corpus::markedPicture({32, 24}, 0xC80000)};
  struct Case {
    const char* name;
    QByteArray bytes;
    TurnOutcome outcome;
    PictureKind kind;
    bool readOnly = false;
  };
  const Case cases[] = {
      {"cut.jpg", photo.left(photo.size() * 3 / 8), TurnOutcome::Damaged, PictureKind::Jpeg},
      {"short.bmp", corpus::bmpBytes({64, 48}, qRgb(1, 2, 3)).chopped(500), TurnOutcome::Damaged,
       PictureKind::Bmp},
      {"cut.png", corpus::pngBytes({64, 48}, qRgb(1, 2, 3)).chopped(40), TurnOutcome::Damaged,
       PictureKind::Png},
      {"cut.gif", corpus::gifBytes({64, 48}, qRgb(1, 2, 3)).chopped(30), TurnOutcome::Damaged,
       PictureKind::Gif},
      {"locked.bmp", corpus::bmpBytes({64, 48}, qRgb(1, 2, 3)), TurnOutcome::ReadOnly,
       PictureKind::Bmp, true},
      {"locked.jpg", photo, TurnOutcome::ReadOnly, PictureKind::Jpeg, true},
      {"moving.gif", corpus::gifBytes({32, 24}, qRgb(200, 0, 0), 3), TurnOutcome::Animated,
       PictureKind::Gif},
      {"moving.png", corpus::apngBytes(frames), TurnOutcome::Animated, PictureKind::Png},
      {"sequence.avif", corpus::avifSequence(frames), TurnOutcome::NotTurnable, PictureKind::Avif},
      {"phone.heic", isoMedia("heic"), TurnOutcome::NotTurnable, PictureKind::Heic},
      {"web.webp", QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) + QByteArray(64, '\0'),
       TurnOutcome::NotTurnable, PictureKind::WebP},
      {"notes.jpg", "not a picture at all", TurnOutcome::Unreadable, PictureKind::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.path() + "/" + c.name;
    writeAll(path, c.bytes);
    if (c.readOnly) {
      ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    }
    const auto before = folderContents(dir.path());
    const TurnResult result = turnPicture({path, true, std::nullopt, false});
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(folderContents(dir.path()), before);
    if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  }
}

// Beyond the memory a turn may take, a re-encode is refused (and said so), while the same photo
// still turns without loss.
TEST(TurnRefused, AReencodeBeyondTheBudgetIsTooLarge) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/photo.jpg";
  // Progressive: a decode holds the coefficients (3 bytes a pixel at 4:2:0) and the pixels (3).
  writeAll(path, cameraPhoto(colourBlocks({320, 240}), 1, 85, true));
  const QByteArray bytes = readAll(path);
  const qint64 budget = 320 * 240 * 4;  // the coefficients fit, both do not
  const TurnResult chosen = turnPicture({path, true, 80, false}, budget);
  EXPECT_EQ(chosen.outcome, TurnOutcome::TooLarge);
  EXPECT_EQ(chosen.quality, 80);
  EXPECT_EQ(readAll(path), bytes);
  EXPECT_EQ(turnPicture({path, true, std::nullopt, false}, budget).outcome, TurnOutcome::Turned);
}
