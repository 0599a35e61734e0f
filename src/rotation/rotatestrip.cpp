#include "rotation/rotatestrip.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>

#include "core/colourvalue.h"
#include "core/layout.h"
#include "core/twips.h"
#include "look/artwork.h"
#include "look/stylecolours.h"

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

// The style's own colours, every role set so that nothing of the strip's black palette passes
// into the tick boxes, with white text on the strip's colour.
QPalette stripColours(const QStyle& style) {
  QPalette colours = everyStyleColour(style);
  colours.setColor(QPalette::Window, Qt::black);
  colours.setColor(QPalette::WindowText, Qt::white);
  return colours;
}

// The design's font, made smaller where this desktop's stand-in would not fit the box beside
// room for a tick box or round button (indicator pixels).
QFont fittingFont(const QString& text, int width, int indicator) {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  for (double points = 8.25; points >= 6; points -= 0.25) {
    font.setPointSizeF(designPoints(points));
    if (QFontMetrics(font).horizontalAdvance(text) + indicator <= width) break;
  }
  return font;
}

// No control takes the keyboard, so every key still reaches the index window; all start hidden.
template <typename Control>
Control* place(Control* control, const QRect& twips, const QString& widestText = QString(),
               int indicator = 0) {
  control->setPalette(stripColours(*control->style()));
  control->setBackgroundRole(QPalette::Window);  // a button would fill with its button colour
  control->setGeometry(pixelRect(twips));
  if (!widestText.isEmpty()) control->setFont(fittingFont(widestText, control->width(), indicator));
  control->setFocusPolicy(Qt::NoFocus);
  control->hide();
  return control;
}

constexpr int kIndicator = 24;  // a tick box or round button and its gap, pixels

}  // namespace

RotateStrip::RotateStrip(QWidget& strip, IndexWindowHooks window)
    : txtQuality(QString::number(layout::kQualityBeforeSliderMoves)), window_(std::move(window)) {
  using namespace layout;
  OptionClockwise =
      place(new QRadioButton("Clockwise", &strip), kClockwiseOption, "Clockwise", kIndicator);
  OptionClockwise->setChecked(true);
  OptionAnticlockwise = place(new QRadioButton("Anticlockwise", &strip), kAnticlockwiseOption,
                              "Anticlockwise", kIndicator);
  qualityLabel = place(new StripLabel("Quality", &strip), kQualityLabel, "Quality");
  qualityLabel->setAutoFillBackground(false);  // see-through: never painted
  sliJPGQuality = place(new QSlider(Qt::Horizontal, &strip), kQualitySlider);
  sliJPGQuality->setRange(0, 100);
  sliJPGQuality->setSingleStep(1);
  sliJPGQuality->setPageStep(5);
  // The slider and its number show the quality the next turn uses: the writer's until the
  // user moves it (a JPEG is then turned without loss, with no quality of its own).
  sliJPGQuality->setValue(kQualityBeforeSliderMoves);
  labJPGQuality = place(new StripLabel(txtQuality, &strip), kQualityNumber, "100");
  const QString untouched = QStringLiteral(
      "Until the slider is moved, JPEG pictures are turned without loss and other pictures "
      "are written at quality 100.");
  sliJPGQuality->setToolTip(untouched);
  labJPGQuality->setToolTip(untouched);
  chkProgressive =
      place(new QCheckBox("Progressive", &strip), kProgressiveCheckBox, "Progressive", kIndicator);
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
  qualityChosen_ = true;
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

std::optional<int> RotateStrip::chosenQuality() const {
  if (!qualityChosen_) return std::nullopt;
  return quality();
}
