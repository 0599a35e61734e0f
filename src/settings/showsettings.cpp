/*
 * Rebuilds the show's settings without writing anything. settingsInUse picks the settings folder
 * the program would choose and returns a lookup that reads each file by name, substituting the
 * global or factory defaults while that folder is not yet filled. showSettingsFrom parses each
 * file with the fallbacks of the program's own readers. readShowSettings joins the two and adds
 * the first line of DirInUse.txt.
 */
#include "settings/showsettings.h"

#include <array>

#include "core/paths.h"
#include "files/filesystem.h"
#include "files/folders.h"
#include "settings/factorydefaults.h"
#include "settings/linefmt.h"
#include "settings/settingsio.h"
#include "settings/settingsparse.h"

namespace {

// Indexed by the position of the first True line in transoptions.txt; index 0 is also what a
// missing or short file gives.
constexpr TransitionPolicy kTransitionModes[] = {
    TransitionPolicy::ScreensaverOnly, TransitionPolicy::Both, TransitionPolicy::SlidesOnly,
    TransitionPolicy::None};

QStringList valuesOf(const std::optional<QByteArray>& bytes) {
  return bytes ? settingsValues(*bytes) : QStringList();
}

// A folder the program fills from the defaults holds three ".txt" files or fewer.
bool filledIn(const QString& folder) {
  return countTextFiles(folder) > 3;
}

}  // namespace

ShowSettings showSettingsFrom(const SettingsSource& files, const QString& programFolder,
                              const std::optional<QString>& folderInUse) {
  ShowSettings s;
  if (const auto timing = parseTiming(valuesOf(files("timing.txt")))) {
    s.slideSeconds = timing->slideSeconds;
    s.transitionSeconds = timing->transitionSeconds;
  }

  const auto ticks = files("transitions.txt");
  const std::array<int, 25> checks = ticks ? parseTransitionChecks(settingsValues(*ticks))
                                           : parseTransitionChecks({"1"});  // all ticked
  for (int k = 0; k < int(checks.size()); ++k)
    if (checks[k] == 1) s.transitions << k;

  // A missing or short file gives 0; a file with no True line gives -1, which leaves
  // transitionMode Unset.
  const int mode = parseOptionWords(valuesOf(files("transoptions.txt")), 4).value_or(0);
  if (mode >= 0) s.transitionMode = kTransitionModes[mode];

  s.folder = programFolder;
  const auto startup = parseStartupFolder(valuesOf(files("startupfolder.txt")));
  // Only an exact False first line together with a non-empty DirInUse folder moves away from the
  // program folder.
  if (startup && startup->programFolderWord == "False" && folderInUse && !folderInUse->isEmpty())
    s.folder = *folderInUse;

  // Stretching is off whenever nostretch.txt exists, even when it is empty.
  s.stretch = !files("nostretch.txt").has_value();
  s.surroundColour = parseColour(valuesOf(files("surroundcolour.txt"))).value_or(-1);
  s.borderColour = parseColour(valuesOf(files("bordercolour.txt"))).value_or(-1);
  return s;
}

namespace {

// Whether the folder can be written, or made where it is missing: the program makes its folder
// and probes it by making a file in it; asking the system is enough here.
bool couldWrite(const QString& folder) {
  QString place = absolutePath(folder);
  while (!pathExists(place) && place != "/") place = parentFolder(place);
  return isWritableFolder(place);
}

}  // namespace

SettingsSource settingsInUse(const Paths& paths, const QString& programFolder) {
  const bool programFolderWritable = !programFolder.isEmpty() && couldWrite(programFolder);
  const QString settings =
      programFolderWritable ? Paths::programSettings(programFolder) : paths.cdSettings();
  const QString defaults = paths.defaultSettings();
  // Both counts are taken once, when the lookup is made; later lookups use them even if the
  // folders change.
  const bool settingsFilled = filledIn(settings);
  const bool defaultsFilled = filledIn(defaults);
  return [=](const QString& name) -> std::optional<QByteArray> {
    // A folder not yet filled takes every file the defaults have over its own.
    if (!settingsFilled) {
      if (defaultsFilled) {
        // A file missing from the defaults falls through to the settings folder's own copy.
        if (auto bytes = readFilePrefix(Paths::join(defaults, name))) return bytes;
      } else {
        // When neither folder is filled, factory bytes are used, and a name with no factory file
        // is read from the settings folder.
        for (const auto& [factoryName, bytes] : factoryDefaultFiles())
          if (factoryName == name) return bytes;
      }
    }
    return readFilePrefix(Paths::join(settings, name));
  };
}

ShowSettings readShowSettings(const Paths& paths, const QString& programFolder) {
  std::optional<QString> folderInUse;
  // An unreadable or overlong DirInUse file leaves folderInUse empty, so the program folder is
  // used.
  if (const auto bytes = readFilePrefix(paths.dirInUse()))
    folderInUse = parseFolderInUse(*bytes, kSettingsReadLimit);
  return showSettingsFrom(settingsInUse(paths, programFolder), programFolder, folderInUse);
}
