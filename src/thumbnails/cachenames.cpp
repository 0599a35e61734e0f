/*
 * Matches picture file names against the cache's listing. Lookups and the scan for missing
 * thumbnails ignore letter case, pruning compares exactly, and additions keep the list sorted by
 * naturalLess. picturesWithoutThumbnail probes a lowered set built once by lowerCaseSet, and
 * firstPictureWithoutThumbnail is that scan capped at one result.
 */
#include "thumbnails/cachenames.h"

#include <algorithm>

#include "files/filelist.h"

namespace {
QSet<QString> lowerCaseSet(const QStringList& names) {
  QSet<QString> set;
  set.reserve(names.size());
  for (const QString& name : names) set.insert(name.toLower());
  return set;
}
}  // namespace

int findCachedName(const QStringList& cacheNames, const QString& pictureName) {
  const QString wanted = pictureName.toLower();
  for (int i = 0; i < cacheNames.size(); ++i)
    if (cacheNames[i].toLower() == wanted) return i;
  return -1;
}

QStringList cacheNamesToPrune(const QStringList& cacheNames, const QStringList& pictureNames) {
  // Exact comparison: a cache name "Cat.JPG" beside a picture "cat.jpg" is not in the set, so it
  // is pruned.
  const QSet<QString> pictures(pictureNames.begin(), pictureNames.end());
  QStringList stale;
  for (const QString& name : cacheNames)
    if (!pictures.contains(name)) stale << name;
  return stale;
}

QList<int> picturesWithoutThumbnail(const QStringList& pictureNames, const QStringList& cacheNames,
                                    const QSet<QString>& passedOver, int limit) {
  // A set, not a walk over the cache list per picture: this runs on every quiet pass.
  const QSet<QString> cached = lowerCaseSet(cacheNames);
  QList<int> missing;
  // With limit -1 the size never equals it, so the scan is uncapped; with limit 0 the loop ends
  // before the first picture. passedOver is checked with case kept.
  for (int i = 0; i < pictureNames.size() && missing.size() != limit; ++i)
    if (!cached.contains(pictureNames[i].toLower()) && !passedOver.contains(pictureNames[i]))
      missing << i;
  return missing;
}

int firstPictureWithoutThumbnail(const QStringList& pictureNames, const QStringList& cacheNames,
                                 const QSet<QString>& passedOver) {
  const QList<int> first = picturesWithoutThumbnail(pictureNames, cacheNames, passedOver, 1);
  return first.isEmpty() ? -1 : first.front();
}

void addCacheName(QStringList& cacheNames, const QString& name) {
  // lower_bound needs cacheNames already in naturalLess order. The duplicate test is exact, so
  // "a.jpg" is still inserted beside "A.jpg".
  const auto at = std::lower_bound(cacheNames.begin(), cacheNames.end(), name, naturalLess);
  if (at == cacheNames.end() || *at != name) cacheNames.insert(at, name);
}
