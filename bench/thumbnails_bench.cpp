// The thumbnail index: a page of 16 cached thumbnails drawn, beside one photo decoded for its
// thumbnail and decoded whole.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include "photos.h"
#include "platform/pictureloader.h"
#include "core/twips.h"
#include "thumbnails/indexpages.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailpicture.h"

namespace {

QTemporaryDir& benchFolder() {
  static QTemporaryDir folder;
  return folder;
}

QString photo(bool progressive) {
  return makeBenchPhoto(benchFolder().path(), 4000, 3000, progressive);
}

// A cache holding the thumbnails of 16 pictures named like a camera's.
ThumbnailCache& cacheOf16() {
  static ThumbnailCache cache = [] {
    ThumbnailCache made(benchFolder().path() + "/thumbnails");
    made.open();
    const Thumbnail t = composeThumbnail(decodeThumbnailPicture(photo(false)));
    for (int i = 0; i < kSlotsPerPage; ++i)
      made.store(QString("IMG_%1.jpg").arg(1000 + i), t.image);
    return made;
  }();
  return cache;
}

QRect pixels(const QRect& twips) {
  return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// What drawing a page costs when every thumbnail is cached: 16 lookups, 16 small bitmaps read
// and drawn into their slots.
void BM_DrawCachedPage(benchmark::State& state) {
  ThumbnailCache& cache = cacheOf16();
  QImage page(twipSizeToPixels(9600), twipSizeToPixels(7200), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&page);
    for (int slot = 1; slot <= kSlotsPerPage; ++slot) {
      const QString name = QString("img_%1.JPG").arg(1000 + pictureOfSlot(1, slot));
      painter.drawImage(pixels(slotRect(slot)), loadCachedThumbnail(cache.lookup(name)));
    }
  }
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
