#include "thumbnails/thumbgeometry.h"

#include "core/twips.h"

namespace {
constexpr int kEdge = kTwipsPerPixel;  // the extra pixel on the drawn picture
}  // namespace

bool makesCachedThumbnail(QSize pictureTwips) {
  return pictureTwips.width() >= kThumbWidth && pictureTwips.height() >= kThumbHeight;
}

ThumbPlacement placeInThumbnail(QSize pictureTwips) {
  const qint64 w = pictureTwips.width();
  const qint64 h = pictureTwips.height();
  if (w <= 0 || h <= 0) return {};
  // The scale is the smaller of 2000 / w and 1500 / h; worked in whole numbers so that a
  // picture of the box's own proportions fills it exactly (no 1999.999... dropped to 1999).
  const bool widthLimited = qint64(kThumbWidth) * h <= qint64(kThumbHeight) * w;
  const int scaledW = widthLimited ? kThumbWidth : int(w * kThumbHeight / h);
  const int scaledH = widthLimited ? int(h * kThumbWidth / w) : kThumbHeight;
  return {QSize(scaledW + kEdge, scaledH + kEdge),
          QPoint((kThumbWidth - scaledW) / 2 + kEdge, (kThumbHeight - scaledH) / 2 + kEdge)};
}

QSize thumbnailBoxPixels() {
  return {twipSizeToPixels(kThumbWidth), twipSizeToPixels(kThumbHeight)};
}

QRect thumbnailPictureRectPixels(QSize pictureTwips) {
  const ThumbPlacement p = placeInThumbnail(pictureTwips);
  return {twipsToPixels(p.offset.x()), twipsToPixels(p.offset.y()),
          twipSizeToPixels(p.size.width()), twipSizeToPixels(p.size.height())};
}
