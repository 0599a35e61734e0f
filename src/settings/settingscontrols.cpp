/*
 * Maps timing-list entries to seconds and back. Entry 0 holds the longest time, so with 60 seconds
 * 5 seconds sits at index 55, and 55 maps back to 5.
 */
#include "settings/settingscontrols.h"

#include "core/layout.h"

QStringList timingListEntries() {
  QStringList entries;
  for (int i = 0; i < layout::kLongestTimingSeconds; ++i)
    entries << QString::number(secondsOfTimingEntry(i));
  return entries;
}

int timingListIndex(int seconds) {
  return seconds >= 1 && seconds <= layout::kLongestTimingSeconds
             ? layout::kLongestTimingSeconds - seconds
             : -1;
}

int secondsOfTimingEntry(int entry) {
  return layout::kLongestTimingSeconds - entry;
}
