#pragma once
// EXIF blocks as cameras write them, built from lists of entries: the main directory, the
// photo's directory and the GPS directory, little-endian, values longer than four bytes in a
// data area after the directories.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace fixtures {

struct ExifEntry {
  quint16 tag;
  quint16 type;
  quint32 count;
  QByteArray value;  // little-endian
};

inline QByteArray le16(quint32 v) {
  QByteArray bytes;
  bytes += char(v & 0xFF);
  bytes += char((v >> 8) & 0xFF);
  return bytes;
}
inline QByteArray le32(quint32 v) {
  return le16(v & 0xFFFF) + le16(v >> 16);
}

inline ExifEntry exifText(quint16 tag, const QByteArray& text) {
  return {tag, 2, quint32(text.size() + 1), text + '\0'};
}
inline ExifEntry exifShort(quint16 tag, quint16 value) {
  return {tag, 3, 1, le16(value)};
}
inline ExifEntry exifRationals(quint16 tag, const QList<std::pair<quint32, quint32>>& values) {
  QByteArray bytes;
  for (const auto& [num, den] : values) bytes += le32(num) + le32(den);
  return {tag, 5, quint32(values.size()), bytes};
}

// "Exif\0\0" and the TIFF block; the photo and GPS directories only when they have entries.
inline QByteArray exifBlock(QList<ExifEntry> main, const QList<ExifEntry>& photo = {},
                            const QList<ExifEntry>& gps = {}) {
  auto directoryBytes = [](qsizetype entries) { return 2 + 12 * entries + 4; };
  const quint32 mainAt = 8;
  const qsizetype mainEntries = main.size() + !photo.isEmpty() + !gps.isEmpty();
  const quint32 photoAt = mainAt + quint32(directoryBytes(mainEntries));
  const quint32 gpsAt = photoAt + (photo.isEmpty() ? 0 : quint32(directoryBytes(photo.size())));
  quint32 dataAt = gpsAt + (gps.isEmpty() ? 0 : quint32(directoryBytes(gps.size())));
  if (!photo.isEmpty()) main.append({0x8769, 4, 1, le32(photoAt)});
  if (!gps.isEmpty()) main.append({0x8825, 4, 1, le32(gpsAt)});

  QByteArray data;
  auto directory = [&](const QList<ExifEntry>& entries) {
    QByteArray out = le16(quint32(entries.size()));
    for (const ExifEntry& e : entries) {
      out += le16(e.tag) + le16(e.type) + le32(e.count);
      if (e.value.size() <= 4) {
        out += e.value + QByteArray(4 - e.value.size(), '\0');
      } else {
        out += le32(dataAt + quint32(data.size()));
        data += e.value;
      }
    }
    return out + le32(0);
  };
  QByteArray tiff = QByteArray("II*\0", 4) + le32(mainAt);
  tiff += directory(main);
  if (!photo.isEmpty()) tiff += directory(photo);
  if (!gps.isEmpty()) tiff += directory(gps);
  return QByteArray("Exif\0\0", 6) + tiff + data;
}

// A camera's block: the model, the date taken, 1/250 s at f/5.6 and ISO 200, 35 mm, and,
// withGps, 48° 8' 30.5" N 11° 34' 30" W.
inline QByteArray cameraFactsBlock(bool withGps) {
  const QList<ExifEntry> gps{
      exifText(0x0001, "N"), exifRationals(0x0002, {{48, 1}, {8, 1}, {305, 10}}),
      exifText(0x0003, "W"), exifRationals(0x0004, {{11, 1}, {34, 1}, {30, 1}})};
  return exifBlock(
      {exifText(0x010F, "Quorvex"), exifText(0x0110, "Q10 Mark II")},
      {exifRationals(0x829A, {{1, 250}}), exifRationals(0x829D, {{56, 10}}), exifShort(0x8827, 200),
       exifText(0x9003, "2007:08:06 14:03:00"), exifRationals(0x920A, {{35, 1}})},
      withGps ? gps : QList<ExifEntry>{});
}

// A JPEG with the block as its first segment after the start marker.
inline QByteArray withExifSegment(const QByteArray& jpeg, const QByteArray& exif) {
  const int length = int(exif.size()) + 2;
  QByteArray segment("\xFF\xE1", 2);
  segment += char(length >> 8);
  segment += char(length & 0xFF);
  return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

}  // namespace fixtures
