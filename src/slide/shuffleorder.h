#pragma once
// A random order of the picture list, which the show steps through as it would the list: the
// show's position runs through the order with wrap-around, so every picture comes once before
// any repeats and Left goes back the same way. The list itself keeps its name order (the
// index shows it). Pictures added at the list's end join the order at random places still
// ahead of the one on show.

#include <cstdint>
#include <random>
#include <vector>

class ShuffleOrder {
 public:
  explicit ShuffleOrder(std::uint32_t seed) : random_(seed) {}

  // Fits the order to a list of count pictures. A list that shrank is another list and is dealt
  // afresh; one that grew keeps the positions up to from (the one on show) as they were.
  void fit(int count, int from);
  int size() const { return int(order_.size()); }
  // The picture at a position of the order, and the position of a picture; a number outside
  // the order is given back as it is.
  int pictureAt(int position) const;
  int positionOf(int picture) const;

 private:
  std::vector<int> order_;       // the pictures, position by position
  std::vector<int> positionOf_;  // the position of each picture
  std::mt19937 random_;
};
