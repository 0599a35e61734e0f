#pragma once
// SIGTERM and SIGINT as an event: a screen saver ends its show by sending one of them, and the
// show then ends as if asked to from inside, on its own thread. The handler only writes a byte
// into a pipe, which is all a signal handler may safely do.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class StopSignals : public QObject {
  Q_OBJECT
 public:
  StopSignals();
  ~StopSignals() override;
  // False when the signals could not be caught; they then end the process as they do by default.
  bool caught() const { return notifier_ != nullptr; }

 signals:
  void received(int signal);

 private:
  void readSignal();

  std::unique_ptr<QSocketNotifier> notifier_;
};
