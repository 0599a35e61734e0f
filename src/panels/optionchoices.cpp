#include "panels/optionchoices.h"

#include "panels/optionsform.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"

OptionChoices::OptionChoices(State& state, SettingsFiles& files, SettingsStore& store, Slide& slide,
                             OptionsForm& form, std::function<void()> rebuildThumbnailIndex)
    : state_(state),
      files_(files),
      store_(store),
      slide_(slide),
      rebuildThumbnailIndex_(std::move(rebuildThumbnailIndex)) {
  for (int i = 0; i <= int(OptionButton::OptionClear); ++i) {
    const auto button = OptionButton(i);
    QObject::connect(form.option(button), &QRadioButton::toggled, [this, button](bool on) {
      if (on) OptionClicked(button);
    });
  }
  for (const OptionTick box : {OptionTick::CheckIncludeSubfolders, OptionTick::CheckShuffle})
    QObject::connect(form.tick(box), &QCheckBox::toggled,
                     [this, box](bool ticked) { OptionTicked(box, ticked); });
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

void OptionChoices::ShowCurrentPictureAgain() {
  slide_.ShowPictureAgain(state_.OptionsPanelOpen);
}

void OptionChoices::OptionTicked(OptionTick box, bool ticked) {
  if (state_.Loading) return;
  state_.ClickArmed = false;
  if (box == OptionTick::CheckShuffle) {
    files_.SetShuffleFile(ticked);
    slide_.SetShuffle(ticked);
    return;
  }
  files_.SetSubfoldersFile(ticked);
  IncludeSubfolders(ticked);
}

void OptionChoices::IncludeSubfolders(bool include) {
  State& s = state_;
  const QStringList before = slide_.pictureFiles;
  const int entry = slide_.pictureAt(s.PictureIndex);
  const QString onShow = entry >= 0 && entry < before.size() ? before[entry] : QString();
  s.IncludeSubfolders = include;
  slide_.ListPictures();
  s.PictureCount = int(slide_.pictureFiles.size());
  const int at = int(slide_.pictureFiles.indexOf(onShow));
  s.PictureIndex = at < 0 ? 0 : slide_.positionOf(at);
  if (rebuildThumbnailIndex_) rebuildThumbnailIndex_();
  if (at < 0)
    ShowCurrentPictureAgain();  // another picture: shown behind the open panel
  else
    slide_.DrawPathCaption();  // the same picture, its path now said the other way
}

void OptionChoices::CommandSetUniversalMouseDown() {
  state_.ClickArmed = false;
  store_.SetAsGlobalDefault();
}
