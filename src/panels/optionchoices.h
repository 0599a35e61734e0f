#pragma once
// What the options panel's controls do: every choice takes effect at once and is written to
// its settings file at once; the stretching choice also shows the picture again behind the
// open panel. Choices that arrive while Loading is set (the settings readers selecting the
// saved ones) do nothing.

#include "core/state.h"
#include "settings/settingscontrols.h"

class OptionsForm;
class SettingsFiles;
class SettingsStore;
class Slide;

class OptionChoices {
 public:
  // Connects itself to the form's controls.
  OptionChoices(State& state, SettingsFiles& files, SettingsStore& store, Slide& slide,
                OptionsForm& form);

  // An option button became selected, by a click or by a settings reader.
  void OptionClicked(OptionButton button);
  // "SET AS GLOBAL DEFAULT", on mouse down; works even while Loading is set.
  void CommandSetUniversalMouseDown();

 private:
  void ChooseStretching(bool stretch);
  void ShowCurrentPictureAgain();

  State& state_;
  SettingsFiles& files_;
  SettingsStore& store_;
  Slide& slide_;
};
