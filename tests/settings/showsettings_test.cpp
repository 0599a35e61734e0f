// The screen saver's read of the settings: the values the program's readers would take, from
// the folder it would use, and not one byte written anywhere.
#include "settings/showsettings.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <map>

#include "core/paths.h"
#include "support/fixtures.h"

namespace {

SettingsSource fromMemory(std::map<QString, QByteArray> files) {
  return [files](const QString& name) -> std::optional<QByteArray> {
    const auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// Every file and folder under root with its size and time, so that any write shows.
QStringList everything(const QString& root) {
  QStringList found;
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    found << QString("%1 %2 %3")
                 .arg(info.filePath())
                 .arg(info.size())
                 .arg(info.lastModified().toMSecsSinceEpoch());
  }
  found.sort();
  return found;
}

}  // namespace

TEST(ShowSettings, ValuesAndTheReadersFallbacks) {
  const ShowSettings missing = showSettingsFrom(fromMemory({}), "/prog", std::nullopt);
  EXPECT_EQ(missing.folder, "/prog");
  EXPECT_EQ(missing.slideSeconds, 5);
  EXPECT_EQ(missing.transitionSeconds, 1);
  EXPECT_EQ(missing.transitions.size(), 25);  // a missing file ticks every box
  EXPECT_EQ(missing.transitionMode, TransitionPolicy::ScreensaverOnly);
  EXPECT_TRUE(missing.stretch);
  EXPECT_EQ(missing.surroundColour, -1);

  const ShowSettings read = showSettingsFrom(
      fromMemory({{"timing.txt", " 9 \r\n 3 \r\n"},
                  {"transitions.txt", " 0 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n"},  // the rest repeat 0
                  {"transoptions.txt", "False\r\nFalse\r\nFalse\r\nTrue\r\n"},
                  {"startupfolder.txt", "False\r\nTrue\r\n 0 \r\n"},
                  {"nostretch.txt", ""},
                  {"surroundcolour.txt", " 255 \r\n"},
                  {"bordercolour.txt", " 65280 \r\n"}}),
      "/prog", QString("/pics/holiday"));
  EXPECT_EQ(read.folder, "/pics/holiday");
  EXPECT_EQ(read.slideSeconds, 9);
  EXPECT_EQ(read.transitionSeconds, 3);
  EXPECT_EQ(read.transitions, (QList<int>{1, 3}));
  EXPECT_EQ(read.transitionMode, TransitionPolicy::None);
  EXPECT_FALSE(read.stretch);
  EXPECT_EQ(read.surroundColour, 255);
  EXPECT_EQ(read.borderColour, 65280);

  // "Last other folder" with no folder in use yet stays with the program's folder; a
  // transitions file that opens but says nothing ticks none.
  const ShowSettings noFolder = showSettingsFrom(
      fromMemory({{"startupfolder.txt", "False\r\nTrue\r\n 0 \r\n"}, {"transitions.txt", ""}}),
      "/prog", QString());
  EXPECT_EQ(noFolder.folder, "/prog");
  EXPECT_TRUE(noFolder.transitions.isEmpty());
}

TEST(ShowSettings, ReadsTheFolderTheProgramWouldFillAndWritesNothing) {
  fixtures::ScratchDir root;
  const Paths paths(root.path() + "/home");
  const QString program = root.path() + "/program";
  QDir().mkpath(Paths::programSettings(program));
  QDir().mkpath(paths.defaultSettings());
  QDir().mkpath(paths.cdSettings());
  const auto write = [](const QString& folder, const QString& name, const QByteArray& bytes) {
    fixtures::writeAll(Paths::join(folder, name), bytes);
  };

  // A new settings folder and no global defaults yet: the factory's timing.
  write(Paths::programSettings(program), "nostretch.txt", "");
  QStringList before = everything(root.path());
  ShowSettings s = readShowSettings(paths, program);
  EXPECT_EQ(s.slideSeconds, 5);
  EXPECT_EQ(s.transitionSeconds, 2);
  EXPECT_FALSE(s.stretch) << "a flag of the settings folder itself still counts";
  EXPECT_EQ(everything(root.path()), before);

  // Global defaults of four files or more stand in for the new folder's own.
  for (const char* name : {"timing.txt", "transitions.txt", "transoptions.txt", "exitoptions.txt"})
    write(paths.defaultSettings(), name, " 7 \r\n 4 \r\n");
  s = readShowSettings(paths, program);
  EXPECT_EQ(s.slideSeconds, 7);

  // A folder in use is read as it is.
  for (const char* name : {"timing.txt", "transitions.txt", "transoptions.txt", "exitoptions.txt"})
    write(Paths::programSettings(program), name, " 11 \r\n 1 \r\n");
  before = everything(root.path());
  s = readShowSettings(paths, program);
  EXPECT_EQ(s.slideSeconds, 11);
  EXPECT_EQ(everything(root.path()), before);

  // A program folder that cannot be written keeps its settings in the CD profile. A path under
  // a regular file cannot be written even by root.
  const QString unwritable = program + "/nostretch.txt-file/program";
  fixtures::writeAll(program + "/nostretch.txt-file", "");
  for (const char* name : {"timing.txt", "transitions.txt", "transoptions.txt", "exitoptions.txt"})
    write(paths.cdSettings(), name, " 13 \r\n 1 \r\n");
  EXPECT_EQ(readShowSettings(paths, unwritable).slideSeconds, 13);
  // An installed program's folder that does not exist yet is made by the program, not given up
  // for the CD profile: until then its settings are the global defaults.
  EXPECT_EQ(readShowSettings(paths, root.path() + "/home/not/yet").slideSeconds, 7);
}
