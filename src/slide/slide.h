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
#include "picture/pictureloader.h"
#include "slide/animationplayer.h"
#include "slide/composition.h"
#include "slide/loupe.h"
#include "slide/picturelisting.h"
#include "slide/shuffleorder.h"
#include "slide/slidepreparer.h"

// Whether a step shows its effect for a transition mode and the show's state; nothing for a
// mode that presents no picture at all.
std::optional<bool> transitionFor(TransitionPolicy mode, bool screensaverActive);
// What the caption says of the picture on show: its path, or with the subfolders included its
// path below the folder shown ("Holiday/IMG_0001.jpg"), which is what tells two apart.
QString captionPath(const State& state);
// The picture index after a step, wrapping around at both ends.
int steppedIndex(int index, int count, Direction direction);

class Slide {
 public:
  Slide(State& state, const Paths& paths, MainView& view);

  // Composers: the picture is already in PictureNormal.
  void ComposeFittedPicture();
  void ComposeNaturalPicture();

  // Pages and the page view. The slide page is made in memory and shown from there with the
  // slide bitmap; WriteSlideFiles writes both into the data folder when they are wanted.
  void WriteStartPage();
  void WriteSlidePage();
  void WriteSlideFiles();
  void PickRandomTransition();
  void PresentPicture();
  void ShowFirstPicture();
  // As ShowFirstPicture, starting at the picture at this position of the show's order (the
  // first when the list is shorter).
  void ShowPictureAt(int index);
  void ShowBlankPage();
  // The blank page of a folder with no picture to show, with one line on it saying so and how
  // to load other pictures.
  void ShowNoPicturesPage();

  // Navigation and the caption.
  void StepPicture();
  // Shows the picture on show again, its look changed by the panel whose open flag is given:
  // a picture is presented only while no panel is open, and a step always moves the index
  // first, so this is a step back from one further on with that flag down for the moment.
  void ShowPictureAgain(bool& panelOpen);
  void ShowCurrentPicture();
  void DrawPathCaption();
  void PickCaptionColour();
  // Shows the info line of the picture on show while ShowInfoLine is set, else hides it.
  void DrawInfoLine();
  // Whether the info line is shown (I), as its settings file says at start-up.
  bool ShowInfoLine = false;

  // Points the picture list at PictureFolder: the list a fresh read of the folder gives, read
  // again only when the folder has changed. With IncludeSubfolders the folder's subfolders are
  // listed too, each picture by its path below the folder; that list is read once a folder.
  void ListPictures();

  // The order of the show. PictureIndex is a position in it: the list's own name order, or
  // while ShufflePictures is set a random order of it. These give the list entry at a position
  // and the position of an entry.
  int pictureAt(int position) const;
  int positionOf(int entry) const;
  // Turns the shuffled order on or off, keeping the picture on show where it is.
  void SetShuffle(bool shuffle);
  // A fixed order, for tests; a run shuffles differently each time.
  void seedShuffle(std::uint32_t seed) { shuffle_ = ShuffleOrder(seed); }

  // The picture list, as last read, and the folder it was read from.
  QStringList pictureFiles;
  QString pictureListFolder;

  // The loaded picture: its path and upright size (pixels); opened and decoded by the
  // composers at the size they show it (a file opened before is decoded from, then closed).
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
  // Composes the loaded picture with compose, off the interface thread.
  void ComposeWhileEventsFlow(ComposedSlide (*compose)(PictureFile&, const SlideLook&));
  // Loads the picture and composes it as StretchPictures says.
  void LoadAndCompose(const QString& path);
  // Takes the prepared slide when one still holds for the picture, else composes it now.
  void ComposeOrTakePrepared(const QString& path);
  SlideLook look() const;
  // Holds the slide on show and starts preparing the pictures a step away from index.
  void PrepareAround(int index);
  bool WritePage(const QString& path, const QString& text);
  // The page view's own background is the surround colour: whatever the rounding of a canvas,
  // nothing of another colour shows around the picture.
  void PaintSurroundBehindSlide();
  // Shows the slide just composed, with the slide page's effect, from memory.
  void ShowComposedSlide();
  void ShowRefusalLine();
  void ShowSlideNote(const QString& text);

  // The slide last composed, as the page view shows it, and what it was composed from.
  ComposedSlide composed_;
  SlideKey composedKey_;
  // The slide page last made; slideFilesOwed_ while it or the slide differ from the files.
  QString slidePageText_;
  bool slideFilesOwed_ = false;

  State& state_;
  const Paths& paths_;
  MainView& view_;
  PictureListing listing_;
  ShuffleOrder shuffle_{std::random_device{}()};
  SlidePreparer preparer_;
  AnimationPlayer animation_{view_};
  Loupe loupe_{view_};
  std::mt19937 random_{5489u};  // fixed seed: every run draws the same sequence
};
