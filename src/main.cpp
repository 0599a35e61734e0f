// Kavel: shows the pictures of a folder one at a time over the whole screen.
#include <malloc.h>

#include <QApplication>
#include <cstdio>

#include "app/commandline.h"
#include "app/idleloop.h"
#include "app/program.h"
#include "app/screensavermode.h"
#include "app/startup.h"
#include "core/layout.h"
#include "desktop/qtplatform.h"
#include "desktop/screenprofile.h"
#include "files/filesystem.h"
#include "look/artwork.h"
#include "look/designstyle.h"
#include "settings/exithandler.h"

namespace {

// --help, --version and refusals are answered by a core application, which needs no display.
CommandLineAnswer answerCommandLine(int& argc, char** argv) {
  QCoreApplication core(argc, argv);
  // From the bytes the program was given: Qt's own list replaces bytes that are not UTF-8.
  return readCommandLine(decodedArguments(argc, argv), CommandLineEnvironment::fromSystem());
}

}  // namespace

int main(int argc, char** argv) {
  // One malloc arena for all threads: the worker that composes slides ahead frees its
  // screen-sized buffers into the same pool the window takes them from, instead of keeping an
  // arena of its own full of them.
  mallopt(M_ARENA_MAX, 1);
  QCoreApplication::setApplicationName(layout::kProgramName);
  QCoreApplication::setApplicationVersion(layout::kProgramVersion);
  const CommandLineAnswer answer = answerCommandLine(argc, argv);
  std::fputs(qPrintable(answer.out), stdout);
  std::fputs(qPrintable(answer.err), stderr);
  if (answer.exitStatus) return *answer.exitStatus;
  if (answer.saver)
    return RunScreensaverMode(argc, argv, *answer.saver, Paths::fromEnvironment(), answer.open);

  QApplication app(argc, argv);
  useScreenProfile();  // before any picture is decoded
  useDesignScaleStyle();
  QGuiApplication::setDesktopFileName(layout::kProgramName);  // ties the windows to kavel.desktop
  QApplication::setWindowIcon(programIcon());
  QtPlatform platform(answer.screen);
  if (!platform.screenFound())
    std::fprintf(stderr, "%s: there is no monitor %d; opening on the one under the pointer\n",
                 qPrintable(layout::kProgramName), *answer.screen);
  const Paths paths = Paths::fromEnvironment();
  const QString programFolder = programFolderFor(programFileFolder(), paths);
  makeFolders(programFolder);
  Program program(platform, paths, programFolder, answer.open);
  program.startup->LoadMainWindow();

  RunIdleLoop(program);
  // The windows were closed from outside: left as by a key, without the settings choice.
  program.exit->Leave();
  return 0;
}
