// Kavel: shows the pictures of a folder one at a time over the whole screen.
#include <QApplication>
#include <QFileInfo>

#include "app/idleloop.h"
#include "app/program.h"
#include "app/startup.h"
#include "platform/qtplatform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtPlatform platform;
  const QString launchFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  Program program(platform, Paths::fromEnvironment(), launchFolder);
  if (!program.startup->LoadMainWindow()) return 0;

  RunIdleLoop(program);
  return 0;
}
