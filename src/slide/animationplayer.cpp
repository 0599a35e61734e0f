#include "slide/animationplayer.h"

#include "base/log.h"

namespace {
// How often a frame due while the page-enter effect plays looks again.
constexpr int kEffectWaitMs = 20;
}  // namespace

AnimationPlayer::AnimationPlayer(MainView& view) : view_(view) {
  monotonic_.start();
  clock_ = [this] { return monotonic_.elapsed(); };
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &AnimationPlayer::showDueFrame);
}

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::play(const QString& path, const SlideLook& look) {
  stop();
  reader_ = openAnimation(path);
  if (!reader_) return;
  look_ = look;
  // The first frame is on show already: only its delay is wanted.
  const std::optional<AnimationFrame> first = reader_->next();
  if (!first) return stop();
  delayMs_ = first->delayMs;
  dueAt_ = clock_() + delayMs_;
  timer_.start(delayMs_);
}

void AnimationPlayer::stop() {
  timer_.stop();
  reader_.reset();
  loopPlayed_ = false;
  delayMs_ = 0;
}

void AnimationPlayer::showDueFrame() {
  if (!reader_) return;
  const qint64 now = clock_();
  if (now < dueAt_) {
    timer_.start(int(dueAt_ - now));
    return;
  }
  if (view_.slideEffectPlaying()) {  // the frames start where the effect ends
    timer_.start(kEffectWaitMs);
    return;
  }
  std::optional<AnimationFrame> frame = reader_->next();
  if (!frame) {
    qCWarning(lcKavel) << "a moving picture stops: its next frame cannot be read";
    reader_.reset();
    return;
  }
  if (frame->first) loopPlayed_ = true;
  view_.showSlideFrame(composeFrame(frame->image, look_));
  delayMs_ = frame->delayMs;
  // Due a delay after the last was due, unless the player fell behind (a long effect, a busy
  // moment): then a delay from now.
  dueAt_ = dueAt_ + delayMs_ > now ? dueAt_ + delayMs_ : now + delayMs_;
  timer_.start(int(dueAt_ - now));
}
