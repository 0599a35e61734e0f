#pragma once
// The colours of a HEIC or AVIF picture, as its colr box gives them: an ICC profile, or an
// nclx triple (the primaries and transfer; the matrix is applied by the codec library as it
// turns the planes into RGB).

#include "codecs/colourprofile.h"

struct heif_image_handle;
struct avifImage;

ColourProfile heifColourProfile(const heif_image_handle& picture);
ColourProfile avifColourProfile(const avifImage& picture);
