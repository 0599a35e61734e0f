#pragma once
// The transitions panel's design: headings, the preview, the check boxes of the 25 effects
// (boxes 0 and 12 are in the design; the others are made at start-up as copies of box 0),
// All and None, the blinking hint, the two timing lists and the timing warning. The controls
// sit directly on the panel.

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

#include "pageview/pageview.h"
#include "transitions/timingwarningbox.h"

class TransitionsForm {
 public:
  explicit TransitionsForm(QWidget* panel);

  // A new check box with box 0's size, font and colours, not yet placed or shown.
  QCheckBox* copyOfFirstBox() const;

  // For 640 x 480: the warning three quarters of its design height and 130 higher.
  void shrinkTimingWarning();
  // For screens narrower than 800 pixels: the boxes, buttons and lists closer together.
  void packForNarrowScreen();

  QWidget* const panel;
  QLabel* LabelTransitions;
  QLabel* LabelChoose;
  QLabel* LabelPreview;
  PageView* previewView;
  std::array<QCheckBox*, 25> CheckTransSelect{};  // box n stands for transition n
  QLabel* LabelRandom;
  QPushButton* CommandSelectAll;
  QPushButton* CommandSelectNone;
  QLabel* LabelClickOnTheNumbers;
  QLabel* LabelTiming;
  QLabel* LabelPhotos;
  QLabel* LabelTrans;
  QListWidget* ListTiming;
  QListWidget* ListTransitionTiming;
  QLabel* LabelSecs;
  QLabel* LabelSeconds;
  TimingWarningBox* PictureTimingWarning;
  // The two sample photographs of the preview.
  QImage previewStartPicture;
  QImage previewEndPicture;

 private:
  void buildHeadingsAndPreview();
  void buildDesignBoxes();
  void buildButtons();
  void buildTiming();
};
