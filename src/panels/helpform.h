#pragma once
// The help panel's design: dark blue, the screen diagram and short instructions with their
// pictures, the links to the tips box and to loading other pictures, the colour choice and
// the about picture with the version. The controls sit directly on the panel.

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <array>

#include "panels/clicklabel.h"

class HelpForm {
 public:
  explicit HelpForm(QWidget* panel);

  QWidget* const panel;
  QLabel* ImageArrowBoard;
  QLabel* ImageMouse;
  QLabel* LabelUseRightLeft;
  QLabel* LabelYouCanAlso;
  QLabel* ImageArrows;
  ClickLabel* LabelClickHere;
  ClickLabel* ImageTips;
  ClickLabel* LabelForMoreTips;
  // The tips box, hidden at first, and its close label.
  QFrame* PictureTips;
  std::array<QLabel*, 6> LabelTip;  // LabelTip1 ... LabelTip6
  ClickLabel* LabelCancelTips;
  // The colour choice: two option buttons used as push buttons.
  QFrame* PictureColours;
  QLabel* changeColoursLabel;
  QRadioButton* OptionChangeSurroundColour;
  QRadioButton* OptionChangeBorderColour;
  ClickLabel* ImageDrive;
  ClickLabel* LabelLoadOtherPictures;
  QLabel* ImageAbout;
  QLabel* LabelVersion;

  // Shows or hides the tips box. The instruction beside the mouse reaches a little past the
  // box's right edge, where its last letters showed as a white mark beside the box's X: it goes
  // with the box, which covers the rest of it.
  void showTips(bool shown);

 private:
  void buildInstructions();
  void buildTips();
  void buildColours();
  void buildLoadAndAbout();
};
