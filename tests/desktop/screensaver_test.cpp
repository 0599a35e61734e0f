// The screen saver over a real D-Bus: a private bus started here, and on it a stand-in for the
// desktop's org.freedesktop.ScreenSaver service, answering in a thread of its own as a
// separate process would.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "core/virtualkeys.h"
#include "desktop/desktopscreensaver.h"
#include "input/inputfixture.h"

namespace {

class ScreenSaverService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  QStringList calls() {
    QMutexLocker lock(&mutex_);
    return calls_;
  }

 public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    QMutexLocker lock(&mutex_);
    calls_ << QString("Inhibit %1 %2").arg(application, reason);
    return ++lastCookie_;
  }
  void UnInhibit(uint cookie) {
    QMutexLocker lock(&mutex_);
    calls_ << QString("UnInhibit %1").arg(cookie);
  }

 private:
  QMutex mutex_;
  QStringList calls_;
  uint lastCookie_ = 40;
};

// A session bus of our own, gone with the object.
struct PrivateBus {
  QProcess daemon;
  QString address;
  bool start() {
    const QString program = QStandardPaths::findExecutable("dbus-daemon");
    if (program.isEmpty()) return false;
    daemon.start(program, {"--session", "--nofork", "--print-address"});
    while (!daemon.canReadLine() && daemon.waitForReadyRead(10000)) {
    }
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    return !address.isEmpty();
  }
  ~PrivateBus() {
    daemon.kill();
    daemon.waitForFinished();
  }
};

// Messages of warning level and above that reach the user's terminal.
QStringList warnings;
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) warnings << text;
}

struct CountingScreenSaver : DesktopScreenSaver {
  using DesktopScreenSaver::DesktopScreenSaver;
  int idleResets = 0;
  void resetIdleTimer() override {
    ++idleResets;
    DesktopScreenSaver::resetIdleTimer();  // offscreen: nothing to reset, and no harm
  }
};

}  // namespace

TEST(ScreenSaverBus, InhibitTakenOnSAndGivenBackOnTheSecondSAndOnExit) {
  PrivateBus bus;
  if (!bus.start()) GTEST_SKIP() << "dbus-daemon (Debian package dbus-daemon) is not installed";
  QDBusConnection serviceSide = QDBusConnection::connectToBus(bus.address, "kavel-test-service");
  QThread serviceThread;
  ScreenSaverService service;
  service.moveToThread(&serviceThread);
  serviceThread.start();
  ASSERT_TRUE(serviceSide.registerObject("/org/freedesktop/ScreenSaver", &service,
                                         QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(serviceSide.registerService("org.freedesktop.ScreenSaver"));
  {
    DesktopScreenSaver saver(QDBusConnection::connectToBus(bus.address, "kavel-test-client"));
    InputFixture f;
    f.platform.screenSaverInUse = &saver;
    const QString app = QCoreApplication::applicationName();
    f.key(vk::S);
    f.tick();
    EXPECT_EQ(service.calls(), QStringList{"Inhibit " + app + " Slide show"});
    f.tick(60);
    f.key(vk::S);
    f.tick();
    EXPECT_EQ(service.calls(), (QStringList{"Inhibit " + app + " Slide show", "UnInhibit 41"}));
    f.key(vk::S);
    f.tick();
    f.key(vk::Escape);
    EXPECT_TRUE(f.platform.ended);
    EXPECT_EQ(service.calls().mid(2),
              (QStringList{"Inhibit " + app + " Slide show", "UnInhibit 42"}));
  }
  QDBusConnection::disconnectFromBus("kavel-test-client");
  serviceSide.unregisterObject("/org/freedesktop/ScreenSaver");
  QDBusConnection::disconnectFromBus("kavel-test-service");
  serviceThread.quit();
  serviceThread.wait();
}

// No session bus at all: the show runs exactly as it does with one, the X idle timer is reset
// at each automatic step, and nothing is said.
TEST(ScreenSaverBus, NoBusChangesNothingElse) {
  CountingScreenSaver saver(
      QDBusConnection::connectToBus("unix:path=/nonexistent/kavel-bus", "kavel-test-nobus"));
  InputFixture withoutBus;
  withoutBus.platform.screenSaverInUse = &saver;
  InputFixture withService;
  QList<QStringList> said;  // what each run had to say, warnings and worse
  const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
  for (InputFixture* f : {&withoutBus, &withService}) {
    warnings.clear();
    f->key(vk::S);
    f->tick(120);
    f->key(vk::S);
    f->tick();
    said << warnings;
  }
  qInstallMessageHandler(previous);
  EXPECT_EQ(said[0], said[1]) << said[0].join('\n').toStdString();
  EXPECT_EQ(saver.idleResets, 2);
  EXPECT_EQ(withoutBus.state().PictureIndex, withService.state().PictureIndex);
  EXPECT_EQ(withoutBus.state().CurrentPicturePath.section('/', -1),
            withService.state().CurrentPicturePath.section('/', -1));
  EXPECT_EQ(withoutBus.state().ScreensaverActive, 0);
  EXPECT_TRUE(withoutBus.platform.questions.isEmpty());
  QDBusConnection::disconnectFromBus("kavel-test-nobus");
}

#include "screensaver_test.moc"
