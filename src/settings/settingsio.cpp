#include "settings/settingsio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/paths.h"
#include "platform/filelist.h"

namespace {

bool isRegularFile(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return info.exists() && info.isFile();
}

}  // namespace

std::optional<QByteArray> readFilePrefix(const QString& path, qint64 limit) {
  if (!isRegularFile(path)) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.read(limit);
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty() || QFileInfo(path).isDir()) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool copyReplacing(const QString& source, const QString& target) {
  if (!isRegularFile(source) || target.isEmpty() || QFileInfo(target).isDir()) return false;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return false;
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(kSettingsReadLimit);
    if (in.error() != QFileDevice::NoError || out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return false;
    }
    if (chunk.isEmpty()) break;
  }
  return out.commit();
}

bool flagFilePresent(const QString& path) {
  if (!isRegularFile(path)) return false;
  QFile file(path);
  return file.open(QIODevice::ReadOnly);
}

bool createFlagFile(const QString& path) {
  return writeWholeFile(path, QByteArray());
}

bool removeFile(const QString& path) {
  if (!isRegularFile(path) && !QFileInfo(path).isSymLink()) return false;
  return QFile::remove(path);
}

void deleteListedFiles(const QString& folder) {
  if (folder.isEmpty()) return;
  for (const QString& name : listFolder(folder, "*.*")) removeFile(Paths::join(folder, name));
}

void copyListedFiles(const QString& source, const QString& target) {
  if (source.isEmpty() || target.isEmpty()) return;
  for (const QString& name : listFolder(source, "*.*"))
    copyReplacing(Paths::join(source, name), Paths::join(target, name));
}

int countTextFiles(const QString& folder) {
  if (folder.isEmpty()) return 0;
  return static_cast<int>(listFolder(folder, "*.txt").size());
}
