#pragma once
// The states of the controls that the settings readers set and some writers store: the
// option buttons, the transition check boxes, the selections of the two timing lists and the
// folder chooser's hidden folder. The panels that show these controls take their states from
// here; the defaults are the controls' design states.

#include <QString>
#include <QStringList>
#include <array>

struct SettingsControls {
  // Start-up folder
  bool OptionProgramFolder = true;
  bool OptionLastFolderUsed = false;
  // Stretching
  bool OptionStretchYes = true;
  bool OptionStretchNo = false;
  // When transitions are used
  bool OptionTransScreensaverOnly = true;
  bool OptionTransBoth = false;
  bool OptionTransSlidesOnly = false;
  bool OptionTransNone = false;
  // Settings on exit
  bool OptionLeave = true;
  bool OptionRestorePrevious = false;
  bool OptionClear = false;
  // Transition k ticked: CheckTransSelect[k] == 1
  std::array<int, 25> CheckTransSelect{};
  // Selected entry of each timing list, -1 for none
  int ListTimingIndex = -1;
  int ListTransitionTimingIndex = -1;
  // The folder the chooser's hidden drive, folder and file lists point at; empty: untouched
  QString FolderChooserFolder;

  // Selects one button of a group and switches the others off; an index outside the group
  // switches all off.
  void selectTransOption(int index);
  void selectExitOption(int index);
};

// The entries of both timing lists: "60", "59", ... "1"; the entry at index i reads 60 - i.
QStringList timingListEntries();
// The entry showing seconds, or -1 when seconds is outside 1 to 60.
int timingListIndex(int seconds);
