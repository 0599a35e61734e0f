/*
 * Tells a picture's kind from its first bytes: the fixed signatures at the start are tried in
 * turn, and only then the ISO media check, which looks at the "ftyp" box's major brand at byte 8
 * and its compatible brands from byte 16. Every comparison goes through at(), which is false when
 * head is too short, so a short head gives Unknown instead of a read past its end.
 */
#include "codecs/picturekind.h"

#include <algorithm>

namespace {

bool at(QByteArrayView head, qsizetype offset, QByteArrayView bytes) {
  return head.size() >= offset + bytes.size() && head.sliced(offset, bytes.size()) == bytes;
}

// An ISO media file (HEIF, AVIF): a "ftyp" box naming its major brand and the brands it is
// compatible with.
PictureKind isoMediaKind(QByteArrayView head) {
  if (!at(head, 4, "ftyp") || head.size() < 16) return PictureKind::Unknown;
  const qsizetype boxSize = qsizetype((uchar(head[0]) << 24) | (uchar(head[1]) << 16) |
                                      (uchar(head[2]) << 8) | uchar(head[3]));
  // Compatible brands are scanned only inside both the box and the head: a box size below 16, such
  // as 0, leaves none to scan, and a size of 32 scans bytes 16 to 31.
  const qsizetype end = std::min(head.size(), std::max<qsizetype>(boxSize, 16));
  auto hasBrand = [&](QByteArrayView brand) {
    if (at(head, 8, brand)) return true;
    for (qsizetype i = 16; i + 4 <= end; i += 4)
      if (head.sliced(i, 4) == brand) return true;
    return false;
  };
  // AVIF is tested first, so a file listing avif alongside mif1 is AVIF.
  if (hasBrand("avif") || hasBrand("avis")) return PictureKind::Avif;
  for (const char* brand : {"heic", "heix", "heim", "heis", "hevc", "hevx"})
    if (at(head, 8, brand)) return PictureKind::Heic;
  for (const char* brand : {"mif1", "msf1", "heif"})
    if (hasBrand(brand)) return hasBrand("heic") ? PictureKind::Heic : PictureKind::Heif;
  return PictureKind::Unknown;
}

}  // namespace

PictureKind pictureKindOf(QByteArrayView head) {
  if (at(head, 0, "\xFF\xD8\xFF")) return PictureKind::Jpeg;
  if (at(head, 0, "\x89PNG\r\n\x1A\n")) return PictureKind::Png;
  // Explicit lengths, since a literal holding a zero byte would otherwise end there.
  if (at(head, 0, QByteArrayView("II*\0", 4)) || at(head, 0, QByteArrayView("MM\0*", 4)))
    return PictureKind::Tiff;
  if (at(head, 0, "BM")) return PictureKind::Bmp;
  if (at(head, 0, "GIF87a") || at(head, 0, "GIF89a")) return PictureKind::Gif;
  if (at(head, 0, "RIFF") && at(head, 8, "WEBP")) return PictureKind::WebP;
  if (at(head, 0, "\xFF\x0A") || at(head, 0, QByteArrayView("\0\0\0\x0CJXL \r\n\x87\n", 12)))
    return PictureKind::JpegXl;
  return isoMediaKind(head);
}

QString pictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::Jpeg:
      return QStringLiteral("JPEG");
    case PictureKind::Png:
      return QStringLiteral("PNG");
    case PictureKind::Tiff:
      return QStringLiteral("TIFF");
    case PictureKind::Bmp:
      return QStringLiteral("BMP");
    case PictureKind::Gif:
      return QStringLiteral("GIF");
    case PictureKind::Heic:
      return QStringLiteral("HEIC");
    case PictureKind::Heif:
      return QStringLiteral("HEIF");
    case PictureKind::Avif:
      return QStringLiteral("AVIF");
    case PictureKind::WebP:
      return QStringLiteral("WebP");
    case PictureKind::JpegXl:
      return QStringLiteral("JPEG XL");
    case PictureKind::Unknown:
      break;
  }
  return QStringLiteral("unknown");
}
