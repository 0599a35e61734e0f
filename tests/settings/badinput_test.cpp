// Settings files are edited by hand and copied between machines: whatever they hold, the
// readers take a value or their fallback and never crash or hang.
#include "settingsfixture.h"
#include "startupsequence.h"
#include "support/enumnames.h"
#include "thumbnails/thumbnailcache.h"

namespace {

const QStringList kSettingsFiles = {"timing.txt",      "transitions.txt",    "transoptions.txt",
                                    "exitoptions.txt", "startupfolder.txt",  "nostretch.txt",
                                    "hidepicpath.txt", "surroundcolour.txt", "bordercolour.txt"};

// The state of a start that found no usable settings file and no defaults.
void expectFallbacks(const State& s) {
  EXPECT_EQ(s.SlideSeconds, 5);
  EXPECT_EQ(s.TransitionSeconds, 1);
  EXPECT_EQ(s.SelectedTransitionCount, 25);
  EXPECT_EQ(s.TransitionMode, TransitionPolicy::ScreensaverOnly);
  EXPECT_EQ(s.ExitOption, ExitChoice::Leave);
  EXPECT_EQ(s.StartFromLastFolder, 0);
  EXPECT_EQ(s.ClearThumbsOnStart, 0);
  EXPECT_EQ(s.SurroundColour, -1);
  EXPECT_EQ(s.BorderColour, -1);
}

}  // namespace

class BadInputTest : public SettingsFixture {
 protected:
  QString settingsFolder() const { return Paths::programSettings(programFolder); }
};

TEST_F(BadInputTest, FoldersWhereFilesBelongReadAsMissing) {
  for (const QString& name : kSettingsFiles) QDir().mkpath(settingsFolder() + "/" + name);
  QDir().mkpath(paths.dirInUse());
  SettingsRun run(paths, programFolder);
  run.startUp();
  expectFallbacks(run.state);
  EXPECT_EQ(run.state.StretchPictures, 1);
  EXPECT_EQ(run.state.HidePath, 0);
  run.files.ReadFolderInUseFile();
  EXPECT_EQ(run.state.LastFolderUsed, "");
  EXPECT_TRUE(QFileInfo(paths.dirInUse()).isDir());
  EXPECT_TRUE(QFileInfo(settingsFolder() + "/timing.txt").isDir());
}

TEST_F(BadInputTest, GarbageInEveryFileTakesTheFallbacks) {
  const QByteArray garbage("\x00\xFF\xFEgarbage\x01\r\n\x80\x81 7 7 ", 20);
  for (const QString& name : kSettingsFiles) putFile(settingsFolder() + "/" + name, garbage);
  putFile(paths.dirInUse(), garbage);
  SettingsRun run(paths, programFolder);
  run.startUp();
  const State& s = run.state;
  // Too few lines or no number where one belongs: the fallbacks.
  EXPECT_EQ(s.SlideSeconds, 5);
  EXPECT_EQ(fileBytes(settingsFolder() + "/timing.txt"), QByteArray(" 5 \r\n 1 \r\n"));
  EXPECT_EQ(s.TransitionMode, TransitionPolicy::ScreensaverOnly);
  EXPECT_EQ(s.ExitOption, ExitChoice::Leave);
  EXPECT_EQ(s.StartFromLastFolder, 0);
  EXPECT_EQ(s.SurroundColour, -1);
  // The transitions file opened, so its values count: none is 1.
  EXPECT_EQ(s.SelectedTransitionCount, 0);
  // Flag files count by presence whatever they hold.
  EXPECT_EQ(s.StretchPictures, 0);
  EXPECT_EQ(s.HidePath, 1);
  // The folder-in-use line is taken whole; it names no folder, which shows nothing.
  run.files.ReadFolderInUseFile();
  EXPECT_FALSE(s.LastFolderUsed.isEmpty());
}

TEST_F(BadInputTest, HugeFilesAreReadFromTheirBeginningOnly) {
  constexpr qint64 k100MB = 100LL * 1024 * 1024;
  useProgramProfile();
  auto huge = [&](const QString& path, const QByteArray& start) {
    putFile(path, start);
    QFile file(path);
    ASSERT_TRUE(file.resize(k100MB));  // sparse: cheap to make, long to read whole
  };
  huge(settings("timing.txt"), " 10 \r\n 3 \r\n");
  huge(settings("transitions.txt"), QByteArray(" 0 \r\n 1 \r\n"));
  huge(settings("exitoptions.txt"), "False\r\nFalse\r\nTrue\r\n");
  huge(settings("surroundcolour.txt"), " 255 \r\n");
  huge(paths.dirInUse(), "");  // one line of zero bytes, longer than anything read

  ControlStates controls;
  SettingsFiles files(state, paths, controls);
  files.ReadTimingFile();
  files.ReadTransitionsFile();
  files.ReadExitOptionsFile();
  files.ReadSurroundColourFile();
  files.ReadFolderInUseFile();
  EXPECT_EQ(state.SlideSeconds, 10);
  EXPECT_EQ(state.TransitionSeconds, 3);
  EXPECT_EQ(state.SelectedTransitionCount, 1);  // the zeros past line 2 are no 1
  EXPECT_EQ(state.ExitOption, ExitChoice::Clear);
  EXPECT_EQ(state.SurroundColour, 255);
  EXPECT_EQ(state.LastFolderUsed, "");
  EXPECT_EQ(QFileInfo(paths.dirInUse()).size(), 0);  // recreated as an empty file
}

TEST_F(BadInputTest, SettingsFolderThatCannotBeWrittenReadsFallbacksAndWritesNothing) {
  putFile(tmp.path() + "/plain", "x");
  state.SettingsFolder = tmp.path() + "/plain/settings";
  Paths blocked(tmp.path() + "/plain/data");
  ControlStates controls;
  SettingsFiles files(state, blocked, controls);
  files.ReadStartupFolderFile();
  ThumbnailCache noCache;
  files.ApplyStartupFolderChoice(noCache);
  files.ReadNoStretchFile();
  files.ReadSurroundColourFile();
  files.ReadBorderColourFile();
  files.ReadHidePathFile();
  files.ReadTransOptionsFile();
  files.ReadExitOptionsFile();
  files.ReadTimingFile();
  files.ReadTransitionsFile();
  files.ReadFolderInUseFile();
  expectFallbacks(state);
  files.WriteTimingFile();
  files.WriteTransitionsFile();
  files.WriteExitOptionsFile();
  files.WriteSurroundColourFile();
  files.SetNoStretchFile(true);
  EXPECT_EQ(fileBytes(tmp.path() + "/plain"), QByteArray("x"));

  // No settings folder chosen yet: nothing is written anywhere.
  State bare;
  SettingsFiles unplaced(bare, blocked, controls);
  unplaced.ReadTimingFile();
  unplaced.ReadTransitionsFile();
  EXPECT_EQ(bare.SlideSeconds, 5);
  EXPECT_TRUE(unplaced.settingsFile("timing.txt").isEmpty()) << "no path is made up";
}
