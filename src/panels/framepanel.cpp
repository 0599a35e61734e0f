#include "panels/framepanel.h"

#include <QPainter>
#include <array>

#include "core/twips.h"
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

constexpr int kCorner = 4 * kTwipsPerPixel;  // 60 twips

}  // namespace

QImage frameTile(FrameTile tile) {
  const TileDesign& design = kTiles[static_cast<size_t>(tile)];
  QImage image(design.width, design.height, QImage::Format_RGB32);
  for (int y = 0; y < design.height; ++y)
    for (int x = 0; x < design.width; ++x)
      image.setPixel(x, y, design.pixels[size_t(y * design.width + x)]);
  return image;
}

// Positions are twips on the panel, one step per pixel; the corners go last and cover the ends
// of the edge tiles.
void paintFrame(QImage& drawing) {
  const int w = pixelsToTwips(drawing.width()), h = pixelsToTwips(drawing.height());
  QPainter painter(&drawing);
  auto draw = [&painter](int x, int y, const QImage& tile) {
    painter.drawImage(twipsToPixels(x), twipsToPixels(y), tile);
  };
  const QImage top = frameTile(FrameTile::Top), bottom = frameTile(FrameTile::Bottom);
  const QImage left = frameTile(FrameTile::Left), right = frameTile(FrameTile::Right);
  for (int x = 0; x <= w; x += kTwipsPerPixel) {
    draw(x, 0, top);
    draw(x, h - kCorner, bottom);
  }
  for (int y = 0; y <= h; y += kTwipsPerPixel) {
    draw(0, y, left);
    draw(w - kCorner, y, right);
  }
  draw(0, 0, frameTile(FrameTile::TopLeft));
  draw(w - kCorner, 0, frameTile(FrameTile::TopRight));
  draw(0, h - kCorner, frameTile(FrameTile::BottomLeft));
  draw(w - kCorner, h - kCorner, frameTile(FrameTile::BottomRight));
}

void FramePanel(FlapPanel* panelToFrame) {
  if (!panelToFrame) return;
  paintFrame(panelToFrame->drawing());
  panelToFrame->update();
}
