/*
 * Walks a picture tree depth first over descriptors. walkPictureTree opens the top, and Walk::read
 * lists one folder through an OpenFolder stream, sorts its pictures and subfolders, hands the
 * folder to the callback and only then opens each subfolder with openat relative to its parent.
 * Walk carries the callback, the depth limit, where the program's folder lies and whether the
 * callback asked to stop. listPictureTree gathers every folder's pictures through such a callback.
 */
#include "files/picturetree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "files/filelist.h"
#include "files/filenames.h"
#include "files/folders.h"

namespace {

// Closes the folder (and its descriptor) however the walk leaves it.
struct OpenFolder {
  DIR* dir = nullptr;
  // fdopendir owns the descriptor once it succeeds; when it fails the descriptor is closed here,
  // so none handed in is left open, and a negative fd (a failed open) gives no stream.
  explicit OpenFolder(int fd) : dir(fd >= 0 ? ::fdopendir(fd) : nullptr) {
    if (fd >= 0 && !dir) ::close(fd);
  }
  ~OpenFolder() {
    if (dir) ::closedir(dir);
  }
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
};

enum class EntryKind { Other, Picture, Folder };

// A folder only as itself, never through a link; a picture is a regular file, links followed,
// as in a flat listing.
EntryKind kindOf(int dirFd, const dirent& entry) {
  unsigned char type = entry.d_type;
  // Some file systems leave d_type unknown; the entry itself is then looked at, without following
  // a link, and mapped onto the same DT_ values.
  if (type == DT_UNKNOWN) {
    struct stat info {};
    if (::fstatat(dirFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Other;
    type = S_ISDIR(info.st_mode)   ? DT_DIR
           : S_ISLNK(info.st_mode) ? DT_LNK
           : S_ISREG(info.st_mode) ? DT_REG
                                   : DT_UNKNOWN;
  }
  if (type == DT_DIR) return EntryKind::Folder;
  if (type == DT_REG) return EntryKind::Picture;
  // A link counts as a picture only when what it leads to is a regular file; a link to a folder is
  // Other, so the walk never enters it.
  if (type != DT_LNK) return EntryKind::Other;
  struct stat target {};
  return ::fstatat(dirFd, entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode)
             ? EntryKind::Picture
             : EntryKind::Other;
}

struct Walk {
  const std::function<bool(const PictureTreeFolder&)>& onFolder;
  int maxDepth;
  std::optional<QString> programFolder;  // relative to the top, when it lies in the tree
  bool ended = false;

  // fd: the folder, opened without following a link; taken over.
  void read(int fd, const QString& relative, int depth) {
    // The program's own folders are passed over only directly in the program's folder: with
    // programFolder at "app", "backup" is skipped in "app" but listed in "app/x".
    const bool programsFolder = programFolder && *programFolder == relative;
    OpenFolder folder(fd);
    if (!folder.dir) return;
    PictureTreeFolder found{relative, {}};
    QStringList subfolders;
    const QString prefix = relative.isEmpty() ? QString() : relative + '/';
    while (const dirent* entry = ::readdir(folder.dir)) {
      const QString name = decodedFileName(entry->d_name);
      if (name.startsWith('.')) continue;  // hidden, and "." and ".."
      const EntryKind kind = kindOf(::dirfd(folder.dir), *entry);
      if (kind == EntryKind::Picture && isPictureName(name)) found.pictures << prefix + name;
      if (kind == EntryKind::Folder && !(programsFolder && isProgramsOwnFolderName(name)))
        subfolders << name;
    }
    std::sort(found.pictures.begin(), found.pictures.end(), naturalLess);
    std::sort(subfolders.begin(), subfolders.end(), naturalLess);
    // The callback sees a folder before any of its subfolders is opened; false sets ended, which
    // the loop below checks on every level to unwind the whole recursion.
    if (!onFolder(found)) {
      ended = true;
      return;
    }
    // With maxDepth 12 the top is read at depth 0, and folders at depth 12 are still read and
    // handed over but not entered.
    if (depth >= maxDepth) return;
    for (const QString& name : subfolders) {
      if (ended) return;
      // O_NOFOLLOW keeps a link put in a subfolder's place after the listing from being entered; a
      // failed open gives -1, and read then returns without calling the callback for it.
      const int child = ::openat(::dirfd(folder.dir), encodedPath(name).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      read(child, prefix + name, depth + 1);
    }
  }
};

// Where folder lies below top ("" for top itself), or none when it is not in the tree.
std::optional<QString> relativeTo(const QString& top, const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  // Both are cleaned first, so "/p/./a/" matches as "/p/a"; a top of "/" already ends in "/" and
  // gets no second one. Top "/p" with folder "/p/a/b" gives "a/b", with "/pa" none.
  const QString t = cleanPath(top), f = cleanPath(folder);
  if (f == t) return QString();
  const QString inside = t.endsWith('/') ? t : t + '/';
  if (f.startsWith(inside)) return f.mid(inside.size());
  return std::nullopt;
}

}  // namespace

bool isProgramsOwnFolderName(const QString& name) {
  // Any name starting with "thumbnails" matches, so "thumbnails2" is the program's as well.
  return name == "settings" || name == "backup" || name.startsWith("thumbnails");
}

void walkPictureTree(const QString& top, const QString& programFolder,
                     const std::function<bool(const PictureTreeFolder&)>& onFolder, int maxDepth) {
  if (top.isEmpty()) return;
  // Unlike the subfolders, the top is opened following a link at its name; when the open fails,
  // read gets -1 and onFolder is never called.
  const int fd = ::open(encodedPath(top).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Walk{onFolder, maxDepth, relativeTo(top, programFolder)}.read(fd, QString(), 0);
}

QStringList listPictureTree(const QString& top, const QString& programFolder, int maxDepth) {
  QStringList all;
  walkPictureTree(
      top, programFolder,
      [&all](const PictureTreeFolder& folder) {
        all += folder.pictures;
        return true;
      },
      maxDepth);
  return all;
}

bool makeFoldersBelow(const QString& top, const QString& relative) {
  QString folder = top;
  // mkdir's result is ignored, since an existing folder is fine; the lstat after it is what
  // decides, so a link or file at any level fails the call. Folders made before a refusal stay.
  for (const QString& name : relative.split('/')) {
    // An empty relative, or one with "//" or a leading or trailing "/", splits into an empty name
    // and is refused like "." and "..".
    if (name.isEmpty() || name == "." || name == "..") return false;
    folder += '/' + name;
    const QByteArray path = encodedPath(folder);
    ::mkdir(path.constData(), 0777);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  }
  return true;
}
