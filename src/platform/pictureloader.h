#pragma once
// The one place a picture file is read. Pictures are recognised by content, shown upright as
// their EXIF orientation says, refused when the header announces an absurd size or a decode
// beyond the memory budget, and decoded at a reduced size when they will be shown smaller.
// Only names that resolve to regular files are opened, and never in a way that could block.

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/picturesize.h"

struct PictureInfo {
  bool readable = false;
  QSize size;  // upright size in pixels
};

// Reads only the header.
PictureInfo probePicture(const QString& path);

// A large JPEG can be decoded by two threads: sooner for the one picture, but more work in
// all, so whoever decodes many pictures side by side decodes each on one thread.
enum class DecodeThreads { UpToTwo, One };

// Decodes the picture upright. With a valid target smaller than the picture, the result is
// exactly target (smoothly resampled, decoded at reduced scale where the format allows it).
// Returns a null image when the file cannot be read.
QImage loadPicture(const QString& path, QSize target = QSize(),
                   DecodeThreads threads = DecodeThreads::UpToTwo);

// Decodes the whole picture upright at full resolution, however large, as long as the size
// guard accepts it: for work on every pixel, such as turning it. Null when unreadable.
QImage loadFullPicture(const QString& path);
