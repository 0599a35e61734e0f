/*
 * Turns the orientation tag of a JPEG's EXIF block into Qt's transformation flags, and applies
 * those flags to a size or an image. Any malformed or missing part of the block gives no
 * transformation.
 */
#include "platform/orientation.h"

#include <QTransform>
#include <optional>

#include "platform/tiffblock.h"

namespace {

constexpr quint32 kOrientationTag = 0x0112;

QImageIOHandler::Transformations fromExif(quint32 orientation) {
  using T = QImageIOHandler;
  switch (orientation) {
    case 2:
      return T::TransformationMirror;
    case 3:
      return T::TransformationRotate180;
    case 4:
      return T::TransformationFlip;
    case 5:
      return T::TransformationFlipAndRotate90;
    case 6:
      return T::TransformationRotate90;
    case 7:
      return T::TransformationMirrorAndRotate90;
    case 8:
      return T::TransformationRotate270;
    default:
      return T::TransformationNone;
  }
}

}  // namespace

// The block must be "Exif\0\0", then a TIFF header whose valid byte order is followed by 42, then
// the first directory's offset at 4. Entries are 12 bytes after a two-byte count: with the
// directory at 8, entry 1 starts at 22 and its value at 30. A read that yields nothing ends the
// search.
QImageIOHandler::Transformations exifTransformation(QByteArrayView app1) {
  const QByteArrayView header("Exif\0\0", 6);
  if (!app1.startsWith(header)) return QImageIOHandler::TransformationNone;
  const TiffBlock tiff(app1.sliced(header.size()));
  if (!tiff.validOrder() || tiff.read(2, 2) != 42u) return QImageIOHandler::TransformationNone;
  const auto directory = tiff.read(4, 4);
  const auto entries = directory ? tiff.read(*directory, 2) : std::nullopt;
  if (!entries) return QImageIOHandler::TransformationNone;
  for (quint32 i = 0; i < *entries; ++i) {
    const qsizetype entry = qsizetype(*directory) + 2 + 12 * qsizetype(i);
    const auto tag = tiff.read(entry, 2);
    if (!tag) break;
    if (*tag != kOrientationTag) continue;
    const auto value = tiff.read(entry + 8, 2);  // a SHORT, first in the value field
    return value ? fromExif(*value) : QImageIOHandler::TransformationNone;
  }
  return QImageIOHandler::TransformationNone;
}

// Qt's 270 flag includes the 90 flag, so both swap width and height.
QSize uprightSize(QSize size, QImageIOHandler::Transformations t) {
  return t.testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

// Qt's flag values compose mirroring before the quarter turn, so orientation 8 mirrors both ways
// (180) and then turns by 90.
QImage applyTransformation(QImage image, QImageIOHandler::Transformations t) {
  const bool mirror = t.testFlag(QImageIOHandler::TransformationMirror);
  const bool flip = t.testFlag(QImageIOHandler::TransformationFlip);
  if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
  if (t.testFlag(QImageIOHandler::TransformationRotate90))
    image = image.transformed(QTransform().rotate(90));
  return image;
}
