// kavel-photos FOLDER [COUNT]: draws COUNT (30) camera-like test photos into FOLDER: the sizes
// of common cameras and phones from 2 to 18 megapixels, landscape and upright, a third of them
// progressive, with a sky, hills, soft shapes and sensor noise so that they compress like
// photos. For timing thumbnail makers on a folder that looks like a real one.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <random>

namespace {

constexpr QSize kCameraSizes[] = {
    {1600, 1200}, {1920, 1080}, {2048, 1536}, {2592, 1944}, {1944, 2592}, {3264, 2448},
    {3840, 2160}, {2448, 3264}, {4000, 3000}, {3000, 4000}, {4032, 3024}, {4000, 2250},
    {4608, 3456}, {4928, 3264}, {5184, 3456}, {3456, 5184},
};

void drawScene(QImage& image, std::mt19937& random) {
  const int w = image.width(), h = image.height();
  auto unit = [&] { return std::uniform_real_distribution<double>(0, 1)(random); };
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h * 0.6);
  sky.setColorAt(0, QColor::fromHsvF(0.58 + 0.05 * unit(), 0.7, 0.8));
  sky.setColorAt(1, QColor::fromHsvF(0.1 * unit(), 0.2, 1.0));
  p.fillRect(image.rect(), sky);
  for (int layer = 0; layer < 3; ++layer) {  // hills, darker towards the front
    QPainterPath hill(QPointF(0, h));
    const double base = h * (0.45 + 0.15 * layer);
    for (int x = 0; x <= 16; ++x) hill.lineTo(w * x / 16.0, base - h * 0.12 * unit());
    hill.lineTo(w, h);
    p.fillPath(hill, QColor::fromHsvF(0.2 + 0.15 * unit(), 0.5 + 0.1 * layer, 0.6 - 0.15 * layer));
  }
  for (int i = 0; i < 40; ++i) {  // trees, stones, clouds
    QRadialGradient blob(QPointF(w * unit(), h * unit()), std::min(w, h) * (0.02 + 0.08 * unit()));
    blob.setColorAt(0, QColor::fromHsvF(unit(), 0.6 * unit(), 0.3 + 0.7 * unit()));
    blob.setColorAt(1, Qt::transparent);
    p.setBrush(blob);
    p.setPen(Qt::NoPen);
    p.drawEllipse(blob.center(), blob.radius(), blob.radius());
  }
}

void addNoise(QImage& image, std::mt19937& random) {
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const unsigned n = random();
      auto jitter = [&](int v, int shift) {
        return std::clamp(v + int((n >> shift) & 15) - 7, 0, 255);
      };
      row[x] = qRgb(jitter(qRed(row[x]), 0), jitter(qGreen(row[x]), 4), jitter(qBlue(row[x]), 8));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int count = args.size() == 3 ? args[2].toInt() : 30;
  if (args.size() < 2 || args.size() > 3 || count <= 0) {
    std::fprintf(stderr, "usage: kavel-photos FOLDER [COUNT]\n");
    return 2;
  }
  QDir().mkpath(args[1]);
  std::mt19937 random(2024);
  for (int i = 0; i < count; ++i) {
    const QSize size = kCameraSizes[i % std::size(kCameraSizes)];
    const bool progressive = i % 3 == 2;
    const QString path = QString("%1/IMG_%2.jpg").arg(args[1]).arg(1000 + i);
    QImage image(size, QImage::Format_RGB32);
    drawScene(image, random);
    addNoise(image, random);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) {
      std::fprintf(stderr, "kavel-photos: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s %dx%d %s\n", qPrintable(path), size.width(), size.height(),
                progressive ? "progressive" : "baseline");
  }
  return 0;
}
