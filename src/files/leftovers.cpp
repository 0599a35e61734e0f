/*
 * Removes stale whole-file temporaries from one folder. The folder is opened through FolderHandle,
 * and its descriptor is duplicated into a directory stream. Each entry whose name matches the
 * temporary pattern is looked at without following a link, and it is unlinked relative to that
 * descriptor when it is a regular file changed before the cutoff.
 */
#include "files/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/log.h"
#include "files/filenames.h"
#include "files/ownfolders.h"
#include "files/wholefile.h"

namespace {

// Modification time in milliseconds: tv_sec 1 with tv_nsec 500000000 gives 1500, and the
// sub-millisecond rest is dropped.
qint64 changedMs(const struct stat& info) {
  return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

}  // namespace

int removeLeftoverTemporaries(const QString& folder, const QDateTime& before,
                              FolderHandle::Links links) {
  if (folder.isEmpty()) return 0;
  const FolderHandle handle(encodedPath(folder), links);
  if (!handle.isOpen()) return 0;
  // fdopendir takes over the duplicate, so closedir closes it while the handle's destructor closes
  // the original, each exactly once.
  const int fd = ::dup(handle.fd());  // the listing's own, closed with it
  if (fd < 0) return 0;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return 0;
  }
  const qint64 beforeMs = before.toMSecsSinceEpoch();
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArrayView name(entry->d_name);
    if (!isWholeFileTemporary(name)) continue;
    struct stat info {};
    if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A file changed at exactly the cutoff is kept; only strictly older ones go.
    if (!S_ISREG(info.st_mode) || changedMs(info) >= beforeMs) continue;
    if (::unlinkat(fd, entry->d_name, 0) == 0) {
      ++removed;
      qCInfo(lcKavel).noquote() << "removed the leftover"
                                << displayPath(folder + '/' + decodedFileName(name));
    }
  }
  ::closedir(dir);
  return removed;
}
