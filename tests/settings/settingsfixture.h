#pragma once
// A temporary data home and program folder for the settings tests, with small helpers to
// put files in place and look at what the program left.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <ostream>

#include "core/paths.h"
#include "core/state.h"
#include "support/scriptedplatform.h"

// Readable failure messages for strings and lists.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{' << l.join(", ").toStdString() << '}';
}

// Writes bytes to path, making its folders first.
inline void putFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// The content of a file, or nothing when it is missing.
inline std::optional<QByteArray> fileBytes(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// Every file name in folder, hidden ones included, sorted.
inline QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class SettingsFixture : public ::testing::Test {
 protected:
  SettingsFixture() {
    programFolder = tmp.path() + "/program";
    QDir().mkpath(programFolder);
    state.ProgramFolder = programFolder;
    state.PictureFolder = programFolder;
  }

  // The state after the profile was chosen and the defaults folder named, folders made.
  void useProgramProfile() {
    QDir().mkpath(Paths::programSettings(programFolder));
    QDir().mkpath(Paths::programBackup(programFolder));
    QDir().mkpath(paths.defaultSettings());
    state.UsingCdSettings = 0;
    state.SettingsFolder = Paths::programSettings(programFolder);
    state.DefaultSettingsFolder = paths.defaultSettings();
  }
  QString settings(const QString& name) const { return Paths::join(state.SettingsFolder, name); }

  QTemporaryDir tmp;
  Paths paths{tmp.path() + "/data"};
  QString programFolder;
  State state;
  ScriptedPlatform platform;
};
