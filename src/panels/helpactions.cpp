/*
 * Wires the help form's links, colour buttons and load links to actions that update State, the
 * slide, the main view and the settings files. Each colour choice runs in a fixed order: ask,
 * update the view when needed, show the picture again, unselect both buttons, then write the
 * setting's file. Loading other pictures rereads the folder file, leaves screensaver mode, closes
 * the help panel and passes control to the hook.
 */
#include "panels/helpactions.h"

#include "core/colourvalue.h"
#include "desktop/platform.h"
#include "panels/helpform.h"
#include "settings/settingsfiles.h"
#include "slide/slide.h"

HelpActions::HelpActions(State& state, Platform& platform, SettingsFiles& files, Slide& slide,
                         MainView& view, HelpForm& form, HelpHooks hooks)
    : state_(state),
      platform_(platform),
      files_(files),
      slide_(slide),
      view_(view),
      form_(form),
      hooks_(std::move(hooks)) {
  // All three parts of the tips link open the same box.
  for (ClickLabel* tips : {form.LabelClickHere, form.ImageTips, form.LabelForMoreTips})
    QObject::connect(tips, &ClickLabel::pressed, [this] { ShowTips(); });
  QObject::connect(form.LabelCancelTips, &ClickLabel::pressed, [this] { CancelTips(); });
  // Only the toggle to on acts. Unselecting the buttons after a choice toggles them off again, and
  // that toggle is ignored.
  QObject::connect(form.OptionChangeSurroundColour, &QRadioButton::toggled, [this](bool on) {
    if (on) ChooseSurroundColour();
  });
  QObject::connect(form.OptionChangeBorderColour, &QRadioButton::toggled, [this](bool on) {
    if (on) ChooseBorderColour();
  });
  for (ClickLabel* load : {form.ImageDrive, form.LabelLoadOtherPictures})
    QObject::connect(load, &ClickLabel::pressed, [this] { LoadOtherPictures(); });
}

void HelpActions::ShowTips() {
  form_.showTips(true);
}

void HelpActions::CancelTips() {
  form_.showTips(false);
}

void HelpActions::BlinkCancelTips() {
  if (!view_.flapVisible(Flap::Help) || form_.PictureTips->isHidden()) return;
  QLabel* x = form_.LabelCancelTips;
  // The label's current window colour decides the swap, so each call flips black on white to white
  // on black and back again.
  const bool white = x->palette().color(QPalette::Window) == Qt::white;
  QPalette palette = x->palette();
  palette.setColor(QPalette::Window, white ? Qt::black : Qt::white);
  palette.setColor(QPalette::WindowText, white ? Qt::white : Qt::black);
  x->setPalette(palette);
}

// The chooser tells a cancel by its result, so every colour can be chosen.
void HelpActions::AskForColour(int& colour) {
  // Set before the chooser opens; ShowCurrentPictureAgain clears it afterwards.
  state_.ColourDialogOpen = true;
  platform_.yield(1);
  if (const auto chosen = platform_.chooseColour(colourOrWhite(colour)))
    colour = valueFromColour(*chosen);
}

void HelpActions::ShowCurrentPictureAgain() {
  state_.ColourDialogOpen = false;
  slide_.ShowPictureAgain(state_.HelpPanelOpen);
}

void HelpActions::UnselectColourButtons() {
  form_.OptionChangeSurroundColour->setChecked(false);
  form_.OptionChangeBorderColour->setChecked(false);
}

// The composer paints the surround from SurroundColour, so the re-shown picture carries it.
void HelpActions::ChooseSurroundColour() {
  AskForColour(state_.SurroundColour);
  ShowCurrentPictureAgain();
  UnselectColourButtons();
  files_.WriteSurroundColourFile();
}

void HelpActions::ChooseBorderColour() {
  AskForColour(state_.BorderColour);
  // The view takes the new border colour before the picture is shown again.
  view_.setBorderColour(colourOrWhite(state_.BorderColour));
  ShowCurrentPictureAgain();
  UnselectColourButtons();
  files_.WriteBorderColourFile();
}

void HelpActions::LoadOtherPictures() {
  state_.ClickArmed = false;
  files_.ReadFolderInUseFile();  // LastFolderUsed is current when the chooser opens
  OpenFolderChooser();
}

void HelpActions::OpenFolderChooser() {
  // The show leaves screensaver mode and the help panel closes before the chooser is asked for.
  // Without a hook, nothing opens.
  state_.ScreensaverActive = false;
  state_.HelpPanelOpen = false;
  view_.hideFlap(Flap::Help);
  if (hooks_.openFolderChooser) hooks_.openFolderChooser();
}
