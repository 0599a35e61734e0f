// The colour stage's cost on a slide already reduced to the screen: a P3 photo (a profile of
// primaries and curves) and an AVIF's PQ pair (a tone curve) into sRGB, on one core, and the
// same into a screen profile, which turns a thumbnail page too.
#include <benchmark/benchmark.h>

#include <QImage>
#include <random>

#include "codecs/colourstage.h"
#include "corpus/profiles.h"

namespace {

QImage slide(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  std::mt19937 noise(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), int(noise() % 256));
  }
  return image;
}

ColourProfile profileOf(int which) {
  if (which == 0) return iccProfile(corpus::profileBytes(corpus::Profile::P3));
  if (which == 1) return iccProfile(corpus::profileBytes(corpus::Profile::Adobe));
  return {{}, spaceOfCicp(9, 16)};  // BT.2020 primaries, PQ
}

void BM_ColourStage(benchmark::State& state) {
  const QImage picture = slide(QSize(int(state.range(0)), int(state.range(1))));
  const ColourProfile profile = profileOf(int(state.range(2)));
  QImage work = picture.copy();
  convertColours(work, profile, PictureColours::Screen);  // the transform made once, as cached
  for (auto _ : state) {
    state.PauseTiming();
    work = picture.copy();
    state.ResumeTiming();
    convertColours(work, profile, PictureColours::Screen);
    benchmark::DoNotOptimize(work.constBits());
  }
  state.SetLabel(state.range(2) == 0 ? "P3" : state.range(2) == 1 ? "Adobe RGB" : "PQ");
}

}  // namespace

BENCHMARK(BM_ColourStage)
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1})
    ->Args({1920, 1080, 2})
    ->Args({3840, 2160, 2})
    ->Unit(benchmark::kMillisecond);
