#include "thumbnails/thumbnailcache.h"

#include "base/log.h"
#include "core/layout.h"
#include "core/paths.h"
#include "core/twips.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "files/filestamp.h"
#include "files/filesystem.h"
#include "files/ownfolders.h"
#include "files/picturetree.h"
#include "files/wholefile.h"
#include "thumbnails/cachenames.h"
#include "thumbnails/thumbnailmark.h"

bool ThumbnailCache::open() {
  // A link in the cache's place leads to a folder not of ours: no thumbnail is kept there.
  const bool linked = !folder_.isEmpty() && ownFolderIsLink(folder_);  // logged there
  usable_ = !folder_.isEmpty() && !linked && makeFolders(folder_) && isWritableFolder(folder_);
  if (!usable_ && !linked) qCWarning(lcKavel) << "no thumbnail cache at" << displayPath(folder_);
  refresh();
  return usable_;
}

QString ThumbnailCache::folderBeside(const QString& programFolder) {
  if (programFolder.isEmpty()) return {};  // no program folder, no cache
  if (designScale() == 1.0) return Paths::join(programFolder, "thumbnails");
  const QSize box(twipSizeToPixels(layout::kThumbBox.width()),
                  twipSizeToPixels(layout::kThumbBox.height()));
  return Paths::join(programFolder,
                     QStringLiteral("thumbnails-%1x%2").arg(box.width()).arg(box.height()));
}

void ThumbnailCache::setFolder(const QString& folder) {
  startGeneration();
  folder_ = folder;
  pictureFolder_.clear();
  names_.clear();
  usable_ = false;
}

void ThumbnailCache::empty() {
  startGeneration();
  if (folder_.isEmpty()) return;
  deleteOurThumbnails();
  refresh();
}

bool ThumbnailCache::prepare(const QString& pictureFolder, const QStringList& pictureNames) {
  const bool anotherFolder = !pictureFolder_.isEmpty() && pictureFolder_ != pictureFolder;
  pictureFolder_ = pictureFolder;
  startGeneration();
  if (!open()) return false;
  if (anotherFolder) {
    deleteOurThumbnails();
    for (const QString& name : names_)
      if (name.contains('/')) deleteMarkedThumbnail(pathOf(name));
  } else {
    // Only thumbnails of ours go: the folder may hold the user's own files.
    for (const QString& name : cacheNamesToPrune(names_, pictureNames))
      deleteMarkedThumbnail(pathOf(name));
  }
  refresh();
  return true;
}

// The cache lists like a picture folder and its subfolders, so a thumbnail named like any
// picture is found, the thumbnails of pictures in subfolders under their paths below it.
void ThumbnailCache::refresh() {
  names_ = usable_ ? listPictureTree(folder_, QString()) : QStringList();
}

QString ThumbnailCache::lookup(const QString& pictureName) const {
  const int at = findCachedName(names_, pictureName);
  return at < 0 ? QString() : pathOf(names_[at]);
}

QImage ThumbnailCache::read(const QString& pictureName) const {
  if (!serves(pictureFolder_)) return {};
  const QString path = lookup(pictureName);
  if (path.isEmpty()) return {};
  const FileStamp picture = fileStamp(Paths::join(pictureFolder_, pictureName));
  return picture.exists ? readMarkedThumbnail(path, picture.modifiedNs) : QImage();
}

ThumbnailOrigin ThumbnailCache::originOf(const QString& pictureFolder,
                                         const QString& pictureName) const {
  return {pictureFolder, pictureName, generation()};
}

// Only files of ours go: the folder may hold the user's own.
void ThumbnailCache::deleteOurThumbnails() {
  for (const QString& name : listFolder(folder_, "*.*")) deleteMarkedThumbnail(pathOf(name));
}

std::function<bool()> ThumbnailCache::changedSince(const ThumbnailOrigin& origin) const {
  return [counter = generation_, generation = origin.generation] {
    return counter->load() != generation;
  };
}

bool ThumbnailCache::store(const ThumbnailOrigin& origin, const QImage& thumbnail,
                           qint64 pictureModifiedNs) {
  const QString& name = origin.name;
  if (!serves(origin.folder) || !isCurrent(origin) || thumbnail.isNull() || name.isEmpty() ||
      name.startsWith('/'))
    return false;
  // A picture of a subfolder has its thumbnail in the same subfolder here, so that two of the
  // same name in two folders never share one.
  const int slash = int(name.lastIndexOf('/'));
  if (slash >= 0 && !makeFoldersBelow(folder_, name.left(slash))) return false;
  const QString path = pathOf(name);
  if (!thumbnailPlaceFree(path)) {
    qCInfo(lcKavel) << "a file not of ours has the thumbnail's name, left alone:"
                    << displayPath(path);
    return false;
  }
  // Whole or not at all: a crash or a full disk part-way leaves nothing a later page could show.
  const bool written =
      writeWhole(path, [&](QIODevice& file) { return writeMarkedThumbnail(file, thumbnail); });
  if (!written) qCWarning(lcKavel) << "cannot write the thumbnail of" << displayPath(name);
  // Unstamped, it would be taken for out of date and made again: no harm beyond the work.
  if (written) stampThumbnail(path, pictureModifiedNs);
  // What listing the folder again would give, without listing a large folder at every write.
  if (written && isPictureName(name) && !names_.contains(name)) addCacheName(names_, name);
  return written;
}

QImage loadCachedThumbnail(const QString& path) {
  return path.isEmpty() ? QImage() : readMarkedThumbnail(path);
}
