#include "panels/framepanel.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

#include "look/designscale.h"
#include "panels/flappanel.h"

namespace {

constexpr QRgb G = 0xFFD4D0C8;  // face
constexpr QRgb W = 0xFFFFFFFF;  // highlight
constexpr QRgb S = 0xFF808080;  // shadow
constexpr QRgb D = 0xFF404040;  // dark shadow

struct TileDesign {
  int width, height;
  std::array<QRgb, 16> pixels;  // rows top to bottom, each left to right
};

// The eight tiles, in the order of FrameTile.
constexpr std::array<TileDesign, 8> kTiles{{
    {1, 4, {G, W, G, G}},                                      // top, top to bottom
    {1, 4, {G, G, S, D}},                                      // bottom
    {4, 1, {G, W, G, G}},                                      // left, left to right
    {4, 1, {G, G, S, D}},                                      // right
    {4, 4, {G, G, G, G, G, W, W, W, G, W, G, G, G, W, G, G}},  // top-left
    {4, 4, {G, G, G, D, W, W, S, D, G, G, S, D, G, G, S, D}},  // top-right
    {4, 4, {G, W, G, G, G, W, G, G, G, S, S, S, D, D, D, D}},  // bottom-left
    {4, 4, {G, G, S, D, G, G, S, D, S, S, S, D, D, D, D, D}},  // bottom-right
}};

constexpr int kCornerPixels = 4;

}  // namespace

QImage frameTile(FrameTile tile) {
  const TileDesign& design = kTiles[static_cast<size_t>(tile)];
  QImage image(design.width, design.height, QImage::Format_RGB32);
  for (int y = 0; y < design.height; ++y)
    for (int x = 0; x < design.width; ++x)
      image.setPixel(x, y, design.pixels[size_t(y * design.width + x)]);
  return image;
}

// One edge tile at every pixel along the panel; the corners go last and cover the ends of the
// edge tiles. On a screen drawn larger than the design the tiles are enlarged by the whole
// number nearest the design scale, pixel for pixel, so the bevel keeps its sharp lines.
void paintFrame(QImage& drawing) {
  const int k = std::max(1, int(std::lround(designScale())));
  const int w = drawing.width(), h = drawing.height(), corner = kCornerPixels * k;
  auto tile = [k](FrameTile t) {
    const QImage design = frameTile(t);
    return k == 1 ? design : design.scaled(design.size() * k);  // nearest pixel
  };
  QPainter painter(&drawing);
  const QImage top = tile(FrameTile::Top), bottom = tile(FrameTile::Bottom);
  const QImage left = tile(FrameTile::Left), right = tile(FrameTile::Right);
  for (int x = 0; x <= w; ++x) {
    painter.drawImage(x, 0, top);
    painter.drawImage(x, h - corner, bottom);
  }
  for (int y = 0; y <= h; ++y) {
    painter.drawImage(0, y, left);
    painter.drawImage(w - corner, y, right);
  }
  painter.drawImage(0, 0, tile(FrameTile::TopLeft));
  painter.drawImage(w - corner, 0, tile(FrameTile::TopRight));
  painter.drawImage(0, h - corner, tile(FrameTile::BottomLeft));
  painter.drawImage(w - corner, h - corner, tile(FrameTile::BottomRight));
}

void FramePanel(FlapPanel* panelToFrame) {
  if (!panelToFrame) return;
  paintFrame(panelToFrame->drawing());
  panelToFrame->update();
}
