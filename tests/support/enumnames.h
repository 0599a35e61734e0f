#pragma once
// The settings' and steps' words for the state's enums, so that test tables read as the files
// and the program's vocabulary do. Unknown words give the enum's unset value.

#include <QString>
#include <ostream>

#include "core/state.h"

inline TransitionPolicy policyNamed(const QString& name) {
  if (name == "screensaver only") return TransitionPolicy::ScreensaverOnly;
  if (name == "both") return TransitionPolicy::Both;
  if (name == "slides only") return TransitionPolicy::SlidesOnly;
  if (name == "none") return TransitionPolicy::None;
  return TransitionPolicy::Unset;
}

inline ExitChoice exitNamed(const QString& name) {
  if (name == "leave") return ExitChoice::Leave;
  if (name == "restore previous") return ExitChoice::RestorePrevious;
  if (name == "clear") return ExitChoice::Clear;
  return ExitChoice::Unset;
}

inline Direction directionNamed(const QString& name) {
  if (name == "Left") return Direction::Left;
  if (name == "Right") return Direction::Right;
  return Direction::None;
}

inline void PrintTo(TransitionPolicy v, std::ostream* os) {
  *os << "policy " << int(v);
}
inline void PrintTo(ExitChoice v, std::ostream* os) {
  *os << "exit choice " << int(v);
}
inline void PrintTo(Direction v, std::ostream* os) {
  *os << "direction " << int(v);
}
