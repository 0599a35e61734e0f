/*
 * Builds each factory settings file from the line writers: timings 5 and 2, all 25 transitions
 * ticked, and the first button of each option group selected.
 */
#include "settings/factorydefaults.h"

#include "settings/linefmt.h"

std::vector<std::pair<QString, QByteArray>> factoryDefaultFiles() {
  QByteArray transitions;
  for (int k = 0; k < 25; ++k) transitions += numberLine(1);
  return {
      {"timing.txt", numberLine(5) + numberLine(2)},
      {"transitions.txt", transitions},
      {"transoptions.txt", wordLine(true) + wordLine(false) + wordLine(false) + wordLine(false)},
      {"exitoptions.txt", wordLine(true) + wordLine(false) + wordLine(false)},
  };
}
