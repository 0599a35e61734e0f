#pragma once
// Matching pictures to cached thumbnails by name. The cache is keyed by the picture's file
// name alone: looking a picture up ignores letter case, pruning compares exactly.

#include <QSet>
#include <QString>
#include <QStringList>

// Position of the first cache name equal to the picture's name without regard to case, or -1.
int findCachedName(const QStringList& cacheNames, const QString& pictureName);

// The cache names that are no picture's name, compared exactly, in cache order: a thumbnail
// whose name differs from its picture's only in case goes too.
QStringList cacheNamesToPrune(const QStringList& cacheNames, const QStringList& pictureNames);

// Positions of the pictures with no cached thumbnail that are not among passedOver (pictures
// that can never get one), in list order; at most limit of them when limit is not negative.
QList<int> picturesWithoutThumbnail(const QStringList& pictureNames, const QStringList& cacheNames,
                                    const QSet<QString>& passedOver = {}, int limit = -1);

// The first of them, or -1 when every picture has its thumbnail.
int firstPictureWithoutThumbnail(const QStringList& pictureNames, const QStringList& cacheNames,
                                 const QSet<QString>& passedOver = {});

// Adds a name to a cache list in the folder's listing order, unless it is there already.
void addCacheName(QStringList& cacheNames, const QString& name);
