// Writing the slide page and the blank page, the random pick of a transition, and driving
// the slide's page view.
#include <QSaveFile>

#include "platform/filelist.h"
#include "slide/pagetemplates.h"
#include "slide/slide.h"

Slide::Slide(State& state, const Paths& paths, MainView& view)
    : state_(state), paths_(paths), view_(view) {}

bool Slide::WritePage(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

void Slide::WriteStartPage() {
  WritePage(paths_.slidePage(), pageText({}, paths_.slidePicture()));
}

void Slide::WriteSlidePage() {
  const State& s = state_;
  const QString transition =
      s.UseTransition ? slideTransitionPart(s.CurrentTransition, s.TransitionSeconds) : QString();
  WritePage(paths_.slidePage(), pageText(transition, paths_.slidePicture()));
}

void Slide::PickRandomTransition() {
  State& s = state_;
  const double r = std::generate_canonical<double, 53>(random_);
  int position = int(r * s.SelectedTransitionCount + 1);
  position = std::clamp(position, 1, int(s.SelectedTransitions.size()) - 1);
  s.CurrentTransition = s.SelectedTransitions[position];
}

void Slide::NavigateSlideAndWait() {
  // The view reads the page before it returns, so there is nothing left to wait for here. It
  // is handed the slide just composed rather than reading back the bitmap written from it.
  const QString address = Paths::fileAddress(paths_.slidePage());
  if (composed_.image.isNull())
    view_.navigateSlide(address);
  else
    view_.navigateSlideShowing(address, paths_.slidePicture(), composed_.image);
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
  NavigateSlideAndWait();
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
  State& s = state_;
  ListPictures();
  s.PictureCount = int(pictureFiles.size());
  if (pictureFiles.isEmpty()) return ShowBlankPage();
  s.CurrentPicturePath = Paths::join(s.PictureFolder, pictureFiles.first());
  LoadAndCompose(s.CurrentPicturePath);
  const QString address = Paths::fileAddress(paths_.slidePage());
  if (composed_.image.isNull())
    view_.navigateSlide(address);
  else
    view_.navigateSlideShowing(address, paths_.slidePicture(), composed_.image);
  PrepareAround(0);
}

void Slide::ShowBlankPage() {
  WritePage(paths_.blankPage(), blankPageText());
  view_.navigateSlide(paths_.blankPage());
}
