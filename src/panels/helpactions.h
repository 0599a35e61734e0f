#pragma once
// What the help panel's controls do: show and dismiss the tips box (its "X" blinks while it
// is up), choose the surround and border colours through the colour chooser, and open the
// folder chooser to load other pictures.

#include <functional>

#include "core/mainview.h"
#include "core/state.h"

class HelpForm;
class Platform;
class SettingsFiles;
class Slide;

// What the help panel asks of the parts beside it.
struct HelpHooks {
  // Shows the folder chooser without waiting for it.
  std::function<void()> openFolderChooser;
};

class HelpActions {
 public:
  // Connects itself to the form's controls.
  HelpActions(State& state, Platform& platform, SettingsFiles& files, Slide& slide, MainView& view,
              HelpForm& form, HelpHooks hooks);

  void ShowTips();
  void CancelTips();
  // Swaps the close label's colours, while the panel and its tips box are both up.
  void BlinkCancelTips();

  void ChooseSurroundColour();
  void ChooseBorderColour();

  void LoadOtherPictures();

 private:
  // Asks for a colour, starting from the one in use; keeps it when the chooser is cancelled.
  void AskForColour(int& colour);
  void ShowCurrentPictureAgain();
  void UnselectColourButtons();
  void OpenFolderChooser();

  State& state_;
  Platform& platform_;
  SettingsFiles& files_;
  Slide& slide_;
  MainView& view_;
  HelpForm& form_;
  HelpHooks hooks_;
};
