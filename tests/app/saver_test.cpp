// The screen saver's layout over monitors, its pick of effects, and one monitor's frames.
#include <gtest/gtest.h>

#include "app/saverlayout.h"
#include "app/saverscreen.h"

TEST(SaverLayout, EachMonitorTheWindowMeetsGetsAnAreaOfItsOwn) {
  const QList<QRect> twoSideBySide{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    QRect window;
    QList<QRect> monitors;
    QList<QRect> areas;
  };
  const Case cases[] = {
      {"one monitor", {0, 0, 800, 600}, {{0, 0, 800, 600}}, {{0, 0, 800, 600}}},
      {"no monitor known", {0, 0, 800, 600}, {}, {{0, 0, 800, 600}}},
      {"the root over two",
       {0, 0, 3200, 1080},
       twoSideBySide,
       {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}},
      {"a window on the second", {1920, 0, 1280, 1024}, twoSideBySide, {{0, 0, 1280, 1024}}},
      {"a window across both",
       {1820, 100, 200, 100},
       twoSideBySide,
       {{0, 0, 100, 100}, {100, 0, 100, 100}}},
      {"mirrored monitors",
       {0, 0, 1920, 1080},
       {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
       {{0, 0, 1920, 1080}}},
  };
  for (const Case& c : cases) EXPECT_EQ(saverAreas(c.window, c.monitors), c.areas) << c.what;
}

TEST(SaverLayout, SlideAreaIsTheMainWindowsForThatSize) {
  EXPECT_EQ(saverSlideRect({1920, 1080}), QRect(12, 14, 1896, 1052));
  EXPECT_EQ(saverSlideRect({800, 600}), QRect(12, 14, 776, 572));
}

TEST(SaverLayout, EffectsAreTheTickedOnesWhenTheShowUsesThem) {
  const QList<int> ticked{3, 8, 24};
  EXPECT_EQ(saverEffect(TransitionPolicy::Both, ticked, 0.0), 3);
  EXPECT_EQ(saverEffect(TransitionPolicy::ScreensaverOnly, ticked, 0.5), 8);
  EXPECT_EQ(saverEffect(TransitionPolicy::Both, ticked, 0.999999), 24);
  EXPECT_EQ(saverEffect(TransitionPolicy::Both, {}, 0.5), 0);
  // The screen saver is the automatic show: "slides only" and "none" bring pictures in at once.
  EXPECT_EQ(saverEffect(TransitionPolicy::SlidesOnly, ticked, 0.5), std::nullopt);
  EXPECT_EQ(saverEffect(TransitionPolicy::None, ticked, 0.5), std::nullopt);
  EXPECT_EQ(saverEffect(TransitionPolicy::Unset, ticked, 0.5), std::nullopt);
}

namespace {

QImage flat(QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace

TEST(SaverScreen, FramesTheSlideAndPlaysTheEffectOnItsClock) {
  const QRect area(800, 0, 400, 300);  // the second monitor of a wider window
  SaverScreen screen(area, Qt::magenta, Qt::darkGray, 7);
  const QRect slide = screen.slideRect();
  EXPECT_EQ(slide, saverSlideRect(area.size()).translated(area.topLeft()));
  EXPECT_EQ(screen.geometry().screenWidth, 400 * 15);

  // A bitmap smaller than the slide area sits at its top-left corner on the surround colour.
  screen.show(flat(slide.size() - QSize(20, 20), Qt::red), std::nullopt, 0);
  QImage whole = screen.areaFrame(0);
  ASSERT_EQ(whole.size(), area.size());
  const QPoint inside = slide.topLeft() - area.topLeft();
  EXPECT_EQ(whole.pixel(1, 1), QColor(Qt::magenta).rgb());
  EXPECT_EQ(whole.pixel(inside + QPoint(2, 2)), QColor(Qt::red).rgb());
  EXPECT_EQ(whole.pixel(inside + QPoint(slide.width() - 2, slide.height() - 2)),
            QColor(Qt::darkGray).rgb());

  // The blend over two seconds: the old slide at its start, part way at one second, and
  // exactly the new one from two seconds on, when the play ends.
  const QImage red = screen.slideFrame(1000);
  screen.show(flat(slide.size(), Qt::blue), PageEffect{24, 2.0}, 1000);
  EXPECT_TRUE(screen.playing());
  EXPECT_EQ(screen.slideFrame(1000), red);
  const QRgb half = screen.slideFrame(2000).pixel(5, 5);
  EXPECT_GT(qBlue(half), 60);
  EXPECT_GT(qRed(half), 60);
  EXPECT_EQ(screen.slideFrame(3000), flat(slide.size(), Qt::blue));
  EXPECT_FALSE(screen.playing());

  // A show during a play starts from the slide that play was bringing in.
  screen.show(flat(slide.size(), Qt::green), PageEffect{24, 2.0}, 4000);
  screen.show(flat(slide.size(), Qt::yellow), PageEffect{24, 2.0}, 4500);
  EXPECT_EQ(screen.slideFrame(4500), flat(slide.size(), Qt::green));
}
