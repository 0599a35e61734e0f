#include "thumbnails/thumbnailcache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/bmpwriter.h"
#include "platform/filelist.h"
#include "platform/log.h"
#include "platform/pictureloader.h"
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
  for (const QString& name : cacheNamesToPrune(names_, pictureNames))
    if (!QFile::remove(pathOf(name))) qCWarning(lcKavel) << "cannot delete" << pathOf(name);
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
  // Whole or not at all: a crash or a full disk part-way leaves nothing a later page could show.
  const bool written =
      writeWhole(pathOf(pictureName), [&](QIODevice& file) { return writeBmp(file, thumbnail); });
  if (!written) qCWarning(lcKavel) << "cannot write the thumbnail of" << pictureName;
  // What listing the folder again would give, without listing a large folder at every write.
  if (written && isPictureName(pictureName)) addCacheName(names_, pictureName);
  return written;
}

QImage loadCachedThumbnail(const QString& path) {
  return loadPicture(path);
}
