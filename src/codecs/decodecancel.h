#pragma once
// Stopping a decode nobody wants any more. Work on the side (a neighbour composed ahead, a
// thumbnail) runs under a scope saying when it is no longer wanted; the decoders ask at their
// checkpoints (libjpeg's progress monitor, between rows and scans; before a whole decode
// starts; while waiting for a large decode's turn) and give up there, freeing their memory and
// their turn. Work on the side also gives way to the interface thread: while that thread waits
// for a large decode's turn, the side's decode holding it (or waiting for it) stops at its next
// checkpoint, and its result says it was stopped, not that the picture is unreadable.

#include <functional>

class DecodeCancelScope {
 public:
  // notWanted: asked from the decoding thread; true once the result will be thrown away.
  // sideWork: the decode also stops while the interface thread waits for its turn.
  explicit DecodeCancelScope(std::function<bool()> notWanted, bool sideWork = true);
  ~DecodeCancelScope();
  DecodeCancelScope(const DecodeCancelScope&) = delete;
  DecodeCancelScope& operator=(const DecodeCancelScope&) = delete;

  // The scope of the calling thread, to be taken over by a thread that helps with its decode.
  static std::function<bool()> current();

 private:
  DecodeCancelScope* outer_;
  std::function<bool()> notWanted_;
  bool sideWork_;
  friend bool decodeCancelled();
};

// Whether the decode on this thread should stop now; counted once per scope when it first says
// so. Always false outside a scope (what the interface thread decodes is wanted).
bool decodeCancelled();

// How many decodes stopped part-way since the program started (for tests).
int cancelledDecodeCount();

// Set by the large decodes' turn: whether the interface thread waits for it now, and whether
// this thread holds or waits for it.
void setInterfaceWaitsForTurn(bool waits);
void setInLargeDecode(bool inTurn);
