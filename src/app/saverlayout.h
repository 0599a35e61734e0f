#pragma once
// Where the screen saver's show goes in the window it is given, and which effect a step plays.
// Pure decisions; the show does the drawing.

#include <QList>
#include <QRect>
#include <optional>

#include "core/state.h"

// The parts of a window that each show a picture of their own, in window coordinates: where
// the window meets each monitor (monitors in root coordinates, windowOnScreen too), or the
// whole window when it meets fewer than two. A monitor another one repeats counts once.
QList<QRect> saverAreas(QRect windowOnScreen, const QList<QRect>& monitors);

// The slide area inside an area of the window, as the main window places it on a screen of
// that size: the margins around it in the border colour. In the area's coordinates.
QRect saverSlideRect(QSize area);

// The effect a step shows: one of the ticked ones, picked by r in [0, 1), or none when the
// settings say the show changes pictures without effect. With none ticked it is effect 0, as
// the main window's pick gives.
std::optional<int> saverEffect(TransitionPolicy mode, const QList<int>& ticked, double r);
