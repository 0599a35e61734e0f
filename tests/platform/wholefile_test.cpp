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
