#pragma once
#include <QObject>
#include <memory>

#include "platform/platform.h"

// Remembers a button press until the next time that button is read, so that a click shorter
// than the poller's tick still counts once; a held button reads as down for as long as it is.
class ButtonLatch : public QObject {
 public:
  bool take(Qt::MouseButton button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Qt::MouseButtons pressed_;
};

class QtPlatform : public Platform {
 public:
  QtPlatform();
  QSize screenPixels() override;
  std::optional<QPoint> cursorPixels() override;
  void moveCursorPixels(QPoint position) override;
  bool leftButtonDown() override;
  bool rightButtonDown() override;
  void beep() override;
  bool askYesNo(const QString& title, const QString& text) override;
  std::optional<QColor> chooseColour(const QColor& initial) override;
  ScreenSaver& screenSaver() override;
  void yield(int times) override;
  void waitUntil(const std::function<bool()>& done) override;
  void pause(int milliseconds) override;
  void endProcess() override;

 private:
  ButtonLatch latch_;
  std::unique_ptr<ScreenSaver> screenSaver_;
};
