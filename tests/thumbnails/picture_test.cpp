/*
 * Tests turning one picture file into a 133 x 100 index thumbnail, and making a folder's missing
 * thumbnails in one batch. decodeThumbnailPicture reads the file and reports its size and whether
 * it could be read. composeThumbnail draws that result into the box and says whether the thumbnail
 * may be cached. makeMissingThumbnails runs the pair over a folder against a ThumbnailCache and
 * counts what it made, stretched and could not read.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/fixtures.h"
#include "thumbnails/thumbnailbatch.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailpicture.h"

using fixtures::savePicture;

namespace {
// Exact white, the box's background, compared with no tolerance.
bool isWhite(const QImage& image, int x, int y) {
  return image.pixelColor(x, y) == Qt::white;
}
// Red within a tolerance, since decoding and scaling shift the channels a little.
bool isRed(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
}  // namespace

TEST(ThumbnailPicture, ALandscapeFillsTheBoxBarATopAndLeftPixel) {
  QTemporaryDir dir;
  const QString path = savePicture(dir.path(), "wide.jpg", {640, 480}, Qt::red);
  const ThumbnailPicture picture = decodeThumbnailPicture(path);
  ASSERT_TRUE(picture.readable);
  EXPECT_EQ(picture.size, QSize(640, 480));
  EXPECT_EQ(picture.image.size(), QSize(134, 101));  // decoded at the size it is drawn

  const Thumbnail t = composeThumbnail(picture);
  EXPECT_TRUE(t.cache);
  ASSERT_EQ(t.image.size(), QSize(133, 100));
  // Only column 0 and row 0 stay white. (132, 1) and (40, 99), just inside the other edges, are
  // red.
  EXPECT_TRUE(isWhite(t.image, 0, 50) && isWhite(t.image, 66, 0));
  EXPECT_TRUE(isRed(t.image, 132, 99) && isRed(t.image, 132, 1) && isRed(t.image, 40, 99));
}

TEST(ThumbnailPicture, AnUprightPictureIsCentredOnWhite) {
  QTemporaryDir dir;
  const Thumbnail t = composeThumbnail(
      decodeThumbnailPicture(savePicture(dir.path(), "tall.bmp", {480, 640}, Qt::red)));
  EXPECT_TRUE(t.cache);
  // At 100 rows high, the 480 x 640 picture is about 75 columns wide. The checks place it in
  // columns 30 to 105, with white on both sides.
  EXPECT_TRUE(isWhite(t.image, 29, 50) && isWhite(t.image, 106, 50) && isWhite(t.image, 132, 50));
  EXPECT_TRUE(isRed(t.image, 30, 99) && isRed(t.image, 105, 50));
}

TEST(ThumbnailPicture, SmallPicturesAreStretchedAndNeverCached) {
  QTemporaryDir dir;
  // Each size has a side no larger than the box's: 133 x 100 matches the box, 100 is narrower and
  // 90 is lower.
  for (QSize size : {QSize(133, 100), QSize(100, 1000), QSize(1000, 90)}) {
    const Thumbnail t = composeThumbnail(
        decodeThumbnailPicture(savePicture(dir.path(), "small.bmp", size, Qt::red)));
    EXPECT_FALSE(t.cache) << size.width() << "x" << size.height();
    ASSERT_EQ(t.image.size(), QSize(133, 100));
    // Stretched over the whole box: no white anywhere.
    EXPECT_TRUE(isRed(t.image, 132, 99) && isRed(t.image, 132, 20) && isRed(t.image, 20, 99));
  }
  // One column wider than the box is enough for the thumbnail to be cached.
  EXPECT_TRUE(composeThumbnail(
                  decodeThumbnailPicture(savePicture(dir.path(), "ok.bmp", {134, 100}, Qt::red)))
                  .cache);
}

TEST(ThumbnailPicture, AnUnreadablePictureShowsAnEmptyBoxAndIsNotCached) {
  QTemporaryDir dir;
  const QString broken = dir.path() + "/broken.jpg";
  fixtures::writeAll(broken, QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
  const ThumbnailPicture picture = decodeThumbnailPicture(broken);
  EXPECT_FALSE(picture.readable);
  const Thumbnail t = composeThumbnail(picture);
  EXPECT_FALSE(t.cache);
  ASSERT_EQ(t.image.size(), QSize(133, 100));
  // The default ThumbnailPicture composes to the same box, so an unreadable file is drawn exactly
  // as no picture at all.
  EXPECT_EQ(t.image, composeThumbnail({}).image);
  EXPECT_TRUE(isWhite(t.image, 0, 0) && isWhite(t.image, 66, 50) && isWhite(t.image, 132, 99));
}

TEST(ThumbnailBatch, MakesEachMissingThumbnailOnceAndNeverSharesNamesAcrossFolders) {
  QTemporaryDir root;
  const QString first = root.path() + "/first", second = root.path() + "/second";
  QDir().mkpath(first);
  QDir().mkpath(second);
  savePicture(first, "a.jpg", {640, 480}, Qt::red);
  savePicture(first, "b.bmp", {400, 300}, Qt::blue);
  savePicture(first, "tiny.gif", {20, 20}, Qt::blue, "BMP");  // read by content
  fixtures::writeAll(first + "/broken.jpg", "no picture here");
  savePicture(second, "a.jpg", {640, 480}, Qt::blue);
  savePicture(second, "c.jpg", {640, 480}, Qt::blue);

  // One cache folder, shared by both folders' runs below.
  ThumbnailCache cache(root.path() + "/thumbnails");
  // Of the first folder's four files, only a.jpg and b.bmp are made and cached. The 20 x 20
  // tiny.gif is stretched, and broken.jpg is counted as unreadable.
  const ThumbnailBatch once = makeMissingThumbnails(first, cache, 2);
  EXPECT_EQ(once.made, 2);
  EXPECT_EQ(once.stretched, 1);
  EXPECT_EQ(once.unreadable, 1);
  EXPECT_EQ(cache.names(), (QStringList{"a.jpg", "b.bmp"}));
  // A second run over the same folder finds both thumbnails present and makes none.
  EXPECT_EQ(makeMissingThumbnails(first, cache, 2).made, 0);

  // The second folder's a.jpg is its own, not the first one's of the same name.
  const ThumbnailBatch other = makeMissingThumbnails(second, cache, 2);
  EXPECT_EQ(other.made, 2);
  EXPECT_EQ(other.present, 0);
  // Making the second folder's thumbnails leaves only its own names: b.bmp from the first folder
  // is gone.
  EXPECT_EQ(cache.names(), (QStringList{"a.jpg", "c.jpg"}));
  EXPECT_FALSE(isRed(cache.read("a.jpg"), 100, 80));
}
