/*
 * Counts still ticks while hiding is wanted. A move, a lost or regained place, or an unwanted tick
 * starts the count over.
 */
#include "slide/pointerrest.h"

#include "core/layout.h"

bool PointerRest::tick(std::optional<QPoint> where, bool wanted) {
  const bool moved = where != last_;
  last_ = where;
  if (!wanted || moved) {
    stillMs_ = 0;
    hidden_ = false;
    return false;
  }
  stillMs_ += layout::kTickMs;
  if (hidden_ || stillMs_ < kPointerRestMs) return false;
  hidden_ = true;
  return true;
}
