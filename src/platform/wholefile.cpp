#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <random>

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

// A name for the new file beside target: hidden (listings leave it out) and not guessable, so
// that nobody can put a link there first.
QByteArray temporaryName(const QByteArray& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const qsizetype slash = target.lastIndexOf('/');
  return target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' +
         QByteArray::number(quint64(random()), 36);
}

// A new file beside target, open for writing. It is made here and now (O_EXCL), and a link
// put at its name meanwhile is never followed (O_NOFOLLOW): nothing but this new file is
// written, whatever the folder holds.
int createTemporary(const QByteArray& target, QByteArray& temporary) {
  constexpr int kTries = 16;
  for (int i = 0; i < kTries; ++i) {
    temporary = temporaryName(target);
    const int fd = ::open(temporary.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The old file's permissions for the new one; a new file may be read by all. A link at the
// name is not ours to copy from: its target's permissions say nothing about our file.
void takePermissions(int fd, const QByteArray& target) {
  struct stat info {};
  const bool regular = ::lstat(target.constData(), &info) == 0 && S_ISREG(info.st_mode);
  ::fchmod(fd, regular ? info.st_mode & 07777 : 0644);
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
  // The rename replaces whatever has the name, a link included, and never writes through it.
  const QByteArray target = encodedPath(path);
  struct stat existing {};
  if (::lstat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode))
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
