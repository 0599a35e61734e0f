#pragma once
// The mark of the thumbnails the program writes. The cache folder sits beside the program,
// often in the picture folder itself, and may be a "thumbnails" folder of the user's: only a
// file that carries the mark is read as a thumbnail, replaced or pruned, so every other file
// there stays as the user left it.
//
// The mark: a BMP whose file header's four reserved bytes (which every reader ignores) are
// "KvTh", in a regular file, not a link.
//
// A thumbnail's own modification time is its picture's, as the picture was when it was read:
// a picture replaced or edited under the same name no longer matches its thumbnail, which is
// then made again.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <optional>

inline constexpr char kThumbnailMark[] = "KvTh";

// Writes the thumbnail as a BMP carrying the mark.
bool writeMarkedThumbnail(QIODevice& device, const QImage& thumbnail);

// Whether the first bytes of a file are those of a marked thumbnail.
bool startsLikeMarkedThumbnail(QByteArrayView head);

// Whether path is a thumbnail the program wrote: a regular file (not a link) with the mark.
bool isMarkedThumbnail(const QString& path);

// Whether the program may put a thumbnail at path: nothing is there, or one of its own.
bool thumbnailPlaceFree(const QString& path);

// Deletes the file at path if it is a marked thumbnail; whether none is left there.
bool deleteMarkedThumbnail(const QString& path);

// Gives the thumbnail at path its picture's modification time; false when it cannot.
bool stampThumbnail(const QString& path, qint64 pictureModifiedNs);

// The picture of a marked thumbnail; null for anything else (a link, another file, a BMP
// without the mark, a file far larger than any thumbnail), and, with a stamp asked for, for a
// thumbnail whose modification time is not that stamp.
QImage readMarkedThumbnail(const QString& path, std::optional<qint64> stampNs = std::nullopt);
