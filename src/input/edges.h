#pragma once
// Mouse tracking at the screen edges: opens the flap under the edge the cursor reached, moves
// the cursor into it, closes the flaps when the cursor comes back to the middle, and calls up
// the thumbnail index from the top edge.

#include <functional>

#include "core/mainview.h"
#include "core/state.h"
#include "input/edgedecision.h"

class KeyInput;
class Platform;

// What the edge tracking asks of the parts beside it.
struct EdgeHooks {
  std::function<void()> showThumbnailIndex;
  // Selects the saved entries of the timing lists as the transitions panel comes up.
  std::function<void()> selectTimingListEntries;
};

class EdgeTracker {
 public:
  EdgeTracker(State& state, Platform& platform, MainView& view, KeyInput& keys, EdgeHooks hooks);

  void TrackMouseAtEdges();
  void CloseAllFlaps();

  // Event routes of the main window, the caption strip and the panels.
  void MainWindowMouseMove(int x, int y);
  void CaptionMouseMove();
  void PanelMouseDown();
  void OptionsPanelMouseMove();
  void TimingWarningMouseMove();

 private:
  EdgeGeometry geometry() const;
  EdgeInputs inputs() const;
  void carryOut(EdgeStep step, const EdgeGeometry& g);
  void CloseFlapsAndRefocus();
  void OpenHelpPanel(const EdgeGeometry& g);
  void OpenTransitionsPanel(const EdgeGeometry& g);
  void OpenOptionsPanel(const EdgeGeometry& g);
  void RevealTransitionsPanel();
  void moveCursorTwips(int x, int y);

  State& state_;
  Platform& platform_;
  MainView& view_;
  KeyInput& keys_;
  EdgeHooks hooks_;
};
