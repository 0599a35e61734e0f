#include "input/edgedecision.h"

namespace {

bool anyOpen(const EdgeInputs& in) {
  return in.helpOpen || in.transitionsOpen || in.optionsOpen;
}

// The right margin, the caption strip and the corner left of the margin while a flap is open
// are left to other routes; so are the areas over or beyond an open flap.
bool outsideTrackedArea(const EdgeGeometry& g, const EdgeInputs& in) {
  const int x = in.mouseX, y = in.mouseY;
  if (anyOpen(in) && x <= g.Mx) return true;
  if (x >= g.W - g.Mx || y >= g.My + g.browserHeight) return true;
  if (in.helpOpen && y <= g.panelSize + g.My) return true;
  if (in.transitionsOpen && x >= g.Mx + g.browserWidth) return true;
  if (in.optionsOpen && x <= g.panelSize + g.Mx) return true;
  return false;
}

}  // namespace

std::vector<EdgeStep> decideEdgeSteps(const EdgeGeometry& g, const EdgeInputs& start) {
  std::vector<EdgeStep> steps;
  EdgeInputs in = start;  // follows the flaps as the steps open and close them
  const int x = in.mouseX, y = in.mouseY;
  if (in.timingWarningVisible || outsideTrackedArea(g, in)) return steps;

  // A parked cursor coming back into the inner screen only clears the parked state.
  if (x < g.W - 4 * g.Mx && y < g.H - g.My && in.cursorParked) return {EdgeStep::ClearParked};

  const bool closeHelp = !in.cursorParked && in.helpOpen && g.aboveHelpPanel(y);
  const bool closeTransitions = !in.cursorParked && in.transitionsOpen && g.inMiddleBand(x);
  const bool closeOptions = in.optionsOpen && g.inMiddleBand(x);
  if (closeHelp || closeTransitions || closeOptions) {
    steps.push_back(EdgeStep::CloseFlaps);
    in.helpOpen = in.transitionsOpen = in.optionsOpen = false;
  }

  const bool free = !in.cursorParked && !in.cursorParking;
  if (g.inBottomBand(y)) {
    if (anyOpen(in)) return steps;
    if (free) {
      steps.push_back(EdgeStep::OpenHelp);
      in.helpOpen = true;
    }
  }
  if (g.inRightBand(x)) {
    if (anyOpen(in)) return steps;
    if (free) {
      steps.push_back(EdgeStep::OpenTransitions);
      in.transitionsOpen = true;
    }
  }
  if (g.inLeftMargin(x)) {
    if (anyOpen(in)) return steps;
    steps.push_back(EdgeStep::OpenOptions);
    in.optionsOpen = true;
  }
  if (g.inTopMargin(y)) steps.push_back(EdgeStep::ShowThumbnailIndex);
  return steps;
}

bool helpReached(const EdgeGeometry& g, int mouseY) {
  return mouseY >= g.helpTop();
}
