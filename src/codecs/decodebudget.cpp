#include "codecs/decodebudget.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "codecs/decodecancel.h"

namespace {

struct Turn {
  std::mutex mutex;
  std::condition_variable free;
  bool taken = false;
  int waiting = 0;
};

// Never destroyed: a trim handed to a thread of its own may give the turn back after the
// program has begun to end.
Turn& largeDecodes() {
  static Turn& turn = *new Turn;
  return turn;
}

thread_local bool forInterface = false;

// The interface thread, or a thread it waits for.
bool onInterfaceThread() {
  if (forInterface) return true;
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// The memory of a large decode goes back to the system before the next one starts, rather
// than staying with the process under the next one's.
void giveBack() {
  Turn& turn = largeDecodes();
  {
    std::lock_guard lock(turn.mutex);
    turn.taken = false;
  }
  turn.free.notify_all();
}

void trimAndGiveBack() {
  malloc_trim(0);
  giveBack();
}

}  // namespace

DecodesForInterface::DecodesForInterface() {
  forInterface = true;
}

DecodesForInterface::~DecodesForInterface() {
  forInterface = false;
}

// A decode on the side that is no longer wanted gives up waiting; the interface thread's wait
// makes the side's decode holding the turn stop at its next checkpoint.
LargeDecodeTurn::LargeDecodeTurn(qint64 bytes) : holds_(false) {
  if (bytes <= kLargeDecodeBytes) return;
  const bool interface = onInterfaceThread();
  Turn& turn = largeDecodes();
  std::unique_lock lock(turn.mutex);
  const bool waitsAsInterface = interface && turn.taken;
  if (waitsAsInterface) setInterfaceWaitsForTurn(true);  // there is one interface thread
  if (!interface) setInLargeDecode(true);
  ++turn.waiting;
  while (turn.taken) {
    if (!interface && decodeCancelled()) {
      setInLargeDecode(false);
      --turn.waiting;
      return;
    }
    turn.free.wait_for(lock, std::chrono::milliseconds(interface ? 1000 : 10));
  }
  --turn.waiting;
  if (waitsAsInterface) setInterfaceWaitsForTurn(false);
  turn.taken = true;
  holds_ = true;
}

int LargeDecodeTurn::waiting() {
  Turn& turn = largeDecodes();
  std::lock_guard lock(turn.mutex);
  return turn.waiting;
}

// On the interface thread the trim, which may take milliseconds over a large heap, is left to
// a thread of its own, which gives the turn back when it is done.
LargeDecodeTurn::~LargeDecodeTurn() {
  const bool interface = onInterfaceThread();
  if (!interface) setInLargeDecode(false);
  if (!holds_) return;
  if (!interface) {
    trimAndGiveBack();
    return;
  }
  try {
    std::thread(trimAndGiveBack).detach();
  } catch (const std::system_error&) {
    giveBack();  // no thread to be had: the turn is given back untrimmed
  }
}
