#pragma once
// The transitions panel's check boxes, preview and timing lists. Until the panel is built,
// building the check boxes reads the settings they stand for, so that the timing and the
// selection of effects are in force when start-up ends.

class SettingsFiles;

class TransitionChecks {
 public:
  explicit TransitionChecks(SettingsFiles& files) : files_(files) {}

  void BuildTransitionChecks();
  void WriteBasePreviewPage() {}
  void ShowBasePreview() {}
  void SelectTimingListEntries() {}

 private:
  SettingsFiles& files_;
};
