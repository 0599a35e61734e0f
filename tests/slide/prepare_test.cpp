// Slides prepared ahead of a step: used while they still hold, composed afresh otherwise, and
// written to the same files as slides composed on the spot.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "codecs/decodebudget.h"
#include "codecs/decodecancel.h"
#include "corpus/corpus.h"
#include "files/filelist.h"
#include "slide/pagetemplates.h"
#include "slide/picturelisting.h"
#include "slide/poller.h"
#include "slide/slide.h"
#include "slide/slidepreparer.h"
#include "support/fixtures.h"
#include "support/fulldisk.h"

using fixtures::savePicture;

namespace {

QColor colourOf(int i) {
  return QColor(40 + 50 * i, 200 - 40 * i, 60 + 30 * i);
}

// A started program over pictures pic0 … picN-1, each of its own colour, the preparation of
// the first slide's neighbours finished.
struct PrepareFixture : fixtures::ProgramFixture {
  Slide* slide = nullptr;
  explicit PrepareFixture(int pictures, bool prepare = true) {
    for (int i = 0; i < pictures; ++i)
      savePicture(programFolder, QString("pic%1.jpg").arg(i), {300, 200}, colourOf(i));
    if (!prepare) qputenv("KAVEL_NO_PREPARE", "1");
    make();
    qunsetenv("KAVEL_NO_PREPARE");
    program->startup->LoadMainWindow();
    program->mainWindow->mouseTimer.stop();
    state().TransitionMode = TransitionPolicy::None;
    slide = program->slide.get();
    preparer().waitForIdle();
  }
  SlidePreparer& preparer() { return slide->preparer(); }
  QString picture(int i) const { return programFolder + QString("/pic%1.jpg").arg(i); }
  void step(Direction direction) {
    state().StepDirection = direction;
    slide->StepPicture();
  }
  // The slide bitmap as the program's end leaves it in the data folder.
  QImage slideBitmap() {
    slide->WriteSlideFiles();
    return fixtures::readImage(program->paths.slidePicture());
  }
  QRgb middleOfSlide() {
    const QImage bmp = slideBitmap();
    return bmp.pixel(bmp.width() / 2, bmp.height() / 2);
  }
  // What the view shows, checked against the bitmap file where the two overlap.
  bool viewShowsTheBitmap() {
    const QImage frame = program->mainWindow->slideView->currentFrame();
    const QImage bmp = slideBitmap().convertToFormat(frame.format());
    const QRect shown = frame.rect().intersected(bmp.rect());
    return frame.copy(shown) == bmp.copy(shown);
  }
};

bool near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) <= 12 && std::abs(qGreen(a) - b.green()) <= 12 &&
         std::abs(qBlue(a) - b.blue()) <= 12;
}

}  // namespace

TEST(Preparation, StepPresentsThePreparedSlideAndTheViewShowsIt) {
  PrepareFixture f(3);
  f.step(Direction::Right);
  EXPECT_EQ(f.preparer().used(), 1);
  EXPECT_TRUE(near(f.middleOfSlide(), colourOf(1)));
  EXPECT_TRUE(f.viewShowsTheBitmap());
  EXPECT_EQ(f.program->mainWindow->slideView->currentImagePath(), f.program->paths.slidePicture());
}

// The files a step writes are the same, byte for byte, whether its slide was prepared or not:
// fitted, centred at its own size, and copied whole when it is exactly the slide area's size.
TEST(Preparation, FilesAreTheSameAsWithoutPreparation) {
  struct Case {
    const char* name;
    bool stretch;
    QSize size;
  };
  const Case cases[] = {
      {"fitted", true, {300, 200}}, {"centred", false, {300, 200}}, {"copied", false, {776, 572}}};
  for (const Case& c : cases) {
    QByteArray bitmaps[2];
    for (const bool prepare : {true, false}) {
      PrepareFixture f(2, prepare);
      savePicture(f.programFolder, "pic1.jpg", c.size, Qt::darkCyan);
      f.state().StretchPictures = c.stretch;
      f.slide->ShowFirstPicture();  // prepares pic1 as it is now
      f.preparer().waitForIdle();
      f.step(Direction::Right);
      EXPECT_EQ(f.preparer().used(), prepare ? 1 : 0) << c.name;
      EXPECT_TRUE(f.viewShowsTheBitmap()) << c.name;
      f.slide->WriteSlideFiles();
      bitmaps[prepare] = fixtures::readAll(f.program->paths.slidePicture());
      EXPECT_EQ(fixtures::readAll(f.program->paths.slidePage()),
                pageText({}, f.program->paths.slidePicture()).toUtf8());
    }
    EXPECT_FALSE(bitmaps[0].isEmpty()) << c.name;
    EXPECT_TRUE(bitmaps[0] == bitmaps[1]) << c.name;
  }
}

TEST(Preparation, UnfinishedPreparationIsComposedOnTheSpot) {
  PrepareFixture f(4);
  f.preparer().hold(true);   // work started from now on waits
  f.step(Direction::Right);  // pic1 was prepared at start-up; pic2 is now held back
  EXPECT_EQ(f.preparer().used(), 1);
  f.step(Direction::Right);
  EXPECT_EQ(f.preparer().used(), 1);
  EXPECT_TRUE(near(f.middleOfSlide(), colourOf(2)));
  EXPECT_TRUE(f.viewShowsTheBitmap());
  f.preparer().hold(false);
  f.preparer().waitForIdle();
}

// A file replaced, touched or deleted after its slide was prepared is composed afresh. The
// picture is shown the way the thumbnail index shows one, so a deleted file keeps its place.
TEST(Preparation, ChangedFileIsComposedAfresh) {
  const QString changes[] = {"replaced", "touched", "deleted"};
  for (const QString& change : changes) {
    PrepareFixture f(3);
    const QString path = f.picture(1);
    QColor expected = colourOf(1);
    if (change == "replaced") {
      const QString fresh =
          savePicture(f.programFolder, "fresh.tmp", {300, 200}, Qt::magenta, "JPG");
      ASSERT_TRUE(QFile::remove(path) && QFile::rename(fresh, path));
      expected = Qt::magenta;
    } else if (change == "touched") {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFile::FileModificationTime);
    } else {
      ASSERT_TRUE(QFile::remove(path));
      expected = Qt::white;  // the surround colour
    }
    f.state().PictureIndex = 1;
    f.state().CurrentPicturePath = path;
    f.slide->ShowCurrentPicture();
    EXPECT_EQ(f.preparer().used(), 0) << change.toStdString();
    EXPECT_TRUE(near(f.middleOfSlide(), expected)) << change.toStdString();
    EXPECT_TRUE(f.viewShowsTheBitmap()) << change.toStdString();
  }
}

// Stretching, the surround colour and the screen decide the slide: a change of any of them
// leaves the preparations unused, and the next ones are made for the new look.
TEST(Preparation, ChangedLookDropsThePreparations) {
  const QString changes[] = {"stretch", "colour", "screen"};
  for (const QString& change : changes) {
    PrepareFixture f(4);
    State& s = f.state();
    QSize expected(776, 572);  // the slide area, in either mode
    if (change == "stretch") {
      s.StretchPictures = false;
    } else if (change == "colour") {
      s.SurroundColour = 0xFF0000;  // blue
    } else {
      s.ScreenWidth = 1024 * 15;
      s.ScreenHeight = 768 * 15;
      expected = QSize(1000, 740);
    }
    f.step(Direction::Right);
    EXPECT_EQ(f.preparer().used(), 0) << change.toStdString();
    const QImage bmp = f.slideBitmap();
    EXPECT_EQ(bmp.size(), expected) << change.toStdString();
    if (change == "colour") {
      EXPECT_TRUE(near(bmp.pixel(bmp.width() / 2, 3), Qt::blue));
    }
    f.preparer().waitForIdle();
    f.step(Direction::Right);
    EXPECT_EQ(f.preparer().used(), 1) << "prepared for the new look: " << change.toStdString();
    EXPECT_EQ(f.slideBitmap().size(), expected) << change.toStdString();
  }
}

// Around both ends of the folder the neighbours are the right ones, and never more than the
// slide on show and its two neighbours are held.
TEST(Preparation, WrapAroundPreparesTheRightNeighbours) {
  PrepareFixture f(4);
  const struct {
    Direction direction;
    int index;
  } steps[] = {{Direction::Left, 3}, {Direction::Right, 0}, {Direction::Right, 1},
               {Direction::Left, 0}, {Direction::Left, 3},  {Direction::Left, 2}};
  int used = 0;
  for (const auto& step : steps) {
    f.step(step.direction);
    EXPECT_EQ(f.state().PictureIndex, step.index);
    EXPECT_EQ(f.preparer().used(), ++used) << "to " << step.index;
    EXPECT_TRUE(near(f.middleOfSlide(), colourOf(step.index)));
    EXPECT_LE(f.preparer().held(), 3);
    f.preparer().waitForIdle();
  }
}

TEST(Preparation, OnePictureFolderNeedsNoWork) {
  PrepareFixture f(1);
  for (const Direction direction : {Direction::Right, Direction::Left, Direction::Right})
    f.step(direction);
  EXPECT_EQ(f.preparer().started(), 0);
  EXPECT_EQ(f.preparer().used(), 3) << "the slide on show is its own neighbour";
  EXPECT_EQ(f.preparer().held(), 1);
  EXPECT_TRUE(near(f.middleOfSlide(), colourOf(0)));
}

TEST(Preparation, AutomaticShowPresentsPreparedSlides) {
  PrepareFixture f(3);
  State& s = f.state();
  s.SlideSeconds = 1;
  f.program->poller->ComputeSlideInterval();
  s.ScreensaverActive = 1;
  for (int shown = 1; shown <= 3; ++shown) {
    for (int tick = 0; tick < 10; ++tick) f.program->poller->MouseTimerTick();
    EXPECT_EQ(s.PictureIndex, shown % 3);
    EXPECT_EQ(f.preparer().used(), shown);
    EXPECT_TRUE(near(f.middleOfSlide(), colourOf(shown % 3)));
    f.preparer().waitForIdle();
  }
}

// A prepared slide on a full data folder is shown from memory like any other: its own picture,
// never the bitmap file of the slide before.
TEST(Preparation, AFullDataFolderShowsThePreparedSlide) {
  PrepareFixture f(3);
  f.slide->WriteSlideFiles();
  const QByteArray before = fixtures::readAll(f.program->paths.slidePicture());
  {
    WritesFail full;
    f.step(Direction::Right);
    f.slide->WriteSlideFiles();  // the program's end, while the disk is full
  }
  EXPECT_EQ(f.preparer().used(), 1);
  const QImage frame = f.program->mainWindow->slideView->currentFrame();
  EXPECT_TRUE(near(frame.pixel(frame.width() / 2, frame.height() / 3), colourOf(1)));
  EXPECT_EQ(fixtures::readAll(f.program->paths.slidePicture()), before);
}

TEST(Preparation, SwitchedOffByTheEnvironment) {
  PrepareFixture f(3, false);
  f.step(Direction::Right);
  EXPECT_EQ(f.preparer().started(), 0);
  EXPECT_EQ(f.preparer().held(), 0);
  EXPECT_TRUE(near(f.middleOfSlide(), colourOf(1)));
}

// The list is what a fresh read gives, but the folder is read again only once it changed.
// A neighbour dropped while it waits for a large decode's turn gives up at once: the step after
// it never waits behind a picture nobody wants any more.
TEST(Preparation, ADroppedPreparationGivesUpItsDecodeAtOnce) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/large.jpg";
  fixtures::writeAll(path, corpus::jpegBytes({4000, 3000}, qRgb(40, 40, 200), true));
  SlideLook look;
  look.geometry = {12000, 9000};
  SlidePreparer preparer(true);
  std::atomic<bool> holding{false}, release{false};
  std::thread other([&] {  // another large decode holds the turn all along
    const LargeDecodeTurn turn(kLargeDecodeBytes + 1);
    holding = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  while (!holding) std::this_thread::yield();
  const int before = cancelledDecodeCount();
  preparer.prepare({slideKeyFor(path, look)}, {});
  while (LargeDecodeTurn::waiting() == 0) std::this_thread::yield();
  preparer.prepare({}, {});
  EXPECT_TRUE(preparer.waitForIdle(60'000)) << "the dropped preparation still waits";
  EXPECT_EQ(cancelledDecodeCount(), before + 1);
  release = true;
  other.join();
}

TEST(PictureListing, ReadAgainOnlyWhenTheFolderChanged) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  auto ageFolder = [&] {  // a change long enough ago to trust the folder's clock
    const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), old, 0), 0);
  };
  savePicture(folder, "b.jpg", {8, 8}, Qt::red);
  savePicture(folder, "a.bmp", {8, 8}, Qt::red, "BMP");
  ageFolder();
  PictureListing listing;
  EXPECT_EQ(listing.read(folder), listPictures(folder));
  EXPECT_EQ(listing.read(folder), listPictures(folder));
  EXPECT_EQ(listing.reads(), 1);

  const std::function<void()> changes[] = {
      [&] {
        savePicture(folder, "c.bmp", {8, 8}, Qt::red, "BMP");
      },
      [&] { ASSERT_TRUE(QFile::rename(folder + "/a.bmp", folder + "/z.bmp")); },
      [&] { QFile::remove(folder + "/b.jpg"); },
  };
  int reads = 1;
  for (const auto& change : changes) {
    change();
    EXPECT_EQ(listing.read(folder), listPictures(folder));
    EXPECT_EQ(listing.reads(), ++reads);
    ageFolder();
    listing.read(folder);
    ++reads;  // the clock was moved: read once more, then trusted
    EXPECT_EQ(listing.read(folder), listPictures(folder));
    EXPECT_EQ(listing.reads(), reads);
  }
  // A folder changed just now is not trusted yet: its clock may not have moved.
  savePicture(folder, "d.jpg", {8, 8}, Qt::red);
  EXPECT_EQ(listing.read(folder), listPictures(folder));
  EXPECT_EQ(listing.read(folder), listPictures(folder));
  EXPECT_EQ(listing.reads(), reads + 2);
}
