#pragma once
// The desktop's widget style with the parts it sizes itself (the tick boxes and round buttons,
// their gaps, scroll bars, sliders and small icons) at the screen's design scale, so that they
// grow with the text beside them, and the arrows of scroll bars, drop-down lists and folder
// trees drawn by us at that scale (the desktop's style draws them at a fixed size). At scale 1
// it is the desktop's style unchanged.

#include <QProxyStyle>

class DesignScaleStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// A solid arrow pointing this way, as large as a little under half the box's shorter side,
// centred in it.
void drawDesignArrow(QPainter* painter, const QRect& box, Qt::ArrowType direction,
                     const QColor& colour);

// Puts the style on the application: call once, after the application is made.
void useDesignScaleStyle();
