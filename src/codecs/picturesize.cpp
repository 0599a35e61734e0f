/*
 * Accepts only positive sides up to kMaxPictureSide and areas up to kMaxPicturePixels, multiplied
 * in 64 bits.
 */
#include "codecs/picturesize.h"

bool pictureSizeAcceptable(QSize size) {
  return size.width() > 0 && size.height() > 0 && size.width() <= kMaxPictureSide &&
         size.height() <= kMaxPictureSide &&
         qint64(size.width()) * size.height() <= kMaxPicturePixels;
}
