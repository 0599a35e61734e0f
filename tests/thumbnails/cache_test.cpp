#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "files/filelist.h"
#include "files/filestamp.h"
#include "support/fixtures.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailmark.h"

namespace {

QImage someThumbnail() {
  return fixtures::flatPicture({133, 100}, Qt::green);
}

QStringList everyFile(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Stores a thumbnail of a picture of the folder the cache serves, stamped as its picture is now.
bool storeFor(ThumbnailCache& cache, const QString& name, const QImage& thumbnail) {
  const QString folder = cache.pictureFolder();
  return cache.store(cache.originOf(folder, name), thumbnail,
                     fileStamp(folder + '/' + name).modifiedNs);
}

void setModified(const QString& path, qint64 seconds) {
  const timespec times[2] = {{0, UTIME_OMIT}, {time_t(seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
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

  const QString pictures = root.path() + "/pictures";
  QDir().mkpath(pictures);
  fixtures::writeAll(pictures + "/old.jpg", "x");
  ThumbnailCache cache(folder);
  ASSERT_TRUE(cache.prepare(pictures, {"beach.jpg", "dunes.bmp", "new.jpg", "old.jpg"}));
  // Of our thumbnails only the exact names stay; files not of ours are left alone.
  EXPECT_EQ(everyFile(folder), (QStringList{"beach.jpg", "notes.txt", "old.jpg"}));
  EXPECT_EQ(cache.names(), (QStringList{"beach.jpg", "old.jpg"}));
  EXPECT_TRUE(loadCachedThumbnail(cache.lookup("old.jpg")).isNull()) << "not read as ours";
  EXPECT_TRUE(cache.read("old.jpg").isNull());
  EXPECT_FALSE(storeFor(cache, "old.jpg", someThumbnail())) << "nor replaced";

  // Given another picture folder, the cache keeps none of the first one's thumbnails.
  ASSERT_TRUE(cache.prepare(root.path(), {"beach.jpg", "old.jpg"}));
  EXPECT_EQ(everyFile(folder), (QStringList{"notes.txt", "old.jpg"}));

  ThumbnailCache fresh(root.path() + "/made/on/demand");
  EXPECT_TRUE(fresh.prepare(pictures, {}));
  EXPECT_TRUE(QDir(fresh.folder()).exists());
}

TEST(ThumbnailCache, LookupIgnoresCaseAndStoreWritesAWholeBitmap) {
  QTemporaryDir root;
  const QString folder = root.path() + "/thumbnails";
  fixtures::writeAll(root.path() + "/BEACH.JPG", "the picture");
  ThumbnailCache cache(folder);
  ASSERT_TRUE(cache.prepare(root.path(), {"BEACH.JPG"}));
  EXPECT_TRUE(cache.lookup("Beach.jpg").isEmpty());

  ASSERT_TRUE(storeFor(cache, "BEACH.JPG", someThumbnail()));
  EXPECT_EQ(cache.names(), QStringList{"BEACH.JPG"});
  EXPECT_EQ(cache.lookup("beach.jpg"), folder + "/BEACH.JPG");
  // Nothing but the thumbnail is left in the folder, and it is a bitmap whatever its name.
  EXPECT_EQ(everyFile(folder), QStringList{"BEACH.JPG"});
  EXPECT_TRUE(fixtures::readAll(folder + "/BEACH.JPG").startsWith("BM"));
  const QImage back = cache.read("BEACH.JPG");
  ASSERT_EQ(back.size(), QSize(133, 100));
  EXPECT_EQ(back.pixelColor(100, 80), QColor(Qt::green));
}

// The thumbnail carries its picture's modification time as its own: a picture replaced or
// edited under its name is not shown its old thumbnail.
TEST(ThumbnailCache, AThumbnailIsReadOnlyWhileItsPictureIsAsItWasMade) {
  QTemporaryDir root;
  const QString picture = root.path() + "/IMG_0001.JPG";
  fixtures::writeAll(picture, "first photo");
  setModified(picture, 1'000'000'000);
  ThumbnailCache cache(root.path() + "/thumbnails");
  ASSERT_TRUE(cache.prepare(root.path(), {"IMG_0001.JPG"}));
  ASSERT_TRUE(storeFor(cache, "IMG_0001.JPG", someThumbnail()));
  EXPECT_EQ(fileStamp(cache.lookup("IMG_0001.JPG")).modifiedNs, 1'000'000'000LL * 1'000'000'000);
  EXPECT_FALSE(cache.read("IMG_0001.JPG").isNull());

  fixtures::writeAll(picture, "another photo, same name");
  setModified(picture, 1'000'000'001);
  EXPECT_TRUE(cache.read("IMG_0001.JPG").isNull());
  ASSERT_TRUE(storeFor(cache, "IMG_0001.JPG", someThumbnail()));
  EXPECT_FALSE(cache.read("IMG_0001.JPG").isNull());

  ASSERT_TRUE(QFile::remove(picture));
  EXPECT_TRUE(cache.read("IMG_0001.JPG").isNull()) << "no picture, no thumbnail";
}

// A result is stored only in the cache state its making started in: not after the cache was
// emptied, not for a folder the cache no longer serves.
TEST(ThumbnailCache, AResultStartedBeforeTheCacheChangedIsNotStored) {
  QTemporaryDir root;
  const QString first = root.path() + "/first", second = root.path() + "/second";
  QDir().mkpath(first);
  QDir().mkpath(second);
  const QString folder = root.path() + "/thumbnails";
  ThumbnailCache cache(folder);
  ASSERT_TRUE(cache.prepare(first, {"a.jpg"}));

  const ThumbnailOrigin beforeClearing = cache.originOf(first, "a.jpg");
  cache.empty();
  EXPECT_FALSE(cache.store(beforeClearing, someThumbnail(), 0));

  const ThumbnailOrigin ofTheFirst = cache.originOf(first, "a.jpg");
  ASSERT_TRUE(cache.prepare(second, {"a.jpg"}));
  EXPECT_FALSE(cache.store(ofTheFirst, someThumbnail(), 0));
  EXPECT_FALSE(cache.store(cache.originOf(first, "a.jpg"), someThumbnail(), 0));
  EXPECT_TRUE(everyFile(folder).isEmpty());
  EXPECT_TRUE(cache.store(cache.originOf(second, "a.jpg"), someThumbnail(), 0));
}

TEST(ThumbnailCache, AFailedWriteLeavesNoFile) {
  QTemporaryDir root;
  const QString folder = root.path() + "/thumbnails";
  ThumbnailCache cache(folder);
  ASSERT_TRUE(cache.prepare(root.path(), {}));
  EXPECT_FALSE(storeFor(cache, "empty.jpg", QImage()));
  EXPECT_FALSE(storeFor(cache, "../escape.jpg", someThumbnail()));
  // The folder goes away under the cache: the write fails and nothing appears anywhere.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  fixtures::writeAll(folder, "a file now");
  EXPECT_FALSE(storeFor(cache, "late.jpg", someThumbnail()));
  EXPECT_EQ(everyFile(root.path()), QStringList{"thumbnails"});
  EXPECT_TRUE(cache.names().isEmpty());
}

TEST(ThumbnailCache, WithoutAWritableFolderThereIsNoCache) {
  QTemporaryDir root;
  // A folder under a regular file cannot be made, even by root.
  fixtures::writeAll(root.path() + "/program", "not a folder");
  ThumbnailCache blocked(root.path() + "/program/thumbnails");
  EXPECT_FALSE(blocked.prepare(root.path(), {"a.jpg"}));
  EXPECT_FALSE(storeFor(blocked, "a.jpg", someThumbnail()));

  // Never prepared (the settings live on the CD profile): no lookups, no writes.
  const QString folder = root.path() + "/thumbnails";
  QDir().mkpath(folder);
  fixtures::writeAll(folder + "/a.jpg", "x");
  ThumbnailCache unprepared(folder);
  EXPECT_FALSE(unprepared.usable());
  EXPECT_TRUE(unprepared.lookup("a.jpg").isEmpty());
  EXPECT_TRUE(unprepared.read("a.jpg").isNull());
  EXPECT_FALSE(unprepared.store(unprepared.originOf(root.path(), "b.jpg"), someThumbnail(), 0));
  EXPECT_EQ(everyFile(root.path()), QStringList{"program"});
  EXPECT_EQ(everyFile(folder), QStringList{"a.jpg"});
}
