#include "platform/decodebudget.h"

#include <malloc.h>

#include <mutex>

namespace {
std::mutex& largeDecodes() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

LargeDecodeTurn::LargeDecodeTurn(qint64 bytes) : holds_(bytes > kLargeDecodeBytes) {
  if (holds_) largeDecodes().lock();
}

// The memory of a large decode goes back to the system before the next one starts, rather
// than staying with the process under the next one's.
LargeDecodeTurn::~LargeDecodeTurn() {
  if (!holds_) return;
  malloc_trim(0);
  largeDecodes().unlock();
}
