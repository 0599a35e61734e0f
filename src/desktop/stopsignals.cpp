#include "desktop/stopsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <thread>

#include "base/log.h"
#include "desktop/processend.h"

namespace {

// One pipe for the process, made once: a signal may come at any time.
int signalPipe[2] = {-1, -1};

void onSignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

// The watcher's whole life: a blocking read, then the end.
void endOnFirstSignal() {
  unsigned char signal = 0;
  ssize_t got = 0;
  do {
    got = ::read(signalPipe[0], &signal, 1);
  } while (got < 0 && errno == EINTR);
  if (got != 1) return;  // cannot happen while the write end is open: nothing to act on
  qCDebug(lcKavel) << "ending on signal" << signal;
  endProcessAfterWrites(0);
}

}  // namespace

bool endProcessOnStopSignals() {
  if (signalPipe[0] >= 0) return true;
  if (::pipe2(signalPipe, O_CLOEXEC) != 0) return false;
  // The handler never waits, whatever happens to the reader.
  ::fcntl(signalPipe[1], F_SETFL, ::fcntl(signalPipe[1], F_GETFL) | O_NONBLOCK);
  try {
    std::thread(endOnFirstSignal).detach();
  } catch (const std::system_error&) {
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
    return false;
  }
  handle(SIGTERM, onSignal);
  handle(SIGINT, onSignal);
  return true;
}
