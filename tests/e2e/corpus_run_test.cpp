// The real program on a hostile folder and a folder of large photos, under Xvfb at 1920 x 1080,
// stepped through with real key presses. At every step it must respond, show the picture the
// caption names (or the surround colour for one it cannot read, never another picture), write
// nothing into the picture folder, and stay within its memory budget.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "corpus/corpus.h"
#include "e2e/child.h"
#include "e2e/desktop.h"
#include "files/filelist.h"
#include "files/filenames.h"
#include "support/fixtures.h"

namespace {

constexpr QSize kScreen(1920, 1080);
// The slide area and the caption strip under it, for a 1920 x 1080 screen: the 800 x 600
// design drawn 1.8 times larger.
const QRect kSlide(21, 25, 1877, 1030);
const QRect kCaption(21, 1055, 1877, 25);
constexpr long kMemoryBudgetKiB = 400'000'000 / 1024;  // 400 MB
#ifdef KAVEL_E2E_SANITIZED
constexpr int kStepTimeoutMs = 60'000;
constexpr bool kBigPhotos = false;  // their decode under the sanitizers takes minutes
#else
constexpr int kStepTimeoutMs = 15'000;
constexpr bool kBigPhotos = true;
#endif

bool closeTo(QRgb a, QRgb b, int tolerance = 14) {
  return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
         qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString hex(QRgb c) {
  return QString::number(c & 0xFFFFFF, 16).rightJustified(6, '0');
}

// Every entry of the folder as the system has it (bytes of the name, size, time, inode), so
// that any change the program makes shows.
std::map<std::string, std::string> folderState(const QString& folder) {
  std::map<std::string, std::string> state;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) return state;
  while (const dirent* e = ::readdir(dir)) {
    if (QByteArrayView(e->d_name) == "..") continue;
    struct stat s {};
    ::fstatat(::dirfd(dir), e->d_name, &s, AT_SYMLINK_NOFOLLOW);
    state[e->d_name] = QString("%1 %2 %3.%4 %5")
                           .arg(s.st_mode)
                           .arg(s.st_size)
                           .arg(s.st_mtim.tv_sec)
                           .arg(s.st_mtim.tv_nsec)
                           .arg(s.st_ino)
                           .toStdString();
  }
  ::closedir(dir);
  return state;
}

struct Step {
  QString name;
  corpus::Expect expect;
  QRgb colour;
};

// The pictures in the order the program steps through them: the listed entries sorted as
// every list of the program is.
QList<Step> picturesInOrder(const QList<corpus::Entry>& entries) {
  QList<Step> steps;
  for (const corpus::Entry& e : entries)
    if (e.expect != corpus::Expect::Unlisted)
      steps.append({decodedFileName(e.name), e.expect, e.colour});
  std::sort(steps.begin(), steps.end(),
            [](const Step& a, const Step& b) { return naturalLess(a.name, b.name); });
  return steps;
}

class CorpusRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh adds it)";
    pictures = root.path() + "/pictures";
    QList<corpus::Entry> entries = corpus::makeHostile(pictures, root.path() + "/outside");
    entries += corpus::makeNormal(pictures, kBigPhotos, 30);
    steps = picturesInOrder(entries);
    prepareProgram();
  }

  // A program folder of its own, starting from the picture folder with a surround colour
  // that no picture has.
  void prepareProgram() {
    const QString program = root.path() + "/program";
    QDir().mkpath(program + "/settings");
    QDir().mkpath(root.path() + "/data/quorvex/kavel");
    // The reminder stays away: the run is about stepping, and the reminder waits for its OK.
    fixtures::writeAll(root.path() + "/data/quorvex/kavel/reminder.txt", "");
    QDir().mkpath(root.path() + "/runtime");
    QFile::copy(KAVEL_BINARY, program + "/kavel");
    QFile(program + "/kavel").setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    fixtures::writeAll(program + "/settings/startupfolder.txt", "False\r\nTrue\r\n 0 \r\n");
    const QRgb s = corpus::kSurround;
    const int value = qRed(s) | qGreen(s) << 8 | qBlue(s) << 16;  // red in the low byte
    fixtures::writeAll(program + "/settings/surroundcolour.txt",
                       " " + QByteArray::number(value) + " \r\n");
    fixtures::writeAll(root.path() + "/data/quorvex/kavel/DirInUse.txt",
                       QFile::encodeName(pictures) + "\r\n");
    // The files the program writes, as links to files elsewhere that must stay as they are.
    const QString victims = root.path() + "/victims";
    QDir().mkpath(victims);
    QDir().mkpath(program + "/thumbnails");
    const QString linked[] = {"data/quorvex/kavel/basemain.html",
                              "data/quorvex/kavel/basemainpicture.bmp",
                              "data/quorvex/kavel/null.html", "program/settings/timing.txt",
                              "program/thumbnails/" + steps.value(0).name};
    for (const QString& name : linked) {
      const QString victim = victims + "/" + QString(name).replace('/', '_');
      fixtures::writeAll(victim, "someone else's " + name.toUtf8());
      ::symlink(QFile::encodeName(victim).constData(),
                QFile::encodeName(root.path() + "/" + name).constData());
    }
    victimsBefore = folderState(victims);
  }

  std::unique_ptr<Child> startKavel(int display) {
    return std::make_unique<Child>(
        root.path() + "/program/kavel", QStringList{},
        QStringList{QString("DISPLAY=:%1").arg(display), "QT_QPA_PLATFORM=xcb",
                    "XDG_DATA_HOME=" + root.path() + "/data",
                    "XDG_RUNTIME_DIR=" + root.path() + "/runtime", "QT_LOGGING_RULES=kavel.*=true"},
        root.path() + "/kavel.log");
  }

  QString log() const { return QString::fromUtf8(fixtures::readAll(root.path() + "/kavel.log")); }

  fixtures::ScratchDir root;
  QString pictures;
  QList<Step> steps;
  std::map<std::string, std::string> victimsBefore;
};

// Waits until the caption strip differs from before (the program stepped), or the time is up.
bool captionChanges(const Desktop& screen, const QImage& before, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    if (screen.grab(kCaption) != before) return true;
    QThread::msleep(15);
  }
  return false;
}

QRgb slideCentre(const Desktop& screen) {
  return screen.grab(QRect(kSlide.center(), QSize(1, 1))).pixel(0, 0);
}

// Above the middle, clear of the line that says why a picture cannot be shown.
QRgb slideAboveTheNote(const Desktop& screen) {
  return screen
      .grab(QRect(QPoint(kSlide.center().x(), kSlide.top() + kSlide.height() / 5), QSize(1, 1)))
      .pixel(0, 0);
}

// What the slide shows now fits the step: its picture's colour, the surround colour for a
// file that cannot be read, and never the colour of another picture.
::testing::AssertionResult showsRightly(const Desktop& screen, const Step& step,
                                        const QList<Step>& all) {
  if (step.expect == corpus::Expect::Partial) {
    QThread::msleep(300);  // the slide and the caption may reach the screen a moment apart
    const QRgb centre = slideCentre(screen);
    for (const Step& other : all)
      if (other.expect == corpus::Expect::Shows && closeTo(centre, other.colour))
        return ::testing::AssertionFailure()
               << step.name.toStdString() << " shows the picture " << other.name.toStdString();
    return ::testing::AssertionSuccess();
  }
  const QRgb wanted = step.expect == corpus::Expect::Shows ? step.colour : corpus::kSurround;
  QRgb centre = 0;
  QElapsedTimer clock;
  clock.start();
  do {
    centre = step.expect == corpus::Expect::Shows ? slideCentre(screen) : slideAboveTheNote(screen);
    if (closeTo(centre, wanted)) return ::testing::AssertionSuccess();
    QThread::msleep(20);
  } while (clock.elapsed() < 2000);
  return ::testing::AssertionFailure()
         << step.name.toStdString() << " shows #" << hex(centre).toStdString() << ", not #"
         << hex(wanted).toStdString();
}

}  // namespace

TEST_F(CorpusRun, RespondsToEveryStepShowsTheRightPictureAndStaysWithinItsBudget) {
  ASSERT_GT(steps.size(), 50);
  const auto before = folderState(pictures);
  Child xvfb(QStandardPaths::findExecutable("Xvfb"),
             {"-displayfd", "3", "-screen", "0",
              QString("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()), "-nolisten", "tcp"},
             {}, {}, true);
  const std::optional<int> display = xvfb.readDisplayNumber(20000);
  ASSERT_TRUE(display) << "Xvfb did not start";
  Desktop screen(*display);
  ASSERT_TRUE(screen.open());

  std::unique_ptr<Child> kavel = startKavel(*display);
  QElapsedTimer clock;
  clock.start();
  while (!showsRightly(screen, steps[0], steps) && clock.elapsed() < kStepTimeoutMs)
    QThread::msleep(50);
  ASSERT_TRUE(showsRightly(screen, steps[0], steps)) << log().toStdString();

  for (int i = 1; i <= steps.size(); ++i) {
    const Step& step = steps[i % steps.size()];
    SCOPED_TRACE(step.name.toStdString());
    const QImage caption = screen.grab(kCaption);
    ASSERT_TRUE(screen.key("Right"));
    ASSERT_TRUE(captionChanges(screen, caption, kStepTimeoutMs))
        << "no response to step " << i << "\n"
        << log().toStdString();
    EXPECT_TRUE(showsRightly(screen, step, steps));
  }

  ASSERT_TRUE(screen.key("Escape"));
  ASSERT_EQ(kavel->wait(kStepTimeoutMs), 0) << "the program did not end on Escape";
  EXPECT_EQ(folderState(pictures), before) << "the picture folder changed";
  EXPECT_EQ(folderState(root.path() + "/victims"), victimsBefore) << "a write followed a link";
  std::printf("peak resident memory of the program: %ld KiB\n", kavel->peakKiB());
#ifndef KAVEL_E2E_SANITIZED
  EXPECT_LT(kavel->peakKiB(), kMemoryBudgetKiB);
#endif
}

namespace {

#ifdef KAVEL_E2E_SANITIZED
constexpr int kPromptMs = 5'000;  // the sanitizers slow every decode several times
#else
constexpr int kPromptMs = 1'000;
#endif

// A folder whose pictures sit between files that would keep a reader busy for minutes: a JPEG
// of 20,000 empty scans and 50 GB of nothing that starts like a JPEG.
class StallRun : public CorpusRun {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh adds it)";
    pictures = root.path() + "/pictures";
    QDir().mkpath(pictures);
    const QRgb first = corpus::paletteColour(1), last = corpus::paletteColour(2);
    corpus::writeRaw(pictures, "1-first.jpg", corpus::jpegBytes({640, 480}, first, false));
    corpus::writeRaw(pictures, "2-scan-bomb.jpg", corpus::jpegScanBomb({8000, 8000}, 20000));
    ASSERT_TRUE(corpus::writeSparse(pictures, "3-sparse.jpg", QByteArray("\xFF\xD8\xFF", 3),
                                    50LL * 1024 * 1024 * 1024));
    corpus::writeRaw(pictures, "4-last.jpg", corpus::jpegBytes({640, 480}, last, false));
    steps = {{"1-first.jpg", corpus::Expect::Shows, first},
             {"2-scan-bomb.jpg", corpus::Expect::Unreadable, 0},
             {"3-sparse.jpg", corpus::Expect::Unreadable, 0},
             {"4-last.jpg", corpus::Expect::Shows, last}};
    prepareProgram();
  }
};

}  // namespace

// Timed from outside, as a user would: every key press is answered within a second while the
// show, the slides prepared ahead and the index's thumbnails read those files, and Escape
// ends the program within a second at any time.
TEST_F(StallRun, KeysAreAnsweredAndEscapeEndsPromptlyWhileHostileFilesAreRead) {
  Child xvfb(QStandardPaths::findExecutable("Xvfb"),
             {"-displayfd", "3", "-screen", "0",
              QString("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()), "-nolisten", "tcp"},
             {}, {}, true);
  const std::optional<int> display = xvfb.readDisplayNumber(20000);
  ASSERT_TRUE(display) << "Xvfb did not start";
  Desktop screen(*display);
  ASSERT_TRUE(screen.open());
  std::unique_ptr<Child> kavel = startKavel(*display);
  QElapsedTimer clock;
  clock.start();
  while (!showsRightly(screen, steps[0], steps) && clock.elapsed() < kStepTimeoutMs)
    QThread::msleep(50);
  ASSERT_TRUE(showsRightly(screen, steps[0], steps)) << log().toStdString();

  for (int i = 1; i <= steps.size(); ++i) {
    const Step& step = steps[i % steps.size()];
    SCOPED_TRACE(step.name.toStdString());
    const QImage caption = screen.grab(kCaption);
    clock.restart();
    ASSERT_TRUE(screen.key("Right"));
    ASSERT_TRUE(captionChanges(screen, caption, kStepTimeoutMs)) << log().toStdString();
    EXPECT_LT(clock.elapsed(), kPromptMs) << "the step took " << clock.elapsed() << " ms";
    EXPECT_TRUE(showsRightly(screen, step, steps));
  }

  // The index makes the thumbnails of all four at once; Escape ends the program meanwhile.
  ASSERT_TRUE(screen.key("Home"));
  QThread::msleep(100);
  clock.restart();
  ASSERT_TRUE(screen.key("Escape"));
  const std::optional<int> status = kavel->wait(kStepTimeoutMs);
  ASSERT_EQ(status, 0) << "the program did not end on Escape\n" << log().toStdString();
  EXPECT_LT(clock.elapsed(), kPromptMs) << "Escape took " << clock.elapsed() << " ms";
}
