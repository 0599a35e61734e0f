#pragma once
// Making every missing thumbnail of a folder at once, decoding on several threads: what the
// idle builder does one quiet pass at a time, for the command that times it.

#include <QString>

class ThumbnailCache;

struct ThumbnailBatch {
  int made = 0;       // written to the cache
  int present = 0;    // cached already
  int stretched = 0;  // too small to cache
  int unreadable = 0;
  int failed = 0;  // could not be written
};

// The cache is given the picture folder first when it holds another's (see ThumbnailCache).
ThumbnailBatch makeMissingThumbnails(const QString& pictureFolder, ThumbnailCache& cache,
                                     int threads);
