/*
 * Writes a picture to a device as an uncompressed 24-bit BMP. The picture is converted to BGR888,
 * a 54-byte file and info header is built, then the rows follow bottom up, each padded to a
 * multiple of four bytes. Null pictures and files too large for the header's size field are
 * refused; a short write logs the device's error and returns false.
 */
#include "platform/bmpwriter.h"

#include <QFileDevice>
#include <QtEndian>
#include <cstring>
#include <limits>

#include "platform/log.h"

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;

// Little-endian as BMP requires; the cursor moves past the bytes written, so consecutive calls
// fill the header in field order.
void put16(char*& at, quint16 value) {
  qToLittleEndian(value, at);
  at += 2;
}
void put32(char*& at, quint32 value) {
  qToLittleEndian(value, at);
  at += 4;
}

// Always false, so each failing write can return its result directly.
bool writeFailed(const QIODevice& device) {
  const auto* file = qobject_cast<const QFileDevice*>(&device);
  qCWarning(lcKavel) << "cannot write BMP" << (file ? file->fileName() : QString())
                     << device.errorString();
  return false;
}

}  // namespace

bool writeBmp(QIODevice& device, const QImage& picture) {
  if (picture.isNull()) {
    qCWarning(lcKavel) << "no picture to write as BMP";
    return false;
  }
  const QImage image = picture.convertToFormat(QImage::Format_BGR888);  // BMP's byte order
  const int width = image.width();
  const int height = image.height();
  // Rows are padded to whole 4-byte words: width 5 gives 15 bytes, plus 3 is 18, masked down to
  // 16.
  const qint64 rowBytes = (qint64(width) * 3 + 3) & ~qint64(3);
  const qint64 offset = kFileHeaderBytes + kInfoHeaderBytes;
  const qint64 fileBytes = offset + rowBytes * height;
  // Checked before anything is written, so a refused picture leaves the device untouched.
  if (fileBytes > std::numeric_limits<qint32>::max()) {
    qCWarning(lcKavel) << "picture too large for a BMP" << picture.size();
    return false;
  }

  QByteArray header(offset, '\0');  // zeros fill the unused fields
  char* at = header.data();
  *at++ = 'B';
  *at++ = 'M';
  put32(at, quint32(fileBytes));
  put32(at, 0);  // reserved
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

  QByteArray row(rowBytes, '\0');  // zeros pad the row to whole words
  for (int y = height - 1; y >= 0; --y) {
    std::memcpy(row.data(), image.constScanLine(y), size_t(width) * 3);
    if (device.write(row) != rowBytes) return writeFailed(device);
  }
  return true;
}
