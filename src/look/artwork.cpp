#include "look/artwork.h"

#include <QFile>
#include <algorithm>
#include <array>

#include "look/designscale.h"

namespace {

// Sizes from the panels' designs (twips / 15); the drives and the cursor fit their controls.
constexpr std::array<ArtPiece, 16> kPieces{{
    {Art::HelpDiagram, "helpdiagram", {180, 148}, true},
    {Art::HelpMouse, "helpmouse", {40, 48}, true},
    {Art::HelpArrowKeys, "helparrowkeys", {52, 36}, true},
    {Art::HelpTips, "helptips", {28, 28}, true},
    {Art::HelpDrive, "helpdrive", {32, 24}, true},
    {Art::About, "about", {174, 135}, true},
    {Art::PreviewStart, "previewstart", {97, 73}, false},
    {Art::PreviewEnd, "previewend", {97, 73}, false},
    {Art::RotateCursor, "rotatecursor", {32, 32}, false},
    {Art::DriveHardDisk, "drive-harddisk", {16, 16}, true},
    {Art::DriveRemovable, "drive-removable", {16, 16}, true},
    {Art::DriveOptical, "drive-optical", {16, 16}, true},
    {Art::DriveNetwork, "drive-network", {16, 16}, true},
    {Art::DriveHome, "drive-home", {16, 16}, true},
    {Art::FolderClosed, "folder-closed", {16, 16}, true},
    {Art::FolderOpen, "folder-open", {16, 16}, true},
}};

constexpr std::array<int, 8> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerResources() {
  Q_INIT_RESOURCE(kavel);
}

std::span<const ArtPiece> artPieces() {
  return kPieces;
}

const ArtPiece& artPiece(Art art) {
  return kPieces[static_cast<size_t>(art)];
}

std::span<const int> programIconSizes() {
  return kIconSizes;
}

QString programIconFile(int size) {
  return QStringLiteral("icons/hicolor/%1x%1/apps/kavel.png").arg(size);
}

QString programIconSvgFile() {
  return QStringLiteral("icons/hicolor/scalable/apps/kavel.svg");
}

void loadArtwork() {
  // A static library's resources are only linked in when something calls their initialiser.
  static const bool registered = (registerResources(), true);
  (void)registered;
}

std::span<const int> artworkScales(const ArtPiece& piece) {
  static constexpr int kAll[] = {1, 2, 4};
  return piece.hiDpi ? std::span<const int>(kAll) : std::span<const int>(kAll, 1);
}

QString artworkPath(Art art, int scale) {
  const QString suffix = scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString();
  return QStringLiteral(":/art/%1%2.png").arg(QLatin1String(artPiece(art).name), suffix);
}

QString programIconPath(int size) {
  return QStringLiteral(":/art/") + programIconFile(size);
}

QImage artworkImage(Art art, qreal scale) {
  loadArtwork();
  const ArtPiece& piece = artPiece(art);
  const QSize wanted = (QSizeF(piece.size) * scale).toSize();
  // The drawing with at least the pixels wanted, reduced to them; larger than the largest
  // drawing, the largest is enlarged.
  int drawn = 1;
  for (const int s : artworkScales(piece))
    if (drawn < scale) drawn = s;
  QImage image(artworkPath(art, drawn));
  if (image.isNull() || image.size() == wanted || wanted.isEmpty()) return image;
  return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap artwork(Art art, qreal devicePixelRatio) {
  // A piece drawn once only is laid out one pixel to a logical pixel, enlarged on a dense screen.
  const qreal ratio = artPiece(art).hiDpi ? std::max(devicePixelRatio, 1.0) : 1.0;
  QPixmap pixmap = QPixmap::fromImage(artworkImage(art, designScale() * ratio));
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// Each drawing is added as a picture of its own size (not as a sharper copy of the 1x one, as
// its @2x name would make it), so a view that asks for an icon at the design scale is given the
// drawing nearest that size, reduced, never the 1x one.
QIcon artworkIcon(Art art) {
  loadArtwork();
  QIcon icon;
  for (const int scale : artworkScales(artPiece(art))) {
    QPixmap drawing(artworkPath(art, scale));
    drawing.setDevicePixelRatio(1);
    icon.addPixmap(drawing);
  }
  return icon;
}

QIcon programIcon() {
  loadArtwork();
  QIcon icon;
  for (int size : kIconSizes) icon.addFile(programIconPath(size), QSize(size, size));
  return icon;
}

// A pointer keeps the size the desktop gives pointers, whatever the design scale.
QCursor rotateCursor() {
  loadArtwork();
  return QCursor(QPixmap(artworkPath(Art::RotateCursor)), kRotateCursorHotSpot.x(),
                 kRotateCursorHotSpot.y());
}
