#include "desktop/desktopscreensaver.h"

#include <xcb/xcb.h>

#include <QDBusMessage>
#include <QGuiApplication>

#include "base/log.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// The service answers at once when it is there; a hung one must not hold the show for long.
constexpr int kCallTimeoutMs = 1000;

}  // namespace

QDBusConnection& DesktopScreenSaver::bus() {
  if (!bus_) bus_ = QDBusConnection::sessionBus();
  return *bus_;
}

DesktopScreenSaver::~DesktopScreenSaver() {
  uninhibit();
}

bool DesktopScreenSaver::inhibit() {
  if (cookie_) return true;
  if (!bus().isConnected()) {
    qCDebug(lcKavel) << "screen saver not inhibited: no session bus";
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Inhibit");
  call << QCoreApplication::applicationName() << QStringLiteral("Slide show");
  const QDBusMessage reply = bus().call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1) {
    qCDebug(lcKavel) << "screen saver not inhibited:" << reply.errorMessage();
    return false;
  }
  cookie_ = reply.arguments().first().toUInt();
  return true;
}

void DesktopScreenSaver::uninhibit() {
  if (!cookie_) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "UnInhibit");
  call << *cookie_;
  cookie_.reset();
  // Waited for, so that the request is gone even when the process ends right after.
  const QDBusMessage reply = bus().call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage)
    qCDebug(lcKavel) << "screen saver request not given back:" << reply.errorMessage();
}

// XResetScreenSaver, on Qt's own connection to the X server; elsewhere there is nothing to do.
void DesktopScreenSaver::resetIdleTimer() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  xcb_force_screen_saver(connection, XCB_SCREEN_SAVER_RESET);
  xcb_flush(connection);
}
