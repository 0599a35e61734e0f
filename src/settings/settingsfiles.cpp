// Timing, transitions and the two option-button files.
#include "settings/settingsfiles.h"

#include <algorithm>
#include <limits>

#include "core/paths.h"
#include "core/state.h"
#include "settings/linefmt.h"
#include "settings/settingsio.h"
#include "settings/settingsparse.h"

namespace {

// The option buttons of each group, in the order of their lines in the file.
constexpr TransitionPolicy kTransitionModes[] = {
    TransitionPolicy::ScreensaverOnly, TransitionPolicy::Both, TransitionPolicy::SlidesOnly,
    TransitionPolicy::None};
constexpr ExitChoice kExitOptions[] = {ExitChoice::Leave, ExitChoice::RestorePrevious,
                                       ExitChoice::Clear};

QStringList readValues(const QString& path, bool* opened = nullptr) {
  const auto bytes = readFilePrefix(path);
  if (opened) *opened = bytes.has_value();
  return bytes ? settingsValues(*bytes) : QStringList();
}

}  // namespace

SettingsFiles::SettingsFiles(State& state, const Paths& paths, SettingsHooks hooks)
    : state_(state), paths_(paths), hooks_(std::move(hooks)) {}

QString SettingsFiles::settingsFile(const QString& name) const {
  if (state_.SettingsFolder.isEmpty()) return {};
  return Paths::join(state_.SettingsFolder, name);
}

void SettingsFiles::controlsChanged() {
  if (hooks_.ControlsChanged) hooks_.ControlsChanged();
}

void SettingsFiles::WriteTimingFile() {
  writeWholeFile(settingsFile("timing.txt"),
                 numberLine(state_.SlideSeconds) + numberLine(state_.TransitionSeconds));
}

void SettingsFiles::ReadTimingFile() {
  const auto timing = parseTiming(readValues(settingsFile("timing.txt")));
  if (timing) {
    state_.SlideSeconds = timing->slideSeconds;
    state_.TransitionSeconds = timing->transitionSeconds;
  } else {
    state_.SlideSeconds = 5;
    state_.TransitionSeconds = 1;
    WriteTimingFile();
  }
  controls_.ListTimingIndex = timingListIndex(state_.SlideSeconds);
  controls_.ListTransitionTimingIndex = timingListIndex(state_.TransitionSeconds);
  controlsChanged();
  if (hooks_.ComputeSlideInterval) {
    hooks_.ComputeSlideInterval();
  } else {
    // Saturates: a hand-edited file may hold seconds whose milliseconds exceed an int.
    const long long ms = 1000LL * state_.SlideSeconds;
    state_.SlideIntervalMs =
        static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
  }
}

void SettingsFiles::WriteTransitionsFile() {
  QByteArray bytes;
  for (int v : controls_.CheckTransSelect) bytes += numberLine(v);
  writeWholeFile(settingsFile("transitions.txt"), bytes);
}

void SettingsFiles::ReadTransitionsFile() {
  state_.TransitionsLoading = true;
  bool opened = false;
  const QStringList values = readValues(settingsFile("transitions.txt"), &opened);
  state_.SelectedTransitions.fill(0);
  state_.SelectedTransitionCount = 0;
  if (!opened) {
    controls_.CheckTransSelect.fill(1);
    WriteTransitionsFile();
  } else {
    controls_.CheckTransSelect = parseTransitionChecks(values);
  }
  for (int k = 0; k < 25; ++k)
    if (controls_.CheckTransSelect[k] == 1)
      state_.SelectedTransitions[++state_.SelectedTransitionCount] = k;
  controlsChanged();
  state_.TransitionsLoading = false;
}

void SettingsFiles::WriteTransOptionsFile() {
  if (state_.Loading) return;
  writeWholeFile(settingsFile("transoptions.txt"), wordLine(controls_.OptionTransScreensaverOnly) +
                                                       wordLine(controls_.OptionTransBoth) +
                                                       wordLine(controls_.OptionTransSlidesOnly) +
                                                       wordLine(controls_.OptionTransNone));
}

void SettingsFiles::ReadTransOptionsFile() {
  const auto choice = parseOptionWords(readValues(settingsFile("transoptions.txt")), 4);
  const int index = choice.value_or(0);
  if (index < 0) return;  // no line "True": buttons and TransitionMode stay as they are
  controls_.selectTransOption(index);
  state_.TransitionMode = kTransitionModes[index];
  controlsChanged();
}

void SettingsFiles::WriteExitOptionsFile() {
  writeWholeFile(settingsFile("exitoptions.txt"), wordLine(controls_.OptionLeave) +
                                                      wordLine(controls_.OptionRestorePrevious) +
                                                      wordLine(controls_.OptionClear));
}

void SettingsFiles::ReadExitOptionsFile() {
  const auto choice = parseOptionWords(readValues(settingsFile("exitoptions.txt")), 3);
  const int index = choice.value_or(0);
  if (index < 0) return;
  controls_.selectExitOption(index);
  state_.ExitOption = kExitOptions[index];
  controlsChanged();
}
