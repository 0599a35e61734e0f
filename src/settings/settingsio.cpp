#include "settings/settingsio.h"

#include <QFile>

#include "base/log.h"
#include "core/paths.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filesystem.h"
#include "files/ownfolders.h"
#include "files/regularfile.h"
#include "files/wholefile.h"
#include "settings/settingsnames.h"

namespace {

// A link among the settings is not copied: what it leads to is no setting of ours, and a copy
// would put another file's content where the program (and whoever reads its folders) reads.
bool copyable(const QString& path) {
  return readUnlinkedFile(path, kSettingsReadLimit, 0).has_value();
}

// The settings files listed in folder, in name order.
QStringList settingsFilesIn(const QString& folder) {
  QStringList names = listFolder(folder, "*.*");
  names.removeIf([](const QString& name) { return !isSettingsFileName(name); });
  return names;
}

}  // namespace

std::optional<QByteArray> readFilePrefix(const QString& path, qint64 limit) {
  const std::unique_ptr<QFile> file = openRegularFile(path);
  if (!file) return std::nullopt;
  QByteArray bytes = file->read(limit);
  if (file->error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

bool copySettingsFile(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  return copyWhole(source, target, kSettingsReadLimit);
}

bool flagFilePresent(const QString& path) {
  return openRegularFile(path) != nullptr;
}

bool createFlagFile(const QString& path) {
  return writeWhole(path, QByteArrayView());
}

bool removeFile(const QString& path) {
  if (removeOwnFile(path)) return true;
  // No file there is what was wanted; one left behind is said.
  if (nameTaken(path)) qCWarning(lcKavel) << "cannot remove" << displayPath(path);
  return false;
}

void setFlagFile(const QString& path, bool present) {
  if (present)
    createFlagFile(path);
  else
    removeFile(path);
}

void deleteListedFiles(const QString& folder) {
  if (folder.isEmpty()) return;
  for (const QString& name : settingsFilesIn(folder)) removeFile(Paths::join(folder, name));
}

bool copyListedFiles(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  bool all = true;
  for (const QString& name : settingsFilesIn(source)) {
    const QString from = Paths::join(source, name);
    if (!copyable(from)) {  // counts as absent: not a failure of the copy
      qCInfo(lcKavel) << "settings file not a regular file the readers read, not copied:"
                      << displayPath(from);
      continue;
    }
    all = copySettingsFile(from, Paths::join(target, name)) && all;
  }
  return all;
}

bool mirrorListedFiles(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  const bool all = copyListedFiles(source, target);
  const QStringList present = settingsFilesIn(source);
  for (const QString& name : settingsFilesIn(target)) {
    // A source file too large to copy counts as absent, so its namesake goes too.
    if (!present.contains(name) || !copyable(Paths::join(source, name)))
      removeFile(Paths::join(target, name));
  }
  return all;
}

int countSettingsFiles(const QString& folder) {
  if (folder.isEmpty()) return 0;
  return static_cast<int>(settingsFilesIn(folder).size());
}

int countTextFiles(const QString& folder) {
  if (folder.isEmpty()) return 0;
  return static_cast<int>(listFolder(folder, "*.txt").size());
}
