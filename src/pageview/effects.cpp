#include "pageview/effects.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "pageview/effectframe.h"
#include "pageview/reveals.h"

// The reveals are a table of small functions (reveals.cpp); the random ones fix their orders
// when the play is made, so a frame costs no random numbers. The blend mixes two channels at a
// time.

static_assert(kRevealCount == kRandomEffect, "23 picks among the reveals, which come first");

struct EffectPlay::Data {
  int effect = 0;
  quint32 seed = 0;
  QSize size;
  RevealOrder order;

  void prepare(QSize frameSize);  // fixes the random order for frames of this size
  void drawFrame(const Frame& f, double p) const;
};

int resolveEffect(int n, quint32 seed) {
  if (n != kRandomEffect) return n;
  std::mt19937 engine(seed);
  return int(engine() % quint32(kRevealCount));
}

void EffectPlay::Data::prepare(QSize frameSize) {
  size = frameSize;
  // A different stream from the pick of 23, so the pick does not shape the order.
  const quint32 orderSeed = seed * 2654435761u + 12345u;
  const bool hasOrder = effect >= 0 && effect < kRevealCount && reveal(effect).makeOrder;
  order = hasOrder ? reveal(effect).makeOrder(size, orderSeed) : RevealOrder();
}

EffectPlay::EffectPlay(int n, QSize size, quint32 seed) : d_(new Data) {
  d_->effect = resolveEffect(n, seed);
  d_->seed = seed;
  d_->prepare(size);
}

EffectPlay::~EffectPlay() {
  delete d_;
}
EffectPlay::EffectPlay(EffectPlay&& o) noexcept : d_(o.d_) {
  o.d_ = nullptr;
}
EffectPlay& EffectPlay::operator=(EffectPlay&& o) noexcept {
  std::swap(d_, o.d_);
  return *this;
}
int EffectPlay::effect() const {
  return d_->effect;
}

// Numbers outside the reveals blend, as 24 does.
void EffectPlay::Data::drawFrame(const Frame& f, double p) const {
  if (effect >= 0 && effect < kRevealCount)
    reveal(effect).draw(f, p, order);
  else
    f.blend(int(std::lround(p * 256)));
}

void EffectPlay::render(const QImage& from, const QImage& to, double progress, QImage& out) const {
  progress = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
  const QSize size = from.size();
  if (out.size() != size || out.format() != QImage::Format_RGB32)
    out = QImage(size, QImage::Format_RGB32);
  if (size.isEmpty()) return;
  const QImage a =
      from.format() == QImage::Format_RGB32 ? from : from.convertToFormat(QImage::Format_RGB32);
  QImage b = to.format() == QImage::Format_RGB32 ? to : to.convertToFormat(QImage::Format_RGB32);
  if (b.size() != size) {  // callers keep the sizes equal; this only keeps reads in bounds
    b = to.isNull() ? QImage() : b.scaled(size);
    if (b.isNull()) {
      b = QImage(size, QImage::Format_RGB32);
      b.fill(Qt::white);
    }
  }
  uchar* bits = out.bits();  // detaches out if it shares the pages' data
  const Frame f{a.constBits(),    b.constBits(),      bits,         a.bytesPerLine(),
                b.bytesPerLine(), out.bytesPerLine(), size.width(), size.height()};
  if (progress <= 0.0) {
    f.copyRows(0, size.height(), false);
  } else if (progress >= 1.0) {
    f.copyRows(0, size.height(), true);
  } else if (size == d_->size) {
    d_->drawFrame(f, progress);
  } else {  // pages of another size than the play's: orders made for them, the same seed
    Data resized = *d_;
    resized.prepare(size);
    resized.drawFrame(f, progress);
  }
  f.finish();
}

QImage Effect(int n, const QImage& from, const QImage& to, double progress, quint32 seed) {
  QImage out;
  EffectPlay(n, from.size(), seed).render(from, to, progress, out);
  return out;
}

const char* effectName(int n) {
  if (n >= 0 && n < kRevealCount) return reveal(n).name;
  if (n == kRandomEffect) return "random";
  if (n == kBlendEffect) return "blend";
  return "";
}
