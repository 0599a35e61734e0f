#include "pageview/pageview.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "slide/pagetemplates.h"
#include "support/fixtures.h"

namespace {

// Pages written by the page writer, over flat-coloured bitmaps, shown in a view whose clock
// the test turns by hand.
struct PageViewFixture {
  QTemporaryDir dir;
  qint64 now = 0;
  PageView view;

  PageViewFixture() {
    view.resize(200, 150);
    view.setClock([this] { return now; });
  }
  QString page(const char* name, QColor colour, const QString& transitionPart,
               QSize size = QSize(200, 150)) {
    const QString bitmap = dir.path() + "/" + name + ".bmp";
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(bitmap, "BMP");
    const QString path = dir.path() + "/" + name + ".html";
    fixtures::writeAll(path, pageText(transitionPart, bitmap).toUtf8());
    return "file://" + path;
  }
  QColor at(int x, int y) { return view.currentFrame().pixelColor(x, y); }
};

bool isMix(QColor c, QColor a, QColor b) {
  return c != a && c != b;
}

}  // namespace

TEST(PageView, PlaysABlendOverItsDurationFromTheClock) {
  PageViewFixture f;
  f.view.Navigate(f.page("red", Qt::red, {}));
  EXPECT_FALSE(f.view.Busy());
  EXPECT_EQ(f.at(100, 75), QColor(Qt::red));

  f.view.Navigate(f.page("blue", Qt::blue, slideTransitionPart(24, 2)));
  EXPECT_EQ(f.at(100, 75), QColor(Qt::red)) << "the old page at 0";
  f.now = 1000;
  EXPECT_TRUE(isMix(f.at(100, 75), Qt::red, Qt::blue)) << "a mix at 1 s";
  f.now = 2001;
  EXPECT_EQ(f.at(100, 75), QColor(Qt::blue)) << "the new page exactly after 2 s";
  EXPECT_FALSE(f.view.effectPlaying());
}

TEST(PageView, NavigationDuringAnEffectEndsItAndStartsFromThere) {
  PageViewFixture f;
  f.view.Navigate(f.page("red", Qt::red, {}));
  f.view.Navigate(f.page("blue", Qt::blue, slideTransitionPart(24, 2)));
  f.now = 1000;
  ASSERT_TRUE(f.view.effectPlaying());
  f.view.Navigate(f.page("green", Qt::green, slideTransitionPart(24, 4)));
  EXPECT_EQ(f.at(100, 75), QColor(Qt::blue)) << "the next effect starts from the page then on show";
  f.now = 3000;
  EXPECT_TRUE(isMix(f.at(100, 75), Qt::blue, Qt::green));
  f.now = 5000;
  EXPECT_EQ(f.at(100, 75), QColor(Qt::green));
}

TEST(PageView, CutsWithoutAPlayableEffectAndReadsTheBitmapAfresh) {
  PageViewFixture f;
  f.view.Navigate(f.page("red", Qt::red, {}));
  // Same address, new content: read afresh, and a number above 24 cuts straight over.
  const QString address = f.page("red", Qt::yellow, slideTransitionPart(25, 3));
  f.view.Navigate(address);
  EXPECT_FALSE(f.view.effectPlaying());
  EXPECT_EQ(f.at(10, 10), QColor(Qt::yellow));
  // A page that cannot be read leaves the page on show.
  f.view.Navigate("file://" + f.dir.path() + "/missing.html");
  EXPECT_EQ(f.at(10, 10), QColor(Qt::yellow));
  // The blank page counts as white; a bitmap smaller than the view sits top-left on white.
  const QString blank = f.dir.path() + "/null.html";
  fixtures::writeAll(blank, blankPageText().toUtf8());
  f.view.Navigate(blank);
  EXPECT_EQ(f.at(10, 10), QColor(Qt::white));
}

TEST(PageView, AResizeDuringAnEffectCutsToTheNewPageAtTheNewSize) {
  PageViewFixture f;
  f.view.show();  // a hidden widget hears of its resize only when shown
  f.view.Navigate(f.page("red", Qt::red, {}));
  f.view.Navigate(f.page("blue", Qt::blue, slideTransitionPart(24, 2)));
  f.now = 1000;
  ASSERT_TRUE(isMix(f.at(100, 75), Qt::red, Qt::blue));

  f.view.resize(260, 180);
  EXPECT_FALSE(f.view.effectPlaying());
  const QImage frame = f.view.currentFrame();
  ASSERT_EQ(frame.size(), QSize(260, 180));
  EXPECT_EQ(frame.pixelColor(100, 75), QColor(Qt::blue));
  EXPECT_EQ(frame.pixelColor(230, 170), QColor(Qt::white)) << "beyond the bitmap";

  // The next effect plays at the new size.
  f.view.Navigate(f.page("green", Qt::green, slideTransitionPart(24, 2)));
  EXPECT_TRUE(f.view.effectPlaying());
  f.now = 2000;
  EXPECT_EQ(f.view.currentFrame().size(), QSize(260, 180));
  EXPECT_TRUE(isMix(f.at(100, 75), Qt::blue, Qt::green));
}

TEST(PageView, APageOfAnotherSizeDuringAnEffectPlaysAtTheViewsSize) {
  // Bitmaps larger and smaller than the view: the page is always the view's size, the bitmap
  // top-left on white, so the effect runs between pages of one size.
  for (const QSize bitmap : {QSize(320, 240), QSize(120, 90)}) {
    SCOPED_TRACE(testing::Message() << bitmap.width() << "x" << bitmap.height());
    PageViewFixture f;
    f.view.Navigate(f.page("red", Qt::red, {}));
    f.view.Navigate(f.page("blue", Qt::blue, slideTransitionPart(24, 2)));
    f.now = 1000;
    ASSERT_TRUE(f.view.effectPlaying());
    f.view.Navigate(f.page("green", Qt::green, slideTransitionPart(6, 2), bitmap));  // wipe right
    ASSERT_TRUE(f.view.effectPlaying());
    EXPECT_EQ(f.at(150, 120), QColor(Qt::blue)) << "starts from the page then on show";
    f.now = 2000;
    const QImage half = f.view.currentFrame();
    ASSERT_EQ(half.size(), QSize(200, 150));
    EXPECT_EQ(half.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(half.pixelColor(190, 10), QColor(Qt::blue));
    f.now = 3001;
    const QImage end = f.view.currentFrame();
    EXPECT_FALSE(f.view.effectPlaying());
    EXPECT_EQ(end.size(), QSize(200, 150));
    EXPECT_EQ(end.pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(end.pixelColor(150, 120),
              bitmap.width() > 200 ? QColor(Qt::green) : QColor(Qt::white));
  }
}

TEST(PageView, ShowsTheBitmapOfAFolderWhoseNameHoldsAQuote) {
  PageViewFixture f;
  const QString folder = f.dir.path() + "/say \"cheese\"";
  QDir().mkpath(folder);
  QImage image(200, 150, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  image.save(folder + "/basemainpicture.bmp", "BMP");
  const QString page = folder + "/basemain.html";
  fixtures::writeAll(page, pageText({}, folder + "/basemainpicture.bmp").toUtf8());
  f.view.Navigate("file://" + page);
  EXPECT_EQ(f.at(100, 75), QColor(Qt::darkGreen));
}
