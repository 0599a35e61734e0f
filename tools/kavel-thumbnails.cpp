// kavel-thumbnails PICTURE_FOLDER CACHE_FOLDER: makes every missing thumbnail of a picture
// folder in a cache folder, by the same steps as the program's idle builder, decoding on every
// core, so the making can be timed from outside. As in the program, the cache's thumbnails of
// ours that are named like no picture of the folder go first.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "files/filelist.h"
#include "thumbnails/thumbnailbatch.h"
#include "thumbnails/thumbnailcache.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: kavel-thumbnails PICTURE_FOLDER CACHE_FOLDER\n");
    return 2;
  }
  ThumbnailCache cache(args[2]);
  if (!cache.prepare(args[1], listPictures(args[1]))) {
    std::fprintf(stderr, "kavel-thumbnails: cannot use %s as the cache folder\n", argv[2]);
    return 1;
  }
  const ThumbnailBatch b = makeMissingThumbnails(args[1], cache, QThread::idealThreadCount());
  std::printf("%d made, %d cached already, %d too small to cache, %d unreadable, %d not written\n",
              b.made, b.present, b.stretched, b.unreadable, b.failed);
  return b.failed ? 1 : 0;
}
