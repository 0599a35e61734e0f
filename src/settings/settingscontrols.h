#pragma once
// The controls that show the settings: the option buttons of the options panel, the
// transition check boxes and the two timing lists of the transitions panel. They are the one
// place these states live: the readers select the saved choice on them and the writers store
// what they show. The panels implement this; the settings never see a widget.

#include <QStringList>

// The option buttons, group by group in the order of their lines in the settings files.
enum class OptionButton {
  // Start-up folder
  OptionProgramFolder,
  OptionLastFolderUsed,
  // Stretching
  OptionStretchYes,
  OptionStretchNo,
  // When transitions are used
  OptionTransScreensaverOnly,
  OptionTransBoth,
  OptionTransSlidesOnly,
  OptionTransNone,
  // Settings on exit
  OptionLeave,
  OptionRestorePrevious,
  OptionClear,
};

// The check boxes of the options panel, under its option buttons.
enum class OptionTick { CheckIncludeSubfolders, CheckShuffle };

enum class TimingList { ListTiming, ListTransitionTiming };

class SettingsControls {
 public:
  virtual ~SettingsControls() = default;

  virtual bool optionSelected(OptionButton button) const = 0;
  // Selects the button and switches the other buttons of its group off.
  virtual void selectOption(OptionButton button) = 0;

  virtual bool optionTicked(OptionTick box) const = 0;
  virtual void setOptionTicked(OptionTick box, bool ticked) = 0;

  // Check box k stands for transition k (0 to 24).
  virtual bool transitionTicked(int transition) const = 0;
  virtual void setTransitionTicked(int transition, bool ticked) = 0;

  // Replaces the entries of a timing list.
  virtual void fillTimingList(TimingList list, const QStringList& entries) = 0;
  // Selects an entry; -1 selects none.
  virtual void selectTimingEntry(TimingList list, int entry) = 0;
};

// The entries of both timing lists: "60", "59", ... "1"; the entry at index i reads 60 - i.
QStringList timingListEntries();
// The entry showing seconds, or -1 when seconds is outside 1 to 60.
int timingListIndex(int seconds);
// The seconds an entry stands for.
int secondsOfTimingEntry(int entry);
