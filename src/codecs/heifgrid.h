#pragma once
// A HEIF picture in tiles (a phone's HEIC, an AVIF grid) decoded tile by tile and reduced to
// the size it is shown at as the tiles come: a row of tiles at a time is decoded by libheif,
// each tile alone, and reduced into the picture shown, so the peak is the picture shown, one
// row of tiles and one tile's decode, rather than the whole picture in planes and in RGBA.

#include <QImage>
#include <QSize>

#include "codecs/heiflayout.h"

struct heif_context;

// Whether the grid can be decoded this way: tiles alone, no alpha and no crop (those go the
// way of libheif's whole decode), and a size libheif states as the tiles make it.
bool decodesByTiles(const HeifLayout& layout, QSize statedSize);
// The most memory such a decode takes for a picture shown at least at atLeast (upright;
// invalid for the whole picture).
qint64 tilesDecodeBytes(const HeifLayout& layout, QSize atLeast);
// The picture upright at exactly atLeast (invalid: whole); null when a tile cannot be decoded
// or the decode is no longer wanted (decodecancel.h).
QImage decodeByTiles(heif_context* context, const HeifLayout& layout, QSize atLeast);
