#pragma once
// The eight ways a picture can be laid on its grid: turned by quarters, mirrored or both. Each
// is written as an optional exchange of the axes (a transpose) followed by optional mirrors
// of the result's columns and rows, which is also how a JPEG's blocks and their coefficients
// are moved, so one description serves the pixels and the coefficients alike.

#include <QImageIOHandler>
#include <QSize>

struct PixelTransform {
  bool swapAxes = false;  // the result's column x is the source's row x
  bool mirrorX = false;   // then the columns are taken from the right
  bool mirrorY = false;   // then the rows are taken from the bottom

  static constexpr PixelTransform none() { return {}; }
  static constexpr PixelTransform clockwise() { return {true, true, false}; }
  static constexpr PixelTransform anticlockwise() { return {true, false, true}; }

  QSize sizeAfter(QSize size) const { return swapAxes ? size.transposed() : size; }

  // This transform done after first.
  constexpr PixelTransform after(PixelTransform first) const {
    // As a matrix on (x, y), first the exchange, then the signs of the rows.
    const Matrix a = matrix(), b = first.matrix();
    const Matrix m{a.xx * b.xx + a.xy * b.yx, a.xx * b.xy + a.xy * b.yy, a.yx * b.xx + a.yy * b.yx,
                   a.yx * b.xy + a.yy * b.yy};
    if (m.xx == 0) return {true, m.xy < 0, m.yx < 0};
    return {false, m.xx < 0, m.yy < 0};
  }

  // What Qt's image handlers call a transformation: mirror, flip, then a clockwise quarter.
  static constexpr PixelTransform fromQt(QImageIOHandler::Transformations t) {
    PixelTransform result;
    if (t.testFlag(QImageIOHandler::TransformationMirror))
      result = PixelTransform{false, true, false};
    if (t.testFlag(QImageIOHandler::TransformationFlip))
      result = PixelTransform{false, false, true}.after(result);
    if (t.testFlag(QImageIOHandler::TransformationRotate90)) result = clockwise().after(result);
    return result;
  }

  // Where the source's pixel (x, y) of a picture of size lands.
  constexpr void map(int& x, int& y, QSize size) const {
    const QSize out = swapAxes ? size.transposed() : size;
    if (swapAxes) std::swap(x, y);
    if (mirrorX) x = out.width() - 1 - x;
    if (mirrorY) y = out.height() - 1 - y;
  }

  friend constexpr bool operator==(PixelTransform, PixelTransform) = default;

 private:
  struct Matrix {
    int xx, xy, yx, yy;
  };
  constexpr Matrix matrix() const {
    const int sx = mirrorX ? -1 : 1, sy = mirrorY ? -1 : 1;
    return swapAxes ? Matrix{0, sx, sy, 0} : Matrix{sx, 0, 0, sy};
  }
};
