#include "codecs/heifgrid.h"

#include <libheif/heif.h>

#include <QTransform>
#include <cstring>
#include <memory>

#include "base/log.h"
#include "codecs/decodecancel.h"

namespace {

QSize shownOf(const HeifLayout& layout) {
  return layout.quarterTurns % 2 ? layout.storedSize.transposed() : layout.storedSize;
}

// The stored size the tiles are reduced to, before the container's turn.
QSize storedTarget(const HeifLayout& layout, QSize atLeast) {
  if (!atLeast.isValid()) return layout.storedSize;
  return layout.quarterTurns % 2 ? atLeast.transposed() : atLeast;
}

// One tile decoded to RGBA by libheif, as a single picture.
struct Tile {
  heif_image_handle* handle = nullptr;
  heif_image* image = nullptr;
  ~Tile() {
    if (image) heif_image_release(image);
    if (handle) heif_image_handle_release(handle);
  }
};

bool decodeTile(heif_context* context, quint32 id, Tile& tile) {
  heif_error error = heif_context_get_image_handle(context, id, &tile.handle);
  if (error.code == heif_error_Ok) {
    heif_decoding_options* options = heif_decoding_options_alloc();
    options->convert_hdr_to_8bit = 1;
    error = heif_decode_image(tile.handle, &tile.image, heif_colorspace_RGB,
                              heif_chroma_interleaved_RGBA, options);
    heif_decoding_options_free(options);
  }
  if (error.code != heif_error_Ok)
    qCWarning(lcKavel) << "cannot decode HEIF tile:" << error.message;
  return error.code == heif_error_Ok && tile.image;
}

// The row of tiles r, whole, into strip (the picture's width, a tile's height at most).
bool decodeRow(heif_context* context, const HeifLayout& layout, int r, QImage& strip) {
  const QSize tileSize = layout.tileSize;
  const int top = r * tileSize.height();
  const int rows = qMin(tileSize.height(), layout.storedSize.height() - top);
  for (int c = 0; c < layout.columns; ++c) {
    if (decodeCancelled()) return false;
    Tile tile;
    if (!decodeTile(context, layout.tileIds[r * layout.columns + c], tile)) return false;
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(tile.image, heif_channel_interleaved, &stride);
    const int left = c * tileSize.width();
    const int columns = qMin(tileSize.width(), layout.storedSize.width() - left);
    if (!pixels || heif_image_get_width(tile.image, heif_channel_interleaved) < columns ||
        heif_image_get_height(tile.image, heif_channel_interleaved) < rows)
      return false;
    for (int y = 0; y < rows; ++y)
      memcpy(strip.scanLine(y) + qsizetype(left) * 4, pixels + qsizetype(y) * stride,
             size_t(columns) * 4);
  }
  return true;
}

// The picture reduced to stored-size target, a row of tiles at a time.
QImage reducedByRows(heif_context* context, const HeifLayout& layout, QSize target) {
  const QSize full = layout.storedSize;
  const int tileHeight = layout.tileSize.height();
  QImage canvas(target, QImage::Format_RGBX8888);
  QImage strip(full.width(), tileHeight, QImage::Format_RGBX8888);
  if (canvas.isNull() || strip.isNull()) return {};
  const int tileRows = layout.tiles / layout.columns;
  for (int r = 0; r < tileRows; ++r) {
    if (!decodeRow(context, layout, r, strip)) return {};
    const int top = r * tileHeight, rows = qMin(tileHeight, full.height() - top);
    // The canvas rows these picture rows fall on.
    const int y0 = int(qint64(top) * target.height() / full.height());
    const int y1 = int(qint64(top + rows) * target.height() / full.height());
    if (y1 <= y0) continue;
    const QImage part = target == full ? strip.copy(0, 0, full.width(), rows)
                                       : strip.copy(0, 0, full.width(), rows)
                                             .scaled(target.width(), y1 - y0, Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation);
    for (int y = y0; y < y1; ++y)
      memcpy(canvas.scanLine(y), part.constScanLine(y - y0), size_t(target.width()) * 4);
  }
  return canvas;
}

}  // namespace

bool decodesByTiles(const HeifLayout& layout, QSize statedSize) {
  return layout.tiles > 0 && layout.columns > 0 && !layout.hasAlpha && !layout.cropped &&
         layout.tileIds.size() == layout.tiles && statedSize == shownOf(layout);
}

qint64 tilesDecodeBytes(const HeifLayout& layout, QSize atLeast) {
  const QSize target = storedTarget(layout, atLeast);
  const qint64 tilePixels = qint64(layout.tileSize.width()) * layout.tileSize.height();
  const double planes = (layout.bitDepth > 8 ? 2 : 1) * (layout.chroma444 ? 3 : 1.5);
  // The canvas and, at the end, its turned copy; the strip, its copy and the reduced strip;
  // one tile in the decoder (as one coded picture, heiflayout.cpp).
  return 2 * 4 * qint64(target.width()) * target.height() +
         3 * 4 * qint64(layout.storedSize.width()) * layout.tileSize.height() +
         qint64(double(tilePixels) * (4.5 + 3.7 * planes));
}

QImage decodeByTiles(heif_context* context, const HeifLayout& layout, QSize atLeast) {
  QImage image = reducedByRows(context, layout, storedTarget(layout, atLeast));
  if (image.isNull()) return {};
  // The container's turn (anticlockwise), then its mirroring, as libheif applies them.
  if (layout.quarterTurns)
    image = image.transformed(QTransform().rotate(-90.0 * layout.quarterTurns));
  if (layout.mirror >= 0) image = image.mirrored(layout.mirror == 0, layout.mirror == 1);
  return image;
}
