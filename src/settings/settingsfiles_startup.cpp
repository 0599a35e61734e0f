// The start-up folder, the folder in use and the start-up steps that follow them.
#include "base/log.h"
#include "core/paths.h"
#include "core/state.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/wholefile.h"
#include "settings/linefmt.h"
#include "settings/settingsfiles.h"
#include "settings/settingsio.h"
#include "settings/settingsparse.h"
#include "thumbnails/thumbnailcache.h"

namespace {

// Builds three lines: whether the program-folder option is selected, whether the last-folder
// option is, then the clear number; ReadStartupFolderFile reads back the first and third.
QByteArray startupFolderBytes(const SettingsControls& controls, int clearThumbs) {
  return wordLine(controls.optionSelected(OptionButton::OptionProgramFolder)) +
         wordLine(controls.optionSelected(OptionButton::OptionLastFolderUsed)) +
         numberLine(clearThumbs);
}

}  // namespace

void SettingsFiles::WriteStartupFolderFile() {
  if (state_.Loading) return;
  // Any new choice marks the thumbnail cache for clearing at the next start: the 1 is held in
  // state and also written as the third line.
  state_.ClearThumbsOnStart = 1;
  writeWhole(settingsFile("startupfolder.txt"), startupFolderBytes(controls_, 1));
}

void SettingsFiles::ReadStartupFolderFile() {
  // Reset first, so that a missing or unreadable file leaves no clearing pending.
  state_.ClearThumbsOnStart = 0;
  const auto bytes = readFilePrefix(settingsFile("startupfolder.txt"));
  const auto values = bytes ? parseStartupFolder(settingsValues(*bytes)) : std::nullopt;
  // A missing file, or one with fewer than three lines or a third line that is not a number, falls
  // back to the program folder.
  if (!values) {
    controls_.selectOption(OptionButton::OptionProgramFolder);
    state_.StartFromLastFolder = false;
    return;
  }
  state_.ClearThumbsOnStart = values->clearThumbsOnStart;
  const QString& word = values->programFolderWord;
  // A first line other than exactly True or False keeps the clear number just read, but leaves the
  // option and StartFromLastFolder unchanged.
  if (word != "True" && word != "False") return;
  const bool programFolder = word == "True";
  controls_.selectOption(programFolder ? OptionButton::OptionProgramFolder
                                       : OptionButton::OptionLastFolderUsed);
  state_.StartFromLastFolder = !programFolder;
}

void SettingsFiles::ApplyStartupFolderChoice(ThumbnailCache& cache) {
  // The clearing runs once: the flag is reset and the file is rewritten with 0 as its third line,
  // so the next start keeps the cache.
  if (state_.ClearThumbsOnStart == 1) {
    state_.ClearThumbsOnStart = 0;
    cache.empty();
    writeWhole(settingsFile("startupfolder.txt"), startupFolderBytes(controls_, 0));
  }
  if (state_.StartFromLastFolder) {
    ReadFolderInUseFile();
    // When DirInUse gives no folder, PictureFolder takes whatever LastFolderUsed already held,
    // which may be empty.
    state_.PictureFolder = state_.LastFolderUsed;
  }
}

void SettingsFiles::ReadFolderInUseFile() {
  const QString path = paths_.dirInUse();
  // An empty file, or a first line that does not end within the read limit, leaves LastFolderUsed
  // as it was.
  if (const auto bytes = readFilePrefix(path)) {
    if (const auto line = parseFolderInUse(*bytes, kSettingsReadLimit))
      state_.LastFolderUsed = *line;
  }
  // With no folder known, the file is rewritten empty and the chooser is not pointed anywhere.
  if (state_.LastFolderUsed.isEmpty()) {
    writeWhole(path, QByteArray());
    return;
  }
  if (hooks_.PointFolderChooser) hooks_.PointFolderChooser(state_.LastFolderUsed);
}

// A folder that cannot be remembered is still used for this run.
void SettingsFiles::WriteFolderInUseFile(const QString& folder) {
  if (!writeWhole(paths_.dirInUse(), textLine(folder)))
    qCWarning(lcKavel) << "cannot remember the folder in use in" << displayPath(paths_.dirInUse());
}
