#pragma once
// WebP pictures, through libwebp: decoded straight at the size they are shown at (libwebp
// scales each row as it comes, so a large picture never lies whole in memory), upright as
// their EXIF chunk says; the first frame of an animation, drawn on its canvas.

#include "codecs/picturedecoder.h"

extern const PictureDecoder kWebpDecoder;
