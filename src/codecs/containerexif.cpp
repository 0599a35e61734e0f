#include "codecs/containerexif.h"

#include <QtEndian>
#include <optional>

#include "codecs/orientation.h"

namespace {

// An EXIF block is a few kilobytes; a chunk claiming more is not one we read.
constexpr quint32 kMaxExifBytes = 256 * 1024;
// Real files have a handful of chunks before the image data (PNG) or a dozen in all (WebP).
constexpr int kMaxChunks = 1000;

struct ChunkHeader {
  QByteArray type;
  quint32 length = 0;
};

std::optional<ChunkHeader> readChunkHeader(QIODevice& device, bool bigEndian) {
  const QByteArray bytes = device.read(8);
  if (bytes.size() != 8) return std::nullopt;
  if (bigEndian)  // PNG: the length, then the type
    return ChunkHeader{bytes.mid(4, 4), qFromBigEndian<quint32>(bytes.constData())};
  return ChunkHeader{bytes.left(4), qFromLittleEndian<quint32>(bytes.constData() + 4)};
}

// The block with the "Exif\0\0" start the EXIF reader knows; the chunks of both kinds may hold
// it with or without.
QByteArray fromBlock(QByteArray block) {
  if (!block.startsWith(QByteArrayView("Exif\0\0", 6))) block.prepend(QByteArray("Exif\0\0", 6));
  return block;
}

QByteArray walk(QIODevice& device, bool png) {
  // PNG: 8 bytes of signature, then chunks of length, type, data and a 4-byte check, the eXIf
  // among the first ones. WebP: "RIFF", its size, "WEBP", then chunks of type, length and
  // data padded to an even length.
  qint64 at = png ? 8 : 12;
  for (int i = 0; i < kMaxChunks && device.seek(at); ++i) {
    const std::optional<ChunkHeader> chunk = readChunkHeader(device, png);
    if (!chunk) break;
    if (png && (chunk->type == "IDAT" || chunk->type == "IEND")) break;
    if (chunk->type == (png ? "eXIf" : "EXIF")) {
      if (chunk->length > kMaxExifBytes) break;
      const QByteArray block = device.read(chunk->length);
      return block.size() == qsizetype(chunk->length) ? fromBlock(block) : QByteArray();
    }
    at += 8 + qint64(chunk->length) + (png ? 4 : chunk->length % 2);
  }
  return {};
}

}  // namespace

QByteArray containerExifBlock(QIODevice& device) {
  if (!device.seek(0)) return {};
  const QByteArray head = device.read(12);
  QByteArray block;
  if (head.startsWith("\x89PNG\r\n\x1A\n"))
    block = walk(device, true);
  else if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
    block = walk(device, false);
  device.seek(0);
  return block;
}

QImageIOHandler::Transformations containerExifTransformation(QIODevice& device) {
  return exifTransformation(containerExifBlock(device));
}
