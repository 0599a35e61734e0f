#include "slide/interfacewait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QThread>
#include <atomic>
#include <system_error>
#include <thread>

#include "codecs/decodebudget.h"

namespace {

std::atomic<bool> waiting{false};  // written on the interface thread only

bool endsTheProgram(int key) {
  return key == Qt::Key_Escape || key == Qt::Key_End || key == Qt::Key_Q;
}

// Drops what the user presses while the work goes on, but the keys that end the program.
class InputHeldOff : public QObject {
 public:
  InputHeldOff() { QCoreApplication::instance()->installEventFilter(this); }
  ~InputHeldOff() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
        return !endsTheProgram(static_cast<QKeyEvent*>(event)->key());
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

void waitWithEventsFlowing(const std::function<void()>& work) {
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread() || waiting) return work();
  QEventLoop loop;
  std::atomic<bool> done{false};
  const InputHeldOff held;
  waiting = true;
  std::thread worker;
  try {
    worker = std::thread([&] {
      {
        const DecodesForInterface ahead;
        work();
      }
      done = true;
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    waiting = false;
    return work();  // no thread to be had: the work is done here
  }
  if (!done) loop.exec();
  waiting = false;
  worker.join();  // done by now; the loop outlives the worker's last word to it
}

bool interfaceWaitsForWork() {
  return waiting;
}
