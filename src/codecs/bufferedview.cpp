#include "codecs/bufferedview.h"

#include <cstring>

BufferedView::BufferedView(QIODevice& device) : device_(device) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);  // the blocks are kept here
}

// As much as asked for, up to the end: readers take a short read for a file cut short.
qint64 BufferedView::readData(char* data, qint64 maxSize) {
  qint64 done = 0;
  while (done < maxSize) {
    const qint64 at = pos() + done;
    const bool inBlock = at >= blockStart_ && at < blockStart_ + block_.size();
    if (!inBlock) {
      if (!device_.seek(at)) return done > 0 ? done : -1;
      if (maxSize - done >= kBlock) {  // large reads go straight
        const qint64 read = device_.read(data + done, maxSize - done);
        return read > 0 ? done + read : (done > 0 ? done : read);
      }
      block_ = device_.read(kBlock);
      blockStart_ = at;
      if (block_.isEmpty()) break;
    }
    const qint64 offset = at - blockStart_;
    const qint64 count = qMin(maxSize - done, qint64(block_.size()) - offset);
    std::memcpy(data + done, block_.constData() + offset, size_t(count));
    done += count;
  }
  return done;
}
