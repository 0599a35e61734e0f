#pragma once
// Shared test fixtures: temporary folders, pictures made on the spot, and a whole program
// wired to a scripted platform.

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/program.h"
#include "files/backgroundwrite.h"
#include "support/scriptedplatform.h"

namespace fixtures {

// Takes every name the writability probe may try in folder, so that the program settles on
// the CD profile although the folder itself can be written.
inline void takeProbeNames(const QString& folder) {
  QDir().mkpath(folder + "/test");
  for (int n = 1; n < 100; ++n) QDir().mkpath(folder + QString("/test%1").arg(n));
}

// A temporary folder that also goes when it holds names Qt cannot spell (bytes that are not
// UTF-8), FIFOs or sockets: removed with the system's own calls.
struct ScratchDir : QTemporaryDir {
  ~ScratchDir() {
    ::nftw(
        QFile::encodeName(path()).constData(),
        [](const char* entry, const struct stat*, int, FTW*) { return ::remove(entry); }, 16,
        FTW_DEPTH | FTW_PHYS);
  }
};

// Files the program writes behind a step (the slide bitmap) are read once they are written.
inline QByteArray readAll(const QString& path) {
  finishBackgroundWrites();
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets the time a name (itself, not what a link names) was last changed.
inline bool setChangedTime(const QString& path, const QDateTime& when) {
  const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
         0;
}

inline QImage readImage(const QString& path) {
  return QImage::fromData(readAll(path));
}

inline void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// Writes a file at a path given as the system's bytes (a name that is not UTF-8, in a folder
// that may not be either); false when it could not be written whole.
inline bool writeAtBytes(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool whole = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
  return ::close(fd) == 0 && whole;
}

// A picture filled with one colour, with a black marker in its top-left corner so that
// orientation can be checked.
inline QImage flatPicture(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  QPainter p(&image);
  p.fillRect(0, 0, std::max(1, size.width() / 8), std::max(1, size.height() / 8), Qt::black);
  return image;
}

inline QString savePicture(const QString& folder, const QString& name, QSize size, QColor colour,
                           const char* format = nullptr) {
  const QString path = folder + "/" + name;
  flatPicture(size, colour).save(path, format, 95);
  return path;
}

// Inserts an EXIF block with the given orientation right after a JPEG's start marker; with a
// thumbnail (a small JPEG stored as the picture is), in a second directory as cameras write it.
inline QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation,
                                      const QByteArray& thumbnail = {}) {
  const auto be32 = [](quint32 v) {
    const char bytes[] = {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    return QByteArray(bytes, 4);
  };
  QByteArray tiff("MM\0*\0\0\0\x08", 8);
  tiff += QByteArray("\0\x01", 2);                    // one entry
  tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // orientation, SHORT, 1
  tiff += char(orientation >> 8);
  tiff += char(orientation & 0xFF);
  tiff += QByteArray("\0\0", 2);
  if (thumbnail.isEmpty()) {
    tiff += QByteArray("\0\0\0\0", 4);  // no next IFD
  } else {
    tiff += be32(26);  // the second directory follows: two entries, then the thumbnail
    tiff += QByteArray("\0\x02", 2);
    tiff += QByteArray("\x02\x01\0\x04\0\0\0\x01", 8) + be32(56);
    tiff += QByteArray("\x02\x02\0\x04\0\0\0\x01", 8) + be32(quint32(thumbnail.size()));
    tiff += QByteArray("\0\0\0\0", 4);
    tiff += thumbnail;
  }
  QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  const int length = payload.size() + 2;
  QByteArray segment("\xFF\xE1", 2);
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  segment += payload;
  return jpeg.left(2) + segment + jpeg.mid(2);
}

// A whole program over temporary folders: data home, program folder, and the platform.
struct ProgramFixture {
  ScratchDir root;
  ScriptedPlatform platform;
  QString dataHome;
  QString programFolder;
  QString picturesFolder;  // the user's pictures folder; none unless a test sets it
  std::unique_ptr<Program> program;
  // Most tests start as a user who switched the reminder off; its own tests turn this on.
  bool remindAtStart = false;

  explicit ProgramFixture(QSize screen = QSize(800, 600)) {
    platform.screen = screen;
    dataHome = root.path() + "/home";
    programFolder = root.path() + "/program";
    QDir().mkpath(dataHome);
    QDir().mkpath(programFolder);
  }
  Program& make(OpenRequest opened = {}) {
    if (!remindAtStart) {
      const Paths paths(dataHome);
      QDir().mkpath(paths.dataFolder());
      writeAll(paths.reminderFlag(), {});
    }
    program =
        std::make_unique<Program>(platform, Paths(dataHome, picturesFolder), programFolder, opened);
    return *program;
  }
  State& state() { return program->state; }
};

}  // namespace fixtures
