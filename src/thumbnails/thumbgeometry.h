#pragma once
// The arithmetic of a thumbnail, in twips: how a picture is scaled into the white box and
// whether it is big enough to be cached at all. Pure functions; the makers do the drawing.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/layout.h"

// The thumbnail box, one slot of the index: 2000 x 1500 twips (133 x 100 pixels).
constexpr int kThumbWidth = layout::kThumbBox.width();
constexpr int kThumbHeight = layout::kThumbBox.height();

// A picture smaller than the box in either direction is shown stretched into its slot and
// never cached; every other picture is scaled into the box and cached.
bool makesCachedThumbnail(QSize pictureTwips);

// Where a picture goes in the box: the scaled picture grown by one pixel (15 twips) each way
// and set one pixel in from the centred position, so that whatever the rounding the box shows
// no white seam on the side it fills. What falls outside the box is cut off.
struct ThumbPlacement {
  QSize size;     // twips
  QPoint offset;  // twips, from the box's top-left corner
};
// For a picture that makesCachedThumbnail.
ThumbPlacement placeInThumbnail(QSize pictureTwips);

// The same in pixels: the box, and the picture's size and place in it.
QSize thumbnailBoxPixels();
QRect thumbnailPictureRectPixels(QSize pictureTwips);
