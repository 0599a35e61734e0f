#pragma once
// Mouse tracking at the screen edges: opens the flap under the edge the cursor reached, moves
// the cursor into it, closes the flaps when the cursor comes back to the middle, and calls up
// the thumbnail index from the top edge.

#include "input/edgegeometry.h"

class Program;

class EdgeTracker {
 public:
  explicit EdgeTracker(Program& program) : p_(program) {}

  void TrackMouseAtEdges();
  void CloseAllFlaps();

  // Event routes of the main window, the caption strip and the panels.
  void Form1MouseMove(int x, int y);
  void CaptionMouseMove();
  void PanelMouseDown();
  void OptionsPanelMouseMove();
  void TimingWarningMouseMove();

 private:
  EdgeGeometry geometry() const;
  bool anyFlapOpen() const;
  bool timingWarningVisible() const;
  bool outsideTrackedArea(const EdgeGeometry& g) const;
  void CloseFlapsAndRefocus();
  void OpenHelpPanel(const EdgeGeometry& g);
  void OpenTransitionsPanel(const EdgeGeometry& g);
  void OpenOptionsPanel(const EdgeGeometry& g);
  void RevealTransitionsPanel();
  void moveCursorTwips(int x, int y);

  Program& p_;
};
