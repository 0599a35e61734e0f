#pragma once
// Disks that are full, for tests of what the program writes.
//
// WritesFail sets the process's file-size limit to zero while it lives: every write to a
// regular file then fails in the kernel exactly as on a full disk (files can still be made,
// renamed and removed, and the buffered writes of Qt fail only at their flush), with no
// privileges needed, so these tests always run.
//
// SmallDisk mounts a tiny tmpfs and fills it, which needs root and a system that allows the
// mount; tests using it skip when it cannot be had.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>

class WritesFail {
 public:
  WritesFail() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which would end the process: take the error.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~WritesFail() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  WritesFail(const WritesFail&) = delete;
  WritesFail& operator=(const WritesFail&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

class SmallDisk {
 public:
  // Mounts a 64 KiB tmpfs on folder (made if missing).
  explicit SmallDisk(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder);
    mounted_ = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                       "size=64k,mode=0755") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }

  // Takes every free byte with one file, so that the next write fails for lack of space.
  void fill() {
    QFile filler(folder_ + "/.filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
    const QByteArray byte(1, 'x');
    while (filler.write(byte) > 0) {
    }
  }

 private:
  QString folder_;
  bool mounted_ = false;
};

// Skips the test when the small disk could not be mounted (not root, or no permission).
#define SKIP_UNLESS_MOUNTED(disk)                                                       \
  if (!(disk).mounted())                                                                \
  GTEST_SKIP() << "mounting a small tmpfs is not permitted here (needs root and mount " \
                  "rights); the same paths are covered with failing writes"
