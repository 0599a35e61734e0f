#include "files/regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/log.h"
#include "files/filenames.h"

namespace {

bool statRegular(const QByteArray& native) {
  struct stat info {};
  return ::stat(native.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Says why path is not opened. A missing file is often no failure (a flag file that is not
// set), so it is only a debug line.
void logRefusal(const QString& path) {
  struct stat info {};
  if (::stat(encodedPath(path).constData(), &info) == 0)
    qCWarning(lcKavel) << "not a regular file, left unopened:" << displayPath(path);
  else if (errno == ENOENT)
    qCDebug(lcKavel) << "no file" << displayPath(path);
  else
    qCWarning(lcKavel) << "cannot open" << displayPath(path) << std::strerror(errno);
}

}  // namespace

bool isRegularFile(const QString& path) {
  return !path.isEmpty() && statRegular(encodedPath(path));
}

std::unique_ptr<QFile> openRegularFile(const QString& path, QIODevice::OpenMode extra) {
  if (path.isEmpty()) return nullptr;
  const QByteArray native = encodedPath(path);
  // Looked at before the open, so that no device is ever opened (some act on an open)...
  if (!statRegular(native)) {
    logRefusal(path);
    return nullptr;
  }
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    qCWarning(lcKavel) << "cannot open" << displayPath(path) << std::strerror(errno);
    return nullptr;
  }
  // ...and again after it, in case the name was changed in between.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  return file;
}

std::optional<UnlinkedRead> readUnlinkedFile(const QString& path, qint64 maxSize, qint64 count) {
  if (path.isEmpty()) return std::nullopt;
  // Without following a link at the name, and without waiting on a FIFO or a device.
  const int fd =
      ::open(encodedPath(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize) {
    ::close(fd);
    return std::nullopt;
  }
  UnlinkedRead read;
  read.modifiedNs = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  const qint64 wanted = count < 0 ? maxSize : std::min(count, maxSize);
  char block[16384];
  while (read.bytes.size() < wanted) {
    const ssize_t got = ::read(
        fd, block, size_t(std::min<qint64>(qint64(sizeof block), wanted - read.bytes.size())));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    read.bytes.append(block, got);
  }
  ::close(fd);
  return read;
}
