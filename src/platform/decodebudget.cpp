#include "platform/decodebudget.h"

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

LargeDecodeTurn::~LargeDecodeTurn() {
  if (holds_) largeDecodes().unlock();
}
