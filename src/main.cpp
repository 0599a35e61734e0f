// Kavel: shows the pictures of a folder one at a time over the whole screen.
#include <QApplication>
#include <QFileInfo>

#include "app/program.h"
#include "app/startup.h"
#include "platform/qtplatform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtPlatform platform;
  const QString launchFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  Program program(platform, Paths::fromEnvironment(), launchFolder);
  if (!program.startup->LoadMainWindow()) return 0;

  // The idle loop: sleeps until events come while there is nothing else to do (the mouse
  // poller's timer wakes it ten times a second), until no window is left.
  while (program.anyWindowOpen()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return 0;
}
