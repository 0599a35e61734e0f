/*
 * Builds the info line from a picture's EXIF facts, its pixel size and its file time. Each part is
 * formatted by its own helper, empty parts are removed, and the rest are joined with a spaced
 * middle dot.
 */
#include "slide/infoline.h"

#include <QStringList>
#include <cmath>

namespace {

const QString kSeparator = QStringLiteral("  \u00B7  ");

// "YYYY:MM:DD HH:MM:SS" as EXIF writes it, shown to the minute; none when it is not a date.
QString takenText(const QString& taken) {
  // Only the first 19 characters are parsed, so any text after the seconds does not make the date
  // invalid.
  const QDateTime when = QDateTime::fromString(taken.left(19), "yyyy:MM:dd HH:mm:ss");
  return when.isValid() ? when.toString("yyyy-MM-dd HH:mm") : QString();
}

// A decimal with at most digits places, no trailing zeros.
QString decimal(double value, int digits) {
  QString text = QString::number(value, 'f', digits);
  if (text.contains('.')) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  return text;
}

QString exposureText(const ExifFacts& f) {
  QStringList parts;
  if (f.exposure) {
    const double seconds = double(f.exposure->first) / double(f.exposure->second);
    // Times under half a second show as a fraction: 1/250 is 0.004 s and shows as 1/250 s, while
    // 2/1 shows as 2 s.
    parts << (seconds < 0.5 ? QString("1/%1 s").arg(qRound(1.0 / seconds))
                            : decimal(seconds, 1) + " s");
  }
  if (f.fNumber && *f.fNumber > 0) parts << "f/" + decimal(*f.fNumber, 1);
  if (f.iso && *f.iso > 0) parts << QString("ISO %1").arg(*f.iso);
  return parts.join("  ");
}

QString placeText(double latitude, double longitude) {
  return QString("%1\u00B0 %2, %3\u00B0 %4")
      .arg(decimal(std::abs(latitude), 5), latitude < 0 ? "S" : "N",
           decimal(std::abs(longitude), 5), longitude < 0 ? "W" : "E");
}

}  // namespace

QString infoLineText(const ExifFacts& f, QSize size, const QDateTime& fileTime) {
  QStringList parts;
  QString when = takenText(f.taken);
  if (when.isEmpty() && fileTime.isValid()) when = fileTime.toString("yyyy-MM-dd HH:mm");
  parts << when << f.camera << exposureText(f);
  if (f.focalMm && *f.focalMm > 0) parts << decimal(*f.focalMm, 1) + " mm";
  if (size.isValid()) parts << QString("%1 \u00D7 %2").arg(size.width()).arg(size.height());
  if (f.latitude && f.longitude) parts << placeText(*f.latitude, *f.longitude);
  // The date, camera and exposure are always appended, even when empty; the empty ones are dropped
  // here.
  parts.removeAll(QString());
  return parts.join(kSeparator);
}

QString infoLineText(const PictureInfo& info) {
  if (!info.readable) return {};
  return infoLineText(readExifFacts(info.exif), info.size, info.modified);
}
