#include "app/screensavermode.h"

#include <QGuiApplication>
#include <cstdio>

#include "app/savershow.h"
#include "core/layout.h"
#include "core/paths.h"
#include "desktop/foreignwindow.h"
#include "desktop/processend.h"
#include "desktop/screenprofile.h"
#include "desktop/stopsignals.h"
#include "files/filelist.h"
#include "files/filesystem.h"
#include "settings/showsettings.h"

int RunScreensaverMode(int& argc, char** argv, const SaverTarget& target, const Paths& paths,
                       const OpenRequest& opened) {
  // Caught from the start: a screen saver may end us at any time, and we end at once, however
  // busy the show is.
  endProcessOnStopSignals();
  // The window first: without it there is nothing to start.
  QString error;
  const std::unique_ptr<ForeignWindow> window = ForeignWindow::open(target.window, &error);
  if (!window) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(layout::kProgramName), qPrintable(error));
    return 1;
  }
  // No window of our own comes up: frames are drawn in memory and put into the given window
  // over the connection above, so Qt needs no window system at all.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  useScreenProfile();  // the X server's, before any picture is decoded
  // The program's own folder is only read from: an installed program's may not exist yet.
  const QString programFolder = programFolderFor(programFileFolder(), paths);
  ShowSettings settings = readShowSettings(paths, programFolder);
  const StartPoint start =
      withPicturesFolderFirst(chooseStartPoint(settings.folder, opened, listPictures), opened,
                              paths.userProgramFolder(), paths.picturesFolder(), listPictures);
  settings.folder = start.folder;

  SaverShow show(*window, settings, start.index);
  QObject::connect(&show, &SaverShow::windowGone, &app, [] { QCoreApplication::exit(0); });
  show.start();
  // Not through the destructors: the show's worker may be stuck reading a picture from a dead
  // mount, and a screen saver that does not end when told is worse than none.
  const int status = app.exec();
  window->restoreRootBackground();  // the last slide does not stay on the desktop
  endProcessAfterWrites(status);
}
