/*
 * Lays the added pieces out as cells, in rows up to 1200 pixels wide, each cell showing its image
 * twice over a caption strip. render measures every cell with cellSize and places cells left to
 * right, starting a new row when the next cell would pass the width. It sizes the sheet to the
 * last row, then paints each cell with drawCell. drawCell works out the same zoom and cellSize
 * again, so the painted cell fills exactly the space render kept for it.
 */
#include "sheet.h"

#include <QFontMetrics>
#include <QPainter>

#include "drawing.h"

namespace {

constexpr int kWidth = 1200, kGap = 12, kCaption = 16;
const QColor kPanelNavy(0, 0, 0x80);

// Images no larger than 64 on both sides are shown three times larger; all others are shown at
// their own size.
int zoomFor(const QImage& image) {
  return image.width() <= 64 && image.height() <= 64 ? 3 : 1;
}

QString captionFor(const QString& name, const QImage& image) {
  const int zoom = zoomFor(image);
  return zoom > 1 ? QStringLiteral("%1 (x%2)").arg(name).arg(zoom) : name;
}

QSize cellSize(const QString& name, const QImage& image) {
  const QSize shown = image.size() * zoomFor(image);
  const int text = QFontMetrics(artFont(11, false)).horizontalAdvance(captionFor(name, image));
  // The width fits two images with gaps, or the caption if that is wider. For example, a 32 x 32
  // image at zoom 3 needs 2 * 96 + 48 = 240 by 96 + 24 + 16 = 136.
  return {std::max(2 * shown.width() + 4 * kGap, text + 2 * kGap),
          shown.height() + 2 * kGap + kCaption};
}

// The piece on navy on the left half, on white on the right, its name in a strip below.
// Small pieces are enlarged without smoothing, so their pixels can be judged.
void drawCell(QPainter& p, QPoint at, const QString& name, const QImage& image) {
  const QSize shown = image.size() * zoomFor(image), cell = cellSize(name, image);
  const int half = cell.width() / 2, pictures = cell.height() - kCaption;
  p.fillRect(QRect(at, QSize(half, pictures)), kPanelNavy);
  p.fillRect(QRect(at + QPoint(half, 0), QSize(cell.width() - half, pictures)), Qt::white);
  // Each copy is centred in its half and placed kGap below the top of the cell.
  p.drawImage(QRect(at + QPoint((half - shown.width()) / 2, kGap), shown), image);
  p.drawImage(QRect(at + QPoint(half + (half - shown.width()) / 2, kGap), shown), image);
  p.fillRect(QRect(at + QPoint(0, pictures), QSize(cell.width(), kCaption)),
             QColor(0x30, 0x30, 0x30));
  p.setPen(Qt::white);
  p.setFont(artFont(11, false));
  p.drawText(QRect(at + QPoint(kGap, pictures), QSize(cell.width() - kGap, kCaption)),
             Qt::AlignLeft | Qt::AlignVCenter, captionFor(name, image));
}

}  // namespace

QImage ContactSheet::render() const {
  // Lay the cells out in rows, left to right.
  std::vector<QPoint> places;
  int x = 0, y = 0, rowHeight = 0;
  for (const Piece& piece : pieces_) {
    const QSize cell = cellSize(piece.name, piece.image);
    // The x > 0 test lets a cell wider than kWidth still start a row instead of wrapping again.
    if (x > 0 && x + cell.width() > kWidth) {
      x = 0;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += cell.width() + kGap;
    rowHeight = std::max(rowHeight, cell.height());
  }
  // The sheet ends at the bottom of the last row; cells never overlap because every step adds
  // kGap.
  QImage sheet(kWidth, y + rowHeight, QImage::Format_RGB32);
  sheet.fill(QColor(0x60, 0x60, 0x60));
  QPainter p(&sheet);
  for (size_t i = 0; i < pieces_.size(); ++i)
    drawCell(p, places[i], pieces_[i].name, pieces_[i].image);
  return sheet;
}
