// HEIC and AVIF as phones write them: pictures in tiles under a grid item, with a preview item
// beside them, made here around tiles libheif encodes; and hostile grids whose header claims
// more than any picture has.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "codecs/decodebudget.h"
#include "codecs/heifgrid.h"
#include "codecs/heiflayout.h"
#include "corpus/codecs.h"
#include "picture/pictureloader.h"
#include "support/fixtures.h"
#include "support/upright.h"

namespace {

using corpus::HeifCodec;
using corpus::HeifGridOptions;

constexpr QRgb kColour = kMarkedColour;

HeifGridOptions grid(QSize shown, QSize tile, HeifCodec codec = HeifCodec::Hevc) {
  HeifGridOptions o;
  o.picture = corpus::markedPicture(shown, kColour);
  o.tile = tile;
  o.codec = codec;
  return o;
}

QString written(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.path() + "/" + name;
  fixtures::writeAll(path, bytes);
  return path;
}

}  // namespace

// Grids whose last row and column hang over the picture's edge, turned by the container, with
// and without a preview, HEVC and AV1: each shows whole and reduced, upright, in its colour.
TEST(HeifGrid, ShowsUprightWholeAndReduced) {
  struct Case {
    const char* name;
    HeifGridOptions options;
    QSize shown;
  };
  HeifGridOptions turned = grid({120, 200}, {64, 64});
  turned.orientation = 6;
  turned.preview = {48, 80};
  HeifGridOptions turnedBack = grid({200, 120}, {64, 64}, HeifCodec::Av1);
  turnedBack.orientation = 8;
  const Case cases[] = {
      {"tiles.heic", grid({200, 120}, {64, 64}), {200, 120}},
      {"turned-with-preview.heic", turned, {120, 200}},
      {"tiles.avif", grid({150, 100}, {64, 64}, HeifCodec::Av1), {150, 100}},
      {"turned-back.avif", turnedBack, {200, 120}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = corpus::heifGrid(c.options);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = written(dir, c.name, bytes);
    const HeifLayoutRead layout = readHeifLayout(bytes);
    ASSERT_EQ(layout.result, HeifLayoutResult::Read);
    EXPECT_EQ(layout.layout.primaryType, "grid");
    EXPECT_EQ(layout.layout.shownSize(), c.shown);
    EXPECT_EQ(layout.layout.previewShownSize(), c.options.preview);
    EXPECT_EQ(probePicture(path).size, c.shown);
    const QImage whole = loadPicture(path);
    EXPECT_EQ(whole.size(), c.shown);
    expectUpright(whole);
    const QImage reduced = loadPicture(path, c.shown / 2, DecodeThreads::One);
    EXPECT_EQ(reduced.size(), c.shown / 2);
    expectUpright(reduced);
  }
}

// What a phone writes, up to 48 megapixels, fits the memory a picture to show may take on a
// 4K screen; and what a decode is counted at follows its path: more for 10 bits, full chroma
// and alpha, and for a grid decoded tile by tile the size shown rather than the picture's.
TEST(HeifGrid, PhonePhotosFitTheBudgetByTheirPath) {
  const auto layout = [](QSize size, bool tiles, int bits, bool full, bool alpha) {
    HeifLayout l;
    l.storedSize = size;
    l.bitDepth = bits;
    l.chroma444 = full;
    l.hasAlpha = alpha;
    if (tiles) {
      l.tileSize = QSize(512, 512);
      l.columns = (size.width() + 511) / 512;
      l.tiles = l.columns * ((size.height() + 511) / 512);
      for (int i = 0; i < l.tiles; ++i) l.tileIds.append(quint32(i + 2));
    }
    return l;
  };
  const QSize mp12(4032, 3024), mp24(5712, 4284), mp48(8064, 6048), screen(3840, 2160);
  for (const HeifLayout& fits :
       {layout(mp12, true, 8, false, false), layout(mp24, true, 8, false, false),
        layout(mp48, true, 8, false, false), layout(mp48, true, 10, false, false),
        layout(mp24, false, 8, false, false), layout(mp12, false, 10, false, false)}) {
    const QSize shown = fits.storedSize.scaled(screen, Qt::KeepAspectRatio);
    const qint64 bytes = decodesByTiles(fits, fits.storedSize) ? tilesDecodeBytes(fits, shown)
                                                               : heifDecodeBytes(fits);
    EXPECT_LE(bytes, kCodecDecodeBudget)
        << fits.storedSize.width() << " tiles " << fits.tiles << " bits " << fits.bitDepth;
  }
  const HeifLayout plain = layout(mp24, false, 8, false, false);
  for (const HeifLayout& more :
       {layout(mp24, false, 10, false, false), layout(mp24, false, 8, true, false),
        layout(mp24, false, 8, false, true)})
    EXPECT_GT(heifDecodeBytes(more), heifDecodeBytes(plain));
  const HeifLayout grid48 = layout(mp48, true, 8, false, false);
  EXPECT_LT(tilesDecodeBytes(grid48, {1440, 1080}), tilesDecodeBytes(grid48, {2880, 2160}));
  // With alpha or a crop a grid goes the way of libheif's whole decode.
  EXPECT_FALSE(decodesByTiles(layout(mp24, true, 8, false, true), mp24));
}

// A few hundred bytes that claim gigabytes or thousands of tiles are refused from the boxes,
// before libheif or libavif is given them.
TEST(HeifGrid, HostileGridsAreRefusedFromTheirBoxes) {
  HeifGridOptions hugeOutput = grid({128, 128}, {64, 64});  // ispe 128, grid 30000
  hugeOutput.claimedOutput = {30000, 30000};
  hugeOutput.claimedExtents = {128, 128};
  HeifGridOptions tenTimes = grid({640, 640}, {64, 64});  // ispe 640, grid 6400
  tenTimes.claimedOutput = {6400, 6400};
  tenTimes.claimedExtents = {640, 640};
  HeifGridOptions bigTiles = grid({1600, 1600}, {16, 16});  // 10,000 tiles
  bigTiles.picture.fill(kColour);
  HeifGridOptions avifTiles = grid({2040, 2040}, {8, 8}, HeifCodec::Av1);  // 255 x 255 tiles
  avifTiles.picture.fill(kColour);
  HeifGridOptions longData = grid({128, 128}, {64, 64});  // a tile's data claims 500 MB
  longData.tileDataClaim = 500'000'000;
  HeifGridOptions missingTiles = grid({128, 128}, {64, 64});  // 3 x 3 over 2 x 2 tiles
  missingTiles.rows = 2;
  missingTiles.columns = 2;
  missingTiles.claimedOutput = {192, 192};
  const struct {
    const char* name;
    HeifGridOptions options;
  } bombs[] = {
      {"grid-30000.heic", hugeOutput}, {"grid-6400.heic", tenTimes},
      {"tiles-10000.heic", bigTiles},  {"tiles-65025.avif", avifTiles},
      {"extent-500mb.heic", longData}, {"too-few-tiles.heic", missingTiles},
  };
  QTemporaryDir dir;
  for (const auto& bomb : bombs) {
    SCOPED_TRACE(bomb.name);
    const QByteArray bytes = corpus::heifGrid(bomb.options);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_LT(bytes.size(), 4 * 1024 * 1024);
    EXPECT_EQ(readHeifLayout(bytes).result, HeifLayoutResult::Damaged);
    const QString path = written(dir, bomb.name, bytes);
    EXPECT_FALSE(probePicture(path).readable);
    EXPECT_TRUE(loadPicture(path, {97, 61}).isNull());
  }
}

// Every cut of a grid's header is read as damaged or incomplete, never past its end.
TEST(HeifGrid, CutBoxesAreDamaged) {
  HeifGridOptions o = grid({200, 120}, {64, 64});
  o.preview = {50, 30};
  const QByteArray bytes = corpus::heifGrid(o);
  ASSERT_FALSE(bytes.isEmpty());
  const qsizetype mdat = bytes.indexOf("mdat");
  for (qsizetype cut = 0; cut < mdat; cut += 7)
    EXPECT_NE(readHeifLayout(bytes.left(cut)).result, HeifLayoutResult::Read) << cut;
}
