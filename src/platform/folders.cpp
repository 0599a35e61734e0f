/*
 * Works on folder paths as slash-separated strings: listing a folder's visible subfolders in
 * natural order, joining and climbing paths, falling back to the nearest existing folder, and
 * building the chain from a root down to a folder.
 */
#include "platform/folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

#include "platform/filelist.h"

std::optional<QStringList> listSubfolders(const QString& folder) {
  // nullopt sets an unreadable folder apart from one without subfolders, which gives an empty
  // list.
  if (folder.isEmpty() || !QDir(folder).isReadable()) return std::nullopt;
  QStringList names;
  // Entry types come from the folder itself, so a large folder is read without a look at
  // every file; links to folders count as folders.
  QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
  while (it.hasNext()) {
    it.next();
    if (!it.fileName().startsWith('.')) names << it.fileName();
  }
  std::sort(names.begin(), names.end(), naturalLess);
  return names;
}

QString childFolder(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString parentFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  // With no slash, or only the leading one, the parent is the root: "/a" and "a" both give "/".
  if (slash <= 0) return QStringLiteral("/");
  return path.left(slash);
}

QString nearestExistingFolder(const QString& folder) {
  QString candidate = QDir::cleanPath(folder);
  // A relative path is not resolved; it falls back to the root.
  if (!candidate.startsWith('/')) candidate = QDir::rootPath();
  while (candidate != "/" && !QFileInfo(candidate).isDir()) candidate = parentFolder(candidate);
  return candidate;
}

bool pathIsInside(const QString& path, const QString& root) {
  if (root == "/") return path.startsWith('/');
  // The added slash keeps "/ab" from counting as inside "/a".
  return path == root || path.startsWith(root + '/');
}

QStringList folderChain(const QString& root, const QString& folder) {
  // A folder outside root makes a chain of itself alone.
  if (!pathIsInside(folder, root)) return {folder};
  QStringList chain{folder};
  // For root "/a" and folder "/a/b/c" the chain is "/a", "/a/b", "/a/b/c".
  for (QString f = folder; f != root && f != "/";) {
    f = parentFolder(f);
    chain.prepend(f);
  }
  return chain;
}
