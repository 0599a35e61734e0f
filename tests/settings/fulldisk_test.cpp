// Settings on a full disk: every write, backup, restore and default copy that fails leaves its
// target as it was, and "Restore previous" never puts back a backup that was not taken whole.
#include "support/fulldisk.h"

#include <QDirIterator>
#include <map>

#include "settings/exithandler.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "settingsfixture.h"
#include "support/controlstates.h"

namespace {

using Snapshot = std::map<QString, QByteArray>;

// Every file under folder with its bytes, hidden ones included.
Snapshot snapshot(const QString& folder) {
  Snapshot files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.endsWith("/.filler")) continue;
    files[path] = fileBytes(path).value_or("<unreadable>");
  }
  return files;
}

}  // namespace

class FullDiskTest : public SettingsFixture {
 protected:
  FullDiskTest() { useProgramProfile(); }

  // A settings folder as a run leaves it, with "Restore previous" chosen, and the backup and
  // defaults a start made.
  void putSettings() {
    putFile(settings("timing.txt"), " 9 \r\n 4 \r\n");
    putFile(settings("transitions.txt"), QByteArray(" 0 \r\n").repeated(25));
    putFile(settings("transoptions.txt"), "False\r\nFalse\r\nFalse\r\nTrue\r\n");
    putFile(settings("exitoptions.txt"), "False\r\nTrue\r\nFalse\r\n");
    putFile(settings("surroundcolour.txt"), " 255 \r\n");
    putFile(settings("bordercolour.txt"), " 65280 \r\n");
    putFile(settings("startupfolder.txt"), "True\r\nFalse\r\n 0 \r\n");
    putFile(backup("timing.txt"), " 7 \r\n 3 \r\n");
    putFile(paths.defaultSettings() + "/timing.txt", " 6 \r\n 2 \r\n");
    files.ReadExitOptionsFile();
    files.ReadTransOptionsFile();
    state.SlideSeconds = 30;
    state.SurroundColour = 0;
    state.BorderColour = 0;
  }
  QString backup(const QString& name) const {
    return Paths::join(Paths::programBackup(programFolder), name);
  }
  void exitProgram() { ExitHandler(state, platform, paths).ExitProgram(); }

  ControlStates controls;
  SettingsFiles files{state, paths, controls};
  SettingsStore store{state, platform, paths};
};

TEST_F(FullDiskTest, EveryWriteThatFailsLeavesItsTargetAsItWas) {
  putSettings();
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"timing", [&] { files.WriteTimingFile(); }},
      {"transitions", [&] { files.WriteTransitionsFile(); }},
      {"transition options", [&] { files.WriteTransOptionsFile(); }},
      {"exit options", [&] { files.WriteExitOptionsFile(); }},
      {"start-up folder", [&] { files.WriteStartupFolderFile(); }},
      {"surround colour", [&] { files.WriteSurroundColourFile(); }},
      {"border colour", [&] { files.WriteBorderColourFile(); }},
      {"backup", [&] { store.BackUpSettings(); }},
      {"set as global default", [&] { store.SetAsGlobalDefault(); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    const Snapshot before = snapshot(tmp.path());
    {
      WritesFail full;
      operation();
    }
    Snapshot after = snapshot(tmp.path());
    after.erase(backup(".backup-complete"));  // a backup that failed is not marked whole
    EXPECT_EQ(after, before);
  }
}

TEST_F(FullDiskTest, FactoryDefaultsThatCannotBeWrittenLeaveNoEmptyFiles) {
  putFile(paths.defaultSettings() + "/timing.txt", " 6 \r\n 2 \r\n");
  {
    WritesFail full;
    store.WriteFactoryDefaults();
  }
  EXPECT_EQ(filesIn(paths.defaultSettings()), QStringList{"timing.txt"});
  EXPECT_EQ(fileBytes(paths.defaultSettings() + "/timing.txt"), QByteArray(" 6 \r\n 2 \r\n"));
}

// The run of the report: the program folder is full at start, "Restore previous" is chosen,
// the program ends and starts again. The settings must come through untouched.
TEST_F(FullDiskTest, RestorePreviousOnAFullDiskKeepsEverySetting) {
  putSettings();
  const Snapshot settingsBefore = snapshot(state.SettingsFolder);
  {
    WritesFail full;
    store.BackUpSettings();
    exitProgram();
    store.BackUpSettings();  // the next start
  }
  EXPECT_TRUE(platform.ended);
  EXPECT_EQ(snapshot(state.SettingsFolder), settingsBefore);
  EXPECT_EQ(fileBytes(backup("timing.txt")), QByteArray(" 7 \r\n 3 \r\n"));
}

TEST_F(FullDiskTest, RestorePreviousOnAFullTmpfsKeepsEverySetting) {
  SmallDisk disk(programFolder);
  SKIP_UNLESS_MOUNTED(disk);
  useProgramProfile();
  putSettings();
  disk.fill();
  const Snapshot settingsBefore = snapshot(state.SettingsFolder);
  store.BackUpSettings();
  exitProgram();
  store.BackUpSettings();
  EXPECT_EQ(snapshot(state.SettingsFolder), settingsBefore);
  EXPECT_EQ(fileBytes(backup("timing.txt")), QByteArray(" 7 \r\n 3 \r\n"));
  files.WriteTimingFile();
  EXPECT_EQ(fileBytes(settings("timing.txt")), QByteArray(" 9 \r\n 4 \r\n"));
}
