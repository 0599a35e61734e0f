/*
 * Works out paths as text and lists subfolders through the system by the path's bytes. cleanPath
 * gives the form the rest expects: parentFolder, pathIsInside and folderChain only look at the
 * string, while nearestExistingFolder and listSubfolders ask the disk.
 */
#include "files/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filesystem.h"

namespace {

// Entry types come from the folder itself, so a large folder is read without a look at every
// file; links to folders count as folders.
bool resolvesToFolder(int dirFd, const dirent& entry) {
  // A file system that gives no entry type reports DT_UNKNOWN; then, as for a link, fstatat with
  // no flags follows it to what it leads to.
  if (entry.d_type == DT_DIR) return true;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
  struct stat info {};
  return ::fstatat(dirFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<QStringList> listSubfolders(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  DIR* dir = ::opendir(encodedPath(folder).constData());
  if (!dir) return std::nullopt;
  QStringList names;
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
    if (resolvesToFolder(::dirfd(dir), *entry)) names << decodedFileName(entry->d_name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end(), naturalLess);
  return names;
}

QString cleanPath(const QString& path) {
  if (path.isEmpty()) return path;
  const bool absolute = path.startsWith('/');
  QStringList parts;
  for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
    if (part == ".") continue;
    // A ".." removes the part before it unless that is also "..": "a/../.." becomes "..", while
    // "../../a" stays as it is.
    if (part == ".." && !parts.isEmpty() && parts.last() != "..") {
      parts.removeLast();
      continue;
    }
    // "/../a" becomes "/a".
    if (part == ".." && absolute) continue;  // nothing above the root
    parts << part;
  }
  const QString joined = parts.join('/');
  if (absolute) return '/' + joined;
  // A relative path that cancels out entirely, like "a/..", becomes ".".
  return joined.isEmpty() ? QStringLiteral(".") : joined;
}

QString lastName(const QString& path) {
  const QString clean = cleanPath(path);
  // The root has no last name, so it gives an empty string.
  return clean == "/" ? QString() : clean.section('/', -1);
}

QString childFolder(const QString& folder, const QString& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QString parentFolder(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  // A slash only at the start, or none at all, gives "/": both "/a" and "a" answer "/".
  if (slash <= 0) return QStringLiteral("/");
  return path.left(slash);
}

QString nearestExistingFolder(const QString& folder) {
  QString candidate = cleanPath(folder);
  // A relative path is never checked against the disk; the search begins at the root and then
  // climbs toward "/".
  if (!candidate.startsWith('/')) candidate = QStringLiteral("/");
  while (candidate != "/" && !isFolder(candidate)) candidate = parentFolder(candidate);
  return candidate;
}

bool pathIsInside(const QString& path, const QString& root) {
  // Without this case, root + '/' would be "//", which no clean path starts with.
  if (root == "/") return path.startsWith('/');
  // The slash after root keeps "/a/bc" from counting as inside "/a/b".
  return path == root || path.startsWith(root + '/');
}

QStringList folderChain(const QString& root, const QString& folder) {
  if (!pathIsInside(folder, root)) return {folder};
  QStringList chain{folder};
  // For root /a and folder /a/b/c the chain is /a, /a/b, /a/b/c; the loop also stops at "/".
  for (QString f = folder; f != root && f != "/";) {
    f = parentFolder(f);
    chain.prepend(f);
  }
  return chain;
}
