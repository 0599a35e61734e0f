#pragma once
// What the edge tracking does for a cursor position, as a pure decision from the geometry and
// the state of the flaps and the parked cursor. The tracker carries the steps out in order.

#include <vector>

#include "input/edgegeometry.h"

struct EdgeInputs {
  int mouseX = 0, mouseY = 0;  // twips
  bool helpOpen = false, transitionsOpen = false, optionsOpen = false;
  bool cursorParked = false, cursorParking = false;
  bool timingWarningVisible = false;
};

enum class EdgeStep {
  ClearParked,  // the parked cursor came back: only forget that it was parked
  CloseFlaps,   // close every flap and give the keyboard back to the focus form
  OpenHelp,
  OpenTransitions,
  OpenOptions,
  ShowThumbnailIndex,
};

std::vector<EdgeStep> decideEdgeSteps(const EdgeGeometry& g, const EdgeInputs& in);

// Whether the pointer at mouseY (twips) is on the help panel or below it, towards its edge.
bool helpReached(const EdgeGeometry& g, int mouseY);
