#include "e2e/session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QThread>
#include <optional>

namespace {

constexpr int kStartTimeoutMs = 20000;
const QString kCompositorWindow = QStringLiteral("Weston Compositor");

// No panel, no screen lock, no on-screen keyboard: the program alone on the screen, as in a
// full-screen show on a desktop.
const char kWestonSettings[] =
    "[core]\n"
    "idle-time=0\n"
    "[shell]\n"
    "panel-position=none\n"
    "locking=false\n"
    "[input-method]\n"
    "path=\n";

}  // namespace

QString Session::missingTools(WindowSystem system) {
  QStringList tools{"Xvfb", "xdotool"};
  if (system == WindowSystem::Wayland) tools << "weston";
  if (system == WindowSystem::Openbox) tools << "openbox";
  for (const QString& tool : tools)
    if (!onPath(tool)) return tool + " is not installed (scripts/setup.sh adds it)";
  if (system == WindowSystem::Wayland) {
    // Qt's Wayland platform comes in its own package.
    const QString plugin =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
    if (!QFileInfo::exists(plugin)) return "Qt's Wayland platform (qt6-wayland) is not installed";
  }
  return {};
}

Session::Session(WindowSystem system, QSize screen, const QString& scratch)
    : system_(system), scratch_(scratch) {
  xserver_ = std::make_unique<Child>(
      QStandardPaths::findExecutable("Xvfb"),
      QStringList{"-displayfd", "3", "-screen", "0",
                  QString("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp"},
      QStringList{}, QString{}, true);
  const std::optional<int> display = xserver_->readDisplayNumber(kStartTimeoutMs);
  if (!display) {
    failure_ = "Xvfb did not start";
    return;
  }
  displayNumber_ = *display;
  desktop_ = std::make_unique<Desktop>(*display);
  if (!desktop_->open()) {
    failure_ = "cannot open the X display";
    return;
  }
  if (system_ == WindowSystem::Wayland && !startCompositor(screen)) return;
  if (system_ == WindowSystem::Openbox && !startWindowManager()) return;
  // The pointer starts in the middle of the screen, as a user's mostly is.
  desktop_->pointTo(QPoint(screen.width() / 2, screen.height() / 2));
}

// weston on its X11 backend, its window exactly the X screen, so that the screen's pixels are
// weston's and a place on the one is the same place on the other.
bool Session::startCompositor(QSize screen) {
  runtimeFolder_ = scratch_ + "/wayland-runtime";
  QDir().mkpath(runtimeFolder_);
  ::chmod(QFile::encodeName(runtimeFolder_).constData(), 0700);  // as the session's own is
  QFile settings(scratch_ + "/weston.ini");
  if (!settings.open(QIODevice::WriteOnly) || settings.write(kWestonSettings) < 0) {
    failure_ = "cannot write weston's settings";
    return false;
  }
  settings.close();
  socket_ = QString("kavel-%1").arg(::getpid());
  compositor_ = std::make_unique<Child>(
      QStandardPaths::findExecutable("weston"),
      QStringList{"--backend=x11-backend.so", QString("--width=%1").arg(screen.width()),
                  QString("--height=%1").arg(screen.height()), "--socket=" + socket_,
                  "--config=" + settings.fileName(), "--idle-time=0"},
      QStringList{"DISPLAY=" + desktop_->name(), "XDG_RUNTIME_DIR=" + runtimeFolder_,
                  "WAYLAND_DISPLAY="},
      scratch_ + "/weston.log");
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartTimeoutMs && !(QFileInfo::exists(runtimeFolder_ + "/" + socket_) &&
                                                desktop_->windowOfClassShown(kCompositorWindow)))
    QThread::msleep(100);
  if (!desktop_->windowOfClassShown(kCompositorWindow)) {
    failure_ = "weston did not start";
    return false;
  }
  // Without a window manager the keyboard follows the pointer; weston's window takes it for
  // good.
  desktop_->focusWindowOfClass(kCompositorWindow);
  QThread::msleep(300);  // its desktop comes up
  return true;
}

// openbox with its own settings, as a desktop without a panel has it.
bool Session::startWindowManager() {
  windowManager_ = std::make_unique<Child>(QStandardPaths::findExecutable("openbox"), QStringList{},
                                           QStringList{"DISPLAY=" + desktop_->name()},
                                           scratch_ + "/openbox.log");
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartTimeoutMs && !desktop_->windowManagerRunning())
    QThread::msleep(100);
  if (!desktop_->windowManagerRunning()) {
    failure_ = "openbox did not start";
    return false;
  }
  return true;
}

QStringList Session::programEnvironment() const {
  if (system_ != WindowSystem::Wayland)
    return {"DISPLAY=" + desktop_->name(), "QT_QPA_PLATFORM=xcb"};
  // No X display: the program must not find its way onto XWayland or the X server.
  return {"DISPLAY=", "QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + socket_,
          "XDG_RUNTIME_DIR=" + runtimeFolder_};
}
