#pragma once
// A buffered view of a device opened unbuffered (a picture file, which a JPEG's second thread
// reads by position): Qt's readers and the chunk walk read a few bytes at a time, and each
// such read of an unbuffered file is a system call. A PNG of a million empty chunks took three
// million of them. The view reads the device in blocks and serves small reads from the last.

#include <QByteArray>
#include <QIODevice>

class BufferedView : public QIODevice {
 public:
  static constexpr qint64 kBlock = 64 * 1024;

  // Opens the view at the start of device, which it never closes.
  explicit BufferedView(QIODevice& device);

  bool isSequential() const override { return false; }
  qint64 size() const override { return device_.size(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QIODevice& device_;
  QByteArray block_;  // the device's bytes from blockStart_
  qint64 blockStart_ = 0;
};
