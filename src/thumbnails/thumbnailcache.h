#pragma once
// The thumbnail cache: a folder beside the program holding one small BMP per picture, named
// exactly like the picture file and carrying the program's mark (thumbnailmark.h); files
// without the mark are never read, replaced or deleted. Without a usable folder (the program's
// folder cannot be written) there is no cache for the run: lookups find nothing and nothing is
// written.

#include <QImage>
#include <QString>
#include <QStringList>

class ThumbnailCache {
 public:
  explicit ThumbnailCache(QString folder) : folder_(std::move(folder)) {}

  // Creates the folder when missing and lists it. False, and no cache, when it cannot be made.
  bool open();
  // open(), then deletes the marked thumbnails whose names are no picture's name (exactly).
  bool prepare(const QStringList& pictureNames);
  bool usable() const { return usable_; }

  const QString& folder() const { return folder_; }
  // The cached file names, as last listed.
  const QStringList& names() const { return names_; }
  void refresh();

  // Path of the picture's cached thumbnail (name compared without regard to case), or empty.
  QString lookup(const QString& pictureName) const;
  // Writes the thumbnail whole under the picture's name, or leaves no file at all; the list
  // of names then holds the new file.
  bool store(const QString& pictureName, const QImage& thumbnail);

 private:
  QString pathOf(const QString& name) const { return folder_ + '/' + name; }

  QString folder_;
  QStringList names_;
  bool usable_ = false;
};

// Reads a cached thumbnail (a marked BMP, whatever its name says); null when unreadable or
// not one of ours.
QImage loadCachedThumbnail(const QString& path);
