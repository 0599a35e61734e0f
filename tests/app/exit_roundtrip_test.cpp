// Whole-program runs over the same folders: start, change a setting through its writer,
// leave with each settings-on-exit choice, and start again.
#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "files/filestamp.h"
#include "index/thumbnailindex.h"
#include "panels/optionsform.h"
#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "support/enumnames.h"
#include "support/fixtures.h"
#include "thumbnails/thumbnailmark.h"

using fixtures::ProgramFixture;

namespace {

// Starts a fresh program over the fixture's folders.
Program& start(ProgramFixture& f) {
  Program& p = f.make();
  p.startup->LoadMainWindow();
  return p;
}

void chooseExit(Program& p, int button, const char* option) {
  p.files->controls().selectOption(OptionButton(int(OptionButton::OptionLeave) + button));
  p.files->WriteExitOptionsFile();
  p.state.ExitOption = exitNamed(option);
}

}  // namespace

TEST(ExitRoundTrip, EachChoiceThroughRealFiles) {
  struct Case {
    int button;
    const char* option;
    int slideSecondsNextRun;
    const char* exitNextRun;
  };
  const Case cases[] = {
      {0, "leave", 9, "leave"},
      // The backup of this run's start holds the settings of the first run: 7 seconds, and
      // the exit choice as it was then.
      {1, "restore previous", 7, "leave"},
      // An empty settings folder takes the global defaults (5 seconds).
      {2, "clear", 5, "leave"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    {  // first run: settle on 7 seconds and keep it
      Program& p = start(f);
      p.state.SlideSeconds = 7;
      p.files->WriteTimingFile();
      p.exit->ExitProgram();
      EXPECT_TRUE(f.platform.ended);
      EXPECT_FALSE(p.mainWindow->isOpen()) << "the windows are unloaded before the process ends";
    }
    {  // second run: change to 9 seconds and leave with the choice
      Program& p = start(f);
      EXPECT_EQ(p.state.SlideSeconds, 7);
      p.state.SlideSeconds = 9;
      p.files->WriteTimingFile();
      chooseExit(p, c.button, c.option);
      p.exit->ExitProgram();
    }
    Program& p = start(f);
    EXPECT_EQ(p.state.SlideSeconds, c.slideSecondsNextRun) << c.option;
    EXPECT_EQ(p.state.ExitOption, exitNamed(c.exitNextRun)) << c.option;
  }
}

// "Include subfolders" and "Shuffle" live in files of their own, which the backup, the exit
// choices and the global defaults treat like every other setting.
TEST(ExitRoundTrip, SubfoldersAndShuffleAreKeptRestoredClearedAndMadeDefault) {
  struct Case {
    int button;
    const char* option;
    bool setAsDefault;
    bool tickedNextRun;
  };
  const Case cases[] = {
      {0, "leave", false, true},
      {1, "restore previous", false, false},
      {2, "clear", false, false},
      {2, "clear", true, true},  // the cleared folder takes the defaults, which hold them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    ProgramFixture f;
    {
      Program& p = start(f);
      OptionsForm& options = *p.mainWindow->optionsForm;
      EXPECT_FALSE(options.CheckIncludeSubfolders->isChecked());
      options.CheckIncludeSubfolders->setChecked(true);  // as a user's click, after start-up
      options.CheckShuffle->setChecked(true);
      EXPECT_TRUE(p.state.IncludeSubfolders && p.state.ShufflePictures);
      if (c.setAsDefault) emit options.CommandSetUniversal->pressed();
      chooseExit(p, c.button, c.option);
      p.exit->ExitProgram();
    }
    Program& p = start(f);
    EXPECT_EQ(p.state.IncludeSubfolders, c.tickedNextRun);
    EXPECT_EQ(p.state.ShufflePictures, c.tickedNextRun);
    EXPECT_EQ(p.mainWindow->optionsForm->CheckIncludeSubfolders->isChecked(), c.tickedNextRun);
    EXPECT_EQ(p.mainWindow->optionsForm->CheckShuffle->isChecked(), c.tickedNextRun);
  }
}

TEST(ExitRoundTrip, StartsFromTheLastFolderAndClearsTheCacheOnce) {
  ProgramFixture f;
  const QString other = f.root.path() + "/holiday";
  QDir().mkpath(other);
  fixtures::savePicture(other, "beach.jpg", {320, 240}, Qt::yellow);
  const QString cache = f.programFolder + "/thumbnails";
  QDir().mkpath(cache);
  {
    Program& p = start(f);
    fixtures::writeAll(p.paths.dirInUse(), (other + "\r\n").toUtf8());
    p.files->controls().selectOption(OptionButton::OptionLastFolderUsed);
    p.files->WriteStartupFolderFile();
    p.exit->ExitProgram();
  }
  const auto saveThumbnail = [&](const char* name) {
    QFile file(cache + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writeMarkedThumbnail(file, fixtures::flatPicture({133, 100}, Qt::magenta)));
    file.close();
    // Stamped as made from the picture as it is: only the clearing can make it go.
    ASSERT_TRUE(stampThumbnail(cache + "/" + name, fileStamp(other + "/" + name).modifiedNs));
  };
  saveThumbnail("beach.jpg");
  saveThumbnail("old.jpg");
  const QByteArray old = fixtures::readAll(cache + "/beach.jpg");
  fixtures::writeAll(cache + "/notes.txt", "the user's");
  {
    Program& p = start(f);
    p.thumbnailIndex->FinishPageThumbnails();
    EXPECT_EQ(p.state.PictureFolder, other);
    EXPECT_EQ(p.state.CurrentPicturePath, other + "/beach.jpg");
    // Emptied of our thumbnails at this start; the index then makes the thumbnail afresh.
    EXPECT_NE(fixtures::readAll(cache + "/beach.jpg"), old);
    EXPECT_FALSE(QFileInfo::exists(cache + "/old.jpg"));
    EXPECT_EQ(fixtures::readAll(cache + "/notes.txt"), "the user's");
    p.exit->ExitProgram();
  }
  saveThumbnail("beach.jpg");
  const QByteArray kept = fixtures::readAll(cache + "/beach.jpg");
  start(f).thumbnailIndex->FinishPageThumbnails();
  EXPECT_EQ(fixtures::readAll(cache + "/beach.jpg"), kept) << "and only once";
}
