#include "panels/optionchoices.h"

#include "panels/optionsform.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"

OptionChoices::OptionChoices(State& state, SettingsFiles& files, SettingsStore& store, Slide& slide,
                             OptionsForm& form)
    : state_(state), files_(files), store_(store), slide_(slide) {
  for (int i = 0; i <= int(OptionButton::OptionClear); ++i) {
    const auto button = OptionButton(i);
    QObject::connect(form.option(button), &QRadioButton::toggled, [this, button](bool on) {
      if (on) OptionClicked(button);
    });
  }
  QObject::connect(form.CommandSetUniversal, &QPushButton::pressed,
                   [this] { CommandSetUniversalMouseDown(); });
}

// The file writers read the buttons, so the file goes first and the state follows.
void OptionChoices::OptionClicked(OptionButton button) {
  State& s = state_;
  if (s.Loading) return;
  s.ClickArmed = false;
  using B = OptionButton;
  switch (button) {
    case B::OptionProgramFolder:
    case B::OptionLastFolderUsed:
      return files_.WriteStartupFolderFile();
    case B::OptionStretchYes:
      return ChooseStretching(true);
    case B::OptionStretchNo:
      return ChooseStretching(false);
    case B::OptionTransScreensaverOnly:
      files_.WriteTransOptionsFile();
      s.TransitionMode = TransitionPolicy::ScreensaverOnly;
      return;
    case B::OptionTransBoth:
      files_.WriteTransOptionsFile();
      s.TransitionMode = TransitionPolicy::Both;
      return;
    case B::OptionTransSlidesOnly:
      files_.WriteTransOptionsFile();
      s.TransitionMode = TransitionPolicy::SlidesOnly;
      return;
    case B::OptionTransNone:
      files_.WriteTransOptionsFile();
      s.TransitionMode = TransitionPolicy::None;
      return;
    case B::OptionLeave:
      files_.WriteExitOptionsFile();
      s.ExitOption = ExitChoice::Leave;
      return;
    case B::OptionRestorePrevious:
      files_.WriteExitOptionsFile();
      s.ExitOption = ExitChoice::RestorePrevious;
      return;
    case B::OptionClear:
      files_.WriteExitOptionsFile();
      s.ExitOption = ExitChoice::Clear;
      return;
  }
}

void OptionChoices::ChooseStretching(bool stretch) {
  files_.SetNoStretchFile(!stretch);
  state_.StretchPictures = stretch;
  ShowCurrentPictureAgain();
}

// A picture is presented only while no panel is open, and a step always moves the index
// first: step back from one further on, with the panel's flag down for that moment.
void OptionChoices::ShowCurrentPictureAgain() {
  State& s = state_;
  s.PictureIndex += 1;
  s.StepDirection = Direction::Left;
  s.OptionsPanelOpen = false;
  slide_.StepPicture();
  s.OptionsPanelOpen = true;
}

void OptionChoices::CommandSetUniversalMouseDown() {
  state_.ClickArmed = false;
  store_.SetAsGlobalDefault();
}
