// The timing lists: a picture stays at least as long as its effect; a choice that breaks the
// rule is refused with a beep and the flashing warning, and the previous choice comes back.
#include <gtest/gtest.h>

#include "input/edges.h"
#include "support/panelfixture.h"
#include "transitions/timinglists.h"

namespace {

struct TimingFixture : PanelFixture {
  TimingFixture(int slideSeconds, int transitionSeconds) {
    state().SlideSeconds = slideSeconds;
    state().TransitionSeconds = transitionSeconds;
    program->files->WriteTimingFile();
    program->poller->ComputeSlideInterval();
    window().showFlap(Flap::Transitions);
    state().TransitionsPanelOpen = true;
    lists().SelectTimingListEntries();
    // A refusal flashes until the mouse passes over the warning; here it passes at once.
    platform.whileWaiting = [this] {
      warningSeen |= window().timingWarningVisible();
      program->edges->TimingWarningMouseMove();
    };
  }
  TimingLists& lists() { return *program->timingLists; }
  bool warningSeen = false;
};

}  // namespace

TEST(TimingLists, APictureStaysAtLeastAsLongAsItsEffect) {
  struct Case {
    int slide, transition;
    bool photosList;
    int chosen;
    bool accepted;
    int slideAfter, transitionAfter;
  };
  const Case cases[] = {
      {5, 1, false, 5, true, 5, 5},  // equal times are allowed
      {5, 1, false, 6, false, 5, 1},    {5, 5, true, 4, false, 5, 5},
      {5, 5, true, 60, true, 60, 5},    {5, 5, true, 5, true, 5, 5},
      {60, 1, false, 60, true, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slide << "/" << c.transition << " choose " << c.chosen
                                    << (c.photosList ? " photos" : " transitions"));
    TimingFixture f(c.slide, c.transition);
    QListWidget* list =
        c.photosList ? f.transitions().ListTiming : f.transitions().ListTransitionTiming;
    const int entry = 60 - c.chosen;
    list->setCurrentRow(entry);  // the list selects the entry pressed
    if (c.photosList)
      f.lists().ListTimingMouseDown(entry);
    else
      f.lists().ListTransitionTimingMouseDown(entry);

    const State& s = f.state();
    EXPECT_EQ(s.SlideSeconds, c.slideAfter);
    EXPECT_EQ(s.TransitionSeconds, c.transitionAfter);
    EXPECT_EQ(s.SlideIntervalMs, 1000 * c.slideAfter);
    EXPECT_EQ(f.settingsBytes("timing.txt"), " " + QByteArray::number(c.slideAfter) + " \r\n " +
                                                 QByteArray::number(c.transitionAfter) + " \r\n");
    EXPECT_EQ(f.platform.beeps, c.accepted ? 0 : 1);
    EXPECT_EQ(f.warningSeen, !c.accepted);
    EXPECT_FALSE(f.window().timingWarningVisible());
    EXPECT_EQ(f.transitions().ListTiming->currentRow(), 60 - c.slideAfter);
    EXPECT_EQ(f.transitions().ListTransitionTiming->currentRow(), 60 - c.transitionAfter);
    EXPECT_TRUE(s.TransitionsPanelOpen);
    EXPECT_TRUE(f.window().transitionsPanel->isVisible());
  }
}

TEST(TimingLists, EntriesRunFromSixtyDownToOne) {
  TimingFixture f(12, 3);
  QListWidget* photos = f.transitions().ListTiming;
  ASSERT_EQ(photos->count(), 60);
  EXPECT_EQ(photos->item(0)->text(), "60");
  EXPECT_EQ(photos->item(59)->text(), "1");
  EXPECT_EQ(photos->currentRow(), 48);
  EXPECT_EQ(f.transitions().ListTransitionTiming->currentRow(), 57);
}

// Each list shows its selected entry whole and nothing of the next one, at the design scales
// 1, 1.8 and 3.6 and on the small screen's shorter lists; its arrows are drawn dark.
TEST(TimingLists, ShowOneWholeEntryAtEveryScale) {
  for (const QSize screen :
       {QSize(640, 480), QSize(800, 600), QSize(1920, 1080), QSize(3840, 2160)}) {
    SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
    PanelFixture f(screen, 1);
    f.window().showFlap(Flap::Transitions);
    f.program->timingLists->SelectTimingListEntries();
    for (QListWidget* list : {f.transitions().ListTiming, f.transitions().ListTransitionTiming}) {
      const QRect shown = list->visualItemRect(list->currentItem());
      EXPECT_EQ(shown.top(), 0);
      EXPECT_EQ(shown.height(), list->viewport()->height());
      const int next = list->currentRow() + 1;
      EXPECT_FALSE(list->visualItemRect(list->item(next)).intersects(list->viewport()->rect()));
      EXPECT_EQ(list->palette().color(QPalette::WindowText), QColor(Qt::black));
    }
  }
}

TEST(TimingWarning, FlashesInTwoColouringsOfAFixedLength) {
  TimingFixture f(5, 1);
  TimingLists& lists = f.lists();
  EXPECT_EQ(lists.flashTimer.interval(), 250);
  TimingWarningBox* box = f.transitions().PictureTimingWarning;
  box->printWarning(Qt::white, Qt::red);
  lists.FlashNextPhase();
  EXPECT_EQ(box->background(), QColor(255, 128, 128));
  EXPECT_EQ(box->textColour(), QColor(Qt::white));
  lists.FlashNextPhase();
  EXPECT_EQ(box->background(), QColor(Qt::white));
  EXPECT_EQ(box->textColour(), QColor(Qt::red));
}
