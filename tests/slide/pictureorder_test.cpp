// Which pictures the show steps through and in what order: the shuffled order, and the
// pictures of the folder's subfolders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <set>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "index/thumbnailindex.h"
#include "index/thumbnailindexwindow.h"
#include "index/thumbnailslot.h"
#include "panels/optionsform.h"
#include "settings/settingsfiles.h"
#include "slide/shuffleorder.h"
#include "slide/slide.h"
#include "support/fixtures.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;

namespace {

bool isPermutation(const ShuffleOrder& order, int count) {
  std::set<int> seen;
  for (int p = 0; p < count; ++p) seen.insert(order.pictureAt(p));
  return order.size() == count && int(seen.size()) == count && *seen.begin() == 0 &&
         *seen.rbegin() == count - 1;
}

// Starts a program over the fixture's folders with a fixed shuffle.
Program& start(ProgramFixture& f, OpenRequest opened) {
  Program& p = f.make(opened);
  p.slide->seedShuffle(7);
  p.startup->LoadMainWindow();
  p.mainWindow->mouseTimer.stop();
  p.state.TransitionMode = TransitionPolicy::None;
  p.state.ClickArmed = false;
  return p;
}

QString step(Program& p, Direction direction) {
  p.state.StepDirection = direction;
  p.slide->StepPicture();
  return p.state.CurrentPicturePath;
}

QString caption(Program& p) {
  return p.mainWindow->captionStrip->text();
}

}  // namespace

TEST(ShuffleOrder, EveryPictureOnceAndGrowingKeepsWhatWasPassed) {
  for (int count : {1, 2, 9, 1000}) {
    ShuffleOrder order(count);
    order.fit(count, -1);
    EXPECT_TRUE(isPermutation(order, count)) << count;
    for (int p = 0; p < count; ++p) EXPECT_EQ(order.positionOf(order.pictureAt(p)), p);
  }
  ShuffleOrder order(3);
  order.fit(10, -1);
  std::vector<int> passed;
  for (int p = 0; p <= 4; ++p) passed.push_back(order.pictureAt(p));
  order.fit(25, 4);  // fifteen more arrive while the fifth of the order is on show
  EXPECT_TRUE(isPermutation(order, 25));
  for (int p = 0; p <= 4; ++p) EXPECT_EQ(order.pictureAt(p), passed[size_t(p)]) << p;
  order.fit(6, 20);  // another, shorter list: dealt afresh
  EXPECT_TRUE(isPermutation(order, 6));
  EXPECT_EQ(order.pictureAt(6), 6) << "outside the order, a number stays as it is";
}

// Right visits every picture once before any comes again, Left goes back the same way, the
// index keeps name order, and a picture chosen there goes on in the shuffled order.
TEST(PictureOrder, ShuffleStepsThroughARandomOrderAndTheIndexKeepsNameOrder) {
  ProgramFixture f;
  QStringList names;
  for (int i = 0; i < 8; ++i) {
    names << QString("pic%1.jpg").arg(i);
    savePicture(f.programFolder, names.back(), {64, 48}, QColor(30 * i, 80, 80));
  }
  OpenRequest shuffled;
  shuffled.shuffle = true;
  Program& p = start(f, shuffled);
  EXPECT_EQ(p.slide->pictureFiles, names);
  EXPECT_TRUE(p.mainWindow->optionsForm->CheckShuffle->isChecked());

  QStringList forward{p.state.CurrentPicturePath};
  for (int i = 0; i < 8; ++i) forward << step(p, Direction::Right);
  EXPECT_EQ(forward.back(), forward.front()) << "after all eight, the order again";
  forward.removeLast();
  EXPECT_EQ(QSet<QString>(forward.begin(), forward.end()).size(), 8);
  EXPECT_NE(forward,
            QStringList(names).replaceInStrings(QRegularExpression("^"), f.programFolder + "/"))
      << "not name order";
  for (int i = 7; i >= 0; --i) EXPECT_EQ(step(p, Direction::Left), forward[(i + 8) % 8]);
  EXPECT_EQ(step(p, Direction::Left), forward[7]) << "Left wraps round to the order's end";

  ThumbnailIndexWindow& index = *p.thumbnailIndexWindow;
  p.thumbnailIndex->FinishPageThumbnails();
  for (int slot = 1; slot <= 8; ++slot)
    EXPECT_EQ(index.thumbnailCaptions[size_t(slot - 1)]->text(), names[slot - 1]);
  p.thumbnailIndex->ShowThumbnailIndex();
  emit index.captionPressed(4);
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/pic3.jpg");
  const int at = int(forward.indexOf(f.programFolder + "/pic3.jpg"));
  EXPECT_EQ(step(p, Direction::Right), forward[(at + 1) % 8]);

  // Shuffle off: the same picture, and the next step goes on in name order.
  const QString onShow = p.state.CurrentPicturePath;
  p.mainWindow->optionsForm->CheckShuffle->setChecked(false);
  EXPECT_FALSE(QFile::exists(p.files->settingsFile("shuffle.txt")));
  EXPECT_EQ(p.slide->pictureFiles.indexOf(QFileInfo(onShow).fileName()), p.state.PictureIndex);
  const int entry = p.state.PictureIndex;
  EXPECT_EQ(step(p, Direction::Right), f.programFolder + "/" + names[(entry + 1) % 8]);
}

// The subfolders' pictures are listed by their paths below the folder; the caption says that
// path, and two pictures of one name in two folders have thumbnails of their own.
TEST(PictureOrder, SubfoldersAreListedAndCachedUnderTheirPaths) {
  ProgramFixture f;
  savePicture(f.programFolder, "a.jpg", {320, 240}, Qt::green);
  QDir().mkpath(f.programFolder + "/Holiday");
  QDir().mkpath(f.programFolder + "/2019");
  savePicture(f.programFolder + "/Holiday", "IMG_0001.jpg", {320, 240}, Qt::red);
  savePicture(f.programFolder + "/2019", "IMG_0001.jpg", {320, 240}, Qt::blue);
  OpenRequest recursive;
  recursive.includeSubfolders = true;
  Program& p = start(f, recursive);
  const QStringList tree{"a.jpg", "2019/IMG_0001.jpg", "Holiday/IMG_0001.jpg"};
  EXPECT_EQ(p.slide->pictureFiles, tree) << "the settings and thumbnail folders are passed over";
  EXPECT_EQ(p.state.PictureCount, 3);
  EXPECT_EQ(caption(p), " a.jpg");
  EXPECT_EQ(step(p, Direction::Right), f.programFolder + "/2019/IMG_0001.jpg");
  EXPECT_EQ(caption(p), " 2019/IMG_0001.jpg");
  EXPECT_FALSE(QFile::exists(p.files->settingsFile("subfolders.txt")))
      << "a choice of the command line is for this run";

  p.thumbnailIndex->FinishPageThumbnails();
  ThumbnailIndexWindow& index = *p.thumbnailIndexWindow;
  EXPECT_EQ(index.thumbnailCaptions[1]->text(), "2019/IMG_0001.jpg");
  const QString cache = f.programFolder + "/thumbnails/";
  const QImage blue = fixtures::readImage(cache + "2019/IMG_0001.jpg");
  const QImage red = fixtures::readImage(cache + "Holiday/IMG_0001.jpg");
  ASSERT_FALSE(blue.isNull());
  ASSERT_FALSE(red.isNull());
  EXPECT_GT(blue.pixelColor(66, 50).blue(), 200);
  EXPECT_GT(red.pixelColor(66, 50).red(), 200);
  // Drawn again, the page reads them back from the cache instead of making them again.
  p.thumbnailIndex->DrawThumbnailPage();
  EXPECT_FALSE(p.thumbnailIndex->MakingPageThumbnails());

  // Unticked in the panel: the folder's own pictures only, the choice written at once.
  OptionsForm& options = *p.mainWindow->optionsForm;
  EXPECT_TRUE(options.CheckIncludeSubfolders->isChecked());
  options.CheckIncludeSubfolders->setChecked(false);
  EXPECT_EQ(p.slide->pictureFiles, QStringList{"a.jpg"});
  EXPECT_EQ(p.state.ThumbFileCount, 1);
  EXPECT_EQ(p.state.CurrentPicturePath, f.programFolder + "/a.jpg");
  options.CheckIncludeSubfolders->setChecked(true);
  EXPECT_TRUE(QFile::exists(p.files->settingsFile("subfolders.txt")));
  EXPECT_EQ(p.slide->pictureFiles, tree);
}
