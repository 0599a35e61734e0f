#pragma once
// Turning a picture by a quarter: an exact rearrangement of its pixels, nothing resampled.

#include <QImage>

// The picture as it would lie on a white sheet: transparent parts show white, and the result
// is opaque (Format_RGB32).
QImage onWhite(const QImage& picture);

// The picture turned by angleDegrees, +90 (clockwise) or -90 (anticlockwise): a picture W wide
// and H high becomes H wide and W high. Any other angle leaves it as it is.
QImage quarterTurn(const QImage& picture, double angleDegrees);
