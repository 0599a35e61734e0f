/*
 * Checks the pure name-list rules of the thumbnail cache. Lookups and the builder's choice of the
 * next picture match names without regard to case, while pruning compares them exactly, so a
 * thumbnail whose name differs only in case from its picture is removed. Results are indexes into
 * the given list, with -1 when nothing fits. Added names go into listing order rather than at the
 * end.
 */
#include "thumbnails/cachenames.h"

#include <gtest/gtest.h>

TEST(CacheNames, LookupIgnoresCaseAndTakesTheFirstMatch) {
  const QStringList cache{"a.jpg", "BEACH.JPG", "beach.jpg"};
  // "BEACH.JPG" at index 1 comes before "beach.jpg" at index 2, so the first match wins.
  EXPECT_EQ(findCachedName(cache, "beach.jpg"), 1);
  EXPECT_EQ(findCachedName(cache, "Beach.Jpg"), 1);
  EXPECT_EQ(findCachedName(cache, "beach.gif"), -1);
  EXPECT_EQ(findCachedName({}, "a.jpg"), -1);
}

TEST(CacheNames, PruningComparesExactly) {
  const QStringList pictures{"beach.jpg", "Dunes.bmp"};
  // "BEACH.JPG" and "dunes.bmp" match pictures only when case is ignored, so they are pruned.
  EXPECT_EQ(cacheNamesToPrune({"BEACH.JPG", "beach.jpg", "dunes.bmp", "other.gif"}, pictures),
            (QStringList{"BEACH.JPG", "dunes.bmp", "other.gif"}));
  EXPECT_TRUE(cacheNamesToPrune({"beach.jpg"}, pictures).isEmpty());
  EXPECT_EQ(cacheNamesToPrune({"beach.jpg"}, {}), QStringList{"beach.jpg"});
}

TEST(CacheNames, TheBuilderTakesTheFirstPictureWithoutAThumbnail) {
  const QStringList pictures{"a.jpg", "b.jpg", "c.jpg"};
  EXPECT_EQ(firstPictureWithoutThumbnail(pictures, {}), 0);
  // "A.JPG" counts as a.jpg's thumbnail, so the first picture still missing one is b.jpg at index
  // 1.
  EXPECT_EQ(firstPictureWithoutThumbnail(pictures, {"A.JPG"}), 1);
  EXPECT_EQ(firstPictureWithoutThumbnail(pictures, {"a.jpg", "b.jpg", "c.jpg"}), -1);
  EXPECT_EQ(firstPictureWithoutThumbnail({}, {}), -1);
  // A picture that can never get one does not hold back the ones after it.
  EXPECT_EQ(firstPictureWithoutThumbnail(pictures, {"a.jpg"}, {"b.jpg"}), 2);
  // Every index without a thumbnail is listed: a.jpg at 0 and c.jpg at 2.
  EXPECT_EQ(picturesWithoutThumbnail(pictures, {"b.jpg"}), (QList<int>{0, 2}));
}

TEST(CacheNames, AddedNamesKeepTheListingOrder) {
  QStringList names{"img2.jpg", "img10.jpg"};
  // The order counts digits as numbers, so img3 goes between img2 and img10; the second img10 is
  // not added again, and a.jpg goes first.
  addCacheName(names, "img3.jpg");
  addCacheName(names, "img10.jpg");
  addCacheName(names, "a.jpg");
  EXPECT_EQ(names, (QStringList{"a.jpg", "img2.jpg", "img3.jpg", "img10.jpg"}));
}
