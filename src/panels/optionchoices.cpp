/*
 * Turns the options panel's buttons and check boxes into settings. Each change writes its file
 * through SettingsFiles and updates State or the slide. Two tables tie the transition and exit
 * buttons to their values, and valueOf looks a button up in one of them. OptionClicked tells the
 * groups apart by testing the folder and stretch buttons first, then trying each table in turn.
 * Any change that arrives while Loading is set is dropped. Every change that is handled clears
 * ClickArmed.
 */
#include "panels/optionchoices.h"

#include <cstddef>
#include <optional>

#include "panels/optionsform.h"
#include "settings/settingsfiles.h"
#include "settings/settingsstore.h"
#include "slide/slide.h"

namespace {

using B = OptionButton;

// The round buttons of the two choices that are written with their own files, and what each
// stands for.
template <typename Value>
struct ButtonValue {
  B button;
  Value value;
};
constexpr ButtonValue<TransitionPolicy> kTransitionButtons[] = {
    {B::OptionTransScreensaverOnly, TransitionPolicy::ScreensaverOnly},
    {B::OptionTransBoth, TransitionPolicy::Both},
    {B::OptionTransSlidesOnly, TransitionPolicy::SlidesOnly},
    {B::OptionTransNone, TransitionPolicy::None},
};
constexpr ButtonValue<ExitChoice> kExitButtons[] = {
    {B::OptionLeave, ExitChoice::Leave},
    {B::OptionRestorePrevious, ExitChoice::RestorePrevious},
    {B::OptionClear, ExitChoice::Clear},
};

// A linear search. A button found in neither table gives nullopt, which sends OptionClicked on to
// its next branch.
template <typename Value, std::size_t N>
std::optional<Value> valueOf(const ButtonValue<Value> (&table)[N], B button) {
  for (const ButtonValue<Value>& entry : table)
    if (entry.button == button) return entry.value;
  return std::nullopt;
}

}  // namespace

OptionChoices::OptionChoices(State& state, SettingsFiles& files, SettingsStore& store, Slide& slide,
                             OptionsForm& form, std::function<void()> rebuildThumbnailIndex)
    : state_(state),
      files_(files),
      store_(store),
      slide_(slide),
      rebuildThumbnailIndex_(std::move(rebuildThumbnailIndex)) {
  // Relies on OptionButton's values running from 0 up to OptionClear with no gaps.
  for (int i = 0; i <= int(OptionButton::OptionClear); ++i) {
    const auto button = OptionButton(i);
    // Only selection acts: the button turned off in the same box also emits toggled, with false.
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
  if (button == B::OptionProgramFolder || button == B::OptionLastFolderUsed) {
    files_.WriteStartupFolderFile();
  } else if (button == B::OptionStretchYes || button == B::OptionStretchNo) {
    ChooseStretching(button == B::OptionStretchYes);
  } else if (const std::optional<TransitionPolicy> policy = valueOf(kTransitionButtons, button)) {
    files_.WriteTransOptionsFile();
    s.TransitionMode = *policy;
  } else if (const std::optional<ExitChoice> choice = valueOf(kExitButtons, button)) {
    files_.WriteExitOptionsFile();
    s.ExitOption = *choice;
  }
}

void OptionChoices::ChooseStretching(bool stretch) {
  // The file records not stretching, hence the negation: choosing stretch clears it.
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
  // Shuffle returns early, so only the subfolders box reads the list again.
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
  // The path on show is taken from the old list before ListPictures replaces it. An entry outside
  // the old list gives an empty path.
  const QStringList before = slide_.pictureFiles;
  const int entry = slide_.pictureAt(s.PictureIndex);
  const QString onShow = entry >= 0 && entry < before.size() ? before[entry] : QString();
  s.IncludeSubfolders = include;
  slide_.ListPictures();
  s.PictureCount = int(slide_.pictureFiles.size());
  // For example, the picture was entry 7 of the old list and is entry 12 of the new one. Then at
  // is 12, and positionOf turns that list entry into its place in the show.
  const int at = int(slide_.pictureFiles.indexOf(onShow));
  // When the picture is no longer listed, the show starts again from position 0.
  s.PictureIndex = at < 0 ? 0 : slide_.positionOf(at);
  // The index is rebuilt before anything is drawn, so it matches the new list.
  if (rebuildThumbnailIndex_) rebuildThumbnailIndex_();
  if (at < 0)
    ShowCurrentPictureAgain();  // another picture: shown behind the open panel
  else
    slide_.DrawPathCaption();  // the same picture, its path now said the other way
}

void OptionChoices::CommandSetUniversalMouseDown() {
  state_.ClickArmed = false;
  // Clears ClickArmed as the other handlers do, but does not check Loading.
  store_.SetAsGlobalDefault();
}
