#pragma once
// The settings' controls without any window, for the settings tests: the option buttons in
// their design states (the first button of each group selected), the 25 check boxes and the
// two timing lists.

#include <array>
#include <map>

#include "settings/settingscontrols.h"

class ControlStates : public SettingsControls {
 public:
  bool optionSelected(OptionButton button) const override {
    return selected_.at(group(button)) == button;
  }
  void selectOption(OptionButton button) override { selected_[group(button)] = button; }
  bool optionTicked(OptionTick box) const override { return optionTicks_.at(size_t(box)); }
  void setOptionTicked(OptionTick box, bool ticked) override {
    optionTicks_.at(size_t(box)) = ticked;
  }
  bool transitionTicked(int k) const override { return ticks_.at(k); }
  void setTransitionTicked(int k, bool ticked) override { ticks_.at(k) = ticked; }
  void fillTimingList(TimingList list, const QStringList& entries) override {
    entries_[list] = entries;
    selection_[list] = -1;
  }
  void selectTimingEntry(TimingList list, int entry) override {
    selection_[list] = entry >= 0 && entry < entries_[list].size() ? entry : -1;
  }

  // What the tests look at.
  int selectedEntry(TimingList list) const {
    return selection_.count(list) ? selection_.at(list) : -1;
  }
  QStringList entries(TimingList list) const {
    return entries_.count(list) ? entries_.at(list) : QStringList();
  }
  // "1" or "0" for each box, 0 to 24.
  QString ticks() const {
    QString text;
    for (bool t : ticks_) text += t ? '1' : '0';
    return text;
  }
  void tickOnly(std::initializer_list<int> boxes) {
    ticks_.fill(false);
    for (int k : boxes) ticks_.at(k) = true;
  }

 private:
  // The first button of the button's group.
  static OptionButton group(OptionButton button) {
    using B = OptionButton;
    if (button <= B::OptionLastFolderUsed) return B::OptionProgramFolder;
    if (button <= B::OptionStretchNo) return B::OptionStretchYes;
    if (button <= B::OptionTransNone) return B::OptionTransScreensaverOnly;
    return B::OptionLeave;
  }

  std::map<OptionButton, OptionButton> selected_{
      {OptionButton::OptionProgramFolder, OptionButton::OptionProgramFolder},
      {OptionButton::OptionStretchYes, OptionButton::OptionStretchYes},
      {OptionButton::OptionTransScreensaverOnly, OptionButton::OptionTransScreensaverOnly},
      {OptionButton::OptionLeave, OptionButton::OptionLeave}};
  std::array<bool, 25> ticks_{};
  std::array<bool, 2> optionTicks_{};
  std::map<TimingList, QStringList> entries_;
  std::map<TimingList, int> selection_;
};
