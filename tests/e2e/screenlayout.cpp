/*
 * Builds the program's main and index windows off screen at the given screen size, reads where the
 * slide, the flaps' bare surfaces and several controls land, and pairs each flap point with that
 * flap's colour. Panel points are mapped into main-window coordinates, and the rotate check into
 * the index window's.
 */
#include "e2e/screenlayout.h"

#include "app/mainwindow.h"
#include "app/program.h"
#include "app/startup.h"
#include "core/colourvalue.h"
#include "core/layout.h"
#include "dialogs/folderchooser.h"
#include "dialogs/reminderdialog.h"
#include "index/thumbnailindexwindow.h"
#include "panels/helpform.h"
#include "support/fixtures.h"

namespace {

// A point of the panel's own surface, well inside its frame and clear of its controls: the
// flap's colour shows there whenever the flap is open.
QPoint bareSpot(const QWidget& panel, const QWidget& window) {
  constexpr int kInset = 12;
  const QRect inside = panel.rect().adjusted(kInset, kInset, -kInset, -kInset);
  const QPoint centre = inside.center();
  // Rings widen 4 pixels at a time, each trying the points below, above, right and left of the
  // centre. The first point inside the inset rectangle with no child control is used.
  for (int radius = 0; radius < std::max(inside.width(), inside.height()); radius += 4)
    for (QPoint p : {centre + QPoint(0, radius), centre - QPoint(0, radius),
                     centre + QPoint(radius, 0), centre - QPoint(radius, 0)})
      if (inside.contains(p) && !panel.childAt(p)) return panel.mapTo(&window, p);
  // Reached only when every tried point lies on a control.
  return panel.mapTo(&window, centre);
}

QPoint centreIn(const QWidget& control, const QWidget& window) {
  return control.mapTo(&window, control.rect().center());
}

}  // namespace

ScreenLayout ScreenLayout::of(QSize screen) {
  fixtures::ProgramFixture twin(screen);
  twin.make();
  Program& p = *twin.program;
  p.startup->LoadMainWindow();
  const MainWindow& w = *p.mainWindow;

  ScreenLayout l;
  l.slide = w.slideView->geometry();
  l.options = {bareSpot(*w.optionsPanel, w), colourFromValue(layout::kOptionsPanelColour)};
  l.transitions = {bareSpot(*w.transitionsPanel, w),
                   colourFromValue(layout::kTransitionsPanelColour)};
  l.help = {bareSpot(*w.helpPanel, w), colourFromValue(layout::kHelpPanelColour)};
  l.surroundColourOption = centreIn(*w.helpForm->OptionChangeSurroundColour, w);
  l.loadOtherPictures = centreIn(*w.helpForm->LabelLoadOtherPictures, w);
  const ThumbnailIndexWindow& index = *p.thumbnailIndexWindow;
  l.indexPage = index.thumbnailPanel->geometry();
  l.rotateCheck = centreIn(*index.CheckRotate, index);
  l.reminder = p.reminderDialog->size();
  l.chooser = p.folderChooser->size();
  const QPoint cancel = p.folderChooser->cancelButton->geometry().center();
  // Cancel's centre measured from the chooser's bottom-right corner, so the test can find it
  // wherever the window system puts the dialog. For example, a 600x400 chooser with Cancel at
  // (540,370) gives (60,30).
  l.chooserCancelFromCorner = QPoint(l.chooser.width(), l.chooser.height()) - cancel;
  // Every value has already been copied into l.
  p.UnloadAllWindows();
  return l;
}
