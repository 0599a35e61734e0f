/*
 * Tells Wayland from other sessions by Qt's platform plugin name.
 */
#include "desktop/windowsystem.h"

#include <QGuiApplication>

bool waylandSession() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
