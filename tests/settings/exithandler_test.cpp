#include "settings/exithandler.h"

#include "settings/probe.h"
#include "settingsfixture.h"
#include "support/enumnames.h"

class ExitHandlerTest : public SettingsFixture {
 protected:
  ExitHandlerTest() {
    useProgramProfile();
    putFile(settings("timing.txt"), "now");
    putFile(settings("nostretch.txt"), "");  // made during the run
    putFile(backup() + "/timing.txt", "at start");
    putFile(backup() + "/exitoptions.txt", "True\r\nFalse\r\nFalse\r\n");
    putFile(backupCompleteMark(backup()), "");  // taken whole at start
    putFile(paths.defaultSettings() + "/timing.txt", "default");
    putFile(paths.dirInUse(), "/pics\r\n");
    // The user's own files in folders of those names, which no choice may touch.
    putFile(settings("family_2019.jpg"), "photo");
    putFile(settings("taxes.txt"), "taxes");
    putFile(backup() + "/readme.txt", "notes");
  }
  QString backup() const { return Paths::programBackup(programFolder); }

  // Runs the exit and records whether the windows were unloaded before the process ended.
  void exitProgram() {
    ExitHandler handler(state, platform, paths, [&] {
      unloaded = true;
      endedBeforeUnload = platform.ended;
    });
    handler.ExitProgram();
  }

  bool unloaded = false;
  bool endedBeforeUnload = false;
};

TEST_F(ExitHandlerTest, EachChoiceLeavesTheSettingsFolderAsPromised) {
  struct Case {
    QString option;
    QStringList files;
    std::optional<QByteArray> timing;
  };
  const Case cases[] = {
      {"leave", {"family_2019.jpg", "nostretch.txt", "taxes.txt", "timing.txt"}, "now"},
      {"restore previous",
       {"exitoptions.txt", "family_2019.jpg", "taxes.txt", "timing.txt"},
       "at start"},
      {"clear", {"family_2019.jpg", "taxes.txt"}, std::nullopt},
      {"", {"family_2019.jpg", "nostretch.txt", "taxes.txt", "timing.txt"}, "now"},
      {"Clear", {"family_2019.jpg", "nostretch.txt", "taxes.txt", "timing.txt"}, "now"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option.toStdString());
    putFile(settings("timing.txt"), "now");
    putFile(settings("nostretch.txt"), "");
    QFile::remove(settings("exitoptions.txt"));
    state.ExitOption = exitNamed(c.option);
    unloaded = endedBeforeUnload = platform.ended = false;
    exitProgram();
    EXPECT_EQ(filesIn(state.SettingsFolder), c.files);
    EXPECT_EQ(fileBytes(settings("timing.txt")), c.timing);
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(endedBeforeUnload);
    EXPECT_TRUE(platform.ended);
    // The backup, the global defaults and the folder in use are never touched.
    EXPECT_EQ(filesIn(backup()),
              (QStringList{".backup-complete", "exitoptions.txt", "readme.txt", "timing.txt"}));
    EXPECT_EQ(fileBytes(settings("family_2019.jpg")), QByteArray("photo"));
    EXPECT_EQ(fileBytes(settings("taxes.txt")), QByteArray("taxes"));
    EXPECT_EQ(fileBytes(paths.defaultSettings() + "/timing.txt"), QByteArray("default"));
    EXPECT_EQ(fileBytes(paths.dirInUse()), QByteArray("/pics\r\n"));
  }
}

TEST_F(ExitHandlerTest, RestoreWithAnEmptyBackupEmptiesTheSettings) {
  QDir(backup()).removeRecursively();
  putFile(backupCompleteMark(backup()), "");
  state.ExitOption = ExitChoice::RestorePrevious;
  exitProgram();
  EXPECT_EQ(filesIn(state.SettingsFolder), (QStringList{"family_2019.jpg", "taxes.txt"}));
  EXPECT_TRUE(platform.ended);
}

TEST_F(ExitHandlerTest, RestoreKeepsTheSettingsWhenTheBackupWasNotTakenWhole) {
  QFile::remove(backupCompleteMark(backup()));
  state.ExitOption = ExitChoice::RestorePrevious;
  exitProgram();
  EXPECT_EQ(filesIn(state.SettingsFolder),
            (QStringList{"family_2019.jpg", "nostretch.txt", "taxes.txt", "timing.txt"}));
  EXPECT_EQ(fileBytes(settings("timing.txt")), QByteArray("now"));
  EXPECT_TRUE(platform.ended);
}

TEST_F(ExitHandlerTest, CdProfileClearTouchesOnlyTheCdSettings) {
  state.UsingCdSettings = 1;
  state.SettingsFolder = paths.cdSettings();
  putFile(paths.cdSettings() + "/timing.txt", "cd");
  putFile(paths.cdBackup() + "/timing.txt", "cd backup");
  state.ExitOption = ExitChoice::Clear;
  exitProgram();
  EXPECT_TRUE(filesIn(paths.cdSettings()).isEmpty());
  EXPECT_EQ(filesIn(paths.cdBackup()), QStringList{"timing.txt"});
  EXPECT_EQ(filesIn(Paths::programSettings(programFolder)),
            (QStringList{"family_2019.jpg", "nostretch.txt", "taxes.txt", "timing.txt"}));
}

TEST_F(ExitHandlerTest, EndsEvenWithoutWindowsOrWritableFolders) {
  putFile(tmp.path() + "/plain", "x");
  state.ProgramFolder = tmp.path() + "/plain/program";
  state.ExitOption = ExitChoice::RestorePrevious;
  ExitHandler handler(state, platform, paths);
  handler.ExitProgram();
  EXPECT_TRUE(platform.ended);
}
