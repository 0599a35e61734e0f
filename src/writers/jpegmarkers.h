#pragma once
// The application segments and comments of a JPEG (EXIF, XMP, the ICC profile, a maker's own
// data) carried over to a turned copy of it. The copy is upright as written, so what in them
// says otherwise is set right: the EXIF orientation becomes 1 (as does XMP's), the EXIF pixel
// size is the new one, and the EXIF thumbnail, which would still lie the old way, is dropped.

#include <QByteArray>
#include <QList>
#include <QSize>

struct JpegMarker {
  int code = 0;  // 0xE0 to 0xEF for APP0 to APP15, 0xFE for a comment
  QByteArray data;

  friend bool operator==(const JpegMarker&, const JpegMarker&) = default;
};

// What the writer of the copy puts in by itself, and so must not be carried over twice.
struct JpegOwnMarkers {
  bool jfif = false;   // a JFIF APP0 segment
  bool adobe = false;  // an Adobe APP14 segment
};

// The source's segments as they go into the copy of upright size newSize, in their order.
QList<JpegMarker> markersForTurnedCopy(const QList<JpegMarker>& source, QSize newSize,
                                       JpegOwnMarkers written);

// The EXIF segment (its payload, from "Exif\0\0" on) with the orientation set to upright,
// the pixel size given as newSize and the thumbnail unlinked. The payload keeps its length;
// what it cannot make sense of it leaves as it is.
QByteArray uprightExif(QByteArray exif, QSize newSize);

// XMP text with any tiff:Orientation set to upright, keeping its length.
QByteArray uprightXmp(QByteArray xmp);
