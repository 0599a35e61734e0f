/*
 * Turns SIGTERM and SIGINT into the received signal. The handler writes the signal number as one
 * byte into a non-blocking pipe, a QSocketNotifier on the read end wakes the event loop, and
 * readSignal drains the pipe. The destructor restores the default actions before it closes the
 * pipe, so no handler writes into a closed descriptor.
 */
#include "platform/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// One pipe for the process: a signal may come at any time, so its ends never change while a
// StopSignals lives.
int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
  // errno is saved and restored so that the code the signal interrupted sees its own value.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes system calls that the signal interrupts instead of failing them with EINTR.
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignals::readSignal);
  handle(SIGTERM, onSignal);
  handle(SIGINT, onSignal);
}

StopSignals::~StopSignals() {
  if (!notifier_) return;
  handle(SIGTERM, SIG_DFL);
  handle(SIGINT, SIG_DFL);
  notifier_.reset();
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void StopSignals::readSignal() {
  unsigned char byte = 0;
  while (::read(signalPipe[0], &byte, 1) == 1) emit received(byte);
}
