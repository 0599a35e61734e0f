#pragma once
// Programs the end-to-end test starts: the X server, the program itself and xdotool. Each is
// a child process of ours, so its peak memory comes from the kernel when it ends.

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <optional>

class Child {
 public:
  // Starts program with args; extraEnvironment entries are "NAME=value". Standard output and
  // error go to outputFile (none: /dev/null). With displayFd, the child's descriptor 3 is the
  // write end of a pipe whose read end readDisplayNumber reads (Xvfb's -displayfd).
  Child(const QString& program, const QStringList& args, const QStringList& extraEnvironment = {},
        const QString& outputFile = {}, bool displayFd = false);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The display number the X server wrote, within timeoutMs.
  std::optional<int> readDisplayNumber(int timeoutMs);
  // Waits up to timeoutMs for the child to end; its exit status when it did.
  std::optional<int> wait(int timeoutMs);
  // The child's peak resident memory in KiB, known once it has ended.
  long peakKiB() const { return peakKiB_; }
  void kill();

 private:
  pid_t pid_ = -1;
  int displayPipe_ = -1;
  long peakKiB_ = 0;
  bool ended_ = false;
};

// Runs a short command to its end (at most timeoutMs); true when it exited with 0.
bool runCommand(const QString& program, const QStringList& args, const QStringList& environment,
                int timeoutMs, QString* output = nullptr);

// Whether an executable of that name is on the search path.
bool onPath(const QString& program);
