#pragma once
// Shared palette and helpers of the artwork drawings. Every drawing paints in logical pixels
// of its piece's size; the caller scales the painter for the @2x files.

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// One palette for everything, so the pieces read as a set. Light tints carry dark ink text;
// the help panel behind most pieces is navy (000080).
namespace palette {
inline const QColor ink{0x1B, 0x2A, 0x4A};       // outlines and text
inline const QColor slate{0x6B, 0x78, 0x90};     // metal, shadows
inline const QColor mist{0xDD, 0xE3, 0xEA};      // light surfaces
inline const QColor paper{0xFA, 0xFA, 0xF7};     // frames, highlights
inline const QColor cream{0xFF, 0xF4, 0xDC};     // sun, warm light
inline const QColor amber{0xF4, 0xB9, 0x42};     // top edge, bulb
inline const QColor coral{0xE7, 0x6F, 0x51};     // bottom edge, forward
inline const QColor teal{0x2A, 0x9D, 0x8F};      // left edge, back
inline const QColor sky{0x5A, 0xA9, 0xE6};       // right edge, water
inline const QColor deepBlue{0x1F, 0x4E, 0x8C};  // sea, night
inline const QColor leaf{0x6A, 0xA8, 0x4F};      // grass
inline const QColor pine{0x1E, 0x5B, 0x4A};      // trees
inline const QColor plum{0x5B, 0x3A, 0x7A};      // dusk
// Tints of the edge colours, light enough for ink text.
inline const QColor amberTint{0xFA, 0xD4, 0x85};
inline const QColor coralTint{0xF4, 0xA3, 0x8C};
inline const QColor tealTint{0x93, 0xD5, 0xC9};
inline const QColor skyTint{0xA7, 0xD2, 0xF4};
}  // namespace palette

QFont artFont(qreal pixelSize, bool bold = true, bool condensed = false);
QLinearGradient verticalGradient(const QRectF& box, const QColor& top, const QColor& bottom);
// A soft shadow: the shape drawn a few times, growing and fading, below and right of it.
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, int alpha);
// Hills, sun and sky in a box: the little photograph that stands for "a picture".
void drawLandscape(QPainter& p, const QRectF& box, const QColor& skyTop, const QColor& skyLow,
                   const QColor& back, const QColor& front, QPointF sun);
// The unit vector of a direction in degrees (0 = right, 90 = down).
QPointF heading(qreal degrees);
// A filled arrow head pointing along angle (degrees, 0 = right, 90 = down) with its tip at tip.
QPainterPath arrowHead(QPointF tip, qreal angle, qreal length, qreal width);

// Help panel.
void drawHelpDiagram(QPainter& p);
void drawHelpMouse(QPainter& p);
void drawHelpArrowKeys(QPainter& p);
void drawHelpTips(QPainter& p);
void drawAbout(QPainter& p);

// Drives, each filling the box it is given.
void drawHardDisk(QPainter& p, const QRectF& box);
void drawRemovable(QPainter& p, const QRectF& box);
void drawOptical(QPainter& p, const QRectF& box);
void drawNetwork(QPainter& p, const QRectF& box);
void drawHome(QPainter& p, const QRectF& box);
// A folder of the folder chooser's tree: closed, or open with a sheet showing.
void drawFolder(QPainter& p, const QRectF& box, bool open);

// Preview photographs and the cursor.
void drawPreviewStart(QPainter& p);
void drawPreviewEnd(QPainter& p);
void drawRotateCursor(QPainter& p);
