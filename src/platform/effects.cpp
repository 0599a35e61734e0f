#include "platform/effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// Every frame is written straight into the output rows: each effect says, row by row, which
// intervals of columns show the new page, and those intervals are copied from the new page with
// memcpy and the gaps from the old one. The random effects fix their orders when the play is
// made, so a frame costs no random numbers. The blend mixes two channels at a time.

namespace {

constexpr int kRevealCount = 23;  // effects 0 to 22

enum Reveal {
  kBoxIn,
  kBoxOut,
  kCircleIn,
  kCircleOut,
  kWipeUp,
  kWipeDown,
  kWipeRight,
  kWipeLeft,
  kVerticalBlinds,
  kHorizontalBlinds,
  kCheckerboardAcross,
  kCheckerboardDown,
  kRandomDissolve,
  kSplitVerticalIn,
  kSplitVerticalOut,
  kSplitHorizontalIn,
  kSplitHorizontalOut,
  kStripsLeftDown,
  kStripsLeftUp,
  kStripsRightDown,
  kStripsRightUp,
  kRandomBarsHorizontal,
  kRandomBarsVertical,
};

// Sizes of the pieces scale with the frame, so a thumbnail looks like the full-screen play.
constexpr int kBlindCount = 10;
int squareSide(QSize s) {
  return std::max(4, std::min(s.width(), s.height()) / 8);
}
int dissolveCell(QSize s) {
  return std::max(2, std::min(s.width(), s.height()) / 128);
}
int barThickness(QSize s) {
  return std::max(1, std::min(s.width(), s.height()) / 240);
}
int stripBlock(QSize s) {
  return std::max(2, std::min(s.width(), s.height()) / 16);
}

int ceilDiv(int a, int b) {
  return (a + b - 1) / b;
}
int scaled(double progress, int length) {
  return int(std::lround(progress * length));
}

// A random order of 0..count-1 as ranks: item i turns new once rank[i] < the number shown.
std::vector<int> shuffledRanks(int count, quint32 seed) {
  std::vector<int> ranks(count);
  for (int i = 0; i < count; ++i) ranks[i] = i;
  // Our own Fisher-Yates over mt19937, so a seed gives the same order with every library.
  std::mt19937 engine(seed);
  for (int i = count - 1; i > 0; --i) std::swap(ranks[i], ranks[engine() % quint32(i + 1)]);
  return ranks;
}

// Intervals [x0, x1) of one row that show the new page: clipped, in order, merged.
class Spans {
 public:
  explicit Spans(int width) : width_(width) { spans_.reserve(64); }
  void clear() { spans_.clear(); }
  void add(int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1) return;
    if (!spans_.empty() && spans_.back().second >= x0) {
      spans_.back().second = std::max(spans_.back().second, x1);
    } else {
      spans_.emplace_back(x0, x1);
    }
  }
  void all() { add(0, width_); }
  const std::vector<std::pair<int, int>>& list() const { return spans_; }

 private:
  int width_;
  std::vector<std::pair<int, int>> spans_;
};

// The two per-pixel kernels work on eight pixels at a time in GCC vector types; the build
// makes an AVX2 copy beside the baseline one and picks at load time.
#if defined(__x86_64__) && defined(__GNUC__)
#define KAVEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KAVEL_VECTOR_CLONES
#endif
using Pixels = quint32 __attribute__((vector_size(32)));
using Lanes = quint16 __attribute__((vector_size(32)));
constexpr int kVectorPixels = 8;

KAVEL_VECTOR_CLONES void selectRow(const quint32* a, const quint32* b, const quint32* mask,
                                   quint32* o, int width) {
  int x = 0;
  for (; x + kVectorPixels <= width; x += kVectorPixels) {
    Pixels pa, pb, m;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    std::memcpy(&m, mask + x, sizeof m);
    const Pixels po = (pa & ~m) | (pb & m);
    std::memcpy(o + x, &po, sizeof po);
  }
  for (; x < width; ++x) o[x] = (a[x] & ~mask[x]) | (b[x] & mask[x]);
}

// Red and blue sit in the low bytes of the 16-bit lanes, alpha and green in the high bytes;
// 255 * 256 still fits a lane, so each pair of channels is mixed with one 16-bit multiply.
KAVEL_VECTOR_CLONES void blendRow(const quint32* a, const quint32* b, int weight, quint32* o,
                                  int width) {
  const quint16 keep = quint16(256 - weight), take = quint16(weight);
  int x = 0;
  for (; x + kVectorPixels <= width; x += kVectorPixels) {
    Pixels pa, pb;
    std::memcpy(&pa, a + x, sizeof pa);
    std::memcpy(&pb, b + x, sizeof pb);
    const Lanes rb = (Lanes(pa & 0x00FF00FFu) * keep + Lanes(pb & 0x00FF00FFu) * take) >> 8;
    const Lanes ag = (Lanes(pa) >> 8) * keep + (Lanes(pb) >> 8) * take;
    const Pixels po = Pixels(rb | (ag & quint16(0xFF00)));
    std::memcpy(o + x, &po, sizeof po);
  }
  for (; x < width; ++x) {
    const quint32 rb = ((a[x] & 0x00FF00FFu) * keep + (b[x] & 0x00FF00FFu) * take) >> 8;
    const quint32 ag = ((a[x] >> 8) & 0x00FF00FFu) * keep + ((b[x] >> 8) & 0x00FF00FFu) * take;
    o[x] = (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
  }
}

struct Frame {
  const uchar* from;
  const uchar* to;
  uchar* out;
  qsizetype fromStride, toStride, outStride;
  int width, height;

  const quint32* fromRow(int y) const {
    return reinterpret_cast<const quint32*>(from + y * fromStride);
  }
  const quint32* toRow(int y) const { return reinterpret_cast<const quint32*>(to + y * toStride); }
  quint32* outRow(int y) const { return reinterpret_cast<quint32*>(out + y * outStride); }

  // Rows y0..y1-1: the spans from the new page, everything else from the old.
  void compose(int y0, int y1, const Spans& spans) const {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height);
    const auto& list = spans.list();
    for (int y = y0; y < y1; ++y) {
      const quint32* a = fromRow(y);
      const quint32* b = toRow(y);
      quint32* o = outRow(y);
      int x = 0;
      for (const auto& [s, e] : list) {
        if (s > x) std::memcpy(o + x, a + x, size_t(s - x) * 4);
        std::memcpy(o + s, b + s, size_t(e - s) * 4);
        x = e;
      }
      if (x < width) std::memcpy(o + x, a + x, size_t(width - x) * 4);
    }
  }
  void copyRows(int y0, int y1, bool fromNew) const {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y)
      std::memcpy(outRow(y), fromNew ? toRow(y) : fromRow(y), size_t(width) * 4);
  }
  // Rows y0..y1-1 picked pixel by pixel: mask all ones for the new page, zero for the old.
  void select(int y0, int y1, const quint32* mask) const {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y) selectRow(fromRow(y), toRow(y), mask, outRow(y), width);
  }
  void blend(int weight) const {  // weight of the new page, 0 to 256
    for (int y = 0; y < height; ++y) blendRow(fromRow(y), toRow(y), weight, outRow(y), width);
  }
};

// A row mask from ranks of pieces `piece` columns wide: all ones where the piece is shown.
void fillMask(std::vector<quint32>& mask, const int* rank, int shown, int piece) {
  const int width = int(mask.size());
  for (int x = 0; x < width; x += piece, ++rank)
    std::fill_n(mask.begin() + x, std::min(piece, width - x), *rank < shown ? 0xFFFFFFFFu : 0u);
}

// Columns [x0, x1) inside a circle of radius r about the frame centre on row y; empty if none.
std::pair<int, int> circleRow(int y, double r, int width, int height) {
  const double dy = y + 0.5 - height / 2.0;
  const double q = r * r - dy * dy;
  if (q <= 0) return {0, 0};
  const double half = std::sqrt(q);
  const double cx = width / 2.0 - 0.5;  // the centre in pixel-centre coordinates
  const int x0 = int(std::floor(cx - half)) + 1;
  const int x1 = int(std::ceil(cx + half));
  return {std::max(x0, 0), std::min(x1, width)};
}

}  // namespace

struct EffectPlay::Data {
  int effect = 0;
  quint32 seed = 0;
  QSize size;
  std::vector<int> ranks;  // dissolve cells in row order, or random bars
  int piece = 1;           // dissolve cell side or bar thickness
  int across = 0;          // dissolve cells per row

  void prepare(QSize frameSize);  // fixes the random orders for frames of this size
  void renderReveal(const Frame& f, double p) const;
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
  const int w = std::max(size.width(), 1), h = std::max(size.height(), 1);
  switch (effect) {
    case kRandomDissolve:
      piece = dissolveCell(size);
      across = ceilDiv(w, piece);
      ranks = shuffledRanks(across * ceilDiv(h, piece), orderSeed);
      break;
    case kRandomBarsHorizontal:
      piece = barThickness(size);
      ranks = shuffledRanks(ceilDiv(h, piece), orderSeed);
      break;
    case kRandomBarsVertical:
      piece = barThickness(size);
      ranks = shuffledRanks(ceilDiv(w, piece), orderSeed);
      break;
    default:
      break;
  }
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

void EffectPlay::Data::renderReveal(const Frame& f, double p) const {
  const int w = f.width, h = f.height;
  Spans spans(w);
  switch (effect) {
    case kBoxIn: {  // the old page is a centred box shrinking to nothing
      const int ix = scaled(p / 2, w), iy = scaled(p / 2, h);
      f.copyRows(0, iy, true);
      spans.add(0, ix);
      spans.add(w - ix, w);
      f.compose(iy, h - iy, spans);
      f.copyRows(std::max(h - iy, iy), h, true);
      return;
    }
    case kBoxOut: {
      const int ix = scaled((1 - p) / 2, w), iy = scaled((1 - p) / 2, h);
      f.copyRows(0, iy, false);
      spans.add(ix, w - ix);
      f.compose(iy, h - iy, spans);
      f.copyRows(std::max(h - iy, iy), h, false);
      return;
    }
    case kCircleIn:
    case kCircleOut: {
      const double full = std::hypot(w / 2.0, h / 2.0);
      const double r = effect == kCircleOut ? p * full : (1 - p) * full;
      for (int y = 0; y < h; ++y) {
        const auto [x0, x1] = circleRow(y, r, w, h);
        spans.clear();
        if (effect == kCircleOut) {
          spans.add(x0, x1);
        } else if (x0 < x1) {
          spans.add(0, x0);
          spans.add(x1, w);
        } else {
          spans.all();
        }
        f.compose(y, y + 1, spans);
      }
      return;
    }
    case kWipeUp:
    case kWipeDown: {
      const int rows = scaled(p, h);
      const int edge = effect == kWipeDown ? rows : h - rows;
      f.copyRows(0, edge, effect == kWipeDown);
      f.copyRows(edge, h, effect == kWipeUp);
      return;
    }
    case kWipeRight:
      spans.add(0, scaled(p, w));
      f.compose(0, h, spans);
      return;
    case kWipeLeft:
      spans.add(w - scaled(p, w), w);
      f.compose(0, h, spans);
      return;
    case kVerticalBlinds: {
      const int band = ceilDiv(w, kBlindCount), fill = scaled(p, band);
      for (int x = 0; x < w; x += band) spans.add(x, x + fill);
      f.compose(0, h, spans);
      return;
    }
    case kHorizontalBlinds: {
      const int band = ceilDiv(h, kBlindCount), fill = scaled(p, band);
      for (int y = 0; y < h; y += band) {
        f.copyRows(y, y + fill, true);
        f.copyRows(y + fill, y + band, false);
      }
      return;
    }
    case kCheckerboardAcross: {  // each square fills from its left; odd rows sit half a square on
      const int side = squareSide(QSize(w, h)), fill = scaled(p, side);
      for (int row = 0; row * side < h; ++row) {
        spans.clear();
        for (int x = (row & 1) ? -side / 2 : 0; x < w; x += side) spans.add(x, x + fill);
        f.compose(row * side, (row + 1) * side, spans);
      }
      return;
    }
    case kCheckerboardDown: {  // each square fills from its top; odd columns sit half a square down
      const int side = squareSide(QSize(w, h)), fill = scaled(p, side);
      for (int y = 0; y < h; ++y) {
        const bool even = y % side < fill, odd = (y + side / 2) % side < fill;
        spans.clear();
        for (int col = 0; col * side < w; ++col)
          if ((col & 1) ? odd : even) spans.add(col * side, (col + 1) * side);
        f.compose(y, y + 1, spans);
      }
      return;
    }
    case kRandomDissolve: {
      const int shown = scaled(p, int(ranks.size()));
      const int* rank = ranks.data();
      std::vector<quint32> mask(w);
      for (int y = 0; y < h; y += piece, rank += across) {
        fillMask(mask, rank, shown, piece);
        f.select(y, y + piece, mask.data());
      }
      return;
    }
    case kSplitVerticalIn: {
      const int edge = scaled(p / 2, w);
      spans.add(0, edge);
      spans.add(w - edge, w);
      f.compose(0, h, spans);
      return;
    }
    case kSplitVerticalOut: {
      const int edge = scaled((1 - p) / 2, w);
      spans.add(edge, w - edge);
      f.compose(0, h, spans);
      return;
    }
    case kSplitHorizontalIn: {
      const int edge = scaled(p / 2, h);
      f.copyRows(0, edge, true);
      f.copyRows(edge, h - edge, false);
      f.copyRows(std::max(h - edge, edge), h, true);
      return;
    }
    case kSplitHorizontalOut: {
      const int edge = scaled((1 - p) / 2, h);
      f.copyRows(0, edge, false);
      f.copyRows(edge, h - edge, true);
      f.copyRows(std::max(h - edge, edge), h, false);
      return;
    }
    case kStripsLeftDown:
    case kStripsLeftUp:
    case kStripsRightDown:
    case kStripsRightUp: {
      // Blocks turn new in diagonal steps from one corner; step k holds the blocks whose
      // distance in blocks from that corner is k.
      const int block = stripBlock(QSize(w, h));
      const int nx = ceilDiv(w, block), ny = ceilDiv(h, block);
      const int steps = int(p * (nx + ny - 1));
      const bool fromRight = effect == kStripsLeftDown || effect == kStripsLeftUp;
      const bool fromBottom = effect == kStripsLeftUp || effect == kStripsRightUp;
      for (int j = 0; j < ny; ++j) {
        const int reach = steps - (fromBottom ? ny - 1 - j : j);  // blocks new in this row
        spans.clear();
        if (reach > 0) {
          if (fromRight)
            spans.add((nx - reach) * block, w);
          else
            spans.add(0, reach * block);
        }
        f.compose(j * block, (j + 1) * block, spans);
      }
      return;
    }
    case kRandomBarsHorizontal: {
      const int shown = scaled(p, int(ranks.size()));
      for (int bar = 0; bar < int(ranks.size()); ++bar)
        f.copyRows(bar * piece, (bar + 1) * piece, ranks[bar] < shown);
      return;
    }
    case kRandomBarsVertical: {
      const int shown = scaled(p, int(ranks.size()));
      std::vector<quint32> mask(w);
      fillMask(mask, ranks.data(), shown, piece);
      f.select(0, h, mask.data());
      return;
    }
    default:
      f.blend(int(std::lround(p * 256)));
      return;
  }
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
    d_->renderReveal(f, progress);
  } else {  // pages of another size than the play's: orders made for them, the same seed
    Data resized = *d_;
    resized.prepare(size);
    resized.renderReveal(f, progress);
  }
}

QImage Effect(int n, const QImage& from, const QImage& to, double progress, quint32 seed) {
  QImage out;
  EffectPlay(n, from.size(), seed).render(from, to, progress, out);
  return out;
}
