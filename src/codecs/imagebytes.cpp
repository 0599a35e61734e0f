#include "codecs/imagebytes.h"

namespace {

int bitsPerPixel(QImage::Format format) {
  return QImage::toPixelFormat(format).bitsPerPixel();
}

bool usesAlpha(QImage::Format format) {
  return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
}

}  // namespace

qint64 imageBytes(QSize size, QImage::Format format) {
  const qint64 bits = qint64(qMax(size.width(), 0)) * bitsPerPixel(format);
  return (bits + 31) / 32 * 4 * qMax(size.height(), 0);  // rows start on 4-byte boundaries
}

// As QImage::smoothScaled picks it.
QImage::Format scalingFormat(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
      return format;
    case QImage::Format_RGBA64:
    case QImage::Format_Grayscale16:
      return QImage::Format_RGBA64_Premultiplied;
    case QImage::Format_Indexed8:  // its colours may have alpha: as if they had
      return QImage::Format_ARGB32_Premultiplied;
    default:
      return usesAlpha(format) ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  }
}

// Qt turns an image into a format of the same depth where it stands; into another, it copies.
qint64 reducingBytes(QSize size, QImage::Format format) {
  const QImage::Format scaled = scalingFormat(format);
  const qint64 own = imageBytes(size, format);
  return bitsPerPixel(scaled) == bitsPerPixel(format) ? own : own + imageBytes(size, scaled);
}

void makeScalable(QImage& image) {
  const QImage::Format wanted = scalingFormat(image.format());
  if (image.format() == wanted) return;
  if (image.format() == QImage::Format_Indexed8 && !image.hasAlphaChannel())
    image.convertTo(QImage::Format_RGB32);
  else
    image.convertTo(wanted);
}
