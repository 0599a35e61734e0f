#include "platform/thumbnailmark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/bmpwriter.h"
#include "platform/filelist.h"
#include "platform/filenames.h"
#include "platform/log.h"

namespace {

constexpr qsizetype kMarkAt = 6;  // after "BM" and the file size
constexpr qsizetype kHeadBytes = kMarkAt + 4;
// Far above any thumbnail box (a few hundred pixels a side, 3 bytes a pixel).
constexpr qint64 kMaxThumbnailBytes = 4 * 1024 * 1024;

// The file at path, opened without following a link at its name and without waiting on a
// FIFO or a device; -1 for anything but a regular file.
int openOwnFile(const QByteArray& native) {
  const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxThumbnailBytes) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QByteArray readAll(int fd, qint64 limit) {
  QByteArray bytes;
  char block[16384];
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(block, got);
  }
  return bytes;
}

}  // namespace

bool writeMarkedThumbnail(QIODevice& device, const QImage& thumbnail) {
  return writeBmp(device, thumbnail, QByteArrayView(kThumbnailMark, 4));
}

bool startsLikeMarkedThumbnail(QByteArrayView head) {
  return head.size() >= kHeadBytes && head.startsWith("BM") &&
         head.sliced(kMarkAt, 4) == QByteArrayView(kThumbnailMark, 4);
}

bool isMarkedThumbnail(const QString& path) {
  const int fd = openOwnFile(encodedPath(path));
  if (fd < 0) return false;
  char head[kHeadBytes];
  const bool marked = ::read(fd, head, kHeadBytes) == kHeadBytes &&
                      startsLikeMarkedThumbnail(QByteArrayView(head, kHeadBytes));
  ::close(fd);
  return marked;
}

bool thumbnailPlaceFree(const QString& path) {
  struct stat info {};
  if (::lstat(encodedPath(path).constData(), &info) != 0) return errno == ENOENT;
  return isMarkedThumbnail(path);
}

void deleteMarkedThumbnails(const QString& folder) {
  if (folder.isEmpty()) return;
  for (const QString& name : listFolder(folder, "*.*")) {
    const QString path = folder + '/' + name;
    if (isMarkedThumbnail(path) && ::unlink(encodedPath(path).constData()) != 0)
      qCWarning(lcKavel) << "cannot delete" << displayPath(path);
  }
}

QImage readMarkedThumbnail(const QString& path) {
  const int fd = openOwnFile(encodedPath(path));
  if (fd < 0) return {};
  const QByteArray bytes = readAll(fd, kMaxThumbnailBytes);
  ::close(fd);
  if (!startsLikeMarkedThumbnail(bytes)) {
    qCDebug(lcKavel) << "not a thumbnail of ours, left alone:" << displayPath(path);
    return {};
  }
  return QImage::fromData(bytes, "BMP");
}
