#include "thumbnails/thumbnailcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/filelist.h"
#include "platform/filenames.h"
#include "platform/log.h"
#include "platform/thumbnailmark.h"
#include "platform/wholefile.h"
#include "thumbnails/cachenames.h"

bool ThumbnailCache::open() {
  usable_ = !folder_.isEmpty() && QDir().mkpath(folder_) && QFileInfo(folder_).isWritable();
  if (!usable_) qCWarning(lcKavel) << "no thumbnail cache at" << folder_;
  refresh();
  return usable_;
}

bool ThumbnailCache::prepare(const QStringList& pictureNames) {
  if (!open()) return false;
  // Only thumbnails of ours go: the folder may hold the user's own files.
  for (const QString& name : cacheNamesToPrune(names_, pictureNames)) {
    const QString path = pathOf(name);
    if (!isMarkedThumbnail(path)) continue;
    if (!QFile::remove(path)) qCWarning(lcKavel) << "cannot delete" << displayPath(path);
  }
  refresh();
  return true;
}

// The cache lists like a picture folder, so a thumbnail named like any picture is found.
void ThumbnailCache::refresh() {
  names_ = usable_ ? listPictures(folder_) : QStringList();
}

QString ThumbnailCache::lookup(const QString& pictureName) const {
  const int at = findCachedName(names_, pictureName);
  return at < 0 ? QString() : pathOf(names_[at]);
}

bool ThumbnailCache::store(const QString& pictureName, const QImage& thumbnail) {
  if (!usable_ || thumbnail.isNull() || pictureName.isEmpty() || pictureName.contains('/'))
    return false;
  const QString path = pathOf(pictureName);
  if (!thumbnailPlaceFree(path)) {
    qCInfo(lcKavel) << "a file not of ours has the thumbnail's name, left alone:"
                    << displayPath(path);
    return false;
  }
  // Whole or not at all: a crash or a full disk part-way leaves nothing a later page could show.
  const bool written =
      writeWhole(path, [&](QIODevice& file) { return writeMarkedThumbnail(file, thumbnail); });
  if (!written) qCWarning(lcKavel) << "cannot write the thumbnail of" << pictureName;
  // What listing the folder again would give, without listing a large folder at every write.
  if (written && isPictureName(pictureName)) addCacheName(names_, pictureName);
  return written;
}

QImage loadCachedThumbnail(const QString& path) {
  return path.isEmpty() ? QImage() : readMarkedThumbnail(path);
}
