#pragma once
// Draws the slide bitmap of a picture: the canvas in the surround colour with the picture on it.
// Sizes and offsets are twips; pixelRatio is the screen's device pixels to a logical pixel, so
// the bitmap is (canvas in logical pixels) x pixelRatio and shows sharp on a dense screen.

#include <QColor>
#include <QImage>

#include "picture/pictureloader.h"
#include "slide/composition.h"

// Blank canvas of the given size in twips.
QImage surroundCanvas(QSize canvasTwips, const QColor& surround, qreal pixelRatio = 1.0);
// The picture scaled to fit the canvas and centred; the bare canvas when it cannot be read.
QImage composeFittedImage(PictureFile& picture, QSize canvasTwips, const QColor& surround,
                          qreal pixelRatio = 1.0);
// The picture at its own size at offsetTwips; the bare canvas when it cannot be read.
QImage composeCentredImage(PictureFile& picture, QPoint offsetTwips, QSize canvasTwips,
                           const QColor& surround, qreal pixelRatio = 1.0);

// Everything besides the picture file that decides what its slide looks like.
struct SlideLook {
  bool stretch = true;  // fitted composer; otherwise the natural one
  QRgb surround = 0xFFFFFFFF;
  ScreenGeometry geometry;
  qreal pixelRatio = 1.0;  // device pixels to a logical pixel where the slide is shown

  bool operator==(const SlideLook&) const = default;
};

// A composed slide, what the page view shows of it and how its bitmap file is written.
struct ComposedSlide {
  PictureInfo info;         // the picture as its header describes it
  QImage image;             // null when there is no canvas to draw on: nothing is written
  bool copyOfFile = false;  // the bitmap file is a byte copy of the picture file
  // Why the picture is not on it, when it is not (info.size: the size its header claims).
  PictureRefusal refusal = PictureRefusal::None;
};

// The two composers as pure functions of the picture (opened, its header read) and the look.
ComposedSlide composeFittedSlide(PictureFile& picture, const SlideLook& look);
ComposedSlide composeNaturalSlide(PictureFile& picture, const SlideLook& look);
// A frame of a moving picture, composed as the look composes its picture: the one place a
// decoded frame goes on its way to the slide.
QImage composeFrame(const QImage& frame, const SlideLook& look);
// Reads the picture's header and composes it as the look says; safe on any thread.
ComposedSlide composeSlide(const QString& path, const SlideLook& look);
