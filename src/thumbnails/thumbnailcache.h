#pragma once
// The thumbnail cache: a folder beside the program holding one small BMP per picture, named
// exactly like the picture file and carrying the program's mark (thumbnailmark.h); files
// without the mark are never read, replaced or deleted. Without a usable folder (the program's
// folder cannot be written) there is no cache for the run: lookups find nothing and nothing is
// written.
//
// The cache holds the thumbnails of one picture folder at a time, and each carries its
// picture's modification time: a thumbnail is never shown for another folder's picture of the
// same name, nor for a picture replaced under its name.

#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

// Which picture a thumbnail is made of, and for which state of the cache: taken when its
// making starts, checked when it is stored.
struct ThumbnailOrigin {
  QString folder;  // the picture folder
  QString name;    // the picture's file name
  quint64 generation = 0;
};

class ThumbnailCache {
 public:
  explicit ThumbnailCache(QString folder = {}) : folder_(std::move(folder)) {}

  // The cache of this screen beside the program: "thumbnails" for the design's 133 x 100
  // thumbnails; a screen drawn at another scale keeps thumbnails made at the size it shows
  // them beside it, in "thumbnails-WxH", so neither cache holds thumbnails of the other's size.
  static QString folderBeside(const QString& programFolder);

  // Points the cache at another folder, serving no picture folder until prepared.
  void setFolder(const QString& folder);
  // Deletes every thumbnail of ours in the cache folder (every other file stays); a thumbnail
  // being made meanwhile is not stored.
  void empty();

  // Creates the cache folder when missing and gives it to pictureFolder: the thumbnails of
  // ours that are no picture's (exactly, by name) are deleted, and all of them when the cache
  // held another folder's. False, and no cache, when the folder cannot be made.
  bool prepare(const QString& pictureFolder, const QStringList& pictureNames);
  bool usable() const { return usable_; }
  // Whether the cache holds the thumbnails of this picture folder.
  bool serves(const QString& pictureFolder) const {
    return usable_ && !pictureFolder.isEmpty() && pictureFolder == pictureFolder_;
  }

  const QString& folder() const { return folder_; }
  const QString& pictureFolder() const { return pictureFolder_; }
  // The cached file names, as last listed.
  const QStringList& names() const { return names_; }
  void refresh();

  // Path of the cached thumbnail named like the picture (compared without regard to case), or
  // empty; it may be out of date (see read).
  QString lookup(const QString& pictureName) const;
  // The thumbnail of a picture of the folder served, made from the picture as it is now; null
  // when there is none, or when the picture changed since it was made.
  QImage read(const QString& pictureName) const;

  ThumbnailOrigin originOf(const QString& pictureFolder, const QString& pictureName) const;
  // Whether the cache was emptied or given another folder since origin was taken: asked by
  // the thread that makes the thumbnail, which stops then.
  std::function<bool()> changedSince(const ThumbnailOrigin& origin) const;
  // Whether the cache is still as it was when origin was taken.
  bool isCurrent(const ThumbnailOrigin& origin) const { return origin.generation == generation(); }
  // Writes the thumbnail whole under the picture's name, stamped with the picture's
  // modification time as it was read, or leaves no file at all; the list of names then holds
  // the new file. Refused when the cache was emptied or given another folder since origin.
  bool store(const ThumbnailOrigin& origin, const QImage& thumbnail, qint64 pictureModifiedNs);

 private:
  bool open();
  void deleteOurThumbnails();
  QString pathOf(const QString& name) const { return folder_ + '/' + name; }

  // Counts the times the cache was emptied or given another folder: a thumbnail whose making
  // started under one generation is never stored under another, where its name may be another
  // picture's. Shared with the threads that ask changedSince.
  quint64 generation() const { return generation_->load(); }
  void startGeneration() { ++*generation_; }

  QString folder_;
  QString pictureFolder_;
  std::shared_ptr<std::atomic<quint64>> generation_ = std::make_shared<std::atomic<quint64>>(0);
  QStringList names_;
  bool usable_ = false;
};

// Reads a cached thumbnail file (a marked BMP, whatever its name says, whatever its stamp);
// null when unreadable or not one of ours.
QImage loadCachedThumbnail(const QString& path);
