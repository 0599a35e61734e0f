#pragma once
// JPEG XL pictures, through libjxl: read from the device a block at a time, no further than
// the header (for the size) or the first frame (for the picture) needs; the first frame of an
// animation is the picture. libjxl applies the orientation itself.

#include "codecs/picturedecoder.h"

extern const PictureDecoder kJxlDecoder;
