#include "rotation/jpegfile.h"

#include <unistd.h>

#include <QFileInfo>
#include <QSaveFile>

#include "platform/log.h"

namespace {
// A file we replace keeps who may read and change it. Ownership passes only when we may give
// it (we run as root, or only the group changes to one of ours); otherwise ours stays.
void takeAttributesOf(QSaveFile& file, const QString& likeFile) {
  const QFileInfo like(likeFile);
  if (!like.exists()) return;
  if (!file.setPermissions(like.permissions()))
    qCWarning(lcKavel) << "cannot give" << file.fileName() << "the permissions of" << likeFile;
  if (fchown(file.handle(), like.ownerId(), like.groupId()) != 0)
    qCDebug(lcKavel) << "keeping our own owner on" << file.fileName();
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
  const bool written = writeJpeg(file, picture, settings) && fsync(file.handle()) == 0;
  if (!written) {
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
