#include "settings/settingsio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "core/paths.h"
#include "platform/filelist.h"
#include "platform/filenames.h"
#include "platform/log.h"
#include "platform/ownfolders.h"
#include "platform/regularfile.h"
#include "platform/wholefile.h"
#include "settings/settingsnames.h"

namespace {

// A link among the settings is not copied: what it leads to is no setting of ours, and a copy
// would put another file's content where the program (and whoever reads its folders) reads.
bool copyable(const QString& path) {
  struct stat info {};
  if (::lstat(encodedPath(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const std::unique_ptr<QFile> file = openRegularFile(path);
  return file && file->size() <= kSettingsReadLimit;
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

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
  return writeWhole(path, bytes);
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
  return removeOwnFile(path);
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
