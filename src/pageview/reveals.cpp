#include "pageview/reveals.h"

#include <cmath>
#include <random>

namespace {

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

// Rows inside the box [iy, h - iy) take the spans; the rows above and below are whole.
void drawBox(const Frame& f, int iy, const Spans& spans, bool outsideNew) {
  f.copyRows(0, iy, outsideNew);
  f.compose(iy, f.height - iy, spans);
  f.copyRows(std::max(f.height - iy, iy), f.height, outsideNew);
}

void boxIn(const Frame& f, double p, const RevealOrder&) {  // the old page shrinks to nothing
  const int ix = scaled(p / 2, f.width), iy = scaled(p / 2, f.height);
  Spans spans(f.width);
  spans.add(0, ix);
  spans.add(f.width - ix, f.width);
  drawBox(f, iy, spans, true);
}

void boxOut(const Frame& f, double p, const RevealOrder&) {
  const int ix = scaled((1 - p) / 2, f.width), iy = scaled((1 - p) / 2, f.height);
  Spans spans(f.width);
  spans.add(ix, f.width - ix);
  drawBox(f, iy, spans, false);
}

double halfDiagonal(const Frame& f) {
  return std::hypot(f.width / 2.0, f.height / 2.0);
}

void circleIn(const Frame& f, double p, const RevealOrder&) {  // the old page inside the circle
  const double r = (1 - p) * halfDiagonal(f);
  Spans spans(f.width);
  for (int y = 0; y < f.height; ++y) {
    const auto [x0, x1] = circleRow(y, r, f.width, f.height);
    spans.clear();
    if (x0 < x1) {
      spans.add(0, x0);
      spans.add(x1, f.width);
    } else {
      spans.all();
    }
    f.compose(y, y + 1, spans);
  }
}

void circleOut(const Frame& f, double p, const RevealOrder&) {  // the new page inside the circle
  const double r = p * halfDiagonal(f);
  Spans spans(f.width);
  for (int y = 0; y < f.height; ++y) {
    const auto [x0, x1] = circleRow(y, r, f.width, f.height);
    spans.clear();
    spans.add(x0, x1);
    f.compose(y, y + 1, spans);
  }
}

void wipeUp(const Frame& f, double p, const RevealOrder&) {
  const int edge = f.height - scaled(p, f.height);
  f.copyRows(0, edge, false);
  f.copyRows(edge, f.height, true);
}

void wipeDown(const Frame& f, double p, const RevealOrder&) {
  const int edge = scaled(p, f.height);
  f.copyRows(0, edge, true);
  f.copyRows(edge, f.height, false);
}

void wipeRight(const Frame& f, double p, const RevealOrder&) {
  Spans spans(f.width);
  spans.add(0, scaled(p, f.width));
  f.compose(0, f.height, spans);
}

void wipeLeft(const Frame& f, double p, const RevealOrder&) {
  Spans spans(f.width);
  spans.add(f.width - scaled(p, f.width), f.width);
  f.compose(0, f.height, spans);
}

void verticalBlinds(const Frame& f, double p, const RevealOrder&) {
  const int band = ceilDiv(f.width, kBlindCount), fill = scaled(p, band);
  Spans spans(f.width);
  for (int x = 0; x < f.width; x += band) spans.add(x, x + fill);
  f.compose(0, f.height, spans);
}

void horizontalBlinds(const Frame& f, double p, const RevealOrder&) {
  const int band = ceilDiv(f.height, kBlindCount), fill = scaled(p, band);
  for (int y = 0; y < f.height; y += band) {
    f.copyRows(y, y + fill, true);
    f.copyRows(y + fill, y + band, false);
  }
}

// Each square fills from its left; odd rows sit half a square on.
void checkerboardAcross(const Frame& f, double p, const RevealOrder&) {
  const int side = squareSide(QSize(f.width, f.height)), fill = scaled(p, side);
  Spans spans(f.width);
  for (int row = 0; row * side < f.height; ++row) {
    spans.clear();
    for (int x = (row & 1) ? -side / 2 : 0; x < f.width; x += side) spans.add(x, x + fill);
    f.compose(row * side, (row + 1) * side, spans);
  }
}

// Each square fills from its top; odd columns sit half a square down. Rows are written in runs
// where the even and the odd columns stay as they are.
void checkerboardDown(const Frame& f, double p, const RevealOrder&) {
  const int side = squareSide(QSize(f.width, f.height)), fill = scaled(p, side);
  const auto evenNew = [&](int y) { return y % side < fill; };
  const auto oddNew = [&](int y) { return (y + side / 2) % side < fill; };
  Spans spans(f.width);
  for (int y = 0, end; y < f.height; y = end) {
    const bool even = evenNew(y), odd = oddNew(y);
    for (end = y + 1; end < f.height && evenNew(end) == even && oddNew(end) == odd;) ++end;
    spans.clear();
    for (int col = 0; col * side < f.width; ++col)
      if ((col & 1) ? odd : even) spans.add(col * side, (col + 1) * side);
    f.compose(y, end, spans);
  }
}

RevealOrder dissolveOrder(QSize size, quint32 seed) {
  RevealOrder order;
  order.piece = dissolveCell(size);
  order.across = ceilDiv(std::max(size.width(), 1), order.piece);
  order.ranks =
      shuffledRanks(order.across * ceilDiv(std::max(size.height(), 1), order.piece), seed);
  return order;
}

void randomDissolve(const Frame& f, double p, const RevealOrder& order) {
  const int shown = scaled(p, int(order.ranks.size()));
  const int* rank = order.ranks.data();
  std::vector<quint32> mask(f.width);
  for (int y = 0; y < f.height; y += order.piece, rank += order.across) {
    fillMask(mask, rank, shown, order.piece);
    f.select(y, y + order.piece, mask.data());
  }
}

void splitVerticalIn(const Frame& f, double p, const RevealOrder&) {
  const int edge = scaled(p / 2, f.width);
  Spans spans(f.width);
  spans.add(0, edge);
  spans.add(f.width - edge, f.width);
  f.compose(0, f.height, spans);
}

void splitVerticalOut(const Frame& f, double p, const RevealOrder&) {
  const int edge = scaled((1 - p) / 2, f.width);
  Spans spans(f.width);
  spans.add(edge, f.width - edge);
  f.compose(0, f.height, spans);
}

// Rows [edge, h - edge) from one page, the rows above and below from the other.
void splitRows(const Frame& f, int edge, bool middleNew) {
  f.copyRows(0, edge, !middleNew);
  f.copyRows(edge, f.height - edge, middleNew);
  f.copyRows(std::max(f.height - edge, edge), f.height, !middleNew);
}

void splitHorizontalIn(const Frame& f, double p, const RevealOrder&) {
  splitRows(f, scaled(p / 2, f.height), false);
}

void splitHorizontalOut(const Frame& f, double p, const RevealOrder&) {
  splitRows(f, scaled((1 - p) / 2, f.height), true);
}

// Blocks turn new in diagonal steps from one corner; step k holds the blocks whose distance in
// blocks from that corner is k.
void strips(const Frame& f, double p, bool fromRight, bool fromBottom) {
  const int block = stripBlock(QSize(f.width, f.height));
  const int nx = ceilDiv(f.width, block), ny = ceilDiv(f.height, block);
  const int steps = int(p * (nx + ny - 1));
  Spans spans(f.width);
  for (int j = 0; j < ny; ++j) {
    const int reach = steps - (fromBottom ? ny - 1 - j : j);  // blocks new in this row
    spans.clear();
    if (reach > 0) {
      if (fromRight)
        spans.add((nx - reach) * block, f.width);
      else
        spans.add(0, reach * block);
    }
    f.compose(j * block, (j + 1) * block, spans);
  }
}

// The strips are named for the way they travel: "left down" starts at the top right.
void stripsLeftDown(const Frame& f, double p, const RevealOrder&) {
  strips(f, p, true, false);
}
void stripsLeftUp(const Frame& f, double p, const RevealOrder&) {
  strips(f, p, true, true);
}
void stripsRightDown(const Frame& f, double p, const RevealOrder&) {
  strips(f, p, false, false);
}
void stripsRightUp(const Frame& f, double p, const RevealOrder&) {
  strips(f, p, false, true);
}

RevealOrder horizontalBarOrder(QSize size, quint32 seed) {
  RevealOrder order;
  order.piece = barThickness(size);
  order.ranks = shuffledRanks(ceilDiv(std::max(size.height(), 1), order.piece), seed);
  return order;
}

RevealOrder verticalBarOrder(QSize size, quint32 seed) {
  RevealOrder order;
  order.piece = barThickness(size);
  order.ranks = shuffledRanks(ceilDiv(std::max(size.width(), 1), order.piece), seed);
  return order;
}

void randomBarsHorizontal(const Frame& f, double p, const RevealOrder& order) {
  const int bars = int(order.ranks.size()), shown = scaled(p, bars);
  for (int bar = 0; bar < bars; ++bar)
    f.copyRows(bar * order.piece, (bar + 1) * order.piece, order.ranks[bar] < shown);
}

void randomBarsVertical(const Frame& f, double p, const RevealOrder& order) {
  const int shown = scaled(p, int(order.ranks.size()));
  std::vector<quint32> mask(f.width);
  fillMask(mask, order.ranks.data(), shown, order.piece);
  f.select(0, f.height, mask.data());
}

// In the order of their numbers.
constexpr Reveal kReveals[] = {
    {"box in", boxIn, nullptr},
    {"box out", boxOut, nullptr},
    {"circle in", circleIn, nullptr},
    {"circle out", circleOut, nullptr},
    {"wipe up", wipeUp, nullptr},
    {"wipe down", wipeDown, nullptr},
    {"wipe right", wipeRight, nullptr},
    {"wipe left", wipeLeft, nullptr},
    {"vertical blinds", verticalBlinds, nullptr},
    {"horizontal blinds", horizontalBlinds, nullptr},
    {"checkerboard across", checkerboardAcross, nullptr},
    {"checkerboard down", checkerboardDown, nullptr},
    {"random dissolve", randomDissolve, dissolveOrder},
    {"split vert. in", splitVerticalIn, nullptr},
    {"split vert. out", splitVerticalOut, nullptr},
    {"split horiz. in", splitHorizontalIn, nullptr},
    {"split horiz. out", splitHorizontalOut, nullptr},
    {"strips left down", stripsLeftDown, nullptr},
    {"strips left up", stripsLeftUp, nullptr},
    {"strips right down", stripsRightDown, nullptr},
    {"strips right up", stripsRightUp, nullptr},
    {"random bars horiz.", randomBarsHorizontal, horizontalBarOrder},
    {"random bars vert.", randomBarsVertical, verticalBarOrder},
};
static_assert(std::size(kReveals) == kRevealCount);

}  // namespace

const Reveal& reveal(int n) {
  return kReveals[n];
}
