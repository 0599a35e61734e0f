#pragma once
// The colours of a JPEG XL picture. One stored in libjxl's own perceptual space (lossy, XYB)
// is asked of libjxl in sRGB directly, HDR ones tone-mapped by libjxl itself; one stored in its
// original space (lossless) keeps it, and its profile is converted as any other kind's.

#include <jxl/decode.h>

#include "codecs/colourprofile.h"

// After the JXL_DEC_COLOR_ENCODING event: the colours of the pixels the decoder puts out, once
// jxlAskForSrgb has been called in the same place of the decode.
ColourProfile jxlColourProfile(const JxlDecoder* decoder, const JxlBasicInfo& info);

// At the JXL_DEC_COLOR_ENCODING event of a decode: sRGB out, where libjxl can give it.
void jxlAskForSrgb(JxlDecoder* decoder, const JxlBasicInfo& info);
