#pragma once
// Lengths in the program are twips, 15 to a design pixel. Positions become pixels by integer
// division; sizes are rounded to the nearest pixel so a 14950-twip canvas is 997 pixels wide.
// On the design's own screens a design pixel is a logical pixel; on any other a twip is
// designScale() / 15 of one (look/designscale.h), and every widget, drawing and cursor
// position goes through these conversions, so the whole window scales in this one place.

#include <QRect>

#include "look/designscale.h"

constexpr int kTwipsPerPixel = 15;

int twipsToPixels(int twips);
int twipSizeToPixels(int twips);
int pixelsToTwips(int pixels);
// A length in twips as logical pixels, unrounded.
double twipsToPixelsF(double twips);

QRect twipsRect(int left, int top, int width, int height);
