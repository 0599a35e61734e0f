#pragma once
// Whole numbers as the bytes a file stores them in: big-endian (HEIF boxes, PNG chunks, ICC
// tags) or little-endian (TIFF, BMP, RIFF).

#include <QByteArray>
#include <QtEndian>

namespace corpus {

inline QByteArray be16(quint16 v) {
  QByteArray b(2, '\0');
  qToBigEndian(v, b.data());
  return b;
}
inline QByteArray be32(quint32 v) {
  QByteArray b(4, '\0');
  qToBigEndian(v, b.data());
  return b;
}
inline QByteArray le16(quint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
inline QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

}  // namespace corpus
