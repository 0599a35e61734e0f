#pragma once
// The frame an effect writes: rows of the old page, the new page and the output, and the few
// ways a reveal fills them. Every frame is written straight into the output rows: a reveal says,
// row by row, which intervals of columns show the new page, and those intervals are copied from
// the new page and the gaps from the old one.

#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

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
  void compose(int y0, int y1, const Spans& spans) const;
  // Rows y0..y1-1 whole from one page.
  void copyRows(int y0, int y1, bool fromNew) const;
  // Rows y0..y1-1 picked pixel by pixel: mask all ones for the new page, zero for the old.
  void select(int y0, int y1, const quint32* mask) const;
  // Every row mixed; weight of the new page, 0 to 256.
  void blend(int weight) const;
  // After the last row: the rows are written around the cache, and this makes them visible to
  // whoever reads the frame next, on any thread.
  void finish() const;
};

// A row mask from ranks of pieces `piece` columns wide: all ones where rank < shown.
void fillMask(std::vector<quint32>& mask, const int* rank, int shown, int piece);
