/*
 * Builds a frameless main window on a white background with the slide view (hidden), the caption
 * strip, three flap panels (hidden and sized from one design size in twips), a timing warning
 * inside the transitions flap and a "Please wait..." box. Key presses and pointer moves leave as
 * signals.
 */
#include "app/form1.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "input/virtualkeys.h"
#include "platform/twips.h"

namespace {
constexpr int kPanelDesignSize = 2775;  // twips, width of the side flaps, height of the help flap
}

Form1::Form1() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setWindowTitle("Quorvex Rerivaded Screensaver");
  setAutoFillBackground(true);
  setBackColour(Qt::white);
  setMouseTracking(true);

  WebBrowserMain = new PageView(this);
  WebBrowserMain->hide();
  Picture1 = new CaptionStrip(this);
  Picture2 = new FlapPanel(QColor(0x00, 0x00, 0x80), this);
  Picture3 = new FlapPanel(QColor(0xFF, 0x80, 0x80), this);
  Picture4 = new FlapPanel(Qt::white, this);
  // The bottom flap takes the design size as its height and the two side flaps take it as their
  // width; the other dimension starts at zero.
  Picture2->resize(0, twipSizeToPixels(kPanelDesignSize));
  Picture3->resize(twipSizeToPixels(kPanelDesignSize), 0);
  Picture4->resize(twipSizeToPixels(kPanelDesignSize), 0);
  for (QWidget* panel : {static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Picture3),
                         static_cast<QWidget*>(Picture4)})
    panel->hide();

  // A child of the transitions flap, so its twip rectangle is measured from that flap's corner and
  // it hides along with that flap.
  PictureTimingWarning = new FlapPanel(Qt::white, Picture3);
  PictureTimingWarning->setGeometry(twipsRect(120, 2640, 2535, 4365));
  PictureTimingWarning->hide();

  PictureHourGlass = new QLabel("Please wait...", this);
  PictureHourGlass->setAutoFillBackground(true);
  PictureHourGlass->setPalette(QPalette(Qt::white));
  PictureHourGlass->setFrameStyle(QFrame::Box);
  PictureHourGlass->setMargin(6);
  PictureHourGlass->adjustSize();

  // Both timers only get their 100 ms interval here; neither is started, so no tick arrives until
  // something starts them.
  TimerMouse1.setInterval(100);
  TimerForTransitions.setInterval(100);
}

void Form1::setBackColour(const QColor& colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, colour);
  setPalette(palette);
}

void Form1::keyPressEvent(QKeyEvent* event) { emit keyDown(virtualKeyFromQt(event->key())); }

void Form1::mouseMoveEvent(QMouseEvent* event) {
  // Rounded to whole pixels, then each axis is converted to twips for the receivers.
  const QPoint p = event->position().toPoint();
  emit mouseMovedTwips(pixelsToTwips(p.x()), pixelsToTwips(p.y()));
}
