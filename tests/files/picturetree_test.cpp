// Listing a folder with its subfolders: the walk's order, what it passes over, names that are
// not UTF-8, its bound, and a library of 50,000 files.
#include "files/picturetree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "desktop/screenchoice.h"
#include "files/filenames.h"
#include "support/fixtures.h"

namespace {

// Empty files are enough: the walk goes by names and kinds, never by content.
void touch(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path.constData();
  ::close(fd);
}

void folder(const QByteArray& path) {
  ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << path.constData();
}

QList<QByteArray> bytesOf(const QStringList& names) {
  QList<QByteArray> bytes;
  for (const QString& name : names) bytes << encodedPath(name);
  return bytes;
}

}  // namespace

TEST(PictureTree, WalksDepthFirstAndPassesOverLinksHiddenAndOwnFolders) {
  fixtures::ScratchDir dir;
  const QByteArray top = encodedPath(dir.path());
  for (const char* name :
       {"/2019", "/2019/Summer", "/Holiday", "/.cache", "/settings", "/backup", "/thumbnails",
        "/thumbnails-480x360", "/empty", "/caf\xE9", "/d1", "/d1/d2", "/d1/d2/d3", "/outside"})
    folder(top + name);
  for (const char* name :
       {"/b.jpg", "/a10.png", "/a9.png", "/notes.txt", "/2019/x.gif", "/2019/Summer/IMG_0001.jpg",
        "/Holiday/IMG_0001.jpg", "/.cache/c.jpg", "/settings/s.jpg", "/backup/k.jpg",
        "/thumbnails/t.jpg", "/thumbnails-480x360/t.jpg", "/caf\xE9/cr\xE8me.jpg", "/d1/one.jpg",
        "/d1/d2/two.jpg", "/d1/d2/d3/three.jpg", "/outside/o.jpg"})
    touch(top + name);
  // A link to a folder is not followed (one back up would never end); a link to a picture is.
  ASSERT_EQ(::symlink(top.constData(), (top + "/loop").constData()), 0);
  ASSERT_EQ(::symlink((top + "/outside").constData(), (top + "/Holiday/more").constData()), 0);
  ASSERT_EQ(::symlink((top + "/b.jpg").constData(), (top + "/Holiday/linked.jpg").constData()), 0);
  ::mkfifo((top + "/2019/pipe.jpg").constData(), 0644);

  // The program's own folders are passed over in the program's folder; depth 2 leaves out d3.
  EXPECT_EQ(
      bytesOf(listPictureTree(dir.path(), dir.path(), 2)),
      (QList<QByteArray>{"a9.png", "a10.png", "b.jpg", "2019/x.gif", "2019/Summer/IMG_0001.jpg",
                         "caf\xE9/cr\xE8me.jpg", "d1/one.jpg", "d1/d2/two.jpg",
                         "Holiday/IMG_0001.jpg", "Holiday/linked.jpg", "outside/o.jpg"}));
  EXPECT_EQ(bytesOf(listPictureTree(dir.path(), dir.path(), 0)),
            (QList<QByteArray>{"a9.png", "a10.png", "b.jpg"}))
      << "depth 0: the top alone";
  // Elsewhere "settings" and "backup" are the user's folders like any other.
  const QStringList elsewhere = listPictureTree(dir.path(), dir.path() + "/2019");
  EXPECT_TRUE(elsewhere.contains("backup/k.jpg"));
  EXPECT_TRUE(elsewhere.contains("thumbnails/t.jpg"));
  EXPECT_TRUE(elsewhere.contains("d1/d2/d3/three.jpg"));
}

// Each folder is handed on as soon as it is read, empty ones too, and the walk ends when asked.
TEST(PictureTree, HandsOnEachFolderAndStopsWhenAsked) {
  fixtures::ScratchDir dir;
  const QByteArray top = encodedPath(dir.path());
  for (const char* name : {"/a", "/b", "/c"}) folder(top + name);
  for (const char* name : {"/top.jpg", "/a/1.jpg", "/c/3.jpg"}) touch(top + name);
  QStringList seen;
  walkPictureTree(dir.path(), QString(), [&](const PictureTreeFolder& f) {
    seen << f.relative + ":" + f.pictures.join(',');
    return f.relative != "b";
  });
  EXPECT_EQ(seen, (QStringList{":top.jpg", "a:a/1.jpg", "b:"}));
  EXPECT_TRUE(listPictureTree(dir.path() + "/missing", QString()).isEmpty());
}

// 50,000 files in 500 folders: all listed, folder by folder in order, the names relative.
TEST(PictureTree, FiftyThousandFilesInFiveHundredFolders) {
  fixtures::ScratchDir dir;
  const QByteArray top = encodedPath(dir.path());
  for (int f = 0; f < 500; ++f) {
    const QByteArray sub = top + "/" + QByteArray::number(f);
    folder(sub);
    for (int i = 0; i < 100; ++i) touch(sub + "/IMG_" + QByteArray::number(i) + ".jpg");
  }
  const QStringList listed = listPictureTree(dir.path(), QString());
  ASSERT_EQ(listed.size(), 50000);
  EXPECT_EQ(listed.front(), "0/IMG_0.jpg");
  EXPECT_EQ(listed[100], "1/IMG_0.jpg");
  EXPECT_EQ(listed.back(), "499/IMG_99.jpg");
}

TEST(PictureTree, ThumbnailFoldersBelowTheCacheAreMadeNeverThroughALink) {
  fixtures::ScratchDir dir;
  const QByteArray top = encodedPath(dir.path());
  EXPECT_TRUE(makeFoldersBelow(dir.path(), "2019/Summer"));
  EXPECT_TRUE(makeFoldersBelow(dir.path(), "2019/Summer"));
  struct stat info {};
  EXPECT_EQ(::lstat((top + "/2019/Summer").constData(), &info), 0);
  folder(top + "/elsewhere");
  ASSERT_EQ(::symlink((top + "/elsewhere").constData(), (top + "/link").constData()), 0);
  touch(top + "/file");
  for (const char* refused : {"link/x", "file/x", "../up", "a//b", ""})
    EXPECT_FALSE(makeFoldersBelow(dir.path(), refused)) << refused;
  EXPECT_NE(::lstat((top + "/elsewhere/x").constData(), &info), 0)
      << "nothing made through the link";
}

TEST(ScreenChoice, AskedElseUnderThePointerElseThePrimary) {
  const QList<QRect> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    QList<QRect> screens;
    std::optional<int> asked;
    std::optional<QPoint> pointer;
    int primary;
    int chosen;
  };
  const Case cases[] = {
      {two, 1, QPoint(10, 10), 0, 1},      {two, {}, QPoint(2000, 500), 0, 1},
      {two, {}, QPoint(1919, 1079), 1, 0}, {two, 2, QPoint(2000, 5), 0, 1},
      {two, {}, std::nullopt, 1, 1},       {two, {}, QPoint(5000, 5000), 0, 0},
      {{}, 0, QPoint(0, 0), 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(screenToOpenOn(c.screens, c.asked, c.pointer, c.primary), c.chosen)
        << (c.asked ? *c.asked : -1);
}
