/*
 * Writes a deterministic JPEG test photo, a gradient with noise from a fixed seed. Its file name
 * carries the size and scan mode, so each variant is made once per folder.
 */
#include "photos.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <random>

QString makeBenchPhoto(const QString& folder, int width, int height, bool progressive) {
  const QString path = QString("%1/photo-%2x%3-%4.jpg")
                           .arg(folder)
                           .arg(width)
                           .arg(height)
                           .arg(progressive ? "progressive" : "baseline");
  if (QFile::exists(path)) return path;
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 noise(12345);
  for (int y = 0; y < height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The same seed gives the same pixels on every run. Noise of 0 to 23 is added to each
      // channel and wrapped by the 0xFF mask.
      const int n = int(noise() % 24);
      const int r = (x * 255 / width + n) & 0xFF;
      const int g = (y * 255 / height + n) & 0xFF;
      const int b = ((x + y) * 127 / (width + height) + 64 + n) & 0xFF;
      row[x] = qRgb(r, g, b);
    }
  }
  QImageWriter writer(path, "jpeg");
  writer.setQuality(90);
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return path;
}
