#include "index/indexpages.h"

#include <algorithm>

#include "core/virtualkeys.h"
#include "files/filenames.h"
#include "thumbnails/thumbgeometry.h"

namespace {
// Slot 1 in the page panel's top-left corner; each further column and row a step away.
constexpr QPoint kFirstSlot{120, 120};
constexpr int kFirstCaptionTop = 1680;
constexpr int kColumnStep = 2100 + 240;
constexpr int kRowStep = kThumbHeight + 240;

// A caption is never wider than its column, less a gap to the next one's.
constexpr int kCaptionGap = 60;
constexpr int kLongestWholeCaption = 30;
constexpr int kCaptionHead = 23;
constexpr int kCaptionTail = 4;

int columnOf(int slot) {
  return (slot - 1) % kSlotsPerRow;
}
int rowOf(int slot) {
  return (slot - 1) / kSlotsPerRow;
}
}  // namespace

int thumbnailPageCount(int pictures) {
  if (pictures <= kSlotsPerPage) return 1;
  return (pictures + kSlotsPerPage - 1) / kSlotsPerPage;
}

int pictureOfSlot(int page, int slot) {
  return kSlotsPerPage * (page - 1) + slot - 1;
}

int pageAfterKey(int page, int pageCount, int key) {
  switch (key) {
    case vk::PageDown:
      ++page;
      break;
    case vk::PageUp:
      --page;
      break;
    case vk::Home:
      page = 1;
      break;
    case vk::End:
      page = pageCount;
      break;
    default:
      break;
  }
  return std::clamp(page, 1, std::max(pageCount, 1));
}

QString pageLine(int page, int pageCount) {
  return QString("page %1 of %2").arg(page).arg(pageCount);
}

QRect slotRect(int slot) {
  return {kFirstSlot.x() + columnOf(slot) * kColumnStep, kFirstSlot.y() + rowOf(slot) * kRowStep,
          kThumbWidth, kThumbHeight};
}

QPoint captionPosition(int slot) {
  return {kFirstSlot.x() + columnOf(slot) * kColumnStep, kFirstCaptionTop + rowOf(slot) * kRowStep};
}

QString thumbnailCaption(const QString& fileName) {
  // The name as it is on disk: two names that differ only by case are two pictures here.
  if (fileName.size() <= kLongestWholeCaption) return displayPath(fileName);
  return displayPath(fileName.left(kCaptionHead) + "***" + fileName.right(kCaptionTail));
}

int captionWidthLimit() {
  return kColumnStep - kCaptionGap;
}
