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
  // The view reads the page before it returns, so there is nothing left to wait for here.
  view_.navigateSlide(Paths::fileAddress(paths_.slidePage()));
}

void Slide::LoadAndCompose(const QString& path) {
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
  NavigateSlideAndWait();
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
  view_.navigateSlide(Paths::fileAddress(paths_.slidePage()));
}

void Slide::ShowBlankPage() {
  WritePage(paths_.blankPage(), blankPageText());
  view_.navigateSlide(paths_.blankPage());
}
