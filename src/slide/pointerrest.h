#pragma once
// The pointer out of the way while the automatic show runs: once it has stood still for two
// seconds it is hidden, and its next move brings it back (the platform sees to that, on X11
// and Wayland alike). Ticks are counted, as the show's interval is.

#include <QPoint>
#include <optional>

// How long the pointer stands still before the show hides it.
inline constexpr int kPointerRestMs = 2000;

class PointerRest {
 public:
  // One tick of the poller with the pointer at where (none while its place is unknown) and
  // whether it is to be kept out of the way now. True at the one tick it is to be hidden.
  bool tick(std::optional<QPoint> where, bool wanted);

 private:
  std::optional<QPoint> last_;
  int stillMs_ = 0;
  bool hidden_ = false;
};
