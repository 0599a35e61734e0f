#pragma once
// The main window: the slide, the caption strip under it, the three flap panels and the
// "Please wait..." box, on the border colour.

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "panels/flappanel.h"
#include "platform/pageview.h"
#include "slide/captionstrip.h"

class Form1 : public QWidget {
  Q_OBJECT
 public:
  Form1();

  void setBackColour(const QColor& colour);

  PageView* WebBrowserMain;
  CaptionStrip* Picture1;
  FlapPanel* Picture2;  // help, bottom
  FlapPanel* Picture3;  // transitions, right
  FlapPanel* Picture4;  // options, left
  QLabel* PictureHourGlass;
  FlapPanel* PictureTimingWarning;  // inside the transitions panel
  QTimer TimerMouse1;
  QTimer TimerForTransitions;

 signals:
  void keyDown(int virtualKey);
  void mouseMovedTwips(int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};
