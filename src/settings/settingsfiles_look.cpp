// Stretching, the path caption and the two colours.
#include "core/paths.h"
#include "core/state.h"
#include "files/wholefile.h"
#include "settings/linefmt.h"
#include "settings/settingsfiles.h"
#include "settings/settingsio.h"
#include "settings/settingsparse.h"

namespace {

// White as a single colour number, written in place of a colour that is still negative.
constexpr int kWhite = 0xFFFFFF;

std::optional<int> readColour(const QString& path) {
  const auto bytes = readFilePrefix(path);
  // A missing or unreadable file gives nothing, just as a value parseColour rejects does, and the
  // callers then keep the colour they had.
  return bytes ? parseColour(settingsValues(*bytes)) : std::nullopt;
}

}  // namespace

void SettingsFiles::ReadNoStretchFile() {
  const bool noStretch = flagFilePresent(settingsFile("nostretch.txt"));
  // A present flag file means no stretching; an absent one selects stretching.
  state_.StretchPictures = !noStretch;
  controls_.selectOption(noStretch ? OptionButton::OptionStretchNo
                                   : OptionButton::OptionStretchYes);
}

void SettingsFiles::ReadHidePathFile() {
  const bool hidden = flagFilePresent(settingsFile("hidepicpath.txt"));
  state_.HidePath = hidden;
  // Only a present file clears the caption; an absent one sets HidePath false without calling the
  // hook.
  if (hidden && hooks_.CaptionCleared) hooks_.CaptionCleared();
}

bool SettingsFiles::ReadShowInfoFile() const {
  // Unlike the other flag readers, this one only reports presence: it sets no state and selects no
  // control.
  return flagFilePresent(settingsFile("showinfo.txt"));
}

void SettingsFiles::SetNoStretchFile(bool present) {
  setFlagFile(settingsFile("nostretch.txt"), present);
}

void SettingsFiles::SetHidePathFile(bool present) {
  setFlagFile(settingsFile("hidepicpath.txt"), present);
}

void SettingsFiles::SetShowInfoFile(bool present) {
  setFlagFile(settingsFile("showinfo.txt"), present);
}

void SettingsFiles::WriteSurroundColourFile() {
  // A negative colour is written as white, and the state itself is left negative.
  const int colour = state_.SurroundColour < 0 ? kWhite : state_.SurroundColour;
  writeWhole(settingsFile("surroundcolour.txt"), numberLine(colour));
}

void SettingsFiles::ReadSurroundColourFile() {
  const auto colour = readColour(settingsFile("surroundcolour.txt"));
  if (!colour) return;
  // A missing or invalid file leaves SurroundColour as it was, so a negative value still reaches
  // the writer as white.
  state_.SurroundColour = *colour;  // the slide's composer reads it for each slide
}

void SettingsFiles::WriteBorderColourFile() {
  const int colour = state_.BorderColour < 0 ? kWhite : state_.BorderColour;
  writeWhole(settingsFile("bordercolour.txt"), numberLine(colour));
}

void SettingsFiles::ReadBorderColourFile() {
  const auto colour = readColour(settingsFile("bordercolour.txt"));
  if (!colour) return;
  state_.BorderColour = *colour;
  // The hook gets the same value that was stored, so the windows and the state agree.
  if (hooks_.BorderColourApplied) hooks_.BorderColourApplied(*colour);
}
