#pragma once
// The mark of the thumbnails the program writes. The cache folder sits beside the program,
// often in the picture folder itself, and may be a "thumbnails" folder of the user's: only a
// file that carries the mark is read as a thumbnail, replaced or pruned, so every other file
// there stays as the user left it.
//
// The mark: a BMP whose file header's four reserved bytes (which every reader ignores) are
// "KvTh", in a regular file, not a link.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

inline constexpr char kThumbnailMark[] = "KvTh";

// Writes the thumbnail as a BMP carrying the mark.
bool writeMarkedThumbnail(QIODevice& device, const QImage& thumbnail);

// Whether the first bytes of a file are those of a marked thumbnail.
bool startsLikeMarkedThumbnail(QByteArrayView head);

// Whether path is a thumbnail the program wrote: a regular file (not a link) with the mark.
bool isMarkedThumbnail(const QString& path);

// Whether the program may put a thumbnail at path: nothing is there, or one of its own.
bool thumbnailPlaceFree(const QString& path);

// Deletes every marked thumbnail listed in folder; every other file stays.
void deleteMarkedThumbnails(const QString& folder);

// The picture of a marked thumbnail; null for anything else (a link, another file, a BMP
// without the mark, a file far larger than any thumbnail).
QImage readMarkedThumbnail(const QString& path);
