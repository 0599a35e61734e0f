#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/filelist.h"
#include "platform/thumbnailmark.h"
#include "support/fixtures.h"
#include "thumbnails/thumbnailcache.h"

namespace {

QImage someThumbnail() {
  return fixtures::flatPicture({133, 100}, Qt::green);
}

QStringList everyFile(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(ThumbnailCache, PreparingCreatesTheFolderAndPrunesNamesOfNoPictureExactly) {
  QTemporaryDir root;
  const QString folder = root.path() + "/thumbnails";
  QDir().mkpath(folder);
  for (const char* name : {"beach.jpg", "BEACH.JPG", "Dunes.bmp", "gone.gif"}) {
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeMarkedThumbnail(file, someThumbnail()));
  }
  // The user's own files: a text, and a picture named like none of the folder's.
  fixtures::writeAll(folder + "/notes.txt", "x");
  fixtures::flatPicture({133, 100}, Qt::red).save(folder + "/old.jpg", "BMP");

  ThumbnailCache cache(folder);
  ASSERT_TRUE(cache.prepare({"beach.jpg", "dunes.bmp", "new.jpg"}));
  // Of our thumbnails only the exact names stay; files not of ours are left alone.
  EXPECT_EQ(everyFile(folder), (QStringList{"beach.jpg", "notes.txt", "old.jpg"}));
  EXPECT_EQ(cache.names(), (QStringList{"beach.jpg", "old.jpg"}));
  EXPECT_TRUE(loadCachedThumbnail(cache.lookup("old.jpg")).isNull()) << "not read as ours";
  EXPECT_FALSE(cache.store("old.jpg", someThumbnail())) << "nor replaced";

  ThumbnailCache fresh(root.path() + "/made/on/demand");
  EXPECT_TRUE(fresh.prepare({}));
  EXPECT_TRUE(QDir(fresh.folder()).exists());
}

TEST(ThumbnailCache, LookupIgnoresCaseAndStoreWritesAWholeBitmap) {
  QTemporaryDir root;
  ThumbnailCache cache(root.path());
  ASSERT_TRUE(cache.open());
  EXPECT_TRUE(cache.lookup("Beach.jpg").isEmpty());

  ASSERT_TRUE(cache.store("BEACH.JPG", someThumbnail()));
  EXPECT_EQ(cache.names(), QStringList{"BEACH.JPG"});
  EXPECT_EQ(cache.lookup("beach.jpg"), root.path() + "/BEACH.JPG");
  // Nothing but the thumbnail is left in the folder, and it is a bitmap whatever its name.
  EXPECT_EQ(everyFile(root.path()), QStringList{"BEACH.JPG"});
  EXPECT_TRUE(fixtures::readAll(root.path() + "/BEACH.JPG").startsWith("BM"));
  const QImage back = loadCachedThumbnail(cache.lookup("beach.jpg"));
  ASSERT_EQ(back.size(), QSize(133, 100));
  EXPECT_EQ(back.pixelColor(100, 80), QColor(Qt::green));
}

TEST(ThumbnailCache, AFailedWriteLeavesNoFile) {
  QTemporaryDir root;
  const QString folder = root.path() + "/thumbnails";
  ThumbnailCache cache(folder);
  ASSERT_TRUE(cache.open());
  EXPECT_FALSE(cache.store("empty.jpg", QImage()));
  EXPECT_FALSE(cache.store("../escape.jpg", someThumbnail()));
  // The folder goes away under the cache: the write fails and nothing appears anywhere.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  fixtures::writeAll(folder, "a file now");
  EXPECT_FALSE(cache.store("late.jpg", someThumbnail()));
  EXPECT_EQ(everyFile(root.path()), QStringList{"thumbnails"});
  EXPECT_TRUE(cache.names().isEmpty());
}

TEST(ThumbnailCache, WithoutAWritableFolderThereIsNoCache) {
  QTemporaryDir root;
  // A folder under a regular file cannot be made, even by root.
  fixtures::writeAll(root.path() + "/program", "not a folder");
  ThumbnailCache blocked(root.path() + "/program/thumbnails");
  EXPECT_FALSE(blocked.prepare({"a.jpg"}));
  EXPECT_FALSE(blocked.store("a.jpg", someThumbnail()));

  // Never prepared (the settings live on the CD profile): no lookups, no writes.
  const QString folder = root.path() + "/thumbnails";
  QDir().mkpath(folder);
  fixtures::writeAll(folder + "/a.jpg", "x");
  ThumbnailCache unprepared(folder);
  EXPECT_FALSE(unprepared.usable());
  EXPECT_TRUE(unprepared.lookup("a.jpg").isEmpty());
  EXPECT_FALSE(unprepared.store("b.jpg", someThumbnail()));
  EXPECT_EQ(everyFile(root.path()), QStringList{"program"});
  EXPECT_EQ(everyFile(folder), QStringList{"a.jpg"});
}
