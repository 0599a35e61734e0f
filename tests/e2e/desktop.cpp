/*
 * Drives and inspects an X display for the tests. One Xlib connection, opened by the constructor
 * and closed by the destructor, serves screen grabs and the window manager check. Keys, pointer
 * and window actions each run xdotool as a separate process with DISPLAY set to the same name,
 * waiting at most ten seconds. Calls that need the connection give an empty image or false when it
 * did not open.
 */
#include "e2e/desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "e2e/child.h"

Desktop::Desktop(int displayNumber) : name_(QString(":%1").arg(displayNumber)) {
  // XOpenDisplay gives null when the server cannot be reached; open() reports that.
  display_ = XOpenDisplay(name_.toUtf8().constData());
}

Desktop::~Desktop() {
  if (display_) XCloseDisplay(display_);
}

QImage Desktop::grab(QRect area) const {
  if (!display_) return {};
  XImage* shot = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                           unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap);
  if (!shot) return {};
  QImage image(area.size(), QImage::Format_RGB32);
  // Keeps the low 24 bits of each pixel value as RGB and makes it opaque, so 0x5A5A5A becomes
  // 0xFF5A5A5A on the 24-bit screens the tests start.
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      image.setPixel(x, y, 0xFF000000u | (XGetPixel(shot, x, y) & 0xFFFFFFu));
  // XGetImage allocated the shot; it is freed once copied into the QImage.
  XDestroyImage(shot);
  return image;
}

bool Desktop::key(const QString& keyName) const {
  return runCommand("xdotool", {"key", keyName}, {"DISPLAY=" + name_}, 10000);
}

bool Desktop::windowShown(const QString& title) const {
  QString found;
  runCommand("xdotool", {"search", "--onlyvisible", "--name", title}, {"DISPLAY=" + name_}, 10000,
             &found);
  // Judged by the window ids xdotool printed, not by its exit status.
  return !found.trimmed().isEmpty();
}

bool Desktop::windowOfClassShown(const QString& windowClass) const {
  return runCommand("xdotool", {"search", "--onlyvisible", "--class", windowClass},
                    {"DISPLAY=" + name_}, 10000);
}

bool Desktop::focusWindowOfClass(const QString& windowClass) const {
  return runCommand("xdotool", {"search", "--onlyvisible", "--class", windowClass, "windowfocus"},
                    {"DISPLAY=" + name_}, 10000);
}

bool Desktop::pointTo(QPoint place) const {
  return runCommand("xdotool",
                    {"mousemove", QString::number(place.x()), QString::number(place.y())},
                    {"DISPLAY=" + name_}, 10000);
}

bool Desktop::click(int button) const {
  return runCommand("xdotool", {"click", QString::number(button)}, {"DISPLAY=" + name_}, 10000);
}

bool Desktop::hold(int button, int milliseconds) const {
  return runCommand(
      "xdotool",
      {"mousedown", QString::number(button), "sleep",
       QString::number(milliseconds / 1000.0, 'f', 3), "mouseup", QString::number(button)},
      {"DISPLAY=" + name_}, 10000);
}

bool Desktop::minimise(const QString& title) const {
  return runCommand("xdotool", {"search", "--onlyvisible", "--name", title, "windowminimize"},
                    {"DISPLAY=" + name_}, 10000);
}

bool Desktop::activate(unsigned long window) const {
  return runCommand("xdotool", {"windowactivate", QString::number(window)}, {"DISPLAY=" + name_},
                    10000);
}

bool Desktop::windowManagerRunning() const {
  if (!display_) return false;
  // With only_if_exists set, None means no client ever named the atom, so no window manager
  // announced itself.
  const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most one item of the root window's property; a present value means a window manager
  // set it.
  const int status = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                        AnyPropertyType, &type, &format, &items, &after, &data);
  // The returned data is freed whatever the status.
  if (data) XFree(data);
  return status == Success && items > 0;
}
