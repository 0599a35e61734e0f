#pragma once
// The one place colour spaces meet: a decoded picture, already reduced to the size it is
// shown at, is turned from the colours its file says it has into the screen's (or sRGB, for
// what is stored), with Little CMS 2: perceptual intent with black-point compensation, 8 bits
// a channel, one transform kept for each distinct profile. A HDR picture (PQ or HLG) is
// brought into the screen's range by a tone curve (BT.2390's), not clipped. A profile that is
// damaged or that Little CMS refuses is ignored with one line in the log: the picture shows as
// sRGB. Runs on the thread that prepares the picture, never on the interface thread.

#include <QByteArray>
#include <QImage>

#include "codecs/colourprofile.h"

// Where a decoded picture's colours go.
enum class PictureColours {
  Screen,    // to be shown
  Srgb,      // to be kept (thumbnails), shown later through srgbForScreen
  AsStored,  // the numbers the file holds, to be written again (turning) or already converted
};

// The screen's profile, read at start-up before any picture is decoded; empty (or a profile
// Little CMS cannot use, which is logged) for sRGB.
void setScreenProfile(const QByteArray& icc);
bool screenIsSrgb();

// In place: picture from the colours of profile into to's. Pictures of another format than
// Qt's 8-bit RGB ones come out as RGB32 or ARGB32_Premultiplied. Untouched when both are sRGB.
void convertColours(QImage& picture, const ColourProfile& profile, PictureColours to);

// A picture kept in sRGB (a thumbnail), as the screen shows it.
QImage srgbForScreen(QImage picture);

// A CMYK JPEG's pixels, four bytes each with the inks inverted as Adobe's programs store
// them, turned into RGB32 through the CMYK profile icc, in place. False when icc is not a CMYK
// profile Little CMS can use (the caller falls back on its own formula).
bool cmykThroughProfile(QImage& pixels, const QByteArray& icc);

// The light a stored value of a HDR transfer stands for on a standard screen, 0 to 1 (1 the
// screen's white), after BT.2390's tone curve from a 1000-nit master: for tests and the curve.
double hdrToneMapped(Transfer transfer, double value);
