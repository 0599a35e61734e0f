#include "sheet.h"

#include <QPainter>

#include "drawing.h"

namespace {

constexpr int kWidth = 1200, kGap = 12, kCaption = 16;
const QColor kPanelNavy(0, 0, 0x80);

int zoomFor(const QImage& image) {
  return image.width() <= 64 && image.height() <= 64 ? 3 : 1;
}

QSize cellSize(const QImage& image) {
  const int zoom = zoomFor(image);
  const QSize shown = image.size() * zoom;
  return {2 * shown.width() + 3 * kGap, shown.height() + 2 * kGap + kCaption};
}

void drawCell(QPainter& p, QPoint at, const QString& name, const QImage& image) {
  const int zoom = zoomFor(image);
  const QSize shown = image.size() * zoom, cell = cellSize(image);
  p.fillRect(QRect(at, QSize(cell.width() / 2, cell.height())), kPanelNavy);
  p.fillRect(QRect(at + QPoint(cell.width() / 2, 0),
                   QSize(cell.width() - cell.width() / 2, cell.height())),
             Qt::white);
  p.drawImage(QRect(at + QPoint(kGap, kGap), shown), image);
  p.drawImage(QRect(at + QPoint(cell.width() / 2 + kGap / 2, kGap), shown), image);
  p.setPen(Qt::white);
  p.setFont(artFont(11, false));
  const QString caption = zoom > 1 ? QStringLiteral("%1  (x%2)").arg(name).arg(zoom) : name;
  p.drawText(QRect(at + QPoint(kGap, shown.height() + kGap), QSize(cell.width(), kCaption)),
             Qt::AlignLeft | Qt::AlignVCenter, caption);
}

}  // namespace

QImage ContactSheet::render() const {
  // Lay the cells out in rows, left to right.
  std::vector<QPoint> places;
  int x = 0, y = 0, rowHeight = 0;
  for (const Piece& piece : pieces_) {
    const QSize cell = cellSize(piece.image);
    if (x > 0 && x + cell.width() > kWidth) {
      x = 0;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    places.push_back({x, y});
    x += cell.width() + kGap;
    rowHeight = std::max(rowHeight, cell.height());
  }
  QImage sheet(kWidth, y + rowHeight, QImage::Format_RGB32);
  sheet.fill(QColor(0x60, 0x60, 0x60));
  QPainter p(&sheet);
  for (size_t i = 0; i < pieces_.size(); ++i)
    drawCell(p, places[i], pieces_[i].name, pieces_[i].image);
  return sheet;
}
