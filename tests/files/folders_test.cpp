#include "files/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <future>

#include "codecs/decodecancel.h"
#include "corpus/corpus.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filesystem.h"
#include "files/folderreader.h"
#include "picture/picturereader.h"
#include "support/fixtures.h"

using fixtures::writeAll;

namespace {

// A folder with subfolders, a hidden one, pictures and other files.
struct Tree {
  QTemporaryDir dir;
  QString root() const { return dir.path(); }
  Tree() {
    for (const char* sub : {"b10", "B2", "a", ".hidden"}) QDir(root()).mkdir(sub);
    for (const char* file : {"z.jpg", "x.txt", "y.BMP"}) writeAll(root() + "/" + file, "x");
    writeAll(root() + "/plain", "not a folder");
  }
};

}  // namespace

TEST(Folders, SubfoldersInNaturalOrderWithoutHiddenOnes) {
  Tree t;
  EXPECT_EQ(listSubfolders(t.root()), (QStringList{"a", "B2", "b10"}));
  EXPECT_EQ(listSubfolders(t.root() + "/a"), QStringList{});
  EXPECT_FALSE(listSubfolders(t.root() + "/gone").has_value());
  EXPECT_FALSE(listSubfolders(t.root() + "/plain/under-a-file").has_value());
  EXPECT_FALSE(listSubfolders(QString()).has_value());
}

// Folder names that are not UTF-8 (an old camera's Latin-1 "café") are listed, found and
// made like any other, and come back to the same bytes.
TEST(Folders, NamesThatAreNotUtf8) {
  fixtures::ScratchDir dir;
  const QByteArray root = QFile::encodeName(dir.path());
  ASSERT_EQ(::mkdir(root + "/caf\xE9", 0755), 0);
  ASSERT_EQ(::mkdir(root + "/B\xE4r 2", 0755), 0);
  ASSERT_EQ(::mkdir(root + "/.hidd\xE9n", 0755), 0);
  ASSERT_EQ(::symlink(root + "/caf\xE9", root + "/link \xE9"), 0);
  ASSERT_TRUE(corpus::writeRaw(dir.path(), "caf\xE9.jpg", "not a folder"));
  const QString cafe = dir.path() + "/" + decodedFileName("caf\xE9");

  const auto listed = listSubfolders(dir.path());
  ASSERT_TRUE(listed.has_value());
  QList<QByteArray> bytes;
  for (const QString& name : *listed) bytes << encodedPath(name);
  EXPECT_EQ(bytes, (QList<QByteArray>{"B\xE4r 2", "caf\xE9", "link \xE9"}));
  EXPECT_EQ(listSubfolders(cafe), QStringList{});

  EXPECT_TRUE(isFolder(cafe));
  EXPECT_FALSE(isFolder(cafe + ".jpg"));
  EXPECT_TRUE(pathExists(cafe + ".jpg"));
  EXPECT_EQ(nearestExistingFolder(cafe + "/gone"), cafe);
  const QString deeper = cafe + "/" + decodedFileName("\xE9t\xE9/x");
  EXPECT_TRUE(makeFolders(deeper));
  struct stat info {};
  EXPECT_EQ(::stat(root + "/caf\xE9/\xE9t\xE9/x", &info), 0);
  EXPECT_TRUE(createNewFile(deeper + "/probe"));
  EXPECT_FALSE(createNewFile(deeper + "/probe")) << "the name is taken now";
  EXPECT_FALSE(makeFolders(cafe + ".jpg/under-a-file"));

  const QString before = currentFolder();
  ASSERT_EQ(::chdir(root + "/caf\xE9"), 0);
  EXPECT_EQ(currentFolder(), cafe);
  EXPECT_EQ(absolutePath(decodedFileName("./\xE9t\xE9/../\xE9t\xE9")),
            cafe + "/" + decodedFileName("\xE9t\xE9"));
  ASSERT_EQ(::chdir(encodedPath(before)), 0);
}

TEST(Folders, CleanPathsAndLastNames) {
  const std::pair<const char*, const char*> clean[] = {
      {"/a/./b/../c/", "/a/c"},
      {"//a//b", "/a/b"},
      {"/..", "/"},
      {"/a/../..", "/"},
      {"/", "/"},
      {"a/b/..", "a"},
      {"a/..", "."},
      {"../a/../../b", "../../b"},
      {"./", "."},
      {"", ""},
      {"/a b/", "/a b"},
  };
  for (const auto& [path, expected] : clean) EXPECT_EQ(cleanPath(path), expected) << path;
  EXPECT_EQ(lastName("/a/b/c"), "c");
  EXPECT_EQ(lastName("/usr/bin/"), "bin");
  EXPECT_EQ(lastName("/"), "");
}

TEST(Folders, PathsUpAndDown) {
  Tree t;
  EXPECT_EQ(nearestExistingFolder(t.root() + "/a"), t.root() + "/a");
  EXPECT_EQ(nearestExistingFolder(t.root() + "/gone/deeper"), t.root());
  EXPECT_EQ(nearestExistingFolder(t.root() + "/plain/under-a-file"), t.root());
  EXPECT_EQ(nearestExistingFolder("relative/path"), "/");
  EXPECT_EQ(parentFolder("/a/b/c"), "/a/b");
  EXPECT_EQ(parentFolder("/a"), "/");
  EXPECT_EQ(parentFolder("/"), "/");
  EXPECT_EQ(childFolder("/", "b"), "/b");
  EXPECT_EQ(childFolder("/a", "b"), "/a/b");
  EXPECT_EQ(folderChain("/home/ann", "/home/ann/p/q"),
            (QStringList{"/home/ann", "/home/ann/p", "/home/ann/p/q"}));
  EXPECT_EQ(folderChain("/", "/a/b"), (QStringList{"/", "/a", "/a/b"}));
  EXPECT_EQ(folderChain("/media/a", "/media/ab"), QStringList{"/media/ab"});
  EXPECT_EQ(folderChain("/", "/"), QStringList{"/"});
}

TEST(FolderReader, ReadsContentsAndFallsBackToTheNearestParent) {
  Tree t;
  const FolderContents here = readFolderContents(t.root(), kPictureListPattern);
  EXPECT_TRUE(here.readable);
  EXPECT_EQ(here.folder, t.root());
  EXPECT_EQ(here.subfolders, (QStringList{"a", "B2", "b10"}));
  EXPECT_EQ(here.files, (QStringList{"y.BMP", "z.jpg"}));
  EXPECT_EQ(readFolderContents(t.root(), "*.*").files,
            (QStringList{"plain", "x.txt", "y.BMP", "z.jpg"}));

  const FolderContents gone = readFolderContents(t.root() + "/gone/deeper", "*.*");
  EXPECT_EQ(gone.asked, t.root() + "/gone/deeper");
  EXPECT_EQ(gone.folder, t.root());
  EXPECT_TRUE(gone.readable);
}

// Only the latest request is answered, on the interface thread, however the threads finish.
TEST(FolderReader, DeliversOnlyTheLatestAnswer) {
  Tree t;
  FolderReader reader;
  QStringList answered;
  QEventLoop loop;
  QObject::connect(&reader, &FolderReader::contentsRead, [&](const FolderContents& c) {
    answered << c.asked;
    loop.quit();
  });
  reader.read(t.root(), "*.*");
  reader.read(t.root() + "/a", "*.*");
  EXPECT_TRUE(reader.pending());
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a safety net, not a pause
  loop.exec();
  // Let the other thread's answer, if it comes later, arrive too: it must be dropped.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(answered, QStringList{t.root() + "/a"});
  EXPECT_FALSE(reader.pending());
}

// A reader that goes while a thread still reads must not hear from it.
TEST(FolderReader, GoesAwaySafelyWhileReading) {
  Tree t;
  auto reader = std::make_unique<FolderReader>();
  reader->read(t.root(), "*.*");
  reader.reset();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  SUCCEED();
}

namespace {

// Decodes at once, except the picture it is told to hold until released.
struct HeldDecoder {
  explicit HeldDecoder(QString path) : held(std::move(path)) {}
  QString held;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  PictureReader::Decoder decoder() {
    return [held = held, released = released](const QString& path, QSize) {
      if (path == held) released.wait();
      return fixtures::flatPicture({8, 8}, path == held ? Qt::red : Qt::blue);
    };
  }
};

}  // namespace

// While one picture decodes, newer requests replace each other; only the last one is answered.
TEST(PictureReader, AnswersOnlyTheLatestRequest) {
  HeldDecoder slow{"/slow.jpg"};
  PictureReader reader;
  reader.setDecoder(slow.decoder());
  QStringList answered;
  QEventLoop loop;
  QObject::connect(&reader, &PictureReader::pictureRead, [&](const QString& path, const QImage&) {
    answered << path;
    loop.quit();
  });
  reader.read("/slow.jpg", {8, 8});
  reader.read("/skipped.jpg", {8, 8});
  reader.read("/last.jpg", {8, 8});
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(answered.isEmpty());
  EXPECT_TRUE(reader.pending());
  slow.release.set_value();
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a safety net, not a pause
  loop.exec();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(answered, QStringList{"/last.jpg"});
  EXPECT_FALSE(reader.pending());

  // One decode at a time: by the time the next answer comes, the cancelled one was done.
  reader.read("/cancelled.jpg", {8, 8});
  reader.cancel();
  EXPECT_FALSE(reader.pending());
  reader.read("/next.jpg", {8, 8});
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(answered, (QStringList{"/last.jpg", "/next.jpg"}));
}

// A picture superseded while it decodes stops at the decoder's next checkpoint, so the one
// pressed after it is not kept waiting behind it.
TEST(PictureReader, APictureSupersededWhileDecodingStopsPartWay) {
  PictureReader reader;
  std::atomic<bool> stopped{false};
  reader.setDecoder([&](const QString& path, QSize) {
    if (path == "/large.jpg") {
      // A decode's checkpoints; a bound instead of a hang should it never be told.
      for (int i = 0; i < 20'000 && !decodeCancelled(); ++i) QThread::msleep(1);
      stopped = decodeCancelled();
    }
    return fixtures::flatPicture({8, 8}, Qt::blue);
  });
  QStringList answered;
  QEventLoop loop;
  QObject::connect(&reader, &PictureReader::pictureRead, [&](const QString& path, const QImage&) {
    answered << path;
    loop.quit();
  });
  reader.read("/large.jpg", {8, 8});
  reader.read("/next.jpg", {8, 8});
  QTimer::singleShot(30000, &loop, &QEventLoop::quit);  // a safety net, not a pause
  loop.exec();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(answered, QStringList{"/next.jpg"});
}

// A reader that goes while its picture still decodes must not hear from it.
TEST(PictureReader, GoesAwaySafelyWhileDecoding) {
  HeldDecoder slow{"/slow.jpg"};
  auto reader = std::make_unique<PictureReader>();
  reader->setDecoder(slow.decoder());
  reader->read("/slow.jpg", {8, 8});
  reader.reset();
  slow.release.set_value();
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  SUCCEED();
}
