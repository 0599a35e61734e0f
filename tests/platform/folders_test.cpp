/*
 * Checks the folder helpers against a small temporary tree: listing subfolders, walking paths up
 * and down, and reading a folder's contents, both directly and through FolderReader. Each test
 * builds its own Tree. The FolderReader tests run an event loop, because its answers reach the
 * interface thread only through that loop.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/filelist.h"
#include "platform/folderreader.h"
#include "support/fixtures.h"

using fixtures::writeAll;

namespace {

// A folder with subfolders, a hidden one, pictures and other files.
struct Tree {
  // The folder and all it holds live as long as the Tree, so each test starts from the same fresh
  // contents.
  QTemporaryDir dir;
  QString root() const { return dir.path(); }
  Tree() {
    // These names make natural order, which ignores case and compares numbers by value, differ
    // from plain string order: "a", "B2", "b10" rather than "B2", "a", "b10"; ".hidden" must never
    // be listed.
    for (const char* sub : {"b10", "B2", "a", ".hidden"}) QDir(root()).mkdir(sub);
    for (const char* file : {"z.jpg", "x.txt", "y.BMP"}) writeAll(root() + "/" + file, "x");
    // "plain" is a file, so any path below it can never be a folder.
    writeAll(root() + "/plain", "not a folder");
  }
};

}  // namespace

TEST(Folders, SubfoldersInNaturalOrderWithoutHiddenOnes) {
  Tree t;
  EXPECT_EQ(listSubfolders(t.root()), (QStringList{"a", "B2", "b10"}));
  // An empty folder gives an empty list, while a missing path, a path under a file or an empty
  // string gives no value at all.
  EXPECT_EQ(listSubfolders(t.root() + "/a"), QStringList{});
  EXPECT_FALSE(listSubfolders(t.root() + "/gone").has_value());
  EXPECT_FALSE(listSubfolders(t.root() + "/plain/under-a-file").has_value());
  EXPECT_FALSE(listSubfolders(QString()).has_value());
}

TEST(Folders, PathsUpAndDown) {
  Tree t;
  EXPECT_EQ(nearestExistingFolder(t.root() + "/a"), t.root() + "/a");
  // The path is climbed until a folder exists: "/gone/deeper", then "/gone", then the root.
  EXPECT_EQ(nearestExistingFolder(t.root() + "/gone/deeper"), t.root());
  EXPECT_EQ(nearestExistingFolder(t.root() + "/plain/under-a-file"), t.root());
  // A relative path never matches an existing folder, so the climb ends at "/".
  EXPECT_EQ(nearestExistingFolder("relative/path"), "/");
  EXPECT_EQ(parentFolder("/a/b/c"), "/a/b");
  EXPECT_EQ(parentFolder("/a"), "/");
  // The root is its own parent.
  EXPECT_EQ(parentFolder("/"), "/");
  EXPECT_EQ(childFolder("/", "b"), "/b");
  EXPECT_EQ(childFolder("/a", "b"), "/a/b");
  EXPECT_EQ(folderChain("/home/ann", "/home/ann/p/q"),
            (QStringList{"/home/ann", "/home/ann/p", "/home/ann/p/q"}));
  EXPECT_EQ(folderChain("/", "/a/b"), (QStringList{"/", "/a", "/a/b"}));
  // "/media/ab" is not below "/media/a" despite the shared prefix, so the chain holds only the
  // target.
  EXPECT_EQ(folderChain("/media/a", "/media/ab"), QStringList{"/media/ab"});
  EXPECT_EQ(folderChain("/", "/"), QStringList{"/"});
}

TEST(FolderReader, ReadsContentsAndFallsBackToTheNearestParent) {
  Tree t;
  // The picture pattern keeps "y.BMP" and "z.jpg" whatever their case, and drops "x.txt" and
  // "plain".
  const FolderContents here = readFolderContents(t.root(), kPictureListPattern);
  EXPECT_TRUE(here.readable);
  EXPECT_EQ(here.folder, t.root());
  EXPECT_EQ(here.subfolders, (QStringList{"a", "B2", "b10"}));
  EXPECT_EQ(here.files, (QStringList{"y.BMP", "z.jpg"}));
  EXPECT_EQ(readFolderContents(t.root(), "*.*").files,
            (QStringList{"plain", "x.txt", "y.BMP", "z.jpg"}));

  // A missing folder falls back: "asked" keeps the request, "folder" names the nearest existing
  // parent that was read.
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
  // The second read replaces the first; only its answer, for "/a", may reach the handler.
  reader.read(t.root(), "*.*");
  reader.read(t.root() + "/a", "*.*");
  EXPECT_TRUE(reader.pending());
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a safety net, not a pause
  loop.exec();
  // Let the other thread's answer, if it comes later, arrive too: it must be dropped.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  // Exactly one answer, the latest, even if the first thread finished last.
  EXPECT_EQ(answered, QStringList{t.root() + "/a"});
  EXPECT_FALSE(reader.pending());
}

// A reader that goes while a thread still reads must not hear from it.
TEST(FolderReader, GoesAwaySafelyWhileReading) {
  Tree t;
  auto reader = std::make_unique<FolderReader>();
  reader->read(t.root(), "*.*");
  // The reader is destroyed mid-read; the events pumped next must not reach it.
  reader.reset();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  SUCCEED();
}
