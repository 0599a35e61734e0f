// The transition check boxes: their places, the ticks they store, and the preview each click
// plays in the panel's own page view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "look/artwork.h"
#include "support/panelfixture.h"
#include "transitions/transitionchecks.h"

namespace {

// Its constructor makes each wait tick the preview timer, so a click's preview runs to its end
// inside the click. Tests that set their own whileWaiting replace this.
struct ChecksFixture : PanelFixture {
  ChecksFixture() { tickPreviewTimerWhileWaiting(); }
  TransitionChecks& checks() { return *program->transitionChecks; }
  // Splits a written page on CRLF, so each element is one line's text without its ending.
  QStringList pageLines(const QString& name) {
    return QString::fromUtf8(dataBytes(name)).split("\r\n");
  }
  // The 25 boxes as a string, box 0 first: '1' for ticked and '0' for not.
  QString ticks() {
    QString text;
    for (int n = 0; n < 25; ++n) text += box(n)->isChecked() ? '1' : '0';
    return text;
  }
  // The settings file's form: each tick on its own line as space, digit, space, CRLF, so "10"
  // gives " 1 \r\n 0 \r\n".
  QByteArray storedTicks(const QString& ticks) {
    QByteArray bytes;
    for (QChar t : ticks) bytes += t == '1' ? " 1 \r\n" : " 0 \r\n";
    return bytes;
  }
};

// All 25 boxes ticked.
const QString kAll(25, '1');

// Counts the paint events a widget receives.
struct PaintCount : QObject {
  int paints = 0;
  // Returns false so the paint still reaches the widget; the filter only counts it.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void sendMouse(QWidget* widget, QEvent::Type type) {
  const QPointF at(5, widget->height() / 2.0);
  // A press reports the left button held. A release reports none held, as a real release does.
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

TEST(TransitionBoxes, TwoColumnsAndTheBlendWithTheirCaptions) {
  ChecksFixture f;
  struct Case {
    int box;
    QPointF topLeft;
    const char* caption;
    bool boxOnTheRight;
  };
  // Boxes 0 to 11 form the left column, 275 twips apart: box 11 is at 2880 + 11 × 275 = 5905.
  // Boxes 12 to 23 form the right column with the box after its caption, and box 12 alone starts
  // at 1560 with no leading space. Box 24 sits below both columns, at 6180 = 2880 + 12 × 275.
  const Case cases[] = {
      {0, {600, 2880}, " 0", false},    {1, {600, 3155}, " 1", false},
      {11, {600, 5905}, " 11", false},  {12, {1560, 2880}, "12", true},
      {13, {1530, 3155}, " 13", true},  {23, {1530, 5905}, " 23", true},
      {24, {1220, 6180}, " 24", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EQ(twipsGeometry(f.box(c.box)).topLeft(), c.topLeft);
    EXPECT_EQ(f.box(c.box)->text(), c.caption);
    EXPECT_EQ(f.box(c.box)->layoutDirection() == Qt::RightToLeft, c.boxOnTheRight);
    EXPECT_TRUE(f.box(c.box)->isVisibleTo(f.window().transitionsPanel));
  }
  EXPECT_EQ(twipsGeometry(f.transitions().LabelRandom).topLeft(), QPointF(2040, 5955));
  EXPECT_EQ(f.ticks(), kAll) << "the factory settings tick every box";
}

TEST(TransitionBoxes, ClickStoresTheTicksAndPlaysThePreview) {
  ChecksFixture f;
  State& s = f.state();
  PageView* preview = f.transitions().previewView;
  const QString base = f.program->paths.basePreviewPage();
  QStringList seenDuringTheWait;
  f.platform.whileWaiting = [&] {
    // Records the page shown at each wait, marked busy while TransPreviewBusy holds, then ticks
    // the timer so the wait can end.
    seenDuringTheWait << preview->currentPage() + (s.TransPreviewBusy ? " busy" : "");
    f.program->poller->TimerForTransitionsTick();
  };
  f.box(0)->click();  // unticks box 0

  // The ticks are stored by the click itself: box 0 off, the other 24 on.
  EXPECT_EQ(f.settingsBytes("transitions.txt"), f.storedTicks("0" + QString(24, '1')));
  EXPECT_EQ(s.SelectedTransitionCount, 24);
  EXPECT_EQ(s.SelectedTransitions[1], 1);
  ASSERT_FALSE(seenDuringTheWait.isEmpty());
  EXPECT_LE(seenDuringTheWait.size(), 10) << "a second counted in ticks of 100 ms";
  // The first wait already shows the start page, with the preview busy.
  EXPECT_EQ(seenDuringTheWait.first(), base + " busy");

  // The start page, then the end page bringing in effect 0; the number on a line of its own.
  const QStringList basePage = f.pageLines("basepreview.html");
  EXPECT_EQ(basePage.mid(0, 4), QStringList({"<HTML>", "<HEAD>", "", "<TITLE>"}));
  EXPECT_TRUE(basePage.contains(f.program->paths.basePreviewPicture()));
  const QStringList endPage = f.pageLines("temppreview.html");
  EXPECT_EQ(endPage.mid(0, 6),
            QStringList({"<HTML>", "<HEAD>", "",
                         "<META http-equiv=\"Page-Enter\" content=\"revealTrans(duration=1, "
                         "Transition=",
                         "0)\">", "<TITLE>"}));
  EXPECT_TRUE(endPage.contains(f.program->paths.tempPreviewPicture()));
  // Once the wait ends, the view plays effect 0 on the end page. Both busy flags are clear and the
  // timer has stopped.
  EXPECT_EQ(preview->currentPage(), f.program->paths.tempPreviewPage());
  EXPECT_EQ(preview->playingEffect(), 0);
  EXPECT_FALSE(s.TransPreviewBusy);
  EXPECT_FALSE(f.checks().TransClickBusy);
  EXPECT_FALSE(f.window().TimerForTransitions.isActive());

  // A click that ticks the box again stores that and plays the preview all the same.
  f.box(0)->click();
  EXPECT_EQ(f.settingsBytes("transitions.txt"), f.storedTicks(kAll));
  EXPECT_EQ(preview->playingEffect(), 0);
}

// A mouse click, unlike click(), holds the box's own repaint back until its handling returns.
TEST(TransitionBoxes, AMouseClickShowsTheNewTickDuringTheWait) {
  ChecksFixture f;
  // The panel is shown so the box is visible and can receive paint events.
  f.window().showFlap(Flap::Transitions);
  QCheckBox* box = f.box(3);
  PaintCount count;
  box->installEventFilter(&count);
  int paintsDuringTheWait = 0;
  f.platform.whileWaiting = [&] {
    paintsDuringTheWait = count.paints;
    f.program->poller->TimerForTransitionsTick();
  };
  sendMouse(box, QEvent::MouseButtonPress);
  QCoreApplication::processEvents();  // the pressed look is painted before the release
  // Reset so that only paints after the release are counted.
  count.paints = 0;
  sendMouse(box, QEvent::MouseButtonRelease);
  EXPECT_FALSE(box->isChecked());
  EXPECT_EQ(f.pageLines("temppreview.html").at(4), "3)\">");
  // At least one paint reached the box during the wait, so the new tick was drawn before the
  // click's handling returned.
  EXPECT_GT(paintsDuringTheWait, 0);
}

TEST(TransitionBoxes, TheBlendPreviewCarriesTheBlendLine) {
  ChecksFixture f;
  f.box(24)->click();
  const QStringList endPage = f.pageLines("temppreview.html");
  EXPECT_EQ(endPage.mid(2, 3),
            QStringList({"", "<META http-equiv=\"Page-Enter\" content=\"blendTrans(duration=1)\">",
                         "<TITLE>"}));
  EXPECT_EQ(f.transitions().previewView->playingEffect(), 24);
}

TEST(TransitionBoxes, PreviewBitmapsAreTheTwoPhotographs) {
  ChecksFixture f;
  f.box(3)->click();
  struct Case {
    QString path;
    Art art;
  };
  const Case cases[] = {{f.program->paths.basePreviewPicture(), Art::PreviewStart},
                        {f.program->paths.tempPreviewPicture(), Art::PreviewEnd}};
  for (const Case& c : cases) {
    const QByteArray bytes = fixtures::readAll(c.path);
    // 24-bit rows of 97 pixels padded to 292 bytes, 73 of them, after a 54-byte header.
    EXPECT_EQ(bytes.size(), 54 + 73 * 292);
    EXPECT_TRUE(bytes.startsWith("BM"));
    // Both are compared as RGB32, so the 24-bit file matches the artwork whatever format the
    // artwork holds.
    const QImage written = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(written, artworkImage(c.art).convertToFormat(QImage::Format_RGB32));
  }
  // The page view shows 65 of the picture's 73 rows.
  EXPECT_EQ(f.transitions().previewView->size(), QSize(97, 65));
}

TEST(TransitionBoxes, ClickDuringTheWaitChangesOnlyItsTickUntilTheNextStoredChange) {
  ChecksFixture f;
  bool clickedFive = false;
  // Only the first wait clicks box 5, from inside box 3's handling. Every wait still ticks the
  // timer.
  f.platform.whileWaiting = [&] {
    if (!clickedFive) {
      clickedFive = true;
      f.box(5)->click();
    }
    f.program->poller->TimerForTransitionsTick();
  };
  f.box(3)->click();
  // Box 5 shows unticked, but the stored ticks change only box 3: box 5's click changed its tick
  // and nothing else.
  EXPECT_FALSE(f.box(5)->isChecked());
  EXPECT_EQ(f.settingsBytes("transitions.txt"), f.storedTicks("111"
                                                              "0" +
                                                              QString(21, '1')));
  EXPECT_EQ(f.pageLines("temppreview.html").at(4), "3)\">") << "only box 3 was previewed";

  // Back to the plain ticking wait, so box 7's click runs as a normal click.
  f.tickPreviewTimerWhileWaiting();
  // This stored change also records box 5's earlier tick, so boxes 3, 5 and 7 are stored off.
  f.box(7)->click();
  EXPECT_EQ(f.settingsBytes("transitions.txt"), f.storedTicks("111"
                                                              "0"
                                                              "1"
                                                              "0"
                                                              "1"
                                                              "0" +
                                                              QString(17, '1')));
}

TEST(TransitionBoxes, AllAndNoneTickEveryBoxAndStoreWithoutAPreview) {
  ChecksFixture f;
  State& s = f.state();
  // None unticks and stores every box without writing a preview page or waiting.
  f.transitions().CommandSelectNone->click();
  EXPECT_EQ(f.ticks(), QString(25, '0'));
  EXPECT_EQ(f.settingsBytes("transitions.txt"), f.storedTicks(QString(25, '0')));
  EXPECT_EQ(s.SelectedTransitionCount, 0);
  EXPECT_FALSE(QFile::exists(f.program->paths.tempPreviewPage()));
  EXPECT_EQ(f.platform.waits, 0);

  f.transitions().CommandSelectAll->click();
  EXPECT_EQ(f.ticks(), kAll);
  EXPECT_EQ(s.SelectedTransitionCount, 25);
  // All leaves TransClickBusy clear, like None.
  EXPECT_FALSE(f.checks().TransClickBusy);
}

TEST(TransitionBoxes, AllAfterARestartKeepsEveryBoxTicked) {
  ChecksFixture f;
  f.transitions().CommandSelectNone->click();
  f.transitions().CommandSelectAll->click();
  // A new program is made and loaded, so the ticks shown come from the stored file.
  f.make();
  f.program->startup->LoadMainWindow();
  EXPECT_EQ(f.ticks(), kAll);
}

TEST(TransitionBoxes, ApplyingTheSettingsFileNeitherStoresNorPreviews) {
  ChecksFixture f;
  // Only boxes 0 and 2 are ticked, which gives the count of 2 checked below.
  const QByteArray file = f.storedTicks("1010" + QString(21, '0'));
  fixtures::writeAll(f.settingsFile("transitions.txt"), file);
  f.program->files->ReadTransitionsFile();
  EXPECT_EQ(f.ticks(), "1010" + QString(21, '0'));
  // The file is left byte for byte as written. Applying it neither stores the ticks nor starts a
  // preview.
  EXPECT_EQ(f.settingsBytes("transitions.txt"), file);
  EXPECT_FALSE(QFile::exists(f.program->paths.tempPreviewPage()));
  EXPECT_EQ(f.platform.waits, 0);
  EXPECT_EQ(f.state().SelectedTransitionCount, 2);
}

TEST(TransitionBoxes, TheHintBlinksWhileThePanelIsUp) {
  ChecksFixture f;
  QLabel* hint = f.transitions().LabelClickOnTheNumbers;
  f.window().showFlap(Flap::Transitions);
  // Each MouseTimerTick flips the hint while the panel is up. Once the panel is hidden, a tick
  // leaves the hint as it is.
  const bool before = hint->isHidden();
  f.program->poller->MouseTimerTick();
  EXPECT_NE(hint->isHidden(), before);
  f.program->poller->MouseTimerTick();
  EXPECT_EQ(hint->isHidden(), before);
  f.window().hideFlap(Flap::Transitions);
  f.program->poller->MouseTimerTick();
  EXPECT_EQ(hint->isHidden(), before);
}
