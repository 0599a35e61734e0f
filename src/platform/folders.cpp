#include "platform/folders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/filelist.h"

std::optional<QStringList> listSubfolders(const QString& folder) {
  QDir dir(folder);
  if (folder.isEmpty() || !dir.isReadable()) return std::nullopt;
  QStringList names;
  // Entry types come from the directory itself, so a large folder is read without a stat per
  // file; links to folders count as folders.
  const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QFileInfo& entry : entries)
    if (!entry.fileName().startsWith('.')) names << entry.fileName();
  std::sort(names.begin(), names.end(), naturalLess);
  return names;
}

QString childFolder(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString parentFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0) return QStringLiteral("/");
  return path.left(slash);
}

QString nearestExistingFolder(const QString& folder) {
  QString candidate = QDir::cleanPath(folder);
  if (!candidate.startsWith('/')) candidate = QDir::rootPath();
  while (candidate != "/" && !QFileInfo(candidate).isDir()) candidate = parentFolder(candidate);
  return candidate;
}

bool pathIsInside(const QString& path, const QString& root) {
  if (root == "/") return path.startsWith('/');
  return path == root || path.startsWith(root + '/');
}

QStringList folderChain(const QString& root, const QString& folder) {
  if (!pathIsInside(folder, root)) return {folder};
  QStringList chain{folder};
  for (QString f = folder; f != root && f != "/";) {
    f = parentFolder(f);
    chain.prepend(f);
  }
  return chain;
}
