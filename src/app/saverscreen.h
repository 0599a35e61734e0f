#pragma once
// One monitor's share of the screen saver's show: the border colour around the slide area, the
// slide composed for that area, and the page-enter effect that brings in the next one, timed
// by the clock the caller reads. Frames are drawn whole from (old, new, progress), so one that
// is never put on the screen leaves nothing behind.

#include <QColor>
#include <QImage>
#include <QRect>
#include <memory>
#include <optional>

#include "pageview/effects.h"
#include "pageview/pagetext.h"
#include "slide/slideimage.h"

class SaverScreen {
 public:
  // area: the part of the window this screen fills, in window coordinates. seed: where the
  // random choices of its effects start.
  SaverScreen(QRect area, QColor border, QColor surround, quint32 seed);
  ~SaverScreen();

  QRect area() const { return area_; }
  // The slide area, in window coordinates.
  QRect slideRect() const { return slideRect_.translated(area_.topLeft()); }
  // The screen the composer lays the slide out for.
  ScreenGeometry geometry() const;

  // Brings in the composed slide bitmap (drawn at the slide area's top-left corner on the
  // surround colour) with the effect, or at once. nowMs: the clock, in milliseconds.
  void show(const QImage& slide, std::optional<PageEffect> effect, qint64 nowMs);
  bool playing() const { return play_ != nullptr; }
  // The slide area at nowMs: a frame of the effect while one plays, which ends once its time
  // is up.
  const QImage& slideFrame(qint64 nowMs);
  // The whole area at nowMs: the slide area framed in the border colour.
  QImage areaFrame(qint64 nowMs);

 private:
  QImage pageOf(const QImage& slide) const;

  QRect area_;
  QRect slideRect_;  // in the area's coordinates
  QColor border_;
  QColor surround_;
  quint32 seed_;
  quint32 plays_ = 0;
  QImage page_;  // the slide on show, the slide area's size
  QImage from_;  // the slide an effect starts from
  QImage frame_;
  std::unique_ptr<EffectPlay> play_;
  qint64 playStart_ = 0;
  qint64 playMs_ = 0;
};
