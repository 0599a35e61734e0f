// The real program as a screen saver runs it: in a window made here (as xscreensaver makes
// one), on the root window of a two-monitor screen, and through XSCREENSAVER_WINDOW. It must
// draw the show into that window only, step at the interval of its settings, follow a resize,
// and end with status 0 on SIGTERM or when its window goes.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <csignal>

#include "app/saverlayout.h"
#include "corpus/codecs.h"
#include "e2e/child.h"
#include "e2e/desktop.h"
#include "e2e/testwindow.h"
#include "support/fixtures.h"

namespace {

#ifdef KAVEL_E2E_SANITIZED
constexpr int kSlowFactor = 4;
#else
constexpr int kSlowFactor = 1;
#endif
constexpr int kShowTimeoutMs = 15'000 * kSlowFactor;
constexpr int kStepSeconds = 2;

// The pictures of the folder, in list order, and the colours the settings give.
const QColor kPictures[] = {QColor(220, 40, 40), QColor(40, 200, 60), QColor(50, 70, 230)};
const QColor kBorder(200, 0, 200);
const QColor kSurround(90, 90, 90);

bool closeTo(QRgb a, QColor b, int tolerance = 16) {
  return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
         qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Which picture the pixel shows; -1 for none of them.
int pictureShown(QRgb pixel) {
  for (int i = 0; i < 3; ++i)
    if (closeTo(pixel, kPictures[i])) return i;
  return -1;
}

QByteArray colourLine(QColor c) {
  return " " + QByteArray::number(c.red() | c.green() << 8 | c.blue() << 16) + " \r\n";
}

// Whether the process has a file of the folder open: a picture of it is being read.
bool readsFrom(pid_t pid, const QString& folder) {
  for (QDirIterator it(QString("/proc/%1/fd").arg(pid), QDir::System | QDir::Files); it.hasNext();)
    if (QFileInfo(it.next()).symLinkTarget().startsWith(folder + "/")) return true;
  return false;
}

// A picture that takes its reader a second or more, whatever it is shown at: a PNG of some
// thirty megapixels, every row different.
QByteArray slowPicture() {
  QImage picture(5600, 5600, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
  }
  return corpus::pngOf(picture);
}

class SaverRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh adds it)";
    pictures = root.path() + "/pictures";
    QDir().mkpath(pictures);
    const char* names[] = {"01.jpg", "02.bmp", "03.jpg"};
    for (int i = 0; i < 3; ++i) fixtures::savePicture(pictures, names[i], {400, 300}, kPictures[i]);
    // A program folder of its own whose settings name the folder, step every two seconds
    // without effects, and give a border and surround colour no picture has.
    const QString program = root.path() + "/program";
    const QString data = root.path() + "/data/quorvex/kavel";
    QDir().mkpath(program + "/settings");
    QDir().mkpath(data);
    QDir().mkpath(root.path() + "/runtime");
    QFile::copy(KAVEL_BINARY, program + "/kavel");
    QFile(program + "/kavel").setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    const QString settings = program + "/settings/";
    fixtures::writeAll(settings + "startupfolder.txt", "False\r\nTrue\r\n 0 \r\n");
    fixtures::writeAll(settings + "timing.txt", " 2 \r\n 1 \r\n");
    fixtures::writeAll(settings + "transoptions.txt", "False\r\nFalse\r\nFalse\r\nTrue\r\n");
    fixtures::writeAll(settings + "transitions.txt", " 1 \r\n");
    fixtures::writeAll(settings + "bordercolour.txt", colourLine(kBorder));
    fixtures::writeAll(settings + "surroundcolour.txt", colourLine(kSurround));
    fixtures::writeAll(data + "/DirInUse.txt", QFile::encodeName(pictures) + "\r\n");
  }

  std::unique_ptr<Child> startXvfb(const QStringList& screens) {
    QStringList args{"-displayfd", "3", "-nolisten", "tcp"};
    args += screens;
    auto xvfb = std::make_unique<Child>(QStandardPaths::findExecutable("Xvfb"), args, QStringList{},
                                        QString(), true);
    display = xvfb->readDisplayNumber(20000);
    return xvfb;
  }

  std::unique_ptr<Child> startKavel(const QStringList& args, const QStringList& env = {}) {
    return std::make_unique<Child>(
        root.path() + "/program/kavel", args,
        QStringList{QString("DISPLAY=:%1").arg(*display), "XDG_DATA_HOME=" + root.path() + "/data",
                    "XDG_RUNTIME_DIR=" + root.path() + "/runtime",
                    "WAYLAND_DISPLAY=", "XDG_SESSION_TYPE=x11", "QT_LOGGING_RULES=kavel.*=true"} +
            env,
        root.path() + "/kavel.log");
  }

  QString log() const { return QString::fromUtf8(fixtures::readAll(root.path() + "/kavel.log")); }

  // Waits until the pixel shows one of the pictures; which one, or -1.
  static int waitForPicture(const Desktop& screen, QPoint pixel) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kShowTimeoutMs) {
      const int shown = pictureShown(screen.grab(QRect(pixel, QSize(1, 1))).pixel(0, 0));
      if (shown >= 0) return shown;
      QThread::msleep(50);
    }
    return -1;
  }

  fixtures::ScratchDir root;
  QString pictures;
  std::optional<int> display;
};

}  // namespace

TEST_F(SaverRun, DrawsIntoTheGivenWindowOnlyStepsOnTimeFollowsAResizeAndEndsOnSigterm) {
  const auto xvfb = startXvfb({"-screen", "0", "640x480x24"});
  ASSERT_TRUE(display) << "Xvfb did not start";
  Desktop screen(*display);
  ASSERT_TRUE(screen.open());
  const QRect placed(100, 80, 300, 200);
  TestWindow window(*display, placed);
  const QImage before = screen.grab(QRect(0, 0, 640, 480));

  // The folder given after the id replaces the settings' folder: here it is the same one.
  auto kavel = startKavel({"--window-id", "0x" + QString::number(window.id(), 16), pictures});
  const QPoint centre = placed.center();
  ASSERT_GE(waitForPicture(screen, centre), 0) << log().toStdString();

  // Nothing outside the window changed; inside it, the border colour frames the slide.
  const QImage shown = screen.grab(QRect(0, 0, 640, 480));
  for (int y = 0; y < 480; y += 4)
    for (int x = 0; x < 640; x += 4)
      if (!placed.contains(x, y))
        ASSERT_EQ(shown.pixel(x, y), before.pixel(x, y)) << "drawn outside at " << x << "," << y;
  const QRect slide = saverSlideRect(placed.size()).translated(placed.topLeft());
  EXPECT_TRUE(closeTo(shown.pixel(placed.left() + 2, placed.top() + 2), kBorder));
  EXPECT_TRUE(closeTo(shown.pixel(placed.right() - 2, placed.bottom() - 2), kBorder));
  EXPECT_TRUE(slide.contains(centre));

  // Each change comes a step's length after the one before, to the next picture.
  QElapsedTimer clock;
  clock.start();
  int current = pictureShown(screen.grab(QRect(centre, QSize(1, 1))).pixel(0, 0));
  QList<qint64> changes;
  while (changes.size() < 3 && clock.elapsed() < 4 * kStepSeconds * 1000 * kSlowFactor) {
    const int now = pictureShown(screen.grab(QRect(centre, QSize(1, 1))).pixel(0, 0));
    if (now >= 0 && now != current) {
      EXPECT_EQ(now, (current + 1) % 3) << "stepped from " << current << " to " << now;
      changes << clock.elapsed();
      current = now;
    }
    QThread::msleep(20);
  }
  ASSERT_EQ(changes.size(), 3) << log().toStdString();
  for (int i = 1; i < changes.size(); ++i) {
    const qint64 gap = changes[i] - changes[i - 1];
    EXPECT_GT(gap, kStepSeconds * 1000 - 400);
    EXPECT_LT(gap, kStepSeconds * 1000 + 600 * kSlowFactor);
  }

  // Larger: the new part of the window is framed in the border colour and the picture is
  // composed for the new size, reaching past where the old slide ended.
  window.resize({500, 380});
  const QRect grown(placed.topLeft(), QSize(500, 380));
  const QRect grownSlide = saverSlideRect(grown.size()).translated(grown.topLeft());
  clock.restart();
  auto followed = [&] {
    const QImage now = screen.grab(grown);
    const QPoint corner = grown.bottomRight() - grown.topLeft() - QPoint(2, 2);
    const QPoint pastOldSlide = QPoint(slide.right() + 20, slide.center().y()) - grown.topLeft();
    return closeTo(now.pixel(corner), kBorder) && pictureShown(now.pixel(pastOldSlide)) >= 0;
  };
  while (!followed() && clock.elapsed() < kShowTimeoutMs) QThread::msleep(50);
  EXPECT_TRUE(followed()) << "the show did not follow the resize";
  EXPECT_TRUE(grownSlide.contains(slide.right() + 20, slide.center().y()));

  ::kill(kavel->pid(), SIGTERM);
  EXPECT_EQ(kavel->wait(1000 * kSlowFactor), 0) << log().toStdString();
}

// A screen saver kills a show that does not end soon after SIGTERM: the show ends within half a
// second whatever it is doing, here in the middle of reading its first picture, which takes
// seconds.
TEST_F(SaverRun, EndsWithinHalfASecondOfSigtermWhileAPictureIsRead) {
  const QString slow = root.path() + "/slow";
  QDir().mkpath(slow);
  const QByteArray picture = slowPicture();
  for (const char* name : {"a.png", "b.png"}) fixtures::writeAll(slow + "/" + name, picture);
  const auto xvfb = startXvfb({"-screen", "0", "640x480x24"});
  ASSERT_TRUE(display) << "Xvfb did not start";
  TestWindow window(*display, QRect(100, 80, 300, 200));
  auto kavel = startKavel({"--window-id", QString::number(window.id()), slow});
  QElapsedTimer clock;
  clock.start();
  while (!readsFrom(kavel->pid(), slow) && clock.elapsed() < kShowTimeoutMs) QThread::msleep(2);
  ASSERT_TRUE(readsFrom(kavel->pid(), slow)) << "never read its picture\n" << log().toStdString();

  ::kill(kavel->pid(), SIGTERM);
  clock.restart();
  EXPECT_EQ(kavel->wait(kShowTimeoutMs), 0) << log().toStdString();
  EXPECT_LT(clock.elapsed(), 500 * kSlowFactor);
}

TEST_F(SaverRun, TheVariableActsAsTheOptionAndTheShowEndsWithItsWindow) {
  // A server without shared memory, as a remote one is: the frames go through the socket.
  const auto xvfb = startXvfb({"-screen", "0", "640x480x24", "-extension", "MIT-SHM"});
  ASSERT_TRUE(display) << "Xvfb did not start";
  Desktop screen(*display);
  ASSERT_TRUE(screen.open());
  const QRect placed(20, 30, 320, 240);
  TestWindow window(*display, placed);
  // xscreensaver passes --root as well; the window it names wins.
  const QRect outside(400, 300, 240, 180);
  const QImage before = screen.grab(outside);
  auto kavel = startKavel({"--root"}, {"XSCREENSAVER_WINDOW=" + QString::number(window.id())});
  EXPECT_EQ(waitForPicture(screen, placed.center()), 0) << log().toStdString();
  EXPECT_EQ(screen.grab(outside), before) << "the root window was drawn on";
  window.destroy();
  EXPECT_EQ(kavel->wait(3000 * kSlowFactor), 0) << log().toStdString();
}

TEST_F(SaverRun, EachMonitorOfTheRootWindowShowsAPictureComposedForIt) {
  // Two monitors of different sizes side by side, as Xinerama joins them: Xvfb puts every
  // screen at the same place, so a nested Xephyr server lays them out.
  if (!onPath("Xephyr")) GTEST_SKIP() << "Xephyr is not installed (scripts/setup.sh adds it)";
  const auto xvfb = startXvfb({"-screen", "0", "1100x500x24"});
  ASSERT_TRUE(display) << "Xvfb did not start";
  Child xephyr(QStandardPaths::findExecutable("Xephyr"),
               {"-displayfd", "3", "-nolisten", "tcp", "-screen", "640x480+0+0", "-screen",
                "400x300+640+0", "+xinerama"},
               {QString("DISPLAY=:%1").arg(*display)}, QString(), true);
  display = xephyr.readDisplayNumber(20000);
  ASSERT_TRUE(display) << "Xephyr did not start";
  Desktop screen(*display);
  ASSERT_TRUE(screen.open());
  auto kavel = startKavel({"--root"});

  const QRect monitors[] = {{0, 0, 640, 480}, {640, 0, 400, 300}};
  QList<int> shown;
  for (const QRect& monitor : monitors) {
    SCOPED_TRACE(QString("monitor at %1").arg(monitor.x()).toStdString());
    const QRect slide = saverSlideRect(monitor.size()).translated(monitor.topLeft());
    const int picture = waitForPicture(screen, slide.center());
    ASSERT_GE(picture, 0) << log().toStdString();
    shown << picture;
    // The picture fills this monitor's slide area across, not a share of a wider one.
    const QImage row = screen.grab(QRect(monitor.left(), slide.center().y(), monitor.width(), 1));
    int first = -1, last = -1;
    for (int x = 0; x < row.width(); ++x)
      if (pictureShown(row.pixel(x, 0)) == picture) {
        if (first < 0) first = x;
        last = x;
      }
    EXPECT_LE(qAbs(first - (slide.left() - monitor.left())), 12);
    EXPECT_GE(last - first + 1, slide.width() * 9 / 10);
    EXPECT_LE(last - first + 1, slide.width());
    EXPECT_TRUE(closeTo(row.pixel(2, 0), kBorder));
    EXPECT_TRUE(closeTo(row.pixel(monitor.width() - 3, 0), kBorder));
  }
  EXPECT_NE(shown[0], shown[1]) << "each monitor shows a picture of its own";

  ::kill(kavel->pid(), SIGINT);
  EXPECT_EQ(kavel->wait(1000 * kSlowFactor), 0) << log().toStdString();
}
