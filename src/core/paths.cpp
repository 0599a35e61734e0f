/*
 * Builds every path of the program by joining names onto the data home or onto a given program
 * folder; fromEnvironment takes the data home from XDG_DATA_HOME, falling back to ~/.local/share.
 */
#include "core/paths.h"

#include <QStandardPaths>

#include "files/filenames.h"
#include "files/filesystem.h"

Paths::Paths(QString dataHome, QString pictures)
    : dataHome_(std::move(dataHome)), pictures_(std::move(pictures)) {}

Paths Paths::fromEnvironment() {
  // Decoded as a path: a home folder whose name is not UTF-8 is still found.
  QString home = decodedFileName(qgetenv("XDG_DATA_HOME"));
  // An unset, empty or relative value is not used; the home folder's default takes its place.
  if (!home.startsWith('/')) home = homeFolder() + "/.local/share";
  return Paths(home, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

// Plain concatenation: no slash is removed, so a folder that ends in one gives a doubled slash.
QString Paths::join(const QString& folder, const QString& name) {
  return folder + "/" + name;
}

QString Paths::makerFolder() const {
  return join(dataHome_, "quorvex");
}
QString Paths::dataFolder() const {
  return join(makerFolder(), "kavel");
}
QString Paths::cdRoot() const {
  return join(dataFolder(), "CD_ROM");
}
QString Paths::cdSettings() const {
  return join(cdRoot(), "settings");
}
QString Paths::cdBackup() const {
  return join(cdRoot(), "backup");
}
QString Paths::defaultSettings() const {
  return join(dataFolder(), "DefaultSettings");
}
QString Paths::userProgramFolder() const {
  return join(dataFolder(), "program");
}
QString Paths::inData(const QString& name) const {
  return join(dataFolder(), name);
}

QString Paths::programSettings(const QString& programFolder) {
  return join(programFolder, "settings");
}
QString Paths::programBackup(const QString& programFolder) {
  return join(programFolder, "backup");
}
QString Paths::fileAddress(const QString& path) {
  return "file://" + path;
}
