#pragma once
// The faces of the windows' design ("MS Sans Serif", "Small Fonts", "Arial"), asked for by
// name with sans-serif fallbacks at the design's point sizes (times the screen's design scale), and
// the check that a control's text fits inside it. Where the face found is wider than the design's,
// a text that would overflow its control is set a little smaller instead of being cut off.

#include <QFont>
#include <QStringList>

class QWidget;

enum class DesignFace { MsSansSerif, SmallFonts, Arial };

QFont designFont(DesignFace face, qreal points, bool bold = false);

// Whether the text of a label, button, option button or check box fits its control: on one
// line within its width (or, for a wrapping label, within its height) and no taller than it.
// Controls without text fit.
bool textFits(const QWidget* control);

// Steps the control's font down by quarter points, to no less than 5 design points, until its
// text fits.
void shrinkTextToFit(QWidget* control);
// The same for every control on a panel.
void shrinkTextsToFit(QWidget* panel);

// The controls on a panel whose text does not fit, by object name; shown ones only.
QStringList controlsWithOverflowingText(const QWidget* panel);
