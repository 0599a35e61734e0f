// Writing the slide page and the blank page, the random pick of a transition, and driving
// the slide's page view.
#include <utility>

#include "platform/filelist.h"
#include "platform/log.h"
#include "platform/pagetext.h"
#include "platform/wholefile.h"
#include "slide/pagetemplates.h"
#include "slide/slide.h"

Slide::Slide(State& state, const Paths& paths, MainView& view)
    : state_(state), paths_(paths), view_(view) {}

bool Slide::WritePage(const QString& path, const QString& text) {
  return writeWhole(path, text.toUtf8());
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

void Slide::NavigateSlideAndWait() {
  // The view reads the page before it returns, so there is nothing left to wait for here.
  view_.navigateSlide(Paths::fileAddress(paths_.slidePage()));
}

void Slide::ShowComposedSlide() {
  Composed slide = std::exchange(composed_, {});  // held no longer than this step
  if (!slide.failed && !slidePageFailed_) return NavigateSlideAndWait();
  qCWarning(lcKavel) << "the slide files could not be written; the slide is shown from memory";
  if (slide.bitmap.isNull() && !slide.copiedPicture.isEmpty())
    slide.bitmap = loadPicture(slide.copiedPicture);
  view_.showSlide(slide.bitmap, parsePage(slidePageText_).effect);
}

void Slide::LoadAndCompose(const QString& path) {
  composed_ = {};
  LoadPictureNormal(path);
  if (state_.StretchPictures)
    ComposeFittedPicture();
  else
    ComposeNaturalPicture();
}

void Slide::PresentPicture() {
  LoadAndCompose(state_.CurrentPicturePath);
  if (state_.UseTransition) PickRandomTransition();
  WriteSlidePage();
  ShowComposedSlide();
}

void Slide::ListPictures() {
  pictureFiles = listPictures(state_.PictureFolder);
  pictureListFolder = state_.PictureFolder;
}

void Slide::ShowFirstPicture() {
  ShowPictureAt(0);
}

void Slide::ShowPictureAt(int index) {
  State& s = state_;
  ListPictures();
  s.PictureCount = int(pictureFiles.size());
  if (pictureFiles.isEmpty()) return ShowBlankPage();
  if (index < 0 || index >= pictureFiles.size()) index = 0;
  s.CurrentPicturePath = Paths::join(s.PictureFolder, pictureFiles[index]);
  LoadAndCompose(s.CurrentPicturePath);
  ShowComposedSlide();  // the page is not rewritten: it keeps the effect it was written with
}

void Slide::ShowBlankPage() {
  if (WritePage(paths_.blankPage(), blankPageText()))
    view_.navigateSlide(paths_.blankPage());
  else
    view_.showSlide(QImage(), std::nullopt);  // the blank page is white
}
