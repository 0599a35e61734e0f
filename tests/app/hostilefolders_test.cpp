// Whole-program runs over folders that hold what the program did not make: the user's own
// files in folders named like the program's, and links where the program writes its files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDirIterator>

#include "app/startup.h"
#include "corpus/corpus.h"
#include "index/thumbnailindex.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"
#include "support/enumnames.h"
#include "support/fixtures.h"
#include "support/kavellines.h"

using fixtures::ProgramFixture;

namespace {

Program& start(ProgramFixture& f) {
  Program& p = f.make();
  p.startup->LoadMainWindow();
  p.thumbnailIndex->FinishPageThumbnails();
  return p;
}

// Every file under folder with its bytes; links as "-> target".
QMap<QString, QByteArray> contents(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
       it.hasNext();) {
    const QString path = it.next();
    const QFileInfo info(path);
    files[QDir(folder).relativeFilePath(path)] =
        info.isSymLink() ? "-> " + info.symLinkTarget().toUtf8() : fixtures::readAll(path);
  }
  return files;
}

bool isLink(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

// Photo folders often hold a "thumbnails", "backup" or "settings" folder of their own, and the
// program folder is the picture folder by default: a start, a prune, a backup, storing the
// global defaults and every exit choice leave the user's files there as they were.
TEST(HostileFolders, TheUsersFilesInFoldersNamedLikeOursSurviveEveryRun) {
  const QMap<QString, QByteArray> users = {
      {"thumbnails/my_holiday.jpg", corpus::jpegBytes({200, 150}, qRgb(0, 0, 255), false)},
      {"thumbnails/scan.bmp", corpus::bmpBytes({133, 100}, qRgb(0, 0, 255))},
      {"backup/only_here.jpg", corpus::jpegBytes({64, 48}, qRgb(0, 255, 0), false)},
      {"backup/readme.txt", "keep me"},
      {"settings/family_2019.jpg", corpus::jpegBytes({64, 48}, qRgb(255, 0, 0), false)},
      {"settings/taxes.txt", "1 2 3"},
      {"settings/a.txt", "a"},
      {"settings/b.txt", "b"},
      {"settings/c.txt", "c"},
  };
  for (const char* option : {"leave", "restore previous", "clear"}) {
    SCOPED_TRACE(option);
    ProgramFixture f;
    for (const char* folder : {"thumbnails", "backup", "settings"})
      QDir().mkpath(f.programFolder + "/" + folder);
    for (auto it = users.begin(); it != users.end(); ++it)
      fixtures::writeAll(f.programFolder + "/" + it.key(), it.value());
    fixtures::savePicture(f.programFolder, "beach.jpg", {320, 240}, Qt::yellow);
    for (int run = 0; run < 2; ++run) {
      Program& p = start(f);
      EXPECT_EQ(p.state.SlideSeconds, 5) << "the user's text files are no settings";
      p.slide->StepPicture();
      p.store->SetAsGlobalDefault();
      p.state.ExitOption = exitNamed(option);
      p.exit->ExitProgram();
      const QMap<QString, QByteArray> after = contents(f.programFolder);
      for (auto it = users.begin(); it != users.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " run " << run;
    }
    EXPECT_TRUE(QFileInfo::exists(f.programFolder + "/thumbnails/beach.jpg"));
  }
}

// Every file the program writes into its own folders may have been replaced by a link to a
// file elsewhere (a system file, when run as root): the link is replaced by the program's own
// file, and the file it led to stays byte for byte as it was.
TEST(HostileFolders, LinksWhereTheProgramWritesNeverLeadItsWritesElsewhere) {
  ProgramFixture f;
  const QString outside = f.root.path() + "/outside";
  QDir().mkpath(outside);
  const Paths paths(f.dataHome);
  QDir().mkpath(paths.dataFolder());
  for (const char* folder : {"thumbnails", "settings", "backup"})
    QDir().mkpath(f.programFolder + "/" + folder);
  fixtures::savePicture(f.programFolder, "a.jpg", {320, 240}, Qt::red);
  fixtures::savePicture(f.programFolder, "b.jpg", {320, 240}, Qt::blue);
  const QStringList names = {
      f.programFolder + "/settings/timing.txt",
      f.programFolder + "/settings/exitoptions.txt",
      f.programFolder + "/settings/startupfolder.txt",
      f.programFolder + "/backup/timing.txt",
      f.programFolder + "/thumbnails/a.jpg",
      paths.slidePage(),
      paths.slidePicture(),
      paths.blankPage(),
      paths.basePreviewPage(),
      paths.basePreviewPicture(),
      paths.dirInUse(),
      paths.defaultSettings() + "/timing.txt",
  };
  QDir().mkpath(paths.defaultSettings());
  for (int i = 0; i < names.size(); ++i) {
    const QString target = outside + QString("/victim%1").arg(i);
    fixtures::writeAll(target, "not the program's " + QByteArray::number(i));
    ASSERT_EQ(::symlink(QFile::encodeName(target), QFile::encodeName(names[i])), 0);
  }
  const QMap<QString, QByteArray> before = contents(outside);
  {
    Program& p = start(f);
    p.slide->StepPicture();
    p.files->WriteTimingFile();
    p.store->SetAsGlobalDefault();
    p.state.ExitOption = ExitChoice::RestorePrevious;
    p.exit->ExitProgram();
  }
  EXPECT_EQ(contents(outside), before);
  // Where the program wrote, its own file now stands in place of the link; a thumbnail is not
  // put where a file not of its own stands.
  for (const QString& name : {names[0], names[5], names[6], names[11]})
    EXPECT_FALSE(isLink(name)) << name.toStdString();
  EXPECT_TRUE(isLink(names[4]));
}

// A link may stand in the place of a folder of the program's own, leading to a folder of the
// user's: whatever the run does (a start, thumbnails, a changed setting, storing the global
// defaults, each exit choice), nothing there is written, replaced or removed, and each such
// folder is logged once. The run goes on with its settings in memory and no thumbnail cache.
TEST(HostileFolders, LinksInThePlaceOfOurFoldersAreNeverWrittenThrough) {
  for (const char* option : {"leave", "restore previous", "clear"}) {
    SCOPED_TRACE(option);
    ProgramFixture f;
    const Paths paths(f.dataHome);
    QDir().mkpath(paths.dataFolder());
    fixtures::savePicture(f.programFolder, "a.jpg", {320, 240}, Qt::red);
    fixtures::savePicture(f.programFolder, "b.jpg", {320, 240}, Qt::blue);
    const QStringList ours = {f.programFolder + "/settings", f.programFolder + "/backup",
                              f.programFolder + "/thumbnails", paths.defaultSettings()};
    QList<QMap<QString, QByteArray>> before;
    for (int i = 0; i < ours.size(); ++i) {
      const QString users = f.root.path() + QString("/users%1").arg(i);
      QDir().mkpath(users);
      fixtures::writeAll(users + "/timing.txt", "the user's own timing");
      fixtures::writeAll(users + "/nostretch.txt", "the user's own notes");
      fixtures::writeAll(users + "/a.jpg", corpus::jpegBytes({64, 48}, qRgb(0, 255, 0), false));
      ASSERT_EQ(::symlink(QFile::encodeName(users), QFile::encodeName(ours[i])), 0);
      before << contents(users);
    }
    KavelLines log;
    {
      Program& p = start(f);
      p.slide->StepPicture();
      p.state.SlideSeconds = 9;
      p.files->WriteTimingFile();
      EXPECT_EQ(p.state.SlideSeconds, 9) << "kept for the run";
      p.store->SetAsGlobalDefault();
      p.state.ExitOption = exitNamed(option);
      p.exit->ExitProgram();
    }
    for (int i = 0; i < ours.size(); ++i) {
      EXPECT_EQ(contents(f.root.path() + QString("/users%1").arg(i)), before[i])
          << ours[i].toStdString();
      EXPECT_TRUE(isLink(ours[i]));
    }
    EXPECT_EQ(log.containing("a link stands in the place of the folder").size(), ours.size())
        << log.lines().join('\n').toStdString();
  }
}
