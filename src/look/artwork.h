#pragma once
// The program's own pictures: drawn by tools/kavel-artwork, kept as PNG files in assets/ and
// compiled in as Qt resources. Code asks for a piece by name here and never spells a
// resource path; the table below is also what the drawing tool walks, so the files, the
// resource list and the sizes the program expects cannot drift apart.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <span>

enum class Art {
  HelpDiagram,    // the screen and which edge opens what
  HelpMouse,      // mouse with its two buttons marked back and forward
  HelpArrowKeys,  // the four arrow keys
  HelpTips,       // light bulb beside "Click here for more tips"
  HelpDrive,      // drive beside "Click HERE to load other pictures"
  About,          // about picture of the help panel and the reminder
  PreviewStart,   // first photograph of the transition preview
  PreviewEnd,     // second photograph, brought in by the previewed effect
  RotateCursor,   // pointer over the thumbnails in rotate mode
  DriveHardDisk,  // drive list of the folder chooser ...
  DriveRemovable,
  DriveOptical,
  DriveNetwork,
  DriveHome,
  FolderClosed,  // ... and its folder tree
  FolderOpen,
};

struct ArtPiece {
  Art art;
  const char* name;  // file name in assets/, without extension
  QSize size;        // logical pixels
  bool hiDpi;        // also drawn at two and four times the size, as name@2x.png, name@4x.png
};

// The scales a piece is drawn at, smallest first: four times covers the design drawn on a 4K
// screen (3.6), twice a dense screen.
std::span<const int> artworkScales(const ArtPiece& piece);

// Every piece, in the order of the enum.
std::span<const ArtPiece> artPieces();
const ArtPiece& artPiece(Art art);

// Program icon: one PNG per size in the freedesktop icon tree under assets/icons, plus an SVG.
std::span<const int> programIconSizes();
QString programIconFile(
    int size);  // relative to assets/, e.g. "icons/hicolor/16x16/apps/kavel.png"
QString programIconSvgFile();

// The rotate cursor's hot spot: the centre of the circle its arrow runs round.
constexpr QPoint kRotateCursorHotSpot{16, 16};

// Registers the compiled-in resources; the accessors below call it themselves, and calling
// it again does nothing.
void loadArtwork();

QString artworkPath(Art art, int scale = 1);  // ":/art/name.png", ":/art/name@2x.png", ...
QString programIconPath(int size);
// At the logical size times scale, device pixel ratio 1, made from the drawing that has at
// least that many pixels where there is one.
QImage artworkImage(Art art, qreal scale = 1.0);
// At the logical size times the screen's design scale, from the sharper drawing when the
// screen has more than one device pixel to a logical pixel.
QPixmap artwork(Art art, qreal devicePixelRatio = 1.0);
QIcon artworkIcon(Art art);  // every drawn scale, for list entries and buttons
QIcon programIcon();
QCursor rotateCursor();
