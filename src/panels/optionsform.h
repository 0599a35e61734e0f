#pragma once
// The options panel's design: white, a title, and four light-yellow boxes of option buttons
// under their headings, then the button that stores the settings as the global default. The
// controls sit directly on the panel, so that a press beside them reaches the panel itself.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "settings/settingscontrols.h"

// Where the groups stand for a pitch of the option rows: each box holds its rows, a heading
// stands 240 above its box, the next heading 240 below the box, and the button 360 below the
// last box of option buttons. The box of check boxes (which pictures, in what order) follows
// the button as the next group would.
struct OptionsLayout {
  std::array<int, 4> headingTop;
  std::array<int, 4> boxTop;
  std::array<int, 4> boxHeight;
  int rowPitch;
  int buttonTop;
  int ticksHeadingTop;
  int ticksBoxTop;
  int ticksBoxHeight;
};
OptionsLayout optionsLayout(int rowPitch);

// The pitch of the option rows: 480 in the first design, closer now that the panel also holds
// the box of check boxes, so that all of it fits the slide's height.
constexpr int kOptionRowPitch = 360;

class OptionsForm {
 public:
  explicit OptionsForm(QWidget* panel);

  // Puts the headings, boxes, option rows and the button where the layout says.
  void place(const OptionsLayout& layout);

  QRadioButton* option(OptionButton button) const { return options_[size_t(button)]; }
  QCheckBox* tick(OptionTick box) const { return ticks_[size_t(box)]; }

  QWidget* const panel;
  QLabel* LabelOptions;
  QLabel* LabelStartup;
  QFrame* PictureStartup;
  QRadioButton* OptionProgramFolder;
  QRadioButton* OptionLastFolderUsed;
  QLabel* LabelStretching;
  QFrame* PictureStretching;
  QRadioButton* OptionStretchYes;
  QRadioButton* OptionStretchNo;
  QLabel* LabelTransitionalEffects;
  QFrame* PictureTransitionalEffects;
  QRadioButton* OptionTransScreensaverOnly;
  QRadioButton* OptionTransBoth;
  QRadioButton* OptionTransSlidesOnly;
  QRadioButton* OptionTransNone;
  QLabel* LabelSettingsOnExit;
  QFrame* PictureSettingsOnExit;
  QRadioButton* OptionLeave;
  QRadioButton* OptionRestorePrevious;
  QRadioButton* OptionClear;
  QPushButton* CommandSetUniversal;
  QLabel* LabelPictures;
  QFrame* PicturePictures;
  QCheckBox* CheckIncludeSubfolders;
  QCheckBox* CheckShuffle;

 private:
  void buildGroups();
  void buildTicks();
  void nameControls();

  std::array<QRadioButton*, 11> options_{};
  std::array<QLabel*, 4> headings_{};
  std::array<QFrame*, 4> boxes_{};
  std::array<QCheckBox*, 2> ticks_{};
};
