#pragma once
// Page-enter effects as pure functions of (old page, new page, progress, seed). Numbers 0 to 22
// are the reveals, 23 picks one of them at random for each play, 24 is the blend.

#include <QImage>
#include <QSize>

constexpr int kRandomEffect = 23;
constexpr int kBlendEffect = 24;
constexpr int kEffectCount = 25;

// The effect a play of n actually shows: n itself, or for 23 a pick among 0 to 22 fixed by seed.
int resolveEffect(int n, quint32 seed);

// A short name for effect n ("box in", "random", "blend"), empty outside 0 to 24.
const char* effectName(int n);

// One play of one effect over frames of one size. Random parameters (the dissolve order, the
// random bars, the pick of 23) are fixed when the play is made, so each frame is cheap.
class EffectPlay {
 public:
  EffectPlay(int n, QSize size, quint32 seed);
  ~EffectPlay();
  EffectPlay(EffectPlay&&) noexcept;
  EffectPlay& operator=(EffectPlay&&) noexcept;

  int effect() const;  // 0 to 22 or 24
  // from, to: the page on show and the page coming in, both of the play's size, Format_RGB32.
  // out is made that size and format if it is not. progress is clamped to [0, 1].
  void render(const QImage& from, const QImage& to, double progress, QImage& out) const;

 private:
  struct Data;
  Data* d_;
};

// Convenience for tests and tools: one frame of effect n.
QImage Effect(int n, const QImage& from, const QImage& to, double progress, quint32 seed);
