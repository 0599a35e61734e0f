#pragma once
// What the options panel's controls do: every choice takes effect at once and is written to
// its settings file at once; the stretching choice also shows the picture again behind the
// open panel. Choices that arrive while Loading is set (the settings readers selecting the
// saved ones) do nothing.

#include <functional>

#include "core/state.h"
#include "settings/settingscontrols.h"

class OptionsForm;
class SettingsFiles;
class SettingsStore;
class Slide;

class OptionChoices {
 public:
  // Connects itself to the form's controls. rebuildThumbnailIndex: the index's pages made again
  // for the picture list as it is now.
  OptionChoices(State& state, SettingsFiles& files, SettingsStore& store, Slide& slide,
                OptionsForm& form, std::function<void()> rebuildThumbnailIndex);

  // An option button became selected, by a click or by a settings reader.
  void OptionClicked(OptionButton button);
  // A check box under the button was ticked or unticked, by a click or by a settings reader.
  void OptionTicked(OptionTick box, bool ticked);
  // "SET AS GLOBAL DEFAULT", on mouse down; works even while Loading is set.
  void CommandSetUniversalMouseDown();

 private:
  void ChooseStretching(bool stretch);
  void ShowCurrentPictureAgain();
  // The list read again with or without the subfolders, the show going on from the picture on
  // show when it is still listed, else from the first; the index follows the new list.
  void IncludeSubfolders(bool include);

  State& state_;
  SettingsFiles& files_;
  SettingsStore& store_;
  Slide& slide_;
  std::function<void()> rebuildThumbnailIndex_;
};
