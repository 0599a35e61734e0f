/*
 * Reads the EXIF orientation and the EXIF thumbnail from an APP1 payload, and turns sizes and
 * pictures to match. Both readers check the six-byte Exif header, the byte order and 42. They then
 * follow offsets counted from the TIFF block's start through TiffBlock, whose reads return none
 * past the block's end, so damaged input gives no transformation or an empty array. uprightSize
 * swaps the sides exactly when applyTransformation turns a quarter, so a size taken from a header
 * matches the decoded picture.
 */
#include "codecs/orientation.h"

#include <QTransform>
#include <optional>

#include "codecs/tiffblock.h"

namespace {

constexpr quint32 kOrientationTag = 0x0112;

// EXIF values 2 to 8 map onto Qt's flags; 1, the upright value, and any other number give none.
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

QImageIOHandler::Transformations exifTransformation(QByteArrayView app1) {
  const QByteArrayView header("Exif\0\0", 6);
  if (!app1.startsWith(header)) return QImageIOHandler::TransformationNone;
  const TiffBlock tiff(app1.sliced(header.size()));
  if (!tiff.validOrder() || tiff.read(2, 2) != 42u) return QImageIOHandler::TransformationNone;
  const auto directory = tiff.read(4, 4);
  const auto entries = directory ? tiff.read(*directory, 2) : std::nullopt;
  if (!entries) return QImageIOHandler::TransformationNone;
  for (quint32 i = 0; i < *entries; ++i) {
    // Entries are 12 bytes each after the 2-byte count: with the directory at 8, entry 3 starts at
    // 8 + 2 + 36 = 46.
    const qsizetype entry = qsizetype(*directory) + 2 + 12 * qsizetype(i);
    const auto tag = tiff.read(entry, 2);
    if (!tag) break;
    if (*tag != kOrientationTag) continue;
    const auto value = tiff.read(entry + 8, 2);  // a SHORT, first in the value field
    return value ? fromExif(*value) : QImageIOHandler::TransformationNone;
  }
  return QImageIOHandler::TransformationNone;
}

QByteArray exifThumbnail(QByteArrayView app1) {
  const QByteArrayView header("Exif\0\0", 6);
  if (!app1.startsWith(header)) return {};
  const QByteArrayView block = app1.sliced(header.size());
  const TiffBlock tiff(block);
  if (!tiff.validOrder() || tiff.read(2, 2) != 42u) return {};
  const auto first = tiff.read(4, 4);
  const auto firstEntries = first ? tiff.read(*first, 2) : std::nullopt;
  if (!firstEntries) return {};
  // The second directory's offset is the 4 bytes right after the first directory's entries; zero
  // there means it has none.
  const auto second = tiff.read(qsizetype(*first) + 2 + 12 * qsizetype(*firstEntries), 4);
  const auto entries = second && *second ? tiff.read(*second, 2) : std::nullopt;
  if (!entries) return {};
  std::optional<quint32> offset, length;
  for (quint32 i = 0; i < *entries && i < 256; ++i) {
    const qsizetype entry = qsizetype(*second) + 2 + 12 * qsizetype(i);
    const auto tag = tiff.read(entry, 2);
    if (!tag) break;
    if (*tag == 0x0201) offset = tiff.read(entry + 8, 4);
    if (*tag == 0x0202) length = tiff.read(entry + 8, 4);
  }
  // Written as a subtraction so offset plus length cannot wrap in 32 bits.
  if (!offset || !length || *offset > quint32(block.size()) ||
      *length > quint32(block.size()) - *offset)
    return {};
  return block.sliced(*offset, *length).toByteArray();
}

QSize uprightSize(QSize size, QImageIOHandler::Transformations t) {
  return t.testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

// Rotate180 is Mirror and Flip together, so mirrored alone does it; Rotate270 (EXIF 8) is both
// mirrors then the clockwise quarter, 180 plus 90.
QImage applyTransformation(QImage image, QImageIOHandler::Transformations t) {
  const bool mirror = t.testFlag(QImageIOHandler::TransformationMirror);
  const bool flip = t.testFlag(QImageIOHandler::TransformationFlip);
  if (mirror || flip) image = std::move(image).mirrored(mirror, flip);
  if (t.testFlag(QImageIOHandler::TransformationRotate90))
    image = image.transformed(QTransform().rotate(90));
  return image;
}
