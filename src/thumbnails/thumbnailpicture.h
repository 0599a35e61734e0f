#pragma once
// Making a thumbnail in two halves. Decoding turns a picture file into the few pixels the
// thumbnail needs and is safe on any thread; composing puts them into the white box and says
// whether the result belongs in the cache.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

struct ThumbnailPicture {
  bool readable = false;
  qint64 modifiedNs = -1;  // the file's modification time, read before its pixels
  QSize size;              // the picture's upright size, pixels
  QImage image;          // at its size in the box; stretched to the whole box when it is too small
  bool stopped = false;  // the decode was given up part-way (decodecancel.h): try again later
};

// Decodes at reduced size (a large JPEG never exists in memory at full size).
ThumbnailPicture decodeThumbnailPicture(const QString& path);

// Decodes several pictures on up to threads threads; the results are in the order of paths.
std::vector<ThumbnailPicture> decodeThumbnailPictures(const QStringList& paths, int threads);

struct Thumbnail {
  QImage image;        // what the slot shows, the size of the box
  bool cache = false;  // whether it goes into the cache
};

// A picture big enough is scaled into the white box and cached; a smaller one is shown
// stretched to the box and never cached; an unreadable one shows an empty white box and is
// never cached.
Thumbnail composeThumbnail(const ThumbnailPicture& picture);
