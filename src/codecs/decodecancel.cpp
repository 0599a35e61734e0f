/*
 * Keeps each thread's stack of cancel scopes and decides whether its decode should stop, from the
 * innermost scope's notWanted or, for side work in a large decode's turn, the interface thread
 * waiting. Only the stop count and that waiting flag are shared between threads.
 */
#include "codecs/decodecancel.h"

#include <atomic>

namespace {
thread_local DecodeCancelScope* innermost = nullptr;
// Reset whenever a scope opens or closes, so a scope adds at most one to cancelled.
thread_local bool counted = false;
thread_local bool inLargeDecode = false;
std::atomic<int> cancelled{0};
std::atomic<bool> interfaceWaiting{false};
}  // namespace

DecodeCancelScope::DecodeCancelScope(std::function<bool()> notWanted, bool sideWork)
    : outer_(innermost), notWanted_(std::move(notWanted)), sideWork_(sideWork) {
  innermost = this;
  counted = false;
}

DecodeCancelScope::~DecodeCancelScope() {
  innermost = outer_;
  counted = false;
}

std::function<bool()> DecodeCancelScope::current() {
  DecodeCancelScope* scope = innermost;
  // No scope: an empty function, which a helper thread's scope treats as never unwanted.
  if (!scope) return {};
  return scope->notWanted_;
}

bool decodeCancelled() {
  const DecodeCancelScope* scope = innermost;
  if (!scope) return false;
  // The interface check comes first, so notWanted_ is not called while the interface waits.
  const bool stop = (scope->sideWork_ && inLargeDecode && interfaceWaiting.load()) ||
                    (scope->notWanted_ && scope->notWanted_());
  if (stop && !counted) {
    counted = true;
    ++cancelled;
  }
  return stop;
}

int cancelledDecodeCount() {
  return cancelled.load();
}

void setInLargeDecode(bool inTurn) {
  inLargeDecode = inTurn;
}

void setInterfaceWaitsForTurn(bool waits) {
  interfaceWaiting.store(waits);
}
