// Whole runs over real folders: start, change settings, exit with a choice, start again.
#include "settingsfixture.h"
#include "startupsequence.h"
#include "support/enumnames.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailmark.h"

namespace {

// The settings a start with the factory defaults shows.
void expectFactorySettings(const State& s, const ControlStates& c) {
  // The timing list runs from 60 down to 1, so entry 55 is 5 seconds. A colour of -1 means none
  // was read.
  EXPECT_EQ(s.SlideSeconds, 5);
  EXPECT_EQ(s.TransitionSeconds, 2);
  EXPECT_EQ(s.SlideIntervalMs, 5000);
  EXPECT_EQ(c.selectedEntry(TimingList::ListTiming), 55);
  EXPECT_EQ(s.SelectedTransitionCount, 25);
  EXPECT_EQ(s.TransitionMode, TransitionPolicy::ScreensaverOnly);
  EXPECT_EQ(s.ExitOption, ExitChoice::Leave);
  EXPECT_TRUE(c.optionSelected(OptionButton::OptionLeave));
  EXPECT_EQ(s.StretchPictures, 1);
  EXPECT_EQ(s.HidePath, 0);
  EXPECT_EQ(s.SurroundColour, -1);
  EXPECT_EQ(s.BorderColour, -1);
  EXPECT_EQ(s.StartFromLastFolder, 0);
  EXPECT_EQ(s.PictureFolder, s.ProgramFolder);
}

// What the user does during a run: the panels change state and controls, then write.
void changeEverything(SettingsRun& run, const QString& exitOption, int exitButton) {
  // Each write comes after its state or control change, since the writers take their values from
  // those. Transitions are read back so that SelectedTransitionCount reflects the one box ticked.
  State& s = run.state;
  ControlStates& c = run.controls;
  s.SlideSeconds = 9;
  s.TransitionSeconds = 4;
  run.files.WriteTimingFile();
  c.tickOnly({3});
  run.files.WriteTransitionsFile();
  run.files.ReadTransitionsFile();
  c.selectOption(OptionButton::OptionTransNone);
  run.files.WriteTransOptionsFile();
  s.SurroundColour = 255;
  run.files.WriteSurroundColourFile();
  run.files.WriteBorderColourFile();  // never chosen: white
  run.files.SetNoStretchFile(true);
  run.files.SetHidePathFile(true);
  run.files.SetShowInfoFile(true);
  c.selectOption(OptionButton::OptionLastFolderUsed);
  run.files.WriteStartupFolderFile();
  // The exit buttons follow OptionLeave in order, so exitButton 0, 1 and 2 select leave, restore
  // previous and clear.
  c.selectOption(OptionButton(int(OptionButton::OptionLeave) + exitButton));
  s.ExitOption = exitNamed(exitOption);
  run.files.WriteExitOptionsFile();
}

}  // namespace

class RoundTripTest : public SettingsFixture {
 protected:
  QString thumbs() const { return ThumbnailCache::folderBeside(programFolder); }
};

TEST_F(RoundTripTest, SettingsSurviveOrGoBackAsTheExitChoiceSays) {
  struct Case {
    const char* exitOption;
    int exitButton;
    bool changesKept;
  };
  // Only leave keeps the changes. Restore previous goes back because the start-up backup holds
  // what came before the run, here no settings files at all.
  const Case cases[] = {
      {"leave", 0, true},
      {"restore previous", 1, false},  // chosen during the run: it goes back too
      {"clear", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exitOption);
    // Each case starts from an empty temporary tree, so one case's settings, backup and thumbnails
    // cannot carry into the next.
    QDir(tmp.path()).removeRecursively();
    QDir().mkpath(programFolder);
    putFile(paths.dirInUse(), "/home/ann/pics\r\n");

    SettingsRun first(paths, programFolder);
    first.startUp();
    expectFactorySettings(first.state, first.controls);
    EXPECT_FALSE(first.showInfo);
    // A fresh profile has no settings files, so the backup made at start holds only its completion
    // mark.
    EXPECT_EQ(filesIn(Paths::programBackup(programFolder)), QStringList{".backup-complete"});
    changeEverything(first, c.exitOption, c.exitButton);
    {  // a thumbnail of ours, with its mark
      QDir().mkpath(thumbs());
      QFile thumbnail(thumbs() + "/a.jpg");
      ASSERT_TRUE(thumbnail.open(QIODevice::WriteOnly));
      QImage box(133, 100, QImage::Format_RGB32);
      box.fill(Qt::white);
      ASSERT_TRUE(writeMarkedThumbnail(thumbnail, box));
    }
    putFile(programFolder + "/a.jpg", "jpg");  // its picture: pruning at start keeps it
    first.exitProgram();
    EXPECT_TRUE(first.platform.ended);

    SettingsRun second(paths, programFolder);
    second.startUp();
    const State& s = second.state;
    if (!c.changesKept) {
      expectFactorySettings(s, second.controls);
      EXPECT_FALSE(second.showInfo);
      EXPECT_EQ(filesIn(thumbs()), QStringList{"a.jpg"});
      continue;
    }
    EXPECT_EQ(s.SlideSeconds, 9);
    EXPECT_EQ(s.TransitionSeconds, 4);
    EXPECT_EQ(s.SlideIntervalMs, 9000);
    EXPECT_EQ(s.SelectedTransitionCount, 1);
    // SelectedTransitions is 1-based: slot 1 holds box index 3, the only box ticked.
    EXPECT_EQ(s.SelectedTransitions[1], 3);
    EXPECT_EQ(s.TransitionMode, TransitionPolicy::None);
    // Only the leave case reaches these checks, so the exit choice reads back as leave.
    EXPECT_EQ(s.ExitOption, ExitChoice::Leave);
    EXPECT_EQ(s.StretchPictures, 0);
    EXPECT_EQ(s.HidePath, 1);
    EXPECT_TRUE(second.showInfo);
    EXPECT_EQ(s.SurroundColour, 255);
    // The border was written without ever being chosen, so it comes back as white, 16777215.
    EXPECT_EQ(s.BorderColour, 16777215);
    EXPECT_EQ(s.StartFromLastFolder, 1);
    EXPECT_EQ(s.PictureFolder, "/home/ann/pics");
    // Last folder was chosen during the run, so the start-up file carried clear-once 1. This start
    // therefore removed the marked thumbnail.
    EXPECT_TRUE(filesIn(thumbs()).isEmpty());
    EXPECT_EQ(fileBytes(Paths::programSettings(programFolder) + "/startupfolder.txt"),
              QByteArray("False\r\nTrue\r\n 0 \r\n"));
    // The second start backed up what the first run left.
    EXPECT_EQ(filesIn(Paths::programBackup(programFolder)),
              QStringList{".backup-complete"} + filesIn(Paths::programSettings(programFolder)));
  }
}

// The profile's surround colour and no-stretch flag are stored as global defaults, which beeps
// once. The Clear exit then drops the profile, so the next start takes those two values from the
// defaults while timing stays at the factory 5 seconds.
TEST_F(RoundTripTest, StoredGlobalDefaultsReachAClearedProfile) {
  SettingsRun first(paths, programFolder);
  first.startUp();
  first.state.SurroundColour = 65280;
  first.files.WriteSurroundColourFile();
  first.files.SetNoStretchFile(true);
  first.store.SetAsGlobalDefault();
  EXPECT_EQ(first.platform.beeps, 1);
  first.state.ExitOption = ExitChoice::Clear;
  first.exitProgram();

  SettingsRun second(paths, programFolder);
  second.startUp();
  EXPECT_EQ(second.state.SurroundColour, 65280);
  EXPECT_EQ(second.state.StretchPictures, 0);
  EXPECT_EQ(second.state.SlideSeconds, 5);
  // The defaults folder now holds enough text files never to be seeded again.
  EXPECT_TRUE(QFileInfo::exists(paths.defaultSettings() + "/nostretch.txt"));
}
