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
#include "platform/backgroundwrite.h"
#include "platform/pictureloader.h"
#include "slide/animationplayer.h"
#include "slide/composition.h"
#include "slide/loupe.h"
#include "slide/picturelisting.h"
#include "slide/slidepreparer.h"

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
  // The blank page of a folder with no picture to show, with one line on it saying so and how
  // to load other pictures.
  void ShowNoPicturesPage();

  // Navigation and the caption.
  void StepPicture();
  void ShowCurrentPicture();
  void DrawPathCaption();
  void PickCaptionColour();
  // Shows the info line of the picture on show while ShowInfoLine is set, else hides it.
  void DrawInfoLine();
  // Whether the info line is shown (I), as its settings file says at start-up.
  bool ShowInfoLine = false;

  // Points the picture list at PictureFolder: the list a fresh read of the folder gives, read
  // again only when the folder has changed.
  void ListPictures();

  // The picture list, as last read, and the folder it was read from.
  QStringList pictureFiles;
  QString pictureListFolder;

  // The loaded picture: its path and upright size (pixels); decoded by the composers at the
  // size they show it, from the file its header was read from, held open until then.
  struct LoadedPicture {
    QString path;
    PictureInfo info;
    std::unique_ptr<PictureFile> file;
  } PictureNormal;

  // Called before each presentation to put the focus form back on top.
  std::function<void()> SetFocusFormTopmost;

  // The slides of the pictures around the one on show, composed ahead of time.
  SlidePreparer& preparer() { return preparer_; }
  const PictureListing& listing() const { return listing_; }
  // Z: the picture on show at its own pixels around the pointer, and back.
  void ToggleLoupe();
  Loupe& loupe() { return loupe_; }
  // The moving picture on show, played after its page-enter effect.
  AnimationPlayer& animation() { return animation_; }

 private:
  ScreenGeometry geometry() const;
  void LoadPictureNormal(const QString& path);
  // The loaded picture's open file, opened again when the slide was taken ready-made.
  PictureFile& pictureNormalFile();
  // Loads the picture and composes it as StretchPictures says.
  void LoadAndCompose(const QString& path);
  // Takes the prepared slide when one still holds for the picture, else composes it now.
  void ComposeOrTakePrepared(const QString& path);
  // The bitmap file of the slide just composed, written behind the step unless the page view
  // is to read it back; bitmapFailed_ says whether a file it waited for was written.
  void WriteSlideBitmap();
  SlideLook look() const;
  // Holds the slide on show and starts preparing the pictures a step away from index.
  void PrepareAround(int index);
  bool WritePage(const QString& path, const QString& text);
  void NavigateSlideAndWait();
  // The page view's own background is the surround colour: whatever the rounding of a canvas,
  // nothing of another colour shows around the picture.
  void PaintSurroundBehindSlide();
  // Shows the slide just composed: through the slide page when it and the bitmap were written,
  // otherwise straight from memory, so a full disk never shows an empty page or the previous
  // picture under the new caption.
  void ShowComposedSlide();

  // The slide last composed, as the page view shows it, and what it was composed from;
  // bitmapFailed_ when its bitmap file could not be written.
  ComposedSlide composed_;
  BackgroundWriter bitmapWriter_;
  SlideKey composedKey_;
  bool bitmapFailed_ = false;
  // The slide page last written (or meant to be), and whether that write failed.
  QString slidePageText_;
  bool slidePageFailed_ = false;

  State& state_;
  const Paths& paths_;
  MainView& view_;
  PictureListing listing_;
  SlidePreparer preparer_;
  AnimationPlayer animation_{view_};
  Loupe loupe_{view_};
  std::mt19937 random_{5489u};  // fixed seed: every run draws the same sequence
};
