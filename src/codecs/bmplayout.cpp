/*
 * Only the header fields that fix the pixel span are read: the pixel offset from the file header,
 * then width, height and bit depth from either the 12-byte core header or a larger info header.
 * Only uncompressed or bit-field layouts are accepted.
 */
#include "codecs/bmplayout.h"

#include <QtEndian>
#include <cstdlib>

namespace {

template <typename T>
T at(QByteArrayView bytes, int offset) {
  return qFromLittleEndian<T>(bytes.data() + offset);
}

constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;
constexpr quint32 kAlphaBitFields = 6;
constexpr quint32 kCoreHeaderBytes = 12;  // the oldest form: 16-bit sizes, no compression

}  // namespace

std::optional<BmpPixels> uncompressedBmpPixels(QByteArrayView header) {
  // 26 bytes reach the core header's bit depth at offset 24.
  if (header.size() < 26 || header[0] != 'B' || header[1] != 'M') return std::nullopt;
  const qint64 start = at<quint32>(header, 10);
  const quint32 infoBytes = at<quint32>(header, 14);
  qint64 width = 0, height = 0;
  int bits = 0;
  if (infoBytes == kCoreHeaderBytes) {
    width = at<quint16>(header, 18);
    height = at<quint16>(header, 20);
    bits = at<quint16>(header, 24);
  } else {
    if (header.size() < 34) return std::nullopt;
    width = at<qint32>(header, 18);
    height = std::llabs(at<qint32>(header, 22));  // negative for rows stored top-down
    bits = at<quint16>(header, 28);
    const quint32 compression = at<quint32>(header, 30);
    if (compression != kUncompressed && compression != kBitFields && compression != kAlphaBitFields)
      return std::nullopt;
  }
  if (width <= 0 || height <= 0 || bits <= 0 || bits > 32) return std::nullopt;
  // Rows are padded to whole 4-byte words: 3 pixels at 24 bits are 72 bits, (72+31)/32 = 3 words,
  // so 12 bytes.
  const qint64 rowBytes = (width * bits + 31) / 32 * 4;
  return BmpPixels{start, start + rowBytes * height};
}
