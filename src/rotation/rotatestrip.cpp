#include "rotation/rotatestrip.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>

#include "core/colourvalue.h"
#include "core/layout.h"
#include "core/twips.h"
#include "platform/artwork.h"

namespace {
QRect pixelRect(const QRect& twips) {
  return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

// A click on a label of the strip is the label's: it must not reach the strip behind it,
// where a click closes the window.
class StripLabel : public QLabel {
 public:
  StripLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// White text on whatever the strip is painted; no control takes the keyboard, so every key
// still reaches the index window.
template <typename Control>
Control* place(Control* control, const QRect& twips) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  control->setPalette(palette);
  control->setGeometry(pixelRect(twips));
  control->setFocusPolicy(Qt::NoFocus);
  control->hide();
  return control;
}
}  // namespace

RotateStrip::RotateStrip(QWidget& strip, IndexWindowHooks window)
    : txtQuality(QString::number(layout::kQualityBeforeSliderMoves)), window_(std::move(window)) {
  using namespace layout;
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  strip.setFont(font);
  OptionClockwise = place(new QRadioButton("Clockwise", &strip), kClockwiseOption);
  OptionClockwise->setChecked(true);
  OptionAnticlockwise = place(new QRadioButton("Anticlockwise", &strip), kAnticlockwiseOption);
  qualityLabel =
      place(new StripLabel("Quality", &strip), kQualityLabel);  // never painted: see-through
  sliJPGQuality = place(new QSlider(Qt::Horizontal, &strip), kQualitySlider);
  sliJPGQuality->setRange(0, 100);
  sliJPGQuality->setSingleStep(1);
  sliJPGQuality->setPageStep(5);
  sliJPGQuality->setValue(kQualitySliderStart);
  labJPGQuality =
      place(new StripLabel(QString::number(kQualitySliderStart), &strip), kQualityNumber);
  chkProgressive = place(new QCheckBox("Progressive", &strip), kProgressiveCheckBox);
}

void RotateStrip::CheckRotateChanged(bool ticked) {
  if (ticked) {
    if (window_.setThumbnailPointer) window_.setThumbnailPointer(rotateCursor());
    PaintRotateModeRed();
    ShowRotateOptions();
  } else {
    if (window_.setThumbnailPointer) window_.setThumbnailPointer(std::nullopt);
    PaintRotateModeBlack();
    HideRotateOptions();
  }
}

void RotateStrip::sliJPGQualityChanged(int value) {
  txtQuality = QString::number(value);
  labJPGQuality->setText(txtQuality);
}

void RotateStrip::PaintRotateModeRed() {
  paint(colourFromValue(layout::kRotateModeColour));
}

void RotateStrip::PaintRotateModeBlack() {
  paint(colourFromValue(layout::kIndexWindowColour));
}

// The window, the strip and the rotate check box are the window's to paint; the rest are ours.
void RotateStrip::paint(const QColor& colour) {
  if (window_.paintBackgrounds) window_.paintBackgrounds(colour);
  for (QWidget* control : std::initializer_list<QWidget*>{OptionClockwise, OptionAnticlockwise,
                                                          labJPGQuality, chkProgressive}) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
  }
}

QList<QWidget*> RotateStrip::options() const {
  return {OptionClockwise, OptionAnticlockwise, qualityLabel,
          sliJPGQuality,   labJPGQuality,       chkProgressive};
}

void RotateStrip::ShowRotateOptions() {
  for (QWidget* option : options()) option->show();
}

void RotateStrip::HideRotateOptions() {
  for (QWidget* option : options()) option->hide();
}

bool RotateStrip::clockwise() const {
  return OptionClockwise->isChecked();
}

int RotateStrip::quality() const {
  return txtQuality.toInt();
}

bool RotateStrip::progressive() const {
  return chkProgressive->isChecked();
}
