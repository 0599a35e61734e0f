/*
 * Keeps a shuffled order and its inverse. fit deals new entries only after the picture on show,
 * then rebuilds the inverse.
 */
#include "slide/shuffleorder.h"

#include <algorithm>

void ShuffleOrder::fit(int count, int from) {
  count = std::max(count, 0);
  if (count == size()) return;
  if (count < size()) order_.clear();
  const int known = size();
  // For example, known 10 and from 3 give keep 4. Positions 0 to 3 stay, and new pictures mix with
  // positions 4 to 9. A shrink cleared everything, so all is dealt afresh.
  const int keep = known == 0 ? 0 : std::clamp(from + 1, 0, known);
  for (int picture = known; picture < count; ++picture) order_.push_back(picture);
  std::shuffle(order_.begin() + keep, order_.end(), random_);
  positionOf_.assign(size_t(count), 0);
  for (int position = 0; position < count; ++position)
    positionOf_[size_t(order_[size_t(position)])] = position;
}

int ShuffleOrder::pictureAt(int position) const {
  return position >= 0 && position < size() ? order_[size_t(position)] : position;
}

int ShuffleOrder::positionOf(int picture) const {
  return picture >= 0 && picture < size() ? positionOf_[size_t(picture)] : picture;
}
