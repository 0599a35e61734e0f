#pragma once
// Moving pictures (an animated GIF or WebP) read one frame at a time, as each is due: the
// reader keeps the canvas it draws the frames on and nothing more, so a picture of five
// hundred frames takes the memory of a few. The loop starts again after the last frame.

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

struct AnimationFrame {
  QImage image;        // the whole canvas with this frame drawn on it, upright
  int delayMs = 0;     // how long it stays
  bool first = false;  // the first frame of the loop
};

class AnimationReader {
 public:
  virtual ~AnimationReader() = default;
  // The next frame; after the last, the first again. None when the data is damaged or cut
  // short: the animation then stops at the frame on show.
  virtual std::optional<AnimationFrame> next() = 0;
};

// The moving picture at path, from a file of its own; null for a still picture, a picture of
// one frame, a kind not played, or one whose frames would take more than the decode budget.
std::unique_ptr<AnimationReader> openAnimation(const QString& path);

// How long a frame stays for the delay its file gives: as browsers do, a delay under 20 ms
// (often 0, meant as "as fast as you can") counts as 100 ms.
int frameDelayMs(int delayMs);
