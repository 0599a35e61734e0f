/*
 * Builds the dialogs' font and tests whether a label's or button's text fits; shrinkFontToFit
 * lowers a widget's font until such a test passes.
 */
#include "dialogs/dialogfonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "look/designscale.h"

namespace {
constexpr qreal kSmallestPointSize = 6.0;
constexpr qreal kShrinkStep = 0.25;
}  // namespace

QFont designFont(qreal pointSize, bool bold) {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(designPoints(pointSize));
  font.setBold(bold);
  return font;
}

bool labelTextFits(const QLabel* label) {
  // These are the alignment and wrap flags the label draws with, so the measured rectangle matches
  // its layout.
  const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  const QRect room = label->contentsRect();
  const QRect needed = QFontMetrics(label->font()).boundingRect(room, flags, label->text());
  return needed.width() <= room.width() && needed.height() <= room.height();
}

bool buttonTextFits(const QWidget* widget) {
  const auto* push = qobject_cast<const QPushButton*>(widget);
  // Check boxes and option buttons are judged by their whole size hint.
  if (!push) return widget->sizeHint().width() <= widget->width();
  // A push button's preferred width has a floor far above a short caption's needs; what
  // counts is the caption inside the button's margin and frame.
  const QStyle* style = push->style();
  const int chrome = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                     2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
  return QFontMetrics(push->font()).horizontalAdvance(push->text()) + chrome <= push->width();
}

void shrinkFontToFit(QWidget* widget, const std::function<bool(const QWidget*)>& fits) {
  QFont font = widget->font();
  // A widget that already fits keeps its font; each step is set on the widget before fits reads it
  // again, and no step goes below the smallest size.
  while (!fits(widget) && font.pointSizeF() - kShrinkStep >= designPoints(kSmallestPointSize)) {
    font.setPointSizeF(font.pointSizeF() - kShrinkStep);
    widget->setFont(font);
  }
}
