#include "settings/exithandler.h"

#include <QThreadPool>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "desktop/qtplatform.h"
#include "files/backgroundwrite.h"
#include "files/folderreader.h"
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

namespace {

// Records whether the screen saver was still held when the process ended.
struct EndWatchingPlatform : ScriptedPlatform {
  bool heldAtEnd = true;
  void endProcess() override {
    heldAtEnd = recordingScreenSaver.held;
    ScriptedPlatform::endProcess();
  }
};

}  // namespace

// Closing the window leaves without the settings choice, but as every way out does: the
// windows close and the screen saver is given back before the process ends.
TEST_F(ExitHandlerTest, LeavingWithoutTheChoiceKeepsTheSettingsAndGivesTheScreenBack) {
  state.ExitOption = ExitChoice::Clear;
  EndWatchingPlatform watching;
  watching.recordingScreenSaver.inhibit();
  bool endedBeforeUnloading = false;
  ExitHandler handler(state, watching, paths, [&] {
    unloaded = true;
    endedBeforeUnloading = watching.ended;
  });
  handler.Leave();
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(endedBeforeUnloading);
  EXPECT_TRUE(watching.ended);
  EXPECT_FALSE(watching.heldAtEnd);
  EXPECT_EQ(watching.recordingScreenSaver.uninhibits, 1);
  EXPECT_EQ(fileBytes(settings("timing.txt")), QByteArray("now"));
}

namespace {

// A screen saver that leaves a mark on disk when it is given back, seen after the process.
struct MarkingScreenSaver : ScreenSaver {
  QString mark;
  bool inhibit() override { return true; }
  void uninhibit() override { putFile(mark, "given back"); }
  void resetIdleTimer() override {}
};

struct MarkingPlatform : QtPlatform {
  MarkingScreenSaver saver;
  ScreenSaver& screenSaver() override { return saver; }
};

}  // namespace

// The real end, in a process of its own: the slide bitmap still being written lands whole and
// the screen saver is given back, while a folder read stuck on a dead mount and a worker that
// never finishes are left behind rather than waited for.
TEST(ExitHandlerDeathTest, EndsOnceTheWritesLandWithoutWaitingOnStuckWorkers) {
  QTemporaryDir dir;
  const QString bitmap = dir.path() + "/basemainpicture.bmp";
  const QString mark = dir.path() + "/screensaver";
  const QByteArray bytes(1 << 20, 'k');
  const auto leave = [&] {
    std::promise<void> never;
    const std::shared_future<void> stuck = never.get_future().share();
    FolderReading reading;
    reading.read = [stuck](const QString&, const QString&) {
      stuck.wait();
      return FolderContents();
    };
    FolderReader reader(reading);
    reader.read("/mnt/dead", "*.*");
    QThreadPool pool;  // as the slide preparer's: its destructor would wait for the worker
    pool.start([stuck] { stuck.wait(); });

    std::mutex mutex;
    std::condition_variable changed;
    bool leaving = false;
    BackgroundWriter writer;
    writer.write(
        bitmap,
        [&](QIODevice& file) {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return leaving; });
          // Well behind the end: a process that did not wait would be gone by then.
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          return writeAll(file, bytes);
        },
        WriteMode::Scratch);

    MarkingPlatform platform;
    platform.saver.mark = mark;
    State state;
    const Paths paths(dir.path());
    ExitHandler(state, platform, paths, [&] {
      std::lock_guard lock(mutex);
      leaving = true;
      changed.notify_all();
    }).Leave();
  };
  EXPECT_EXIT(leave(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(fileBytes(bitmap), bytes);
  EXPECT_EQ(fileBytes(mark), QByteArray("given back"));
}
