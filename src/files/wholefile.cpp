#include "files/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/log.h"
#include "files/filenames.h"
#include "files/ownfolders.h"
#include "files/regularfile.h"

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

// The mark every temporary of ours carries, and its number: 64 random bits in lower-case
// base 36, padded with zeros to its longest ("3w5e11264sgsf" is 2^64 - 1).
constexpr char kTemporaryMark[] = ".kavel-tmp-";
constexpr qsizetype kMarkLength = sizeof(kTemporaryMark) - 1;
constexpr int kNumberBase = 36;
constexpr qsizetype kNumberLength = 13;

bool isNumberDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
}

// A new file beside the file `name` in the open folder, open for writing. It is made here and
// now (O_EXCL), under a name nobody can guess, and a link put at its name meanwhile is never
// followed (O_NOFOLLOW): nothing but this new file is written, whatever the folder holds.
int createTemporary(int folder, const QByteArray& name, QByteArray& temporary) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr int kTries = 16;
  for (int i = 0; i < kTries; ++i) {
    temporary = wholeFileTemporaryName(name, random());
    const int fd = ::openat(folder, temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The old file's permissions and owner for the new one; a new file may be read by all. A link
// at the name is not ours to copy from: its target's attributes say nothing about our file.
// Ownership passes only where we may give it (we run as root, or only the group changes to
// one of ours); otherwise ours stays.
void takeAttributes(int fd, int folder, const QByteArray& name, const WholeFileRules& rules) {
  struct stat itself {};
  struct stat followed {};
  bool found = false;
  if (rules.attributesOf.isEmpty()) {
    found = ::fstatat(folder, name.constData(), &itself, AT_SYMLINK_NOFOLLOW) == 0;
    followed = itself;
  } else {
    const QByteArray like = encodedPath(rules.attributesOf);
    found = ::lstat(like.constData(), &itself) == 0;
    if (::stat(like.constData(), &followed) != 0) followed = {};
  }
  ::fchmod(fd, found && S_ISREG(itself.st_mode) ? itself.st_mode & 07777 : 0644);
  if (!S_ISREG(followed.st_mode)) return;
  if (::fchown(fd, followed.st_uid, followed.st_gid) != 0 &&
      ::fchown(fd, uid_t(-1), followed.st_gid) != 0)
    qCDebug(lcKavel) << "keeping our own owner on a new file";
}

// Runs write into the open descriptor; the buffered writes of QFile are flushed and every
// result checked, so a write that failed for lack of space is never missed. The reason is the
// system's own (errno), kept from the call that failed.
bool fill(int fd, const ContentWriter& write, QString& reason) {
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
    reason = file.errorString();
    return false;
  }
  errno = 0;
  const bool written = write(file) && file.flush() && file.error() == QFileDevice::NoError;
  const int error = errno;
  if (!written)
    reason = file.error() != QFileDevice::NoError ? file.errorString()
             : error != 0                         ? QString::fromLocal8Bit(std::strerror(error))
                                                  : QStringLiteral("the content was not written");
  return written;
}

// A rename or a removal is only durable once the folder that lists the name is on disk.
void syncFolder(int folder) {
  if (::fsync(folder) != 0) qCDebug(lcKavel) << "cannot sync a folder:" << std::strerror(errno);
}

// Gives the complete file the name only if no file has it, in one step: a check made before
// would leave the whole writing time for another file to appear and be replaced.
WholeFileOutcome renameWithoutReplacing(int folder, const QByteArray& from, const QByteArray& to,
                                        QString& reason) {
  if (::renameat2(folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE) == 0)
    return WholeFileOutcome::Written;
  bool named = false;
  // A file system without that rename: a second name cannot replace a file either.
  if (errno == EINVAL || errno == ENOSYS) {
    named = ::linkat(folder, from.constData(), folder, to.constData(), 0) == 0;
    if (named) ::unlinkat(folder, from.constData(), 0);
    // Nor hard links (some FUSE file systems): only a check just before is left.
    if (!named && (errno == EPERM || errno == EOPNOTSUPP)) {
      struct stat info {};
      if (::fstatat(folder, to.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        errno = EEXIST;
      else
        named = ::renameat(folder, from.constData(), folder, to.constData()) == 0;
    }
  }
  if (named) return WholeFileOutcome::Written;
  if (errno == EEXIST) return WholeFileOutcome::NameTaken;
  reason = systemError();
  return WholeFileOutcome::WriteFailed;
}

// Writes the content under a new temporary name in the open folder; whether it is all there
// (and, when durable, on disk). A temporary that is not whole is removed.
WholeFileOutcome writeTemporary(int folder, const QByteArray& name, const ContentWriter& write,
                                const WholeFileRules& rules, WriteMode mode, QByteArray& temporary,
                                QString& reason) {
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) {
    reason = systemError();
    return WholeFileOutcome::CannotCreate;
  }
  takeAttributes(fd, folder, name, rules);
  bool whole = fill(fd, write, reason);
  // On disk before it takes the old file's place, so a crash leaves one or the other.
  if (whole && mode == WriteMode::Durable && ::fsync(fd) != 0)
    whole = false, reason = systemError();
  if (::close(fd) != 0 && whole) whole = false, reason = systemError();
  if (whole) return WholeFileOutcome::Written;
  ::unlinkat(folder, temporary.constData(), 0);
  return WholeFileOutcome::WriteFailed;
}

}  // namespace

QByteArray wholeFileTemporaryName(QByteArrayView fileName, quint64 number) {
  constexpr qsizetype kLongestPart = kLongestFileName - 1 - kMarkLength - kNumberLength;
  qsizetype length = std::min(fileName.size(), kLongestPart);
  // Cut between two characters: never inside one written in several bytes.
  if (length < fileName.size())
    while (length > 0 && (uchar(fileName[length]) & 0xC0) == 0x80) --length;
  return '.' + fileName.first(length).toByteArray() + kTemporaryMark +
         QByteArray::number(number, kNumberBase).rightJustified(kNumberLength, '0');
}

bool isWholeFileTemporary(QByteArrayView name) {
  constexpr qsizetype kTail = kMarkLength + kNumberLength;
  if (name.size() < 2 + kTail || name.size() > kLongestFileName || name.front() != '.')
    return false;
  const QByteArrayView tail = name.last(kTail);
  if (!tail.startsWith(kTemporaryMark)) return false;
  const QByteArrayView number = tail.sliced(kMarkLength);
  return std::all_of(number.begin(), number.end(), isNumberDigit);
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
  const QByteArray name = namePart(target);
  const FolderHandle folder(folderPart(target), rules.usersFolder ? FolderHandle::Links::Followed
                                                                  : FolderHandle::Links::Refused);
  if (!folder.isOpen() || name.isEmpty()) {
    // A folder of ours that is a link was logged when first met, and is no failure to repeat.
    if (!folder.isLink())
      failed("writing", path, name.isEmpty() ? QStringLiteral("no file name") : folder.failure());
    return WholeFileOutcome::CannotCreate;
  }
  struct stat existing {};
  if (::fstatat(folder.fd(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(existing.st_mode)) {
    failed("writing", path, "a folder has that name");
    return WholeFileOutcome::CannotCreate;
  }
  QByteArray temporary;
  QString reason;
  WholeFileOutcome outcome =
      writeTemporary(folder.fd(), name, write, rules, mode, temporary, reason);
  if (outcome == WholeFileOutcome::Written) {
    if (rules.mustBeNew)
      outcome = renameWithoutReplacing(folder.fd(), temporary, name, reason);
    else if (::renameat(folder.fd(), temporary.constData(), folder.fd(), name.constData()) != 0)
      outcome = WholeFileOutcome::WriteFailed, reason = systemError();
    if (outcome != WholeFileOutcome::Written) ::unlinkat(folder.fd(), temporary.constData(), 0);
  }
  if (outcome == WholeFileOutcome::Written) {
    if (mode == WriteMode::Durable) syncFolder(folder.fd());
  } else if (outcome != WholeFileOutcome::NameTaken) {
    failed("writing", path, reason);
  }
  return outcome;
}

bool removeFileDurably(const QString& path) {
  const QByteArray native = encodedPath(path);
  const FolderHandle folder(folderPart(native), FolderHandle::Links::Followed);
  if (!folder.isOpen()) return failed("removing", path, folder.failure());
  if (::unlinkat(folder.fd(), namePart(native).constData(), 0) != 0)
    return failed("removing", path, systemError());
  syncFolder(folder.fd());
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
