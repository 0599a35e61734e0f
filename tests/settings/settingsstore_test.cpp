/*
 * Tests the settings store's start-up work: making the data folders, choosing the program-folder
 * or CD profile, backing up the settings in use, seeding factory defaults, copying global defaults
 * in, and making the settings in use the global defaults. Each test shares the fixture's temporary
 * data home, State and ScriptedPlatform with the store, calls the store in the program's start-up
 * order, and then reads State fields, platform.beeps and the files left behind.
 * ChooseSettingsLocation must run before the backup and default steps, and
 * State.DefaultSettingsFolder must be set before the defaults are written or applied.
 */
#include "settings/settingsstore.h"

#include "settingsfixture.h"
#include "thumbnails/thumbnailcache.h"

namespace {

// These are the exact bytes the factory defaults are expected to hold. kTransitions is 25 copies
// of the same line, and kFactoryNames is in name order because filesIn sorts.
const QByteArray kTiming = " 5 \r\n 2 \r\n";
const QByteArray kTransitions = QByteArray(" 1 \r\n").repeated(25);
const QByteArray kTransOptions = "True\r\nFalse\r\nFalse\r\nFalse\r\n";
const QByteArray kExitOptions = "True\r\nFalse\r\nFalse\r\n";
const QStringList kFactoryNames = {"exitoptions.txt", "timing.txt", "transitions.txt",
                                   "transoptions.txt"};

// fileBytes gives nullopt for a missing file, so a file that was never written fails its EXPECT_EQ
// rather than being skipped.
void expectFactoryFiles(const QString& folder) {
  EXPECT_EQ(fileBytes(folder + "/timing.txt"), kTiming);
  EXPECT_EQ(fileBytes(folder + "/transitions.txt"), kTransitions);
  EXPECT_EQ(fileBytes(folder + "/transoptions.txt"), kTransOptions);
  EXPECT_EQ(fileBytes(folder + "/exitoptions.txt"), kExitOptions);
}

}  // namespace

class SettingsStoreTest : public SettingsFixture {
 protected:
  // This member is built after the SettingsFixture base, so the state, platform and paths it takes
  // already exist.
  SettingsStore store{state, platform, paths};
};

TEST_F(SettingsStoreTest, FirstStartBuildsTreeSeedsDefaultsAndFillsSettings) {
  store.CreateDataFolders();
  for (const QString& folder :
       {Paths::programSettings(programFolder), Paths::programBackup(programFolder),
        paths.makerFolder(), paths.dataFolder(), paths.cdRoot(), paths.cdSettings(),
        paths.cdBackup(), paths.defaultSettings()})
    EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
  // CreateDataFolders must not make the thumbnail folder beside the program folder.
  EXPECT_FALSE(QFileInfo::exists(ThumbnailCache::folderBeside(programFolder)));

  store.ChooseSettingsLocation();
  EXPECT_EQ(state.UsingCdSettings, 0);
  EXPECT_EQ(state.SettingsFolder, programFolder + "/settings");
  // The probe for a writable program folder leaves no "test" file behind.
  EXPECT_FALSE(QFileInfo::exists(programFolder + "/test"));

  // This is set by hand between choosing and backing up, as SettingsRun::startUp does, because the
  // default steps read it from State.
  state.DefaultSettingsFolder = paths.defaultSettings();
  store.BackUpSettings();
  store.WriteFactoryDefaults();
  store.ApplyGlobalDefaults();

  EXPECT_EQ(filesIn(paths.defaultSettings()), kFactoryNames);
  expectFactoryFiles(paths.defaultSettings());
  EXPECT_EQ(filesIn(state.SettingsFolder), kFactoryNames);
  expectFactoryFiles(state.SettingsFolder);
  // The settings folder was empty when backed up, so the backup holds only its completion marker.
  EXPECT_EQ(filesIn(Paths::programBackup(programFolder)), QStringList{".backup-complete"});
  // None of the start-up steps beeps.
  EXPECT_EQ(platform.beeps, 0);
}

TEST_F(SettingsStoreTest, ProgramFolderThatCannotBeWrittenGivesTheCdProfile) {
  // A folder under a regular file cannot be made or written, root or not.
  putFile(tmp.path() + "/plain", "x");
  // The program folder lies under a regular file, so the write probe fails and the CD profile is
  // chosen.
  state.ProgramFolder = tmp.path() + "/plain/program";
  store.CreateDataFolders();
  store.ChooseSettingsLocation();
  EXPECT_EQ(state.UsingCdSettings, 1);
  EXPECT_EQ(state.SettingsFolder, paths.cdSettings());
  EXPECT_TRUE(QFileInfo(paths.cdBackup()).isDir());

  putFile(paths.cdSettings() + "/timing.txt", " 9 \r\n 3 \r\n");
  // nostretch.txt is in the CD backup but not in the CD settings, so the backup removes it and
  // only timing.txt is copied.
  putFile(paths.cdBackup() + "/nostretch.txt", "");  // a setting of the last start
  store.BackUpSettings();
  EXPECT_EQ(filesIn(paths.cdBackup()), (QStringList{".backup-complete", "timing.txt"}));
  EXPECT_EQ(fileBytes(paths.cdBackup() + "/timing.txt"), QByteArray(" 9 \r\n 3 \r\n"));
}

TEST_F(SettingsStoreTest, ProbeNeverTouchesAFileThatWasThere) {
  // The user's own "test" file and a folder named "test1" stay as they are; the probe makes
  // and removes a file of its own.
  putFile(programFolder + "/test", "the user's notes");
  QDir().mkpath(programFolder + "/test1");
  store.ChooseSettingsLocation();
  EXPECT_EQ(state.UsingCdSettings, 0);
  EXPECT_EQ(state.SettingsFolder, programFolder + "/settings");
  EXPECT_EQ(fileBytes(programFolder + "/test"), QByteArray("the user's notes"));
  EXPECT_TRUE(QFileInfo(programFolder + "/test1").isDir());
  // filesIn lists files only, so the "test1" folder does not show. The probe's own file is gone,
  // and only the user's "test" is listed.
  EXPECT_EQ(filesIn(programFolder), QStringList{"test"});
}

// The backup and settings folders may be the user's own: only the program's files take part.
TEST_F(SettingsStoreTest, BackupReplacesTheBackedUpSettingsAndLeavesOtherFilesAlone) {
  // Old backed-up settings are replaced or removed. Files the user put in the backup, including
  // readme.txt even though it is a .txt, stay. notes.dat and .hidden in the settings folder are
  // not copied.
  useProgramProfile();
  const QString backup = Paths::programBackup(programFolder);
  putFile(backup + "/nostretch.txt", "");
  putFile(backup + "/timing.txt", "old timing");
  putFile(backup + "/only_here.jpg", "the user's photo");
  putFile(backup + "/readme.txt", "the user's notes");
  putFile(settings("timing.txt"), " 7 \r\n 2 \r\n");
  putFile(settings("notes.dat"), "the user's data");
  putFile(settings(".hidden"), "left out");
  store.BackUpSettings();
  EXPECT_EQ(filesIn(backup),
            (QStringList{".backup-complete", "only_here.jpg", "readme.txt", "timing.txt"}));
  EXPECT_EQ(fileBytes(backup + "/timing.txt"), QByteArray(" 7 \r\n 2 \r\n"));
  EXPECT_EQ(fileBytes(backup + "/only_here.jpg"), QByteArray("the user's photo"));
  EXPECT_EQ(fileBytes(backup + "/readme.txt"), QByteArray("the user's notes"));
  EXPECT_EQ(fileBytes(settings("notes.dat")), QByteArray("the user's data"));
}

TEST_F(SettingsStoreTest, FactoryDefaultsAreWrittenOnlyWhileThreeOrFewerTextFiles) {
  struct Case {
    const char* name;
    QStringList present;  // files in the defaults folder before
    bool seeded;
  };
  const Case cases[] = {
      {"empty", {}, true},
      {"three text files", {"nostretch.txt", "hidepicpath.txt", "timing.txt", "keep.dat"}, true},
      {"four text files", {"nostretch.txt", "a.txt", "b.TXT", "timing.txt", "keep.dat"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useProgramProfile();
    // useProgramProfile only makes folders, so each case clears the defaults folder to avoid
    // inheriting the last case's files.
    QDir(paths.defaultSettings()).removeRecursively();
    QDir().mkpath(paths.defaultSettings());
    for (const QString& name : c.present) putFile(paths.defaultSettings() + "/" + name, "junk");
    store.WriteFactoryDefaults();
    if (c.seeded) {
      expectFactoryFiles(paths.defaultSettings());
      EXPECT_FALSE(QFileInfo::exists(paths.defaultSettings() + "/nostretch.txt"));
      EXPECT_FALSE(QFileInfo::exists(paths.defaultSettings() + "/hidepicpath.txt"));
      if (c.present.contains("keep.dat")) {
        EXPECT_EQ(fileBytes(paths.defaultSettings() + "/keep.dat"), QByteArray("junk"));
      }
    } else {
      QStringList expected = c.present;
      expected.sort();
      EXPECT_EQ(filesIn(paths.defaultSettings()), expected);
      EXPECT_EQ(fileBytes(paths.defaultSettings() + "/timing.txt"), QByteArray("junk"));
    }
  }
}

// With three text files, timing.txt is overwritten from the defaults, extra.ini is skipped, and
// files the defaults lack stay "mine". With four, nothing changes.
TEST_F(SettingsStoreTest, GlobalDefaultsAreCopiedOnlyWhileThreeOrFewerTextFiles) {
  struct Case {
    const char* name;
    QStringList present;  // files in the settings folder before
    bool copied;
  };
  const Case cases[] = {
      {"three text files", {"surroundcolour.txt", "bordercolour.txt", "timing.txt", "x.dat"}, true},
      {"four text files",
       {"surroundcolour.txt", "bordercolour.txt", "startupfolder.txt", "nostretch.txt"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useProgramProfile();
    // Both folders are cleared. putFile makes them again as it writes.
    QDir(state.SettingsFolder).removeRecursively();
    QDir(paths.defaultSettings()).removeRecursively();
    for (const QString& name : c.present) putFile(settings(name), "mine");
    putFile(paths.defaultSettings() + "/timing.txt", "default timing");
    putFile(paths.defaultSettings() + "/extra.ini", "default extra");
    store.ApplyGlobalDefaults();
    if (c.copied) {
      EXPECT_EQ(fileBytes(settings("timing.txt")), QByteArray("default timing"));
      EXPECT_FALSE(QFileInfo::exists(settings("extra.ini")));  // no setting of ours
      EXPECT_EQ(fileBytes(settings("surroundcolour.txt")), QByteArray("mine"));
      EXPECT_EQ(fileBytes(settings("x.dat")), QByteArray("mine"));
    } else {
      QStringList expected = c.present;
      expected.sort();
      EXPECT_EQ(filesIn(state.SettingsFolder), expected);
    }
  }
}

TEST_F(SettingsStoreTest, SetAsGlobalDefaultReplacesDefaultsWithSettingsInUseAndBeeps) {
  // Both profiles are tried. The second SetAsGlobalDefault call must give the same folder, and
  // each call beeps once, so the count is 2.
  for (int cd : {0, 1}) {
    SCOPED_TRACE(cd);
    useProgramProfile();
    state.UsingCdSettings = cd;
    state.SettingsFolder = cd ? paths.cdSettings() : Paths::programSettings(programFolder);
    QDir(paths.defaultSettings()).removeRecursively();
    QDir().mkpath(paths.defaultSettings());
    putFile(paths.defaultSettings() + "/nostretch.txt", "");
    putFile(paths.defaultSettings() + "/timing.txt", "old");
    putFile(settings("timing.txt"), " 8 \r\n 3 \r\n");
    putFile(settings("other.dat"), "not a setting");
    platform.beeps = 0;
    store.SetAsGlobalDefault();
    store.SetAsGlobalDefault();
    // nostretch.txt is removed because the settings in use lack it. other.dat is not a setting, so
    // it is not copied.
    EXPECT_EQ(filesIn(paths.defaultSettings()), (QStringList{"timing.txt"}));
    EXPECT_EQ(fileBytes(paths.defaultSettings() + "/timing.txt"), QByteArray(" 8 \r\n 3 \r\n"));
    EXPECT_EQ(platform.beeps, 2);
    // Clearing the settings folder keeps its files out of the next iteration. useProgramProfile
    // makes the program one again.
    QDir(state.SettingsFolder).removeRecursively();
  }
}

// Every folder, both data and program, lies under a regular file, so no step can write. The file
// itself must keep its byte, and exactly one beep is expected across the run.
TEST_F(SettingsStoreTest, NothingIsTouchedWhenFoldersCannotBeWrittenOrAreUnknown) {
  putFile(tmp.path() + "/plain", "x");
  Paths blocked(tmp.path() + "/plain/data");
  SettingsStore store2(state, platform, blocked);
  state.ProgramFolder = tmp.path() + "/plain/program";
  store2.CreateDataFolders();
  store2.ChooseSettingsLocation();
  state.DefaultSettingsFolder = blocked.defaultSettings();
  store2.BackUpSettings();
  store2.WriteFactoryDefaults();
  store2.ApplyGlobalDefaults();
  store2.SetAsGlobalDefault();
  EXPECT_EQ(state.UsingCdSettings, 1);
  EXPECT_EQ(fileBytes(tmp.path() + "/plain"), QByteArray("x"));
  EXPECT_EQ(platform.beeps, 1);

  // No program folder or defaults folder known yet: nothing is made at the file-system root.
  State bare;
  // With an empty State, the CD profile is still chosen, and its folder lies under the data home's
  // CD root.
  SettingsStore store3(bare, platform, blocked);
  store3.CreateDataFolders();
  store3.ChooseSettingsLocation();
  store3.WriteFactoryDefaults();
  store3.ApplyGlobalDefaults();
  EXPECT_EQ(bare.UsingCdSettings, 1);
  EXPECT_TRUE(bare.SettingsFolder.startsWith(blocked.cdRoot())) << "never a folder at the root";
}

// The readers read 64 KiB at most: a larger file (say a sparse file of hundreds of megabytes)
// counts as absent, and no copy of it is made at start or as a default.
TEST_F(SettingsStoreTest, FilesLargerThanTheReadersReadAreNeverCopied) {
  useProgramProfile();
  const QString backup = Paths::programBackup(programFolder);
  putFile(settings("timing.txt"), " 7 \r\n 2 \r\n");
  putFile(settings("bordercolour.txt"), QByteArray(64 * 1024, ' '));
  putFile(settings("surroundcolour.txt"), "");
  ASSERT_TRUE(QFile::resize(settings("surroundcolour.txt"), 300LL * 1024 * 1024));  // sparse
  putFile(backup + "/surroundcolour.txt", "from the last start");

  store.BackUpSettings();
  EXPECT_EQ(filesIn(backup), (QStringList{".backup-complete", "bordercolour.txt", "timing.txt"}));
  store.SetAsGlobalDefault();
  EXPECT_EQ(filesIn(paths.defaultSettings()), (QStringList{"bordercolour.txt", "timing.txt"}));

  QDir(state.SettingsFolder).removeRecursively();
  QDir().mkpath(state.SettingsFolder);
  // At 64 KiB plus one byte, the default no longer counts. The emptied settings folder has zero
  // text files, so defaults are applied, and only timing.txt arrives.
  ASSERT_TRUE(QFile::resize(paths.defaultSettings() + "/bordercolour.txt", 64 * 1024 + 1));
  store.ApplyGlobalDefaults();
  EXPECT_EQ(filesIn(state.SettingsFolder), QStringList{"timing.txt"});
}
