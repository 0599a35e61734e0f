#include "platform/pngchunks.h"

#include <QtEndian>

namespace {
// A large PNG has a few thousand chunks of image data; past this many the rest is left to
// libpng.
constexpr int kMaxChunksWalked = 1'000'000;
}  // namespace

bool pngChunksWithinLimit(QIODevice& device) {
  if (!device.seek(0) || !device.read(8).startsWith("\x89PNG\r\n\x1A\n")) {
    device.seek(0);
    return true;
  }
  bool within = true;
  qint64 at = 8;
  for (int i = 0; i < kMaxChunksWalked && device.seek(at); ++i) {
    const QByteArray header = device.read(8);
    if (header.size() != 8) break;  // cut short: libpng finds out for itself
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    const QByteArray type = header.mid(4, 4);
    if (type != "IDAT" && length > kMaxPngMetadataChunkBytes) {
      within = false;
      break;
    }
    if (type == "IEND") break;
    at += 12 + qint64(length);
  }
  device.seek(0);
  return within;
}
