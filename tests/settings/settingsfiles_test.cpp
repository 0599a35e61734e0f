/*
 * Drives SettingsFiles against a real program profile, checking the exact bytes each writer stores
 * and how each reader turns file content into State fields, control selections and hook calls.
 * Readers fall back to defaults on missing or malformed content, and the timing reader then
 * rewrites its file. Option readers take the first True line, and flag files count only by
 * presence. Hooks record what the readers pass to the folder chooser, caption and border without a
 * real interface. Each table case places its file fresh through place, so cases share no file
 * content.
 */
#include "settings/settingsfiles.h"

#include "core/slideinterval.h"
#include "settingsfixture.h"
#include "support/controlstates.h"
#include "support/enumnames.h"
#include "thumbnails/thumbnailcache.h"

namespace {
// A content no case needs to write, which tells place to delete the file instead of writing it.
const QByteArray kMissing = "<missing>";
}

class SettingsFilesTest : public SettingsFixture {
 protected:
  // The chooser hook records its folder, so tests can check where the hidden lists were pointed
  // without opening a dialog.
  SettingsFilesTest() {
    useProgramProfile();
    files.hooks().PointFolderChooser = [this](const QString& folder) { chooserFolder = folder; };
  }

  // Puts content in place as the named settings file; kMissing leaves it absent.
  void place(const QString& name, const QByteArray& content) {
    // Removing first makes kMissing work and stops an earlier case's file from surviving into the
    // next.
    QFile::remove(settings(name));
    if (content != kMissing) putFile(settings(name), content);
  }

  ControlStates controls;
  SettingsFiles files{state, paths, controls};
  QString chooserFolder;  // where the folder chooser's hidden lists were pointed
};

TEST_F(SettingsFilesTest, WritersStoreTheExactLines) {
  state.SlideSeconds = 12;
  state.TransitionSeconds = 3;
  files.WriteTimingFile();
  EXPECT_EQ(fileBytes(settings("timing.txt")), QByteArray(" 12 \r\n 3 \r\n"));

  // Ticking boxes 0 and 24 gives 1 for the first and last of 25 lines, with 23 zeros between.
  controls.tickOnly({0, 24});
  files.WriteTransitionsFile();
  EXPECT_EQ(fileBytes(settings("transitions.txt")),
            " 1 \r\n" + QByteArray(" 0 \r\n").repeated(23) + " 1 \r\n");

  // The file has four lines, one per transition button in order; slides only is the third.
  controls.selectOption(OptionButton::OptionTransSlidesOnly);
  files.WriteTransOptionsFile();
  EXPECT_EQ(fileBytes(settings("transoptions.txt")),
            QByteArray("False\r\nFalse\r\nTrue\r\nFalse\r\n"));

  controls.selectOption(OptionButton::OptionRestorePrevious);
  files.WriteExitOptionsFile();
  EXPECT_EQ(fileBytes(settings("exitoptions.txt")), QByteArray("False\r\nTrue\r\nFalse\r\n"));

  // Selecting last folder also sets ClearThumbsOnStart to 1. That flag is stored as the third
  // line, so the next start empties the cache once.
  controls.selectOption(OptionButton::OptionLastFolderUsed);
  files.WriteStartupFolderFile();
  EXPECT_EQ(state.ClearThumbsOnStart, 1);
  EXPECT_EQ(fileBytes(settings("startupfolder.txt")), QByteArray("False\r\nTrue\r\n 1 \r\n"));

  state.SurroundColour = 255;
  files.WriteSurroundColourFile();
  EXPECT_EQ(fileBytes(settings("surroundcolour.txt")), QByteArray(" 255 \r\n"));
  state.BorderColour = 0;
  files.WriteBorderColourFile();
  EXPECT_EQ(fileBytes(settings("bordercolour.txt")), QByteArray(" 0 \r\n"));

  // No-stretch and hide-path are flag files: true creates an empty file and false deletes it.
  files.SetNoStretchFile(true);
  files.SetHidePathFile(true);
  EXPECT_EQ(fileBytes(settings("nostretch.txt")), QByteArray());
  EXPECT_EQ(fileBytes(settings("hidepicpath.txt")), QByteArray());
  files.SetNoStretchFile(false);
  files.SetHidePathFile(false);
  EXPECT_FALSE(QFileInfo::exists(settings("nostretch.txt")));
  EXPECT_FALSE(QFileInfo::exists(settings("hidepicpath.txt")));
}

// A colour of -1 means none was read or chosen; the writers turn it into 16777215.
TEST_F(SettingsFilesTest, ColourNeverReadOrChosenIsWrittenAsWhite) {
  ASSERT_EQ(state.SurroundColour, -1);
  ASSERT_EQ(state.BorderColour, -1);
  files.WriteSurroundColourFile();
  files.WriteBorderColourFile();
  EXPECT_EQ(fileBytes(settings("surroundcolour.txt")), QByteArray(" 16777215 \r\n"));
  EXPECT_EQ(fileBytes(settings("bordercolour.txt")), QByteArray(" 16777215 \r\n"));
}

// With Loading set, these two writers store nothing, and the start-up writer leaves
// ClearThumbsOnStart untouched.
TEST_F(SettingsFilesTest, WritersOfStartupAndTransOptionsWaitWhileLoading) {
  state.Loading = 1;
  files.WriteTransOptionsFile();
  files.WriteStartupFolderFile();
  EXPECT_FALSE(QFileInfo::exists(settings("transoptions.txt")));
  EXPECT_FALSE(QFileInfo::exists(settings("startupfolder.txt")));
  EXPECT_EQ(state.ClearThumbsOnStart, 0);
  // The exit options writer has no such test of its own.
  files.WriteExitOptionsFile();
  EXPECT_TRUE(QFileInfo::exists(settings("exitoptions.txt")));
}

// A usable file needs two numeric lines; anything else restores 5 and 1 seconds and rewrites the
// file. List indexes count down from 60, so 10 seconds is index 50 and 1 second is index 59.
// Values outside 1 to 60, such as 0 or 75, are kept but select nothing (-1). A usable file is left
// byte for byte, as the lf-only case shows.
TEST_F(SettingsFilesTest, TimingReaderTakesValuesOrFallsBackAndRewrites) {
  struct Case {
    const char* name;
    QByteArray content;
    int slide, transition, slideIndex, transitionIndex;
    QByteArray after;  // the file afterwards
  };
  const Case cases[] = {
      {"missing", kMissing, 5, 1, 55, 59, " 5 \r\n 1 \r\n"},
      {"two lines", " 10 \r\n 3 \r\n", 10, 3, 50, 57, " 10 \r\n 3 \r\n"},
      {"one line", " 10 \r\n", 5, 1, 55, 59, " 5 \r\n 1 \r\n"},
      {"out of list range", " 0 \r\n 75 \r\n", 0, 75, -1, -1, " 0 \r\n 75 \r\n"},
      {"list ends", " 60 \r\n 1 \r\n", 60, 1, 0, 59, " 60 \r\n 1 \r\n"},
      {"lf only, no last end", "7\n2", 7, 2, 53, 58, "7\n2"},
      {"letters", "ten\r\n 3 \r\n", 5, 1, 55, 59, " 5 \r\n 1 \r\n"},
      {"negative", " -4 \r\n 3 \r\n", 5, 1, 55, 59, " 5 \r\n 1 \r\n"},
      {"beyond int", " 4294967296 \r\n 3 \r\n", 5, 1, 55, 59, " 5 \r\n 1 \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place("timing.txt", c.content);
    files.ReadTimingFile();
    EXPECT_EQ(state.SlideSeconds, c.slide);
    EXPECT_EQ(state.TransitionSeconds, c.transition);
    EXPECT_EQ(state.SlideIntervalMs, 1000 * c.slide);
    EXPECT_EQ(controls.selectedEntry(TimingList::ListTiming), c.slideIndex);
    EXPECT_EQ(controls.selectedEntry(TimingList::ListTransitionTiming), c.transitionIndex);
    EXPECT_EQ(controls.entries(TimingList::ListTransitionTiming), timingListEntries());
    EXPECT_EQ(fileBytes(settings("timing.txt")), c.after);
  }
  EXPECT_EQ(timingListEntries().size(), 60);
  EXPECT_EQ(timingListEntries().first(), "60");
  EXPECT_EQ(timingListEntries().last(), "1");
}

// The interval saturates: 2147483647 seconds gives INT_MAX milliseconds instead of wrapping.
TEST_F(SettingsFilesTest, TimingReaderSetsTheIntervalAndNeverOverflows) {
  place("timing.txt", " 2147483647 \r\n 1 \r\n");
  files.ReadTimingFile();
  EXPECT_EQ(state.SlideSeconds, 2147483647);
  EXPECT_EQ(state.SlideIntervalMs, 2147483647);
  place("timing.txt", " 7 \r\n 1 \r\n");
  files.ReadTimingFile();
  EXPECT_EQ(state.SlideIntervalMs, 7000);

  // The one computation the reader and the timing list share.
  static_assert(slideIntervalMs(5) == 5000);
  // 2147484 is the first count whose product, 2147484000, exceeds 2147483647, so it clamps to
  // INT_MAX. Negative counts multiply normally, and INT_MIN clamps to INT_MIN.
  static_assert(slideIntervalMs(2147484) == INT_MAX);
  static_assert(slideIntervalMs(-3) == -3000);
  static_assert(slideIntervalMs(INT_MIN) == INT_MIN);
}

// Lines map to boxes 0 to 24, and a short file repeats its last value for the remaining boxes. An
// empty file ticks none, while a missing one ticks all and is written as 25 ones. A line ticks
// when it reads as the number 1, so 01 ticks but 2, x and blank lines do not.
TEST_F(SettingsFilesTest, TransitionsReaderTicksBoxesAndFillsTheSelection) {
  auto lines = [](std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) bytes += " " + QByteArray::number(v) + " \r\n";
    return bytes;
  };
  const QByteArray all = QByteArray(" 1 \r\n").repeated(25);
  struct Case {
    const char* name;
    QByteArray content;
    QString ticked;  // one character per box
    QByteArray after;
  };
  const Case cases[] = {
      {"missing", kMissing, QString(25, '1'), all},
      {"all ticked", all, QString(25, '1'), all},
      {"short file repeats the last value", lines({0, 1}), "0" + QString(24, '1'), lines({0, 1})},
      {"short file ending in 0", lines({1, 0}), "1" + QString(24, '0'), lines({1, 0})},
      {"empty file", "", QString(25, '0'), ""},
      {"only 1 ticks", "2\r\nx\r\n1\r\n01\r\n\r\n", "0011" + QString(21, '0'),
       "2\r\nx\r\n1\r\n01\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place("transitions.txt", c.content);
    // Filling with 99 shows that the reader clears every unused slot to 0 instead of leaving old
    // values.
    state.SelectedTransitions.fill(99);
    state.TransitionsLoading = 1;
    files.ReadTransitionsFile();
    QString ticked;
    std::vector<int> selected;
    for (int k = 0; k < 25; ++k) {
      ticked += controls.transitionTicked(k) ? '1' : '0';
      if (controls.transitionTicked(k)) selected.push_back(k);
    }
    EXPECT_EQ(ticked, c.ticked);
    ASSERT_EQ(state.SelectedTransitionCount, static_cast<int>(selected.size()));
    // Slots 1 to count hold the ticked box indexes in order; later slots and slot 0 must be 0.
    for (int p = 1; p <= 25; ++p)
      EXPECT_EQ(state.SelectedTransitions[p],
                p <= state.SelectedTransitionCount ? selected[p - 1] : 0);
    EXPECT_EQ(state.SelectedTransitions[0], 0);
    // The reader must clear TransitionsLoading when it finishes.
    EXPECT_EQ(state.TransitionsLoading, 0);
    EXPECT_EQ(fileBytes(settings("transitions.txt")), c.after);
  }
  place("transitions.txt", all);
  files.ReadTransitionsFile();
  EXPECT_EQ(state.SelectedTransitionCount, 25);
  EXPECT_EQ(state.SelectedTransitions[25], 24);
}

// The button of the first line that is exactly True is selected. If no line is True, the mode
// stays Unset and the fresh controls keep their first button on. A file with fewer lines than
// buttons acts like a missing one and yields the first option.
TEST_F(SettingsFilesTest, OptionReadersPickTheFirstTrueLineOrKeepTheDesignState) {
  struct Case {
    const char* name;
    QByteArray content;
    QString mode;  // TransitionMode afterwards
    int selected;  // 0..3, the button on
  };
  const Case trans[] = {
      {"missing", kMissing, "screensaver only", 0},
      {"both", "False\r\nTrue\r\nFalse\r\nFalse\r\n", "both", 1},
      {"slides only", "False\r\nFalse\r\nTrue\r\nFalse\r\n", "slides only", 2},
      {"none, lf only", "False\nFalse\nFalse\nTrue", "none", 3},
      {"first true wins", "False\r\nTrue\r\nTrue\r\nFalse\r\n", "both", 1},
      {"all false", "False\r\nFalse\r\nFalse\r\nFalse\r\n", "", 0},
      {"lower case", "false\r\ntrue\r\nfalse\r\nfalse\r\n", "", 0},
      {"three lines", "False\r\nTrue\r\nFalse\r\n", "screensaver only", 0},
  };
  for (const Case& c : trans) {
    SCOPED_TRACE(c.name);
    place("transoptions.txt", c.content);
    // Fresh controls and an Unset mode for each case make any change the reader makes, or fails to
    // make, visible.
    controls = ControlStates();
    state.TransitionMode = TransitionPolicy::Unset;
    files.ReadTransOptionsFile();
    EXPECT_EQ(state.TransitionMode, policyNamed(c.mode));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(
          controls.optionSelected(OptionButton(int(OptionButton::OptionTransScreensaverOnly) + i)),
          i == c.selected)
          << i;
  }

  const Case exits[] = {
      {"missing", kMissing, "leave", 0},
      {"restore previous", "False\r\nTrue\r\nFalse\r\n", "restore previous", 1},
      {"clear", "False\r\nFalse\r\nTrue\r\n", "clear", 2},
      {"none true", "False\r\nFalse\r\nFalse\r\n", "", 0},
      {"two lines", "False\r\nTrue\r\n", "leave", 0},
  };
  for (const Case& c : exits) {
    SCOPED_TRACE(c.name);
    place("exitoptions.txt", c.content);
    controls = ControlStates();
    state.ExitOption = ExitChoice::Unset;
    files.ReadExitOptionsFile();
    EXPECT_EQ(state.ExitOption, exitNamed(c.mode));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(controls.optionSelected(OptionButton(int(OptionButton::OptionLeave) + i)),
                i == c.selected)
          << i;
  }
}

// The first two words pick the folder and the third line is the clear-once number. Two lines, or a
// third line that is not a number, fall back to the program folder with both flags 0. A first word
// that is neither True nor False leaves the buttons and flags as set before the read.
TEST_F(SettingsFilesTest, StartupFolderReaderChoosesTheFolderAndTheCacheClearing) {
  struct Case {
    const char* name;
    QByteArray content;
    bool programFolderOn;
    int startFromLast, clearThumbs;
  };
  const Case cases[] = {
      {"missing", kMissing, true, 0, 0},
      {"program folder", "True\r\nFalse\r\n 0 \r\n", true, 0, 0},
      {"last folder", "False\r\nTrue\r\n 0 \r\n", false, 1, 0},
      {"clear once", "False\r\nTrue\r\n 1 \r\n", false, 1, 1},
      {"two lines", "False\r\nTrue\r\n", true, 0, 0},
      {"letters for the number", "False\r\nTrue\r\nyes\r\n", true, 0, 0},
      // Neither word: the buttons and StartFromLastFolder stay as they were (here: last folder).
      {"other word", "maybe\r\nTrue\r\n 1 \r\n", false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place("startupfolder.txt", c.content);
    controls.selectOption(OptionButton::OptionLastFolderUsed);
    state.StartFromLastFolder = 1;
    state.ClearThumbsOnStart = 1;
    files.ReadStartupFolderFile();
    EXPECT_EQ(controls.optionSelected(OptionButton::OptionProgramFolder), c.programFolderOn);
    EXPECT_EQ(controls.optionSelected(OptionButton::OptionLastFolderUsed), !c.programFolderOn);
    EXPECT_EQ(state.StartFromLastFolder, c.startFromLast);
    EXPECT_EQ(state.ClearThumbsOnStart, c.clearThumbs);
  }
}

TEST_F(SettingsFilesTest, StartupChoiceEmptiesTheCacheOnceAndTakesTheLastFolder) {
  const QString thumbs = ThumbnailCache::folderBeside(programFolder);
  ThumbnailCache cache(thumbs);
  // Only files starting with this mark count as the cache's own; notes.txt lacks it.
  const QByteArray marked("BM\0\0\0\0KvTh", 10);  // the start of a thumbnail of ours
  putFile(thumbs + "/a.jpg", marked);
  putFile(thumbs + "/b.jpg", marked);
  putFile(thumbs + "/notes.txt", "the user's");
  putFile(paths.dirInUse(), "/home/ann/holiday pics\r\n");
  place("startupfolder.txt", "False\r\nTrue\r\n 1 \r\n");

  // Reading takes the clear-once flag. Applying then empties the marked thumbnails, rewrites that
  // line to 0, and takes the folder-in-use line as the picture folder and the chooser's folder.
  files.ReadStartupFolderFile();
  files.ApplyStartupFolderChoice(cache);
  EXPECT_EQ(filesIn(thumbs), QStringList{"notes.txt"}) << "only ours are emptied";
  EXPECT_EQ(state.ClearThumbsOnStart, 0);
  EXPECT_EQ(fileBytes(settings("startupfolder.txt")), QByteArray("False\r\nTrue\r\n 0 \r\n"));
  EXPECT_EQ(state.LastFolderUsed, "/home/ann/holiday pics");
  EXPECT_EQ(state.PictureFolder, "/home/ann/holiday pics");
  EXPECT_EQ(chooserFolder, "/home/ann/holiday pics");

  // The next start leaves the cache alone.
  putFile(thumbs + "/c.jpg", marked);
  // The file now says 0, so c.jpg survives.
  files.ReadStartupFolderFile();
  files.ApplyStartupFolderChoice(cache);
  EXPECT_EQ(filesIn(thumbs), (QStringList{"c.jpg", "notes.txt"}));

  // The program folder chosen: the picture folder stays.
  place("startupfolder.txt", "True\r\nFalse\r\n 0 \r\n");
  state.PictureFolder = programFolder;
  files.ReadStartupFolderFile();
  files.ApplyStartupFolderChoice(cache);
  EXPECT_EQ(state.PictureFolder, programFolder);
}

TEST_F(SettingsFilesTest, FolderInUseReaderKeepsOrRecreatesTheFile) {
  // Missing: created empty, the chooser left alone.
  files.ReadFolderInUseFile();
  EXPECT_EQ(fileBytes(paths.dirInUse()), QByteArray());
  EXPECT_EQ(state.LastFolderUsed, "");
  EXPECT_EQ(chooserFolder, "");

  // The first line whole, spaces and commas included.
  putFile(paths.dirInUse(), "/pics/a, b \r\n/other\r\n");
  files.ReadFolderInUseFile();
  EXPECT_EQ(state.LastFolderUsed, "/pics/a, b ");
  EXPECT_EQ(chooserFolder, "/pics/a, b ");
  EXPECT_EQ(fileBytes(paths.dirInUse()), QByteArray("/pics/a, b \r\n/other\r\n"));

  // Unreadable: the last folder read stays and the file is not recreated.
  QFile::remove(paths.dirInUse());
  // Unlike the first read, a file missing now is not recreated, and LastFolderUsed keeps its
  // value.
  files.ReadFolderInUseFile();
  EXPECT_EQ(state.LastFolderUsed, "/pics/a, b ");
  EXPECT_FALSE(QFileInfo::exists(paths.dirInUse()));

  // An empty first line empties the folder and recreates the file.
  putFile(paths.dirInUse(), "\r\n/other\r\n");
  // The second line is dropped: the file is rewritten as empty bytes.
  files.ReadFolderInUseFile();
  EXPECT_EQ(state.LastFolderUsed, "");
  EXPECT_EQ(fileBytes(paths.dirInUse()), QByteArray());
}

// Absent files mean stretch on and path shown; the caption hook fires only when hide-path is read
// as present.
TEST_F(SettingsFilesTest, FlagFilesCountByPresence) {
  int cleared = 0;
  files.hooks().CaptionCleared = [&] { ++cleared; };
  files.ReadNoStretchFile();
  files.ReadHidePathFile();
  EXPECT_EQ(state.StretchPictures, 1);
  EXPECT_TRUE(controls.optionSelected(OptionButton::OptionStretchYes));
  EXPECT_FALSE(controls.optionSelected(OptionButton::OptionStretchNo));
  EXPECT_EQ(state.HidePath, 0);
  EXPECT_EQ(cleared, 0);

  // Any content counts as present.
  place("nostretch.txt", "");
  place("hidepicpath.txt", "whatever");
  files.ReadNoStretchFile();
  files.ReadHidePathFile();
  EXPECT_EQ(state.StretchPictures, 0);
  EXPECT_FALSE(controls.optionSelected(OptionButton::OptionStretchYes));
  EXPECT_TRUE(controls.optionSelected(OptionButton::OptionStretchNo));
  EXPECT_EQ(state.HidePath, 1);
  EXPECT_EQ(cleared, 1);
}

// A valid colour is a whole number from 0 to 16777215, and a leading mark or lone LF is accepted.
// Anything else, including values past int, leaves the field at -1.
TEST_F(SettingsFilesTest, ColourReadersApplyOnlyValidColours) {
  struct Case {
    const char* name;
    QByteArray content;
    int colour;  // -1: nothing applied
  };
  const Case cases[] = {
      {"missing", kMissing, -1},
      {"red", " 255 \r\n", 255},
      {"white", " 16777215 \r\n", 16777215},
      {"black, mark and lf", "\xEF\xBB\xBF 0\n", 0},
      {"too big", " 16777216 \r\n", -1},
      {"negative", " -1 \r\n", -1},
      {"beyond int", " 99999999999 \r\n", -1},
      {"letters", "red\r\n", -1},
      {"empty", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> border;
    // The hook is set anew each case so it captures only this case's calls. It must fire once with
    // a valid colour and never otherwise.
    files.hooks().BorderColourApplied = [&](int v) { border.push_back(v); };
    state.SurroundColour = state.BorderColour = -1;
    place("surroundcolour.txt", c.content);
    place("bordercolour.txt", c.content);
    files.ReadSurroundColourFile();
    files.ReadBorderColourFile();
    EXPECT_EQ(state.SurroundColour, c.colour);
    EXPECT_EQ(state.BorderColour, c.colour);
    const std::vector<int> applied = c.colour < 0 ? std::vector<int>{} : std::vector<int>{c.colour};
    EXPECT_EQ(border, applied);
  }
}
