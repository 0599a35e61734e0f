/*
 * Builds the design's fonts from a list of face names tried in turn, sized by the design scale,
 * and measures whether a label's or button's text fits its control; shrinkTextToFit repeats that
 * measurement while stepping the font down, and the panel functions apply it to every child
 * widget.
 */
#include "look/designfonts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "look/designscale.h"

namespace {

// The floor is in design points, and designPoints turns it into screen points, so at scale 2 no
// text goes below 10 points.
constexpr qreal kSmallestPoints = 5.0;
constexpr qreal kPointStep = 0.25;

// An enum value outside the three cases gets an empty list, leaving the choice of face to the
// sans-serif style hint.
QStringList familiesOf(DesignFace face) {
  // Liberation Sans has Arial's widths, which come closest to the design's faces; DejaVu Sans
  // is there on every Debian desktop.
  switch (face) {
    case DesignFace::MsSansSerif:
      return {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};
    case DesignFace::SmallFonts:
      return {"Small Fonts", "Liberation Sans", "Arial", "DejaVu Sans"};
    case DesignFace::Arial:
      return {"Arial", "Liberation Sans", "DejaVu Sans"};
  }
  return {};
}

// The width a button's indicator and its gap take before the caption.
int indicatorWidth(const QAbstractButton* button) {
  const QStyle* style = button->style();
  if (qobject_cast<const QRadioButton*>(button))
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
  if (qobject_cast<const QCheckBox*>(button))
    return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
  // Any other button, such as a push button, loses its margin on both sides of the caption.
  return 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
}

bool labelFits(const QLabel* label) {
  if (label->text().isEmpty()) return true;
  const QRect inside = label->contentsRect();
  const QFontMetrics metrics(label->font());
  // A wrapping label is judged only by the height it needs at its current width.
  if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
  return metrics.horizontalAdvance(label->text()) <= inside.width() &&
         metrics.height() <= inside.height();
}

bool buttonFits(const QAbstractButton* button) {
  if (button->text().isEmpty()) return true;
  const QFontMetrics metrics(button->font());
  return metrics.horizontalAdvance(button->text()) + indicatorWidth(button) <= button->width() &&
         metrics.height() <= button->height();
}

}  // namespace

QFont designFont(DesignFace face, qreal points, bool bold) {
  QFont font;
  font.setFamilies(familiesOf(face));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(designPoints(points));
  font.setBold(bold);
  return font;
}

bool textFits(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return labelFits(label);
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return buttonFits(button);
  return true;
}

void shrinkTextToFit(QWidget* control) {
  QFont font = control->font();
  // Stops before a step would pass the floor: at scale 1 a 5.1-point font is left alone, since
  // 4.85 is below 5. The font is set on the control at each step, so textFits measures the new
  // size.
  while (!textFits(control) && font.pointSizeF() - kPointStep >= designPoints(kSmallestPoints)) {
    font.setPointSizeF(font.pointSizeF() - kPointStep);
    control->setFont(font);
  }
}

void shrinkTextsToFit(QWidget* panel) {
  for (QWidget* control : panel->findChildren<QWidget*>()) shrinkTextToFit(control);
}

QStringList controlsWithOverflowingText(const QWidget* panel) {
  QStringList names;
  // isHidden reads the control's own hidden flag, so a control inside a hidden parent is still
  // checked and listed.
  for (const QWidget* control : panel->findChildren<QWidget*>())
    if (!control->isHidden() && !textFits(control)) names << control->objectName();
  return names;
}
