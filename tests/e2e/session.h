#pragma once
// A desktop session to run the program in, as a user meets it: a bare X server, or a Wayland
// compositor (weston) shown in a window of an X server that fills it exactly. Either way the
// test sees the screen and gives input through that X server: what weston shows is what its
// window on the X screen shows, and the keys and the pointer given there reach weston.

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "e2e/child.h"
#include "e2e/desktop.h"

// A bare X server, the same with a window manager (openbox), or a Wayland compositor.
enum class WindowSystem { X11, Openbox, Wayland };

class Session {
 public:
  // scratch: a folder of the test's own for the sockets and the compositor's settings.
  Session(WindowSystem system, QSize screen, const QString& scratch);

  // Why the session could not be had; empty when it runs.
  QString failure() const { return failure_; }
  const Desktop& screen() const { return *desktop_; }
  int displayNumber() const { return displayNumber_; }
  // What the program's environment needs to show on this session.
  QStringList programEnvironment() const;

  // Why a session of this kind cannot be had on this machine (a tool not installed); empty
  // when it can.
  static QString missingTools(WindowSystem system);

 private:
  bool startCompositor(QSize screen);
  bool startWindowManager();

  WindowSystem system_;
  QString scratch_;
  QString runtimeFolder_;
  QString socket_;
  QString failure_;
  std::unique_ptr<Child> xserver_;
  int displayNumber_ = -1;
  std::unique_ptr<Child> compositor_;
  std::unique_ptr<Child> windowManager_;
  std::unique_ptr<Desktop> desktop_;
};
