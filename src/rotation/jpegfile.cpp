#include "rotation/jpegfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

namespace {
// A file we replace keeps who may read and change it. Ownership passes only when we may give
// it (we run as root, or only the group changes to one of ours); otherwise ours stays.
void takeAttributesOf(QFileDevice& file, const QString& likeFile) {
  const QFileInfo like(likeFile);
  if (!like.exists()) return;
  if (!file.setPermissions(like.permissions()))
    qCWarning(lcKavel) << "cannot give" << file.fileName() << "the permissions of" << likeFile;
  if (fchown(file.handle(), like.ownerId(), like.groupId()) != 0)
    qCDebug(lcKavel) << "keeping our own owner on" << file.fileName();
}

// The whole picture, on disk.
bool writeJpegToDisk(QFileDevice& file, const QImage& picture, JpegSettings settings) {
  return writeJpeg(file, picture, settings) && file.flush() && fsync(file.handle()) == 0;
}

// Gives the complete file the name path only if no file has it, in one step: a check before
// it would leave the time of the whole encoding for another file to appear and be replaced.
JpegFileOutcome nameWithoutReplacing(QTemporaryFile& file, const QString& path) {
  const QByteArray from = QFile::encodeName(file.fileName());
  const QByteArray to = QFile::encodeName(path);
  bool moved =
      renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
  bool linked = false;
  // A file system without that rename: a second name cannot replace a file either, and the
  // temporary one goes with the object.
  if (!moved && (errno == EINVAL || errno == ENOSYS))
    linked = link(from.constData(), to.constData()) == 0;
  // Nor hard links (some FUSE file systems): only the check made before the encoding stands.
  if (!moved && !linked && (errno == EPERM || errno == EOPNOTSUPP))
    moved = std::rename(from.constData(), to.constData()) == 0;
  if (moved) file.setAutoRemove(false);  // its name is now path
  if (moved || linked) return JpegFileOutcome::Written;
  const int error = errno;
  if (error == EEXIST) return JpegFileOutcome::NameTaken;
  qCWarning(lcKavel) << "cannot put the new" << path << "in place" << strerror(error);
  return JpegFileOutcome::WriteFailed;
}
}  // namespace

JpegFileOutcome writeJpegFile(const QString& path, const QImage& picture, JpegSettings settings,
                              const QString& likeFile) {
  QSaveFile file(path);
  // Unbuffered: a full disk fails the very write that met it, not a later flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    qCWarning(lcKavel) << "cannot create a file beside" << path << file.errorString();
    return JpegFileOutcome::CannotCreate;
  }
  takeAttributesOf(file, likeFile);
  if (!writeJpegToDisk(file, picture, settings)) {
    qCWarning(lcKavel) << "cannot write" << path << file.errorString();
    file.cancelWriting();  // the temporary file goes with the object
    return JpegFileOutcome::WriteFailed;
  }
  if (!file.commit()) {
    qCWarning(lcKavel) << "cannot put the new" << path << "in place" << file.errorString();
    return JpegFileOutcome::WriteFailed;
  }
  return JpegFileOutcome::Written;
}

JpegFileOutcome writeNewJpegFile(const QString& path, const QImage& picture, JpegSettings settings,
                                 const QString& likeFile) {
  QTemporaryFile file(path + ".XXXXXX");  // removed with the object unless it took the name
  if (!file.open()) {
    qCWarning(lcKavel) << "cannot create a file beside" << path << file.errorString();
    return JpegFileOutcome::CannotCreate;
  }
  // Readable by all, as a new file usually is, unless the picture it replaces says otherwise.
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  takeAttributesOf(file, likeFile);
  if (!writeJpegToDisk(file, picture, settings)) {
    qCWarning(lcKavel) << "cannot write" << path << file.errorString();
    return JpegFileOutcome::WriteFailed;
  }
  return nameWithoutReplacing(file, path);
}
