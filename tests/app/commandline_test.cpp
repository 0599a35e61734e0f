/*
 * Tests `readCommandLine`, which takes the whole argument list (program name first) and, for
 * screen-saver runs, the window variable and whether the session is Wayland. It returns a
 * `CommandLineAnswer`: no exit status when the program should run, 0 after printing help or the
 * version, or 2 with a one-line refusal. It also returns what to open, the per-run choices, the
 * monitor and the saver target. `chooseStartPoint` then turns an `OpenRequest`, a fallback folder
 * and a listing function into a folder and an index. `withPicturesFolderFirst` and
 * `programFolderFor` decide where an installed program first starts. Some tests change the
 * process's current directory and set it back at their end.
 */
#include "app/commandline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/startpoint.h"
#include "corpus/corpus.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filesystem.h"
#include "support/fixtures.h"

// Each case runs with "kavel" put in front of its arguments. A relative path resolves against the
// temporary root, which is made the current directory below.
TEST(CommandLine, AnswersRefusesOrOpens) {
  QTemporaryDir root;
  const QString folder = root.path() + "/Holiday 2024";
  QDir().mkpath(folder);
  const QString picture = fixtures::savePicture(folder, "05-valley.jpg", {64, 48}, Qt::green);
  const QString previous = QDir::currentPath();
  QDir::setCurrent(root.path());  // relative paths are taken from here

  // `outHas` is checked only when the exit status is 0, and `err` only when it is 2. `openPath`
  // and `openIsFolder` are checked in every case, so help, version and refusals must leave the
  // open request empty and false.
  struct Case {
    QStringList args;
    std::optional<int> exit;  // none: the program runs
    const char* outHas;
    const char* err;
    QString openPath;
    bool openIsFolder;
  };
  // A trailing slash and "." or ".." parts are cleaned to the folder or picture path. "--" ends
  // the options, so "Holiday 2024" after it is a path. An empty argument is refused like a missing
  // path, and two paths are refused together. "-h --frobnicate" still exits 2, so unknown options
  // are caught before help is given. "-h missing" exits 0 with help, so help comes before the path
  // is checked.
  const Case cases[] = {
      {{}, {}, "", "", "", false},
      {{folder}, {}, "", "", folder, true},
      {{"Holiday 2024/"}, {}, "", "", folder, true},
      {{"./Holiday 2024/../Holiday 2024/05-valley.jpg"}, {}, "", "", picture, false},
      {{"--", "Holiday 2024"}, {}, "", "", folder, true},
      {{root.path() + "/missing"}, 2, "", "no such folder or picture", "", false},
      {{""}, 2, "", "no such folder or picture", "", false},
      {{folder, picture}, 2, "", "give one folder or picture", "", false},
      {{"--frobnicate"}, 2, "", "Unknown option 'frobnicate'", "", false},
      {{"-x", folder}, 2, "", "Unknown option 'x'", "", false},
      {{"--help"}, 0, "[FOLDER | PICTURE]", "", "", false},
      {{"-h", "--frobnicate"}, 2, "", "Unknown option", "", false},
      {{"-h", root.path() + "/missing"}, 0, "--version", "", "", false},
      {{"--version"}, 0, "kavel 1.0.0\n", "", "", false},
      {{"-v"}, 0, "kavel ", "", "", false},
  };
  for (const Case& c : cases) {
    const CommandLineAnswer a = readCommandLine(QStringList{"kavel"} + c.args);
    const QString what = c.args.join(' ');
    EXPECT_EQ(a.exitStatus, c.exit) << what.toStdString();
    if (c.exit == 0) {
      EXPECT_TRUE(a.out.contains(c.outHas)) << what.toStdString() << "\n" << a.out.toStdString();
      EXPECT_TRUE(a.err.isEmpty()) << what.toStdString();
    }
    if (c.exit == 2) {
      EXPECT_TRUE(a.err.startsWith("kavel: ")) << a.err.toStdString();
      EXPECT_TRUE(a.err.contains(c.err)) << a.err.toStdString();
      // Counting exactly one newline means the refusal is a single line that ends in a newline.
      EXPECT_EQ(a.err.count('\n'), 1) << "one line: " << a.err.toStdString();
      EXPECT_TRUE(a.out.isEmpty());
    }
    EXPECT_EQ(a.open.path, c.openPath) << what.toStdString();
    EXPECT_EQ(a.open.isFolder, c.openIsFolder) << what.toStdString();
  }
  // Restores the current directory so later tests resolve relative paths as before.
  QDir::setCurrent(previous);
}

// The choices for one run go with the folder or alone; a monitor is a number from 0.
TEST(CommandLine, SubfoldersShuffleAndScreenForOneRun) {
  QTemporaryDir root;
  struct Case {
    QStringList args;
    std::optional<int> exit;
    bool subfolders, shuffle;
    std::optional<int> screen;
  };
  // "-r" stands for "--recursive", and the options may come before or after the folder. "--screen"
  // takes its number as the next argument or after "=". A negative, non-numeric or absent number
  // exits 2.
  const Case cases[] = {
      {{}, {}, false, false, {}},
      {{"-r", root.path()}, {}, true, false, {}},
      {{root.path(), "--recursive", "--shuffle"}, {}, true, true, {}},
      {{"--screen", "1"}, {}, false, false, 1},
      {{"--screen=0", "--shuffle"}, {}, false, true, 0},
      {{"--screen", "-1"}, 2, false, false, {}},
      {{"--screen", "left"}, 2, false, false, {}},
      {{"--screen"}, 2, false, false, {}},
  };
  for (const Case& c : cases) {
    const CommandLineAnswer a = readCommandLine(QStringList{"kavel"} + c.args);
    const std::string what = c.args.join(' ').toStdString();
    EXPECT_EQ(a.exitStatus, c.exit) << what;
    // A refused run's choices are not checked.
    if (c.exit) continue;
    EXPECT_EQ(a.open.includeSubfolders, c.subfolders) << what;
    EXPECT_EQ(a.open.shuffle, c.shuffle) << what;
    EXPECT_EQ(a.screen, c.screen) << what;
  }
  // The help text must name every option tested above, including the argument placeholder of
  // "--screen".
  const QString help = readCommandLine({"kavel", "--help"}).out;
  for (const char* option : {"--recursive", "--shuffle", "--screen <N>"})
    EXPECT_TRUE(help.contains(option)) << option;
}

// "Open with" hands over a folder or picture whose name is not UTF-8 (Latin-1 from an old
// camera) as the bytes it has on disk: it opens, and the path comes back to the same bytes.
TEST(CommandLine, OpensNamesThatAreNotUtf8) {
  fixtures::ScratchDir root;
  const QByteArray base = QFile::encodeName(root.path());
  // `mkdir` gets the raw byte name, so the folder's name on disk is not valid UTF-8.
  ASSERT_EQ(::mkdir(base + "/caf\xE9", 0755), 0);
  const QByteArray jpeg = corpus::jpegBytes({32, 24}, qRgb(200, 40, 40), false);
  for (const char* name : {"a.jpg", "\xE9t\xE9.jpg"})
    ASSERT_TRUE(fixtures::writeAtBytes(base + "/caf\xE9/" + name, jpeg));
  const QByteArray previous = QFile::encodeName(QDir::currentPath());
  ASSERT_EQ(::chdir(base), 0);  // relative paths are taken from here

  struct Case {
    QByteArray arg;
    QByteArray openBytes;  // empty: refused
    bool isFolder;
    int startIndex;
  };
  const Case cases[] = {
      {base + "/caf\xE9", base + "/caf\xE9", true, 0},
      {"caf\xE9/", base + "/caf\xE9", true, 0},
      {base + "/caf\xE9/\xE9t\xE9.jpg", base + "/caf\xE9/\xE9t\xE9.jpg", false, 1},
      {"./caf\xE9/../caf\xE9/\xE9t\xE9.jpg", base + "/caf\xE9/\xE9t\xE9.jpg", false, 1},
      {"caf\xE9/missing\xE9.jpg", "", false, 0},
  };
  for (const Case& c : cases) {
    // The argument goes in as a raw C string, as `main` receives it, and `decodedArguments` turns
    // it into a `QStringList`.
    const char* argv[] = {"kavel", c.arg.constData()};
    const CommandLineAnswer a = readCommandLine(decodedArguments(2, argv));
    if (c.openBytes.isEmpty()) {
      EXPECT_EQ(a.exitStatus, 2) << c.arg.toStdString();
      EXPECT_TRUE(a.err.contains("no such folder or picture")) << a.err.toStdString();
      continue;
    }
    EXPECT_EQ(a.exitStatus, std::nullopt) << c.arg.toStdString() << a.err.toStdString();
    // `encodedPath` turns the opened path back into bytes, which must equal the bytes on disk
    // exactly.
    EXPECT_EQ(encodedPath(a.open.path), c.openBytes);
    EXPECT_EQ(a.open.isFolder, c.isFolder) << c.arg.toStdString();
    // `listPictures` reads the real folder here, so the start index also depends on decoding the
    // non-UTF-8 file name.
    const StartPoint start = chooseStartPoint("/settings/choice", a.open, listPictures);
    EXPECT_EQ(encodedPath(start.folder), base + "/caf\xE9");
    EXPECT_EQ(start.index, c.startIndex) << c.arg.toStdString();
  }
  ASSERT_EQ(::chdir(previous), 0);
}

// The fake listing knows only "/pics/holiday". Every other folder lists nothing.
TEST(StartPoint, FolderAndFirstPicture) {
  const QStringList inHoliday{"01-harbour.jpg", "03-garden.bmp", "05-valley.jpg"};
  const auto list = [&](const QString& folder) {
    return folder == "/pics/holiday" ? inHoliday : QStringList();
  };
  struct Case {
    OpenRequest request;
    QString folder;
    int index;
  };
  // The index is the position of the exact, case-sensitive name in the listing. An unlisted name
  // gives 0 but keeps the picture's own folder. With nothing named, the fallback folder is used.
  const Case cases[] = {
      {{}, "/settings/choice", 0},                                    // nothing named
      {{"/pics/holiday", true}, "/pics/holiday", 0},                  // a folder
      {{"/pics/holiday/05-valley.jpg", false}, "/pics/holiday", 2},   // a picture
      {{"/pics/holiday/01-harbour.jpg", false}, "/pics/holiday", 0},  // the first one
      {{"/pics/holiday/05-VALLEY.JPG", false}, "/pics/holiday", 0},   // names are exact
      {{"/pics/holiday/notes.txt", false}, "/pics/holiday", 0},       // not a picture
      {{"/pics/empty/a.jpg", false}, "/pics/empty", 0},               // not listed at all
      {{"/a.jpg", false}, "/", 0},                                    // the root folder
  };
  for (const Case& c : cases) {
    const StartPoint start = chooseStartPoint("/settings/choice", c.request, list);
    EXPECT_EQ(start.folder, c.folder) << c.request.path.toStdString();
    EXPECT_EQ(start.index, c.index) << c.request.path.toStdString();
  }
}

// A picture of any kind the list takes is where the show starts.
TEST(StartPoint, StartsAtAPictureOfEveryKind) {
  QTemporaryDir dir;
  const QStringList names{"a.jpg", "b.HEIC", "c.avif", "d.jxl", "shot.png", "t.tiff", "w.webp"};
  // Each file holds only "x". Every one is still listed, in this order, which includes an
  // upper-case extension, so the listing goes by name and not by content.
  for (const QString& name : names) fixtures::writeAll(dir.path() + "/" + name, "x");
  for (int i = 0; i < names.size(); ++i) {
    const StartPoint start =
        chooseStartPoint("/settings/choice", {dir.path() + "/" + names[i], false}, listPictures);
    EXPECT_EQ(start.folder, dir.path());
    EXPECT_EQ(start.index, i) << names[i].toStdString();
  }
}

// A build folder under the user's home and a folder under /opt stay as given. /usr/local/bin and
// /usr/bin are swapped for the program folder under the user's data folder.
TEST(StartPoint, InstalledProgramKeepsItsFilesWithTheUser) {
  const Paths paths("/home/ann/.local/share");
  EXPECT_EQ(programFolderFor("/home/ann/kavel/build", paths), "/home/ann/kavel/build");
  EXPECT_EQ(programFolderFor("/usr/local/bin", paths),
            "/home/ann/.local/share/quorvex/kavel/program");
  EXPECT_EQ(programFolderFor("/usr/bin", paths), paths.userProgramFolder());
  EXPECT_EQ(programFolderFor("/opt/bin/kavel", paths), "/opt/bin/kavel");
}

// A first start of an installed program shows the user's pictures, not its own empty folder;
// anything the user chose or named, and a program folder with pictures, stay as they were.
TEST(StartPoint, InstalledFirstStartShowsThePicturesFolder) {
  QTemporaryDir root;
  const QString own = root.path() + "/data/program", pictures = root.path() + "/Pictures";
  QDir().mkpath(own);
  QDir().mkpath(pictures);
  QStringList ownPictures;
  // The program's own folder lists whatever the current case puts in `ownPictures`. Any other
  // folder lists one picture.
  const auto list = [&](const QString& folder) {
    return folder == own ? ownPictures : QStringList{"p.jpg"};
  };
  struct Case {
    const char* what;
    StartPoint start;
    OpenRequest request;
    QString picturesFolder;
    QStringList ownPictures;
    QString expected;
  };
  // The start moves to the pictures folder only when the own folder is empty, nothing was named,
  // and the pictures folder is given and exists.
  const Case cases[] = {
      {"empty own folder", {own, 0}, {}, pictures, {}, pictures},
      {"own folder with pictures", {own, 1}, {}, pictures, {"a.jpg", "b.jpg"}, own},
      {"a folder the user chose", {"/photos", 0}, {}, pictures, {}, "/photos"},
      {"a folder named to open", {own, 0}, {own, true}, pictures, {}, own},
      {"no pictures folder", {own, 0}, {}, "", {}, own},
      {"pictures folder missing", {own, 0}, {}, root.path() + "/gone", {}, own},
  };
  for (const Case& c : cases) {
    ownPictures = c.ownPictures;
    const StartPoint start =
        withPicturesFolderFirst(c.start, c.request, own, c.picturesFolder, list);
    EXPECT_EQ(start.folder, c.expected) << c.what;
    // The index is kept when the folder stays the same and is 0 after a move.
    EXPECT_EQ(start.index, c.expected == c.start.folder ? c.start.index : 0) << c.what;
  }
}

// The screen saver's ways in, and how they combine: an id given on the command line, then the
// variable xscreensaver and xsecurelock set, then the root window.
TEST(CommandLine, ScreenSaverWindow) {
  QTemporaryDir folder;
  struct Case {
    QStringList args;
    QString variable;  // XSCREENSAVER_WINDOW
    bool wayland;
    std::optional<int> exit;
    std::optional<SaverTarget> saver;
  };
  const SaverTarget root{};
  // Ids are read as decimal or as hex after "0x" or "0X". Zero, a bare "0x", a negative number,
  // trailing letters, a bad hex digit and 2^32 are refused. The variable alone gives a target and
  // overrides "--root", but "--window-id" overrides the variable. On Wayland any saver request
  // exits 2.
  const Case cases[] = {
      {{}, "", false, {}, {}},
      {{"--root"}, "", false, {}, root},
      {{"-root"}, "", false, {}, root},  // the spelling of older screen savers
      {{"--window-id", "0x1a00007"}, "", false, {}, SaverTarget{0x1a00007}},
      {{"-window-id", "4194311"}, "", false, {}, SaverTarget{4194311}},
      {{"--window-id=0X2F"}, "", false, {}, SaverTarget{0x2f}},
      {{"--window-id", "0x1a00007", folder.path()}, "", false, {}, SaverTarget{0x1a00007}},
      {{}, "0x400001", false, {}, SaverTarget{0x400001}},
      {{"--root"}, "12", false, {}, SaverTarget{12}},             // as xscreensaver runs it
      {{"--window-id", "99"}, "12", false, {}, SaverTarget{99}},  // the option wins
      {{"--root"}, "", true, 2, {}},                              // Wayland
      {{}, "0x400001", true, 2, {}},
      {{}, "", true, {}, {}},               // the viewer itself runs
      {{"--window-id"}, "", false, 2, {}},  // no id
      {{"--window-id", "0"}, "", false, 2, {}},
      {{"--window-id", "0x"}, "", false, 2, {}},
      {{"--window-id", "-5"}, "", false, 2, {}},
      {{"--window-id", "12ab"}, "", false, 2, {}},
      {{"--window-id", "0x1g"}, "", false, 2, {}},
      {{"--window-id", "4294967296"}, "", false, 2, {}},
      {{}, "window", false, 2, {}},
      {{"--root", folder.path() + "/missing"}, "", false, 2, {}},
  };
  for (const Case& c : cases) {
    const QString what = c.args.join(' ') + " XSCREENSAVER_WINDOW=" + c.variable;
    // The second argument carries the variable's value and the Wayland flag, so the test never
    // reads the real environment.
    const CommandLineAnswer a =
        readCommandLine(QStringList{"kavel"} + c.args, {c.variable, c.wayland});
    EXPECT_EQ(a.exitStatus, c.exit) << what.toStdString();
    EXPECT_EQ(a.saver, c.saver) << what.toStdString();
    if (c.exit == 2) {
      // Every refusal, Wayland or not, is one line.
      EXPECT_EQ(a.err.count('\n'), 1) << a.err.toStdString();
    }
    if (c.wayland && c.exit == 2) {
      EXPECT_TRUE(a.err.contains("X11")) << a.err.toStdString();
    }
  }
  // The folder after the options is the one shown.
  const CommandLineAnswer a = readCommandLine({"kavel", "--root", folder.path()});
  // The folder comes back cleaned by `QDir::cleanPath`, as the open request stores it.
  EXPECT_EQ(a.open.path, QDir::cleanPath(folder.path()));
}
