#pragma once
// The flap panels' layout for each standard screen. The design is laid out for 800 x 600; a
// few items move, shrink or hide so that the contents fit 640 x 480 and use the room of
// 1024 x 768. The transitions panel lives beside the panels and is moved through hooks.

#include <functional>

class HelpForm;
class OptionsForm;
struct State;

// What the layout asks of the transitions panel.
struct PanelLayoutHooks {
  // The timing warning three quarters of its design height and 130 twips higher.
  std::function<void()> shrinkTimingWarning;
  // The check boxes, buttons and timing lists packed closer together.
  std::function<void()> packTransitionsPanel;
};

// On 640 x 480 the option rows stand this far apart instead of kOptionRowPitch, so that the
// whole options panel fits the slide's height.
constexpr int kOptionRowPitch640 = 240;

class PanelLayout {
 public:
  PanelLayout(const State& state, OptionsForm& options, HelpForm& help, PanelLayoutHooks hooks);

  // Called by start-up for a screen 640, 800 or 1024 pixels wide, before the panels are placed.
  void AdjustLayoutFor640();
  void AdjustLayoutFor800();
  void AdjustLayoutFor1024();
  // Called once the panels are placed and the check boxes exist.
  void LayoutPanelsForResolution();

 private:
  const State& state_;
  OptionsForm& options_;
  HelpForm& help_;
  PanelLayoutHooks hooks_;
};
