/*
 * Starts a program as a child process in its own process group, with the parent's environment plus
 * given entries, its output sent to a file or /dev/null and, on request, a pipe on descriptor 3
 * from which a display number is read. The child is polled for its exit status and peak memory,
 * and the destructor kills the whole group. runCommand uses this to run a command found on the
 * path.
 */
#include "e2e/child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <vector>

extern char** environ;

namespace {

// Keeps each inherited entry unless an extra one begins with the same "NAME=" prefix, then appends
// the extras; an extra "HOME=/x" replaces the inherited HOME.
std::vector<QByteArray> environmentWith(const QStringList& extra) {
  std::vector<QByteArray> entries;
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    const QByteArray name = entry.left(entry.indexOf('=') + 1);
    const bool replaced = std::any_of(
        extra.begin(), extra.end(), [&](const QString& x) { return x.toUtf8().startsWith(name); });
    if (!replaced) entries.push_back(entry);
  }
  for (const QString& x : extra) entries.push_back(x.toUtf8());
  return entries;
}

// The pointers point into the strings' buffers, so the strings must outlive them; the closing null
// is what execve expects.
std::vector<char*> pointers(std::vector<QByteArray>& strings) {
  std::vector<char*> out;
  for (QByteArray& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

Child::Child(const QString& program, const QStringList& args, const QStringList& extraEnvironment,
             const QString& outputFile, bool displayFd) {
  std::vector<QByteArray> argv{QFile::encodeName(program)};
  for (const QString& a : args) argv.push_back(a.toUtf8());
  std::vector<QByteArray> env = environmentWith(extraEnvironment);
  std::vector<char*> argp = pointers(argv), envp = pointers(env);
  const QByteArray output = outputFile.isEmpty() ? "/dev/null" : QFile::encodeName(outputFile);
  int fds[2] = {-1, -1};
  // Without the pipe no child is started.
  if (displayFd && ::pipe2(fds, O_CLOEXEC) != 0) return;

  pid_ = ::fork();
  if (pid_ == 0) {
    ::setpgid(0, 0);  // its own group, so that kill reaches what it starts
    const int out = ::open(output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) ::dup2(out, 1), ::dup2(out, 2);
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, 0);
    // Both pipe ends were made close-on-exec; only the copy on descriptor 3 reaches the new
    // program.
    if (displayFd) ::dup2(fds[1], 3);  // dup2 clears close-on-exec
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  if (displayFd) {
    ::close(fds[1]);
    displayPipe_ = fds[0];
  }
}

Child::~Child() {
  kill();
  if (displayPipe_ >= 0) ::close(displayPipe_);
}

std::optional<int> Child::readDisplayNumber(int timeoutMs) {
  QByteArray text;
  QElapsedTimer clock;
  clock.start();
  // Polls in 100 ms steps until a newline arrives or time runs out; end of file or a read error
  // stops early. "42\n" gives 42; text without a number gives nothing.
  while (clock.elapsed() < timeoutMs && !text.contains('\n')) {
    pollfd p{displayPipe_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t n = ::read(displayPipe_, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, n);
  }
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<int> Child::wait(int timeoutMs) {
  if (pid_ <= 0) return std::nullopt;
  QElapsedTimer clock;
  clock.start();
  while (true) {
    int status = 0;
    rusage usage{};
    const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
    if (done == pid_) {
      ended_ = true;
      peakKiB_ = usage.ru_maxrss;
      // A death by signal maps to 128 plus its number, so SIGKILL (9) gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (done < 0 || clock.elapsed() >= timeoutMs) return std::nullopt;
    QThread::msleep(10);
  }
}

// The negative pid reaches the whole group, then the child is reaped for up to five seconds.
void Child::kill() {
  if (pid_ <= 0 || ended_) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);
  wait(5000);
}

bool runCommand(const QString& program, const QStringList& args, const QStringList& environment,
                int timeoutMs, QString* output) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) return false;
  const QString file = output ? QString("/tmp/kavel-e2e-%1.out").arg(::getpid()) : QString();
  Child child(path, args, environment, file);
  const std::optional<int> status = child.wait(timeoutMs);
  if (output) {
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) *output = QString::fromUtf8(f.readAll());
    QFile::remove(file);
  }
  // True only when the child exited with status 0 within the timeout.
  return status == 0;
}

bool onPath(const QString& program) {
  return !QStandardPaths::findExecutable(program).isEmpty();
}
