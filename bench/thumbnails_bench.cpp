// The thumbnail index: a page of 16 cached thumbnails drawn, beside one photo decoded for its
// thumbnail and decoded whole.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "app/program.h"
#include "app/startup.h"
#include "index/indexpages.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "index/thumbnailslot.h"
#include "photos.h"
#include "picture/pictureloader.h"
#include "support/scriptedplatform.h"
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

// One index page of 16 thumbnails on a screen of 800 x 600 (the design, 133 x 100 thumbnails)
// or 3840 x 2160 (drawn 3.6 times larger, 480 x 360 thumbnails in a cache of their own).
// Args: screen height (600 or 2160); cached (1: the page read from the cache, 0: every
// thumbnail made afresh from its 12-megapixel photo, on the workers, and stored).
void BM_IndexPageOnScreen(benchmark::State& state) {
  const QSize screen = state.range(0) == 600 ? QSize(800, 600) : QSize(3840, 2160);
  const bool cached = state.range(1) != 0;
  Program& design = programOver16Photos();  // its folder and photos, its program out of the way
  const QString root = QFileInfo(design.state.ProgramFolder).path();
  ScriptedPlatform platform;
  platform.screen = screen;
  QDir().mkpath(root + "/home" + QString::number(screen.height()));
  Program program(platform, Paths(root + "/home" + QString::number(screen.height())),
                  design.state.ProgramFolder);
  program.startup->LoadMainWindow();
  program.thumbnailIndex->FinishPageThumbnails();
  program.state.RebuildThumbnails = !cached;
  for (auto _ : state) {
    program.thumbnailIndex->DrawThumbnailPage();
    program.thumbnailIndex->FinishPageThumbnails();
  }
  program.state.RebuildThumbnails = false;
  state.counters["thumbnail_width"] = program.thumbnailIndexWindow->thumbnailImages[0]->width();
}
BENCHMARK(BM_IndexPageOnScreen)
    ->ArgNames({"screen_height", "cached"})
    ->Args({600, 0})
    ->Args({2160, 0})
    ->Args({600, 1})
    ->Args({2160, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
