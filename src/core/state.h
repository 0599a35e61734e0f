#pragma once
// The program's shared state: one object, alive for the whole run, handed to every part
// that works on it. Field names follow the program's own vocabulary.

#include <QString>
#include <array>

#include "core/layout.h"

// Which way the next step goes.
enum class Direction { None, Left, Right };

// When page-enter effects are used. Unset (nothing read yet) presents nothing.
enum class TransitionPolicy { Unset, ScreensaverOnly, Both, SlidesOnly, None };

// What happens to the settings when the program ends. Unset keeps them, as Leave does.
enum class ExitChoice { Unset, Leave, RestorePrevious, Clear };

struct State {
  // Folders and the picture list
  QString ProgramFolder;
  QString PictureFolder;
  int PictureCount = 0;
  int PictureIndex = 0;
  QString CurrentPicturePath;
  Direction StepDirection = Direction::None;

  // Screen geometry, in twips (15 to a pixel)
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  int MarginX = layout::kMarginX;
  int MarginY = layout::kMarginY;

  // Which pictures are shown, and in what order
  bool IncludeSubfolders = false;
  bool ShufflePictures = false;

  // Look of the slide and the caption
  bool StretchPictures = true;
  int SurroundColour = -1;  // -1: no value read or chosen yet
  int BorderColour = -1;
  bool HidePath = false;
  bool ShowInfoLine = false;  // the line of when, with what and where over the slide (I)

  // Transitions
  TransitionPolicy TransitionMode = TransitionPolicy::Unset;
  std::array<int, layout::kTransitionCount + 1> SelectedTransitions{};  // positions 1..25
  int SelectedTransitionCount = 0;
  int CurrentTransition = 0;
  bool UseTransition = false;

  // Timing and the automatic show
  int SlideSeconds = 5;
  int TransitionSeconds = 1;
  int SlideIntervalMs = 5000;
  int SlideElapsedMs = 0;
  bool ScreensaverActive = false;

  // Settings store
  QString SettingsFolder;
  QString DefaultSettingsFolder;
  bool UsingCdSettings = false;
  ExitChoice ExitOption = ExitChoice::Unset;
  bool StartFromLastFolder = false;
  QString LastFolderUsed;
  int ClearThumbsOnStart = 0;  // a number in its file: only 1 empties the cache

  // What is open
  bool HelpPanelOpen = false;
  bool OptionsPanelOpen = false;
  bool TransitionsPanelOpen = false;
  bool ThumbnailsShowing = false;

  // Mouse
  int MouseX = 0;  // twips
  int MouseY = 0;
  bool ButtonHeld = false;
  bool ClickArmed = false;
  bool CursorParked = false;
  bool CursorParking = false;

  // Start-up and reminder guards
  bool Loading = false;
  bool ReminderPending = false;
  bool ReminderShown = false;

  // Busy flags
  bool SlideBusy = false;
  bool KeyBusy = false;
  bool EdgeTrackingBusy = false;
  bool ColourDialogOpen = false;
  bool TransPreviewBusy = false;
  bool ThumbFolderBusy = false;
  bool RebuildThumbnails = false;

  // Thumbnail index
  int ThumbIndex = 0;
  int ThumbScrollPos = 0;
  int ThumbScrollMax = 0;
  int ThumbFileCount = 0;

  // Transitions panel guards and click timing
  bool TransitionsLoading = false;
  int TransClickElapsedMs = 0;

  // Keyboard
  int LastKeyCode = 0;
};

// Sets a busy flag for the life of the guard and clears it when the guard goes, however the
// work ends.
class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag_;
};
