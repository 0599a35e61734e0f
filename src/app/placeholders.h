#pragma once
// Operations start-up calls whose windows and panels are not built yet. Each keeps its name
// and its place in the sequence; where start-up would otherwise wait, it lets it go on.

class Program;

class Placeholders {
 public:
  explicit Placeholders(Program& program) : p_(program) {}

  // Panel frames and per-resolution layout
  void AdjustLayoutFor640() {}
  void AdjustLayoutFor800() {}
  void AdjustLayoutFor1024() {}
  void LayoutPanelsForResolution() {}
  void FramePanel() {}

  // Thumbnail index
  void PrepareThumbnailFolder() {}
  void BuildThumbnailIndex() {}
  // Stops the show and brings the index window to the front.
  void ShowThumbnailIndex();
  // Until the index has its pages: a release on it closes it, Escape ends the program.
  void CloseThumbnailIndex();
  void ThumbnailIndexKeyDown(int keyCode);

  // Transitions panel
  void BuildTransitionChecks();
  void WriteBasePreviewPage() {}
  void ShowBasePreview() {}
  void SelectTimingListEntries() {}

  // Reminder: until the dialog exists, start-up goes on as if it were switched off.
  void ShowReminderIfDue();

 private:
  Program& p_;
};
