#include "slide/slide.h"

#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/startup.h"
#include "corpus/codecs.h"
#include "corpus/corpus.h"
#include "settings/exithandler.h"
#include "slide/captioncolour.h"
#include "slide/pagetemplates.h"
#include "slide/refusalline.h"
#include "support/enumnames.h"
#include "support/fixtures.h"
#include "support/fulldisk.h"
#include "thumbnails/thumbnailpicture.h"

using fixtures::ProgramFixture;
using fixtures::savePicture;

namespace {

// A started program over a folder of pictures made by the test.
struct SlideFixture : ProgramFixture {
  Slide* slide = nullptr;
  explicit SlideFixture(std::initializer_list<QSize> sizes = {}) {
    int i = 0;
    for (QSize size : sizes) {
      savePicture(programFolder, QString("pic%1.jpg").arg(i), size, QColor(0, 0, 200 + i * 10));
      ++i;
    }
    make();
    program->startup->LoadMainWindow();
    program->mainWindow->mouseTimer.stop();  // no poller ticks in the middle of a test
    slide = program->slide.get();
  }
  // The slide's files as the program's end leaves them in the data folder.
  QImage slideBitmap() {
    program->slide->WriteSlideFiles();
    return fixtures::readImage(program->paths.slidePicture());
  }
  QByteArray slideBytes() {
    program->slide->WriteSlideFiles();
    return fixtures::readAll(program->paths.slidePicture());
  }
  QString slidePage() {
    program->slide->WriteSlideFiles();
    return QString::fromUtf8(fixtures::readAll(program->paths.slidePage()));
  }
  void present(const QString& path) {
    state().CurrentPicturePath = path;
    slide->PresentPicture();
  }
};

bool sameColour(QRgb a, QColor b, int tolerance = 12) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

}  // namespace

TEST(Composer, FittedPictureOn800x600) {
  SlideFixture f;
  const QString path =
      savePicture(f.programFolder, "four-three.bmp", {1600, 1200}, Qt::green, "BMP");
  f.present(path);
  const QImage bmp = f.slideBitmap();
  ASSERT_EQ(bmp.size(), QSize(776, 572)) << "the slide area, 11640 x 8580 twips";
  // 11440 twips wide at (100, 0): columns 6 to 768 picture, the columns beside it surround.
  EXPECT_TRUE(sameColour(bmp.pixel(5, 300), Qt::white));
  EXPECT_TRUE(sameColour(bmp.pixel(6, 300), Qt::green));
  EXPECT_TRUE(sameColour(bmp.pixel(768, 300), Qt::green));
  EXPECT_TRUE(sameColour(bmp.pixel(769, 300), Qt::white));
  EXPECT_TRUE(sameColour(bmp.pixel(400, 571), Qt::green)) << "the bottom row is the picture's";
}

TEST(Composer, NaturalModeCopiesExactSizeAndHandsOverWhenLarger) {
  SlideFixture f;
  f.state().StretchPictures = 0;
  const QString exact = savePicture(f.programFolder, "exact.jpg", {776, 572}, Qt::red);
  f.present(exact);
  f.slide->WriteSlideFiles();
  EXPECT_EQ(fixtures::readAll(f.program->paths.slidePicture()), fixtures::readAll(exact))
      << "a picture as large as the slide area is copied byte for byte";

  const QString wider = savePicture(f.programFolder, "wider.jpg", {777, 572}, Qt::red);
  f.present(wider);
  EXPECT_EQ(f.slideBitmap().size(), QSize(776, 572)) << "one pixel wider is fitted to the area";

  const QString small = savePicture(f.programFolder, "small.bmp", {100, 50}, Qt::red, "BMP");
  f.state().SurroundColour = 0xFF0000;  // blue
  f.present(small);
  const QImage bmp = f.slideBitmap();
  ASSERT_EQ(bmp.size(), QSize(776, 572));
  EXPECT_TRUE(sameColour(bmp.pixel(338 + 50, 261 + 25), Qt::red));
  EXPECT_TRUE(sameColour(bmp.pixel(337, 261 + 25), Qt::blue));
  EXPECT_TRUE(sameColour(bmp.pixel(338 + 100, 261 + 25), Qt::blue));
}

TEST(Composer, UnreadablePictureShowsTheSurroundColour) {
  SlideFixture f({{640, 480}});
  f.state().SurroundColour = 0x0000FF;  // red
  const QString bad = f.programFolder + "/broken.jpg";
  fixtures::writeAll(bad, "not a picture at all");
  for (int stretch : {1, 0}) {
    f.state().StretchPictures = stretch;
    f.present(bad);
    const QImage bmp = f.slideBitmap();
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), QSize(776, 572));
    EXPECT_TRUE(sameColour(bmp.pixel(bmp.width() / 2, bmp.height() / 2), Qt::red));
  }
}

TEST(PageWriter, RandomPickFollowsTheSelection) {
  SlideFixture f;
  State& s = f.state();
  s.SelectedTransitionCount = 0;
  s.SelectedTransitions.fill(0);
  f.slide->PickRandomTransition();
  EXPECT_EQ(s.CurrentTransition, 0) << "no selection reads entry 1, which holds 0";

  s.SelectedTransitionCount = 3;
  s.SelectedTransitions[1] = 4;
  s.SelectedTransitions[2] = 9;
  s.SelectedTransitions[3] = 24;
  QList<int> first, second;
  for (int i = 0; i < 60; ++i) {
    f.slide->PickRandomTransition();
    first << s.CurrentTransition;
  }
  Slide fresh(s, f.program->paths, *f.program->mainWindow);
  fresh.PickRandomTransition();  // the draw the first engine spent above
  for (int i = 0; i < 60; ++i) {
    fresh.PickRandomTransition();
    second << s.CurrentTransition;
  }
  EXPECT_EQ(first, second) << "every run draws the same sequence";
  for (int n : {4, 9, 24}) EXPECT_TRUE(first.contains(n)) << n;
  for (int n : first) EXPECT_TRUE(n == 4 || n == 9 || n == 24);
}

TEST(PageWriter, SlidePageCarriesTheTransitionOnlyWhenAsked) {
  SlideFixture f({{640, 480}});
  State& s = f.state();
  s.SelectedTransitionCount = 1;
  s.SelectedTransitions[1] = 7;
  s.TransitionSeconds = 5;
  s.UseTransition = 1;
  f.present(s.CurrentPicturePath);
  EXPECT_EQ(f.slidePage(), pageText(slideTransitionPart(7, 5), f.program->paths.slidePicture()));
  s.UseTransition = 0;
  f.present(s.CurrentPicturePath);
  EXPECT_EQ(f.slidePage(), pageText({}, f.program->paths.slidePicture()));
}

// The slide is shown from memory: stepping through pictures, with effects, writes nothing
// into the data folder (a 4K show would write 23 MB a picture); the program's end leaves the
// last slide there, its page with the effect it was shown with.
TEST(PageWriter, StepsWriteNothingAndTheEndLeavesTheLastSlide) {
  SlideFixture f({{300, 200}, {300, 200}, {300, 200}});
  State& s = f.state();
  const Paths& paths = f.program->paths;
  QFile::remove(paths.slidePage());
  QFile::remove(paths.slidePicture());
  const QStringList before = QDir(paths.dataFolder()).entryList(QDir::Files);
  f.program->mainWindow->slideView->setClock([] { return qint64(0); });  // effects hold still
  s.TransitionMode = TransitionPolicy::Both;
  s.SelectedTransitionCount = 1;
  s.SelectedTransitions[1] = 24;
  s.TransitionSeconds = 1;
  for (int i = 0; i < 4; ++i) {
    s.StepDirection = Direction::Right;
    f.slide->StepPicture();
  }
  EXPECT_EQ(f.program->mainWindow->slideView->playingEffect(), 24);
  EXPECT_EQ(QDir(paths.dataFolder()).entryList(QDir::Files), before);
  ASSERT_FALSE(QFileInfo::exists(paths.slidePicture()));

  f.program->exit->Leave();
  EXPECT_EQ(QString::fromUtf8(fixtures::readAll(paths.slidePage())),
            pageText(slideTransitionPart(24, 1), paths.slidePicture()));
  const QImage last = fixtures::readImage(paths.slidePicture());
  ASSERT_EQ(last.size(), QSize(776, 572));
  EXPECT_TRUE(sameColour(last.pixel(388, 286), QColor(0, 0, 210))) << "pic1, the last shown";
}

// A picture that cannot be shown says so on the slide, in the empty folder line's style: its
// name and one reason; the next picture takes the line away.
TEST(PageWriter, PictureThatCannotBeShownSaysWhy) {
  SlideFixture f({{640, 480}});
  MainWindow& w = *f.program->mainWindow;
  QByteArray cut = corpus::jpegBytes({64, 48}, qRgb(200, 0, 0), false);
  cut.truncate(cut.size() / 3);
  const struct {
    const char* name;
    QByteArray bytes;
    QString line;
  } cases[] = {
      {"huge.heic", corpus::heifClaiming({15000, 8000}, corpus::HeifCodec::Hevc),
       "huge.heic: too large to show: 120 megapixels"},
      {"cut.jpg", cut, "cut.jpg: damaged or cut short"},
      {"notes.jpg", QByteArray("plain words, no picture at all ").repeated(4),
       "notes.jpg: a kind Kavel cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = f.programFolder + "/" + c.name;
    fixtures::writeAll(path, c.bytes);
    f.present(path);
    ASSERT_TRUE(w.slideNote->isVisible());
    EXPECT_EQ(w.slideNote->text(), c.line);
    EXPECT_EQ(w.slideNote->font(), w.captionStrip->font());
    f.present(f.programFolder + "/pic0.jpg");
    EXPECT_FALSE(w.slideNote->isVisible());
  }
  EXPECT_EQ(refusalLine("a.png", PictureRefusal::None, {}), QString());
}

// An empty screen is never all the user sees: the blank page carries one line saying why, on
// the surround colour, in the caption's colours and font.
TEST(PageWriter, EmptyFolderShowsTheBlankPageWithItsLine) {
  SlideFixture f;
  MainWindow& w = *f.program->mainWindow;
  EXPECT_EQ(f.state().PictureCount, 0);
  EXPECT_EQ(w.slideView->currentPage(), f.program->paths.blankPage());
  EXPECT_EQ(fixtures::readAll(f.program->paths.blankPage()), blankPageText().toUtf8());
  f.state().SurroundColour = 0x000000;  // black: the caption's rule writes on it in white
  f.state().StepDirection = Direction::Right;
  f.slide->StepPicture();
  EXPECT_EQ(w.slideView->currentPage(), f.program->paths.blankPage());
  ASSERT_TRUE(w.slideNote->isVisible());
  EXPECT_EQ(w.slideNote->text(), noPicturesLine());
  EXPECT_EQ(w.slideNote->geometry(), w.slideView->rect());
  EXPECT_EQ(w.slideNote->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(w.slideNote->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(w.slideNote->font(), w.captionStrip->font());
  // A picture arrives: the line goes with the blank page.
  savePicture(f.programFolder, "new.jpg", {300, 200}, Qt::red);
  f.slide->ShowFirstPicture();
  EXPECT_FALSE(w.slideNote->isVisible());
}

TEST(Navigation, WrapsAroundBothWays) {
  SlideFixture f({{300, 200}, {300, 200}, {300, 200}});
  State& s = f.state();
  s.TransitionMode = TransitionPolicy::None;
  struct Case {
    int from;
    QString direction;
    int expected;
  };
  const Case cases[] = {{2, "Right", 0}, {0, "Left", 2}, {1, "Right", 2}, {1, "Left", 0},
                        {1, "", 1},      {-1, "Up", 2},  {5, "x", 0}};
  for (const Case& c : cases) {
    s.PictureIndex = c.from;
    s.StepDirection = directionNamed(c.direction);
    f.slide->StepPicture();
    EXPECT_EQ(s.PictureIndex, c.expected) << c.from << " " << c.direction.toStdString();
    EXPECT_EQ(s.CurrentPicturePath, f.programFolder + QString("/pic%1.jpg").arg(c.expected));
    EXPECT_EQ(f.program->mainWindow->captionStrip->text(), " " + s.CurrentPicturePath);
  }
}

TEST(Navigation, TransitionDecisionTable) {
  SlideFixture f({{300, 200}, {300, 200}});
  State& s = f.state();
  s.SelectedTransitionCount = 1;
  s.SelectedTransitions[1] = 24;
  struct Case {
    QString mode;
    int show;
    int presented;
    int use;
  };
  const Case cases[] = {
      {"none", 0, 1, 0},
      {"none", 1, 1, 0},
      {"screensaver only", 0, 1, 0},
      {"screensaver only", 1, 1, 1},
      {"slides only", 0, 1, 1},
      {"slides only", 1, 1, 0},
      {"both", 0, 1, 1},
      {"both", 1, 1, 1},
      {"Both", 0, 0, 0},
      {"", 1, 0, 0},
  };
  for (const Case& c : cases) {
    QFile::remove(f.program->paths.slidePage());
    s.TransitionMode = policyNamed(c.mode);
    s.ScreensaverActive = c.show;
    s.StepDirection = Direction::Right;
    f.slide->StepPicture();
    EXPECT_EQ(s.SlideBusy, 0);
    const QString page = f.slidePage();
    EXPECT_EQ(!page.isEmpty(), bool(c.presented)) << c.mode.toStdString() << c.show;
    if (c.presented) {
      EXPECT_EQ(page.contains("blendTrans"), bool(c.use)) << c.mode.toStdString() << c.show;
    }
  }
}

TEST(Navigation, OpenPanelKeepsTheSlide) {
  SlideFixture f({{300, 200}, {300, 200}});
  State& s = f.state();
  s.TransitionMode = TransitionPolicy::None;
  const QString before = QString::fromUtf8(f.slideBytes().toHex());
  s.HelpPanelOpen = 1;
  s.StepDirection = Direction::Right;
  f.slide->StepPicture();
  EXPECT_EQ(s.PictureIndex, 1);
  EXPECT_TRUE(s.CurrentPicturePath.endsWith("pic1.jpg"));
  EXPECT_TRUE(f.program->mainWindow->captionStrip->text().endsWith("pic1.jpg"));
  EXPECT_EQ(QString::fromUtf8(f.slideBytes().toHex()), before);
}

TEST(Caption, TextColourTable) {
  struct Case {
    const char* what;
    int back;
    int expected;
  };
  const Case cases[] = {
      {"white", 0xFFFFFF, 0x000000},
      {"black", 0x000000, 0xFFFFFF},
      {"dark blue", 0x800000, 0xFFFFFF},
      {"pure red keeps the candidate", 0x0000FF, 105 | (80 << 8) | (160 << 16)},
  };
  for (const Case& c : cases) EXPECT_EQ(captionTextColour(c.back), c.expected) << c.what;
}

TEST(Caption, ShowsThePathAsItIsOnDisk) {
  SlideFixture f;
  const QString path = f.programFolder + "/Holiday/IMG_1000.JPG";
  f.state().HidePath = 0;
  f.state().CurrentPicturePath = path;
  f.slide->DrawPathCaption();
  EXPECT_EQ(f.program->mainWindow->captionStrip->text(), " " + path);
}

TEST(Caption, HiddenPathLeavesTheStripEmpty) {
  SlideFixture f({{300, 200}});
  f.state().HidePath = 1;
  f.program->mainWindow->captionStrip->setTextColour(Qt::green);
  f.slide->DrawPathCaption();
  EXPECT_TRUE(f.program->mainWindow->captionStrip->text().isEmpty());
  EXPECT_EQ(f.program->mainWindow->captionStrip->textColour(), QColor(Qt::green))
      << "no colour computed";
}

TEST(Composer, LargePhotoIsDecodedAtTheSizeItIsShown) {
  SlideFixture f;
  // 48 megapixels: decoded whole it would pass Qt's image allocation limit.
  const QString path = savePicture(f.programFolder, "big.jpg", {8000, 6000}, QColor(200, 40, 40));
  f.present(path);
  const QImage bmp = f.slideBitmap();
  ASSERT_EQ(bmp.size(), QSize(776, 572));
  EXPECT_TRUE(sameColour(bmp.pixel(400, 300), QColor(200, 40, 40)));
}

// A step whose transition is on reaches the slide view as its effect: the view plays the
// picked effect over the chosen seconds, shows a mix half way, and ends exactly on the new
// slide bitmap.
TEST(Navigation, StepPlaysItsEffectToTheEnd) {
  SlideFixture f({{300, 200}, {300, 200}});
  savePicture(f.programFolder, "pic1.jpg", {300, 200}, QColor(220, 30, 30));
  State& s = f.state();
  s.TransitionMode = TransitionPolicy::Both;
  s.TransitionSeconds = 2;
  s.SelectedTransitionCount = 1;
  s.SelectedTransitions[1] = 6;  // wipe right
  PageView* view = f.program->mainWindow->slideView;
  qint64 clock = 0;
  view->setClock([&clock] { return clock; });
  const QImage before = view->currentFrame();

  s.StepDirection = Direction::Right;
  f.slide->StepPicture();
  ASSERT_TRUE(view->effectPlaying());
  EXPECT_EQ(view->playingEffect(), 6);
  EXPECT_EQ(view->currentFrame(), before) << "progress 0 shows the old slide";

  clock = 1000;
  const QImage half = view->currentFrame();
  EXPECT_NE(half, before);

  clock = 2000;
  const QImage end = view->currentFrame();
  EXPECT_FALSE(view->effectPlaying());
  QImage slide = f.slideBitmap().convertToFormat(end.format());
  // The fitted bitmap is taller than the view, which shows its top part.
  const QRect shown = end.rect().intersected(slide.rect());
  EXPECT_EQ(end.copy(shown), slide.copy(shown)) << "the last frame is the new slide";
  // Half way through the wipe the left side shows the new slide, the right side the old one.
  const int y = half.height() / 2;
  EXPECT_EQ(half.pixel(5, y), end.pixel(5, y));
  EXPECT_EQ(half.pixel(half.width() - 5, y), before.pixel(half.width() - 5, y));
  EXPECT_NE(end.pixel(half.width() / 2 - 100, y), before.pixel(half.width() / 2 - 100, y));
}

// The slide is shown from memory: a data folder that is full changes nothing on screen, every
// step shows its own picture with its effect, and when the last slide's files cannot be
// written at the end, the files on disk stay whole.
TEST(PageWriter, AFullDataFolderShowsTheNewSlideFromMemory) {
  SlideFixture f;
  State& s = f.state();
  PageView* view = f.program->mainWindow->slideView;
  qint64 clock = 0;
  view->setClock([&clock] { return clock; });
  const QString red = savePicture(f.programFolder, "red.jpg", {640, 480}, Qt::red);
  const QString green = savePicture(f.programFolder, "green.bmp", {640, 480}, Qt::green, "BMP");
  const QString exact = savePicture(f.programFolder, "exact.jpg", {776, 572}, Qt::blue);
  f.present(red);
  const QByteArray bitmap = f.slideBytes();
  const QByteArray page = fixtures::readAll(f.program->paths.slidePage());
  auto centre = [&] { return view->currentFrame().pixel(386, 286); };
  ASSERT_TRUE(sameColour(centre(), Qt::red));

  s.UseTransition = 1;
  s.SelectedTransitionCount = 1;
  s.SelectedTransitions[1] = 24;
  s.TransitionSeconds = 2;
  {
    WritesFail full;
    f.present(green);
  }
  EXPECT_EQ(view->playingEffect(), 24) << "the effect the page would have carried";
  clock = 2000;
  EXPECT_TRUE(sameColour(centre(), Qt::green));

  s.UseTransition = 0;
  s.StretchPictures = 0;  // a picture as large as the slide area is copied, not composed
  {
    WritesFail full;
    f.present(exact);
    f.slide->WriteSlideFiles();
  }
  EXPECT_TRUE(sameColour(centre(), Qt::blue));
  EXPECT_EQ(fixtures::readAll(f.program->paths.slidePage()), page);
  EXPECT_EQ(fixtures::readAll(f.program->paths.slidePicture()), bitmap);

  {
    WritesFail full;
    f.slide->ShowBlankPage();
  }
  EXPECT_EQ(view->currentFrame().pixelColor(386, 286), QColor(Qt::white));
}

TEST(PageWriter, AFullTmpfsDataFolderShowsTheNewSlideFromMemory) {
  SlideFixture f;
  const QString green = savePicture(f.programFolder, "green.jpg", {640, 480}, Qt::green);
  SmallDisk disk(f.program->paths.dataFolder());
  SKIP_UNLESS_MOUNTED(disk);
  disk.fill();
  f.present(green);
  EXPECT_TRUE(
      sameColour(f.program->mainWindow->slideView->currentFrame().pixel(386, 286), Qt::green));
  EXPECT_FALSE(QFileInfo::exists(f.program->paths.slidePage()));
}

// Transparent parts of a picture lie on the surround colour, whether the picture is fitted to
// the slide or as large as its area (where an opaque one is copied as it is), and on white in
// its thumbnail; half-transparent ones blend with it.
TEST(Composer, TransparencyLiesOnTheSurroundColour) {
  SlideFixture f;
  f.state().SurroundColour = 0xFF0000;  // blue
  const QSize area(776, 572);
  QImage picture(area, QImage::Format_ARGB32);
  picture.fill(qRgba(255, 0, 0, 255));
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width() / 2; ++x)
      picture.setPixel(x, y, x < area.width() / 4 ? qRgba(0, 0, 0, 0) : qRgba(255, 0, 0, 128));
  struct Kind {
    const char* name;
    QByteArray bytes;
  };
  const Kind kinds[] = {
      {"clear.png", corpus::pngOf(picture)},
      {"clear.webp", corpus::webpBytes(picture)},
      {"clear.heic", corpus::heifBytes(picture, corpus::HeifCodec::Hevc)},
      {"clear.jxl", corpus::jxlBytes(picture)},
      {"clear-sequence.avif", corpus::avifSequence({picture, picture})},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const QString path = f.programFolder + "/" + kind.name;
    fixtures::writeAll(path, kind.bytes);
    for (int stretch : {0, 1}) {
      f.state().StretchPictures = stretch;
      f.present(path);
      const QImage bmp = f.slideBitmap();
      ASSERT_FALSE(bmp.isNull());
      const int y = bmp.height() / 2;
      EXPECT_TRUE(sameColour(bmp.pixel(bmp.width() / 8, y), Qt::blue));
      EXPECT_TRUE(sameColour(bmp.pixel(bmp.width() * 3 / 8, y), QColor(128, 0, 127), 20));
      EXPECT_TRUE(sameColour(bmp.pixel(bmp.width() * 3 / 4, y), Qt::red));
    }
    const Thumbnail thumbnail = composeThumbnail(decodeThumbnailPicture(path));
    EXPECT_TRUE(sameColour(thumbnail.image.pixel(10, 50), Qt::white));
    EXPECT_TRUE(sameColour(thumbnail.image.pixel(49, 50), QColor(255, 127, 127), 20));
    EXPECT_TRUE(sameColour(thumbnail.image.pixel(120, 50), Qt::red));
  }
}
