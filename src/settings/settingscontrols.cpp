#include "settings/settingscontrols.h"

void SettingsControls::selectTransOption(int index) {
  OptionTransScreensaverOnly = index == 0;
  OptionTransBoth = index == 1;
  OptionTransSlidesOnly = index == 2;
  OptionTransNone = index == 3;
}

void SettingsControls::selectExitOption(int index) {
  OptionLeave = index == 0;
  OptionRestorePrevious = index == 1;
  OptionClear = index == 2;
}

QStringList timingListEntries() {
  QStringList entries;
  for (int i = 0; i < 60; ++i) entries << QString::number(60 - i);
  return entries;
}

int timingListIndex(int seconds) {
  return seconds >= 1 && seconds <= 60 ? 60 - seconds : -1;
}
