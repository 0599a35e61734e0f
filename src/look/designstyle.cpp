/*
 * Supplies a proxy style that, when the design scale is not 1, multiplies a fixed set of the base
 * style's size metrics by that scale and replaces the arrows of scroll bar step buttons, drop-down
 * lists and folder tree branches with triangles from drawDesignArrow. Each override checks the
 * scale first and hands everything to the base style when it is exactly 1. The scroll bar and
 * drop-down overrides give the base style a copy of the option with the arrow parts removed, then
 * draw those parts on top.
 */
#include "look/designstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "look/designscale.h"

int DesignScaleStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                  const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  const double scale = designScale();
  if (scale == 1.0) return base;
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_ScrollBarExtent:
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
    case PM_SmallIconSize:
    case PM_ListViewIconSize:
    case PM_TreeViewIndentation:
      // Rounded to the nearest pixel: a base of 13 at scale 1.8 gives 23.4, so 23.
      return int(std::lround(base * scale));
    // Every other metric, such as frame widths and margins, keeps the base style's value.
    default:
      return base;
  }
}

void drawDesignArrow(QPainter* painter, const QRect& box, Qt::ArrowType direction,
                     const QColor& colour) {
  // Never smaller than the design scale makes it: the style's own boxes for some arrows (a
  // drop-down list's) do not grow with the scale.
  const double half = std::max(std::min(box.width(), box.height()) * 0.22, 4.0 * designScale());
  const QPointF c = QRectF(box).center();
  // Each triangle is twice half across its base and half deep, centred on the box: a 16-pixel box
  // gives 0.22 × 16 = 3.52, raised to 4 at scale 1, so 8 across and 4 deep.
  QPolygonF arrow;
  switch (direction) {
    case Qt::UpArrow:
      arrow << QPointF(c.x() - half, c.y() + half / 2) << QPointF(c.x() + half, c.y() + half / 2)
            << QPointF(c.x(), c.y() - half / 2);
      break;
    case Qt::DownArrow:
      arrow << QPointF(c.x() - half, c.y() - half / 2) << QPointF(c.x() + half, c.y() - half / 2)
            << QPointF(c.x(), c.y() + half / 2);
      break;
    case Qt::LeftArrow:
      arrow << QPointF(c.x() + half / 2, c.y() - half) << QPointF(c.x() + half / 2, c.y() + half)
            << QPointF(c.x() - half / 2, c.y());
      break;
    // RightArrow and every other direction land here and point right.
    default:
      arrow << QPointF(c.x() - half / 2, c.y() - half) << QPointF(c.x() - half / 2, c.y() + half)
            << QPointF(c.x() + half / 2, c.y());
      break;
  }
  // Saved and restored so the caller's pen, brush and antialiasing stay as they were.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawPolygon(arrow);
  painter->restore();
}

namespace {

// A scroll bar's step button: the button's face and edge, and the arrow at the design scale.
void drawStepButton(QPainter* painter, const QRect& box, Qt::ArrowType direction,
                    const QStyleOption& option, bool pressed) {
  const QPalette& p = option.palette;
  painter->fillRect(box, pressed ? p.color(QPalette::Midlight) : p.color(QPalette::Button));
  painter->setPen(p.color(QPalette::Mid));
  // Shrunk by one pixel on the right and bottom so the outline falls inside the box.
  painter->drawRect(box.adjusted(0, 0, -1, -1));
  const bool enabled = option.state.testFlag(QStyle::State_Enabled);
  drawDesignArrow(painter, box, direction,
                  p.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
}

}  // namespace

void DesignScaleStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const {
  if (designScale() == 1.0)
    return QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control == CC_ScrollBar) {
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
      // The copy drops both step buttons, so the base style draws only the groove and the slider
      // and the buttons are not drawn twice.
      QStyleOptionSlider rest = *bar;
      rest.subControls &= ~(SC_ScrollBarAddLine | SC_ScrollBarSubLine);
      QProxyStyle::drawComplexControl(control, &rest, painter, widget);
      const bool across = bar->orientation == Qt::Horizontal;
      const QRect sub = subControlRect(control, bar, SC_ScrollBarSubLine, widget);
      const QRect add = subControlRect(control, bar, SC_ScrollBarAddLine, widget);
      // A step button shows pressed only while the bar is sunken and that button is the active
      // part.
      const bool pressed = bar->state.testFlag(State_Sunken);
      drawStepButton(painter, sub, across ? Qt::LeftArrow : Qt::UpArrow, *bar,
                     pressed && bar->activeSubControls.testFlag(SC_ScrollBarSubLine));
      drawStepButton(painter, add, across ? Qt::RightArrow : Qt::DownArrow, *bar,
                     pressed && bar->activeSubControls.testFlag(SC_ScrollBarAddLine));
      return;
    }
  }
  if (control == CC_ComboBox) {
    if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
      QStyleOptionComboBox rest = *box;
      // The base style draws the frame and the text without its arrow; ours goes into the arrow's
      // rectangle.
      rest.subControls &= ~SubControls(SC_ComboBoxArrow);
      QProxyStyle::drawComplexControl(control, &rest, painter, widget);
      const QRect arrow = subControlRect(control, box, SC_ComboBoxArrow, widget);
      drawDesignArrow(painter, arrow, Qt::DownArrow, box->palette.color(QPalette::ButtonText));
      return;
    }
  }
  // Reached for other controls and when the option is not of the expected type.
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// The folder tree's open and closed marks.
void DesignScaleStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  // Only the branch marks of items that have children are redrawn; leaf branches stay with the
  // base style.
  if (designScale() == 1.0 || element != PE_IndicatorBranch ||
      !option->state.testFlag(State_Children))
    return QProxyStyle::drawPrimitive(element, option, painter, widget);
  // The arrow sits in a square the size of the rectangle's shorter side, centred on it.
  const int side = std::min(option->rect.width(), option->rect.height());
  const QRect box(option->rect.center() - QPoint(side / 2, side / 2), QSize(side, side));
  drawDesignArrow(painter, box, option->state.testFlag(State_Open) ? Qt::DownArrow : Qt::RightArrow,
                  option->palette.color(QPalette::Text));
}

void useDesignScaleStyle() {
  QApplication::setStyle(new DesignScaleStyle);  // the application owns it
}
