// The thumbnail index: a page of 16 cached thumbnails drawn, beside one photo decoded for its
// thumbnail and decoded whole.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "app/startup.h"
#include "photos.h"
#include "platform/pictureloader.h"
#include "platform/scriptedplatform.h"
#include "thumbnails/indexpages.h"
#include "thumbnails/thumbnailindex.h"
#include "thumbnails/thumbnailpicture.h"

namespace {

QTemporaryDir& benchFolder() {
  static QTemporaryDir folder;
  return folder;
}

QString photo(bool progressive) {
  return makeBenchPhoto(benchFolder().path(), 4000, 3000, progressive);
}

// A started program over a folder of 16 photos of 12 megapixels, whose thumbnails start-up
// has made.
Program& programOver16Photos() {
  static ScriptedPlatform platform;
  static std::unique_ptr<Program> program = [] {
    const QString root = benchFolder().path() + "/index";
    QDir().mkpath(root + "/home");
    QDir().mkpath(root + "/program");
    for (int i = 0; i < kSlotsPerPage; ++i)
      QFile::copy(photo(i % 2 != 0), root + QString("/program/IMG_%1.jpg").arg(1000 + i));
    auto made = std::make_unique<Program>(platform, Paths(root + "/home"), root + "/program");
    made->startup->LoadMainWindow();
    made->thumbnailIndex->FinishPageThumbnails();  // the page's thumbnails are made meanwhile
    return made;
  }();
  return *program;
}

// A page of 16 cached thumbnails: 16 lookups, 16 small bitmaps read and put in their slots.
void BM_DrawCachedPage(benchmark::State& state) {
  Program& program = programOver16Photos();
  for (auto _ : state) program.thumbnailIndex->DrawThumbnailPage();
}
BENCHMARK(BM_DrawCachedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: progressive (0/1), a 12-megapixel photo.
void BM_DecodePhotoForThumbnail(benchmark::State& state) {
  const QString path = photo(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(decodeThumbnailPicture(path));
}
BENCHMARK(BM_DecodePhotoForThumbnail)
    ->ArgName("progressive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DecodePhotoWhole(benchmark::State& state) {
  const QString path = photo(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(loadPicture(path));
}
BENCHMARK(BM_DecodePhotoWhole)
    ->ArgName("progressive")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
