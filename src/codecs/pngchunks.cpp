/*
 * Walks a PNG's chunk headers from byte 8, seeking past their data; a file that is not a PNG
 * passes, and the device is put back at 0.
 */
#include "codecs/pngchunks.h"

#include <QtEndian>

bool pngChunksWithinLimit(QIODevice& device) {
  if (!device.seek(0) || !device.read(8).startsWith("\x89PNG\r\n\x1A\n")) {
    device.seek(0);
    return true;
  }
  bool within = false;
  qint64 at = 8;
  for (int i = 0; i <= kMaxPngChunks && device.seek(at); ++i) {
    const QByteArray header = device.read(8);
    if (header.size() != 8) {  // cut short: libpng finds out for itself
      within = true;
      break;
    }
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    const QByteArray type = header.mid(4, 4);
    if (type != "IDAT" && length > kMaxPngMetadataChunkBytes) break;
    // Reaching the chunk limit without meeting IEND counts as beyond it.
    if (type == "IEND" || i == kMaxPngChunks) {
      within = type == "IEND";
      break;
    }
    // Each chunk is a length, a type, its data and a 4-byte CRC.
    at += 12 + qint64(length);
  }
  device.seek(0);
  return within;
}
