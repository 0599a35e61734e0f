// The whole-file writer at names that are links: whatever the link leads to stays as it was,
// and the program's file takes the link's place.
#include "platform/wholefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "support/fixtures.h"

namespace {

bool isRegular(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

void link(const QString& target, const QString& name) {
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()),
            0);
}

}  // namespace

TEST(WholeFile, ALinkAtTheNameIsReplacedAndNeverWrittenThrough) {
  struct Case {
    const char* name;
    std::function<bool(const QString&, const QString&)> write;  // (path, a source file)
  };
  const Case cases[] = {
      {"durable", [](const QString& p, const QString&) { return writeWhole(p, "ours"); }},
      {"scratch",
       [](const QString& p, const QString&) { return writeWhole(p, "ours", WriteMode::Scratch); }},
      {"copy", [](const QString& p, const QString& s) { return copyWhole(s, p, 1024); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::ScratchDir dir;
    const QString outside = dir.path() + "/outside", mine = dir.path() + "/mine";
    QDir().mkpath(outside);
    QDir().mkpath(mine);
    fixtures::writeAll(outside + "/victim", "someone else's");
    QFile(outside + "/victim").setPermissions(QFileDevice::ReadOwner);  // even one we cannot write
    fixtures::writeAll(mine + "/source", "ours");
    link(outside + "/victim", mine + "/to-file");
    link(outside + "/missing", mine + "/dangling");
    link(outside, mine + "/to-folder");
    for (const char* name : {"to-file", "dangling", "to-folder"}) {
      SCOPED_TRACE(name);
      const QString path = mine + "/" + name;
      EXPECT_TRUE(c.write(path, mine + "/source"));
      EXPECT_TRUE(isRegular(path));
      EXPECT_EQ(fixtures::readAll(path), "ours");
      EXPECT_TRUE(QFileInfo(path).permissions() & QFileDevice::WriteOwner) << "not the target's";
    }
    EXPECT_EQ(fixtures::readAll(outside + "/victim"), "someone else's");
    EXPECT_FALSE(QFileInfo::exists(outside + "/missing"));
    EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden), QStringList{"victim"});
    EXPECT_EQ(QDir(mine).entryList(QDir::Files | QDir::Hidden).size(), 4) << "no temporary left";
  }
}

// The names of the writer's own temporaries, and only those: a dot, the file's name, a dot
// and a 64-bit number in lower-case base 36, zero-padded to 13 digits (as earlier runs wrote
// it, unpadded, it counts from ten digits on: shorter ones are too rare to be ours).
TEST(WholeFile, TemporaryNamesHaveExactlyTheWritersForm) {
  const struct {
    const char* name;
    bool ours;
  } cases[] = {
      {".timing.txt.3w5e11264sgsf", true},  // the largest number
      {".timing.txt.1a2b3c4d5e", true},
      {".basemainpicture.bmp.k2j4h5g6f7d8", true},
      {".a.b.cdefghijkl", true},             // the file "a.b"
      {"..hidden.k2j4h5g6f7d8", true},       // the file ".hidden"
      {".timing.txt.3w5e11264sgsg", false},  // beyond 64 bits
      {".timing.txt.13w5e11264sgsf", false},
      {".timing.txt.Ab12Cd", false},  // upper case, and short
      {".timing.txt.K2J4H5G6F7D8", false},
      {".timing.txt.0000000000001", true},  // padded
      {".timing.txt.0k2j4h5g6f7", false},   // a leading zero, yet not padded in full
      {".timing.txt.abc", false},
      {".a.b.c", false},
      {".timing.txt.", false},
      {".timing.txt", false},
      {".hidden", false},
      {"timing.txt", false},
      {"timing.txt.k2j4h5g6f7d8", false},  // not hidden
      {"..k2j4h5g6f7d8", false},           // no file name
      {"...k2j4h5g6f7d8", false},          // the file "."
      {"....k2j4h5g6f7d8", false},         // the file ".."
      {".k2j4h5g6f7d8", false},
      {".timing.txt.k2j4h5-6f7d8", false},
      {"", false},
      {".", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWholeFileTemporary(c.name), c.ours) << c.name;
}

// The writer's temporaries, caught in the middle of their writes, are what the test above
// calls ours: the two cannot drift apart unnoticed.
TEST(WholeFile, TheWritersOwnTemporariesAreRecognised) {
  fixtures::ScratchDir dir;
  const QString target = dir.path() + "/slide é.bmp";
  for (int i = 0; i < 20; ++i) {
    QStringList hidden;
    ASSERT_TRUE(writeWhole(
        target,
        [&](QIODevice& file) {
          hidden = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
          return writeAll(file, "bitmap");
        },
        WriteMode::Scratch));
    hidden.removeAll("slide é.bmp");
    ASSERT_EQ(hidden.size(), 1) << "the temporary beside the target";
    const QString temporary = hidden[0];
    EXPECT_TRUE(temporary.startsWith(".slide é.bmp.")) << temporary.toStdString();
    EXPECT_EQ(temporary.size(), QString(".slide é.bmp.").size() + 13);
    EXPECT_TRUE(isWholeFileTemporary(QFile::encodeName(temporary))) << temporary.toStdString();
  }
}
