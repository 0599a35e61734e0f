#pragma once
// JPEG pictures written with libjpeg-turbo straight to a device, at the quality asked for, in
// one scan or progressive. What goes in besides the pixels is only what the caller carries
// over from the picture's source; the writer adds no comment or tag of its own.

#include <QIODevice>
#include <QImage>
#include <QList>

#include "codecs/pixeltransform.h"
#include "writers/jpegmarkers.h"

struct JpegSettings {
  int quality = 100;  // 0 to 100; below 1 counts as 1
  bool progressive = false;
};

// The memory the writer holds for a picture of this size besides the picture itself: the
// whole picture's coefficients for a progressive file, or for a smaller one written with
// optimised tables; none when the picture streams through in one scan.
qint64 jpegWriterBufferBytes(QSize size, JpegSettings settings);

// Writes an opaque picture (any format; transparency is ignored, so flatten it first). False
// when the picture is empty or the device refuses the bytes; what was written by then is
// incomplete and must be discarded by the caller.
bool writeJpeg(QIODevice& device, const QImage& image, JpegSettings settings);

// The same for the picture laid as transform says (turned while it is written, row by row,
// without a turned copy in memory), with the source's segments carried over as a turned copy
// keeps them (see jpegmarkers.h). Format_RGB888 and Format_RGB32 are written as they are,
// other formats through a copy.
bool writeJpeg(QIODevice& device, const QImage& image, JpegSettings settings,
               PixelTransform transform, const QList<JpegMarker>& carried);
