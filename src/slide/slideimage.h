#pragma once
// Draws the slide bitmap of a picture: the canvas in the surround colour with the picture on it.
// Sizes and offsets are twips; pixelRatio is the screen's device pixels to a logical pixel, so
// the bitmap is (canvas in logical pixels) x pixelRatio and shows sharp on a dense screen.

#include <QColor>
#include <QImage>

#include "platform/pictureloader.h"

// Blank canvas of the given size in twips.
QImage surroundCanvas(QSize canvasTwips, const QColor& surround, qreal pixelRatio = 1.0);
// The picture scaled to fit the canvas and centred; the bare canvas when it cannot be read.
QImage composeFittedImage(const QString& path, const PictureInfo& info, QSize canvasTwips,
                          const QColor& surround, qreal pixelRatio = 1.0);
// The picture at its own size at offsetTwips; the bare canvas when it cannot be read.
QImage composeCentredImage(const QString& path, QPoint offsetTwips, QSize canvasTwips,
                           const QColor& surround, qreal pixelRatio = 1.0);
