#pragma once
#include "platform/platform.h"

class QtPlatform : public Platform {
 public:
  QSize screenPixels() override;
  std::optional<QPoint> cursorPixels() override;
  void moveCursorPixels(QPoint position) override;
  bool leftButtonDown() override;
  bool rightButtonDown() override;
  void beep() override;
  bool askYesNo(const QString& title, const QString& text) override;
  std::optional<QColor> chooseColour(const QColor& initial) override;
  void yield(int times) override;
  void endProcess() override;
};
