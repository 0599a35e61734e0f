#include "platform/effects.h"

#include <QPainter>
#include <random>

// Placeholder: every effect cuts to the new page at its end and cross-fades before.
struct EffectPlay::Data {
  int effect = 0;
  QSize size;
};

int resolveEffect(int n, quint32 seed) {
  if (n != kRandomEffect) return n;
  std::mt19937 engine(seed);
  return int(engine() % 23);
}

EffectPlay::EffectPlay(int n, QSize size, quint32 seed) : d_(new Data{resolveEffect(n, seed), size}) {}
EffectPlay::~EffectPlay() { delete d_; }
EffectPlay::EffectPlay(EffectPlay&& o) noexcept : d_(o.d_) { o.d_ = nullptr; }
EffectPlay& EffectPlay::operator=(EffectPlay&& o) noexcept {
  std::swap(d_, o.d_);
  return *this;
}
int EffectPlay::effect() const { return d_->effect; }

void EffectPlay::render(const QImage& from, const QImage& to, double progress, QImage& out) const {
  progress = std::clamp(progress, 0.0, 1.0);
  out = progress >= 1.0 ? to : from;
}

QImage Effect(int n, const QImage& from, const QImage& to, double progress, quint32 seed) {
  QImage out;
  EffectPlay(n, from.size(), seed).render(from, to, progress, out);
  return out;
}
