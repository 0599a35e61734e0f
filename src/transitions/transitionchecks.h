#pragma once
// The transitions panel's check boxes: made at start-up, each click stores the ticks at once
// (which rebuilds the selection of effects) and plays that effect in the panel's own small
// page view: the start picture, about a second's wait, then the end picture brought in by the
// effect. All and None tick or untick every box. While the settings file is applied to the
// boxes, their changes are not taken as clicks.

#include <QTimer>

#include "core/mainview.h"
#include "core/paths.h"
#include "core/state.h"

class Platform;
class SettingsFiles;
class TransitionsForm;

class TransitionChecks {
 public:
  // timerForTransitions counts the preview's wait; connects itself to the form's controls.
  TransitionChecks(State& state, Platform& platform, const Paths& paths, SettingsFiles& files,
                   MainView& view, TransitionsForm& form, QTimer& timerForTransitions);

  // Makes and places boxes 1 to 24, then reads the timing and the ticks.
  void BuildTransitionChecks();

  void WriteBasePreviewPage();
  void ShowBasePreview();
  void WriteTempPreviewPage();
  void ShowTempPreview();
  void PreviewTransition();

  // Box n's tick changed, by a click or from the settings file.
  void CheckTransSelectClicked(int n);
  void CommandSelectAllClicked();
  void CommandSelectNoneClicked();

  // The poller's tick: the hint under the boxes blinks while the panel is up.
  void BlinkClickOnTheNumbers();

  bool TransClickBusy = false;  // a box click or All/None is being handled
  int TransitionToPreview = 0;  // the effect the next preview page carries

 private:
  void connectBox(int n);
  void SetAllTicks(bool ticked);

  State& state_;
  Platform& platform_;
  const Paths& paths_;
  SettingsFiles& files_;
  MainView& view_;
  TransitionsForm& form_;
  QTimer& timerForTransitions_;
  // What of the effect preview is already in the data folder this run.
  bool tempPreviewPictureWritten_ = false;
  QString tempPreviewPageText_;
};
