#pragma once
// How long the automatic show keeps each picture, in milliseconds, from the seconds the timing
// list (or a hand-edited timing file) says. Saturates: a file may hold seconds whose
// milliseconds exceed an int.

#include <algorithm>
#include <climits>

constexpr int slideIntervalMs(int slideSeconds) {
  return int(std::clamp<long long>(1000LL * slideSeconds, INT_MIN, INT_MAX));
}
