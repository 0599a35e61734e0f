#pragma once
// The settings' controls as the panels hold them: the option buttons of the options panel,
// the check boxes and timing lists of the transitions panel. Check boxes not made yet take no
// tick and read as unticked.

#include "settings/settingscontrols.h"

class OptionsForm;
class QListWidget;
class TransitionsForm;

class PanelControls : public SettingsControls {
 public:
  PanelControls(OptionsForm& options, TransitionsForm& transitions)
      : options_(options), transitions_(transitions) {}

  bool optionSelected(OptionButton button) const override;
  void selectOption(OptionButton button) override;
  bool optionTicked(OptionTick box) const override;
  void setOptionTicked(OptionTick box, bool ticked) override;
  bool transitionTicked(int transition) const override;
  void setTransitionTicked(int transition, bool ticked) override;
  void fillTimingList(TimingList list, const QStringList& entries) override;
  void selectTimingEntry(TimingList list, int entry) override;

 private:
  QListWidget* timingList(TimingList list) const;

  OptionsForm& options_;
  TransitionsForm& transitions_;
};
