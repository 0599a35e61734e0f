#include "look/artwork.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

namespace {

// Mean distance between two pictures' colours, 0 (the same) to 255 * 3.
double meanColourDistance(const QImage& a, const QImage& b) {
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      total += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
               std::abs(p.blue() - q.blue());
    }
  return total / (a.width() * a.height());
}

}  // namespace

TEST(Artwork, EveryPieceLoadsAtItsSizeAndScale) {
  int index = 0;
  for (const ArtPiece& piece : artPieces()) {
    SCOPED_TRACE(piece.name);
    EXPECT_EQ(static_cast<int>(piece.art), index++) << "the table follows the enum";
    EXPECT_EQ(&artPiece(piece.art), &piece);
    const QImage image = artworkImage(piece.art);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), piece.size);
    for (const int scale : {2, 4})
      EXPECT_EQ(QImage(artworkPath(piece.art, scale)).size(),
                piece.hiDpi ? piece.size * scale : QSize(0, 0))
          << "a @" << scale << "x file exactly when promised";
    // On a 4K screen the design is drawn 3.6 times: from the drawing that has the pixels.
    const QImage large = artworkImage(piece.art, 3.6);
    EXPECT_EQ(large.size(), (QSizeF(piece.size) * 3.6).toSize());
    const QPixmap sharp = artwork(piece.art, 2.0);
    EXPECT_EQ(sharp.deviceIndependentSize().toSize(), piece.size);
    EXPECT_EQ(sharp.devicePixelRatio(), piece.hiDpi ? 2.0 : 1.0);
  }
  EXPECT_EQ(index, static_cast<int>(Art::FolderOpen) + 1);
}

TEST(Artwork, ProgramIconInEverySize) {
  for (int size : programIconSizes())
    EXPECT_EQ(QImage(programIconPath(size)).size(), QSize(size, size)) << size;
  const QIcon icon = programIcon();
  EXPECT_EQ(icon.availableSizes().size(), programIconSizes().size());
  EXPECT_EQ(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
}

TEST(Artwork, RotateCursorHasItsHotSpotOnTheDrawing) {
  const QImage image = artworkImage(Art::RotateCursor);
  ASSERT_TRUE(image.hasAlphaChannel());
  EXPECT_TRUE(image.rect().contains(kRotateCursorHotSpot));
  // The hot spot is marked, and the corners are see-through so only the arrow shows.
  EXPECT_GT(qAlpha(image.pixel(kRotateCursorHotSpot)), 128);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
  const QCursor cursor = rotateCursor();
  EXPECT_EQ(cursor.hotSpot(), kRotateCursorHotSpot);
  EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

TEST(Artwork, PreviewPhotographsAreOpaqueAndClearlyDifferent) {
  const QImage start = artworkImage(Art::PreviewStart), end = artworkImage(Art::PreviewEnd);
  EXPECT_FALSE(start.hasAlphaChannel());
  EXPECT_FALSE(end.hasAlphaChannel());
  // The preview shows the top 65 rows; an effect is only visible if those differ throughout.
  const QImage shownStart = start.copy(0, 0, 97, 65), shownEnd = end.copy(0, 0, 97, 65);
  EXPECT_GT(meanColourDistance(shownStart, shownEnd), 150);
}
