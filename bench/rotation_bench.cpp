// Turning a 48-megapixel photo for good, whole and step by step: decoding it at full
// resolution, the quarter turn, and writing the JPEG whole beside it at quality 100.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "photos.h"
#include "platform/pictureloader.h"
#include "rotation/jpegfile.h"
#include "rotation/quarterturn.h"

namespace {

QTemporaryDir& benchFolder() {
  static QTemporaryDir folder;
  return folder;
}

QString photo48() {
  return makeBenchPhoto(benchFolder().path(), 8000, 6000, false);
}

QString turnedPath() {
  return benchFolder().path() + "/turned.jpg";
}

void BM_TurnPhoto48(benchmark::State& state) {
  const QString path = photo48();
  for (auto _ : state) {
    const QImage turned = quarterTurn(onWhite(loadFullPicture(path)), 90);
    benchmark::DoNotOptimize(writeJpegFile(turnedPath(), turned, {100, false}, path));
  }
}
BENCHMARK(BM_TurnPhoto48)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DecodeFullPhoto48(benchmark::State& state) {
  const QString path = photo48();
  for (auto _ : state) benchmark::DoNotOptimize(loadFullPicture(path));
}
BENCHMARK(BM_DecodeFullPhoto48)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_QuarterTurn48(benchmark::State& state) {
  const QImage picture = loadFullPicture(photo48());
  for (auto _ : state) benchmark::DoNotOptimize(quarterTurn(picture, 90));
}
BENCHMARK(BM_QuarterTurn48)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Arg: progressive (0/1).
void BM_WriteJpeg48(benchmark::State& state) {
  const QImage turned = quarterTurn(loadFullPicture(photo48()), 90);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        writeJpegFile(turnedPath(), turned, {100, state.range(0) != 0}, photo48()));
}
BENCHMARK(BM_WriteJpeg48)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
