#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/filenames.h"
#include "platform/log.h"
#include "platform/regularfile.h"

namespace {

bool failed(const char* what, const QString& path, const QString& reason) {
  qCWarning(lcKavel).noquote() << what << displayPath(path) << "failed:" << reason;
  return false;
}

QString systemError() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

// A link is written through to the file it names, as an editor would, so that the link stays.
QByteArray resolvedTarget(const QByteArray& target) {
  struct stat info {};
  if (::lstat(target.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
  char resolved[PATH_MAX];
  return ::realpath(target.constData(), resolved) ? QByteArray(resolved) : target;
}

// A new file beside target under a hidden name (listings leave it out), open for writing.
int createTemporary(const QByteArray& target, QByteArray& temporary) {
  const qsizetype slash = target.lastIndexOf('/');
  temporary = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
  return ::mkostemp(temporary.data(), O_CLOEXEC);
}

// The old file's permissions for the new one; a new file may be read by all.
void takePermissions(int fd, const QByteArray& target) {
  struct stat info {};
  const mode_t mode = ::stat(target.constData(), &info) == 0 ? info.st_mode & 07777 : 0644;
  ::fchmod(fd, mode);
}

// Runs write into the open descriptor; the buffered writes of QFile are flushed and every
// result checked, so a write that failed for lack of space is never missed.
bool fill(int fd, const ContentWriter& write, QString& reason) {
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    reason = file.errorString();
    return false;
  }
  const bool written = write(file) && file.flush() && file.error() == QFileDevice::NoError;
  if (!written) reason = file.errorString();
  return written;
}

}  // namespace

bool writeAll(QIODevice& device, QByteArrayView bytes) {
  return device.write(bytes.data(), bytes.size()) == bytes.size();
}

bool writeWhole(const QString& path, const ContentWriter& write, WriteMode mode) {
  if (path.isEmpty()) return false;
  const QByteArray target = resolvedTarget(encodedPath(path));
  struct stat existing {};
  if (::stat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode))
    return failed("writing", path, "a folder has that name");
  QByteArray temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return failed("writing", path, systemError());
  takePermissions(fd, target);
  QString reason;
  bool whole = fill(fd, write, reason);
  // On disk before it takes the old file's place, so a crash leaves one or the other.
  if (whole && mode == WriteMode::Durable && ::fsync(fd) != 0)
    whole = false, reason = systemError();
  if (::close(fd) != 0 && whole) whole = false, reason = systemError();
  if (whole && ::rename(temporary.constData(), target.constData()) != 0)
    whole = false, reason = systemError();
  if (!whole) {
    ::unlink(temporary.constData());
    return failed("writing", path, reason);
  }
  return true;
}

bool writeWhole(const QString& path, QByteArrayView bytes, WriteMode mode) {
  return writeWhole(
      path, [bytes](QIODevice& device) { return writeAll(device, bytes); }, mode);
}

bool copyWhole(const QString& source, const QString& target, qint64 maxBytes, WriteMode mode) {
  const std::unique_ptr<QFile> in = openRegularFile(source);
  if (!in) return failed("copying", source, "not a regular file that can be read");
  if (in->size() > maxBytes)
    return failed("copying", source, QString("larger than %1 bytes").arg(maxBytes));
  return writeWhole(
      target,
      [&in, maxBytes](QIODevice& out) {
        constexpr qint64 kChunk = 1 << 20;
        qint64 copied = 0;
        while (true) {
          const QByteArray chunk = in->read(kChunk);
          if (in->error() != QFileDevice::NoError) return false;
          if (chunk.isEmpty()) return true;
          copied += chunk.size();
          if (copied > maxBytes || !writeAll(out, chunk)) return false;  // it grew meanwhile
        }
      },
      mode);
}
