#pragma once
// The style's own colours, for controls on windows of other colours.

#include <QPalette>
#include <QStyle>

// The style's standard palette with every role of every group set, so that a control given
// it takes nothing from the colours of the window it stands on.
QPalette everyStyleColour(const QStyle& style);
