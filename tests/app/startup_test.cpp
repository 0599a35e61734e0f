#include "app/startup.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMap>

#include "app/mainwindow.h"
#include "input/focusform.h"
#include "slide/pagetemplates.h"
#include "slide/slide.h"
#include "support/fixtures.h"
#include "thumbnails/thumbnailindex.h"
#include "thumbnails/thumbnailindexwindow.h"
#include "thumbnails/thumbnailslot.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;

TEST(StartUp, ShowsTheFirstPictureOn800x600) {
  ProgramFixture f;
  // The first in name order is the orange one; the others must not be shown.
  savePicture(f.programFolder, "b-second.jpg", {1024, 768}, Qt::blue);
  savePicture(f.programFolder, "a-first.jpg", {1600, 1200}, QColor(255, 128, 0));
  savePicture(f.programFolder, "c-third.gif.bmp", {300, 300}, Qt::green, "BMP");
  Program& p = f.make();
  ASSERT_TRUE(p.startup->LoadMainWindow());

  const State& s = p.state;
  EXPECT_EQ(s.ScreenWidth, 12000);
  EXPECT_EQ(s.ScreenHeight, 9000);
  EXPECT_EQ(s.PictureCount, 3);
  EXPECT_EQ(s.CurrentPicturePath, f.programFolder + "/a-first.jpg");
  EXPECT_EQ(s.Loading, 0);
  EXPECT_EQ(s.ClickArmed, 1);
  EXPECT_TRUE(f.platform.questions.isEmpty());

  // The start page, unchanged by the first picture.
  EXPECT_EQ(fixtures::readAll(p.paths.slidePage()), pageText({}, p.paths.slidePicture()).toUtf8());
  const QImage bitmap = fixtures::readImage(p.paths.slidePicture());
  ASSERT_EQ(bitmap.size(), QSize(773, 579));
  const QColor middle = bitmap.pixelColor(386, 289);
  EXPECT_NEAR(middle.red(), 255, 10);
  EXPECT_NEAR(middle.green(), 128, 10);
  EXPECT_NEAR(middle.blue(), 0, 10);

  // The page view shows that bitmap at its own size, on white, at the slide's place.
  PageView* view = p.mainWindow->slideView;
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->geometry(), QRect(12, 14, 776, 572));
  EXPECT_EQ(view->currentImagePath(), p.paths.slidePicture());
  const QImage frame = view->currentFrame();
  EXPECT_EQ(frame.pixelColor(386, 289), middle);
  EXPECT_EQ(frame.pixelColor(775, 300), QColor(Qt::white)) << "right of the 773-pixel bitmap";
  EXPECT_EQ(p.mainWindow->captionStrip->geometry(), QRect(12, 586, 776, 14));
  EXPECT_EQ(p.mainWindow->captionStrip->text(), " " + f.programFolder + "/a-first.jpg");
  EXPECT_TRUE(p.mainWindow->isVisible());
  EXPECT_TRUE(p.focusForm->isVisible());
  EXPECT_FALSE(p.mainWindow->PictureHourGlass->isVisible());
}

TEST(StartUp, EmptyFolderShowsTheBlankPage) {
  ProgramFixture f;
  Program& p = f.make();
  ASSERT_TRUE(p.startup->LoadMainWindow());
  EXPECT_EQ(p.state.PictureCount, 0);
  EXPECT_EQ(p.mainWindow->slideView->currentPage(), p.paths.blankPage());
  EXPECT_EQ(p.mainWindow->slideView->currentFrame().pixelColor(10, 10), QColor(Qt::white));
  EXPECT_TRUE(p.mainWindow->slideNote->isVisible()) << "the line saying there is nothing to show";
}

// An installed program's own folder holds none of the user's pictures: a first start shows the
// user's pictures folder instead, for that run only; once its own folder has pictures, those.
TEST(StartUp, InstalledFirstStartShowsTheUsersPictures) {
  ProgramFixture f;
  f.programFolder = Paths(f.dataHome).userProgramFolder();
  f.picturesFolder = f.root.path() + "/Pictures";
  QDir().mkpath(f.programFolder);
  QDir().mkpath(f.picturesFolder);
  savePicture(f.picturesFolder, "IMG_0001.JPG", {320, 240}, Qt::red);
  {
    Program& p = f.make();
    ASSERT_TRUE(p.startup->LoadMainWindow());
    EXPECT_EQ(p.state.CurrentPicturePath, f.picturesFolder + "/IMG_0001.JPG");
    EXPECT_EQ(p.mainWindow->captionStrip->text(), " " + f.picturesFolder + "/IMG_0001.JPG");
    EXPECT_FALSE(p.mainWindow->slideNote->isVisible());
    EXPECT_FALSE(fixtures::readAll(p.paths.dirInUse()).contains("Pictures")) << "this run only";
  }
  f.program.reset();
  savePicture(f.programFolder, "own.jpg", {320, 240}, Qt::blue);
  Program& p = f.make();
  ASSERT_TRUE(p.startup->LoadMainWindow());
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/own.jpg");
}

TEST(StartUp, AsksAboutUnusualScreens) {
  const QString text =
      "Although you can work to some degree with resolutions other than the standard ones of "
      "640x480, 800x600 or 1024x768 pixels, it is not generally recommended. Do you want to exit "
      "the program and change to a standard resolution?";
  {
    ProgramFixture f(QSize(1280, 1024));
    f.platform.answerYes = false;
    Program& p = f.make();
    EXPECT_TRUE(p.startup->LoadMainWindow()) << "No goes on";
    EXPECT_EQ(f.platform.questions, QStringList{"Quorvex Rerivaded Screensaver|" + text});
    EXPECT_EQ(p.mainWindow->slideView->size(), QSize(1256, 996));
    EXPECT_FALSE(f.platform.ended);
  }
  {
    ProgramFixture f(QSize(1280, 1024));
    f.platform.answerYes = true;
    Program& p = f.make();
    EXPECT_FALSE(p.startup->LoadMainWindow());
    EXPECT_TRUE(f.platform.ended);
    EXPECT_FALSE(QFile::exists(p.paths.slidePage())) << "Yes ends before anything is written";
  }
  for (QSize standard : {QSize(640, 480), QSize(800, 600), QSize(1024, 768)}) {
    ProgramFixture f(standard);
    f.make().startup->LoadMainWindow();
    EXPECT_TRUE(f.platform.questions.isEmpty()) << standard.width();
  }
}

TEST(StartUp, ProgramFolderLosesAtMostTwoTrailingSeparators) {
  struct Case {
    const char* given;
    const char* expected;
  };
  for (const Case& c : {Case{"/opt/kavel", "/opt/kavel"}, Case{"/opt/kavel/", "/opt/kavel"},
                        Case{"/opt/kavel///", "/opt/kavel/"}, Case{"/", ""}})
    EXPECT_EQ(trimProgramFolder(c.given), c.expected) << c.given;
}

namespace {
// Every file of a folder and its subfolders, with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[path] = fixtures::readAll(path);
  }
  return files;
}
}  // namespace

// The settings start from the last folder used; the command line names a picture elsewhere.
// This run shows that picture's folder from that picture on and remembers none of it: not
// the folder, no setting, and not the thumbnails cached for the last folder, one of which has
// the name of a picture of the named folder.
TEST(StartUp, NamedPictureOrFolderIsShownForThisRunOnly) {
  ProgramFixture f;
  const QString lastUsed = f.root.path() + "/last";
  const QString named = f.root.path() + "/named";
  QDir().mkpath(lastUsed);
  QDir().mkpath(named);
  for (const char* name : {"05-valley.jpg", "only.jpg"})
    savePicture(lastUsed, name, {320, 240}, Qt::red);
  for (const char* name : {"01-harbour.jpg", "03-garden.bmp", "05-valley.jpg", "06-dunes.bmp"})
    savePicture(named, name, {320, 240}, Qt::blue);
  {
    Program& first = f.make();
    first.startup->LoadMainWindow();
    fixtures::writeAll(first.paths.dirInUse(), lastUsed.toUtf8() + "\r\n");
    fixtures::writeAll(first.state.SettingsFolder + "/startupfolder.txt",
                       "False\r\nTrue\r\n 0 \r\n");
  }
  for (const char* name : {"05-valley.jpg", "only.jpg"})  // as the last folder's runs left them
    fixtures::flatPicture({133, 100}, Qt::red).save(f.programFolder + "/thumbnails/" + name, "BMP");
  const auto saved = [&f] {
    QMap<QString, QByteArray> files = snapshot(f.root.path() + "/home");
    files.insert(snapshot(f.programFolder + "/settings"));
    files.insert(snapshot(f.programFolder + "/thumbnails"));
    files.remove(Paths(f.dataHome).slidePicture());  // the slide itself
    return files;
  };
  const QMap<QString, QByteArray> before = saved();

  struct Case {
    OpenRequest request;
    QString shown;
    int index;
    QColor valleyThumbnail;  // the index's thumbnail of "05-valley.jpg"
  };
  for (const Case& c :
       {Case{{named + "/05-valley.jpg", false}, named + "/05-valley.jpg", 2, Qt::blue},
        Case{{named, true}, named + "/01-harbour.jpg", 0, Qt::blue},
        Case{{}, lastUsed + "/05-valley.jpg", 0, Qt::red}}) {
    f.program.reset();
    Program& p = f.make(c.request);
    p.startup->LoadMainWindow();
    p.thumbnailIndex->FinishPageThumbnails();
    EXPECT_EQ(p.state.CurrentPicturePath, c.shown);
    EXPECT_EQ(p.state.PictureIndex, c.index);
    EXPECT_EQ(p.mainWindow->captionStrip->text(), " " + c.shown);
    EXPECT_EQ(p.state.LastFolderUsed, lastUsed) << "the folder in use stays as it was";
    const int valley = int(p.slide->pictureFiles.indexOf("05-valley.jpg"));
    const QColor thumbnail =
        p.thumbnailIndexWindow->thumbnailImages[size_t(valley)]->image().pixelColor(100, 80);
    EXPECT_NEAR(thumbnail.red(), c.valleyThumbnail.red(), 40) << c.shown.toStdString();
    EXPECT_NEAR(thumbnail.blue(), c.valleyThumbnail.blue(), 40) << c.shown.toStdString();
  }
  const QMap<QString, QByteArray> after = saved();
  EXPECT_EQ(after.keys(), before.keys());
  for (const QString& path : before.keys())
    EXPECT_EQ(after.value(path), before.value(path)) << path.toStdString();
}
