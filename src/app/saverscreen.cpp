/*
 * Holds one area's current page and, while an effect plays, the page it leaves: show swaps the
 * pages and starts the effect, and slideFrame or areaFrame render by elapsed time, dropping the
 * effect once its time is up.
 */
#include "app/saverscreen.h"

#include <QPainter>
#include <algorithm>

#include "app/saverlayout.h"
#include "core/layout.h"
#include "core/twips.h"

namespace {

constexpr double kMaxEffectSeconds = 60.0;  // as the page view allows

}  // namespace

SaverScreen::SaverScreen(QRect area, QColor border, QColor surround, quint32 seed)
    : area_(area),
      slideRect_(saverSlideRect(area.size())),
      border_(border),
      surround_(surround),
      seed_(seed),
      page_(pageOf(QImage())) {}

SaverScreen::~SaverScreen() = default;

ScreenGeometry SaverScreen::geometry() const {
  return {pixelsToTwips(area_.width()), pixelsToTwips(area_.height()), layout::kMarginX,
          layout::kMarginY};
}

QImage SaverScreen::pageOf(const QImage& slide) const {
  // expandedTo keeps the page at least 1 x 1, so an empty slide area still gives an image to draw
  // into.
  QImage page(slideRect_.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  page.fill(surround_);
  if (!slide.isNull()) {
    QPainter painter(&page);
    painter.drawImage(0, 0, slide);
  }
  return page;
}

void SaverScreen::show(const QImage& slide, std::optional<PageEffect> effect, qint64 nowMs) {
  // A play still under way ends here: the next one starts from the slide it was bringing in.
  play_.reset();
  QImage previous = std::move(page_);
  page_ = pageOf(slide);
  // With no effect or zero seconds the new page shows at once and nothing plays.
  if (!effect || effect->seconds <= 0.0) return;
  from_ = std::move(previous);
  // Each play seeds from the screen's seed plus a multiple of the play count, so successive plays
  // get different seeds.
  play_ = std::make_unique<EffectPlay>(effect->transition, page_.size(), seed_ + 7919u * ++plays_);
  playMs_ = qint64(std::min(effect->seconds, kMaxEffectSeconds) * 1000.0);
  playStart_ = nowMs;
}

const QImage& SaverScreen::slideFrame(qint64 nowMs) {
  if (!play_) return page_;
  // E.g. 500 ms into a 2000 ms play gives progress 0.25.
  const double progress = double(nowMs - playStart_) / double(playMs_);
  if (progress >= 1.0) {
    play_.reset();
    from_ = QImage();
    frame_ = QImage();
    return page_;
  }
  play_->render(from_, page_, progress, frame_);
  return frame_;
}

QImage SaverScreen::areaFrame(qint64 nowMs) {
  QImage frame(area_.size(), QImage::Format_RGB32);
  frame.fill(border_);
  QPainter painter(&frame);
  painter.drawImage(slideRect_.topLeft(), slideFrame(nowMs));
  return frame;
}
