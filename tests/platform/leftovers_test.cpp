// Leftover temporaries of cut-short writes go; nothing else in the folder is touched.
#include "platform/leftovers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "support/fixtures.h"

namespace {

// ASSERT in a void helper ends only this helper, not the test, so a failure here is reported with
// the path.
void age(const QString& path, const QDateTime& when) {
  ASSERT_TRUE(fixtures::setChangedTime(path, when)) << path.toStdString();
}

// Every entry, hidden and system ones included, in name order, so any removal shows in a
// comparison.
QStringList namesIn(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(Leftovers, OnlyOurOldTemporariesGo) {
  fixtures::ScratchDir dir;
  const QString f = dir.path();
  // Everything changed before "start" and named in the writer's form counts as a leftover of an
  // earlier run.
  const QDateTime start = QDateTime::currentDateTimeUtc();
  const QDateTime hourAgo = start.addSecs(-3600);
  // The writer's form: a dot, the file's name, a dot, and a base-36 number of ten to thirteen
  // lower-case digits.
  const QStringList oldOurs = {".timing.txt.3w5e11264sgsf", ".pic.jpg.00k2j4h5g6f7d",
                               ".pic.jpg.1a2b3c4d5e"};
  // Near misses: no number, too few digits, upper case, not hidden, or no dot before the name.
  const QStringList oldOthers = {".hidden", "timing.txt",      ".timing.txt.",
                                 ".a.b.c",  ".pic.jpg.Ab12Cd", "pic.jpg.1a2b3c4d5e"};
  for (const QString& name : oldOurs + oldOthers) {
    fixtures::writeAll(f + "/" + name, "x");
    age(f + "/" + name, hourAgo);
  }
  // Ours by name, but changed after "start", so it is still being written and must stay.
  fixtures::writeAll(f + "/.now.txt.1a2b3c4d5e6f7", "being written");  // ours, from this run
  // Named as ours, but not regular files: a link (to an old file of the user), a folder
  // holding one of ours, and a FIFO.
  ASSERT_EQ(::symlink("timing.txt", QFile::encodeName(f + "/.link.txt.1a2b3c4d5e6f7").constData()),
            0);
  age(f + "/.link.txt.1a2b3c4d5e6f7", hourAgo);
  QDir(f).mkdir(".sub.1a2b3c4d5e6f7");
  fixtures::writeAll(f + "/.sub.1a2b3c4d5e6f7/.deep.txt.1a2b3c4d5e6f7", "x");
  age(f + "/.sub.1a2b3c4d5e6f7/.deep.txt.1a2b3c4d5e6f7", hourAgo);
  // The folder is aged after its content, since writing into it changes its own time.
  age(f + "/.sub.1a2b3c4d5e6f7", hourAgo);
  ASSERT_EQ(::mkfifo(QFile::encodeName(f + "/.fifo.1a2b3c4d5e6f7").constData(), 0600), 0);
  age(f + "/.fifo.1a2b3c4d5e6f7", hourAgo);
  const QStringList before = namesIn(f);

  // The count returned is the number of files removed: the three old temporaries only.
  EXPECT_EQ(removeLeftoverTemporaries(f, start), int(oldOurs.size()));
  QStringList expected = before;
  for (const QString& name : oldOurs) expected.removeAll(name);
  EXPECT_EQ(namesIn(f), expected);
  EXPECT_EQ(namesIn(f + "/.sub.1a2b3c4d5e6f7"), QStringList{".deep.txt.1a2b3c4d5e6f7"});
  EXPECT_EQ(fixtures::readAll(f + "/timing.txt"), "x") << "the link's target stays";

  EXPECT_EQ(removeLeftoverTemporaries(f, start), 0) << "a second sweep finds nothing";
  // A missing folder, a file and an empty path each give zero rather than failing.
  EXPECT_EQ(removeLeftoverTemporaries(f + "/gone", start), 0);
  EXPECT_EQ(removeLeftoverTemporaries(f + "/timing.txt", start), 0) << "a file, not a folder";
  EXPECT_EQ(removeLeftoverTemporaries(QString(), start), 0);
}
