// The slide's compose time for a 12-megapixel photo of each kind read by a codec library or a
// Qt plug-in, and each kind's own command-line decoder (or vipsthumbnail) on the same file.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <random>

#include "corpus/codecs.h"
#include "picture/pictureloader.h"
#include "slide/slideimage.h"

namespace {

enum Kind { Heic, Avif, WebP, Png, Jxl };
constexpr const char* kExtensions[] = {"heic", "avif", "webp", "png", "jxl"};

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// A smooth gradient with fine noise, so the codecs work as hard as on a photo.
QImage photo12mp() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  std::mt19937 noise(12345);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int n = int(noise() % 24);
      row[x] = qRgb((x * 255 / image.width() + n) & 0xFF, (y * 255 / image.height() + n) & 0xFF,
                    ((x + y) * 127 / 7000 + 64 + n) & 0xFF);
    }
  }
  return image;
}

// The photo in the kind, written once per run (the encoders take a while at this size).
QString photoOf(Kind kind) {
  const QString path = folder().path() + "/photo-12mp." + kExtensions[kind];
  if (QFile::exists(path)) return path;
  const QImage image = photo12mp();
  QByteArray bytes;
  switch (kind) {
    case Heic:
      bytes = corpus::heifBytes(image, corpus::HeifCodec::Hevc);
      break;
    case Avif:
      bytes = corpus::heifBytes(image, corpus::HeifCodec::Av1);
      break;
    case WebP:
      bytes = corpus::webpBytes(image, false);
      break;
    case Png:
      bytes = corpus::pngOf(image);
      break;
    case Jxl:
      bytes = corpus::jxlBytes(image, 1, false);
      break;
  }
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

// The fitted slide of a 1024 x 768 screen, composed as the slide does: header, reduced decode,
// drawing on the surround.
void BM_ComposeKind(benchmark::State& state) {
  const QString path = photoOf(Kind(state.range(0)));
  for (auto _ : state) {
    PictureFile picture(path);
    const QImage slide = composeFittedImage(picture, {14955, 11205}, QColor(Qt::white), 1.0);
    if (slide.isNull()) state.SkipWithError("not composed");
  }
}
BENCHMARK(BM_ComposeKind)
    ->ArgName("kind")
    ->DenseRange(Heic, Jxl)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The same file through vipsthumbnail, or the kind's own decoder where vips has none.
void BM_ComposeKindCommand(benchmark::State& state) {
  const Kind kind = Kind(state.range(0));
  const QString in = photoOf(kind);
  const QString out = folder().path() + "/out";
  QString command = QString("vipsthumbnail -s 997x747 '%1' -o '%2.jpg'").arg(in, out);
  if (state.range(1) == 1) {  // the kind's own decoder
    // Each writes the cheapest form it has, so that the time is its decode's.
    static constexpr const char* kOwn[] = {
        "heif-convert '%1' '%2.y4m'", "heif-convert '%1' '%2.y4m'",
        "dwebp -quiet '%1' -pam -o '%2.pam'", "", "djxl '%1' '%2.ppm' --quiet"};
    if (!*kOwn[kind]) {
      state.SkipWithError("no decoder of its own");
      return;
    }
    command = QString(kOwn[kind]).arg(in, out);
  }
  const QByteArray line = (command + " >/dev/null 2>&1").toLocal8Bit();
  for (auto _ : state)
    if (std::system(line.constData()) != 0) state.SkipWithError("command failed");
}
BENCHMARK(BM_ComposeKindCommand)
    ->ArgNames({"kind", "own"})
    ->ArgsProduct({{Heic, Avif, WebP, Png, Jxl}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
