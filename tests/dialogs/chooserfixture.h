#pragma once
// A started program with its folder chooser, over folders of pictures made on the spot.

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "dialogs/folderchoice.h"
#include "dialogs/folderchooser.h"
#include "settings/settingsfiles.h"
#include "slide/slide.h"
#include "support/fixtures.h"

struct ChooserFixture : fixtures::ProgramFixture {
  int indexRebuilds = 0;

  explicit ChooserFixture(int programPictures = 3) {
    addPictures(programFolder, programPictures);
    make();
    program->startup->LoadMainWindow();
    program->mainWindow->mouseTimer.stop();
    // Activation is called by hand, so that the window system's timing cannot add one.
    QObject::disconnect(&chooser(), &FolderChooser::activated, nullptr, nullptr);
    FolderChoiceHooks& hooks = choice().hooks();
    hooks.rebuildThumbnailIndex = [this, rebuild = hooks.rebuildThumbnailIndex] {
      ++indexRebuilds;
      if (rebuild) rebuild();
    };
  }

  FolderChooser& chooser() { return *program->folderChooser; }
  FolderChoice& choice() { return *program->folderChoice; }
  State& s() { return state(); }

  static void addPictures(const QString& folder, int count) {
    QDir().mkpath(folder);
    for (int i = 1; i <= count; ++i)
      fixtures::savePicture(folder, QString("pic%1.jpg").arg(i), {64, 48},
                            QColor(i * 7 % 256, 90, 160));
  }
  // A folder of pictures under the fixture's root, with a text file and a subfolder beside them.
  QString makeFolder(const QString& name, int pictures) {
    const QString folder = root.path() + "/" + name;
    addPictures(folder, pictures);
    fixtures::writeAll(folder + "/notes.txt", "not a picture");
    QDir(folder).mkdir("inner");
    return folder;
  }
  void recordFolderInUse(const QString& folder) {
    fixtures::writeAll(program->paths.dirInUse(), (folder + "\r\n").toUtf8());
  }

  // Waits, in an event loop, until the chooser's lists show what was read.
  void waitForLists() {
    if (!chooser().reading()) return;
    QEventLoop loop;
    QObject::connect(&chooser(), &FolderChooser::listsFilled, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a safety net, not a pause
    loop.exec();
    ASSERT_FALSE(chooser().reading()) << "the folder was never read";
  }
  // The help panel's "load other pictures", then the activation that showing brings.
  void open() {
    s().ClickArmed = false;
    program->files->ReadFolderInUseFile();
    choice().ShowFolderChooser();
    choice().FolderChooserActivated();
    waitForLists();
  }
  // Waits, in an event loop, until the preview asked for last was decoded.
  void waitForPreview() {
    if (!chooser().previewPending()) return;
    QEventLoop loop;
    QObject::connect(&chooser(), &FolderChooser::previewRead, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a safety net, not a pause
    loop.exec();
    ASSERT_FALSE(chooser().previewPending()) << "the preview never came";
  }
  // Presses a file of the open folder and waits for its preview.
  void previewFile(const QString& name) {
    choice().FilePressed(name);
    waitForPreview();
  }
  void openFolder(const QString& folder) {
    choice().FolderOpened(folder);
    waitForLists();
  }
};
