/*
 * Recognises, reads, stamps and prunes the BMP thumbnails the program writes, which carry a mark
 * in the four reserved bytes of the header. Every read goes through openOwnFile. It refuses a link
 * at the name, anything but a regular file and anything over 4 MiB, and the open never waits.
 * stampThumbnail sets a thumbnail's modification time to the picture's. When readMarkedThumbnail
 * is given that stamp, it returns null unless the times match to the nanosecond. A process-wide
 * atomic counter is advanced by startThumbnailCacheGeneration, and deleteMarkedThumbnails calls
 * that before it prunes a folder.
 */
#include "platform/thumbnailmark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <cerrno>

#include "platform/bmpwriter.h"
#include "platform/filelist.h"
#include "platform/filenames.h"
#include "platform/filesystem.h"
#include "platform/log.h"
#include "platform/ownfolders.h"

namespace {

// The mark sits in bytes 6 to 9 of the BMP file header, so a head of 10 bytes is enough to test
// it.
constexpr qsizetype kMarkAt = 6;  // after "BM" and the file size
constexpr qsizetype kHeadBytes = kMarkAt + 4;
// Far above any thumbnail box (a few hundred pixels a side, 3 bytes a pixel).
constexpr qint64 kMaxThumbnailBytes = 4 * 1024 * 1024;

// The file at path, opened without following a link at its name and without waiting on a
// FIFO or a device; -1 for anything but a regular file.
int openOwnFile(const QByteArray& native) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOFOLLOW makes the open
  // fail when the name itself is a link.
  const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxThumbnailBytes) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::atomic<quint64> cacheGeneration{0};

qint64 nanoseconds(const timespec& t) {
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

QByteArray readAll(int fd, qint64 limit) {
  QByteArray bytes;
  char block[16384];
  // The limit is checked before each block is read, so the result can exceed the limit by up to
  // one block.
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
  // lstat does not follow a link, so a link at the name counts as taken, and any error other than
  // ENOENT also counts as taken.
  if (::lstat(encodedPath(path).constData(), &info) != 0) return errno == ENOENT;
  return isMarkedThumbnail(path);
}

bool deleteMarkedThumbnail(const QString& path) {
  if (!isMarkedThumbnail(path)) return false;
  // A name that is already gone after a failed removal counts as deleted.
  if (removeOwnFile(path) || !nameTaken(path)) return true;
  qCWarning(lcKavel) << "cannot delete" << displayPath(path);
  return false;
}

bool stampThumbnail(const QString& path, qint64 pictureModifiedNs) {
  // The access time is left as it is. The stamp is split into seconds and nanoseconds, so
  // 1'500'000'000 becomes {1, 500000000}.
  const timespec times[2] = {
      {0, UTIME_OMIT},
      {time_t(pictureModifiedNs / 1'000'000'000), long(pictureModifiedNs % 1'000'000'000)}};
  const QByteArray native = encodedPath(path);
  const FolderHandle folder(folderPart(native), FolderHandle::Links::Refused);
  if (pictureModifiedNs < 0 || !folder.isOpen() ||
      ::utimensat(folder.fd(), namePart(native).constData(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    qCWarning(lcKavel) << "cannot stamp the thumbnail" << displayPath(path);
    return false;
  }
  return true;
}

quint64 thumbnailCacheGeneration() {
  return cacheGeneration.load();
}

void startThumbnailCacheGeneration() {
  ++cacheGeneration;
}

void deleteMarkedThumbnails(const QString& folder) {
  if (folder.isEmpty()) return;
  startThumbnailCacheGeneration();
  for (const QString& name : listFolder(folder, "*.*")) deleteMarkedThumbnail(folder + '/' + name);
}

QImage readMarkedThumbnail(const QString& path, std::optional<qint64> stampNs) {
  const int fd = openOwnFile(encodedPath(path));
  if (fd < 0) return {};
  struct stat info {};
  // Without a stamp, any modification time is accepted.
  if (stampNs && (::fstat(fd, &info) != 0 || nanoseconds(info.st_mtim) != *stampNs)) {
    ::close(fd);
    return {};  // made from the picture as it was before: to be made again
  }
  const QByteArray bytes = readAll(fd, kMaxThumbnailBytes);
  ::close(fd);
  if (!startsLikeMarkedThumbnail(bytes)) {
    qCDebug(lcKavel) << "not a thumbnail of ours, left alone:" << displayPath(path);
    return {};
  }
  return QImage::fromData(bytes, "BMP");
}
