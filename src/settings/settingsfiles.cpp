// Timing, transitions and the two option-button files.
#include "settings/settingsfiles.h"

#include <algorithm>
#include <limits>

#include "core/paths.h"
#include "core/slideinterval.h"
#include "core/state.h"
#include "files/wholefile.h"
#include "settings/linefmt.h"
#include "settings/settingsio.h"
#include "settings/settingsparse.h"

namespace {

// The option buttons of each group and what each stands for, in the order of their lines.
constexpr OptionButton kTransOptionButtons[] = {
    OptionButton::OptionTransScreensaverOnly, OptionButton::OptionTransBoth,
    OptionButton::OptionTransSlidesOnly, OptionButton::OptionTransNone};
// Index-aligned with kTransOptionButtons: the line reading "True" picks both the button and
// TransitionMode, so the two arrays must keep the same order.
constexpr TransitionPolicy kTransitionModes[] = {
    TransitionPolicy::ScreensaverOnly, TransitionPolicy::Both, TransitionPolicy::SlidesOnly,
    TransitionPolicy::None};
constexpr OptionButton kExitOptionButtons[] = {
    OptionButton::OptionLeave, OptionButton::OptionRestorePrevious, OptionButton::OptionClear};
// Index-aligned with kExitOptionButtons in the same way.
constexpr ExitChoice kExitOptions[] = {ExitChoice::Leave, ExitChoice::RestorePrevious,
                                       ExitChoice::Clear};

// One word line per button of a group, "True" for the selected one.
template <size_t N>
QByteArray optionWords(const SettingsControls& controls, const OptionButton (&buttons)[N]) {
  QByteArray bytes;
  for (OptionButton button : buttons) bytes += wordLine(controls.optionSelected(button));
  return bytes;
}

QStringList readValues(const QString& path, bool* opened = nullptr) {
  const auto bytes = readFilePrefix(path);
  // opened separates a file that could not be read from one that was read but gave no lines; both
  // yield an empty list.
  if (opened) *opened = bytes.has_value();
  return bytes ? settingsValues(*bytes) : QStringList();
}

}  // namespace

SettingsFiles::SettingsFiles(State& state, const Paths& paths, SettingsControls& controls,
                             SettingsHooks hooks)
    : state_(state), paths_(paths), controls_(controls), hooks_(std::move(hooks)) {}

QString SettingsFiles::settingsFile(const QString& name) const {
  // With no SettingsFolder every settings path is empty rather than a bare name.
  if (state_.SettingsFolder.isEmpty()) return {};
  return Paths::join(state_.SettingsFolder, name);
}

void SettingsFiles::WriteTimingFile() {
  writeWhole(settingsFile("timing.txt"),
             numberLine(state_.SlideSeconds) + numberLine(state_.TransitionSeconds));
}

void SettingsFiles::ReadTimingFile() {
  // When the file gives no valid timing, the defaults 5 and 1 are taken and written back, so the
  // next start finds a whole file.
  const auto timing = parseTiming(readValues(settingsFile("timing.txt")));
  if (timing) {
    state_.SlideSeconds = timing->slideSeconds;
    state_.TransitionSeconds = timing->transitionSeconds;
  } else {
    state_.SlideSeconds = 5;
    state_.TransitionSeconds = 1;
    WriteTimingFile();
  }
  // Both lists get the same entries; a value outside 1 to 60 selects no entry (-1).
  for (TimingList list : {TimingList::ListTiming, TimingList::ListTransitionTiming})
    controls_.fillTimingList(list, timingListEntries());
  controls_.selectTimingEntry(TimingList::ListTiming, timingListIndex(state_.SlideSeconds));
  controls_.selectTimingEntry(TimingList::ListTransitionTiming,
                              timingListIndex(state_.TransitionSeconds));
  // SlideIntervalMs is derived last, from the seconds now in force, defaults included.
  state_.SlideIntervalMs = slideIntervalMs(state_.SlideSeconds);
}

void SettingsFiles::WriteTransitionsFile() {
  QByteArray bytes;
  // One number line per box, 1 when ticked and 0 when not.
  for (int k = 0; k < layout::kTransitionCount; ++k)
    bytes += numberLine(controls_.transitionTicked(k) ? 1 : 0);
  writeWhole(settingsFile("transitions.txt"), bytes);
}

// Each box takes its tick from the file while TransitionsLoading keeps its click handling out;
// the selection is rebuilt from the ticked numbers in ascending order.
void SettingsFiles::selectTransitionTicks(const std::array<int, 25>& ticks) {
  // The selection is 1-based: slot 0 stays 0 and the count rises before each store. So ticks at 3
  // and 7 give SelectedTransitions[1] = 3, [2] = 7 and a count of 2. Only a value of exactly 1
  // counts as a tick.
  state_.SelectedTransitions.fill(0);
  state_.SelectedTransitionCount = 0;
  for (int k = 0; k < layout::kTransitionCount; ++k) {
    if (ticks[k] == 1) state_.SelectedTransitions[++state_.SelectedTransitionCount] = k;
    controls_.setTransitionTicked(k, ticks[k] == 1);
  }
}

void SettingsFiles::ReadTransitionsFile() {
  BusyFlag loading(state_.TransitionsLoading);
  bool opened = false;
  const QStringList values = readValues(settingsFile("transitions.txt"), &opened);
  // Only a file that could not be read gets all 25 ticked and rewritten; an empty or malformed
  // file that was read goes to parseTransitionChecks instead.
  if (!opened) {
    std::array<int, 25> all;
    all.fill(1);
    selectTransitionTicks(all);
    WriteTransitionsFile();
    return;
  }
  selectTransitionTicks(parseTransitionChecks(values));
}

void SettingsFiles::WriteTransOptionsFile() {
  // While Loading is set nothing is written, so the file keeps its lines whatever the buttons do
  // meanwhile.
  if (state_.Loading) return;
  writeWhole(settingsFile("transoptions.txt"), optionWords(controls_, kTransOptionButtons));
}

void SettingsFiles::ReadTransOptionsFile() {
  const auto choice = parseOptionWords(readValues(settingsFile("transoptions.txt")), 4);
  // When parsing gives no result, the first button is taken, ScreensaverOnly.
  const int index = choice.value_or(0);
  if (index < 0) return;  // no line "True": buttons and TransitionMode stay as they are
  controls_.selectOption(kTransOptionButtons[index]);
  state_.TransitionMode = kTransitionModes[index];
}

void SettingsFiles::WriteExitOptionsFile() {
  // Unlike the trans-options writer, this one writes whether or not Loading is set.
  writeWhole(settingsFile("exitoptions.txt"), optionWords(controls_, kExitOptionButtons));
}

void SettingsFiles::ReadExitOptionsFile() {
  const auto choice = parseOptionWords(readValues(settingsFile("exitoptions.txt")), 3);
  // No result falls back to Leave; a negative index leaves the buttons and ExitOption as they
  // were.
  const int index = choice.value_or(0);
  if (index < 0) return;
  controls_.selectOption(kExitOptionButtons[index]);
  state_.ExitOption = kExitOptions[index];
}
