#pragma once
// The freedesktop screen-saver service over D-Bus (org.freedesktop.ScreenSaver, as GNOME, KDE,
// Xfce and others offer it), and the X server's idle timer for desktops without one.

#include <QDBusConnection>
#include <optional>

#include "desktop/screensaver.h"

class DesktopScreenSaver : public ScreenSaver {
 public:
  // On the session bus, connected when first needed. Without a bus, or without the service on
  // it, inhibit() answers false and nobody is told.
  DesktopScreenSaver() = default;
  // On the given bus (a private one, in tests).
  explicit DesktopScreenSaver(QDBusConnection bus) : bus_(std::move(bus)) {}
  ~DesktopScreenSaver() override;

  bool inhibit() override;
  void uninhibit() override;
  void resetIdleTimer() override;

 private:
  QDBusConnection& bus();

  std::optional<QDBusConnection> bus_;
  std::optional<uint> cookie_;
};
