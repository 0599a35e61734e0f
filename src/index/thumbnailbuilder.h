#pragma once
// The idle builder: while the program is quiet, makes the thumbnail of the first picture of
// the folder that has none, one picture per pass. The picture is decoded on a worker thread;
// the choice of the picture, the busy flags and the cache file are handled here, on the
// interface thread.

#include <QSet>
#include <QString>

#include "thumbnails/thumbnailcache.h"
#include "thumbnails/thumbnaildecoder.h"

struct State;
class Slide;

// Whether one of the busy flags, or a dialog on screen, keeps the builder from starting a
// thumbnail.
bool thumbnailBuilderHeldBack(const State& state);

class ThumbnailBuilder {
 public:
  ThumbnailBuilder(State& state, ThumbnailCache& cache, Slide& slide);

  enum class Pass {
    HeldBack,     // a busy flag is set, or a thumbnail is being made
    NothingToDo,  // every picture has its thumbnail, or there is no cache
    Started,      // the decoding of a picture has started
  };
  // One pass of the idle loop. A thumbnail started here is finished, and written, when its
  // picture has been decoded and the event loop delivers it.
  Pass RunIdlePass();
  bool making() const { return decoder_.busy(); }
  // For tests: the picture under way is decoded, its result waiting in the event queue.
  void waitUntilDecoded() { decoder_.waitUntilDecoded(); }

 private:
  void Finish(const ThumbnailPicture& picture);
  // Pictures of this folder that will never get a thumbnail (too small, unreadable, or their
  // thumbnail could not be written), so that the pictures after them are not held back.
  QSet<QString>& passedOver();

  State& state_;
  ThumbnailCache& cache_;
  Slide& slide_;
  ThumbnailDecoder decoder_;
  ThumbnailOrigin making_;
  QString passedOverFolder_;
  QSet<QString> passedOver_;
};
