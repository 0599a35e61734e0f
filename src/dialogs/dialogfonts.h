#pragma once
// The fonts of the dialogs: the design's font asked for by name, with sans-serif fallbacks of
// similar width, and made smaller where a text would not fit its control on this system.

#include <QFont>
#include <functional>

class QLabel;
class QWidget;

// The design font "MS Sans Serif" at a point size; Liberation Sans, then DejaVu Sans, stand in.
QFont designFont(qreal pointSize, bool bold = false);

// Whether the label's text, wrapped when the label wraps, fits inside the label.
bool labelTextFits(const QLabel* label);
// Whether a button's text, or a check box's or option button's box and text, fit across it.
bool buttonTextFits(const QWidget* widget);

// Makes the widget's font smaller, a quarter point at a time, until fits(widget) holds or
// the font is down to the smallest size we let text go.
void shrinkFontToFit(QWidget* widget, const std::function<bool(const QWidget*)>& fits);
