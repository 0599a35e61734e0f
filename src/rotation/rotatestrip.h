#pragma once
// The controls of the rotate strip under the index page (direction, JPEG quality, progressive)
// and rotate mode: ticking the rotate check box turns the index window red, shows the
// controls and gives the thumbnails the rotate pointer; unticking it undoes all three.

#include <QColor>
#include <QCursor>
#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class QWidget;

// What rotate mode changes on the index window, which owns those widgets.
struct IndexWindowHooks {
  // Paints the window's background, the strip's and the rotate check box's.
  std::function<void(const QColor&)> paintBackgrounds;
  // Gives the sixteen thumbnail images this pointer; none: the default one.
  std::function<void(const std::optional<QCursor>&)> setThumbnailPointer;
};

class RotateStrip {
 public:
  // strip: the index window's rotate strip, which the controls are placed in.
  RotateStrip(QWidget& strip, IndexWindowHooks window);

  // Events
  void CheckRotateChanged(bool ticked);
  void sliJPGQualityChanged(int value);

  void PaintRotateModeRed();
  void PaintRotateModeBlack();
  void ShowRotateOptions();
  void HideRotateOptions();

  // What the next save uses.
  bool clockwise() const;
  int quality() const;  // the number in txtQuality
  // The quality the user chose with the slider; none while it is untouched, when a JPEG is
  // turned without loss and other pictures are written at txtQuality's first value.
  std::optional<int> chosenQuality() const;
  bool progressive() const;

  QRadioButton* OptionClockwise;
  QRadioButton* OptionAnticlockwise;
  QLabel* qualityLabel;
  QSlider* sliJPGQuality;
  QLabel* labJPGQuality;  // the slider's number
  QCheckBox* chkProgressive;
  // The quality handed to the writer: it follows the slider from its first move on.
  QString txtQuality;

 private:
  void paint(const QColor& colour);
  QList<QWidget*> options() const;

  IndexWindowHooks window_;
  bool qualityChosen_ = false;
};
