#include "panels/panellayout.h"

#include "core/layout.h"
#include "core/state.h"
#include "core/twipsgeometry.h"
#include "panels/helpform.h"
#include "panels/optionsform.h"

PanelLayout::PanelLayout(const State& state, OptionsForm& options, HelpForm& help,
                         PanelLayoutHooks hooks)
    : state_(state), options_(options), help_(help), hooks_(std::move(hooks)) {}

void PanelLayout::AdjustLayoutFor640() {
  options_.place(optionsLayout(kOptionRowPitch640));
  moveUpTwips(options_.CommandSetUniversal, 75);
  help_.ImageAbout->hide();
  if (hooks_.shrinkTimingWarning) hooks_.shrinkTimingWarning();
}

void PanelLayout::AdjustLayoutFor800() {}  // the design is laid out for 800 x 600

void PanelLayout::AdjustLayoutFor1024() {
  moveRightTwips(help_.PictureColours, 5250);
  setTopTwips(help_.PictureColours, 600);
}

void PanelLayout::LayoutPanelsForResolution() {
  if (state_.ScreenWidth == layout::kScreenWidth1024) {
    // The about picture keeps the distance from the right edge that the diagram keeps from
    // the left; the version stands at its right end.
    const QRectF about = twipsGeometry(help_.ImageAbout);
    const qreal panelWidth = twipsGeometry(help_.panel).width();
    const qreal aboutLeft =
        panelWidth - about.width() - twipsGeometry(help_.ImageArrowBoard).left();
    setLeftTwips(help_.ImageAbout, aboutLeft);
    setLeftTwips(help_.LabelVersion, aboutLeft + about.width() - 600);
    moveRightTwips(help_.ImageDrive, 2500);
    moveRightTwips(help_.LabelLoadOtherPictures, 2500);
  }
  if (state_.ScreenWidth >= layout::kScreenWidth800) return;
  if (hooks_.packTransitionsPanel) hooks_.packTransitionsPanel();
}
