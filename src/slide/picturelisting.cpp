#include "slide/picturelisting.h"

#include "files/filelist.h"
#include "files/picturetree.h"

namespace {
// A folder changed this close to its reading may have changed again within the same tick of
// a coarse file-system clock, unseen by its stamp; such a list is not trusted.
constexpr qint64 kClockSlackNs = 2'000'000'000;
}  // namespace

bool PictureListing::stillTrue(const QString& folder, const FileStamp& stamp) const {
  return reads_ > 0 && !tree_ && stamp.exists && folder == folder_ && stamp == stamp_ &&
         stamp.modifiedNs + kClockSlackNs < readAtNs_;
}

const QStringList& PictureListing::read(const QString& folder) {
  const FileStamp stamp = fileStamp(folder);
  if (stillTrue(folder, stamp)) return names_;
  readAtNs_ = wallClockNs();  // before the read: a change during it shows on the next one
  names_ = listPictures(folder);
  tree_ = false;
  folder_ = folder;
  stamp_ = stamp;
  ++reads_;
  return names_;
}

const QStringList& PictureListing::readTree(const QString& folder, const QString& programFolder) {
  if (reads_ > 0 && tree_ && folder == folder_) return names_;
  names_ = listPictureTree(folder, programFolder);
  tree_ = true;
  folder_ = folder;
  stamp_ = {};
  ++reads_;
  return names_;
}
