// Writing the slide page and the blank page, the random pick of a transition, and driving
// the slide's page view.
#include "core/colourvalue.h"
#include "platform/log.h"
#include "platform/pagetext.h"
#include "platform/wholefile.h"
#include "slide/captioncolour.h"
#include "slide/pagetemplates.h"
#include "slide/slide.h"

Slide::Slide(State& state, const Paths& paths, MainView& view)
    : state_(state), paths_(paths), view_(view) {}

bool Slide::WritePage(const QString& path, const QString& text) {
  return writeWhole(path, text.toUtf8(), WriteMode::Scratch);
}

void Slide::WriteStartPage() {
  slidePageText_ = pageText({}, paths_.slidePicture());
  slidePageFailed_ = !WritePage(paths_.slidePage(), slidePageText_);
}

void Slide::WriteSlidePage() {
  const State& s = state_;
  const QString transition =
      s.UseTransition ? slideTransitionPart(s.CurrentTransition, s.TransitionSeconds) : QString();
  slidePageText_ = pageText(transition, paths_.slidePicture());
  slidePageFailed_ = !WritePage(paths_.slidePage(), slidePageText_);
}

void Slide::PickRandomTransition() {
  State& s = state_;
  const double r = std::generate_canonical<double, 53>(random_);
  int position = int(r * s.SelectedTransitionCount + 1);
  position = std::clamp(position, 1, int(s.SelectedTransitions.size()) - 1);
  s.CurrentTransition = s.SelectedTransitions[position];
}

void Slide::PaintSurroundBehindSlide() {
  view_.setSlideBackground(colourOrWhite(state_.SurroundColour));
}

void Slide::NavigateSlideAndWait() {
  PaintSurroundBehindSlide();
  // The view reads the page before it returns, so there is nothing left to wait for here. It
  // is handed the slide just composed rather than reading back the bitmap written from it.
  const QString address = Paths::fileAddress(paths_.slidePage());
  if (composed_.image.isNull())
    view_.navigateSlide(address);
  else
    view_.navigateSlideShowing(address, paths_.slidePicture(), composed_.image);
}

void Slide::ShowComposedSlide() {
  if (!bitmapFailed_ && !slidePageFailed_) {
    NavigateSlideAndWait();
  } else {
    qCWarning(lcKavel) << "the slide files could not be written; the slide is shown from memory";
    PaintSurroundBehindSlide();
    view_.showSlide(composed_.image, parsePage(slidePageText_).effect);
  }
  DrawInfoLine();
  if (composed_.info.readable && !composed_.image.isNull())
    animation_.play(PictureNormal.path, look());
  else
    animation_.stop();
}

void Slide::LoadAndCompose(const QString& path) {
  composedKey_ = slideKeyFor(path, look());  // the file as it was before it was read
  LoadPictureNormal(path);
  if (state_.StretchPictures)
    ComposeFittedPicture();
  else
    ComposeNaturalPicture();
}

void Slide::ComposeOrTakePrepared(const QString& path) {
  const SlideKey key = slideKeyFor(path, look());
  std::optional<ComposedSlide> prepared = preparer_.take(key);
  if (!prepared) return LoadAndCompose(path);
  composedKey_ = key;
  PictureNormal = {path, prepared->info};
  composed_ = std::move(*prepared);
  WriteSlideBitmap();
}

void Slide::PrepareAround(int index) {
  if (!preparer_.enabled()) return;
  const int count = state_.PictureCount;
  if (index < 0 || index >= pictureFiles.size() || count <= 0) return;
  preparer_.adopt(composedKey_, composed_);
  QList<SlideKey> neighbours;
  for (const Direction direction : {Direction::Right, Direction::Left}) {
    const int next = steppedIndex(index, count, direction);
    if (next >= 0 && next < pictureFiles.size())
      neighbours << slideKeyFor(Paths::join(state_.PictureFolder, pictureFiles[next]), look());
  }
  preparer_.prepare(neighbours, composedKey_);
}

void Slide::PresentPicture() {
  State& s = state_;
  ComposeOrTakePrepared(s.CurrentPicturePath);
  if (s.UseTransition) PickRandomTransition();
  WriteSlidePage();
  ShowComposedSlide();
  // Pictures shown by other routes than a step (the thumbnail index) get neighbours too.
  const bool listed =
      s.PictureIndex >= 0 && s.PictureIndex < pictureFiles.size() &&
      Paths::join(s.PictureFolder, pictureFiles[s.PictureIndex]) == s.CurrentPicturePath;
  if (listed) PrepareAround(s.PictureIndex);
}

void Slide::ListPictures() {
  pictureFiles = listing_.read(state_.PictureFolder);
  pictureListFolder = state_.PictureFolder;
}

void Slide::ShowFirstPicture() {
  ShowPictureAt(0);
}

void Slide::ShowPictureAt(int index) {
  State& s = state_;
  ListPictures();
  s.PictureCount = int(pictureFiles.size());
  if (pictureFiles.isEmpty()) return ShowNoPicturesPage();
  if (index < 0 || index >= pictureFiles.size()) index = 0;
  s.CurrentPicturePath = Paths::join(s.PictureFolder, pictureFiles[index]);
  LoadAndCompose(s.CurrentPicturePath);
  ShowComposedSlide();  // the page is not rewritten: it keeps the effect it was written with
  PrepareAround(index);
}

void Slide::ShowNoPicturesPage() {
  ShowBlankPage();
  const QColor back = colourOrWhite(state_.SurroundColour);
  view_.showSlideNote(noPicturesLine(), back,
                      colourFromValue(captionTextColour(valueFromColour(back))));
}

void Slide::ShowBlankPage() {
  view_.hideInfoLine();
  animation_.stop();
  PaintSurroundBehindSlide();
  if (WritePage(paths_.blankPage(), blankPageText()))
    view_.navigateSlide(paths_.blankPage());
  else
    view_.showSlide(QImage(), std::nullopt);  // the blank page is the surround
}
