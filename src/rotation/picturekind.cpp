/*
 * Maps each picture kind to the way it is turned, and tells an animated PNG from its chunk
 * sequence before the first image data is reached.
 */
#include "rotation/picturekind.h"

TurnWay turnWayOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::Jpeg:
      return TurnWay::Lossless;
    case PictureKind::Png:
    case PictureKind::Tiff:
      return TurnWay::OwnFormat;
    case PictureKind::Bmp:
    case PictureKind::Gif:
      return TurnWay::IntoJpeg;
    default:
      return TurnWay::NotTurned;
  }
}

bool isAnimatedPng(QByteArrayView bytes) {
  // Chunks: a 4-byte length, a 4-byte type, the data and a 4-byte check, after the signature.
  qsizetype offset = 8;
  while (offset + 8 <= bytes.size()) {
    const quint32 length = (quint32(uchar(bytes[offset])) << 24) |
                           (quint32(uchar(bytes[offset + 1])) << 16) |
                           (quint32(uchar(bytes[offset + 2])) << 8) | uchar(bytes[offset + 3]);
    const QByteArrayView type = bytes.sliced(offset + 4, 4);
    if (type == "acTL") return true;
    if (type == "IDAT" || type == "IEND") return false;
    // The next chunk starts past its length, type, data and check, so an IHDR of length 13 at
    // offset 8 moves the offset to 33.
    offset += 12 + qsizetype(length);
  }
  return false;
}
