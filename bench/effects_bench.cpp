// Cost of one whole effect frame against a plain copy of a frame of the same size.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstring>

#include "pageview/effects.h"

namespace {

// A page with detail in every row, so nothing is cheaper than with a real picture.
QImage testPage(int w, int h, quint32 tint) {
  QImage page(w, h, QImage::Format_RGB32);
  // Every pixel is opaque. The colour mixes x and y with the tint and is masked to 24 bits, so the
  // alpha stays FF. For example, x=1, y=0 and tint 0x010203 give 7*0x010203 = 0x070E15.
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<quint32*>(page.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = 0xFF000000u | ((quint32(x * 7 + y * 3) * tint) & 0xFFFFFFu);
  }
  return page;
}

void BM_Effect(benchmark::State& state) {
  const int n = int(state.range(0)), w = int(state.range(1)), h = int(state.range(2));
  const QImage from = testPage(w, h, 0x010203u), to = testPage(w, h, 0x030501u);
  // The effect n, with a fixed seed of 42, is set up once outside the loop, so only render at the
  // halfway point 0.5 is timed.
  const EffectPlay play(n, from.size(), 42u);
  QImage out(from.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    play.render(from, to, 0.5, out);
    benchmark::DoNotOptimize(out.constBits());
    benchmark::ClobberMemory();
  }
  // Each iteration counts one output frame of w*h 32-bit pixels, for example 1920*1080*4 =
  // 8,294,400 bytes. This makes the rate directly comparable with BM_FrameCopy.
  state.SetBytesProcessed(state.iterations() * qint64(w) * h * 4);
}

void BM_FrameCopy(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const QImage from = testPage(w, h, 0x010203u);
  QImage out(from.size(), QImage::Format_RGB32);
  uchar* dst = out.bits();
  for (auto _ : state) {
    // The whole frame is copied in one call, since an RGB32 row is exactly 4*w bytes with no
    // padding between rows.
    std::memcpy(dst, from.constBits(), size_t(w) * h * 4);
    benchmark::DoNotOptimize(dst);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * qint64(w) * h * 4);
}

void effectArgs(benchmark::internal::Benchmark* b) {
  // Every effect from 0 to kEffectCount-1 is registered at both sizes, so there are two runs per
  // effect.
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1920, 1080}})
    for (int n = 0; n < kEffectCount; ++n) b->Args({n, w, h});
}

}  // namespace

BENCHMARK(BM_FrameCopy)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Effect)->Apply(effectArgs)->Unit(benchmark::kMicrosecond);
