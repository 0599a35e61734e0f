#include "app/startup.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMap>

#include "app/mainwindow.h"
#include "core/colourvalue.h"
#include "files/backgroundwrite.h"
#include "files/wholefile.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "index/thumbnailslot.h"
#include "input/focusform.h"
#include "look/designscale.h"
#include "slide/pagetemplates.h"
#include "slide/slide.h"
#include "support/fixtures.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;

TEST(StartUp, ShowsTheFirstPictureOn800x600) {
  ProgramFixture f;
  // The first in name order is the orange one; the others must not be shown.
  savePicture(f.programFolder, "b-second.jpg", {1024, 768}, Qt::blue);
  savePicture(f.programFolder, "a-first.jpg", {1600, 1200}, QColor(255, 128, 0));
  savePicture(f.programFolder, "c-third.gif.bmp", {300, 300}, Qt::green, "BMP");
  Program& p = f.make();
  p.startup->LoadMainWindow();

  const State& s = p.state;
  EXPECT_EQ(s.ScreenWidth, 12000);
  EXPECT_EQ(s.ScreenHeight, 9000);
  EXPECT_EQ(s.PictureCount, 3);
  EXPECT_EQ(s.CurrentPicturePath, f.programFolder + "/a-first.jpg");
  EXPECT_EQ(s.Loading, 0);
  EXPECT_EQ(s.ClickArmed, 1);
  EXPECT_TRUE(f.platform.questions.isEmpty());

  // Nothing of the slide is written while the program runs; its end leaves the start page,
  // unchanged by the first picture, and the first picture's bitmap.
  EXPECT_FALSE(QFileInfo::exists(p.paths.slidePage()));
  EXPECT_FALSE(QFileInfo::exists(p.paths.slidePicture()));
  p.slide->WriteSlideFiles();
  EXPECT_EQ(fixtures::readAll(p.paths.slidePage()), pageText({}, p.paths.slidePicture()).toUtf8());
  const QImage bitmap = fixtures::readImage(p.paths.slidePicture());
  ASSERT_EQ(bitmap.size(), QSize(776, 572));
  const QColor middle = bitmap.pixelColor(386, 289);
  EXPECT_NEAR(middle.red(), 255, 10);
  EXPECT_NEAR(middle.green(), 128, 10);
  EXPECT_NEAR(middle.blue(), 0, 10);

  // The page view shows that bitmap at its own size, at the slide's place.
  PageView* view = p.mainWindow->slideView;
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->geometry(), QRect(12, 14, 776, 572));
  EXPECT_EQ(view->currentImagePath(), p.paths.slidePicture());
  const QImage frame = view->currentFrame();
  EXPECT_EQ(frame.pixelColor(386, 289), middle);
  EXPECT_EQ(frame, bitmap.convertToFormat(frame.format())) << "the bitmap covers the slide";
  EXPECT_EQ(p.mainWindow->captionStrip->geometry(), QRect(12, 586, 776, 14));
  EXPECT_EQ(p.mainWindow->captionStrip->text(), " " + f.programFolder + "/a-first.jpg");
  EXPECT_TRUE(p.mainWindow->isVisible());
  EXPECT_TRUE(p.focusForm->isVisible());
  EXPECT_FALSE(p.mainWindow->PictureHourGlass->isVisible());
}

TEST(StartUp, EmptyFolderShowsTheBlankPage) {
  ProgramFixture f;
  Program& p = f.make();
  p.startup->LoadMainWindow();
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
    p.startup->LoadMainWindow();
    EXPECT_EQ(p.state.CurrentPicturePath, f.picturesFolder + "/IMG_0001.JPG");
    EXPECT_EQ(p.mainWindow->captionStrip->text(), " " + f.picturesFolder + "/IMG_0001.JPG");
    EXPECT_FALSE(p.mainWindow->slideNote->isVisible());
    EXPECT_FALSE(fixtures::readAll(p.paths.dirInUse()).contains("Pictures")) << "this run only";
  }
  f.program.reset();
  savePicture(f.programFolder, "own.jpg", {320, 240}, Qt::blue);
  Program& p = f.make();
  p.startup->LoadMainWindow();
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/own.jpg");
}

namespace {
bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
         std::abs(a.blue() - b.blue()) <= 12;
}
}  // namespace

// The program starts on a screen of any size without a question; the design is drawn to the
// screen's size, so the slide and its caption strip reach from margin to margin as they do on
// 800 x 600. The slide bitmap is the slide area: whatever the picture's shape and the mode, its
// right column and bottom row show the picture or the surround, never the page view's white.
TEST(StartUp, StartsOnEveryScreenWithTheSlideBitmapFillingTheSlideArea) {
  struct Case {
    QSize screen;
    double scale;
  };
  const Case cases[] = {
      {{640, 480}, 1.0},   {{800, 600}, 1.0},    {{1024, 768}, 1.0},  {{1024, 600}, 1.0},
      {{1280, 1024}, 1.6}, {{1366, 768}, 1.28},  {{1920, 1080}, 1.8}, {{2560, 1440}, 2.4},
      {{3840, 2160}, 3.6}, {{1080, 1920}, 1.35}, {{720, 540}, 0.9},
  };
  const QColor picture(Qt::red), surround(Qt::blue);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
    ProgramFixture f(c.screen);
    savePicture(f.programFolder, "a-wide.bmp", {900, 200}, picture, "BMP");
    savePicture(f.programFolder, "b-tall.bmp", {200, 900}, picture, "BMP");
    savePicture(f.programFolder, "c-small.bmp", {30, 20}, picture, "BMP");
    Program& p = f.make();
    p.startup->LoadMainWindow();
    EXPECT_TRUE(f.platform.questions.isEmpty());
    EXPECT_FALSE(f.platform.ended);
    EXPECT_DOUBLE_EQ(designScale(), c.scale);

    const MainWindow& w = *p.mainWindow;
    const QRect slide = w.slideView->geometry(), caption = w.captionStrip->geometry();
    // 180 twips; the left edge is truncated and the width rounded, so the right margin may
    // take one pixel and a half more or less.
    const double margin = 12 * c.scale;
    EXPECT_NEAR(slide.left(), margin, 1);
    EXPECT_NEAR(c.screen.width() - slide.right() - 1, margin, 1.5);
    EXPECT_EQ(caption.top(), slide.bottom() + 1);
    EXPECT_NEAR(caption.bottom() + 1, c.screen.height(), 1);

    p.state.SurroundColour = valueFromColour(surround);
    for (int stretch : {1, 0}) {
      p.state.StretchPictures = stretch;
      for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(testing::Message() << "stretch " << stretch << ", picture " << index);
        p.slide->ShowPictureAt(index);
        const QImage frame = w.slideView->currentFrame();
        ASSERT_EQ(frame.size(), slide.size());
        p.slide->WriteSlideFiles();
        EXPECT_EQ(fixtures::readImage(p.paths.slidePicture()).size(), slide.size());
        EXPECT_EQ(w.slideView->background(), surround);
        int wrong = 0;
        for (int y = 0; y < frame.height(); ++y)
          wrong += !near(frame.pixelColor(frame.width() - 1, y), picture) &&
                   !near(frame.pixelColor(frame.width() - 1, y), surround);
        for (int x = 0; x < frame.width(); ++x)
          wrong += !near(frame.pixelColor(x, frame.height() - 1), picture) &&
                   !near(frame.pixelColor(x, frame.height() - 1), surround);
        EXPECT_EQ(wrong, 0) << "pixels of another colour on the right and bottom edges";
      }
    }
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

// A start removes the temporaries of writes an earlier run was ended in the middle of, from
// every folder the program writes into; the user's files, hidden ones too (an epoch-stamped
// backup, a dated database), stay, and so does a temporary another running copy may still be
// writing.
TEST(StartUp, RemovesLeftoverTemporariesOfEarlierRuns) {
  ProgramFixture f;
  savePicture(f.programFolder, "a.jpg", {64, 48}, Qt::blue);
  const Paths paths(f.dataHome);
  const QString elsewhere = f.root.path() + "/elsewhere";
  const QStringList written = {paths.dataFolder(),
                               paths.defaultSettings(),
                               paths.cdSettings(),
                               paths.cdBackup(),
                               f.programFolder + "/settings",
                               f.programFolder + "/backup",
                               f.programFolder + "/thumbnails",
                               f.programFolder + "/thumbnails-200x150",
                               f.programFolder};  // the picture folder
  const QStringList others = {f.programFolder + "/thumbnails-old", elsewhere};
  const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
  const QDateTime justNow = QDateTime::currentDateTimeUtc().addSecs(-10);
  const QString leftover = QString::fromUtf8(wholeFileTemporaryName("timing.txt", 1234));
  const QString busy = QString::fromUtf8(wholeFileTemporaryName("busy.bmp", 5678));
  const QStringList users = {".mine", ".trip.1700000000", ".album.db.2024061512",
                             ".timing.txt.00k2j4h5g6f7d"};
  for (const QString& folder : written + others) {
    QDir().mkpath(folder);
    for (const QString& name : users + QStringList{leftover}) {
      fixtures::writeAll(folder + "/" + name, "x");
      ASSERT_TRUE(fixtures::setChangedTime(folder + "/" + name, hourAgo));
    }
    fixtures::writeAll(folder + "/" + busy, "x");
    ASSERT_TRUE(fixtures::setChangedTime(folder + "/" + busy, justNow));
  }
  Program& p = f.make();
  p.startup->LoadMainWindow();

  for (const QString& folder : written + others) {
    SCOPED_TRACE(folder.toStdString());
    const QStringList hidden = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const bool swept = written.contains(folder);
    EXPECT_EQ(hidden.contains(leftover), !swept);
    for (const QString& name : users) EXPECT_TRUE(hidden.contains(name)) << name.toStdString();
    EXPECT_TRUE(hidden.contains(busy));
  }
}

namespace {
// Every file of a folder and its subfolders, with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  finishBackgroundWrites();  // no write of the last run half way through the listing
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
