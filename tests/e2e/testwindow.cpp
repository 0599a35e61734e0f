/*
 * Opens a separate X connection to display :N and creates, resizes or destroys a plain window
 * there; each call ends with XSync so the server has handled it before returning.
 */
#include "e2e/testwindow.h"

#include <X11/Xlib.h>

#include <QString>

TestWindow::TestWindow(int displayNumber, QRect at) {
  display_ = XOpenDisplay(QString(":%1").arg(displayNumber).toLatin1().constData());
  // Without a connection no window is made and id_ stays 0.
  if (!display_) return;
  // Black until something draws into it.
  id_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), at.x(), at.y(),
                            unsigned(at.width()), unsigned(at.height()), 0, 0, 0);
  XMapWindow(display_, id_);
  XSync(display_, False);
}

TestWindow::~TestWindow() {
  if (display_) XCloseDisplay(display_);
}

void TestWindow::resize(QSize size) {
  XResizeWindow(display_, id_, unsigned(size.width()), unsigned(size.height()));
  XSync(display_, False);
}

void TestWindow::destroy() {
  XDestroyWindow(display_, id_);
  XSync(display_, False);
}
