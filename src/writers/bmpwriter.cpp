/*
 * Writes a picture as a 24-bit BMP: the picture is taken as RGB32 or ARGB32 (others are
 * converted), a 54-byte header is written, then each row bottom up in blue, green, red order
 * padded to a multiple of four bytes. False, with a warning, for a null picture, a file over the
 * signed 32-bit size limit, or a write that the device does not take whole.
 */
#include "writers/bmpwriter.h"

#include <QFileDevice>
#include <QtEndian>
#include <limits>

#include "base/log.h"

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

void put16(char*& at, quint16 value) {
  qToLittleEndian(value, at);
  at += 2;
}
void put32(char*& at, quint32 value) {
  qToLittleEndian(value, at);
  at += 4;
}

// Logs the file name when the device is a file, and returns false so a caller can return its
// result.
bool writeFailed(const QIODevice& device) {
  const auto* file = qobject_cast<const QFileDevice*>(&device);
  qCWarning(lcKavel) << "cannot write BMP" << (file ? file->fileName() : QString())
                     << device.errorString();
  return false;
}

}  // namespace

bool writeBmp(QIODevice& device, const QImage& picture, QByteArrayView reserved) {
  if (picture.isNull()) {
    qCWarning(lcKavel) << "no picture to write as BMP";
    return false;
  }
  // Rows are turned into BMP's byte order one at a time: no second copy of a screen-sized
  // picture is made for the write.
  const QImage image =
      picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
          ? picture
          : picture.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  // Rounded up to a multiple of four: a width of 10 gives 30 bytes, padded to 32.
  const qint64 rowBytes = (qint64(width) * 3 + 3) & ~qint64(3);
  const qint64 offset = kFileHeaderBytes + kInfoHeaderBytes;
  const qint64 fileBytes = offset + rowBytes * height;
  // The header's size fields hold 32 bits.
  if (fileBytes > std::numeric_limits<qint32>::max()) {
    qCWarning(lcKavel) << "picture too large for a BMP" << picture.size();
    return false;
  }

  QByteArray header(offset, '\0');  // zeros fill the unused fields
  char* at = header.data();
  *at++ = 'B';
  *at++ = 'M';
  put32(at, quint32(fileBytes));
  // The first four bytes of reserved; a shorter one is padded with zeros, a longer one is cut.
  for (qsizetype i = 0; i < 4; ++i) *at++ = i < reserved.size() ? reserved[i] : '\0';
  put32(at, quint32(offset));
  put32(at, kInfoHeaderBytes);
  put32(at, quint32(width));
  put32(at, quint32(height));  // positive: rows are stored bottom up
  put16(at, 1);                // planes
  put16(at, 24);               // bits per pixel
  put32(at, 0);                // no compression
  put32(at, quint32(rowBytes * height));
  put32(at, quint32(image.dotsPerMeterX()));
  put32(at, quint32(image.dotsPerMeterY()));
  if (device.write(header) != offset) return writeFailed(device);

  // One row buffer serves every line; only the first width × 3 bytes are overwritten, so the
  // padding stays zero.
  QByteArray row(rowBytes, '\0');  // zeros pad the row to whole words
  for (int y = height - 1; y >= 0; --y) {
    const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    char* out = row.data();
    for (int x = 0; x < width; ++x, out += 3) {
      out[0] = char(qBlue(pixel[x]));
      out[1] = char(qGreen(pixel[x]));
      out[2] = char(qRed(pixel[x]));
    }
    if (device.write(row) != rowBytes) return writeFailed(device);
  }
  return true;
}
