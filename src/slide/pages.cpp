// Writing the slide page and the blank page, the random pick of a transition, and driving
// the slide's page view.
#include "base/log.h"
#include "core/colourvalue.h"
#include "files/wholefile.h"
#include "pageview/pagetext.h"
#include "slide/captioncolour.h"
#include "slide/pagetemplates.h"
#include "slide/refusalline.h"
#include "slide/slide.h"

Slide::Slide(State& state, const Paths& paths, MainView& view)
    : state_(state), paths_(paths), view_(view) {}

bool Slide::WritePage(const QString& path, const QString& text) {
  return writeWhole(path, text.toUtf8(), WriteMode::Scratch);
}

void Slide::WriteStartPage() {
  slidePageText_ = pageText({}, paths_.slidePicture());
  slideFilesOwed_ = true;
}

void Slide::WriteSlidePage() {
  const State& s = state_;
  const QString transition =
      s.UseTransition ? slideTransitionPart(s.CurrentTransition, s.TransitionSeconds) : QString();
  slidePageText_ = pageText(transition, paths_.slidePicture());
  slideFilesOwed_ = true;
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

// The view shows the page as written before it returns, so there is nothing left to wait for.
void Slide::ShowComposedSlide() {
  PaintSurroundBehindSlide();
  view_.showSlidePage(Paths::fileAddress(paths_.slidePage()), slidePageText_, paths_.slidePicture(),
                      composed_.image);
  ShowRefusalLine();
  DrawInfoLine();
  if (composed_.info.readable && !composed_.image.isNull())
    animation_.play(PictureNormal.path, look());
  else
    animation_.stop();
}

// A picture that cannot be shown says so, with its name, rather than leaving a bare slide.
void Slide::ShowRefusalLine() {
  if (composed_.refusal == PictureRefusal::None) return;
  const QString name = state_.CurrentPicturePath.section('/', -1);
  ShowSlideNote(refusalLine(name, composed_.refusal, composed_.info.size));
}

// A line over the slide in the caption's font and colours on the surround.
void Slide::ShowSlideNote(const QString& text) {
  const QColor back = colourOrWhite(state_.SurroundColour);
  view_.showSlideNote(text, back, colourFromValue(captionTextColour(valueFromColour(back))));
}

void Slide::LoadAndCompose(const QString& path) {
  composedKey_ = slideKeyFor(path, look());  // the file as it was before it was read
  PictureNormal = {path, {}, nullptr};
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
  PictureNormal = {path, prepared->info, nullptr};
  composed_ = std::move(*prepared);
  slideFilesOwed_ = true;
}

void Slide::PrepareAround(int index) {
  if (!preparer_.enabled()) return;
  const int count = state_.PictureCount;
  if (index < 0 || index >= pictureFiles.size() || count <= 0) return;
  preparer_.adopt(composedKey_, composed_);
  QList<SlideKey> neighbours;
  for (const Direction direction : {Direction::Right, Direction::Left}) {
    const int next = pictureAt(steppedIndex(index, count, direction));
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
  const int entry = pictureAt(s.PictureIndex);
  const bool listed = entry >= 0 && entry < pictureFiles.size() &&
                      Paths::join(s.PictureFolder, pictureFiles[entry]) == s.CurrentPicturePath;
  if (listed) PrepareAround(s.PictureIndex);
}

void Slide::ListPictures() {
  const State& s = state_;
  pictureFiles = s.IncludeSubfolders ? listing_.readTree(s.PictureFolder, s.ProgramFolder)
                                     : listing_.read(s.PictureFolder);
  pictureListFolder = s.PictureFolder;
  if (s.ShufflePictures) shuffle_.fit(int(pictureFiles.size()), s.PictureIndex);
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
  s.CurrentPicturePath = Paths::join(s.PictureFolder, pictureFiles[pictureAt(index)]);
  LoadAndCompose(s.CurrentPicturePath);
  ShowComposedSlide();  // the page is not rewritten: it keeps the effect it was written with
  PrepareAround(index);
}

void Slide::ShowNoPicturesPage() {
  ShowBlankPage();
  ShowSlideNote(noPicturesLine());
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
