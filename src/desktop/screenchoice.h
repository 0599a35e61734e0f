#pragma once
// Which monitor the program opens on: the one asked for on the command line, else the one
// under the pointer (where the user just started it from), else the primary one. Pure.

#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

// screens: the monitors' rectangles on the desktop, in the window system's order; asked: a
// number from 0; pointer: where the pointer is, when known. The position in screens, or -1
// when there is none; asked names no monitor when it is past the last.
int screenToOpenOn(const QList<QRect>& screens, std::optional<int> asked,
                   std::optional<QPoint> pointer, int primary);
