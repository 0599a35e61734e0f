#pragma once
// What a photo's EXIF block says about when, with what and where it was taken: the few facts
// the slide's info line shows, read from the block its decoder already holds.

#include <QByteArrayView>
#include <QString>
#include <optional>

struct ExifFacts {
  QString taken;   // DateTimeOriginal as written, "YYYY:MM:DD HH:MM:SS"; empty when missing
  QString camera;  // the model, printable characters only
  // The exposure time in seconds as its fraction, the f-number and the ISO speed.
  std::optional<std::pair<quint32, quint32>> exposure;
  std::optional<double> fNumber;
  std::optional<int> iso;
  std::optional<double> focalMm;
  // Degrees, north and east positive.
  std::optional<double> latitude;
  std::optional<double> longitude;

  bool operator==(const ExifFacts&) const = default;
};

// The facts of an EXIF block ("Exif\0\0" and a TIFF block, or the TIFF block alone); whatever
// is missing or damaged is left out.
ExifFacts readExifFacts(QByteArrayView exif);
