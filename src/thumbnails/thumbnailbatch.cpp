/*
 * Lists a folder's pictures and prepares the cache for that folder when it serves another. Every
 * picture without a cached thumbnail is decoded on the given threads, then composed and stored in
 * listing order, with each outcome counted in the batch.
 */
#include "thumbnails/thumbnailbatch.h"

#include "files/filelist.h"
#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnailpicture.h"

ThumbnailBatch makeMissingThumbnails(const QString& pictureFolder, ThumbnailCache& cache,
                                     int threads) {
  const QStringList pictures = listPictures(pictureFolder);
  ThumbnailBatch batch;
  // When preparing fails, the batch comes back with every count at zero.
  if (!cache.serves(pictureFolder) && !cache.prepare(pictureFolder, pictures)) return batch;
  QStringList names, paths;
  for (const QString& name : pictures) {
    if (!cache.read(name).isNull()) continue;
    names << name;
    paths << pictureFolder + '/' + name;
  }
  batch.present = int(pictures.size() - names.size());
  // Decoded thumbnails are a few kilobytes each: all of them are held, then written in order.
  const auto decoded = decodeThumbnailPictures(paths, threads);
  for (qsizetype i = 0; i < names.size(); ++i) {
    const ThumbnailPicture& picture = decoded[size_t(i)];
    const Thumbnail thumbnail = composeThumbnail(picture);
    // The checks run in order: unreadable first, then too small to cache, then the result of the
    // write.
    if (!picture.readable)
      ++batch.unreadable;
    else if (!thumbnail.cache)
      ++batch.stretched;
    else if (cache.store(cache.originOf(pictureFolder, names[i]), thumbnail.image,
                         picture.modifiedNs))
      ++batch.made;
    else
      ++batch.failed;
  }
  return batch;
}
