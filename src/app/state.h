#pragma once
// The program's shared state: one object, alive for the whole run, handed to every part
// that works on it. Field names follow the program's own vocabulary; flags are 0/1 ints.

#include <QString>
#include <array>

struct State {
  // Folders and the picture list
  QString ProgramFolder;
  QString PictureFolder;
  int PictureCount = 0;
  int PictureIndex = 0;
  QString CurrentPicturePath;
  QString StepDirection;  // "Left", "Right" or anything else

  // Screen geometry, in twips (15 to a pixel)
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  int MarginX = 180;
  int MarginY = 210;

  // Look of the slide and the caption
  int StretchPictures = 1;
  int SurroundColour = -1;  // -1: no value read or chosen yet
  int BorderColour = -1;
  int HidePath = 0;

  // Transitions
  QString TransitionMode;
  std::array<int, 26> SelectedTransitions{};  // positions 1..25; 0 unused
  int SelectedTransitionCount = 0;
  int CurrentTransition = 0;
  int UseTransition = 0;

  // Timing and the automatic show
  int SlideSeconds = 5;
  int TransitionSeconds = 1;
  int SlideIntervalMs = 5000;
  int SlideElapsedMs = 0;
  int ScreensaverActive = 0;

  // Settings store
  QString SettingsFolder;
  QString DefaultSettingsFolder;
  int UsingCdSettings = 0;
  QString ExitOption;
  int StartFromLastFolder = 0;
  QString LastFolderUsed;
  int ClearThumbsOnStart = 0;

  // What is open
  int HelpPanelOpen = 0;
  int OptionsPanelOpen = 0;
  int TransitionsPanelOpen = 0;
  int ThumbnailsShowing = 0;

  // Mouse
  int MouseX = 0;
  int MouseY = 0;
  int ButtonHeld = 0;
  int ClickArmed = 0;
  int CursorParked = 0;
  int CursorParking = 0;

  // Start-up and reminder guards
  int Loading = 0;
  int ReminderPending = 0;
  int ReminderShown = 0;

  // Busy flags
  int SlideBusy = 0;
  int KeyBusy = 0;
  int EdgeTrackingBusy = 0;
  int ColourDialogOpen = 0;
  int TransPreviewBusy = 0;
  int ThumbFolderBusy = 0;
  int RebuildThumbnails = 0;

  // Thumbnail index
  int ThumbIndex = 0;
  int ThumbScrollPos = 0;
  int ThumbScrollMax = 0;
  int ThumbFileCount = 0;

  // Transitions panel guards and click timing
  int TransitionsLoading = 0;
  int TransClickElapsedMs = 0;

  // Keyboard
  int LastKeyCode = 0;
};
