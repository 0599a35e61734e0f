// The real program on a desktop session as a user meets it, on a bare X server and on a Wayland
// compositor (weston, the reference compositor): the reminder of a first start comes up above
// the slide and its OK goes; nothing opens until the pointer goes to an edge; keys, the wheel
// and both buttons step once each; the flaps open at their edges and close towards the middle;
// the thumbnail index comes up above the slide from Home and from the top edge and a click on a
// thumbnail shows that picture; the colour chooser, the folder chooser and a message box come
// up above the slide and take the keyboard; Escape ends the program. Each start looks at the
// screen only, through the X server's pixels.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QThread>
#include <functional>
#include <vector>

#include "e2e/child.h"
#include "e2e/screenlayout.h"
#include "e2e/session.h"
#include "e2e/testwindow.h"
#include "support/fixtures.h"

namespace {

#ifdef KAVEL_E2E_SANITIZED
constexpr int kTimeoutMs = 60'000;
#else
constexpr int kTimeoutMs = 15'000;
#endif
// A step that came must not be followed by another: this long with no second one counts.
constexpr int kSettleMs = 700;

const QColor kSurround(90, 90, 90);
const QColor kBorder(70, 50, 30);
// The dialogs' face colour (Qt's own style on a desktop without a theme).
const QColor kDialogFace(239, 239, 239);

struct Picture {
  QString name;
  QColor colour;
};
// In the order the program lists them. The turn of the BMP would make a JPEG of a name that
// is taken, which the program refuses with a message.
const QList<Picture> kPictures = {
    {"p1.jpg", QColor(200, 40, 40)},  {"p2.jpg", QColor(40, 160, 40)},
    {"p3.bmp", QColor(40, 40, 200)},  {"p3.jpg", QColor(200, 160, 40)},
    {"p4.jpg", QColor(160, 40, 160)}, {"p5.jpg", QColor(40, 160, 160)},
};

bool near(QRgb a, const QColor& b, int tolerance = 16) {
  return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance &&
         qAbs(qBlue(a) - b.blue()) <= tolerance;
}

int countNear(const QImage& image, const QColor& colour, int tolerance = 3) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += near(image.pixel(x, y), colour, tolerance);
  return n;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs = kTimeoutMs) {
  QElapsedTimer clock;
  clock.start();
  do {
    if (done()) return true;
    QThread::msleep(40);
  } while (clock.elapsed() < timeoutMs);
  return done();
}

struct Setting {
  WindowSystem system;
  QSize screen;
  int starts;  // of the reminder's test: its failures were intermittent
};

std::string settingName(const ::testing::TestParamInfo<Setting>& info) {
  const Setting& s = info.param;
  const char* system = s.system == WindowSystem::Wayland   ? "Wayland"
                       : s.system == WindowSystem::Openbox ? "Openbox"
                                                           : "X11";
  return system + std::to_string(s.screen.width()) + "x" + std::to_string(s.screen.height());
}

class Windows : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    const QString missing = Session::missingTools(GetParam().system);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    layout = ScreenLayout::of(GetParam().screen);
    pictures = root.path() + "/pictures";
    QDir().mkpath(pictures);
    for (const Picture& p : kPictures)
      fixtures::savePicture(pictures, p.name, {320, 200}, p.colour);
  }

  static QByteArray colourLine(const QColor& c) {
    return " " + QByteArray::number(c.red() | c.green() << 8 | c.blue() << 16) + " \r\n";
  }

  // A program folder and data folder of their own, starting from the picture folder; the
  // reminder is due only when asked for.
  void prepareProgram(bool reminderDue) {
    QDir(root.path() + "/program").removeRecursively();
    QDir(root.path() + "/data").removeRecursively();
    const QString program = root.path() + "/program";
    const QString data = root.path() + "/data/quorvex/kavel";
    QDir().mkpath(program + "/settings");
    QDir().mkpath(data);
    if (!reminderDue) fixtures::writeAll(data + "/reminder.txt", "");
    QFile::copy(KAVEL_BINARY, program + "/kavel");
    QFile(program + "/kavel").setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    fixtures::writeAll(program + "/settings/startupfolder.txt", "False\r\nTrue\r\n 0 \r\n");
    fixtures::writeAll(program + "/settings/surroundcolour.txt", colourLine(kSurround));
    fixtures::writeAll(program + "/settings/bordercolour.txt", colourLine(kBorder));
    fixtures::writeAll(data + "/DirInUse.txt", QFile::encodeName(pictures) + "\r\n");
  }

  std::unique_ptr<Child> startKavel(const Session& session) {
    QStringList environment = session.programEnvironment();
    environment << "XDG_DATA_HOME=" + root.path() + "/data"
                << "QT_LOGGING_RULES=kavel.*=true";
    return std::make_unique<Child>(root.path() + "/program/kavel", QStringList{}, environment,
                                   root.path() + "/kavel.log");
  }

  // Keeps what the screen shows beside the test program, for a look after a failure.
  std::string keepScreen(const Session& s, const char* tag) const {
    // Not beside the program in the build folder, which is a picture folder of its own.
    QDir().mkpath(QDir::currentPath() + "/e2e-screens");
    const QString file = QDir::currentPath() + "/e2e-screens/" +
                         QString::fromStdString(settingName({GetParam(), 0})) + "-" + tag + ".png";
    screen(s).save(file);
    return " (the screen: " + file.toStdString() + ")";
  }

  QString log() const {
    return QString::fromUtf8(fixtures::readAll(root.path() + "/kavel.log")).right(4000);
  }

  QImage screen(const Session& s) const {
    return s.screen().grab(QRect(QPoint(), GetParam().screen));
  }
  QRgb pixel(const Session& s, QPoint at) const {
    return s.screen().grab(QRect(at, QSize(1, 1))).pixel(0, 0);
  }
  // Three places of the slide, clear of the pictures' dark corner: one of them may lie under
  // the pointer, which a compositor draws into the screen.
  bool showsPicture(const Session& s, int index) const {
    const QRect& r = layout.slide;
    const QPoint quarter(r.width() / 4, r.height() / 4);
    for (QPoint at : {r.center() + quarter, r.center() + QPoint(-quarter.x(), quarter.y()),
                      r.center() + QPoint(quarter.x(), 0)})
      if (near(pixel(s, at), kPictures[index].colour)) return true;
    return false;
  }
  bool flapShown(const Session& s, const ScreenLayout::FlapSample& flap) const {
    return near(pixel(s, flap.at), flap.colour, 6);
  }
  // Outside the index's page area, where the slide shows otherwise.
  QPoint indexSample() const { return layout.slide.topRight() + QPoint(-30, 30); }
  bool indexShown(const Session& s) const {
    const QRgb p = pixel(s, indexSample());
    return near(p, Qt::black, 4) || near(p, Qt::red, 4);  // red in rotate mode
  }
  // A dialog at least this large, of the dialogs' face colour, is on the screen.
  bool dialogShown(const Session& s, int facePixels) const {
    return countNear(screen(s), kDialogFace) >= facePixels;
  }

  // Waits for the first picture, with no dialog over it: the program asks nothing on a
  // screen of any size.
  ::testing::AssertionResult waitForFirstPicture(const Session& s) {
    const bool shown = waitFor([&] { return showsPicture(s, 0) && !dialogShown(s, 4000); });
    if (shown) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the first picture did not show" << keepScreen(s, "start") << "\n"
           << log().toStdString();
  }

  // Does what a user does and checks that the slide shows the picture then, and still shows it
  // a moment later: one step each, never two.
  ::testing::AssertionResult stepsTo(const Session& s, int index, const char* what) {
    if (!waitFor([&] { return showsPicture(s, index); }))
      return ::testing::AssertionFailure()
             << what << " did not show " << kPictures[index].name.toStdString()
             << keepScreen(s, "step");
    QThread::msleep(kSettleMs);
    if (!showsPicture(s, index))
      return ::testing::AssertionFailure() << what << " stepped more than once";
    return ::testing::AssertionSuccess();
  }

  // The place of a picture's thumbnail on the index's page, once it is drawn there.
  std::optional<QPoint> thumbnailOf(const Session& s, int index) {
    std::optional<QPoint> found;
    waitFor([&] {
      const QImage page = s.screen().grab(layout.indexPage);
      // The middle of a run of the picture's colour, clear of the thumbnail's dark corner.
      for (int y = 8; y < page.height() - 8 && !found; y += 4)
        for (int x = 8; x < page.width() - 8 && !found; x += 4)
          if (near(page.pixel(x, y), kPictures[index].colour, 10) &&
              near(page.pixel(x + 6, y + 6), kPictures[index].colour, 10))
            found = layout.indexPage.topLeft() + QPoint(x + 3, y + 3);
      return found.has_value();
    });
    return found;
  }

  void clickAt(const Session& s, QPoint at, int button = 1) {
    ASSERT_TRUE(s.screen().pointTo(at));
    QThread::msleep(150);  // the program sees the pointer arrive before the press
    ASSERT_TRUE(s.screen().click(button));
  }

  QPoint middle() const { return layout.slide.center(); }

  // weston 10 leaves the keyboard with no window once a dialog window of ours has gone, and
  // offers no way for a program to ask for it back; a click on one of our windows gives it
  // back. The click goes to the help panel's bare surface, where it does nothing else.
  void giveKeyboardBack(const Session& s) {
    const QSize size = GetParam().screen;
    ASSERT_TRUE(s.screen().pointTo(QPoint(size.width() / 2, layout.slide.bottom() - 6)));
    ASSERT_TRUE(waitFor([&] { return flapShown(s, layout.help); }));
    clickAt(s, layout.help.at);
    ASSERT_TRUE(s.screen().pointTo(middle()));
    ASSERT_TRUE(waitFor([&] { return !flapShown(s, layout.help); }));
  }

  static int differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += !near(a.pixel(x, y), b.pixel(x, y), 8);
    return n;
  }

  // The surface of the dialog on the screen, wherever the window system put it: the rows and
  // columns where its face colour runs long (text and frames elsewhere have a few such pixels).
  static QRect faceOfDialog(const QImage& shot) {
    constexpr int kRun = 60;
    std::vector<int> columns(size_t(shot.width()), 0);
    int top = -1, bottom = -1, left = -1, right = -1;
    for (int y = 0; y < shot.height(); ++y) {
      int inRow = 0;
      for (int x = 0; x < shot.width(); ++x)
        if (near(shot.pixel(x, y), kDialogFace, 3)) ++inRow, ++columns[size_t(x)];
      if (inRow < kRun) continue;
      if (top < 0) top = y;
      bottom = y;
    }
    for (int x = 0; x < shot.width(); ++x) {
      if (columns[size_t(x)] < kRun) continue;
      if (left < 0) left = x;
      right = x;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
  }

  fixtures::ScratchDir root;
  ScreenLayout layout;
  QString pictures;
};

TEST_P(Windows, FirstStartShowsTheReminderAboveTheSlideAndOkClosesIt) {
  const QSize screenSize = GetParam().screen;
  const int reminderArea = layout.reminder.width() * layout.reminder.height();
  for (int start = 1; start <= GetParam().starts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    prepareProgram(true);
    Session session(GetParam().system, screenSize, root.path());
    ASSERT_TRUE(session.failure().isEmpty()) << session.failure().toStdString();
    std::unique_ptr<Child> kavel = startKavel(session);
    // The reminder's white over the slide, which shows the first picture around it.
    const bool above = waitFor([&] {
      const QImage shot = screen(session);
      return countNear(shot, Qt::white) > reminderArea / 2 &&
             countNear(shot, kPictures[0].colour, 20) > layout.slide.width() * 20;
    });
    ASSERT_TRUE(above) << "the reminder is not above the slide\n" << log().toStdString();
    ASSERT_TRUE(session.screen().key("space"));  // OK has the keyboard
    ASSERT_TRUE(waitFor([&] { return countNear(screen(session), Qt::white) < reminderArea / 10; }))
        << "OK did not close the reminder";
    EXPECT_TRUE(waitFor([&] { return showsPicture(session, 0); }));
    giveKeyboardBack(session);
    ASSERT_TRUE(session.screen().key("Escape"));
    ASSERT_EQ(kavel->wait(kTimeoutMs), 0) << "the program did not end on Escape\n"
                                          << log().toStdString();
  }
}

TEST_P(Windows, StepsFlapsIndexAndDialogsWorkAsOnAnyDesktop) {
  const auto before = fixtures::readAll(pictures + "/p3.jpg");
  prepareProgram(false);
  Session session(GetParam().system, GetParam().screen, root.path());
  ASSERT_TRUE(session.failure().isEmpty()) << session.failure().toStdString();
  const Desktop& d = session.screen();
  std::unique_ptr<Child> kavel = startKavel(session);
  ASSERT_TRUE(waitForFirstPicture(session));

  // Nothing opens by itself: the pointer rests in the middle.
  for (int look = 0; look < 5; ++look) {
    QThread::msleep(300);
    for (const auto* flap : {&layout.options, &layout.transitions, &layout.help})
      ASSERT_FALSE(flapShown(session, *flap)) << "a flap opened by itself";
    ASSERT_FALSE(indexShown(session)) << "the index came up by itself";
  }

  // One step each. The first click after the start is taken another way than later ones.
  ASSERT_TRUE(d.key("Right"));
  ASSERT_TRUE(stepsTo(session, 1, "Right"));
  ASSERT_TRUE(d.key("Left"));
  ASSERT_TRUE(stepsTo(session, 0, "Left"));
  ASSERT_TRUE(d.click(5));
  ASSERT_TRUE(stepsTo(session, 1, "the wheel down"));
  ASSERT_TRUE(d.click(4));
  ASSERT_TRUE(stepsTo(session, 0, "the wheel up"));
  ASSERT_TRUE(d.click(3));
  ASSERT_TRUE(stepsTo(session, 1, "the right button"));
  ASSERT_TRUE(d.click(1));
  ASSERT_TRUE(stepsTo(session, 0, "the left button"));

  // Each flap opens at its edge and closes when the pointer goes back to the middle.
  const QSize size = GetParam().screen;
  const struct {
    const char* name;
    QPoint edge;
    const ScreenLayout::FlapSample& flap;
  } flaps[] = {
      {"options", QPoint(2, size.height() / 2), layout.options},
      {"transitions", QPoint(size.width() - 3, size.height() / 2), layout.transitions},
      {"help", QPoint(size.width() / 2, layout.slide.bottom() - 6), layout.help},
  };
  for (const auto& f : flaps) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(d.pointTo(f.edge));
    ASSERT_TRUE(waitFor([&] { return flapShown(session, f.flap); })) << "it did not open";
    ASSERT_TRUE(d.pointTo(middle()));
    ASSERT_TRUE(waitFor([&] { return !flapShown(session, f.flap); })) << "it did not close";
  }

  // The index from Home and from the top edge; a click on a thumbnail shows that picture.
  ASSERT_TRUE(d.key("Home"));
  ASSERT_TRUE(waitFor([&] { return indexShown(session); })) << "Home did not show the index";
  std::optional<QPoint> thumbnail = thumbnailOf(session, 1);
  ASSERT_TRUE(thumbnail) << "no thumbnail of " << kPictures[1].name.toStdString();
  clickAt(session, *thumbnail);
  ASSERT_TRUE(stepsTo(session, 1, "a click on a thumbnail"));
  ASSERT_FALSE(indexShown(session));
  ASSERT_TRUE(d.pointTo(QPoint(size.width() / 2, 2)));
  ASSERT_TRUE(waitFor([&] { return indexShown(session); })) << "the top edge did not show it";
  thumbnail = thumbnailOf(session, 4);
  ASSERT_TRUE(thumbnail);
  clickAt(session, *thumbnail);
  ASSERT_TRUE(stepsTo(session, 4, "a click on a thumbnail"));

  // The colour chooser, from the help panel; Escape closes it.
  const int smallDialog = 8000;  // face pixels of the smallest, a message box
  ASSERT_TRUE(d.pointTo(QPoint(size.width() / 2, layout.slide.bottom() - 6)));
  ASSERT_TRUE(waitFor([&] { return flapShown(session, layout.help); }));
  clickAt(session, layout.surroundColourOption);
  ASSERT_TRUE(waitFor([&] { return dialogShown(session, smallDialog); }))
      << "no colour chooser above the slide\n"
      << log().toStdString();
  ASSERT_TRUE(d.key("Escape"));
  ASSERT_TRUE(waitFor([&] { return !dialogShown(session, smallDialog); }))
      << "the colour chooser did not take the keyboard";

  // The folder chooser, from the help panel: its list takes the arrow keys; Cancel closes it.
  if (!flapShown(session, layout.help)) {
    ASSERT_TRUE(d.pointTo(QPoint(size.width() / 2, layout.slide.bottom() - 6)));
    ASSERT_TRUE(waitFor([&] { return flapShown(session, layout.help); }));
  }
  clickAt(session, layout.loadOtherPictures);
  const int chooserFace = layout.chooser.width() * layout.chooser.height() / 4;
  ASSERT_TRUE(waitFor([&] { return dialogShown(session, chooserFace); }))
      << "no folder chooser above the slide\n"
      << log().toStdString();
  QThread::msleep(300);
  const QImage chooser = screen(session);
  ASSERT_TRUE(d.key("Tab"));  // the keyboard focus moves on to its next control
  EXPECT_TRUE(waitFor([&] { return screen(session) != chooser; }, 3000))
      << "the folder chooser did not take the keyboard" << keepScreen(session, "chooser");
  const QRect face = faceOfDialog(screen(session));
  clickAt(session, face.bottomRight() - layout.chooserCancelFromCorner);
  ASSERT_TRUE(waitFor([&] { return !dialogShown(session, chooserFace); }))
      << "Cancel did not close it" << keepScreen(session, "cancel");

  // Rotate mode: turning the BMP would take the name of the JPEG beside it; the message
  // comes up above the index and Enter closes it.
  giveKeyboardBack(session);
  ASSERT_TRUE(d.key("Home"));
  ASSERT_TRUE(waitFor([&] { return indexShown(session); }))
      << "the keyboard did not come back from the folder chooser"
      << keepScreen(session, "after-chooser");
  clickAt(session, layout.rotateCheck);
  ASSERT_TRUE(waitFor([&] { return near(pixel(session, indexSample()), Qt::red, 4); }))
      << "rotate mode did not start";
  thumbnail = thumbnailOf(session, 2);
  ASSERT_TRUE(thumbnail);
  // The page of the index has the dialogs' face colour: the message shows as a change of the
  // screen, which goes again when it closes.
  ASSERT_TRUE(d.pointTo(*thumbnail));
  QThread::msleep(300);
  const QImage page = screen(session);
  ASSERT_TRUE(d.click(1));
  const int messageArea = 8000;
  ASSERT_TRUE(waitFor([&] { return differing(screen(session), page) > messageArea; }))
      << "no message above the index" << keepScreen(session, "no-message") << "\n"
      << log().toStdString();
  ASSERT_TRUE(d.key("Return"));
  ASSERT_TRUE(waitFor([&] { return differing(screen(session), page) < messageArea / 10; }))
      << "the message did not take the keyboard" << keepScreen(session, "message");
  EXPECT_EQ(fixtures::readAll(pictures + "/p3.jpg"), before) << "the JPEG was overwritten";
  EXPECT_TRUE(QFile::exists(pictures + "/p3.bmp"));

  // weston 10 gives the keyboard back to no window when a message closes: a click on the
  // index (off its thumbnails, so it only closes) gives it back, as a user would.
  clickAt(session, QPoint(3, 3));
  ASSERT_TRUE(d.key("Escape"));
  ASSERT_EQ(kavel->wait(kTimeoutMs), 0) << "the program did not end on Escape\n"
                                        << log().toStdString();
}

// weston at a screen of the old standard size and at a wide one; X11 as before.
INSTANTIATE_TEST_SUITE_P(Desktops, Windows,
                         ::testing::Values(Setting{WindowSystem::Wayland, {1024, 768}, 3},
                                           Setting{WindowSystem::Wayland, {1920, 1080}, 1},
                                           Setting{WindowSystem::X11, {1920, 1080}, 1}),
                         settingName);

}  // namespace

// Under a window manager, as most X11 users have one: no step nobody asked for. A click is one
// step however long it is held; the keyboard going to the index or to another program moves
// no picture; the reminder cannot be minimised out of reach while start-up waits on it.
class WindowManager : public Windows {};

TEST_P(WindowManager, OneClickOneStepAndNoStepNobodyAskedFor) {
  prepareProgram(false);
  Session session(GetParam().system, GetParam().screen, root.path());
  ASSERT_TRUE(session.failure().isEmpty()) << session.failure().toStdString();
  const Desktop& d = session.screen();
  std::unique_ptr<Child> kavel = startKavel(session);
  ASSERT_TRUE(waitForFirstPicture(session));

  // No click yet: Right, then Home, then the index closed again shows the same picture.
  ASSERT_TRUE(d.key("Right"));
  ASSERT_TRUE(stepsTo(session, 1, "Right"));
  ASSERT_TRUE(d.key("Home"));
  ASSERT_TRUE(waitFor([&] { return indexShown(session); })) << "Home did not show the index";
  // Beside the index's page, away from every edge: the index only closes.
  clickAt(session, QPoint(layout.indexPage.left() / 2, middle().y()));
  ASSERT_TRUE(d.pointTo(middle()));
  ASSERT_TRUE(waitFor([&] { return !indexShown(session); })) << keepScreen(session, "index-open");
  ASSERT_TRUE(stepsTo(session, 1, "closing the index")) << keepScreen(session, "index");

  // Another program takes the keyboard, and gives it back: no picture changes.
  const QSize size = GetParam().screen;
  {
    TestWindow other(session.displayNumber(),
                     QRect(QPoint(size.width() - 200, 0), QSize(200, 150)));
    ASSERT_TRUE(d.activate(other.id()));
    QThread::msleep(kSettleMs);
    ASSERT_TRUE(showsPicture(session, 1))
        << "the slide moved when another window took the keyboard" << keepScreen(session, "other");
  }
  ASSERT_TRUE(d.pointTo(middle()));

  // Ordinary clicks, held as people hold them, each step once; the first one after start-up
  // goes another way than later ones.
  int shown = 1;
  for (const int heldMs : {150, 40, 90, 150, 300}) {
    SCOPED_TRACE("held " + std::to_string(heldMs) + " ms");
    ASSERT_TRUE(d.hold(1, heldMs));
    shown = (shown + int(kPictures.size()) - 1) % int(kPictures.size());
    ASSERT_TRUE(stepsTo(session, shown, "a left click"));
  }
  ASSERT_TRUE(d.hold(3, 150));
  shown = (shown + 1) % int(kPictures.size());
  ASSERT_TRUE(stepsTo(session, shown, "a right click"));
  ASSERT_TRUE(d.key("Escape"));
  ASSERT_EQ(kavel->wait(kTimeoutMs), 0) << "the program did not end on Escape\n"
                                        << log().toStdString();

  // The reminder minimised while start-up waits for its OK comes straight back, and OK goes.
  prepareProgram(true);
  kavel = startKavel(session);
  const int reminderArea = layout.reminder.width() * layout.reminder.height();
  const auto reminderShown = [&] {
    return countNear(screen(session), Qt::white) > reminderArea / 2;
  };
  ASSERT_TRUE(waitFor(reminderShown)) << "no reminder" << keepScreen(session, "reminder");
  ASSERT_TRUE(d.minimise("Reminder"));
  QThread::msleep(kSettleMs);
  ASSERT_TRUE(waitFor(reminderShown, 3000))
      << "the minimised reminder stayed away" << keepScreen(session, "minimised");
  ASSERT_TRUE(waitFor([&] { return showsPicture(session, 0); }, 3000))
      << "the slide stayed minimised" << keepScreen(session, "minimised-slide");
  ASSERT_TRUE(d.key("space"));
  ASSERT_TRUE(waitFor([&] { return countNear(screen(session), Qt::white) < reminderArea / 10; }))
      << "OK did not close the reminder" << keepScreen(session, "ok");
  ASSERT_TRUE(d.key("Escape"));
  ASSERT_EQ(kavel->wait(kTimeoutMs), 0) << "the program did not end on Escape\n"
                                        << log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowManager,
                         ::testing::Values(Setting{WindowSystem::Openbox, {1024, 768}, 1}),
                         settingName);

namespace {

// With the reminder switched off, as with it shown first: F1 and the screen's last rows open the
// help panel at once, before any click, at the design scales 1.8 and 3.6 under a window
// manager. And a show of 20 seconds writes nothing into the data folder.
class FirstWeek : public Windows {
 protected:
  // Modification times and sizes of the data folder's files.
  QMap<QString, QString> dataFolderState() const {
    QMap<QString, QString> files;
    const QDir data(root.path() + "/data/quorvex/kavel");
    for (const QFileInfo& file : data.entryInfoList(QDir::Files | QDir::Hidden))
      files.insert(file.fileName(), QString::number(file.lastModified().toMSecsSinceEpoch()) + " " +
                                        QString::number(file.size()));
    return files;
  }
};

TEST_P(FirstWeek, HelpPanelWithinReachAndNothingWrittenDuringAShow) {
  const QSize size = GetParam().screen;
  for (const bool reminderDue : {false, true}) {
    SCOPED_TRACE(reminderDue ? "the reminder shown first" : "the reminder switched off");
    prepareProgram(reminderDue);
    // A picture a second, each brought in by an effect of a second.
    fixtures::writeAll(root.path() + "/program/settings/timing.txt", " 1 \r\n 1 \r\n");
    Session session(GetParam().system, size, root.path());
    ASSERT_TRUE(session.failure().isEmpty()) << session.failure().toStdString();
    const Desktop& d = session.screen();
    std::unique_ptr<Child> kavel = startKavel(session);
    if (reminderDue) {
      const int reminderArea = layout.reminder.width() * layout.reminder.height();
      ASSERT_TRUE(
          waitFor([&] { return countNear(screen(session), Qt::white) > reminderArea / 2; }));
      ASSERT_TRUE(d.key("space"));
    }
    ASSERT_TRUE(waitForFirstPicture(session));
    ASSERT_TRUE(d.pointTo(middle()));
    ASSERT_TRUE(d.key("F1"));
    ASSERT_TRUE(waitFor([&] { return flapShown(session, layout.help); }))
        << "F1 did not open the help panel" << keepScreen(session, "f1");
    // F1 put the pointer into the panel: back in the middle closes it.
    ASSERT_TRUE(d.pointTo(middle()));
    ASSERT_TRUE(waitFor([&] { return !flapShown(session, layout.help); }));
    for (const int row : {size.height() - 1, size.height() - 5}) {
      ASSERT_TRUE(d.pointTo(QPoint(size.width() / 2, row)));
      ASSERT_TRUE(waitFor([&] { return flapShown(session, layout.help); }))
          << "row " << row << " did not open the help panel" << keepScreen(session, "row");
      ASSERT_TRUE(d.pointTo(middle()));
      ASSERT_TRUE(waitFor([&] { return !flapShown(session, layout.help); }));
    }
    if (!reminderDue) {
      // A show of twenty pictures: nothing written into the data folder.
      const QMap<QString, QString> before = dataFolderState();
      ASSERT_TRUE(d.key("s"));
      QThread::msleep(20'000);
      EXPECT_EQ(dataFolderState(), before) << "the show wrote into the data folder";
      ASSERT_TRUE(d.key("x"));  // any other key stops the show
    }
    // A key that comes while a step of the show is still being handled is dropped, as a
    // repeated key is; under a sanitizer at 4K a step takes seconds, so Escape is pressed again
    // until the program ends.
    std::optional<int> ended;
    for (int press = 0; press < 5 && !ended; ++press) {
      ASSERT_TRUE(d.key("Escape"));
      ended = kavel->wait(kTimeoutMs / 5);
    }
    ASSERT_EQ(ended, 0) << log().toStdString();
    // Its end leaves the last slide in the data folder.
    EXPECT_TRUE(QFileInfo::exists(root.path() + "/data/quorvex/kavel/basemainpicture.bmp"));
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstWeek,
                         ::testing::Values(Setting{WindowSystem::Openbox, {1920, 1080}, 1},
                                           Setting{WindowSystem::Openbox, {3840, 2160}, 1}),
                         settingName);

}  // namespace
