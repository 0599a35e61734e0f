// Leftover temporaries of cut-short writes go; nothing else in the folder is touched.
#include "files/leftovers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "files/wholefile.h"
#include "support/fixtures.h"

namespace {

void age(const QString& path, const QDateTime& when) {
  ASSERT_TRUE(fixtures::setChangedTime(path, when)) << path.toStdString();
}

QStringList namesIn(const QString& folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Ours are the names the whole-file writer gives (wholefile.h); a user's hidden files named
// much like them (an epoch stamp, a date, an earlier version's temporary) stay.
TEST(Leftovers, OnlyOurOldTemporariesGo) {
  fixtures::ScratchDir dir;
  const QString f = dir.path();
  const QDateTime start = QDateTime::currentDateTimeUtc();
  const QDateTime hourAgo = start.addSecs(-3600);
  auto ours = [](const QByteArray& name, quint64 n) {
    return QString::fromUtf8(wholeFileTemporaryName(name, n));
  };
  const QStringList oldOurs = {ours("timing.txt", 1), ours("pic.jpg", ~0ull),
                               ours(QByteArray(250, 'n'), 77)};
  const QStringList oldOthers = {".hidden",
                                 "timing.txt",
                                 ".trip.1700000000",
                                 ".album.db.2024061512",
                                 ".timing.txt.3w5e11264sgsf",
                                 ".a.b.c",
                                 "pic.jpg.kavel-tmp-0000000000001"};
  for (const QString& name : oldOurs + oldOthers) {
    fixtures::writeAll(f + "/" + name, "x");
    age(f + "/" + name, hourAgo);
  }
  const QString now = ours("now.txt", 5);
  fixtures::writeAll(f + "/" + now, "being written");  // ours, from this run
  // Named as ours, but not regular files: a link (to an old file of the user), a folder
  // holding one of ours, and a FIFO.
  const QString link = ours("link.txt", 6), sub = ours("sub", 7), deep = ours("deep.txt", 8),
                fifo = ours("fifo", 9);
  ASSERT_EQ(::symlink("timing.txt", QFile::encodeName(f + "/" + link).constData()), 0);
  age(f + "/" + link, hourAgo);
  QDir(f).mkdir(sub);
  fixtures::writeAll(f + "/" + sub + "/" + deep, "x");
  age(f + "/" + sub + "/" + deep, hourAgo);
  age(f + "/" + sub, hourAgo);
  ASSERT_EQ(::mkfifo(QFile::encodeName(f + "/" + fifo).constData(), 0600), 0);
  age(f + "/" + fifo, hourAgo);
  const QStringList before = namesIn(f);

  EXPECT_EQ(removeLeftoverTemporaries(f, start), int(oldOurs.size()));
  QStringList expected = before;
  for (const QString& name : oldOurs) expected.removeAll(name);
  EXPECT_EQ(namesIn(f), expected);
  EXPECT_EQ(namesIn(f + "/" + sub), QStringList{deep});
  EXPECT_EQ(fixtures::readAll(f + "/timing.txt"), "x") << "the link's target stays";

  EXPECT_EQ(removeLeftoverTemporaries(f, start), 0) << "a second sweep finds nothing";
  EXPECT_EQ(removeLeftoverTemporaries(f + "/gone", start), 0);
  EXPECT_EQ(removeLeftoverTemporaries(f + "/timing.txt", start), 0) << "a file, not a folder";
  EXPECT_EQ(removeLeftoverTemporaries(QString(), start), 0);
}
