/*
 * Places the loupe. pictureRectOnSlide repeats the composers' twip arithmetic to find where the
 * slide shows the picture, and loupeOrigin maps the pointer through that rectangle onto the
 * picture's own pixels. Loupe asks its reader for the whole picture and shows it only if the
 * answer is for the path still wanted.
 */
#include "slide/loupe.h"

#include "core/twips.h"
#include "slide/composition.h"

namespace {
QSize twipsOf(QSize pixels) {
  return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}
QRect pixelRect(QPoint offsetTwips, QSize sizeTwips) {
  return {QPoint(twipsToPixels(offsetTwips.x()), twipsToPixels(offsetTwips.y())),
          QSize(twipSizeToPixels(sizeTwips.width()), twipSizeToPixels(sizeTwips.height()))};
}
}  // namespace

QRect pictureRectOnSlide(QSize pictureSize, const SlideLook& look) {
  const QSize picture = twipsOf(pictureSize);
  if (!look.stretch) {
    const NaturalPlan plan = planNatural(picture, naturalCanvasTwips(look.geometry));
    // HandOverToFitted falls through to the fitted placement; a CopyFile picture fills the whole
    // area, so it starts at the origin.
    if (plan.mode != NaturalMode::HandOverToFitted)
      return {plan.mode == NaturalMode::Centre ? pixelRect(plan.offset, {}).topLeft() : QPoint(),
              pictureSize};
  }
  const Placement placement = fitPicture(picture, fittedCanvasTwips(look.geometry));
  return pixelRect(placement.offset, placement.size);
}

QPoint loupeOrigin(QPoint pointer, QRect onSlide, QSize pictureSize, qreal ratio) {
  if (onSlide.isEmpty() || pictureSize.isEmpty()) return {};
  // The picture's point under the pointer, kept inside the picture.
  const double u = double(pointer.x() - onSlide.x()) * pictureSize.width() / onSlide.width();
  const double v = double(pointer.y() - onSlide.y()) * pictureSize.height() / onSlide.height();
  const int x = qBound(0, int(u), pictureSize.width() - 1);
  const int y = qBound(0, int(v), pictureSize.height() - 1);
  // Take a picture 4000 pixels wide, shown 1000 wide at x 100, with the pointer at 600 and ratio
  // 1. Then u is 2000, so the picture's left edge goes to 600 - 2000 = -1400.
  return QPoint(qRound(pointer.x() * ratio) - x, qRound(pointer.y() * ratio) - y);
}

Loupe::Loupe(MainView& view) : view_(view) {
  connect(&reader_, &PictureReader::pictureRead, this, &Loupe::pictureRead);
}

void Loupe::open(const QString& path, QSize pictureSize, const SlideLook& look) {
  wanted_ = true;
  path_ = path;
  onSlide_ = pictureRectOnSlide(pictureSize, look);
  surround_ = QColor::fromRgb(look.surround);
  view_.setWaitCursor(true);
  reader_.read(path, QSize());  // whole: its own pixels
}

void Loupe::close() {
  if (!wanted_) return;
  wanted_ = false;
  reader_.cancel();
  view_.setWaitCursor(false);
  view_.hideLoupe();
}

void Loupe::pictureRead(const QString& path, const QImage& picture) {
  if (!wanted_ || path != path_) return;
  view_.setWaitCursor(false);
  if (picture.isNull()) {  // beyond the budget, or gone: the fitted slide stays
    wanted_ = false;
    return;
  }
  view_.showLoupe(picture, onSlide_, surround_);
}
