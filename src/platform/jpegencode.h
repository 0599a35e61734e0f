#pragma once
// JPEG pictures written with libjpeg-turbo straight to a device: the pixels and nothing else
// (no comment, no EXIF block, so no orientation tag), at the quality asked for, in one scan
// or progressive.

#include <QIODevice>
#include <QImage>

struct JpegSettings {
  int quality = 100;  // 0 to 100; below 1 counts as 1
  bool progressive = false;
};

// Writes an opaque picture (any format; transparency is ignored, so flatten it first). False
// when the picture is empty or the device refuses the bytes; what was written by then is
// incomplete and must be discarded by the caller.
bool writeJpeg(QIODevice& device, const QImage& image, JpegSettings settings);
