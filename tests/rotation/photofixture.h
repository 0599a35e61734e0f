#pragma once
// A camera photo as tests need it: a JPEG with an EXIF block (the camera, the date it was
// taken, a GPS position, an orientation and a thumbnail), an XMP packet and an ICC profile,
// and what the tests read back from JPEG files: their segments and their exact pixels.

#include <QBuffer>
#include <QColorSpace>
#include <QProcess>
#include <QStandardPaths>

#include "codecs/jpegdecode.h"
#include "rotationfixture.h"
#include "writers/jpegencode.h"
#include "writers/jpegmarkers.h"

namespace fixtures {

inline const QByteArray kTakenOn("2007:08:06 14:03:00", 19);
// 48 deg 8' 30.5" as three rationals, as a GPS block holds a latitude.
inline const QByteArray kLatitude("\x30\0\0\0\x01\0\0\0\x08\0\0\0\x01\0\0\0\x31\x01\0\0\x0A\0\0\0",
                                  24);

// A little-endian TIFF block built entry by entry.
class TiffBuilder {
 public:
  void u16(int v) { bytes += char(v & 0xFF), bytes += char((v >> 8) & 0xFF); }
  void u32(quint32 v) {
    u16(int(v & 0xFFFF));
    u16(int(v >> 16));
  }
  void entry(int tag, int type, quint32 count, quint32 value) {
    u16(tag), u16(type), u32(count), u32(value);
  }
  QByteArray bytes;
};

// The EXIF payload ("Exif\0\0" on) of a camera photo of the stored size.
inline QByteArray cameraExif(quint16 orientation, QSize size) {
  // header 8 | IFD0 54 | EXIF IFD 42 | GPS IFD 18 | IFD1 18 | camera 12 | date 20 | GPS 24 |
  // thumbnail 4
  constexpr quint32 ifd0 = 8, exifIfd = 62, gpsIfd = 104, ifd1 = 122, camera = 140, date = 152,
                    latitude = 172, thumbnail = 196;
  TiffBuilder t;
  t.bytes = QByteArray("II*\0", 4);
  t.u32(ifd0);
  t.u16(4);
  t.entry(0x010F, 2, 12, camera);  // the maker
  t.entry(0x0112, 3, 1, orientation);
  t.entry(0x8769, 4, 1, exifIfd);
  t.entry(0x8825, 4, 1, gpsIfd);
  t.u32(ifd1);
  t.u16(3);
  t.entry(0x9003, 2, 20, date);  // taken on
  t.entry(0xA002, 4, 1, quint32(size.width()));
  t.entry(0xA003, 4, 1, quint32(size.height()));
  t.u32(0);
  t.u16(1);
  t.entry(0x0002, 5, 3, latitude);
  t.u32(0);
  t.u16(1);
  t.entry(0x0201, 4, 1, thumbnail);  // the thumbnail's JPEG
  t.u32(0);
  t.bytes += QByteArray("Quorvex Q10\0", 12);
  t.bytes += kTakenOn + QByteArray(1, '\0');
  t.bytes += kLatitude;
  t.bytes += QByteArray("\xFF\xD8\xFF\xD9", 4);
  return QByteArray("Exif\0\0", 6) + t.bytes;
}

inline QByteArray cameraXmp(int orientation) {
  return QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
         QByteArray(
             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF><rdf:Description "
             "tiff:Orientation=\"") +
         QByteArray::number(orientation) +
         "\" xmp:Rating=\"4\" photoshop:City=\"Ghent\"/></rdf:RDF></x:xmpmeta>";
}

inline QByteArray iccSegment() {
  return QByteArray("ICC_PROFILE\0\x01\x01", 14) + QColorSpace(QColorSpace::SRgb).iccProfile();
}

inline QByteArray segment(int code, const QByteArray& payload) {
  const int length = int(payload.size()) + 2;
  return QByteArray(1, '\xFF') + char(code) + char(length >> 8) + char(length & 0xFF) + payload;
}

inline QByteArray jpegOf(const QImage& picture, int quality, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  writeJpeg(buffer, picture, {quality, progressive});
  return bytes;
}

// Our JPEG writer's file (4:2:0 below quality 90) with the photo's segments after its header.
inline QByteArray cameraPhoto(const QImage& picture, quint16 orientation, int quality = 85,
                              bool progressive = false) {
  const QByteArray jpeg = jpegOf(picture, quality, progressive);
  const qsizetype afterJfif = 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
  return jpeg.left(afterJfif) + segment(0xE1, cameraExif(orientation, picture.size())) +
         segment(0xE1, cameraXmp(orientation)) + segment(0xE2, iccSegment()) + jpeg.mid(afterJfif);
}

// The segments of a JPEG file before its first scan, SOI excluded.
inline QList<JpegMarker> segmentsOf(const QByteArray& bytes) {
  QList<JpegMarker> list;
  for (qsizetype at = 2; at + 4 <= bytes.size() && uchar(bytes[at]) == 0xFF;) {
    const int code = uchar(bytes[at + 1]);
    if (code == 0xDA) break;
    const int length = (uchar(bytes[at + 2]) << 8) | uchar(bytes[at + 3]);
    list.append({code, bytes.mid(at + 4, length - 2)});
    at += 2 + length;
  }
  return list;
}

// The application segments and comments only, in their order.
inline QList<JpegMarker> carriedOf(const QByteArray& bytes) {
  QList<JpegMarker> carried;
  for (const JpegMarker& m : segmentsOf(bytes))
    if ((m.code >= 0xE0 && m.code <= 0xEF && !m.data.startsWith("JFIF")) || m.code == 0xFE)
      carried.append(m);
  return carried;
}

// The exact pixels of a JPEG file as stored (no orientation applied).
inline QImage storedPixels(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::optional<JpegHeader> header = readJpegHeader(file);
  return header ? decodeJpeg(path, header->size) : QImage();
}

// jpegtran (Debian's libjpeg-turbo-progs) run on a file; empty when it is missing or fails.
inline QByteArray jpegtran(const QStringList& arguments, const QString& path) {
  if (QStandardPaths::findExecutable("jpegtran").isEmpty()) return {};
  QProcess tool;
  tool.start("jpegtran", QStringList(arguments) << path);
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
  return tool.readAllStandardOutput();
}

}  // namespace fixtures
