/*
 * A proxy style that scales indicators, label spacing, scroll bars, sliders and small icons by
 * designScale, rounding to the nearest pixel; every other metric, and all metrics at scale 1, keep
 * the base style's value.
 */
#include "platform/designstyle.h"

#include <QApplication>
#include <cmath>

#include "platform/designscale.h"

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
      // For example, a base of 13 at scale 1.5 gives 19.5, rounded to 20.
      return int(std::lround(base * scale));
    default:
      return base;
  }
}

void useDesignScaleStyle() {
  QApplication::setStyle(new DesignScaleStyle);  // the application owns it
}
