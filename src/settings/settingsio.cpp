#include "settings/settingsio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "core/paths.h"
#include "platform/filelist.h"
#include "platform/filenames.h"
#include "platform/log.h"
#include "platform/regularfile.h"
#include "platform/wholefile.h"

namespace {

bool copyable(const QString& path) {
  const std::unique_ptr<QFile> file = openRegularFile(path);
  return file && file->size() <= kSettingsReadLimit;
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
  if (path.isEmpty()) return false;
  const QByteArray native = encodedPath(path);
  struct stat info {};
  if (::lstat(native.constData(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;  // never a folder
  return ::unlink(native.constData()) == 0;
}

void deleteListedFiles(const QString& folder) {
  if (folder.isEmpty()) return;
  for (const QString& name : listFolder(folder, "*.*")) removeFile(Paths::join(folder, name));
}

bool copyListedFiles(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  bool all = true;
  for (const QString& name : listFolder(source, "*.*")) {
    const QString from = Paths::join(source, name);
    if (!copyable(from)) {  // counts as absent: not a failure of the copy
      qCInfo(lcKavel) << "settings file larger than the readers read, not copied:" << from;
      continue;
    }
    all = copySettingsFile(from, Paths::join(target, name)) && all;
  }
  return all;
}

bool mirrorListedFiles(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return false;
  const bool all = copyListedFiles(source, target);
  const QStringList present = listFolder(source, "*.*");
  for (const QString& name : listFolder(target, "*.*")) {
    // A source file too large to copy counts as absent, so its namesake goes too.
    if (!present.contains(name) || !copyable(Paths::join(source, name)))
      removeFile(Paths::join(target, name));
  }
  return all;
}

int countTextFiles(const QString& folder) {
  if (folder.isEmpty()) return 0;
  return static_cast<int>(listFolder(folder, "*.txt").size());
}
