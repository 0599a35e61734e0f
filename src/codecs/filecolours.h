#pragma once
// The colour profile of a picture whose kind stores it in a simple container, read from the
// file itself (Qt 6.4 reads no profile built on lookup tables, and none at all from a BMP): a
// PNG's iCCP chunk (else its sRGB, gAMA and cHRM chunks), a TIFF's ICC tag, a WebP's ICCP
// chunk, a BMP V5 header's embedded profile. A GIF, and every picture that says nothing, is
// sRGB. A profile larger than any real one, or cut
// short, is ignored with a line in the log.

#include <QIODevice>

#include "codecs/colourprofile.h"

// From the start of the device, which is left at its start again.
ColourProfile fileColourProfile(QIODevice& device);

// A PNG's gAMA and cHRM chunks (gamma and chromaticities times 100,000, as stored; cHRM in its
// order: white, red, green, blue); none when they describe sRGB, as most do.
std::optional<DescribedSpace> pngDescribedSpace(quint32 gamma, const quint32* chromaticities);
