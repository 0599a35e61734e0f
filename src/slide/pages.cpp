// Writing the slide page and the blank page, the random pick of a transition, and driving
// the slide's page view.
#include <QSaveFile>

#include "app/form1.h"
#include "app/program.h"
#include "platform/filelist.h"
#include "slide/pagetemplates.h"
#include "slide/slide.h"

Slide::Slide(Program& program) : p_(program) {}

bool Slide::WritePage(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  return file.commit();
}

void Slide::WriteStartPage() { WritePage(p_.paths.slidePage(), pageText({}, p_.paths.slidePicture())); }

void Slide::WriteSlidePage() {
  const State& s = p_.state;
  const QString transition =
      s.UseTransition == 1 ? slideTransitionPart(s.CurrentTransition, s.TransitionSeconds) : QString();
  WritePage(p_.paths.slidePage(), pageText(transition, p_.paths.slidePicture()));
}

void Slide::PickRandomTransition() {
  State& s = p_.state;
  const double r = std::generate_canonical<double, 53>(random_);
  int position = int(r * s.SelectedTransitionCount + 1);
  position = std::clamp(position, 1, int(s.SelectedTransitions.size()) - 1);
  s.CurrentTransition = s.SelectedTransitions[position];
}

void Slide::NavigateSlideAndWait() {
  PageView* view = p_.form1->WebBrowserMain;
  view->Navigate(Paths::fileAddress(p_.paths.slidePage()));
  // The view loads synchronously; the wait lets nothing else of ours run meanwhile.
  while (view->Busy()) {
  }
}

void Slide::LoadAndCompose(const QString& path) {
  LoadPictureNormal(path);
  if (p_.state.StretchPictures == 1)
    ComposeFittedPicture();
  else
    ComposeNaturalPicture();
}

void Slide::PresentPicture() {
  LoadAndCompose(p_.state.CurrentPicturePath);
  if (p_.state.UseTransition == 1) PickRandomTransition();
  WriteSlidePage();
  NavigateSlideAndWait();
}

void Slide::ListPictures() { File1 = listPictures(p_.state.PictureFolder); }

void Slide::ShowFirstPicture() {
  State& s = p_.state;
  ListPictures();
  s.PictureCount = int(File1.size());
  if (File1.isEmpty()) return ShowBlankPage();
  s.CurrentPicturePath = Paths::join(s.PictureFolder, File1.first());
  LoadAndCompose(s.CurrentPicturePath);
  p_.form1->WebBrowserMain->Navigate(Paths::fileAddress(p_.paths.slidePage()));
}

void Slide::ShowBlankPage() {
  WritePage(p_.paths.blankPage(), blankPageText());
  p_.form1->WebBrowserMain->Navigate(p_.paths.blankPage());
}
