#pragma once
// Plays a moving picture on the slide: once the page-enter effect of its first frame has
// ended, each next frame is decoded when it is due, composed as the slide was and shown, with
// the picture's own timing, looped. Only the frame on show is held.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "codecs/animation.h"
#include "core/mainview.h"
#include "slide/slideimage.h"

class AnimationPlayer : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<qint64()>;  // milliseconds, monotonic

  explicit AnimationPlayer(MainView& view);
  ~AnimationPlayer() override;

  // Frames are due by this clock; the timer only wakes the player to look.
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // Plays the picture at path, whose first frame the slide shows composed with look; a still
  // picture plays nothing.
  void play(const QString& path, const SlideLook& look);
  void stop();
  bool playing() const { return reader_ != nullptr; }
  // True unless a moving picture has yet to play its first loop whole: what the automatic
  // show waits for.
  bool loopPlayed() const { return !reader_ || loopPlayed_; }

  // What the timer runs: shows the next frame once it is due and the page-enter effect is over,
  // then waits for the one after. Tests run it by hand with a clock of their own.
  void showDueFrame();
  // How long the frame on show stays.
  int currentDelayMs() const { return delayMs_; }

 private:
  MainView& view_;
  std::unique_ptr<AnimationReader> reader_;
  SlideLook look_;
  QTimer timer_;
  QElapsedTimer monotonic_;
  Clock clock_;
  qint64 dueAt_ = 0;  // when the next frame is due
  int delayMs_ = 0;
  bool loopPlayed_ = false;
};
