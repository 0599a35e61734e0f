// The whole-file writer at names that are links, and in folders that are: whatever the link
// leads to stays as it was. Its temporaries, whatever the name, and what a full disk does.
#include "files/wholefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "files/filenames.h"
#include "files/ownfolders.h"
#include "support/fixtures.h"
#include "support/fulldisk.h"
#include "support/kavellines.h"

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

// The names of the writer's own temporaries, and only those: a dot, the file's name, the mark
// ".kavel-tmp-" and a 64-bit number in 13 digits of lower-case base 36. Names the user's own
// programs give (an epoch stamp after a dot, a date) are never taken for ours, nor are the
// unmarked temporaries of earlier versions: a leftover costs less than a lost file.
TEST(WholeFile, TemporaryNamesHaveExactlyTheWritersForm) {
  const struct {
    QByteArray name;
    bool ours;
  } cases[] = {
      {".timing.txt.kavel-tmp-3w5e11264sgsf", true},
      {".timing.txt.kavel-tmp-0000000000001", true},
      {"..hidden.kavel-tmp-k2j4h5g6f7d8a", true},                        // the file ".hidden"
      {"." + QByteArray(230, 'n') + ".kavel-tmp-k2j4h5g6f7d8a", true},   // 255 bytes
      {"." + QByteArray(231, 'n') + ".kavel-tmp-k2j4h5g6f7d8a", false},  // longer than a name
      {".trip.1700000000", false},
      {".album.db.2024061512", false},
      {".timing.txt.3w5e11264sgsf", false},  // an earlier version's
      {".timing.txt.1a2b3c4d5e", false},
      {".timing.txt.kavel-tmp-K2J4H5G6F7D8A", false},
      {".timing.txt.kavel-tmp-k2j4h5g6f7d8", false},    // 12 digits
      {".timing.txt.kavel-tmp-k2j4h5g6f7d8ab", false},  // 14 digits
      {".timing.txt.kavel-tmp-k2j4h5-6f7d8", false},
      {".timing.txt.kavel-tmp-", false},
      {"timing.txt.kavel-tmp-k2j4h5g6f7d8a", false},  // not hidden
      {".kavel-tmp-k2j4h5g6f7d8a", false},            // no file name
      {".timing.txt", false},
      {"", false},
      {".", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWholeFileTemporary(c.name), c.ours) << c.name.data();
}

// The temporary's name is cut to fit a name's 255 bytes, between characters; the file's own name
// is never cut.
TEST(WholeFile, ATemporaryNameFitsWhateverTheFilesNameIsLong) {
  const QByteArray e = "\xC3\xA9";  // two bytes
  const struct {
    QByteArray name;
    qsizetype kept;  // bytes of the name the temporary keeps
  } cases[] = {
      {"timing.txt", 10},
      {QByteArray(230, 'n'), 230},
      {QByteArray(231, 'n'), 230},
      {QByteArray(255, 'n'), 230},
      {QByteArray(229, 'n') + e + "x.jpg", 229},  // "é" would be cut in two
      {QByteArray(228, 'n') + e + "x.jpg", 230},
  };
  for (const auto& c : cases) {
    const QByteArray temporary = wholeFileTemporaryName(c.name, 42);
    EXPECT_LE(temporary.size(), 255) << c.name.size();
    EXPECT_EQ(temporary, "." + c.name.left(c.kept) + ".kavel-tmp-" + QByteArray(11, '0') + "16");
    EXPECT_TRUE(isWholeFileTemporary(temporary));
  }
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
    EXPECT_TRUE(temporary.startsWith(".slide é.bmp.kavel-tmp-")) << temporary.toStdString();
    EXPECT_EQ(temporary.size(), QString(".slide é.bmp.kavel-tmp-").size() + 13);
    EXPECT_TRUE(isWholeFileTemporary(QFile::encodeName(temporary))) << temporary.toStdString();
  }
}

// A link in the place of a folder of the program's own leads to a folder of the user's: no file
// is written, copied or removed through it, and that is said once. A folder of the user's (a
// picture's, for a turn) is followed.
TEST(WholeFile, ALinkInThePlaceOfOurFolderIsNeverWrittenThrough) {
  fixtures::ScratchDir dir;
  const QString outside = dir.path() + "/outside", ours = dir.path() + "/settings";
  QDir().mkpath(outside);
  fixtures::writeAll(outside + "/timing.txt", "the user's");
  fixtures::writeAll(dir.path() + "/source", "ours");
  link(outside, ours);
  KavelLines log;
  const struct {
    const char* name;
    std::function<bool(const QString&)> act;
  } cases[] = {
      {"durable", [](const QString& p) { return writeWhole(p, "ours"); }},
      {"scratch", [](const QString& p) { return writeWhole(p, "ours", WriteMode::Scratch); }},
      {"copy", [&](const QString& p) { return copyWhole(dir.path() + "/source", p, 1024); }},
      {"remove", [](const QString& p) { return removeOwnFile(p); }},
  };
  for (const auto& c : cases) {
    for (const char* name : {"timing.txt", "new.txt"}) {
      SCOPED_TRACE(std::string(c.name) + " " + name);
      EXPECT_FALSE(c.act(ours + "/" + name));
      EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::Hidden), QStringList{"timing.txt"});
      EXPECT_EQ(fixtures::readAll(outside + "/timing.txt"), "the user's");
    }
  }
  EXPECT_EQ(log.containing("a link stands in the place of the folder").size(), 1)
      << log.lines().join('\n').toStdString();
  EXPECT_TRUE(ownFolderIsLink(ours));
  EXPECT_FALSE(ownFolderIsLink(outside));

  WholeFileRules picture;
  picture.usersFolder = true;
  EXPECT_EQ(writeWholeFile(
                ours + "/turned.jpg", [](QIODevice& f) { return writeAll(f, "x"); }, picture),
            WholeFileOutcome::Written);
  EXPECT_EQ(fixtures::readAll(outside + "/turned.jpg"), "x");
}

// Names of up to 255 bytes, the most a name may have, are written under a temporary that fits;
// the file keeps its whole name.
TEST(WholeFile, NamesOfEveryLengthAreWritten) {
  fixtures::ScratchDir dir;
  for (const int length : {5, 200, 230, 241, 254, 255}) {
    const QByteArray name = QByteArray(length - 4, 'n') + ".jpg";
    const QString path = dir.path() + "/" + decodedFileName(name);
    ASSERT_TRUE(writeWhole(path, "whole")) << length;
    EXPECT_EQ(fixtures::readAll(path), "whole") << length;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << length;
    QFile::remove(path);
  }
}

// A write that fills the disk part-way says why in the system's own words.
TEST(WholeFile, AFullDiskIsNamedInTheLog) {
  fixtures::ScratchDir dir;
  SmallDisk disk(dir.path() + "/disk");
  SKIP_UNLESS_MOUNTED(disk);
  KavelLines log;
  const QByteArray large(256 * 1024, 'x');  // four times the disk
  EXPECT_FALSE(writeWhole(dir.path() + "/disk/slide.bmp", large));
  const QStringList lines = log.containing("slide.bmp");
  ASSERT_EQ(lines.size(), 1) << log.lines().join('\n').toStdString();
  EXPECT_TRUE(lines[0].contains("No space left on device")) << lines[0].toStdString();
  EXPECT_EQ(QDir(dir.path() + "/disk").entryList(QDir::Files | QDir::Hidden), QStringList{})
      << "no temporary left";
}
