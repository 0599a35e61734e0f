#pragma once
// The desktop's widget style with the parts it sizes itself (the tick boxes and round buttons,
// their gaps, scroll bars, sliders and small icons) at the screen's design scale, so that they
// grow with the text beside them. At scale 1 it is the desktop's style unchanged.

#include <QProxyStyle>

class DesignScaleStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

// Puts the style on the application: call once, after the application is made.
void useDesignScaleStyle();
