#pragma once
// The thumbnail index window: full screen, black, with the page area, its scroll bar and the
// rotation strip below it. Its pages and cache are built elsewhere.

#include <QScrollBar>
#include <QWidget>

class Form0 : public QWidget {
  Q_OBJECT
 public:
  Form0();

  QWidget* Picture1;           // page area
  QScrollBar* VScroll1;        // inside the page area
  QWidget* PictureRotateBack;  // rotation strip

 signals:
  void keyDown(int virtualKey);
  void mouseReleased();  // on the background, the page area or the rotation strip

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
