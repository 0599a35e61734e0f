#include "files/ownfolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSet>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "base/log.h"
#include "files/filenames.h"

namespace {

QByteArray withoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

bool isLinkAt(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Said once a folder: every write in it is refused the same way for the whole run.
void logLinkedFolder(const QByteArray& folder) {
  static std::mutex mutex;
  static QSet<QByteArray> told;
  const std::lock_guard lock(mutex);
  if (told.contains(folder)) return;
  told.insert(folder);
  qCWarning(lcKavel).noquote() << "a link stands in the place of the folder"
                               << displayPath(decodedFileName(folder))
                               << "of the program's own: nothing is written through it";
}

int openFolder(const QByteArray& folder, int extra) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | extra);
  // A folder that may be written but not read is still a place for our files: O_PATH names
  // it for the calls relative to it (all but the folder's sync, which is then left out).
  if (fd < 0 && errno == EACCES)
    return ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC | extra);
  return fd;
}

}  // namespace

FolderHandle::FolderHandle(const QByteArray& folder, Links links) {
  const QByteArray path = withoutTrailingSlashes(folder.isEmpty() ? QByteArray(".") : folder);
  // O_NOFOLLOW acts on the last name only: the folders above are followed as the path says.
  fd_ = openFolder(path, links == Links::Refused ? O_NOFOLLOW : 0);
  if (fd_ >= 0) return;
  const int error = errno;
  link_ = links == Links::Refused && isLinkAt(path);
  if (link_) {
    logLinkedFolder(path);
    failure_ = QStringLiteral("its folder is a link");
  } else {
    failure_ = QString::fromLocal8Bit(std::strerror(error));
  }
}

FolderHandle::~FolderHandle() {
  if (fd_ >= 0) ::close(fd_);
}

QByteArray folderPart(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray namePart(const QByteArray& path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

bool ownFolderIsLink(const QString& folder) {
  const QByteArray path = withoutTrailingSlashes(encodedPath(folder));
  if (path.isEmpty() || !isLinkAt(path)) return false;
  logLinkedFolder(path);
  return true;
}

bool removeOwnFile(const QString& path) {
  if (path.isEmpty()) return false;
  const QByteArray native = encodedPath(path);
  const QByteArray name = namePart(native);
  if (name.isEmpty()) return false;
  const FolderHandle folder(folderPart(native), FolderHandle::Links::Refused);
  if (!folder.isOpen()) return false;
  struct stat info {};
  if (::fstatat(folder.fd(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;  // never a folder
  return ::unlinkat(folder.fd(), name.constData(), 0) == 0;
}

bool setOwnFileModifiedTime(const QString& path, qint64 modifiedNs) {
  if (path.isEmpty() || modifiedNs < 0) return false;
  const timespec times[2] = {
      {0, UTIME_OMIT}, {time_t(modifiedNs / 1'000'000'000), long(modifiedNs % 1'000'000'000)}};
  const QByteArray native = encodedPath(path);
  const FolderHandle folder(folderPart(native), FolderHandle::Links::Refused);
  return folder.isOpen() &&
         ::utimensat(folder.fd(), namePart(native).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
