#pragma once
// The slide engine: composing the current picture into the slide bitmap, writing the slide
// page and driving the page view, and stepping through the pictures of the folder.

#include <QStringList>
#include <functional>
#include <optional>
#include <random>

#include "core/mainview.h"
#include "core/paths.h"
#include "core/state.h"
#include "platform/pictureloader.h"
#include "slide/composition.h"

// Whether a step shows its effect for a transition mode and the show's state; nothing for a
// mode that presents no picture at all.
std::optional<bool> transitionFor(TransitionPolicy mode, bool screensaverActive);
// The picture index after a step, wrapping around at both ends.
int steppedIndex(int index, int count, Direction direction);

class Slide {
 public:
  Slide(State& state, const Paths& paths, MainView& view);

  // Composers: the picture is already in PictureNormal.
  void ComposeFittedPicture();
  void ComposeNaturalPicture();

  // Pages and the page view.
  void WriteStartPage();
  void WriteSlidePage();
  void PickRandomTransition();
  void PresentPicture();
  void ShowFirstPicture();
  // As ShowFirstPicture, starting at the picture at this position of the list (the first when
  // the list is shorter).
  void ShowPictureAt(int index);
  void ShowBlankPage();

  // Navigation and the caption.
  void StepPicture();
  void ShowCurrentPicture();
  void DrawPathCaption();
  void PickCaptionColour();

  // Points the picture list at PictureFolder, reading the folder afresh.
  void ListPictures();

  // The picture list, as last read, and the folder it was read from.
  QStringList pictureFiles;
  QString pictureListFolder;

  // The loaded picture: its path and upright size (pixels); decoded by the composers at the
  // size they show it.
  struct LoadedPicture {
    QString path;
    PictureInfo info;
  } PictureNormal;

  // Called before each presentation to put the focus form back on top.
  std::function<void()> SetFocusFormTopmost;

 private:
  ScreenGeometry geometry() const;
  void LoadPictureNormal(const QString& path);
  // Loads the picture and composes it as StretchPictures says.
  void LoadAndCompose(const QString& path);
  void SaveSlideBitmap(const QImage& canvas);
  void CopySlideBitmap(const QString& picture);
  bool WritePage(const QString& path, const QString& text);
  void NavigateSlideAndWait();
  // Shows the slide just composed: through the slide page when it and the bitmap were written,
  // otherwise straight from memory, so a full disk never shows an empty page or the previous
  // picture under the new caption.
  void ShowComposedSlide();

  // The slide being presented, kept until it is shown: the composed bitmap, or the picture
  // the slide bitmap is a copy of; failed when the slide bitmap could not be written.
  struct Composed {
    QImage bitmap;
    QString copiedPicture;
    bool failed = false;
  } composed_;
  // The slide page last written (or meant to be), and whether that write failed.
  QString slidePageText_;
  bool slidePageFailed_ = false;

  State& state_;
  const Paths& paths_;
  MainView& view_;
  std::mt19937 random_{5489u};  // fixed seed: every run draws the same sequence
};
