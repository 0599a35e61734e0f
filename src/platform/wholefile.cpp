#include "platform/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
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

// A picture that is a link is turned through it, as an editor would, so that the link stays.
QByteArray resolvedTarget(const QByteArray& target) {
  struct stat info {};
  if (::lstat(target.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
  char resolved[PATH_MAX];
  return ::realpath(target.constData(), resolved) ? QByteArray(resolved) : target;
}

// The random part of a temporary's name: a 64-bit number in lower-case base 36, padded with
// zeros to its longest ("3w5e11264sgsf" is 2^64 - 1).
constexpr int kSuffixBase = 36;
constexpr qsizetype kSuffixLength = 13;
// Earlier runs wrote the number unpadded. One write in 180,000 then had fewer than ten digits,
// so rare that so short a suffix is more likely someone else's name than ours: left alone.
constexpr qsizetype kShortestUnpadded = 10;

// A name for the new file beside target: hidden (listings leave it out) and not guessable, so
// that nobody can put a link there first.
QByteArray temporaryName(const QByteArray& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const qsizetype slash = target.lastIndexOf('/');
  return target.left(slash + 1) + '.' + target.mid(slash + 1) + '.' +
         QByteArray::number(quint64(random()), kSuffixBase).rightJustified(kSuffixLength, '0');
}

bool isSuffix(QByteArrayView suffix) {
  if (suffix.size() < kShortestUnpadded || suffix.size() > kSuffixLength) return false;
  if (suffix.front() == '0' && suffix.size() < kSuffixLength) return false;  // padded in full
  for (const char c : suffix)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  bool fits = false;
  suffix.toULongLong(&fits, kSuffixBase);
  return fits;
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

// Ownership passes only where we may give it (we run as root, or only the group changes to
// one of ours); otherwise ours stays, as the permissions do.
void takeOwner(int fd, const QByteArray& like) {
  struct stat info {};
  if (::stat(like.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (::fchown(fd, info.st_uid, info.st_gid) != 0 && ::fchown(fd, uid_t(-1), info.st_gid) != 0)
    qCDebug(lcKavel) << "keeping our own owner on a copy of" << displayPath(decodedFileName(like));
}

QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}

// A rename or a removal is only durable once the folder that lists the name is on disk.
void syncFolderOf(const QByteArray& path) {
  const int fd = ::open(folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (::fsync(fd) != 0)
    qCDebug(lcKavel) << "cannot sync the folder of" << displayPath(decodedFileName(path));
  ::close(fd);
}

// Gives the complete file the name target only if no file has it, in one step: a check made
// before would leave the whole writing time for another file to appear and be replaced.
WholeFileOutcome renameWithoutReplacing(const QByteArray& from, const QByteArray& to,
                                        QString& reason) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return WholeFileOutcome::Written;
  bool named = false;
  // A file system without that rename: a second name cannot replace a file either.
  if (errno == EINVAL || errno == ENOSYS) {
    named = ::link(from.constData(), to.constData()) == 0;
    if (named) ::unlink(from.constData());
    // Nor hard links (some FUSE file systems): only a check just before is left.
    if (!named && (errno == EPERM || errno == EOPNOTSUPP)) {
      struct stat info {};
      if (::lstat(to.constData(), &info) == 0)
        errno = EEXIST;
      else
        named = ::rename(from.constData(), to.constData()) == 0;
    }
  }
  if (named) return WholeFileOutcome::Written;
  if (errno == EEXIST) return WholeFileOutcome::NameTaken;
  reason = systemError();
  return WholeFileOutcome::WriteFailed;
}

}  // namespace

bool isWholeFileTemporary(QByteArrayView name) {
  if (!name.startsWith('.')) return false;
  const qsizetype dot = name.lastIndexOf('.');
  if (dot < 2) return false;  // no name between the dots
  const QByteArrayView target = name.sliced(1, dot - 1);
  return !target.isEmpty() && target != "." && target != ".." && !target.contains('/') &&
         isSuffix(name.sliced(dot + 1));
}

bool writeAll(QIODevice& device, QByteArrayView bytes) {
  return device.write(bytes.data(), bytes.size()) == bytes.size();
}

bool writeWhole(const QString& path, const ContentWriter& write, WriteMode mode) {
  return writeWholeFile(path, write, {}, mode) == WholeFileOutcome::Written;
}

WholeFileOutcome writeWholeFile(const QString& path, const ContentWriter& write,
                                const WholeFileRules& rules, WriteMode mode) {
  if (path.isEmpty()) return WholeFileOutcome::CannotCreate;
  // The rename replaces whatever has the name, a link included, and never writes through it;
  // only a turned picture that is a link is written where the link points.
  const QByteArray named = encodedPath(path);
  const QByteArray target = rules.throughLink ? resolvedTarget(named) : named;
  struct stat existing {};
  if (::lstat(target.constData(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    failed("writing", path, "a folder has that name");
    return WholeFileOutcome::CannotCreate;
  }
  QByteArray temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) {
    failed("writing", path, systemError());
    return WholeFileOutcome::CannotCreate;
  }
  const QByteArray like = rules.attributesOf.isEmpty() ? target : encodedPath(rules.attributesOf);
  takePermissions(fd, like);
  takeOwner(fd, like);
  QString reason;
  bool whole = fill(fd, write, reason);
  // On disk before it takes the old file's place, so a crash leaves one or the other.
  if (whole && mode == WriteMode::Durable && ::fsync(fd) != 0)
    whole = false, reason = systemError();
  if (::close(fd) != 0 && whole) whole = false, reason = systemError();
  WholeFileOutcome outcome = whole ? WholeFileOutcome::Written : WholeFileOutcome::WriteFailed;
  if (whole && rules.mustBeNew)
    outcome = renameWithoutReplacing(temporary, target, reason);
  else if (whole && ::rename(temporary.constData(), target.constData()) != 0)
    outcome = WholeFileOutcome::WriteFailed, reason = systemError();
  if (outcome != WholeFileOutcome::Written) {
    ::unlink(temporary.constData());
    if (outcome == WholeFileOutcome::WriteFailed) failed("writing", path, reason);
    return outcome;
  }
  if (mode == WriteMode::Durable) syncFolderOf(target);
  return outcome;
}

bool removeFileDurably(const QString& path) {
  const QByteArray name = encodedPath(path);
  if (::unlink(name.constData()) != 0) return failed("removing", path, systemError());
  syncFolderOf(name);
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
