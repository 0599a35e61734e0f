#pragma once
// Calling up and closing the thumbnail index. Until the index has its pages, a release on its
// window closes it and Escape ends the program.

#include <functional>

struct State;
class ExitHandler;
class ThumbnailIndexWindow;

class ThumbnailIndex {
 public:
  // focusTheFocusForm gives the keyboard back to the focus form once the index is closed.
  ThumbnailIndex(State& state, ThumbnailIndexWindow& window, ExitHandler& exit,
                 std::function<void()> focusTheFocusForm);

  void PrepareThumbnailFolder() {}
  void BuildThumbnailIndex() {}
  // Stops the show and brings the index window to the front.
  void ShowThumbnailIndex();
  void CloseThumbnailIndex();
  void ThumbnailIndexKeyDown(int keyCode);

 private:
  State& state_;
  ThumbnailIndexWindow& window_;
  ExitHandler& exit_;
  std::function<void()> focusTheFocusForm_;
};
