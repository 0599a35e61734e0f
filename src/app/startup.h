#pragma once
// Start-up: turns a bare launch into the running full-screen show, step by step.

#include <QString>

class Program;

class StartUp {
 public:
  explicit StartUp(Program& program) : p_(program) {}

  // The load handler of the main window: the whole start-up sequence, in order.
  // Returns false when the user chose to leave at the screen-size question.
  bool LoadForm1();
  void PlaceSlideArea();

 private:
  void MeasureScreen();
  void SizeSlideArea();
  void ApplyThumbnailWindowGeometry();
  void AdjustLayoutForScreen();
  bool AskAboutUnusualScreen();
  void SetProgramFolder();
  void PrepareSettings();
  void ShowFirstSlide();
  void ShowMainWindow();
  void BuildPanels();
  void WaitForReminder();
  void HandKeyboardToFocusForm();

  Program& p_;
};

// The screen widths the panels are laid out for, in twips.
bool isStandardScreenWidth(int twips);
// The folder the program was started from, with at most two trailing separators removed.
QString trimProgramFolder(QString folder);
