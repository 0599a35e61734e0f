#pragma once
// HEIC, HEIF and AVIF pictures, through libheif (HEVC through libde265, AV1 through dav1d).
// Neither codec decodes at a reduced size: one coded picture is decoded whole and reduced
// after, counted at what its path takes (heiflayout.h); a grid of tiles, as phones write
// them, a row of tiles at a time, reduced as they come (heifgrid.h). libheif applies the
// container's own turn and mirroring (and cropping) itself; the EXIF orientation a phone writes
// beside them says the same and is not applied again. An AVIF sequence with no still picture, which
// libheif 1.15 cannot read, shows its first frame through libavif (avifsequence.h).

#include "codecs/picturedecoder.h"

extern const PictureDecoder kHeifDecoder;
