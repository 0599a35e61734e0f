#include "transitions/transitionchecks.h"

#include "core/layout.h"
#include "core/twipsgeometry.h"
#include "desktop/platform.h"
#include "files/wholefile.h"
#include "settings/settingsfiles.h"
#include "slide/pagetemplates.h"
#include "transitions/transitionsform.h"
#include "writers/bmpwriter.h"

namespace {

constexpr int kBoxPitch = 275;

// Whole or not at all, like every file the program writes; a failure is logged and leaves
// the old file, which the preview then shows.
void writePicture(const QString& path, const QImage& picture) {
  writeWhole(
      path, [&picture](QIODevice& file) { return writeBmp(file, picture); }, WriteMode::Scratch);
}

void writePage(const QString& path, const QString& text) {
  writeWhole(path, text.toUtf8(), WriteMode::Scratch);
}

}  // namespace

TransitionChecks::TransitionChecks(State& state, Platform& platform, const Paths& paths,
                                   SettingsFiles& files, MainView& view, TransitionsForm& form,
                                   QTimer& timerForTransitions)
    : state_(state),
      platform_(platform),
      paths_(paths),
      files_(files),
      view_(view),
      form_(form),
      timerForTransitions_(timerForTransitions) {
  connectBox(0);
  connectBox(12);
  QObject::connect(form.CommandSelectAll, &QPushButton::clicked,
                   [this] { CommandSelectAllClicked(); });
  QObject::connect(form.CommandSelectNone, &QPushButton::clicked,
                   [this] { CommandSelectNoneClicked(); });
}

void TransitionChecks::connectBox(int n) {
  QObject::connect(form_.CheckTransSelect[size_t(n)], &QCheckBox::toggled,
                   [this, n] { CheckTransSelectClicked(n); });
}

// The left column under box 0; the right column under box 12 with the boxes' right edges in
// line; the blend alone under the right column, shifted left, with its box on the left.
void TransitionChecks::BuildTransitionChecks() {
  auto& boxes = form_.CheckTransSelect;
  auto top = [&boxes](int n) { return twipsGeometry(boxes[size_t(n)]).top(); };
  auto left = [&boxes](int n) { return twipsGeometry(boxes[size_t(n)]).left(); };
  for (int n = 1; n <= 24; ++n) {
    if (n == 12) continue;
    QCheckBox* box = form_.copyOfFirstBox();
    box->setObjectName(QStringLiteral("CheckTransSelect%1").arg(n));
    boxes[size_t(n)] = box;
    setTopTwips(box, top(n - 1) + kBoxPitch);
    if (n > 12 && n < 24) {
      box->setLayoutDirection(Qt::RightToLeft);
      setLeftTwips(box, left(12) - 30);
    }
    if (n == 24) setLeftTwips(box, left(23) - 310);
    box->show();
    connectBox(n);
  }
  for (int n = 0; n <= 24; ++n)
    if (n != 12) boxes[size_t(n)]->setText(" " + QString::number(n));
  setTopTwips(form_.LabelRandom, top(23) + 50);
  files_.ReadTimingFile();
  files_.ReadTransitionsFile();
}

void TransitionChecks::WriteBasePreviewPage() {
  writePicture(paths_.basePreviewPicture(), form_.previewStartPicture);
  writePage(paths_.basePreviewPage(), pageText({}, paths_.basePreviewPicture()));
}

void TransitionChecks::ShowBasePreview() {
  form_.previewView->Navigate(Paths::fileAddress(paths_.basePreviewPage()));
}

// Written only when they change: the picture once a run, the page when another effect is
// previewed.
void TransitionChecks::WriteTempPreviewPage() {
  if (!tempPreviewPictureWritten_) {
    writePicture(paths_.tempPreviewPicture(), form_.previewEndPicture);
    tempPreviewPictureWritten_ = true;
  }
  const QString text =
      pageText(previewTransitionPart(TransitionToPreview), paths_.tempPreviewPicture());
  if (text == tempPreviewPageText_) return;
  writePage(paths_.tempPreviewPage(), text);
  tempPreviewPageText_ = text;
}

void TransitionChecks::ShowTempPreview() {
  form_.previewView->Navigate(Paths::fileAddress(paths_.tempPreviewPage()));
}

void TransitionChecks::PreviewTransition() {
  WriteTempPreviewPage();
  ShowTempPreview();
}

// The preview plays whether the click ticked or unticked the box. Clicks on other boxes
// during the wait change only their ticks, which the next stored change takes along.
void TransitionChecks::CheckTransSelectClicked(int n) {
  State& s = state_;
  s.ClickArmed = false;
  if (s.TransitionsLoading || TransClickBusy) return;
  TransClickBusy = true;
  // A box clicked with the mouse repaints only once its click handling returns: without this
  // it would show its old tick for the whole wait.
  form_.CheckTransSelect[size_t(n)]->update();
  files_.WriteTransitionsFile();
  files_.ReadTransitionsFile();
  TransitionToPreview = n;
  ShowBasePreview();
  s.TransPreviewBusy = true;
  s.TransClickElapsedMs = 0;
  timerForTransitions_.start();
  platform_.waitUntil(
      [this] { return state_.TransClickElapsedMs >= layout::kPreviewWaitMs || !view_.isOpen(); });
  timerForTransitions_.stop();
  s.TransPreviewBusy = false;
  s.TransClickElapsedMs = 0;
  TransitionToPreview = n;
  PreviewTransition();
  TransClickBusy = false;
}

// Each box's change comes back as a click, which TransClickBusy turns away.
void TransitionChecks::SetAllTicks(bool ticked) {
  state_.ClickArmed = false;
  if (state_.TransitionsLoading) return;
  TransClickBusy = true;
  platform_.yield(1);
  for (QCheckBox* box : form_.CheckTransSelect)
    if (box) box->setChecked(ticked);
  files_.WriteTransitionsFile();
  files_.ReadTransitionsFile();
  TransClickBusy = false;
  platform_.yield(1);
}

void TransitionChecks::CommandSelectAllClicked() {
  SetAllTicks(true);
}

void TransitionChecks::CommandSelectNoneClicked() {
  SetAllTicks(false);
}

void TransitionChecks::BlinkClickOnTheNumbers() {
  if (!view_.flapVisible(Flap::Transitions)) return;
  QLabel* hint = form_.LabelClickOnTheNumbers;
  hint->setVisible(hint->isHidden());
}
