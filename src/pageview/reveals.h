#pragma once
// The reveals: page-enter effects 0 to 22, where each pixel shows either the old or the new
// page. Each is a small function of (frame, progress, random order), found by its number in one
// table that also holds its name.

#include <QSize>
#include <vector>

#include "pageview/effectframe.h"

// The random order of one play, fixed for frames of one size; empty for the reveals without one.
struct RevealOrder {
  std::vector<int> ranks;  // dissolve cells in row order, or random bars
  int piece = 1;           // dissolve cell side or bar thickness
  int across = 0;          // dissolve cells per row
};

struct Reveal {
  const char* name;
  // Writes the whole frame at progress p, 0 < p < 1.
  void (*draw)(const Frame& f, double p, const RevealOrder& order);
  // Makes the order for frames of this size from the seed; null for a reveal without one.
  RevealOrder (*makeOrder)(QSize size, quint32 seed);
};

constexpr int kRevealCount = 23;

// n in 0 .. kRevealCount - 1.
const Reveal& reveal(int n);
